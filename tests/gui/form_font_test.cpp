// The window's font: which face is found, the text view's line height in
// it, and whether a hex dump line fits across the text view.

#include "inspect/hex_dump.h"
#include "qt/form_font.h"
#include "qt/text_view.h"
#include "tests/fixture/hex_reference.h"
#include "tests/gui/form_fixture.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QScrollBar>

#include <algorithm>
#include <numeric>
#include <vector>

namespace brindle::qt::testing {
namespace {

QString ResolvedFamily() {
    // QFontInfo gives the family the form font actually resolved to, not the one requested.
    return QFontInfo(FormFont()).family();
}

// Skips when a face that ranks earlier is installed or neither expected face is present; otherwise
// the font must resolve to one of the two.
TEST(FormFontChoice, AFaceOfArialsWidthComesBeforeDejaVuSans) {
    for (const char* classic : {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma"})
        if (QFontDatabase::hasFamily(classic))
            GTEST_SKIP() << classic << " is installed and comes first";
    if (!QFontDatabase::hasFamily("Liberation Sans") && !QFontDatabase::hasFamily("Arial"))
        GTEST_SKIP() << "neither Arial nor Liberation Sans (fonts-liberation2) is installed";
    const QString family = ResolvedFamily();
    EXPECT_TRUE(family == "Arial" || family == "Liberation Sans") << family.toStdString();
}

using FormFontLines = FormTest;

// The form font is 11 pixels and each known face has its own line height at that size, yet the
// text view's lines must be 13 pixels in all of them; an unknown face skips.
TEST_F(FormFontLines, TextViewLinesAreThirteenPixelsInEveryKnownFace) {
    struct Face {
        const char* family;
        int fontHeight; // the face's own line at 11 pixels
    };
    const std::vector<Face> faces{
        {"MS Sans Serif", 13}, {"Arial", 12}, {"Liberation Sans", 12}, {"DejaVu Sans", 13}};
    EXPECT_EQ(form.font().pixelSize(), 11);
    const QString family = QFontInfo(form.font()).family();
    auto face =
        std::find_if(faces.begin(), faces.end(), [&](const Face& f) { return family == f.family; });
    if (face == faces.end())
        GTEST_SKIP() << "line height unknown for the face " << family.toStdString();
    EXPECT_EQ(QFontMetrics(form.font()).height(), face->fontHeight);
    EXPECT_EQ(controls().richEdit1->LineHeight(), 13);
}

class HexDumpLines : public FormTest {
protected:
    void SetUp() override {
        form.show();
        ProcessEvents();
    }
};

TEST_F(HexDumpLines, WholeLineFitsBesideTheVerticalScrollBar) {
    const QString family = QFontInfo(form.font()).family();
    // The last fallback face is skipped, as its line is too wide to fit.
    if (family == "DejaVu Sans")
        GTEST_SKIP() << "DejaVu Sans, the last resort, is too wide; install fonts-liberation2";
    // Every byte value, so the widest digits meet on some line.
    std::vector<uint8_t> bytes(256);
    // Fills the values 0 to 255 in order.
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    window.TextSet(fixture::ReferenceHexDump(bytes));
    ProcessEvents();

    TextView& view = *controls().richEdit1;
    ASSERT_TRUE(view.ViewFont().bold());
    // The reference dump of 256 bytes is expected to take 33 lines, enough that the vertical
    // scroll bar must show.
    ASSERT_EQ(view.LineCount(), 33);
    ASSERT_TRUE(view.verticalScrollBar()->isVisible());
    // A horizontal maximum of 0 means the widest line fits the viewport left beside the vertical
    // scroll bar.
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0)
        << family.toStdString() << ": widest line " << view.ContentWidth() << " pixels, view "
        << view.viewport()->width();
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
}

} // namespace
} // namespace brindle::qt::testing
