/*
 * Asks isatty whether standard output or standard error is a terminal.
 */
#include "io/terminal.h"

#include <unistd.h>

namespace brindle::io {

bool IsTerminal(StandardStream stream) {
    return isatty(stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

} // namespace brindle::io
