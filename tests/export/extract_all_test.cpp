// Extraction into folders that already hold things, some of them planted to
// send the output elsewhere, and its limits.
#include "export/extract_all.h"

#include "export/memory_sink.h"
#include "io/output_folder.h"
#include "tests/fixture/opened_container.h"
#include "tests/fixture/platform_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brindle {
namespace {

namespace fs = std::filesystem;
using fixture::Bytes;
using fixture::OpenedContainer;
using fixture::XomBuilder;

// Holds a run's report and, in the order the listener reported them, the paths written and the
// failure messages.
struct Extraction {
    ExtractReport report;
    std::vector<std::string> written;
    std::vector<std::string> failed;
};

// Runs ExtractAll on the opened container into dir, collecting the two kinds of listener call; the
// third callback is left null.
Extraction Extract(const OpenedContainer& opened, const std::string& dir,
                   ExtractOptions options = {}) {
    Extraction run;
    ExtractListener listener{
        [&](const std::string& path) { run.written.push_back(path); },
        [&](const std::string& message) { run.failed.push_back(message); },
        nullptr,
    };
    run.report = ExtractAll(opened.state, opened.window, dir, options, listener);
    return run;
}

// Every name under folder, with "/" between the levels, sorted.
std::vector<std::string> Tree(const fs::path& folder) {
    std::vector<std::string> names;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::end(it); ++it) {
        // generic_u8string gives "/" between levels on every system; the bytes are copied as they
        // are into a std::string.
        const std::u8string name = fs::relative(it->path(), folder).generic_u8string();
        names.emplace_back(name.begin(), name.end());
    }
    // Sorting makes the comparisons independent of the order in which folders are walked.
    std::sort(names.begin(), names.end());
    return names;
}

fixture::ImageSpec TwoByTwo() {
    fixture::ImageSpec image;
    image.width = 2;
    image.height = 2;
    image.firstIndex = 3;
    image.pixels = fixture::PatternPixels(2, 2, 4);
    return image;
}

// Mesh: a_(0).bin, b_(1).bin; XImage: pic_(0).bin and pic.tga.
Bytes SmallContainer() {
    // The type counts 2 and 1 cover the three entries in the order added: the first two go under
    // Mesh and the image under XImage.
    XomBuilder xom;
    xom.Strings({"", "a", "b", "pic"}).Type("Mesh", 2).Type("XImage", 1);
    xom.Entry(fixture::GenericEntry(1, {1, 2, 3}))
        .Entry(fixture::GenericEntry(2, {4}))
        .Entry(fixture::ImageEntry(TwoByTwo()));
    return xom.Build();
}

// Only files are listed, without the folders, because each case checks whether every file was
// written or is missing.
const std::vector<std::string> kAllFiles = {"Mesh/a_(0).bin", "Mesh/b_(1).bin", "XImage/pic.tga",
                                            "XImage/pic_(0).bin"};

