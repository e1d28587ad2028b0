#include "export/extract_all.h"

#include "app/ops/handler_guard.h"
#include "app/ops/text_encoding.h"
#include "export/file_names.h"
#include "export/output_folder.h"
#include "export/path_names.h"
#include "export/save_data.h"
#include "export/tga_writer.h"
#include "inspect/decode_image.h"
#include "inspect/opened_file.h"
#include "xom/byte_reader.h"
#include "xom/layout.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace brindle {
namespace {

namespace fs = std::filesystem;

// Nothing more can be written: going on would only repeat the message once
// per file.
bool EndsTheRun(int error) {
    return error == ENOSPC || error == EDQUOT || error == EROFS;
}

class Extraction {
public:
    Extraction(const RunState& state, const WindowOps& window, const ExtractOptions& options,
               const ExtractListener& listener)
        : state_(state), window_(window), listener_(listener) {
        report_.outputLimit = options.maxOutputBytes.value_or(DefaultOutputLimit(state.FileSize));
    }

    ExtractReport Run(const std::string& dir) {
        OutputFailure failure;
        const OutputFolder root = OutputFolder::Open(dir, true, failure);
        if (!root.IsOpen()) {
            FolderFailed(dir, failure);
            return report_;
        }
        ByteReader file(state_.FileBytes());
        UniqueNames folders;
        for (int32_t type = 0; type < window_.TreeTopCount() && !Stopped(); ++type) {
            std::string_view typeName = ReadTypeRecord(file, static_cast<uint32_t>(type)).name;
            const std::string name = folders.Claim(SafeComponent(Cp1252ToUtf8(typeName)));
            const std::string shown = (fs::path(dir) / name).string();
            if (!Admit(0))
                break;
            const OutputFolder folder = root.Subfolder(name, failure);
            if (!folder.IsOpen()) {
                FolderFailed(shown, failure);
                continue;
            }
            charged_ += Charge(0);
            ExtractType(type, folder, shown);
        }
        return report_;
    }

private:
    void ExtractType(int32_t type, const OutputFolder& folder, const std::string& shown) {
        UniqueNames files;
        for (int32_t child = 0; child < window_.TreeChildCount(type) && !Stopped(); ++child) {
            NodeRef node{type, child};
            const EntrySlot* slot = SlotOfNode(state_, window_.NodeAbsoluteIndex(node));
            if (!slot)
                continue;
            const std::string label = window_.NodeText(node);

            std::string binName = SafeComponent(Cp1252ToUtf8(EntryFileName(label, child)));
            // Keep the "_(n).bin" ending whole, whatever a long name loses.
            size_t index = binName.rfind("_(");
            size_t tail = index == std::string::npos ? 0 : binName.size() - index;
            Write(folder, files.Claim(binName, tail), shown,
                  [&] { return EntryDataBytes(state_, *slot); });

            if (slot->isImage == 0 || Stopped())
                continue;
            DecodedImage image = DecodeImage(OpenedFile(state_).All(), slot->dataPosition, false);
            if (image.Decoded()) {
                std::string tgaName = SafeComponent(Cp1252ToUtf8(TgaDefaultName(label)));
                Write(folder, files.Claim(tgaName, 4), shown,
                      [&] { return EncodeTga(image.picture); });
            }
        }
    }

    // Writes the bytes that make() returns as name in folder, unless they
    // would take the output past its limit.
    template <typename Make>
    void Write(const OutputFolder& folder, const std::string& name, const std::string& shownFolder,
               Make&& make) {
        const std::string path = (fs::path(shownFolder) / name).string();
        RunGuarded(
            [&] {
                const auto bytes = make();
                const std::span<const uint8_t> view(bytes);
                if (!Admit(view.size()))
                    return;
                if (std::optional<OutputFolder::WriteFailure> failed =
                        folder.WriteFile(name, view, false)) {
                    Fail("Cannot write \"" + path + "\": " + failed->reason, failed->error);
                    return;
                }
                charged_ += Charge(view.size());
                report_.bytesWritten += view.size();
                ++report_.written;
                if (listener_.written)
                    listener_.written(path);
            },
            [&](const std::string& message) { Fail(message, 0); });
    }

    // What a file of this many bytes (a folder: 0) counts against the limit.
    static uint64_t Charge(uint64_t bytes) { return std::max(bytes, kFileChargeBytes); }

    // Whether such a file keeps the output within its limit; if not, the run
    // stops here.
    bool Admit(uint64_t bytes) {
        const uint64_t charged = Charge(bytes);
        const uint64_t limit = report_.outputLimit;
        if (limit == 0 || (charged <= limit && charged_ <= limit - charged))
            return true;
        report_.stopped = ExtractReport::Stop::OutputLimit;
        return false;
    }

    void FolderFailed(const std::string& path, const OutputFailure& failure) {
        Fail("Cannot create folder \"" + path + "\": " + failure.reason, failure.error);
    }

    void Fail(const std::string& message, int error) {
        ++report_.errors;
        if (EndsTheRun(error))
            report_.stopped = ExtractReport::Stop::DiskFull;
        if (listener_.failed)
            listener_.failed(message);
    }

    bool Stopped() const { return report_.stopped != ExtractReport::Stop::None; }

    const RunState& state_;
    const WindowOps& window_;
    const ExtractListener& listener_;
    ExtractReport report_;
    uint64_t charged_ = 0; // against the limit
};

} // namespace

uint64_t DefaultOutputLimit(int64_t containerSize) {
    return 16 * static_cast<uint64_t>(std::max<int64_t>(containerSize, 0)) + (uint64_t{1} << 30);
}

ExtractReport ExtractAll(const RunState& state, const WindowOps& window, const std::string& dir,
                         const ExtractOptions& options, const ExtractListener& listener) {
    return Extraction(state, window, options, listener).Run(dir);
}

} // namespace brindle
