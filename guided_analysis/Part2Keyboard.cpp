// The keyboard of the guided analysis window: the dispatcher with the
// window's tables, acting on the shown page's tool bar by role, on the page
// buttons, on the page controls (whose tab change handlers then run as for a
// tab chosen with the mouse) and, while one of the review page's add dialogs
// is open, only on that dialog's fields and its Save.
//
// The walk tags are given when a panel is made: the last control of each
// field tab (the colour box of a notes tab's format bar) and the table-view
// grid of a record page carry page * 10 + the tab's index; the organisation
// and selection pages name theirs.
#include "uPart2.h"

#include "FormatBar.h"
#include "KeyboardDispatcher.h"
#include "Part2Keys.h"
#include "Part2PanelBuilder.h"
#include "Part2Pages.h"
#include "Part2RecordPages.h"
#include "RecordToolbar.h"
#include "uAddFunctionCat.h"
#include "uPartTable.h"

#include "data/Dataset.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

using crix::keys::KeyboardHost;

namespace {

// The walk tags the organisation and selection pages name.
const std::pair<const char*, int> kNamedTags[] = {
    {"cboIndustry3", 30},      {"eOther3", 31},           {"cboCountries4", 40},  {"cboFontColor4", 41},
    {"eMainTel5", 50},         {"eEmail5", 51},           {"cboNumEmployees7", 70}, {"cboNumRemotes7", 71},
    {"tvCEO9", 90},            {"tvIMPersonnel10a", 100}, {"tvIMPersonnel10b", 101}, {"tvBizFunctions15b", 150},
    {"cboImpact16", 160},
};

// The tool-bar role of a button prefix of the Ctrl table.
int roleOf(const QString& prefix)
{
    static const std::pair<const char*, RecordToolbar::Role> roles[] = {
        {"btnNew", RecordToolbar::New},     {"btnEdit", RecordToolbar::Edit},   {"btnUndo", RecordToolbar::Undo},
        {"btnSave", RecordToolbar::Save},   {"btnDel", RecordToolbar::Delete},  {"btnFirst", RecordToolbar::First},
        {"btnPrior", RecordToolbar::Prior}, {"btnNext", RecordToolbar::Next},   {"btnLast", RecordToolbar::Last},
        {"btnView", RecordToolbar::View},
    };
    for (const auto& [name, role] : roles)
        if (prefix == QLatin1String(name))
            return role;
    return -1;
}

// The control a focus-chain widget belongs to: Qt's inner widgets (an
// editable combo box's line edit) stand for their named parent.
QWidget* namedOwner(QWidget* w, const QWidget* stop)
{
    while (w && w != stop && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        w = w->parentWidget();
    return w == stop ? nullptr : w;
}

// The last control of a tab sheet that Tab stops at.
QWidget* lastTabStop(QWidget* sheet)
{
    QWidget* last = nullptr;
    QWidget* w = sheet;
    for (int guard = 0; guard < 100000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == sheet)
            break;
        if (sheet->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            if (QWidget* owner = namedOwner(w, sheet))
                last = owner;
    }
    return last;
}

class Part2KeyboardHost final : public KeyboardHost {
public:
    explicit Part2KeyboardHost(TfrmPart2& window) : m_w(window) {}

    QWidget* hostWindow() const override { return &m_w; }
    int currentPage() const override { return m_w.FPageNo; }
    void setTreeViewFocus() override { m_w.SetTreeViewFocus(); }

    bool isBrowsing(int page) const override
    {
        const Part2RecordPage* r = m_w.recordPage(page);
        return !r || !r->dataset() || !r->dataset()->isEditing();
    }

    // By role through the page's tool bar, so a button the bar has folded
    // away acts all the same.
    void clickPageCommand(const QString& prefix, int page) override
    {
        if (!isPart2DataPage(page))
            return;
        RecordToolbar* bar = m_w.toolbar(page);
        const int role = roleOf(prefix);
        QAction* action = bar && role >= 0 ? bar->action(RecordToolbar::Role(role)) : nullptr;
        if (!action || !action->isEnabled())
            return;
        if (role == RecordToolbar::New && bar->newMenu()) {
            QToolButton* b = bar->button(RecordToolbar::New);
            if (b && b->isVisible())
                b->showMenu();
            else
                bar->newMenu()->exec(bar->mapToGlobal(QPoint(0, bar->height())));
            return;
        }
        if (role == RecordToolbar::Save)
            commitFocusedField();
        action->trigger();
    }

    bool ownsDialog(QWidget* dialog) const override { return qobject_cast<AddCatalogueDialog*>(dialog) != nullptr; }

    // The guided analysis's own tree in the main window (not the trees of
    // the other parts, which never show while this window is open).
    bool isNavigationTree(QWidget* widget) const override
    {
        static const QString name = partInfo(2).treeName();
        for (int up = 0; widget && up < 3; ++up, widget = widget->parentWidget())
            if (widget->objectName() == name)
                return true;
        return false;
    }

private:
    // What is being typed is the record's before Save checks it: a field
    // writes itself when the focus leaves it, so Save from the keyboard
    // makes that happen first.
    void commitFocusedField()
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !m_w.isAncestorOf(focus))
            return;
        const Part2RecordPage* r = m_w.recordPage(m_w.FPageNo);
        if (r && r->dataset() && r->dataset()->isEditing())
            r->dataset()->updateRecord();
    }

    TfrmPart2& m_w;
};

} // namespace

void TfrmPart2::setupKeyboard()
{
    m_keyHost = std::make_unique<Part2KeyboardHost>(*this);
    m_keyboard = std::make_unique<crix::keys::KeyboardDispatcher>(m_keyHost.get(), part2keys::tables());
}

void TfrmPart2::connectKeyboard(Part2Panel& p)
{
    if (!p.panel || !m_keyboard)
        return;
    for (const auto& [name, tag] : kNamedTags)
        if (QWidget* w = p.control(QLatin1String(name)))
            crix::keys::setWalkTag(w, tag);
    // A notes tab walks through its editor, then the bar's font and colour
    // boxes; the colour box is the tab's last stop.
    for (FormatBar* bar : p.panel->findChildren<FormatBar*>()) {
        if (!bar->editor())
            continue;
        QWidget::setTabOrder(bar->editor(), bar->cboFontName);
        QWidget::setTabOrder(bar->cboFontName, bar->cboFontColor);
    }
    const Part2DataPage* row = part2DataPage(p.page);
    if (row && row->tableViewTab >= 0 && p.pageControl) {
        for (int i = 0; i < p.pageControl->count(); ++i) {
            QWidget* sheet = p.pageControl->widget(i);
            QWidget* last = nullptr;
            if (i == row->tableViewTab) {
                last = p.control(QStringLiteral("dbgTableView%1").arg(p.page));
                if (!last)
                    last = sheet->findChild<QAbstractItemView*>();
            } else if (auto* bar = sheet->findChild<FormatBar*>()) {
                last = bar->cboFontColor;
            } else {
                last = lastTabStop(sheet);
            }
            if (last)
                crix::keys::setWalkTag(last, p.page * 10 + i);
        }
    }
    m_keyboard->addEnterEditors(part2keys::enterEditors(p.panel));
}

void TfrmPart2::ExecuteButton(int code)
{
    if (m_keyHost)
        part2keys::executeButton(*m_keyHost, code);
}
