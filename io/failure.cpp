/*
 * Tells which failure kinds mean the disk will take no more writes.
 */
#include "io/failure.h"

namespace brindle::io {

bool EndsWriting(FailureKind kind) {
    return kind == FailureKind::NoSpace || kind == FailureKind::QuotaExceeded ||
           kind == FailureKind::ReadOnlyFileSystem;
}

} // namespace brindle::io
