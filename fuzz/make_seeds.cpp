// Writes the fuzz target's seed corpus: brindle-fuzz-seeds DIR
//
// Small containers that each reach one road of the flow (every detail kind
// with its lookups and errors, pictures of both depths and every placement
// rule, damaged layouts), plus the tests' container with an entry of every
// kind and the sample container.
#include "testing/every_kind_container.h"
#include "testing/sample_container.h"
#include "testing/xom_builder.h"

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace brindle::fixture {
namespace {

// Seven strings, rows 0 to 6. With them, row 4 is "glow.tga", which Picture below uses as its
// first index, and row 5 is the mixed-case texture path.
std::vector<std::string> FewStrings() {
    return {"", "Speed", "Gravity", "pos", "glow.tga", "textures\\sky.TGA", "Level1"};
}

// Strings past 127, so that 2-byte indexes name real rows.
std::vector<std::string> ManyStrings() {
    // Starts from the same seven rows, so FewStrings' indexes still name the same texts in the
    // longer table.
    std::vector<std::string> strings = FewStrings();
    // Each appended row is Numbered("s", n), with n the current size, so rows 7 to 159 follow and
    // the loop stops at exactly 160.
    while (strings.size() < 160)
        strings.push_back(Numbered("s", strings.size()));
    return strings;
}

// A pattern-filled image spec. firstIndex 4 and secondIndex 1 point into FewStrings, so seeds that
// use another string table change firstIndex or the type themselves.
ImageSpec Picture(uint16_t width, uint16_t height, uint8_t format) {
    ImageSpec imageSpec;
    imageSpec.width = width;
    imageSpec.height = height;
    imageSpec.format = format;
    imageSpec.firstIndex = 4;
    imageSpec.secondIndex = 1;
    // Formats 2 and 4 get 4 bytes per pixel and any other format gets 3. For example, Picture(3,
    // 2, 3) asks PatternPixels for 3 x 2 pixels at 3 bytes.
    imageSpec.pixels = PatternPixels(width, height, format == 2 || format == 4 ? 4 : 3);
    return imageSpec;
}

// Drops cut bytes from the end and clamps at empty: 100 bytes cut by 40 leave 60, and cut by 150
// leave none.
Bytes Truncated(Bytes bytes, size_t cut) {
    bytes.resize(bytes.size() > cut ? bytes.size() - cut : 0);
    return bytes;
}

// Each pair becomes one corpus file named after its first member plus ".xom", so the names must
// stay distinct.
std::vector<std::pair<std::string, Bytes>> Seeds() {
    std::vector<std::pair<std::string, Bytes>> seeds;
    auto add = [&](std::string name, Bytes bytes) {
        seeds.emplace_back(std::move(name), std::move(bytes));
    };

    // Zero bytes, so the flow meets a container with nothing to read at all.
    add("empty", {});
    // One type that promises 3 entries, but no entry follows.
    add("header-only", XomBuilder().Type("XMesh", 3).Build());

    // Every kind with plain values is the tests' container below; these are
    // the odd values: a missing row, a NaN, the largest and unsigned
    // numbers, row 0, negative and fractional coordinates.
    add("detail-edges", XomBuilder()
                            .Strings(FewStrings())
                            .Type("XContainerResourceDetails", 1)
                            .Type("XFloatResourceDetails", 1)
                            .Type("XIntResourceDetails", 1)
                            .Type("XUintResourceDetails", 1)
                            .Type("XStringResourceDetails", 1)
                            .Type("XVectorResourceDetails", 1)
                            .Type("XColorResourceDetails", 1)
                            .Type("XMesh", 1)
                            .Entry(ContainerEntry(0, 99))
                            .Entry(FloatBitsEntry(0x7FC00000, 2))
                            .Entry(IntEntry(0xFFFFFFFF, 2))
                            .Entry(IntEntry(1000000, 0))
                            .Entry(StringEntry(0, 0))
                            .Entry(VectorEntry(1.0f, -2.5f, 0.125f, 3))
                            .Entry(ColourEntry(255, 128, 0, 127, 0))
                            .Entry(GenericEntry(6, Bytes(12, 0x42)))
                            .Build());

    // Uses the 160-row table, so its indexes need two bytes.
    add("wide-indexes", XomBuilder()
                            .Strings(ManyStrings())
                            .Type("XContainerResourceDetails", 1)
                            .Type("XStringResourceDetails", 1)
                            .Type("XVectorResourceDetails", 1)
                            .Type("XTexture", 2)
                            .Entry(ContainerEntry(200, 150))
                            .Entry(StringEntry(140, 141))
                            .Entry(VectorEntry(3, 4, 5, 150))
                            .Entry(GenericEntry(130))
                            .Entry(GenericEntry(500))
                            .Build());

    // Each ends the open with an error partway.
    add("list-index-error", XomBuilder()
                                .Strings(FewStrings())
                                .Type("XFloatResourceDetails", 1)
                                .Type("XColorResourceDetails", 2)
                                .Entry(FloatEntry(2.0f, 1))
                                .Entry(ColourEntry(1, 2, 3, 4, 2))
                                .Entry(ColourEntry(1, 2, 3, 4, 90))
                                .Build());
    // Two vector types, but only one vector entry and then a float entry in the second slot.
    add("signalling-nan", XomBuilder()
                              .Strings(FewStrings())
                              .Type("XVectorResourceDetails", 2)
                              .Entry(VectorEntry(1, 2, 3, 1))
                              .Entry(FloatBitsEntry(0x7F800001, 1))
                              .Build());
    // No Strings call, so there is no string table, yet the entries still refer to rows 1 and 3.
    add("no-strings", XomBuilder()
                          .Type("XStringResourceDetails", 1)
                          .Type("XFloatResourceDetails", 1)
                          .Type("XBlob", 1)
                          .Entry(StringEntry(1, 3))
                          .Entry(FloatBitsEntry(0xFF800000, 2))
                          .Entry(GenericEntry(1))
                          .Build());

    // Built in steps because several of its image specs are altered before they are added.
    XomBuilder pictures;
    pictures.Strings(FewStrings())
        .Type("XGraphSet", 5)
        .Type("XImage", 7)
        .Type("XMesh", 1)
        .Entry(GenericEntry(6, Bytes(8, 0x01)));
    // There are seven ImageEntry calls from here to the 16 x 16 one, matching the 7 promised for
    // XImage.
    pictures.Entry(ImageEntry(Picture(8, 8, 4)));
    pictures.Entry(ImageEntry(Picture(3, 2, 3)));
    // Keeps the pattern pixels but changes the type. It also moves both indexes to 150 and 200,
    // past the seven rows this seed's table holds.
    ImageSpec shifted = Picture(5, 4, 2);
    shifted.type = 9;
    shifted.firstIndex = 150;
    shifted.secondIndex = 200;
    pictures.Entry(ImageEntry(shifted));
    // These three specs are brace-built without the pattern helper. Two have no pixel bytes and
    // one has 16 bytes of 0x80.
    pictures.Entry(ImageEntry(ImageSpec{0, 16, 0, 4, 4, 1, {}}));
    pictures.Entry(ImageEntry(ImageSpec{513, 1, 0, 4, 4, 1, {}}));
    pictures.Entry(ImageEntry(ImageSpec{2, 2, 10, 4, 4, 1, Bytes(16, 0x80)}));
    pictures.Entry(ImageEntry(Picture(16, 16, 4)));
    pictures.Entry(GenericEntry(1, Bytes(20, 0x22)));
    add("pictures", pictures.Build());
    // The last record's pixel block runs past the file's end.
    add("picture-cut-short", Truncated(XomBuilder()
                                           .Strings(FewStrings())
                                           .Type("XImage", 1)
                                           .Entry(ImageEntry(Picture(12, 12, 4)))
                                           .Build(),
                                       40));

    // Two records named "XImage". The flow target's header pass remembers only the last, so
    // CheckWalk expects only entries under the second type to be flagged as images.
    add("two-image-types", XomBuilder()
                               .Strings(FewStrings())
                               .Type("XImage", 1)
                               .Type("XImage", 1)
                               .Type("XFloatResourceDetails", 1)
                               .Type("XFloatResourceDetails", 1)
                               .Entry(ImageEntry(Picture(2, 2, 4)))
                               .Entry(ImageEntry(Picture(2, 2, 3)))
                               .Entry(FloatEntry(1, 1))
                               .Entry(FloatEntry(2, 2))
                               .Build());
    // One file on Windows each, if extraction took the names as they are.
    ImageSpec lower = Picture(2, 2, 4);
    // Rows 1 and 2 of this seed's own table are "glow.tga" and "GLOW.TGA", so the two pictures get
    // names that differ only in case.
    lower.firstIndex = 1;
    ImageSpec upper = Picture(2, 2, 3);
    upper.firstIndex = 2;
    add("names-differing-in-case",
        XomBuilder()
            .Strings({"", "glow.tga", "GLOW.TGA", "\xE9t\xE9", "\xC9T\xC9"})
            .Type("XImage", 2)
            .Type("XIMAGE", 1)
            .Type("XData", 2)
            .Entry(ImageEntry(lower))
            .Entry(ImageEntry(upper))
            .Entry(ImageEntry(Picture(3, 3, 4)))
            .Entry(GenericEntry(3, Bytes(4, 0x11)))
            .Entry(GenericEntry(4, Bytes(4, 0x22)))
            .Build());
    // The string rows are present but their tag is left out. XSound promises no entries, and one
    // entry is empty.
    add("no-strings-tag", XomBuilder()
                              .Strings(FewStrings())
                              .WithoutStringsTag()
                              .Type("XMesh", 2)
                              .Type("XSound", 0)
                              .Type("XImage", 1)
                              .Entry(GenericEntry(1, Bytes(6, 0x10)))
                              .Entry({})
                              .Entry(ImageEntry(Picture(4, 4, 4)))
                              .Build());
    // The types promise 43 entries in all, but only 2 are given.
    add("counts-past-the-file", XomBuilder()
                                    .Strings(FewStrings())
                                    .Type("XMesh", 40)
                                    .Type("XImage", 3)
                                    .Entry(GenericEntry(1))
                                    .Entry(GenericEntry(2))
                                    .Build());
    // One entry is promised, but two follow, and then six raw bytes end the file.
    add("counts-short-of-the-file", XomBuilder()
                                        .Strings(FewStrings())
                                        .Type("XMesh", 1)
                                        .Entry(GenericEntry(1, Bytes(5, 0x30)))
                                        .Entry(GenericEntry(2))
                                        .Raw({'C', 'T', 'N', 'R', 0, 0})
                                        .Build());
    // Cuts 300 bytes from a file with the 160-row table, so the cut lands inside the strings.
    add("cut-in-the-strings",
        Truncated(
            XomBuilder().Strings(ManyStrings()).Type("XMesh", 2).Entry(GenericEntry(1)).Build(),
            300));

    // Type names and strings that never meet a zero byte.
    Bytes runOn(64, 0);
    // The value 40 goes at offset 24 of 64 zero bytes. The 'N' run that follows is sized from it:
    // 64 * 40 + 36 = 2596 bytes.
    PutU16(runOn, 24, 40);
    runOn.insert(runOn.end(), 64 * 40 + 36, 'N');
    // The value 100 is then followed by 0, and then 4 * 100 = 400 zero bytes. The 6000 'S' bytes
    // end the file with no zero byte.
    AppendU32(runOn, 100);
    AppendU32(runOn, 0);
    runOn.insert(runOn.end(), 4 * 100, 0);
    runOn.insert(runOn.end(), 6000, 'S');
    add("run-on-texts", runOn);

    // These two come from the testing fixtures and are not built here.
    add("every-kind", EveryKindSpecimen());
    add("sample", SampleContainer());
    return seeds;
}

} // namespace
} // namespace brindle::fixture

// Takes exactly one argument, the output folder, and returns 2 for anything else.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: brindle-fuzz-seeds DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // Makes the folder and any missing parents; one that already exists is kept. A failure throws
    // std::filesystem_error, which ends the run.
    std::filesystem::create_directories(dir);
    // Writes all 18 seeds. A seed whose name matches a file already in the folder replaces that
    // file.
    for (const auto& [name, bytes] : brindle::fixture::Seeds())
        brindle::fixture::WriteFile(dir / (name + ".xom"), bytes);
    return 0;
}
