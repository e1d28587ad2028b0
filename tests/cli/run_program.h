#pragma once
// Runs a program through the shell, for what only a real process shows (a
// full disk behind standard output) and for the image tools that read back
// what brindle-cli wrote.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace brindle::cli {

struct ProgramResult {
    int status = -1;
    std::string out;
};

// command runs under sh -c; its stdout is kept, its stderr passes through.
inline ProgramResult RunProgram(const std::string& command) {
    ProgramResult result;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.out.append(buffer.data(), read);
    const int wait = pclose(pipe);
    result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    return result;
}

// A word for sh: the text in single quotes.
inline std::string ShellWord(const std::string& text) {
    std::string word = "'";
    for (char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

} // namespace brindle::cli
