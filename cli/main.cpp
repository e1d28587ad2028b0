/*
 * The program entry: prepares the standard streams, takes the arguments without the program name
 * and hands them to cli::Main along with whether standard error and output are terminals. Main's
 * return value is the exit status; any exception that escapes ends the run with a message on
 * standard error and status 1.
 */
#include "cli/commands.h"
#include "io/program.h"

#include <cstdio>

#include <iostream>
#include <new>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    // Running out of memory anywhere (a conversion, a listing) ends the run
    // with a message, never an abort.
    try {
        brindle::io::PrepareStandardStreams();
        const std::vector<std::string> arguments = brindle::io::ProgramArguments(argc, argv);
        // Skips the program name when present; an empty argument vector gives no arguments.
        std::vector<std::string_view> args(arguments.begin() + (arguments.empty() ? 0 : 1),
                                           arguments.end());
        using brindle::io::IsTerminal;
        using brindle::io::StandardStream;
        return brindle::cli::Main(args, brindle::cli::Streams{std::cout, std::cerr,
                                                              IsTerminal(StandardStream::Error),
                                                              IsTerminal(StandardStream::Output)});
    } catch (const std::bad_alloc&) {
        // Flushes what standard output already buffered so it comes before the message.
        std::cout.flush();
        // Caught before std::exception, which it derives from, and prints a fixed literal so
        // reporting needs no allocation.
        std::fputs("brindle-cli: out of memory\n", stderr);
        return 1;
    } catch (const std::exception& error) {
        std::cout.flush();
        std::fprintf(stderr, "brindle-cli: %s\n", error.what());
        return 1;
    }
}
