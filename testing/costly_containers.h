#pragma once
// Containers that cost their reader as much work as their format allows,
// each beside a plain container of the same shape, so tests and benchmarks
// can set the work the one takes against the other's.

#include "testing/xom_builder.h"

#include <cstddef>
#include <string>
#include <vector>

namespace brindle::fixture {

struct CostlyPair {
    Bytes costly;
    Bytes plain;
};

// count different names of 16 bytes, none holding a zero byte, that
// libstdc++'s std::hash<std::string> (64-bit) gives one value: its hash can
// be run backwards eight bytes at a time.
std::vector<std::string> CollidingNames(size_t count);

// count type records named by CollidingNames; plain: as many different
// names of 16 bytes, hashed apart. Their entries, one each, are shared
// labels.
CostlyPair FloodedTypeNames(size_t count);

// count picture records declaring 512 x 512 pixels of 32 bits, whose pixel
// blocks all start within the same 1 MiB at the file's end: a few bytes
// each that decode to 1 MiB each. Plain: as many records of 4 x 4 pixels
// each in its own record, and as many bytes after them.
CostlyPair SharedPixelRecords(size_t count);

// A regular expression that backtracks for ever on a long run of word
// characters without ".tga" at its end.
inline constexpr const char* kBacktrackingPattern = "(\\w+)+\\.tga$";
// count entries whose labels hold 1,000 word characters; plain: as long,
// of two-letter words, on which the pattern fails at once.
CostlyPair LongLabels(size_t count);

// A side x side picture of 32 bits as the first entry, then about
// bulkBytes of plain entries of 64 KiB.
Bytes PictureFirst(int side, size_t bulkBytes);

} // namespace brindle::fixture
