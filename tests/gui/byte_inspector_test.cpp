// The byte inspector beside the window: opened by Ctrl+I or the text view's
// menu, it lists what brindle-cli inspect prints for the byte under the
// caret, follows the caret, and leaves the form as it was.

#include "qt/byte_inspector.h"
#include "qt/text_view.h"
#include "tests/cli/run_cli.h"
#include "tests/gui/form_fixture.h"

#include <QAction>
#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace brindle::qt::testing {
namespace {

using fixture::Bytes;
using fixture::XomBuilder;
using Rows = std::vector<std::pair<std::string, std::string>>;

Bytes TwentyBytes() {
    Bytes bytes(20);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(0x81 + 7 * i);
    bytes[9] = 0x05; // string 5 from byte 9 on
    return bytes;
}

// Node 0 "XData(2)": 1 twenty bytes, 2 none. Node 3 "XImage(1)": 4 a
// picture. The string table lists strings 1 to 5.
class ByteInspectorTest : public FormTest {
protected:
    void SetUp() override {
        XomBuilder xom;
        xom.Strings({"", "one", "two", "three", "four", "f\xEEve"})
            .Type("XData", 2)
            .Type("XImage", 1)
            .Entry(TwentyBytes())
            .Entry({})
            .Entry(fixture::ImageEntry({4, 4, 0, 4, 1, 1, Bytes(64, 0x80)}));
        path_ = (dir_ / "bytes.xom").string();
        OpenFile(path_, xom.Build());
        ASSERT_TRUE(errors.empty());
        ShowActive();
    }

    void Select(int32_t top, int32_t child) { form.SelectNode(NodeRef{top, child}); }

