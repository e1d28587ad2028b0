// extract --png of a big container next to extract with TGA pictures.
//
//   brindle-bench-extract [--runs N] [--dir PATH] [--mib M] [--entries K]
//
// Each run writes into an emptied folder, as a first extraction does.

#include "bench/command_timing.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace brindle::bench {
namespace {

namespace fs = std::filesystem;

void EmptyFolder(const std::string& folder) {
    fs::remove_all(folder);
}

int Run(const CommandBenchOptions& options) {
    const fs::path container = options.dir / "extract.xom";
    const fs::path out = options.dir / "out";
    BigContainerFacts facts = EnsureBigContainer(container, options.shape);
    std::printf("a container of %.1f MiB, %u entries; median of %d runs\n\n",
                static_cast<double>(facts.bytes) / (1024.0 * 1024.0), facts.entries, options.runs);
    Command command{BrindleCli(), "extract", container.string(), out.string()};
    const double tga = MedianMs(command, options.runs, EmptyFolder, out.string());
    PrintRow("brindle-cli extract, TGA pictures (baseline)", tga, tga);
    command.push_back("--png");
    PrintRow("brindle-cli extract --png",
             MedianMs(command, options.runs, EmptyFolder, out.string()), tga);
    EmptyFolder(out.string());
    RemoveCommandOutput();
    return 0;
}

} // namespace
} // namespace brindle::bench

int main(int argc, char** argv) {
    using namespace brindle::bench;
    CommandBenchOptions defaults;
    defaults.dir = std::filesystem::temp_directory_path() / "brindle-bench-extract";
    return Run(ReadCommandBenchOptions(argc, argv, "brindle-bench-extract", defaults));
}
