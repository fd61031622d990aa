#include "Part2Keys.h"

#include "NotesEditors.h"
#include "uPartTable.h"

#include "dbcontrols/DbCheckBox.h"
#include "dbcontrols/DbLineEdit.h"
#include "dbcontrols/DbLookupCombo.h"

#include <QAbstractButton>
#include <QWidget>

using crix::keys::CtrlKey;
using crix::keys::FunctionKey;
using crix::keys::KeyTables;
using crix::keys::Walk;
using crix::keys::WalkEntry;

namespace part2keys {

namespace {

// Per record page: its last field tab and its table-view tab.
struct RecordPage {
    int page;
    int lastFieldTab;
    int tableViewTab;
};

const RecordPage kRecordPages[] = {
    {8, 4, 5},   {11, 6, 7},  {12, 1, 2},  {13, 5, 6},  {17, 2, 3},  {18, 6, 7},  {19, 6, 7},  {20, 3, 4},
    {22, 1, 2},  {23, 5, 6},  {24, 5, 6},  {26, 4, 5},  {27, 2, 3},  {28, 5, 6},  {29, 4, 5},
};

int tagOf(int page, int tab)
{
    return page * 10 + tab;
}

} // namespace

quint64 recordPages()
{
    return pageSet({8, 11, 12, 13, 17, 18, 19, 20, 22, 23, 24, 26, 27, 28, 29});
}

quint64 editPages()
{
    return recordPages() | pageSet({3, 4, 5, 7, 9, 10, 15, 16});
}

KeyTables tables()
{
    KeyTables t;
    const quint64 record = recordPages();
    const quint64 edit = editPages();
    t.ctrlKeys = {
        {Qt::Key_End, "btnLast", record},
        {Qt::Key_Home, "btnFirst", record},
        {Qt::Key_Left, "btnPrior", record},
        {Qt::Key_Right, "btnNext", record},
        // Page 13's keys act like its buttons (the delivered sites refuse
        // their delete with the same warning).
        {Qt::Key_Delete, "btnDel", record},
        // On pages 15, 23 and 24 the New button drops down its menu.
        {Qt::Key_N, "btnNew", record | pageSet({15})},
        {Qt::Key_T, "btnView", record},
        {Qt::Key_E, "btnEdit", edit},
        {Qt::Key_Z, "btnUndo", edit},
        {Qt::Key_S, "btnSave", edit},
    };
    t.f10AsCtrl = Qt::Key_S;
    t.shiftTurnsPages = true;

    for (const RecordPage& r : kRecordPages) {
        const int last = tagOf(r.page, r.lastFieldTab);
        const int grid = tagOf(r.page, r.tableViewTab);
        // Tab from the last control of a field tab shows the next tab; from
        // the last field tab it goes on to the table view while browsing.
        if (r.lastFieldTab > 0)
            t.forward.append({tagOf(r.page, 0), last - 1, Walk::NextTab});
        t.forward.append({last, last, Walk::TableView, nullptr, r.tableViewTab});
        // The grid of page 11 passes the focus on in tab order.
        if (r.page != 11)
            t.forward.append({grid, grid, Walk::TreeFocus});
        // Shift+Tab in a grid shows the tab before the table view.
        t.backward.append({grid, grid, Walk::ShowTab, nullptr, r.tableViewTab - 1});
    }
    t.forward.append({30, 30, Walk::Focus, "eOther3"});
    for (int tag : {31, 41, 51, 71, 90, 101, 150, 160})
        t.forward.append({tag, tag, Walk::TreeFocus});
    t.forward.append({40, 40, Walk::PageControlNext, "PageControl4"});
    t.forward.append({100, 100, Walk::PageControlNext, "PageControl10"});
    for (int tag : {30, 50, 70, 90})
        t.backward.append({tag, tag, Walk::TreeFocus});
    t.backward.append({31, 31, Walk::Focus, "cboIndustry3"});
    // The two fields of each add dialog of page 15 lead to each other.
    const QList<WalkEntry> dialogs = {
        {1511, 1511, Walk::OtherField, "eBizFunction"},
        {1512, 1512, Walk::OtherField, "eBizFunctionCat"},
        {1521, 1521, Walk::OtherField, "eBizFunction"},
        {1522, 1522, Walk::OtherField, "cboFunctionCat"},
    };
    t.forward += dialogs;
    t.backward += dialogs;

    // F7: the Spelling button of the notes tab shown.
    static QList<QByteArray> buttonNames;
    if (buttonNames.isEmpty())
        for (const NotesEditorDef& d : notesEditors())
            buttonNames.append(QByteArray("btnSpellCheck") + d.barSuffix);
    for (qsizetype i = 0; i < notesEditors().size(); ++i)
        t.spellKeys.append({notesEditors()[i].page, notesEditors()[i].tab, buttonNames[i].constData()});
    return t;
}

const QStringList& noEnterReplacement()
{
    static const QStringList names = {
        QStringLiteral("eRecord20"),          QStringLiteral("eIdentifier20"),   QStringLiteral("eMedia20"),
        QStringLiteral("eLocation20"),        QStringLiteral("eNumWorkstations13"), QStringLiteral("eNumServers13"),
        QStringLiteral("cboConnection26"),    QStringLiteral("cboDelivery26"),
    };
    return names;
}

const QStringList& extraEnterEditors()
{
    static const QStringList names = {QStringLiteral("eDescription13")};
    return names;
}

QSet<QString> enterEditors(const QWidget* window)
{
    QSet<QString> names(extraEnterEditors().begin(), extraEnterEditors().end());
    if (!window)
        return names;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        // Document pickers mark themselves: they are built by the pages.
        const bool singleLine = qobject_cast<const crix::DbLineEdit*>(w) || qobject_cast<const crix::DbLookupCombo*>(w)
            || qobject_cast<const crix::DbCheckBox*>(w) || w->property("singleLineEditor").toBool();
        if (singleLine && !w->objectName().isEmpty() && !noEnterReplacement().contains(w->objectName()))
            names.insert(w->objectName());
    }
    return names;
}

void executeButton(crix::keys::KeyboardHost& host, int code)
{
    using crix::keys::PageButton;
    switch (code) {
    case 35: host.clickPageButton(PageButton::Last); return;
    case 36: host.clickPageButton(PageButton::First); return;
    case 37: host.clickPageButton(PageButton::Prior); return;
    case 39: host.clickPageButton(PageButton::Next); return;
    default: break;
    }
    static const QList<std::pair<int, const char*>> page8 = {
        {46, "btnDel8"},   {69, "btnEdit8"},  {78, "btnNew8"},   {83, "btnSave8"},  {84, "btnView8"},
        {90, "btnUndo8"},  {535, "btnLast8"}, {536, "btnFirst8"}, {537, "btnPrior8"}, {539, "btnNext8"},
    };
    if (host.currentPage() != 8)
        return;
    for (const auto& [key, name] : page8)
        if (key == code)
            crix::keys::clickButton(qobject_cast<QAbstractButton*>(host.control(QString::fromLatin1(name))), true);
}

} // namespace part2keys