// What a hostile folder may hold where extraction writes. Whatever it holds,
// nothing outside DIR changes, each refusal names the path and the reason,
// and the rest is still written.
TEST(ExtractAll, NeverWritesOutsideTheFolderWhateverItHolds) {
    struct Case {
        const char* what;
        // Plants things in out, which stands beside outside; false when
        // this system cannot make them.
        std::function<bool(const fs::path& out, const fs::path& outside)> plant;
        // The refusal text writes OUT for the output folder; each case puts the real path in its
        // place before comparing.
        const char* refusal; // "" when everything is written
        std::vector<std::string> missing;
    };
    const Case cases[] = {
        {"a type folder that links to a folder outside",
         [](const fs::path& out, const fs::path& outside) {
             // A link in place of the type folder must be refused, not followed, so that neither
             // Mesh file lands in outside.
             return fixture::MakeLink(outside, out / "Mesh", true);
         },
         "Cannot create folder \"OUT/Mesh\": Is a symbolic link",
         {"Mesh/a_(0).bin", "Mesh/b_(1).bin"}},
        {"a type folder that links to nothing yet",
         [](const fs::path& out, const fs::path& outside) {
             // A dangling link is refused the same way; following it would create the folder
             // "made" outside.
             return fixture::MakeLink(outside / "made", out / "Mesh", true);
         },
         "Cannot create folder \"OUT/Mesh\": Is a symbolic link",
         {"Mesh/a_(0).bin", "Mesh/b_(1).bin"}},
        {"a plain file where a type folder goes",
         [](const fs::path& out, const fs::path&) {
             // A plain file in place of Mesh fails the folder alone: both Mesh files are missing,
             // but XImage is still written.
             fixture::WriteFile(out / "Mesh", {7});
             return true;
         },
         "Cannot create folder \"OUT/Mesh\": Not a directory",
         {"Mesh/a_(0).bin", "Mesh/b_(1).bin"}},
        {"a file name that links to a file outside",
         [](const fs::path& out, const fs::path& outside) {
             fs::create_directory(out / "Mesh");
             // The refusal covers only this one name; b_(1).bin in the same folder is still
             // written.
             return fixture::MakeLink(outside / "victim", out / "Mesh" / "a_(0).bin");
         },
         "Cannot write \"OUT/Mesh/a_(0).bin\": Is a symbolic link",
         {"Mesh/a_(0).bin"}},
        {"a FIFO as a file name",
         [](const fs::path& out, const fs::path&) {
             fs::create_directory(out / "XImage");
             // A write into a FIFO would block or leak bytes, so the name is refused as not a
             // regular file.
             return fixture::MakeFifo(out / "XImage" / "pic.tga");
         },
         "Cannot write \"OUT/XImage/pic.tga\": Not a regular file",
         {"XImage/pic.tga"}},
        {"a folder as a file name",
         [](const fs::path& out, const fs::path&) {
             // The parent folder Mesh is created too, so only this one name fails.
             return fs::create_directories(out / "Mesh" / "b_(1).bin");
         },
         "Cannot write \"OUT/Mesh/b_(1).bin\": Is a directory",
         {"Mesh/b_(1).bin"}},
        {"a hard link to a file outside as a file name: the name is replaced",
         [](const fs::path& out, const fs::path& outside) {
             fs::create_directory(out / "Mesh");
             std::error_code error;
             // The hard link shares the victim's data. The case expects no refusal while the
             // victim stays {5, 5, 5}, so the name must be replaced rather than written through.
             fs::create_hard_link(outside / "victim", out / "Mesh" / "a_(0).bin", error);
             return !error;
         },
         "",
         {}},
        {"an older file: replaced",
         [](const fs::path& out, const fs::path&) {
             fs::create_directory(out / "Mesh");
             // The stale file is 5000 bytes, longer than what is written, and the contents are
             // compared with the clean run, so no old tail may remain.
             fixture::WriteFile(out / "Mesh" / "a_(0).bin", Bytes(5000, 1));
             return true;
         },
         "",
         {}},
    };
    const Bytes container = SmallContainer();
    OpenedContainer reference(container);
    // A run into an empty folder gives the full listing of two folders and four files, and the
    // bytes every later case is compared with.
    const Extraction clean = Extract(reference, (reference.dir / "clean").string());
    ASSERT_TRUE(clean.failed.empty());
    ASSERT_EQ(Tree(reference.dir / "clean"),
              (std::vector<std::string>{"Mesh", "Mesh/a_(0).bin", "Mesh/b_(1).bin", "XImage",
                                        "XImage/pic.tga", "XImage/pic_(0).bin"}));

    std::vector<std::string> notMade;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenedContainer opened(container);
        const fs::path out = opened.dir / "out";
        const fs::path outside = opened.dir / "outside";
        fs::create_directory(out);
        fs::create_directory(outside);
        // The victim's contents are checked again after each run to show that nothing wrote
        // through a link.
        fixture::WriteFile(outside / "victim", {5, 5, 5});
        // A case this system cannot plant is noted and passed over, so the other cases still run;
        // the skip is reported at the end.
        if (!c.plant(out, outside)) {
            notMade.emplace_back(c.what);
            continue;
        }
        const std::vector<std::string> before = Tree(outside);
        // A reader keeps a write into a FIFO from blocking, so such a write
        // would show as bytes here rather than hang the test.
        const fixture::FifoReader reader(out / "XImage" / "pic.tga");

        const Extraction run = Extract(opened, out.string());

        // Nothing may be written into a FIFO, whether or not one was planted.
        EXPECT_FALSE(reader.SawBytes());

        std::vector<std::string> refusals;
        // An empty refusal means the case expects no failure at all.
        if (*c.refusal) {
            std::string message = c.refusal;
            message.replace(message.find("OUT"), 3, out.string());
            refusals.push_back(message);
        }
        EXPECT_EQ(run.failed, refusals);
        EXPECT_EQ(run.report.errors, static_cast<int64_t>(refusals.size()));
        // A refusal skips one path and never stops the run.
        EXPECT_EQ(run.report.stopped, ExtractReport::Stop::None);
        for (const std::string& name : kAllFiles) {
            const bool missing =
                std::find(c.missing.begin(), c.missing.end(), name) != c.missing.end();
            // Paths are printed with "/" below the folder, on every system.
            const bool listed = std::find(run.written.begin(), run.written.end(),
                                          out.string() + "/" + name) != run.written.end();
            // Each file must be listed exactly when it is not expected to be missing, and every
            // written file must match the clean copy.
            EXPECT_EQ(listed, !missing) << name;
            if (!missing) {
                EXPECT_EQ(fixture::ReadFile(out / name),
                          fixture::ReadFile(reference.dir / "clean" / name))
                    << name;
            }
        }
        EXPECT_EQ(Tree(outside), before);
        EXPECT_EQ(fixture::ReadFile(outside / "victim"), (Bytes{5, 5, 5}));
        // No name starting with the temporary prefix may remain in out, even after a refusal.
        for (const std::string& name : Tree(out))
            EXPECT_FALSE(fs::path(name).filename().string().starts_with(io::kTemporaryPrefix))
                << name;
    }
    if (!notMade.empty())
        GTEST_SKIP() << "this system could not make: " << fixture::JoinedNames(notMade);
}

