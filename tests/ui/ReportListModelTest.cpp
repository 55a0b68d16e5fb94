#include "ui/qt/ReportListModel.h"

#include "ui/WindowTable.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace lindquay {
namespace {

// Collects the warnings given while it lives: the model tester reports each broken rule of the
// model contract as one, and so does a view told something the model does not hold.
class WarningCollector {
public:
    WarningCollector() {
        s_warnings.clear();
        m_previous = qInstallMessageHandler(&collect);
    }
    ~WarningCollector() { qInstallMessageHandler(m_previous); }
    WarningCollector(const WarningCollector&) = delete;
    WarningCollector& operator=(const WarningCollector&) = delete;

    std::vector<std::string> take() {
        std::vector<std::string> warnings;
        for (const QString& warning : std::exchange(s_warnings, {})) {
            warnings.push_back(warning.toStdString());
        }
        return warnings;
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            s_warnings.append(message);
        }
    }

    static inline QStringList s_warnings;
    QtMessageHandler m_previous = nullptr;
};

// Rows of 1,000-byte names: a store limited to one 4 MiB block holds some 4,000 of them.
std::vector<ListRow> bigRows(int first, int count) {
    std::vector<ListRow> rows;
    for (int i = first; i < first + count; ++i) {
        rows.push_back(
            {std::to_string(i + 1), "\\docs\\", std::string(1000, 'n') + std::to_string(i), "1"});
    }
    return rows;
}

// The model under Qt's model tester and a view, through appends, a set cell, clears, batches
// the full store takes in part or not at all, and rows a worker appended: after each step the
// tester has found nothing, the view shows exactly the rows the store holds, and the rows
// announced are the rows taken.
TEST(ReportListModelTest, ViewsAreToldOfExactlyTheRowsTheStoreTook) {
    RowStore store(std::size_t{4} << 20);
    ReportListModel model(store, windowLayout(WindowId::Main).listColumns);
    WarningCollector warnings;
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    QTableView view;
    view.setModel(&model);
    view.show();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    struct Step {
        const char* what;
        std::function<int()> run; // answers what the model's call answered
        int answer;
        int rowsAfter;
    };
    int taken = -1;
    const auto clear = [&] {
        store.clear();
        model.rowsCleared();
        return 0;
    };
    const auto setCell = [&](int row, int column, const std::string& text) {
        const bool set = store.setCellText(row, column, text);
        if (set) {
            model.cellChanged(row, column);
        }
        return set;
    };
    const auto append = [&](std::vector<ListRow> rows) {
        const int stored = rows.empty() ? 0 : store.append(std::move(rows));
        model.announceStoredRows();
        return stored;
    };
    const std::vector<Step> steps = {
        {"three rows",
         [&] {
             return append(
                 {{"1", "\\", "a", "0"}, {"2", "\\a\\", "b", "1"}, {"3", "\\a\\", "c", "2"}});
         },
         3, 3},
        {"a set cell",
         [&] {
             return setCell(1, 2, "b2") &&
                    model.data(model.index(1, 2), Qt::DisplayRole) == QStringLiteral("b2");
         },
         1, 3},
        {"a cell that does not exist", [&] { return setCell(3, 0, "x") ? 1 : 0; }, 0, 3},
        {"nothing", [&] { return append({}); }, 0, 3},
        {"a clear", clear, 0, 0},
        {"rows that fit", [&] { return append(bigRows(0, 3000)); }, 3000, 3000},
        {"a batch taken in part",
         [&] {
             taken = append(bigRows(3000, 3000));
             return taken > 0 && taken < 3000 ? 1 : 0;
         },
         1, -1},
        {"a batch refused whole", [&] { return append(bigRows(6000, 10)); }, 0, -1},
        {"a clear of the full list", clear, 0, 0},
        {"rows after the clear", [&] { return append(bigRows(0, 2)); }, 2, 2},
        {"a worker's rows, told at its frame",
         [&] {
             std::thread([&store] { store.append(bigRows(2, 3)); }).join();
             const bool waited = model.rowCount() == 2 && view.verticalHeader()->count() == 2;
             model.announceStoredRows();
             return waited ? 1 : 0;
         },
         1, 5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int insertsBefore = static_cast<int>(inserted.count());
        const int rowsBefore = model.rowCount();
        EXPECT_EQ(step.run(), step.answer);
        const int rowsAfter = step.rowsAfter >= 0 ? step.rowsAfter : 3000 + taken;
        EXPECT_EQ(model.rowCount(), rowsAfter);
        EXPECT_EQ(store.rowCount(), rowsAfter);
        EXPECT_EQ(view.verticalHeader()->count(), rowsAfter);
        EXPECT_EQ(warnings.take(), std::vector<std::string>());
        if (rowsAfter > rowsBefore) {
            ASSERT_EQ(inserted.count(), insertsBefore + 1);
            const QList<QVariant> announced = inserted.takeLast();
            EXPECT_EQ(announced.at(1).toInt(), rowsBefore);
            EXPECT_EQ(announced.at(2).toInt(), rowsAfter - 1);
        } else {
            EXPECT_EQ(inserted.count(), insertsBefore) << "no rows announced";
        }
    }
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("2"));
    EXPECT_EQ(model.data(model.index(1, 2), Qt::DisplayRole).toString(),
              QString::fromStdString(std::string(1000, 'n') + "1"));
}

} // namespace
} // namespace lindquay
