#include "export/extract_all.h"

#include "base/handler_guard.h"
#include "base/text_encoding.h"
#include "export/file_names.h"
#include "export/folder_sink.h"
#include "export/path_names.h"
#include "export/png_writer.h"
#include "export/tga_writer.h"
#include "inspect/decode_image.h"
#include "inspect/image_record.h"
#include "xom/byte_reader.h"
#include "xom/entry_slot.h"
#include "xom/layout.h"
#include "xom/opened_file.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace brindle {
namespace {

// A path as extraction prints it: the folder as the user gave it, then "/"
// and the names below it, on every system (Windows takes "/" as well), so
// the lines are the same bytes everywhere.
std::string ShownPath(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    const char last = folder.back();
    return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}

class Extraction {
public:
    Extraction(const RunState& state, const WindowOps& window, const ExtractOptions& options,
               const ExtractListener& listener)
        : state_(state), window_(window), options_(options), listener_(listener) {
        report_.outputLimit = options.maxOutputBytes.value_or(DefaultOutputLimit(state.FileSize));
    }

    ExtractReport Run(OutputSink& sink) {
        for (int32_t type = 0; type < window_.TreeTopCount(); ++type)
            entriesTotal_ += window_.TreeChildCount(type);
        ByteReader file(state_.FileBytes());
        UniqueNames folders;
        for (int32_t type = 0; type < window_.TreeTopCount() && !Stopped(); ++type) {
            std::string_view typeName = ReadTypeRecord(file, static_cast<uint32_t>(type)).name;
            // Every type claims its name, so a filter leaves the names the
            // same; under a filter, a type with nothing to write gets no
            // folder.
            const std::string name = folders.Claim(SafeComponent(Cp1252ToUtf8(typeName)));
            const std::string shown = ShownPath(sink.Root(), name);
            const std::vector<bool> kept = KeptEntries(type);
            if (options_.keep && std::find(kept.begin(), kept.end(), true) == kept.end()) {
                entriesDone_ += window_.TreeChildCount(type);
                continue;
            }
            if (!Admit(Charge(0)))
                break;
            io::Failure failure;
            const std::unique_ptr<OutputSink::Folder> folder = sink.MakeFolder(name, failure);
            if (!folder) {
                FolderFailed(shown, failure);
                entriesDone_ += window_.TreeChildCount(type);
                continue;
            }
            charged_ += Charge(0);
            ExtractType(type, *folder, shown, kept);
        }
        return report_;
    }

    // Where nothing can be written at all.
    ExtractReport Refused(const std::string& root, const io::Failure& failure) {
        FolderFailed(root, failure);
        return report_;
    }

private:
    // Which entries of a type the filter lets through, each asked once.
    std::vector<bool> KeptEntries(int32_t type) const {
        std::vector<bool> kept(static_cast<size_t>(window_.TreeChildCount(type)), true);
        if (options_.keep)
            for (size_t child = 0; child < kept.size(); ++child)
                kept[child] =
                    options_.keep(window_.NodeText(NodeRef{type, static_cast<int32_t>(child)}));
        return kept;
    }

    void ExtractType(int32_t type, OutputSink::Folder& folder, const std::string& shown,
                     const std::vector<bool>& kept) {
        UniqueNames files;
        for (int32_t child = 0; child < window_.TreeChildCount(type) && !Stopped(); ++child) {
            if (kept[static_cast<size_t>(child)])
                ExtractEntry(NodeRef{type, child}, folder, shown, files);
            ++entriesDone_;
            if (listener_.progress)
                listener_.progress(entriesDone_, entriesTotal_, report_.bytesWritten);
        }
    }

