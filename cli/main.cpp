#include "cli/commands.h"

#include <cstdio>
#include <unistd.h>

#include <iostream>
#include <new>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    // Running out of memory anywhere (a conversion, a listing) ends the run
    // with a message, never an abort.
    try {
        std::vector<std::string_view> args(argv + 1, argv + argc);
        return brindle::cli::Main(args, brindle::cli::Streams{std::cout, std::cerr,
                                                              isatty(STDERR_FILENO) == 1,
                                                              isatty(STDOUT_FILENO) == 1});
    } catch (const std::bad_alloc&) {
        std::cout.flush();
        std::fputs("brindle-cli: out of memory\n", stderr);
        return 1;
    } catch (const std::exception& error) {
        std::cout.flush();
        std::fprintf(stderr, "brindle-cli: %s\n", error.what());
        return 1;
    }
}