// DIR is the user's own choice: a link there is followed as for any path the
// user types, and missing folders above it are made.
TEST(ExtractAll, TakesTheFolderItselfAsGiven) {
    OpenedContainer opened(SmallContainer());
    // The missing folders a and b above the output are created.
    Extraction run = Extract(opened, (opened.dir / "a" / "b").string());
    EXPECT_TRUE(run.failed.empty());
    EXPECT_TRUE(fs::is_regular_file(opened.dir / "a" / "b" / "XImage" / "pic.tga"));

    // An empty DIR fails at folder creation, and the message quotes the empty path.
    run = Extract(opened, "");
    EXPECT_EQ(run.failed,
              std::vector<std::string>{"Cannot create folder \"\": No such file or directory"});

    fs::create_directory(opened.dir / "real");
    // A link given as DIR is followed: all 4 files land in real.
    if (!fixture::MakeLink(opened.dir / "real", opened.dir / "link", true))
        GTEST_SKIP() << "this system could not make a link to a folder";
    run = Extract(opened, (opened.dir / "link").string());
    EXPECT_TRUE(run.failed.empty());
    EXPECT_EQ(run.report.written, 4);
    EXPECT_TRUE(fs::is_regular_file(opened.dir / "real" / "Mesh" / "a_(0).bin"));
}

