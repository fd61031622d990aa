#pragma once
// One node of a check tree and the record it carries. The tick is ours, not
// Qt's: QTreeWidgetItem's own check state propagates to parents by other rules
// (a partly checked child counts) and would untick locked items, so it is
// never used here.

#include <QString>
#include <QTreeWidgetItem>

namespace uCommon2 {

enum TCheckBoxState : quint8 { cbUnchecked = 0, cbChecked = 1, cbGrayed = 2 };

// The data of every node of the check trees: items, categories, groups and
// roots alike. A new record is empty, zero, unticked and not locked; each
// adder sets the fields it names.
struct TNodeRec {
    QString RankingText;  // the criticality ranking, or "Not Yet Assigned"
    QString Detail;       // second-column text (device counts, platform breakdown, ...)
    QString TimingText;   // survival time in words
    qint32 ID = 0;        // database key; -1 for roots and fixed groups, 0 for categories
    qint32 Responsibility = 0; // 0 none, 1 primary, 2 support
    qint32 ImpactID = 0;
    qint32 RankingValue = 0;   // survival hours x impact; 0 or less: not assigned
    qint32 TimingID = 0;
    TCheckBoxState CheckState = cbUnchecked;
    bool Locked = false;  // may not be unticked
};

} // namespace uCommon2

class CheckNode : public QTreeWidgetItem {
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 120;

    explicit CheckNode(const QString& text);

    uCommon2::TNodeRec& rec() { return m_rec; }
    const uCommon2::TNodeRec& rec() const { return m_rec; }

    QString text() const { return QTreeWidgetItem::text(0); }
    // 0 for a root, 1 for its children, and so on.
    int level() const;
    CheckNode* parentNode() const;
    CheckNode* childNode(int index) const;

    // Sets the tick and repaints the node.
    void setCheckState(uCommon2::TCheckBoxState state);
    uCommon2::TCheckBoxState checkState() const { return m_rec.CheckState; }
    bool isChecked() const { return m_rec.CheckState == uCommon2::cbChecked; }
    // Repaints the node after a change of its record.
    void changed() { emitDataChanged(); }

    // A number no other node of this run of the program has. A summary entry
    // remembers the selection node it copies by this number, so it is found
    // by what it stands for, never by its text (two staff members may share
    // a name; a function may be named like its category).
    quint64 serial() const { return m_serial; }
    quint64 sourceSerial() const { return m_sourceSerial; }
    void setSourceSerial(quint64 serial) { m_sourceSerial = serial; }

    // Text order as the user's language sorts, without regard to case.
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    uCommon2::TNodeRec m_rec;
    quint64 m_serial;
    quint64 m_sourceSerial = 0;
};
