#include "io/program.h"

#include "io/win32/win32_support.h"

#include <cstdio>
#include <iostream>
#include <streambuf>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

namespace brindle::io {
namespace {

HANDLE StandardHandle(StandardStream stream) {
    return GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// A console shows text written as UTF-16; the program writes UTF-8. A
// character split across two writes waits for its last byte.
class ConsoleBuffer final : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}

protected:
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) {
            pending_ += static_cast<char>(c);
            if (pending_.size() >= 4096)
                FlushComplete();
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<size_t>(count));
        if (pending_.size() >= 4096)
            FlushComplete();
        return count;
    }
    int sync() override {
        FlushComplete();
        return 0;
    }

private:
    // Writes every whole character held, keeping an incomplete last one.
    void FlushComplete() {
        size_t end = pending_.size();
        size_t back = 0;
        while (back < 3 && back < end &&
               (static_cast<unsigned char>(pending_[end - 1 - back]) & 0xC0) == 0x80)
            ++back;
        if (back < end) {
            const auto lead = static_cast<unsigned char>(pending_[end - 1 - back]);
            const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (length > back + 1)
                end -= back + 1;
        }
        const std::wstring wide = WideFromUtf8(pending_.substr(0, end));
        DWORD written = 0;
        if (!wide.empty())
            WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written,
                          nullptr);
        pending_.erase(0, end);
    }

    HANDLE console_;
    std::string pending_;
};

// A window program has no standard streams of its own; started from a
// console, it borrows that console's, so that --help and --version print
// where they were asked for. Streams that were redirected stay as they are.
void BorrowParentConsole() {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if ((output != nullptr && output != INVALID_HANDLE_VALUE) ||
        !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return;
    SetStdHandle(STD_OUTPUT_HANDLE, console);
    SetStdHandle(STD_ERROR_HANDLE, console);
    std::FILE* ignored = nullptr;
    ignored = std::freopen("CONOUT$", "w", stdout);
    ignored = std::freopen("CONOUT$", "w", stderr);
    static_cast<void>(ignored);
}

} // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(Utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
}

void PrepareStandardStreams() {
    BorrowParentConsole();
    // No line ends rewritten: brindle-cli prints the same bytes as on Linux.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // Never destroyed: the streams are flushed at exit, after every static
    // object of this file would be gone.
    if (IsTerminal(StandardStream::Output))
        std::cout.rdbuf(new ConsoleBuffer(StandardHandle(StandardStream::Output)));
    if (IsTerminal(StandardStream::Error))
        std::cerr.rdbuf(new ConsoleBuffer(StandardHandle(StandardStream::Error)));
}

bool IsTerminal(StandardStream stream) {
    const HANDLE handle = StandardHandle(stream);
    DWORD mode = 0;
    return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode) != 0;
}

} // namespace brindle::io
