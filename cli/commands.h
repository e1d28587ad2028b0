#pragma once
// The commands of brindle-cli, each with its arguments as the command line
// gave them. Each returns the exit status.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brindle::cli {

struct Streams {
    std::ostream& out;
    std::ostream& err;
    // Progress lines are drawn on err only when a person watches it, and
    // wiped before each line of out when both share one screen.
    bool errIsTerminal = false;
    bool outIsTerminal = false;
};

using Arguments = std::span<const std::string_view>;

// tree, strings, details, status.
struct ListArguments {
    std::string file;
    bool json = false;
};
int Tree(const ListArguments& args, Streams io);
int Strings(const ListArguments& args, Streams io);
int Details(const ListArguments& args, Streams io);
int Status(const ListArguments& args, Streams io);

struct ShowArguments {
    std::string file;
    std::string node;
    bool preview = true;
    bool json = false;
};
int Show(const ShowArguments& args, Streams io);

struct InspectArguments {
    std::string file;
    std::string node;
    std::string offset; // as given: decimal, or hexadecimal after 0x
    bool json = false;
};
int Inspect(const InspectArguments& args, Streams io);

// picture, save-bin, save-tga, save-png: FILE N OUT.
struct SaveArguments {
    std::string file;
    std::string node;
    std::string out;
};
int Picture(const SaveArguments& args, Streams io);
int SaveBin(const SaveArguments& args, Streams io);
int SaveTga(const SaveArguments& args, Streams io);
int SavePng(const SaveArguments& args, Streams io);

// Which texts a search looks at and how it reads its pattern.
struct PatternArguments {
    std::string pattern;
    bool regex = false;
};

struct ExtractArguments {
    std::string file;
    std::string dir;
    bool png = false;
    std::optional<PatternArguments> filter;
    std::optional<uint64_t> maxOutputBytes;
    std::string maxOutputText; // as given, for messages
};
int Extract(const ExtractArguments& args, Streams io);

struct FindArguments {
    PatternArguments pattern;
    std::vector<std::string> files;
    bool strings = false;
    bool json = false;
};
int Find(const FindArguments& args, Streams io);

struct DiffArguments {
    std::string a;
    std::string b;
    bool json = false;
};
int Diff(const DiffArguments& args, Streams io);

inline constexpr int kMaxThumbnailSize = 4096;
struct ThumbnailArguments {
    std::string file;
    std::string out;
    int size = 0;
};
int Thumbnail(const ThumbnailArguments& args, Streams io);

// Runs argv[1..] as a command line.
int Main(Arguments args, Streams io);

} // namespace brindle::cli
