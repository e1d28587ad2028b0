#pragma once
// Containers built to cost their reader as much as their format allows,
// written straight to disk: run-on names shown millions of times, entry
// counts far beyond what the file holds, one entry of hundreds of megabytes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brindle::bench {

struct HostileCase {
    std::string name;
    std::filesystem::path file;
    int64_t bigEntryNode = -1; // a node worth showing and saving, or -1
};

// Writes the cases into folder (reusing files already there); quick makes
// every case small, for a smoke run.
std::vector<HostileCase> WriteHostileCases(const std::filesystem::path& folder, bool quick);

} // namespace brindle::bench
