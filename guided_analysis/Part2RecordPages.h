#pragma once
// The record pages of the guided analysis: the fifteen pages of one table
// with many records, and the four views of the single organisation row.
//
// One adapter serves every record page: it gives the table's record events
// (RecordEvents.h: checks before a post, messages, tool bar states, record
// label, caption, allocation trees) the page's widgets, gives the tool bar's
// buttons their commands, and runs the page's tab change handler
// (TabTables.h) whenever another tab is shown. Which page it serves, and
// what differs between pages, comes from the rows of those tables; there is
// no per-page code here.

#include "RecordEvents.h"
#include "RecordForm.h"
#include "TabTables.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class PageAllocations;
class RecordToolbar;
class TCRIXDataModule;
class TfrmPart2;
struct Part2Panel;

namespace crix {
class Dataset;
class Field;
}

class Part2RecordPage : public QObject, public recordevents::IRecordPage, public tabtables::ITabPage {
    Q_OBJECT
public:
    // Binds the table's events and the tool bar's commands; the window's
    // FEditMode is the edit-mode flag, its FFullCheck the strictness of the
    // checks.
    Part2RecordPage(const recordevents::RecordEventTable& table, Part2Panel& panel, TCRIXDataModule& dm,
                    TfrmPart2& window, QObject* parent = nullptr);
    ~Part2RecordPage() override;

    const recordevents::RecordEventTable& table() const { return m_table; }
    crix::Dataset* dataset() const { return m_ds; }
    PageAllocations* allocations() const { return m_allocations; }
    recordevents::RecordEvents* events() const { return m_events.get(); }

    // The commands of the tool bar.
    void btnNewClick();
    void btnEditClick();
    void btnUndoClick();
    void btnSaveClick();
    void btnDelClick();
    void btnDuplicateClick();
    void btnViewClick();
    void tableViewDblClick();
    // The document box's button (and a double-click into the box): the file
    // dialog, then the chosen PDF into the box.
    void documentBtnClick();
    // A click on a spinner of the reserve sites.
    void spinnerClick(const QString& spinner, bool up);

    // IRecordPage
    void setToolbarState(int state) override;
    void setRecordLabel(const QString& text) override;
    bool editMode() const override;
    void setEditMode(bool on) override;
    void setCaption(const QString& caption) override;
    bool fullCheck() const override;
    const recordrules::IRecordForm& form() const override { return m_form; }
    void showTab(int tab) override;
    void focusControl(const QString& name) override;
    void reloadTrees() override;
    QList<recordevents::SaverOutcome> lastLinkSave() const override;
    bool adoptTreesForCopy(const QVariant& sourceKey) override;
    void refreshFormatBar(const QString& editor) override;
    QWidget* dialogParent() const override;
    void showControlValue(const QString& control, const QVariant& value) override;

    // ITabPage
    void enableControls(const QString& tabSheet, bool on) override;
    void formatBarFollows(const QString& editor, const QString& formatBar) override;
    void setSpellTarget(const QString& editor) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectButtons();
    void connectPageControls();
    void recordShown(const crix::Field* field);
    void undoNotes(const char* editor);
    void tabChanged(int tab);
    void followSpinners();

    const recordevents::RecordEventTable& m_table;
    Part2Panel& m_panel;
    QPointer<TCRIXDataModule> m_dm;
    TfrmPart2& m_window;
    crix::Dataset* m_ds = nullptr;
    RecordToolbar* m_toolbar = nullptr;
    PageAllocations* m_allocations = nullptr;
    WidgetRecordForm m_form;
    std::unique_ptr<recordevents::RecordEvents> m_events;
    const tabtables::TabHandlerDef* m_tabs = nullptr;
    int m_tableViewTab = -1;
    QPointer<QWidget> m_documentEditor;
};