    void ExtractEntry(NodeRef node, OutputSink::Folder& folder, const std::string& shown,
                      UniqueNames& files) {
        const EntrySlot* slot = SlotOfNode(state_, window_.NodeAbsoluteIndex(node));
        if (!slot)
            return;
        const std::string label = window_.NodeText(node);

        std::string binName = SafeComponent(Cp1252ToUtf8(EntryFileName(label, node.child)));
        // Keep the "_(n).bin" ending whole, whatever a long name loses.
        size_t index = binName.rfind("_(");
        size_t tail = index == std::string::npos ? 0 : binName.size() - index;
        Write(folder, files.Claim(binName, tail), shown,
              [&] { return EntryDataBytes(state_, *slot); });

        if (slot->isImage == 0 || Stopped())
            return;
        // Records may share their pixels, so a few bytes of file can ask for
        // a megabyte of decoding: each decode counts against the limit as
        // its picture file does, so the work stays bounded with the output.
        const ByteReader file = OpenedFile(state_);
        const auto pixelBytes =
            static_cast<uint64_t>(ReadImageRecord(file, slot->dataPosition).PixelBlockSize());
        if (!Admit(pixelBytes))
            return;
        DecodedImage image = DecodeImage(file.All(), slot->dataPosition, false);
        if (!image.Decoded())
            return;
        report_.pixelBytesDecoded += pixelBytes;
        charged_ += pixelBytes;
        if (!options_.picturesAsPng) {
            std::string tgaName = SafeComponent(Cp1252ToUtf8(TgaDefaultName(label)));
            Write(
                folder, files.Claim(tgaName, 4), shown, [&] { return EncodeTga(image.picture); },
                pixelBytes);
        } else if (!image.picture.Empty()) {
            // A PNG cannot hold a picture without rows or columns.
            const uint64_t compressing = kPngCompressionCharge * pixelBytes;
            if (!Admit(compressing))
                return;
            charged_ += compressing;
            std::string pngName = SafeComponent(Cp1252ToUtf8(PngDefaultName(label)));
            Write(
                folder, files.Claim(pngName, 4), shown, [&] { return EncodePng(image.picture); },
                pixelBytes + compressing);
        }
    }

    // Writes the bytes that make() returns as name in folder, unless they
    // would take the output past its limit. prepaid: what making them has
    // already been charged (a picture's decoding), which the file's own
    // charge includes.
    template <typename Make>
    void Write(OutputSink::Folder& folder, const std::string& name, const std::string& shownFolder,
               Make&& make, uint64_t prepaid = 0) {
        const std::string path = ShownPath(shownFolder, name);
        RunGuarded(
            [&] {
                const auto bytes = make();
                const std::span<const uint8_t> view(bytes);
                const uint64_t charge = std::max(Charge(view.size()), prepaid) - prepaid;
                if (!Admit(charge))
                    return;
                if (std::optional<io::WriteFailure> failed = folder.WriteFile(name, view)) {
                    Fail("Cannot write \"" + path + "\": " + failed->reason, failed->kind);
                    return;
                }
                charged_ += charge;
                report_.bytesWritten += view.size();
                ++report_.written;
                if (listener_.written)
                    listener_.written(path);
            },
            [&](const std::string& message) { Fail(message, io::FailureKind::Other); });
    }

    // What a file of this many bytes (a folder: 0) counts against the limit.
    static uint64_t Charge(uint64_t bytes) { return std::max(bytes, kFileChargeBytes); }

    // Whether this much more keeps the output within its limit; if not, the
    // run stops here.
    bool Admit(uint64_t charged) {
        const uint64_t limit = report_.outputLimit;
        if (limit == 0 || (charged <= limit && charged_ <= limit - charged))
            return true;
        report_.stopped = ExtractReport::Stop::OutputLimit;
        return false;
    }

    void FolderFailed(const std::string& path, const io::Failure& failure) {
        Fail("Cannot create folder \"" + path + "\": " + failure.reason, failure.kind);
    }

    void Fail(const std::string& message, io::FailureKind kind) {
        ++report_.errors;
        if (io::EndsWriting(kind))
            report_.stopped = ExtractReport::Stop::DiskFull;
        if (listener_.failed)
            listener_.failed(message);
    }

    bool Stopped() const { return report_.stopped != ExtractReport::Stop::None; }

    const RunState& state_;
    const WindowOps& window_;
    const ExtractOptions& options_;
    const ExtractListener& listener_;
    ExtractReport report_;
    uint64_t charged_ = 0; // against the limit
    int64_t entriesTotal_ = 0;
    int64_t entriesDone_ = 0;
};

} // namespace

uint64_t DefaultOutputLimit(int64_t containerSize) {
    return 16 * static_cast<uint64_t>(std::max<int64_t>(containerSize, 0)) + (uint64_t{1} << 30);
}

ExtractReport ExtractAll(const RunState& state, const WindowOps& window, OutputSink& sink,
                         const ExtractOptions& options, const ExtractListener& listener) {
    return Extraction(state, window, options, listener).Run(sink);
}

ExtractReport ExtractAll(const RunState& state, const WindowOps& window, const std::string& dir,
                         const ExtractOptions& options, const ExtractListener& listener) {
    Extraction extraction(state, window, options, listener);
    io::Failure failure;
    const std::unique_ptr<FolderSink> sink = FolderSink::Open(dir, failure);
    return sink ? extraction.Run(*sink) : extraction.Refused(dir, failure);
}

} // namespace brindle
