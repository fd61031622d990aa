#pragma once
// The summary of computers: for every critical business function, how many
// workstations and how many servers of each platform support it, with a
// device total per category. Read-only; built again each time the page
// opens. The four step buttons walk the tree's lines in their order.

#include <QList>
#include <QString>

class TCRIXDataModule;

namespace crix {
class Dataset;
}

// One row of a summary query: a critical function and one platform.
struct SummaryRow {
    qint32 functionID = 0;
    QString category;
    QString function;
    QString platform;
    int total = 0;
};

struct SummaryFunction {
    qint32 id = 0;
    QString name;
    QString detail; // "Platform: n    " per platform, or the not-assigned text
};

struct SummaryCategory {
    QString name;
    int devices = 0;
    QList<SummaryFunction> functions;
    QString detail() const { return QStringLiteral("Devices: ") + QString::number(devices); }
};

struct SummaryGroup {
    QString name;
    QList<SummaryCategory> categories;
};

// The rows of an opened summary query, in its order.
QList<SummaryRow> summaryRows(const crix::Dataset& query);

// Groups rows in query order: a new category when the category text changes,
// a new function when the function's key changes (two functions of one name
// stay apart). noneText is what a function no computer supports shows.
QList<SummaryCategory> BuildSummaryGroup(const QList<SummaryRow>& rows, const QString& noneText);

// LoadPCSummary: both groups from the data module's summary queries, which
// are opened for it and closed again.
QList<SummaryGroup> LoadPCSummary(TCRIXDataModule& dm);

// The step buttons over n lines, at line pos (-1: none selected).
struct StepButtons {
    bool first = false, back = false, next = false, last = false;
    bool operator==(const StepButtons&) const = default;
};
StepButtons UpdateButtons25(int pos, int count);
enum class Step { First, Back, Next, Last };
// The line a step moves to; pos itself when the move would leave the lines.
int StepTo(Step step, int pos, int count);