    // What brindle-cli inspect prints for node 1 from offset on.
    Rows CliRows(int offset) const {
        const cli::CliResult r = cli::RunCli({"inspect", path_, "1", std::to_string(offset)});
        EXPECT_EQ(r.status, 0) << r.err;
        Rows rows;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);)
            rows.emplace_back(line.substr(0, line.find('\t')), line.substr(line.find('\t') + 1));
        return rows;
    }

    Rows Shown() {
        Rows rows;
        for (const auto& [name, value] : form.Inspector().Rows())
            rows.emplace_back(name.toStdString(), value.toStdString());
        return rows;
    }

    TextView& Text() const { return *controls().richEdit1; }

    // The middle of the viewport's point a quarter into character `column`
    // of `line`, where a click puts the caret just before that character.
    QPoint PointOf(int64_t line, size_t column) const {
        const QFontMetricsF metrics(Text().ViewFont());
        const std::string text = Text().Line(line);
        qreal x = 2; // the view's left margin
        for (size_t i = 0; i < column; ++i)
            x += metrics.horizontalAdvance(QChar(text[i]));
        x += metrics.horizontalAdvance(QChar(text[column])) / 4;
        const int y = 1 + static_cast<int>(line) * Text().LineHeight() + Text().LineHeight() / 2;
        return QPoint(static_cast<int>(x), y);
    }

    void Press(QPoint at) {
        QTest::mousePress(Text().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void DragTo(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, Text().viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Text().viewport(), &move);
        QTest::mouseRelease(Text().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    fixture::TempDir dir_;
    std::string path_;
};

TEST_F(ByteInspectorTest, CtrlIOpensAToolWindowBesideTheForm) {
    Select(0, 0);
    QTest::keyClick(&form, Qt::Key_I, Qt::ControlModifier);
    ProcessEvents();
    ByteInspector& inspector = form.Inspector();
    EXPECT_TRUE(inspector.isVisible());
    EXPECT_TRUE(inspector.isWindow());
    EXPECT_EQ(inspector.windowType(), Qt::Tool);
    EXPECT_FALSE(inspector.isModal());
    EXPECT_EQ(inspector.windowTitle(), "Inspect bytes");
    EXPECT_FALSE(inspector.frameGeometry().intersects(form.frameGeometry()));
    EXPECT_EQ(Shown(), CliRows(0));
}

TEST_F(ByteInspectorTest, FollowsTheCaretAndTheSelectionsFirstByte) {
    Select(0, 0);
    form.Inspector().Open();
    struct Case {
        const char* what;
        std::pair<int64_t, size_t> press;
        std::optional<std::pair<int64_t, size_t>> dragTo;
        int byte;
    };
    for (const Case& c : std::vector<Case>{
             {"first digit of byte 9", {1, 4}, std::nullopt, 9},
             {"second digit of the line's last byte", {0, 29}, std::nullopt, 7},
             {"blank after byte 2", {0, 10}, std::nullopt, 2},
             {"last byte", {2, 12}, std::nullopt, 19},
             {"selection from byte 3's blank", {0, 14}, std::pair<int64_t, size_t>{1, 8}, 4},
             {"selection made backwards", {1, 8}, std::pair<int64_t, size_t>{0, 4}, 1},
         }) {
        SCOPED_TRACE(c.what);
        Press(PointOf(c.press.first, c.press.second));
        if (c.dragTo)
            DragTo(PointOf(c.dragTo->first, c.dragTo->second));
        else
            QTest::mouseRelease(Text().viewport(), Qt::LeftButton, Qt::NoModifier,
                                PointOf(c.press.first, c.press.second));
        EXPECT_EQ(form.Inspector().Hint(), "");
        EXPECT_EQ(Shown(), CliRows(c.byte));
    }
}

TEST_F(ByteInspectorTest, SaysWhatToDoWhileNoHexDumpIsShown) {
    ByteInspector& inspector = form.Inspector();
    inspector.Open();
    // After the open the text view holds the detail lines, not a dump.
    EXPECT_EQ(inspector.Hint(), ByteInspector::kNoHexDump);
    EXPECT_TRUE(inspector.Rows().empty());

    Select(0, 0);
    EXPECT_EQ(inspector.Hint(), "");
    EXPECT_EQ(Shown(), CliRows(0));

    Select(1, 0); // the picture covers the text view
    EXPECT_EQ(inspector.Hint(), ByteInspector::kNoHexDump);
    EXPECT_TRUE(inspector.Rows().empty());

    Select(0, 1); // an entry without data
    EXPECT_EQ(inspector.Hint(), ByteInspector::kNoHexDump);

    Select(0, 0);
    Press(PointOf(1, 4));
    Select(0, -1); // a type node changes nothing shown
    EXPECT_EQ(Shown(), CliRows(9));
}

TEST_F(ByteInspectorTest, TextMenuOffersInspectBytesOnlyOverAHexDump) {
    EXPECT_EQ(form.TextMenu(), nullptr); // the detail lines
    Select(0, 0);
    std::unique_ptr<QMenu> menu = form.TextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "Inspect bytes");
    menu->actions()[0]->trigger();
    EXPECT_TRUE(form.Inspector().isVisible());
    EXPECT_EQ(Shown(), CliRows(0));

    Select(1, 0);
    EXPECT_EQ(form.TextMenu(), nullptr);
}

TEST_F(ByteInspectorTest, ClosingItLeavesTheFormAndItsTabOrderAsTheyWere) {
    Select(0, 0);
    Press(PointOf(1, 4));
    const std::string dump = FullText(window.Text());
    form.Inspector().Open();
#ifdef _WIN32
    // Offscreen on Windows makes no native window, and close() asks the
    // native window to close: only hiding shows what closing leaves.
    form.Inspector().hide();
#else
    form.Inspector().close();
#endif
    ProcessEvents();
    EXPECT_FALSE(form.Inspector().isVisible());
    EXPECT_EQ(form.SelectedNode(), (NodeRef{0, 0}));
    EXPECT_EQ(FullText(window.Text()), dump);
    EXPECT_EQ(Text().Caret(), (TextView::Position{1, 4}));
    EXPECT_EQ(form.size(), QSize(433, 428));

    form.Inspector().Open();
    QApplication::setActiveWindow(&form);
    controls().button1->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), controls().button1);
    EXPECT_EQ(TabRound(form, 6),
              (std::vector<std::string>{"TreeView1", "ValueListEditor1", "RichEdit1", "Button2",
                                        "CheckBox1", "Button1"}));
}

} // namespace
} // namespace brindle::qt::testing
