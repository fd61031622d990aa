#pragma once
// A selection tree and its summary tree side by side, each under its
// caption: the block the data pages place wherever they allocate items to a
// record. The selection tree is told its summary; what a hit does (its kind)
// and what loads and saves it is up to the page.

#include <QWidget>

class CheckTree;
class QLabel;

class CheckTreePair : public QWidget {
    Q_OBJECT
public:
    // The trees take the given component names; the captions are named after
    // them with "lbl" in place of "tv" (lblBizFunctions8a, ...).
    CheckTreePair(const QString& selectionName, const QString& summaryName, QWidget* parent = nullptr);

    CheckTree* selection() const { return m_selection; }
    CheckTree* summary() const { return m_summary; }
    QLabel* selectionCaption() const { return m_selectionCaption; }
    QLabel* summaryCaption() const { return m_summaryCaption; }
    void setCaptions(const QString& selection, const QString& summary);

private:
    CheckTree* m_selection;
    CheckTree* m_summary;
    QLabel* m_selectionCaption;
    QLabel* m_summaryCaption;
};
