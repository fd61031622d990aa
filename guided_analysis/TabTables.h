#pragma once
// The tabs of the data pages and what a change of tab does, as data.
//
// Every data page with a tab control has its tab captions (the last tab of a
// record page is the table view, whose tab button is hidden) and one change
// handler: the field tabs whose editors are disabled first, then per tab what
// the new tab gets: its editors enabled and a control focused, the format
// bar pointed at a rich editor, and on the pages with several rich editors
// the spelling checker's target. runTabChange carries a row out through
// ITabPage, so it runs without widgets in tests.

#include <QList>
#include <QString>
#include <QStringList>

namespace tabtables {

struct TabAction {
    int tab;
    bool enable;             // enable the tab's editors
    const char* focus;       // focused after enabling; null: the focus stays
    const char* formatEditor;// the rich editor the format bar follows; null: none
    const char* formatBar;
    bool spell;              // the spelling checker's target becomes formatEditor
};

struct TabHandlerDef {
    int page;
    QStringList captions;   // by tab index
    QList<int> off;         // the field tabs disabled first
    QList<TabAction> actions;

    QString pageControl() const { return QStringLiteral("PageControl%1").arg(page); }
    QString handlerName() const { return pageControl() + QStringLiteral("Change"); }
    // "tab80" for page 8, tab 0.
    QString tabSheet(int tab) const { return QStringLiteral("tab%1%2").arg(page).arg(tab); }
    const TabAction* action(int tab) const;
};

const QList<TabHandlerDef>& tabHandlers();
const TabHandlerDef* tabHandler(int page);

// What a change of tab does to the page.
class ITabPage {
public:
    virtual ~ITabPage() = default;
    // EnableControls: the plain editors placed directly on the tab sheet.
    virtual void enableControls(const QString& tabSheet, bool on) = 0;
    virtual void focusControl(const QString& name) = 0;
    // NotesSelectionChange: the format bar shows the editor's selection.
    virtual void formatBarFollows(const QString& editor, const QString& formatBar) = 0;
    virtual void setSpellTarget(const QString& editor) = 0;
};

// The page's change handler for the new tab: the off tabs disabled, then
// the new tab's action (a tab without one does nothing more).
void runTabChange(const TabHandlerDef& handler, int tab, ITabPage& page);

} // namespace tabtables
