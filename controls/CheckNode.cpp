/*
 * Tree items that carry a record with a tick state and a creation serial. They find their depth
 * and their typed parent and children, tell their CheckTree when the tick changes, and sort by
 * locale-aware text, then by record ID, then by serial.
 */
#include "CheckNode.h"

#include "CheckTree.h"

#include <QCollator>

#include <atomic>

namespace {

// Atomic, so every node gets a distinct, increasing serial even when nodes are made on several
// threads; serials start at 1.
std::atomic<quint64> g_nextSerial{1};

const QCollator& textCollator()
{
    // Made once, for the locale the program runs in.
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        // Numeric mode compares runs of digits as numbers, so "Item 9" sorts before "Item 10".
        c.setNumericMode(true);
        return c;
    }();
    return collator;
}

} // namespace

CheckNode::CheckNode(const QString& text) : QTreeWidgetItem(QStringList{text}, Type), m_serial(g_nextSerial++) {}

int CheckNode::level() const
{
    int n = 0;
    for (const QTreeWidgetItem* p = QTreeWidgetItem::parent(); p; p = p->parent())
        ++n;
    return n;
}

CheckNode* CheckNode::parentNode() const
{
    QTreeWidgetItem* p = QTreeWidgetItem::parent();
    // Only items of this node's Type are cast; any other parent, or none, gives nullptr.
    return p && p->type() == Type ? static_cast<CheckNode*>(p) : nullptr;
}

CheckNode* CheckNode::childNode(int index) const
{
    QTreeWidgetItem* c = child(index);
    return c && c->type() == Type ? static_cast<CheckNode*>(c) : nullptr;
}

void CheckNode::setCheckState(uCommon2::TCheckBoxState state)
{
    // An unchanged state returns here, so the tree is not told and no repaint is asked for.
    if (m_rec.CheckState == state)
        return;
    m_rec.CheckState = state;
    if (auto* tree = qobject_cast<CheckTree*>(treeWidget()))
        tree->tickChanged(this);
    emitDataChanged();
}

bool CheckNode::operator<(const QTreeWidgetItem& other) const
{
    const int c = textCollator().compare(QTreeWidgetItem::text(0), other.text(0));
    if (c != 0)
        return c < 0;
    // Equal texts keep a stable order: by key, then by age.
    if (other.type() == Type) {
        const auto& o = static_cast<const CheckNode&>(other);
        if (m_rec.ID != o.m_rec.ID)
            return m_rec.ID < o.m_rec.ID;
        return m_serial < o.m_serial;
    }
    // Against an item of another type with equal text, neither sorts before the other.
    return false;
}
