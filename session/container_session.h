#pragma once
// A container opened without a screen. The viewer's own handlers run on a
// headless window ("Open *.xom" with the path chosen in its dialog, a click
// on a node, the save buttons), and what they leave behind is read back as
// plain values, so whatever is built on this shows what the viewer shows.
// Errors are kept as the viewer's message box would show them, and the run
// goes on after each, as the viewer's does.
//
// Container texts (labels, rows, lines, panels) come as the window holds
// them: Windows-1252 bytes. The caption and the errors are native text.

#include "base/picture.h"
#include "export/extract_all.h"
#include "export/output_sink.h"
#include "headless/headless_window.h"
#include "inspect/decode_image.h"
#include "window/run_state.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

// An entry node's bytes where they lie in the opened file.
struct EntryData {
    int64_t position = 0; // of the first data byte, just after the entry's tag
    int32_t size = 0;     // from the tag to the next tag, as the entry index holds it
    bool image = false;   // an entry of the XImage type
    // What "Save selected data" writes: the data bytes as far as they lie
    // inside the file. Valid while the session holds this file.
    std::span<const uint8_t> bytes;
};

struct StringRow {
    std::string key;
    std::string value;
};

class ContainerSession {
public:
    // The window as the viewer starts it, with the locale's decimal
    // separator for the texts that show numbers.
    ContainerSession();
    ContainerSession(const ContainerSession&) = delete;
    ContainerSession& operator=(const ContainerSession&) = delete;

    // "Open *.xom" with path chosen in the dialog. False when the open raised
    // an error; what it listed before the error stays, as in the viewer.
    bool Open(const std::string& path);
    // The same over bytes already in memory; name stands for the path in the
    // caption.
    bool OpenBytes(std::span<const uint8_t> bytes, const std::string& name);

    // The tree: type nodes in order, each followed by its entry nodes. A
    // node's absolute index is its place in that order, from 0.
    int32_t TypeCount() const;
    int32_t EntryCount(int32_t type) const;
    int64_t NodeCount() const;
    void ForEachNode(const std::function<void(int64_t index, NodeRef node)>& visit) const;
    // nullopt, -1 and an empty label for what the tree does not hold.
    std::optional<NodeRef> NodeAt(int64_t index) const;
    int64_t IndexOf(NodeRef node) const;
    std::string Label(NodeRef node) const;
    // The name in the type record behind a type node (its label adds the
    // count).
    std::string TypeName(int32_t type) const;

    // The string table's listed rows, 1 to StringCount(); another row
    // throws AppError as the grid does.
    int32_t StringCount() const;
    StringRow String(int32_t row) const;
    // The same rows as the grid holds them.
    const GridTable& StringTable() const { return window_.Grid(); }

    // The text view's lines: the pieces between its CR LF pairs, and the
    // piece after the last pair when it is not empty. After an open they
    // are the detail lines; after a selection, what the selection shows.
    void TextLines(const std::function<void(std::string_view line)>& line) const;
    std::string Caption() const;
    std::string MainPanel() const;
    std::string InfoPanel() const;

    // The entry of the node at index; nullopt for a type node or a node the
    // entry index holds nothing for.
    std::optional<EntryData> Entry(int64_t index) const;
    // The picture of an image entry as "Save image as *.tga" decodes it
    // (its own colours and alpha, not blended); nullopt when the node is no
    // image entry or its record is refused.
    std::optional<Picture> EntryPicture(int64_t index) const;
    // The same decode with its reason when the record is refused; nullopt
    // when the node is no image entry.
    std::optional<DecodedImage> EntryImage(int64_t index) const;

    // The preview check box, ticked at the start; it decides whether a
    // selected image entry shows as a picture.
    void SetPreview(bool checked);
    // Selects the node at index as a click does; false when no node has that
    // index.
    bool Select(int64_t index);
    // After a selection: whether a picture covers the text view, the picture
    // as shown (blended over the checkerboard) and where it stands.
    bool PictureShown() const;
    const Picture& ShownPicture() const;
    Point ShownPicturePosition() const;
    // Whether "Save image as *.tga" is enabled, and the picture it writes:
    // the one previewed last, decoded again without the checkerboard
    // (nullopt while none was).
    bool CanSaveImage() const;
    std::optional<Picture> ImageToSave() const;

    // "Save selected data" and "Save image as *.tga" with path chosen in the
    // dialog; false when they raised an error.
    bool SaveData(const std::string& path);
    bool SaveImage(const std::string& path);
    // Writes the bytes make() returns to path as the viewer's saves write a
    // file; false when making them or writing them raised an error.
    bool WriteFile(const std::string& path, const std::function<std::vector<uint8_t>()>& make);

    // Every entry, and every picture, into sink or into the folder dir (see
    // ExtractAll). Its failures, also one that ends it early, go to
    // listener.failed and not to Errors().
    ExtractReport Extract(OutputSink& sink, const ExtractOptions& options,
                          const ExtractListener& listener) const;
    ExtractReport Extract(const std::string& dir, const ExtractOptions& options,
                          const ExtractListener& listener) const;

    // The errors raised so far, in order, as the message box shows them.
    const std::vector<std::string>& Errors() const { return errors_; }
    std::optional<std::string> FirstError() const;

private:
    // Runs a handler inside the guard; false when it raised an error.
    template <typename Handler> bool Run(Handler&& handler);
    // Runs a handler with path as the answer to the dialog it shows. A
    // handler that shows none (a save with nothing to save) leaves no answer
    // behind for a later one.
    bool RunAnswering(const std::string& path, void (*handler)(RunState&, WindowOps&));
    // The record at dataPosition as its own colours and alpha.
    std::optional<Picture> UnblendedPicture(uint32_t dataPosition) const;

    RunState state_;
    HeadlessWindow window_;
    std::vector<std::string> errors_;
};

} // namespace brindle