// Every file and folder counts as at least 16 KiB, so many tiny files or
// empty types reach the limit as surely as a few big files.
TEST(ExtractAll, StopsBeforeTheOutputPassesItsLimit) {
    XomBuilder xom;
    // 100 empty Tiny entries and 2 Big entries of 20000 bytes give 104 nodes: 2 types plus 102
    // entries.
    xom.Strings({"", "e"}).Type("Tiny", 100).Type("Big", 2);
    for (int i = 0; i < 100; ++i)
        xom.Entry(fixture::GenericEntry(1));
    xom.Entry(fixture::GenericEntry(1, Bytes(20000, 1)));
    xom.Entry(fixture::GenericEntry(1, Bytes(20000, 2)));
    OpenedContainer opened(xom.Build());
    ASSERT_EQ(opened.window.Tree().NodeCount(), 104);

    struct Case {
        uint64_t limit;
        int64_t written;
        bool stopped;
    };
    for (const Case& c : {
             // The folder "Tiny" and ten files.
             Case{11 * kFileChargeBytes, 10, true},
             Case{12 * kFileChargeBytes - 1, 10, true},
             // Both folders and the tiny files, then the big ones of 20004
             // bytes each; reaching the limit exactly is fine.
             Case{102 * kFileChargeBytes + 20004, 101, true},
             Case{102 * kFileChargeBytes + 40008, 102, false},
             Case{0, 102, false},
         }) {
        SCOPED_TRACE(c.limit);
        ExtractOptions options;
        options.maxOutputBytes = c.limit;
        const fs::path out = opened.dir / ("out" + std::to_string(c.limit));
        const Extraction run = Extract(opened, out.string(), options);
        EXPECT_EQ(run.report.written, c.written);
        EXPECT_EQ(static_cast<int64_t>(run.written.size()), c.written);
        EXPECT_EQ(run.report.stopped,
                  c.stopped ? ExtractReport::Stop::OutputLimit : ExtractReport::Stop::None);
        EXPECT_EQ(run.report.outputLimit, c.limit);
        EXPECT_TRUE(run.failed.empty());
        // With 101 written, the second Big file must not exist, not even in part.
        if (c.written == 101) {
            EXPECT_FALSE(fs::exists(out / "Big" / "e_(1).bin"));
        }
    }

    XomBuilder types;
    for (int i = 0; i < 50; ++i)
        types.Type("T", 0);
    OpenedContainer empty(types.Build());
    ExtractOptions options;
    options.maxOutputBytes = 10 * kFileChargeBytes;
    const Extraction folders = Extract(empty, (empty.dir / "types").string(), options);
    EXPECT_EQ(folders.report.stopped, ExtractReport::Stop::OutputLimit);
    EXPECT_EQ(Tree(empty.dir / "types").size(), 10u);

    // Without a limit given: 16 times the container's size plus 1 GiB.
    const Extraction run = Extract(opened, (opened.dir / "default").string());
    EXPECT_EQ(run.report.outputLimit,
              16 * static_cast<uint64_t>(opened.state.FileSize) + (uint64_t{1} << 30));
    EXPECT_EQ(run.report.written, 102);
}

// Keeps what it is given in memory, but refuses one folder, or every file
// from the n-th on, with the failure it is given.
class RefusingSink final : public OutputSink {
public:
    // Keeps accepted output in a MemorySink whose root is "OUT". The file counter is shared by all
    // folders, so firstFile counts files across the whole run.
    RefusingSink(std::string folder, int64_t firstFile, io::FailureKind kind)
        : memory_("OUT"), refusedFolder_(std::move(folder)), firstRefusedFile_(firstFile),
          kind_(kind) {}

