#pragma once
// --help (or -h) anywhere on a benchmark's command line prints what the
// program measures and where it writes, and the program does nothing else:
// a full run takes minutes and writes hundreds of MiB.

#include <cstdio>
#include <string_view>

namespace brindle::bench {

// Prints text on stdout and answers true when an argument asks for help.
inline bool AnswerHelp(int argc, char** argv, const char* text) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(text, stdout);
            return true;
        }
    }
    return false;
}

} // namespace brindle::bench
