// The three lookups over the grid's rows, with and without strings listed.
#include "xom/row_lookups.h"

#include "base/app_error.h"
#include "window/window_contents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindle {
namespace {

using Lookup = std::string (*)(const GridTable&, uint32_t);

// One lookup call on one row and what it must give: the text, or, with fails set, the message of
// the AppError it throws.
struct LookupCase {
    const char* lookup;
    Lookup run;
    uint32_t row;
    std::string result; // the text, or the error's message
    bool fails = false;
};

// Only AppError is caught. A lookup that returns when it should throw, or throws when it should
// return, fails that path's first expectation, and the text or message is still compared.
void ExpectLookups(const GridTable& grid, const std::vector<LookupCase>& cases) {
    for (const LookupCase& c : cases) {
        std::string what = std::string(c.lookup) + " of row " + std::to_string(c.row);
        try {
            std::string text = c.run(grid, c.row);
            EXPECT_FALSE(c.fails) << what << " gave " << text;
            EXPECT_EQ(text, c.result) << what;
        } catch (const AppError& error) {
            EXPECT_TRUE(c.fails) << what << " failed with " << error.what();
            EXPECT_EQ(error.what(), c.result) << what;
        }
    }
}

TEST(DetailRowLookups, WithStringsListed) {
    // Row 0 is the title row, so the two stored rows become rows 1 and 2.
    const GridTable grid(
        std::make_shared<StoredGridRows>(StoredGridRows{{"01", "one"}, {"02", "two"}}));
    // Past row 2, RowValue throws with the row minus one in the message: 3 gives 2, and 32767
    // gives 32766. RowValueClamped gives the title's "Value" there instead. RowValueOrEmpty gives
    // empty text for row 0 but throws like RowValue.
    ExpectLookups(grid,
                  {
                      {"RowValue", RowValue, 0, "Value"},
                      {"RowValue", RowValue, 1, "one"},
                      {"RowValue", RowValue, 2, "two"},
                      {"RowValue", RowValue, 3, "List index out of bounds (2)", true},
                      {"RowValue", RowValue, 32767, "List index out of bounds (32766)", true},
                      {"RowValueClamped", RowValueClamped, 0, "Value"},
                      {"RowValueClamped", RowValueClamped, 2, "two"},
                      {"RowValueClamped", RowValueClamped, 3, "Value"},
                      {"RowValueClamped", RowValueClamped, 32767, "Value"},
                      {"RowValueOrEmpty", RowValueOrEmpty, 0, ""},
                      {"RowValueOrEmpty", RowValueOrEmpty, 1, "one"},
                      {"RowValueOrEmpty", RowValueOrEmpty, 3, "List index out of bounds (2)", true},
                  });
}

TEST(DetailRowLookups, WithNoStringListed) {
    const GridTable grid; // the title row and one empty row
    ASSERT_EQ(grid.RowCount(), 2);
    // With nothing listed, RowValue never throws and gives empty text for every row from 1 on.
    // RowValueClamped gives empty text only for row 1 and the title's "Value" from row 2 on.
    ExpectLookups(grid, {
                            {"RowValue", RowValue, 0, "Value"},
                            {"RowValue", RowValue, 1, ""},
                            {"RowValue", RowValue, 2, ""},
                            {"RowValue", RowValue, 32767, ""},
                            {"RowValueClamped", RowValueClamped, 0, "Value"},
                            {"RowValueClamped", RowValueClamped, 1, ""},
                            {"RowValueClamped", RowValueClamped, 2, "Value"},
                            {"RowValueClamped", RowValueClamped, 500, "Value"},
                            {"RowValueOrEmpty", RowValueOrEmpty, 0, ""},
                            {"RowValueOrEmpty", RowValueOrEmpty, 1, ""},
                            {"RowValueOrEmpty", RowValueOrEmpty, 500, ""},
                        });
}

} // namespace
} // namespace brindle
