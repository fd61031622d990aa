/*
 * Holds the logic of the impact analysis page. load reads the critical functions with their timing
 * and impact keys, plus both lookup lists, and clears the selection. select keeps one function by
 * its index in m_functions, with -1 for none, and the combo positions and labels are derived from
 * that index. chooseTiming and chooseImpact change the selected function's key in memory. save
 * writes every function's two keys by ID, reloads, and finds the same function again by its ID. A
 * ranking exists only when both keys are found in their lookup lists.
 */
#include "CriticalityAnalysis.h"

#include "CheckTreeRanking.h"
#include "data/Dataset.h"
#include "udCRIXData.h"

using namespace uCommon2;

namespace {

QList<LookupChoice> choices(crix::Dataset& table, const QString& key, const QString& text)
{
    QList<LookupChoice> out;
    const DatasetRows rows(table);
    for (int r = 0; r < rows.count(); ++r)
        out << LookupChoice{rows.value(r, key).toInt(), rows.value(r, text).toString()};
    return out;
}

} // namespace

void CriticalityPage::load()
{
    TCRIXDataModule* dm = dataModule();
    m_functions.clear();
    m_timings.clear();
    m_impacts.clear();
    m_selected = -1;
    const DatasetRows rows(reread(dm ? dm->qryBizFunctions16 : nullptr));
    m_functions.reserve(rows.count());
    for (int r = 0; r < rows.count(); ++r) {
        CriticalFunction f;
        f.id = rows.value(r, QStringLiteral("BizFunctionID")).toInt();
        f.category = rows.value(r, QStringLiteral("FunctionCat")).toString();
        f.name = rows.value(r, QStringLiteral("BizFunction")).toString();
        f.timingID = rows.value(r, QStringLiteral("TimingID")).toInt();
        f.impactID = rows.value(r, QStringLiteral("ImpactID")).toInt();
        m_functions << f;
    }
    m_timings = choices(reread(dm->tblTimings16), QStringLiteral("TimingID"), QStringLiteral("Timing"));
    m_impacts = choices(reread(dm->tblImpact16), QStringLiteral("ImpactID"), QStringLiteral("Impact"));
    showSelection();
}

qint32 CriticalityPage::rankingValue(int function) const
{
    // An index out of range, or a key missing from its lookup list (including an unset key of 0 or
    // less), ranks as 0 instead of reaching the calculation.
    if (function < 0 || function >= m_functions.size())
        return 0;
    const CriticalFunction& f = m_functions[function];
    if (positionOf(m_timings, f.timingID) < 0 || positionOf(m_impacts, f.impactID) < 0)
        return 0;
    return CalcRankingValue(CalcSurvivalHours(f.timingID), f.impactID);
}

QString CriticalityPage::rankingText(int function) const
{
    return CalcRankingText(rankingValue(function));
}

int CriticalityPage::positionOf(const QList<LookupChoice>& list, qint32 key)
{
    // A key of 0 or less counts as unset and has no position. Otherwise the first matching entry
    // wins.
    if (key <= 0)
        return -1;
    for (int i = 0; i < list.size(); ++i)
        if (list[i].key == key)
            return i;
    return -1;
}

void CriticalityPage::select(int function)
{
    // Any index out of range clears the selection instead of being kept.
    m_selected = (function >= 0 && function < m_functions.size()) ? function : -1;
    showSelection();
}

void CriticalityPage::showSelection()
{
    AnalysisPageState s = m_state;
    s.label = recordLabel();
    // Without a critical function there is nothing to edit.
    if (!s.editMode)
        s.editEnabled = !m_functions.isEmpty();
    setState(s);
}

int CriticalityPage::timingPosition() const
{
    // Gives -1 when nothing is selected or the stored key is not in the list, so the combo then
    // shows no choice.
    return m_selected < 0 ? -1 : positionOf(m_timings, m_functions[m_selected].timingID);
}

int CriticalityPage::impactPosition() const
{
    return m_selected < 0 ? -1 : positionOf(m_impacts, m_functions[m_selected].impactID);
}

QString CriticalityPage::rankingLabel() const
{
    return m_selected < 0 ? QString() : rankingText(m_selected);
}

QString CriticalityPage::recordLabel() const
{
    // The functions come grouped by category, so the place among the tree's
    // items is the place in the list.
    if (m_selected < 0)
        return QString();
    // For example, the third of five functions reads "Record 3 of 5".
    return QStringLiteral("Record %1 of %2").arg(m_selected + 1).arg(m_functions.size());
}

bool CriticalityPage::chooseTiming(int position)
{
    // Nothing changes and the result is false when the page is read-only, nothing is selected, or
    // the position lies outside the list.
    if (readOnly() || m_selected < 0 || position < 0 || position >= m_timings.size())
        return false;
    m_functions[m_selected].timingID = m_timings[position].key;
    edit();
    return true;
}

bool CriticalityPage::chooseImpact(int position)
{
    if (readOnly() || m_selected < 0 || position < 0 || position >= m_impacts.size())
        return false;
    m_functions[m_selected].impactID = m_impacts[position].key;
    edit();
    return true;
}

void CriticalityPage::undo()
{
    // Undo throws away unsaved choices by reading the database again, before the page leaves edit
    // mode.
    load();
    leaveEdit();
    inform(QStringLiteral("Changes to the Business Function Impact Analysis have been cancelled."));
}

bool CriticalityPage::save()
{
    QList<KeyedValues> rows;
    rows.reserve(m_functions.size());
    // Every function is written, whether or not it was changed.
    for (const CriticalFunction& f : m_functions)
        rows << KeyedValues{f.id, {f.timingID, f.impactID}};
    if (!guardedSave([&] {
            SaveByKey(QStringLiteral("BizFunctions"), {QStringLiteral("TimingID"), QStringLiteral("ImpactID")}, QStringLiteral("BizFunctionID"), rows);
        }))
        return false;
    inform(QStringLiteral("The Business Function Impact Analysis has been saved and updated."));
    // load sets the selection back to -1, so the function is remembered by its ID. If no reloaded
    // function has that ID, nothing stays selected.
    const qint32 keep = m_selected >= 0 ? m_functions[m_selected].id : 0;
    load();
    for (int i = 0; i < m_functions.size(); ++i)
        if (m_functions[i].id == keep)
            m_selected = i;
    leaveEdit();
    // load already refreshed the state while the selection was still -1, so this refresh is needed
    // to show the restored record label.
    showSelection();
    return true;
}
