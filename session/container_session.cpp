/*
 * Drives the viewer's own handlers on a HeadlessWindow and a RunState, and reads their results
 * back through the window's accessors. Handler calls go through Run, which appends the message-box
 * text of each error it catches to errors_, so later calls still proceed. The open and save
 * handlers go through RunAnswering, which sets the path as the dialog's answer beforehand and
 * drops any unused answer afterwards. Extraction is guarded apart, sending its failure to the
 * listener instead of errors_.
 */
#include "session/container_session.h"

#include "base/app_error.h"
#include "base/handler_guard.h"
#include "base/locale_settings.h"
#include "export/save_data.h"
#include "export/save_image.h"
#include "export/write_file.h"
#include "inspect/decode_image.h"
#include "inspect/select_entry.h"
#include "window/form_create.h"
#include "xom/byte_reader.h"
#include "xom/entry_slot.h"
#include "xom/layout.h"
#include "xom/open_command.h"
#include "xom/opened_file.h"
#include "xom/read_file.h"

namespace brindle {
namespace {

// An error that ends an extraction is one more of its failures.
template <typename Extraction>
ExtractReport GuardedExtraction(const ExtractListener& listener, Extraction&& extraction) {
    // Stays default-built when the extraction throws, so the caller still gets a report.
    ExtractReport report;
    RunGuarded([&] { report = extraction(); },
               [&](const std::string& message) {
                   // A listener without a failed handler simply loses the message.
                   if (listener.failed)
                       listener.failed(message);
               });
    return report;
}

} // namespace

ContainerSession::ContainerSession() {
    // Set before the form is created, so every handler run later sees it.
    state_.DecimalSeparator = LocaleDecimalSeparator();
    // An error while creating the form lands in errors_ instead of leaving the constructor.
    Run([&] { FormCreate(state_, window_); });
}

template <typename Handler> bool ContainerSession::Run(Handler&& handler) {
    // The error is stored as the message box would word it, and the result says whether the
    // handler ran through.
    return RunGuarded(
        handler, [&](const std::string& message) { errors_.push_back(MessageBoxText(message)); });
}

bool ContainerSession::RunAnswering(const std::string& path,
                                    void (*handler)(RunState&, WindowOps&)) {
    // The answer is set before the handler shows its dialog.
    window_.AnswerNextDialog(path);
    const bool ran = Run([&] { handler(state_, window_); });
    // Dropped even when the handler showed no dialog, so a stale answer never reaches a later one.
    window_.DropDialogAnswers();
    return ran;
}

bool ContainerSession::Open(const std::string& path) {
    return RunAnswering(path, Button1Click);
}

bool ContainerSession::OpenBytes(std::span<const uint8_t> bytes, const std::string& name) {
    // No dialog is involved, so this runs through Run directly; name shows in the caption.
    return Run([&] { LoadContainer(state_, window_, name, FileBufferOf(bytes)); });
}

int32_t ContainerSession::TypeCount() const {
    return window_.TreeTopCount();
}

int32_t ContainerSession::EntryCount(int32_t type) const {
    return window_.TreeChildCount(type);
}

int64_t ContainerSession::NodeCount() const {
    return window_.Tree().NodeCount();
}

void ContainerSession::ForEachNode(
    const std::function<void(int64_t index, NodeRef node)>& visit) const {
    // Type 0 with two entries gives indices 0, 1 and 2, and type 1 then gets 3, matching the
    // absolute index.
    int64_t index = 0;
    for (int32_t top = 0; top < TypeCount(); ++top) {
        visit(index++, NodeRef{top, -1});
        for (int32_t child = 0; child < EntryCount(top); ++child)
            visit(index++, NodeRef{top, child});
    }
}

std::optional<NodeRef> ContainerSession::NodeAt(int64_t index) const {
    return window_.Tree().NodeAt(index);
}

int64_t ContainerSession::IndexOf(NodeRef node) const {
    return window_.NodeAbsoluteIndex(node);
}

std::string ContainerSession::Label(NodeRef node) const {
    return window_.NodeText(node);
}

std::string ContainerSession::TypeName(int32_t type) const {
    // Reads the type record again from the file's bytes on every call.
    return std::string(
        ReadTypeRecord(ByteReader(state_.FileBytes()), static_cast<uint32_t>(type)).name);
}

int32_t ContainerSession::StringCount() const {
    return window_.Grid().ListedCount();
}

StringRow ContainerSession::String(int32_t row) const {
    const GridTable& grid = window_.Grid();
    // Both reads go to the grid, which throws for a row outside 1 to ListedCount.
    return {grid.Key(row), grid.Value(row)};
}

void ContainerSession::TextLines(const std::function<void(std::string_view line)>& line) const {
    // The text comes in pieces, and a CR LF pair can straddle two of them:
    // a CR at a piece's end waits for the next byte.
    std::string current;
    // Pieces "ab\r" and "\ncd" give the line "ab" across the break, then "cd" after the stream
    // ends.
    bool pendingCr = false;
    window_.Text().Stream([&](std::string_view piece) {
        for (char c : piece) {
            if (pendingCr) {
                pendingCr = false;
                if (c == '\n') {
                    line(current);
                    current.clear();
                    continue;
                }
                // A CR not followed by LF stays in the line, so "a\rb" is one line.
                current += '\r';
            }
            if (c == '\r')
                pendingCr = true;
            else
                current += c;
        }
    });
    // A CR as the very last byte is kept in the final line.
    if (pendingCr)
        current += '\r';
    // An empty remainder is dropped, but empty lines between two CR LF pairs are still reported.
    if (!current.empty())
        line(current);
}

std::string ContainerSession::Caption() const {
    return window_.Caption();
}

std::string ContainerSession::MainPanel() const {
    return window_.StatusText(state_.MainPanel);
}

std::string ContainerSession::InfoPanel() const {
    return window_.StatusText(state_.InfoPanel);
}

std::optional<EntryData> ContainerSession::Entry(int64_t index) const {
    // Null for type nodes and for nodes the entry index holds nothing for.
    const EntrySlot* slot = SlotOfNode(state_, index);
    if (!slot)
        return std::nullopt;
    return EntryData{slot->dataPosition, slot->size, slot->isImage != 0,
                     EntryDataBytes(state_, *slot)};
}

std::optional<Picture> ContainerSession::EntryPicture(int64_t index) const {
    std::optional<DecodedImage> image = EntryImage(index);
    // A refused record gives nullopt here; EntryImage keeps its reason.
    if (!image || !image->Decoded())
        return std::nullopt;
    return std::move(image->picture);
}

std::optional<DecodedImage> ContainerSession::EntryImage(int64_t index) const {
    const EntrySlot* slot = SlotOfNode(state_, index);
    // Only slots whose image flag is exactly 1 are decoded.
    if (!slot || slot->isImage != 1)
        return std::nullopt;
    return DecodeImage(OpenedFile(state_).All(), slot->dataPosition, false);
}

std::optional<Picture> ContainerSession::UnblendedPicture(uint32_t dataPosition) const {
    DecodedImage image = DecodeImage(OpenedFile(state_).All(), dataPosition, false);
    if (!image.Decoded())
        return std::nullopt;
    return std::move(image.picture);
}

void ContainerSession::SetPreview(bool checked) {
    window_.SetPreviewChecked(checked);
}

bool ContainerSession::Select(int64_t index) {
    // An index outside the tree returns false without running the handler.
    std::optional<NodeRef> node = NodeAt(index);
    if (!node)
        return false;
    window_.SelectNode(node);
    // The node is selected first, then the change handler runs on it as after a click.
    Run([&] { TreeView1Change(state_, window_); });
    return true;
}

bool ContainerSession::PictureShown() const {
    return !window_.TextVisible();
}

const Picture& ContainerSession::ShownPicture() const {
    return window_.CurrentPicture();
}

Point ContainerSession::ShownPicturePosition() const {
    return window_.ImagePosition();
}

bool ContainerSession::CanSaveImage() const {
    return window_.SaveImageEnabled();
}

std::optional<Picture> ContainerSession::ImageToSave() const {
    // Nothing was previewed yet, so there is nothing to save.
    if (!state_.SelectedImage)
        return std::nullopt;
    return UnblendedPicture(*state_.SelectedImage);
}

bool ContainerSession::SaveData(const std::string& path) {
    return RunAnswering(path, Button2Click);
}

bool ContainerSession::SaveImage(const std::string& path) {
    return RunAnswering(path, Button3Click);
}

bool ContainerSession::WriteFile(const std::string& path,
                                 const std::function<std::vector<uint8_t>()>& make) {
    // make runs inside the guard, so its throw is recorded like a write error.
    return Run([&] { WriteWholeFile(path, make()); });
}

ExtractReport ContainerSession::Extract(OutputSink& sink, const ExtractOptions& options,
                                        const ExtractListener& listener) const {
    return GuardedExtraction(listener,
                             [&] { return ExtractAll(state_, window_, sink, options, listener); });
}

ExtractReport ContainerSession::Extract(const std::string& dir, const ExtractOptions& options,
                                        const ExtractListener& listener) const {
    return GuardedExtraction(listener,
                             [&] { return ExtractAll(state_, window_, dir, options, listener); });
}

std::optional<std::string> ContainerSession::FirstError() const {
    // Empty until some handler has raised an error.
    if (errors_.empty())
        return std::nullopt;
    return errors_.front();
}

} // namespace brindle
