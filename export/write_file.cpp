/*
 * Runs io::SaveFile and turns a failure into AppError: a failed write step gives the stream
 * message, and any other failed step gives the create message.
 */
#include "export/write_file.h"

#include "base/app_error.h"
#include "io/save_file.h"

namespace brindle {

void WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes) {
    const std::optional<io::WriteFailure> failed = io::SaveFile(path, bytes);
    if (!failed)
        return;
    if (failed->step == io::WriteFailure::Step::Write)
        throw AppError("Stream write error");
    throw AppError("Cannot create file " + path);
}

} // namespace brindle