    const std::string& Root() const override { return memory_.Root(); }
    std::unique_ptr<Folder> MakeFolder(const std::string& name, io::Failure& failure) override {
        if (name == refusedFolder_) {
            // A refused folder returns null with the failure filled in, and no folder is kept in
            // memory for it.
            failure = io::Failure{kind_, "refused"};
            return nullptr;
        }
        return std::make_unique<Refusing>(*this, memory_.MakeFolder(name, failure));
    }
    const MemorySink& Kept() const { return memory_; }

private:
    // Holds a reference to the sink, so the sink must outlive every folder it hands out.
    class Refusing final : public Folder {
    public:
        Refusing(RefusingSink& sink, std::unique_ptr<Folder> kept)
            : sink_(sink), kept_(std::move(kept)) {}
        std::optional<io::WriteFailure> WriteFile(const std::string& name,
                                                  std::span<const uint8_t> bytes) override {
            // The counter goes up even for a refused file. Because of the post-increment,
            // firstFile 0 refuses every file and firstFile 1 keeps only the first.
            if (sink_.files_++ >= sink_.firstRefusedFile_)
                return io::WriteFailure::At(io::WriteFailure::Step::Write,
                                            io::Failure{sink_.kind_, "refused"});
            return kept_->WriteFile(name, bytes);
        }

    private:
        RefusingSink& sink_;
        std::unique_ptr<Folder> kept_;
    };

    MemorySink memory_;
    std::string refusedFolder_;
    int64_t firstRefusedFile_;
    io::FailureKind kind_;
    int64_t files_ = 0;
};

// Whatever the sink, a refusal is reported with its path under the sink's
// root and skipped, and one that ends writing stops the run at once.
TEST(ExtractAll, ReportsWhatItsSinkRefusesAndStopsWhereWritingEnds) {
    // Larger than the four files written, so with kNone no file is refused.
    constexpr int64_t kNone = 1000;
    struct Case {
        const char* what;
        std::string folder;
        int64_t firstFile;
        io::FailureKind kind;
        std::vector<std::string> failed;
        std::vector<std::string> kept;
        ExtractReport::Stop stopped;
    };
    const Case cases[] = {
        {"a folder refused",
         "Mesh",
         kNone,
         io::FailureKind::AccessDenied,
         {"Cannot create folder \"OUT/Mesh\": refused"},
         {"XImage/pic.tga", "XImage/pic_(0).bin"},
         ExtractReport::Stop::None},
        {"every file refused",
         "",
         0,
         io::FailureKind::Other,
         {"Cannot write \"OUT/Mesh/a_(0).bin\": refused",
          "Cannot write \"OUT/Mesh/b_(1).bin\": refused",
          "Cannot write \"OUT/XImage/pic_(0).bin\": refused",
          "Cannot write \"OUT/XImage/pic.tga\": refused"},
         {},
         ExtractReport::Stop::None},
        {"a full disk at the second file",
         "",
         1,
         io::FailureKind::NoSpace,
         {"Cannot write \"OUT/Mesh/b_(1).bin\": refused"},
         {"Mesh/a_(0).bin"},
         ExtractReport::Stop::DiskFull},
        {"no quota left for a folder",
         "Mesh",
         kNone,
         io::FailureKind::QuotaExceeded,
         {"Cannot create folder \"OUT/Mesh\": refused"},
         {},
         ExtractReport::Stop::DiskFull},
    };
    OpenedContainer opened(SmallContainer());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefusingSink sink(c.folder, c.firstFile, c.kind);
        std::vector<std::string> failed;
        ExtractListener listener{
            nullptr, [&](const std::string& message) { failed.push_back(message); }, nullptr};
        // Here ExtractAll writes to the sink, and each failure names its path under the sink's
        // root, "OUT".
        const ExtractReport report = ExtractAll(opened.state, opened.window, sink, {}, listener);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(report.errors, static_cast<int64_t>(c.failed.size()));
        EXPECT_EQ(report.stopped, c.stopped);
        std::vector<std::string> kept;
        // Kept paths are joined in the order Folders() yields them and compared in that order.
        for (const auto& [folder, files] : sink.Kept().Folders())
            for (const auto& file : files)
                kept.push_back(folder + "/" + file.first);
        EXPECT_EQ(kept, c.kept);
        // The report counts only the files the sink actually kept.
        EXPECT_EQ(report.written, static_cast<int64_t>(c.kept.size()));
    }
}

} // namespace
} // namespace brindle
