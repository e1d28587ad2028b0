#include "export/extract_all.h"

#include "app/ops/handler_guard.h"
#include "app/ops/text_encoding.h"
#include "export/file_names.h"
#include "export/path_names.h"
#include "export/png_writer.h"
#include "export/save_data.h"
#include "export/tga_writer.h"
#include "export/write_file.h"
#include "inspect/decode_image.h"
#include "inspect/opened_file.h"
#include "xom/byte_reader.h"
#include "xom/layout.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace brindle {
namespace {

namespace fs = std::filesystem;

class Extraction {
public:
    Extraction(const RunState& state, const WindowOps& window, const ExtractOptions& options,
               const ExtractListener& listener)
        : state_(state), window_(window), options_(options), listener_(listener) {}

    ExtractReport Run(const fs::path& dir) {
        for (int32_t type = 0; type < window_.TreeTopCount(); ++type)
            entriesTotal_ += window_.TreeChildCount(type);
        if (!MakeFolder(dir))
            return report_;
        ByteReader file(state_.FileBytes());
        UniqueNames folders;
        for (int32_t type = 0; type < window_.TreeTopCount(); ++type) {
            std::string_view typeName = ReadTypeRecord(file, static_cast<uint32_t>(type)).name;
            // Every type claims its name, so a filter leaves the names the
            // same; under a filter, a type with nothing to write gets no
            // folder.
            fs::path folder = dir / folders.Claim(SafeComponent(Cp1252ToUtf8(typeName)));
            std::vector<bool> kept = KeptEntries(type);
            const bool anyKept = std::find(kept.begin(), kept.end(), true) != kept.end();
            if ((anyKept || !options_.keep) && MakeFolder(folder))
                ExtractType(type, folder, kept);
            else
                entriesDone_ += window_.TreeChildCount(type);
        }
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

    void ExtractType(int32_t type, const fs::path& folder, const std::vector<bool>& kept) {
        UniqueNames files;
        for (int32_t child = 0; child < window_.TreeChildCount(type); ++child) {
            if (kept[static_cast<size_t>(child)])
                ExtractEntry(NodeRef{type, child}, folder, files);
            ++entriesDone_;
            if (listener_.progress)
                listener_.progress(entriesDone_, entriesTotal_, bytesWritten_);
        }
    }

    void ExtractEntry(NodeRef node, const fs::path& folder, UniqueNames& files) {
        const EntrySlot* slot = SlotOfNode(state_, window_.NodeAbsoluteIndex(node));
        if (!slot)
            return;
        const std::string label = window_.NodeText(node);

        std::string binName = SafeComponent(Cp1252ToUtf8(EntryFileName(label, node.child)));
        // Keep the "_(n).bin" ending whole, whatever a long name loses.
        size_t index = binName.rfind("_(");
        size_t tail = index == std::string::npos ? 0 : binName.size() - index;
        std::string binPath = (folder / files.Claim(binName, tail)).string();
        Write(binPath, [&] {
            std::span<const uint8_t> data = EntryDataBytes(state_, *slot);
            WriteWholeFile(binPath, data);
            return data.size();
        });

        if (slot->isImage == 0)
            return;
        DecodedImage image = DecodeImage(OpenedFile(state_).All(), slot->dataPosition, false);
        if (!image.Decoded())
            return;
        if (!options_.picturesAsPng) {
            std::string tgaName = SafeComponent(Cp1252ToUtf8(TgaDefaultName(label)));
            std::string tgaPath = (folder / files.Claim(tgaName, 4)).string();
            Write(tgaPath, [&] {
                std::vector<uint8_t> tga = EncodeTga(image.picture);
                WriteWholeFile(tgaPath, tga);
                return tga.size();
            });
        } else if (!image.picture.Empty()) {
            std::string pngName = SafeComponent(Cp1252ToUtf8(PngDefaultName(label)));
            std::string pngPath = (folder / files.Claim(pngName, 4)).string();
            Write(pngPath, [&] {
                std::vector<uint8_t> png = EncodePng(image.picture);
                WriteWholeFile(pngPath, png);
                return png.size();
            });
        }
    }

    // writer() writes one file and returns its size.
    template <typename Writer> void Write(const std::string& path, Writer&& writer) {
        size_t bytes = 0;
        if (RunGuarded([&] { bytes = writer(); },
                       [&](const std::string& message) { Fail(message); })) {
            bytesWritten_ += bytes;
            ++report_.written;
            if (listener_.written)
                listener_.written(path);
        }
    }

    bool MakeFolder(const fs::path& folder) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (!error && fs::is_directory(folder, error))
            return true;
        Fail("Cannot create folder " + folder.string());
        return false;
    }

    void Fail(const std::string& message) {
        ++report_.errors;
        if (listener_.failed)
            listener_.failed(message);
    }

    const RunState& state_;
    const WindowOps& window_;
    const ExtractOptions& options_;
    const ExtractListener& listener_;
    ExtractReport report_;
    int64_t entriesTotal_ = 0;
    int64_t entriesDone_ = 0;
    uint64_t bytesWritten_ = 0;
};

} // namespace

ExtractReport ExtractAll(const RunState& state, const WindowOps& window, const std::string& dir,
                         const ExtractOptions& options, const ExtractListener& listener) {
    return Extraction(state, window, options, listener).Run(fs::path(dir));
}

} // namespace brindle
