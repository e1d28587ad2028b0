#pragma once
// Why a file service failed: a kind that callers can act on, and the
// system's reason in words for the messages they show.

#include <string>
#include <utility>

namespace brindle::io {

enum class FailureKind {
    Other,
    NotFound,
    AccessDenied,
    Exists,
    IsFolder,   // a folder where a file was wanted
    NotFolder,  // something else where a folder was wanted
    IsLink,     // a link where none is followed
    NotRegular, // a FIFO, a device, a socket
    TooLarge,
    Changed, // the file changed while it was read
    NoSpace,
    QuotaExceeded,
    ReadOnlyFileSystem,
};

struct Failure {
    FailureKind kind = FailureKind::Other;
    std::string reason;
};

// A failed write of one file, and the step it failed at: making the file,
// writing its bytes, or putting it in place under its name.
struct WriteFailure : Failure {
    enum class Step { Create, Write, Replace };
    Step step = Step::Create;

    static WriteFailure At(Step step, Failure failure) {
        WriteFailure failed;
        static_cast<Failure&>(failed) = std::move(failure);
        failed.step = step;
        return failed;
    }
};

// After such a failure nothing more can be written to that disk, so a run
// that goes on would only repeat the message once per file.
bool EndsWriting(FailureKind kind);

} // namespace brindle::io
