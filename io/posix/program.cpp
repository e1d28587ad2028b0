#include "io/program.h"

#include <unistd.h>

namespace brindle::io {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

// POSIX streams carry bytes as they are already.
void PrepareStandardStreams() {}

bool IsTerminal(StandardStream stream) {
    return isatty(stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

} // namespace brindle::io
