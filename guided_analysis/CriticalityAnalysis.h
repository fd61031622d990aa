#pragma once
// The criticality ranking page: for every critical business function a
// survival time and an operational impact, and the ranking that follows
// (survival hours x impact weight).
//
// The two lists hold the rows of their lookup tables; a choice stores the
// chosen row's key, whatever the keys are, and a stored key is shown by
// finding its row, so a table whose keys have gaps or another order never
// stores the wrong value. A key no row has (0 for not yet chosen, 10000 for
// not critical, a row since deleted) shows as no choice.

#include "AnalysisPage.h"

struct CriticalFunction {
    qint32 id = 0;
    QString category;
    QString name;
    qint32 timingID = 0;
    qint32 impactID = 0;
};

// A row of a lookup list: its key and its text.
struct LookupChoice {
    qint32 key = 0;
    QString text;
};

class CriticalityPage : public AnalysisPage {
public:
    explicit CriticalityPage(TCRIXDataModule* dm) : AnalysisPage(dm) {}

    // LoadFunctions16: the critical functions in the order of their list
    // (by category, then name) and both lookup lists, read again from the
    // database. The selection goes; the record label is emptied.
    void load();

    const QList<CriticalFunction>& functions() const { return m_functions; }
    const QList<LookupChoice>& timings() const { return m_timings; }
    const QList<LookupChoice>& impacts() const { return m_impacts; }

    // Survival hours x impact weight of a function; 0 while either is not
    // chosen, or its key has no row in its list.
    qint32 rankingValue(int function) const;
    // Its digits, or "Not Yet Assigned".
    QString rankingText(int function) const;

    // The list position of a key (-1: no choice).
    static int positionOf(const QList<LookupChoice>& list, qint32 key);

    // Selecting a node: a function's place in functions(), or -1 for a node
    // that is none (root, category, the lines shown without functions).
    void select(int function);
    int selected() const { return m_selected; }
    // What the lists and the ranking label show for the selection.
    int timingPosition() const;
    int impactPosition() const;
    QString rankingLabel() const;
    // "Record n of m" for the selected function, "" without one.
    QString recordLabel() const;

    // A choice in a list (position, -1 for none). Without a selected function
    // nothing changes; no choice keeps the stored one. Either way the list is
    // then to show timingPosition() / impactPosition(). Returns whether the
    // function changed (the page is then in edit).
    bool chooseTiming(int position);
    bool chooseImpact(int position);

    void undo();
    // Writes every function's timing and impact by key; on success the page
    // reads them back and leaves edit; a failure keeps the choices and edit.
    bool save();

private:
    void showSelection();

    QList<CriticalFunction> m_functions;
    QList<LookupChoice> m_timings;
    QList<LookupChoice> m_impacts;
    int m_selected = -1;
};
