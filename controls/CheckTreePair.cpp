#include "CheckTreePair.h"

#include "CheckTree.h"

#include <QGridLayout>
#include <QLabel>

namespace {

QString captionName(const QString& treeName)
{
    return treeName.startsWith(QLatin1String("tv")) ? QStringLiteral("lbl") + treeName.mid(2) : QStringLiteral("lbl") + treeName;
}

QLabel* caption(const QString& treeName, CheckTree* buddy, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(captionName(treeName));
    l->setWordWrap(true);
    l->setBuddy(buddy);
    return l;
}

} // namespace

CheckTreePair::CheckTreePair(const QString& selectionName, const QString& summaryName, QWidget* parent)
    : QWidget(parent),
      m_selection(new CheckTree(this, selectionName, CheckTree::Role::Selection)),
      m_summary(new CheckTree(this, summaryName, CheckTree::Role::Summary)),
      m_selectionCaption(caption(selectionName, m_selection, this)),
      m_summaryCaption(caption(summaryName, m_summary, this))
{
    m_selection->setSummaryTree(m_summary);
    // The summary is read, not worked in: Tab goes from the selection tree on.
    m_summary->setFocusPolicy(Qt::ClickFocus);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->addWidget(m_selectionCaption, 0, 0);
    grid->addWidget(m_summaryCaption, 0, 1);
    grid->addWidget(m_selection, 1, 0);
    grid->addWidget(m_summary, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    m_selection->setMinimumSize(200, 120);
    m_summary->setMinimumSize(160, 120);
}

void CheckTreePair::setCaptions(const QString& selection, const QString& summary)
{
    m_selectionCaption->setText(selection);
    m_summaryCaption->setText(summary);
    // A screen reader names a tree by its own name only (a label's buddy
    // names the other controls): the captions are the trees' names.
    m_selection->setAccessibleName(selection);
    m_summary->setAccessibleName(summary);
}
