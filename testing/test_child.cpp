// The program the child-process tests start, the same on every system, so
// they need none of the base system's: brindle-test-child ACTION...
//   args WORD...           prints each word as [WORD]
//   cat                    copies its input to its output
//   env NAME...            prints each variable's value on a line
//   say OUT ERR STATUS     prints OUT and ERR on their streams, exits STATUS
//   sleep MS               waits
//   mark-and-sleep FILE MS makes FILE, then waits
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>
#endif

namespace {

// The words as UTF-8, as the test wrote them, on Windows too.
std::vector<std::string> Words([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef _WIN32
    std::vector<std::string> words;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; i < count; ++i) {
        const int length =
            WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string word(static_cast<size_t>(length > 0 ? length - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, word.data(), length, nullptr, nullptr);
        words.push_back(word);
    }
    LocalFree(wide);
    return words;
#else
    return std::vector<std::string>(argv, argv + argc);
#endif
}

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    const std::vector<std::string> words = Words(argc, argv);
    const size_t count = words.size();
    const std::string action = count > 1 ? words[1] : "";
    const auto sleepFor = [](const std::string& ms) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::stoll(ms)));
    };
    if (action == "args") {
        for (size_t i = 2; i < count; ++i)
            std::cout << '[' << words[i] << ']';
    } else if (action == "cat") {
        std::cout << std::cin.rdbuf();
    } else if (action == "env") {
        for (size_t i = 2; i < count; ++i) {
            const char* value = std::getenv(words[i].c_str());
            std::cout << (value ? value : "") << '\n';
        }
    } else if (action == "say" && count == 5) {
        std::cout << words[2];
        std::cerr << words[3];
        return std::stoi(words[4]);
    } else if (action == "sleep" && count == 3) {
        sleepFor(words[2]);
    } else if (action == "mark-and-sleep" && count == 4) {
        std::ofstream(words[2]) << '\n';
        sleepFor(words[3]);
    } else {
        std::cerr << "brindle-test-child: unknown action\n";
        return 2;
    }
    return 0;
}
