// Containers built to cost their reader as much work as the format allows,
// each set against a plain container of the same shape: the work each
// command does on them is counted (keys made, regular-expression steps,
// pixel bytes decoded, file bytes read), never timed.
#include "cli/container_diff.h"
#include "cli/text_matcher.h"

#include "base/text_encoding.h"
#include "export/memory_sink.h"
#include "session/container_session.h"
#include "session/first_picture.h"
#include "testing/costly_containers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace brindle::cli {
namespace {

using fixture::Bytes;

class Silent final : public DiffListener {
public:
    void OnType(const TypeChange&) override {}
    void OnEntry(const EntryChange&) override {}
    void OnString(const StringChange&) override {}
};

// The keys diff makes to match a container against a copy of itself.
uint64_t DiffKeys(const Bytes& bytes) {
    ContainerSession a;
    ContainerSession b;
    a.OpenBytes(bytes, "a");
    b.OpenBytes(bytes, "b");
    Silent silent;
    const DiffCounts counts = CompareContainers(a, b, silent);
    EXPECT_EQ(counts.changes, 0);
    return static_cast<uint64_t>(counts.keysBuilt);
}

// The pixel bytes extract --png decodes, under a limit of 16 times the
// container's size.
uint64_t PngPixels(const Bytes& bytes) {
    ContainerSession session;
    session.OpenBytes(bytes, "c");
    ExtractOptions options;
    options.picturesAsPng = true;
    options.maxOutputBytes = 16 * bytes.size();
    MemorySink sink;
    const ExtractReport report = session.Extract(sink, options, {});
    EXPECT_LE(report.pixelBytesDecoded, 16 * bytes.size());
    return report.pixelBytesDecoded;
}

// The steps find --regex may take over every node's label.
uint64_t RegexSteps(const Bytes& bytes) {
    ContainerSession session;
    session.OpenBytes(bytes, "c");
    auto made = TextMatcher::Make(fixture::kBacktrackingPattern, true);
    TextMatcher& matcher = std::get<TextMatcher>(made);
    matcher.NewBudget();
    session.ForEachNode([&](int64_t, NodeRef node) { matcher.Match(session.Label(node)); });
    return matcher.StepsAllowed();
}

uint64_t LabelBytes(const Bytes& bytes) {
    ContainerSession session;
    session.OpenBytes(bytes, "c");
    uint64_t total = 0;
    session.ForEachNode(
        [&](int64_t, NodeRef node) { total += Cp1252ToUtf8(session.Label(node)).size() + 1; });
    return total;
}

// The bytes thumbnail reads to find the first picture.
uint64_t ThumbnailBytesRead(const Bytes& bytes) {
    const StreamedPicture found = FirstPictureOfBytes(bytes);
    EXPECT_TRUE(found.picture);
    return static_cast<uint64_t>(found.bytesRead);
}

struct WorkCase {
    const char* finding;
    fixture::CostlyPair containers;
    std::function<uint64_t(const Bytes&)> work;
    // The most work the costly container may take, given the plain one's
    // and the costly one itself.
    std::function<uint64_t(uint64_t plainWork, const Bytes& costly)> bound;
};

TEST(ProportionalWork, CostlyContainersTakeNoMoreWorkThanPlainOnesOfTheirShape) {
    constexpr size_t kTypes = 3000;
    constexpr size_t kPictures = 400;
    constexpr size_t kLabels = 2000;
    const WorkCase cases[] = {
        // Quadratic before: every name shared a bucket, and each lookup made
        // the key of every id in it again (some 4.5 million keys here).
        {"diff of type names sharing one std::hash", fixture::FloodedTypeNames(kTypes), DiffKeys,
         [](uint64_t plain, const Bytes&) { return plain; }},
        // Before: 400 MiB of pixels decoded for a container of 1 MiB.
        {"extract --png of records sharing their pixels", fixture::SharedPixelRecords(kPictures),
         PngPixels, [](uint64_t, const Bytes& costly) { return 16 * costly.size(); }},
        // Before: a million steps for each label, two billion here.
        {"find --regex over long labels", fixture::LongLabels(kLabels), RegexSteps,
         [](uint64_t, const Bytes& costly) {
             return kRegexStepsFloor + kRegexStepsPerByte * LabelBytes(costly);
         }},
        // Before: the whole file, read into memory whole.
        {"thumbnail of a big container with its picture first",
         {fixture::PictureFirst(64, 16 << 20), fixture::PictureFirst(64, 1 << 20)},
         ThumbnailBytesRead,
         [](uint64_t plain, const Bytes&) { return plain; }},
    };
    for (const WorkCase& c : cases) {
        SCOPED_TRACE(c.finding);
        const uint64_t plain = c.work(c.containers.plain);
        const uint64_t costly = c.work(c.containers.costly);
        EXPECT_GT(plain, 0u);
        EXPECT_LE(costly, c.bound(plain, c.containers.costly))
            << "plain: " << plain << ", costly: " << costly;
    }
}

TEST(ProportionalWork, TheFloodedNamesShareOneStdHash) {
    // Without this the diff case above would prove nothing.
    const std::vector<std::string> names = fixture::CollidingNames(50);
    const size_t hash = std::hash<std::string>{}(names.front());
    for (const std::string& name : names) {
        EXPECT_EQ(name.size(), 16u);
        EXPECT_EQ(name.find('\0'), std::string::npos);
        EXPECT_EQ(std::hash<std::string>{}(name), hash) << ::testing::PrintToString(name);
    }
    EXPECT_NE(names[0], names[1]);
}

} // namespace
} // namespace brindle::cli
