/*
 * Turns the two computer summary queries into the groups, categories and functions of the summary
 * tree, and works out the step buttons over that tree. summaryRows copies each query row into a
 * SummaryRow, BuildSummaryGroup folds consecutive rows into categories and functions, and
 * LoadPCSummary does this for the workstation query and then the server query, closing each once
 * read. UpdateButtons25 and StepTo are pure functions of a line position and a line count.
 */
#include "ComputerSummary.h"

#include "AnalysisPage.h"
#include "data/Dataset.h"
#include "udCRIXData.h"

QList<SummaryRow> summaryRows(const crix::Dataset& query)
{
    QList<SummaryRow> out;
    const DatasetRows rows(query);
    out.reserve(rows.count());
    for (int r = 0; r < rows.count(); ++r) {
        SummaryRow row;
        row.functionID = rows.value(r, QStringLiteral("BizFunctionID")).toInt();
        row.category = rows.value(r, QStringLiteral("FunctionCat")).toString();
        row.function = rows.value(r, QStringLiteral("BizFunction")).toString();
        row.platform = rows.value(r, QStringLiteral("Platform")).toString();
        row.total = rows.value(r, QStringLiteral("Total")).toInt();
        out << row;
    }
    return out;
}

QList<SummaryCategory> BuildSummaryGroup(const QList<SummaryRow>& rows, const QString& noneText)
{
    QList<SummaryCategory> out;
    const SummaryRow* previous = nullptr;
    for (const SummaryRow& row : rows) {
        if (!previous || row.category != previous->category)
            out << SummaryCategory{row.category, 0, {}};
        SummaryCategory& category = out.last();
        // A new function starts when the category has none yet, or when the key or category
        // changes. The empty check comes first, so previous is only read once it is non-null. For
        // example, rows A/1/Win/3, A/1/Mac/2 and B/2/empty/0 give category A with 5 devices and
        // function 1 showing "Win: 3    Mac: 2    ", then category B with 0 devices whose function
        // 2 shows noneText.
        if (category.functions.isEmpty() || row.functionID != previous->functionID || row.category != previous->category)
            category.functions << SummaryFunction{row.functionID, row.function, QString()};
        SummaryFunction& function = category.functions.last();
        if (row.total != 0) {
            // A computer without a platform still counts; it is named as such
            // rather than shown as a bare count.
            const QString platform = row.platform.isEmpty() ? QStringLiteral("(no platform)") : row.platform;
            function.detail += platform + QStringLiteral(": ") + QString::number(row.total) + QStringLiteral("    ");
        } else {
            function.detail += noneText;
        }
        category.devices += row.total;
        // This points into rows, which is const and is not changed during the loop, so the pointer
        // stays valid.
        previous = &row;
    }
    return out;
}

namespace {

QList<SummaryRow> readAndClose(crix::Dataset* query)
{
    // With no query, the group comes out empty rather than failing.
    if (!query)
        return {};
    QList<SummaryRow> rows = summaryRows(rereadDataset(query));
    // The query is closed once its rows are copied, so the dataset is not kept open between
    // visits.
    query->close();
    return rows;
}

} // namespace

QList<SummaryGroup> LoadPCSummary(TCRIXDataModule& dm)
{
    return {SummaryGroup{QStringLiteral("Workstation Summary"),
                         BuildSummaryGroup(readAndClose(dm.qryPCSummary1), QStringLiteral("Not assigned to a workstation   "))},
            SummaryGroup{QStringLiteral("LAN Server Summary"),
                         BuildSummaryGroup(readAndClose(dm.qryPCSummary2), QStringLiteral("Not assigned to a server   "))}};
}

StepButtons UpdateButtons25(int pos, int count)
{
    StepButtons b;
    if (pos < 0)
        return b;
    // With pos 0 and count 3, First and Back are off and Next and Last are on. With one line, all
    // four are off.
    b.first = b.back = pos > 0;
    b.next = b.last = pos < count - 1;
    return b;
}

int StepTo(Step step, int pos, int count)
{
    // An empty tree leaves the position as it is, even for First and Last.
    if (count <= 0)
        return pos;
    switch (step) {
    case Step::First:
        return 0;
    case Step::Back:
        return pos > 0 ? pos - 1 : pos;
    case Step::Next:
        return pos < count - 1 ? pos + 1 : pos;
    case Step::Last:
        return count - 1;
    }
    // Reached only by a Step value outside the four cases.
    return pos;
}
