#pragma once
// One pick-list editor of the tools window: a one-column grid that edits the
// list's rows in place and a tool bar with New, Edit, Undo, Save, Delete, the
// four moves and the record label. Built from a row of the pick-list table;
// the window's FEditMode and FPostMessage are shared by all nine.
//
// The tool bar is this window's own for now; it has the same six states as
// the record bar of the guided analysis and can move onto that bar's
// component when it is shared.

#include "PickLists.h"

#include <QWidget>

class QLabel;
class QTableView;
class QToolBar;
class QToolButton;
class QIcon;
class TfrmPart5;

namespace tools {
// A picture of the tool-bar image lists with its mouse-over and disabled
// forms: 0..8 the shared record-bar images, 23 this window's backup image.
QIcon toolImage(int index);
}
class PickListModel;
class PickListGrid;

namespace crix {
class DataSource;
class Dataset;
}

class TPickListEditor : public QWidget {
    Q_OBJECT
public:
    TPickListEditor(const tools::PickListDef& def, TfrmPart5* window, QWidget* parent = nullptr);
    ~TPickListEditor() override;

    const tools::PickListDef& def() const { return m_def; }
    crix::Dataset* table() const { return m_table; }
    QTableView* grid() const;

    void open();
    void close();
    void setEditShownDown(bool down);
    void fitColumn();

    // The six states of the tool bar.
    void UpdateButtons(int mode);
    // With a text the label shows it, else "Record n of count" ("" when empty).
    void UpdateRecordSetLabel(const QString& text = QString());

    void btnNewClick();
    void btnEditClick();
    void btnUndoClick();
    void btnSaveClick();
    void btnDelClick();

    QToolBar* toolBar = nullptr;
    QLabel* lblRecordSet = nullptr;
    QToolButton *btnNew = nullptr, *btnEdit = nullptr, *btnUndo = nullptr, *btnSave = nullptr, *btnDel = nullptr,
                *btnFirst = nullptr, *btnPrior = nullptr, *btnNext = nullptr, *btnLast = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireEvents();
    void backToTheCell();
    QStringList otherTexts() const;

    tools::PickListDef m_def;
    TfrmPart5* m_window;
    crix::Dataset* m_table;
    crix::DataSource* m_source;
    PickListModel* m_model;
    PickListGrid* m_grid;
};
