// Qt's own checker of the item-model contract, attached to the tree's and
// the grid's models while containers are opened, re-opened and cleared by
// the open command, with the rows reaching the views in batches.

#include "qt/grid_model.h"
#include "qt/tree_model.h"
#include "testing/sample_container.h"
#include "tests/gui/form_fixture.h"

#include <QAbstractItemModelTester>
#include <QtGlobal>

#include <string>
#include <vector>

namespace brindle::qt::testing {
namespace {

// Every complaint of the model testers, which report through Qt's message
// handler.
std::vector<std::string>* complaints = nullptr;

void Collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (complaints && type != QtDebugMsg && type != QtInfoMsg)
        complaints->push_back(message.toStdString());
}

class ModelContract : public FormTest {
protected:
    ModelContract() {
        complaints = &found_;
        previous_ = qInstallMessageHandler(Collect);
    }
    ~ModelContract() override {
        qInstallMessageHandler(previous_);
        complaints = nullptr;
    }

    std::string Write(const fixture::Bytes& bytes, const std::string& name) {
        std::string path = (dir_ / name).string();
        fixture::WriteFile(path, bytes);
        return path;
    }

    std::vector<std::string> found_;
    QtMessageHandler previous_ = nullptr;
    fixture::TempDir dir_;
};

TEST_F(ModelContract, HoldsThroughOpenReopenAndClear) {
    using Mode = QAbstractItemModelTester::FailureReportingMode;
    QAbstractItemModelTester treeTester(&form.TreeItems(), Mode::Warning);
    QAbstractItemModelTester gridTester(&form.GridItems(), Mode::Warning);

    // Many entries, so the walk publishes rows in several batches.
    fixture::XomBuilder big;
    big.Type("XMesh", 3000).Type("XImage", 0).Strings({"", "mesh", "other"});
    for (int e = 0; e < 3000; ++e)
        big.Entry(fixture::GenericEntry(1 + static_cast<uint32_t>(e % 2)));
    const std::string sample = Write(fixture::SampleContainer(), "sample.xom");
    const std::string many = Write(big.Build(), "many.xom");
    const std::string empty = Write({}, "empty.xom");

    for (const std::string& path : {sample, many, sample, empty, many}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(shell.OpenChosen(QString::fromStdString(path)));
        form.Flush();
        ASSERT_TRUE(form.TreeItems().InStep());
        // Visits every row, as a view scrolling through them would.
        form.SelectNode(form.TreeItems().Store().NodeAt(form.TreeItems().Store().NodeCount() - 1));
    }
    EXPECT_TRUE(found_.empty()) << found_.front();
}

} // namespace
} // namespace brindle::qt::testing
