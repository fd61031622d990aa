/*
 * Builds the widget panel of one data page from its panel description and its row in the data-page
 * table. buildPart2Panel creates the panel and its tool bar, which has a New drop-down on pages
 * 15, 23 and 24. It then adds either a single sheet or a tab widget of sheets, and Builder lays
 * out each sheet's items, mostly as caption-and-field rows of a form layout. Data-aware controls
 * are not bound while they are built: each one appends a closure to Part2Panel::bindings, and
 * Part2Panel::bind later runs them all once against a data module. setFormatBarMaker lets the
 * program supply the notes editors' format bar for every panel built after the call.
 */
#include "Part2PanelBuilder.h"

#include "AllocationTrees.h"
#include "CheckTree.h"
#include "CheckTreePair.h"
#include "FormatBar.h"
#include "PageAllocations.h"
#include "RecordToolbar.h"
#include "UpDown.h"
#include "udCRIXData.h"

#include "dbcontrols/DbCheckBox.h"
#include "dbcontrols/DbGrid.h"
#include "dbcontrols/DbLineEdit.h"
#include "dbcontrols/DbLookupCombo.h"
#include "dbcontrols/DbRichEdit.h"
#include "dbcontrols/DbTimeEdit.h"
#include "help/Help.h"
#include "hints/Hints.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace part2panels;

namespace {

// A function-local static, so setFormatBarMaker and Builder share one object that exists before
// the first panel is built; it stays empty until a maker is set.
FormatBarMaker& formatBarMaker()
{
    static FormatBarMaker maker;
    return maker;
}

// The items of a New drop-down: the menu's name and its entries.
struct MenuItem {
    const char* name;
    const char* caption;
    // An index passed to RecordToolbar::image for the entry's icon.
    int image;
    // The tool tip and the status text in one string, separated by '|'; crix::shortHint and
    // crix::longHint each take their part from it.
    const char* hint;
};
struct NewMenu {
    int page;
    // The object name given to the tool bar's drop-down menu.
    const char* menu;
    QList<MenuItem> items;
};

// Only pages 15, 23 and 24 have a New drop-down; each entry appears in the menu in the order
// listed.
const QList<NewMenu>& newMenus()
{
    static const QList<NewMenu> menus = {
        {15, "popupBizAnalysis",
         {{"NewBusinessCategory15", "New Business Category", 0,
           "New Business Category|Add a category of business functions with its first function."},
          {"NewBusinessFunction15", "New Business Function", 0,
           "New Business Function|Add a business function to one of the categories."}}},
        {23, "popupNew23",
         {{"NewNetworkRecord23", "New Network Equipment Record", 0,
           "New Network Equipment Record|Create a new network equipment record."},
          {"DuplicateNetworkRecord23", "Duplicate Network Equipment Record", 21,
           "Duplicate Network Equipment Record|Create a duplicate of the current network equipment record."}}},
        {24, "popupNew24",
         {{"NewWorkstationRecord24", "New Workstation Record", 0, "New Workstation Record|Create a new workstation record."},
          {"DuplicateWorkstationRecord24", "Duplicate Workstation Record", 21,
           "Duplicate Workstation Record|Create a duplicate of the current workstation record."}}},
    };
    return menus;
}

// Null for every other page, which then gets a plain New button with no menu.
const NewMenu* newMenuOf(int page)
{
    for (const NewMenu& m : newMenus())
        if (m.page == page)
            return &m;
    return nullptr;
}

// Returns null for a page whose tool bar kind is None, which is page 25. Otherwise the definition
// is filled from the row. For example, page 7 is Short with saveBeforeUndo set, so it gets the
// ShortSaveFirst layout and hints built from "numbers of employees and remote workers". Page 15 is
// Short with a menu, so its New hint is then replaced.
RecordToolbar* makeToolbar(const Part2DataPage& row, QWidget* parent)
{
    if (row.toolbar == Part2Toolbar::None)
        return nullptr;
    RecordToolbar::Def def;
    // The page number becomes the suffix of the bar's names, for example "8" on page 8.
    def.suffix = QString::number(row.page);
    def.title = QString::fromUtf8(row.toolbarTitle);
    const NewMenu* menu = newMenuOf(row.page);
    // Must be set before the bar is constructed, since bar->newMenu() is used below only when a
    // menu was requested.
    def.newMenu = menu != nullptr;
    if (row.toolbar == Part2Toolbar::Record) {
        def.layout = RecordToolbar::Layout::Record;
        def.hints = RecordToolbar::recordHints(QString::fromUtf8(row.recordTitle));
    } else {
        def.layout = row.saveBeforeUndo ? RecordToolbar::Layout::ShortSaveFirst : RecordToolbar::Layout::Short;
        def.hints = RecordToolbar::shortHints(QString::fromUtf8(row.shortWhat));
        // Only the short bar of page 15 reaches this; the record bars of pages 23 and 24 keep the
        // New hint that recordHints gives them.
        if (menu)
            def.hints[RecordToolbar::New] = QStringLiteral("New|Add a business function category or a business function.");
    }
    // Parented to the panel, which owns the bar from here on.
    auto* bar = new RecordToolbar(def, parent);
    if (menu) {
        QMenu* m = bar->newMenu();
        m->setObjectName(QLatin1String(menu->menu));
        for (const MenuItem& item : menu->items) {
            QAction* a = m->addAction(RecordToolbar::image(item.image), QString::fromUtf8(item.caption));
            a->setObjectName(QLatin1String(item.name));
            a->setToolTip(crix::shortHint(QString::fromUtf8(item.hint)));
            a->setStatusTip(crix::longHint(QString::fromUtf8(item.hint)));
        }
        // QMenu shows its actions' tool tips only when this is turned on.
        m->setToolTipsVisible(true);
    }
    return bar;
}

// The tab bar draws its current tab last, even when that tab is hidden: the
// table view's tab would then leave a scrap of its caption in the corner.
// A tab with no room on the bar is not drawn.
class HiddenTabStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        // The hidden table-view tab is drawn with an empty rectangle, so skipping the shape and
        // the label there removes the leftover caption.
        if ((element == CE_TabBarTab || element == CE_TabBarTabShape || element == CE_TabBarTabLabel) && option->rect.isEmpty())
            return;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// Keeps the state of the sheet being built. buildSheet resets the target sheet and layout for each
// tab. m_form is cleared by every full-width item, so the next form row opens a new form below
// that item rather than rejoining the one above it.
class Builder {
public:
    Builder(Part2Panel& out, const PanelDesc& desc) : m_out(out), m_desc(desc) {}

    void buildSheet(const TabDesc& tab, QWidget* sheet)
    {
        // The tab's name keys the editor group that placed() fills.
        m_sheet = tab.name;
        m_sheetCaption = tab.caption;
        auto* v = new QVBoxLayout(sheet);
        v->setContentsMargins(8, 8, 8, 8);
        v->setSpacing(6);
        m_layout = v;
        m_form = nullptr;
        bool fills = false;
        // add is written first so it runs for every item; with the operands the other way round,
        // items after the first full-height one would never be built.
        for (const ItemDesc& item : tab.items)
            fills = add(item, sheet) || fills;
        // Only sheets where no item takes the spare height get a stretch, which keeps their rows
        // at the top.
        if (!fills)
            v->addStretch(1);
    }

private:
    // Creates the form layout only when a row needs it. After a full-width item has cleared
    // m_form, the next row starts a new form holder beneath that item.
    QFormLayout* form(QWidget* sheet)
    {
        if (!m_form) {
            auto* holder = new QWidget(sheet);
            m_form = new QFormLayout(holder);
            m_form->setContentsMargins(0, 0, 0, 0);
            m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
            m_form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_form->setRowWrapPolicy(QFormLayout::DontWrapRows);
            m_form->setHorizontalSpacing(10);
            m_form->setVerticalSpacing(6);
            m_layout->addWidget(holder);
        }
        return m_form;
    }

    // A form row: the caption, then the field (in a box of its own, or
    // alone); the caption names the control that takes the typing.
    void row(QWidget* sheet, const ItemDesc& item, QWidget* field, QWidget* control = nullptr)
    {
        // A Count item passes its box as the field and the line edit inside it as the control, so
        // the label's buddy and the accessible name go to the edit.
        if (!control)
            control = field;
        auto* label = new QLabel(item.caption, sheet);
        if (!item.labelName.isEmpty())
            label->setObjectName(item.labelName);
        label->setBuddy(control);
        // A screen reader takes a name from a label beside the control
        // only: one in a box of its own is told its name.
        QString name = item.accessibleName;
        // Set only when the control sits inside a box and no explicit name is given. For example,
        // a caption "Sites:" becomes the name "Sites".
        if (name.isEmpty() && control != field)
            name = item.caption.endsWith(QLatin1Char(':')) ? item.caption.chopped(1) : item.caption;
        if (!name.isEmpty())
            control->setAccessibleName(name);
        form(sheet)->addRow(label, field);
    }

    // The editor is placed directly on the sheet: it belongs to the sheet's
    // group of editors.
    void placed(QWidget* editor) { m_out.editors[m_sheet] << editor; }

    template <class Control>
    void bindField(Control* c, const ItemDesc& item)
    {
        // m_source is copied now, so every binding uses the source that was set when its control
        // was built.
        const QString source = m_source;
        const QString field = item.field;
        // The QPointer lets the closure skip a control that has already been destroyed when bind
        // finally runs.
        QPointer<Control> p(c);
        m_out.bindings << [p, source, field](TCRIXDataModule& dm) {
            if (!p)
                return;
            p->setDataSource(dm.dataSource(source));
            p->setDataField(field);
        };
    }

    // True when the item takes the rest of the sheet's height.
    bool add(const ItemDesc& item, QWidget* sheet)
    {
        switch (item.kind) {
        case Item::Edit: {
            auto* e = new crix::DbLineEdit(sheet, item.name);
            bindField(e, item);
            row(sheet, item, e);
            placed(e);
            return false;
        }
        case Item::Lookup: {
            auto* c = new crix::DbLookupCombo(sheet, item.name);
            bindField(c, item);
            // The key and text fields are set before the list source, so the list is attached only
            // after the combo knows which fields to read.
            const QString list = item.list, key = item.listKey, text = item.listText;
            QPointer<crix::DbLookupCombo> p(c);
            m_out.bindings << [p, list, key, text](TCRIXDataModule& dm) {
                if (!p)
                    return;
                p->setKeyField(key);
                p->setListField(text);
                p->setListSource(dm.dataSource(list));
            };
            row(sheet, item, c);
            placed(c);
            return false;
        }
        case Item::Time: {
            auto* t = new crix::DbTimeEdit(sheet, item.name);
            t->setMaximumWidth(120);
            bindField(t, item);
            row(sheet, item, t);
            placed(t);
            return false;
        }
        case Item::Check: {
            auto* c = new crix::DbCheckBox(sheet, item.name);
            c->setText(item.caption);
            bindField(c, item);
            // A check box carries its own caption, so its label cell in the form is empty.
            form(sheet)->addRow(QString(), c);
            placed(c);
            return false;
        }
        case Item::Count: {
            auto* box = new QWidget(sheet);
            auto* h = new QHBoxLayout(box);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(2);
            auto* e = new crix::DbLineEdit(box, item.name);
            e->setMaximumWidth(100);
            // The up-down is neither bound nor placed; only the line edit beside it is.
            auto* ud = new UpDown(box, item.list);
            // The count runs from 0 to the item's maximum.
            ud->setRange(0, item.maximum);
            h->addWidget(e);
            h->addWidget(ud);
            h->addStretch(1);
            bindField(e, item);
            row(sheet, item, box, e);
            placed(e);
            return false;
        }
        case Item::Document: {
            // Clearing the form makes rows after the document panel start a new form below it.
            m_form = nullptr;
            auto* pnl = new QWidget(sheet);
            pnl->setObjectName(QStringLiteral("pnlDocument") + QString::number(m_desc.page));
            auto* h = new QHBoxLayout(pnl);
            h->setContentsMargins(0, 0, 0, 0);
            auto* e = new crix::DbLineEdit(pnl, item.name);
            // Without an icon theme (a plain desktop) the button would be blank.
            const QIcon open = QIcon::fromTheme(QStringLiteral("document-open"), e->style()->standardIcon(QStyle::SP_DialogOpenButton));
            // A button inside the edit's trailing end; nothing is connected to it here.
            QAction* browse = e->addAction(open, QLineEdit::TrailingPosition);
            browse->setObjectName(item.name + QStringLiteral("Btn"));
            browse->setText(QStringLiteral("Browse"));
            browse->setToolTip(QStringLiteral("Choose the PDF document of this record"));
            crix::setHint(e, QStringLiteral("PDF Document|The PDF document printed with this record's report."));
            auto* label = new QLabel(item.caption, pnl);
            label->setBuddy(e);
            h->addWidget(label);
            h->addWidget(e, 1);
            bindField(e, item);
            // The panel goes straight into the sheet's layout at full width, not into a form and
            // not into the sheet's editor group.
            m_layout->addWidget(pnl);
            return false;
        }
        case Item::Checks: {
            m_form = nullptr;
            auto* pnl = new QWidget(sheet);
            pnl->setObjectName(item.name);
            auto* h = new QHBoxLayout(pnl);
            h->setContentsMargins(0, 0, 0, 0);
            // Each child check box is bound to its own field, all against the current data source.
            for (const ItemDesc& c : item.children) {
                auto* box = new crix::DbCheckBox(pnl, c.name);
                box->setText(c.caption);
                bindField(box, c);
                h->addWidget(box);
            }
            h->addStretch(1);
            m_layout->addWidget(pnl);
            return false;
        }
        case Item::Notes: {
            m_form = nullptr;
            auto* editor = new crix::DbRichEdit(sheet, item.name);
            editor->setMinimumHeight(80);
            // Alone on its tab: read out by the tab's caption ("Notes").
            editor->setAccessibleName(m_sheetCaption);
            // A maker that is unset, or that returns null, falls back to the built-in FormatBar.
            QToolBar* bar = formatBarMaker() ? formatBarMaker()(editor, item.list, sheet) : nullptr;
            if (!bar) {
                // The notes editors' own bar: a format command puts the
                // record into edit first.
                bar = new FormatBar(editor, item.list, sheet);
                FormatBar::installNotesMenu(editor);
            }
            bindField(editor, item);
            // Notes editors are collected apart from the tab's editor groups.
            m_out.notesEditors << editor;
            m_layout->addWidget(bar);
            m_layout->addWidget(editor, 1);
            // The editor takes the spare height with stretch factor 1, so the sheet gets no extra
            // stretch.
            return true;
        }
        case Item::TreePair: {
            m_form = nullptr;
            // An allocation pair of the tree table, or (the functions review)
            // a selection and summary pair the page fills itself.
            CheckTreePair* pair = nullptr;
            // A name with an allocation-tree definition gets that pair; any other name gets a pair
            // whose summary tree name comes from pairSummaryName, with caption and field used as
            // its two captions.
            if (const AllocationTreeDef* def = allocationTree(item.name)) {
                pair = makeAllocationTreePair(*def, sheet);
            } else {
                pair = new CheckTreePair(item.name, part2panels::pairSummaryName(item.name), sheet);
                pair->setCaptions(item.caption, item.field);
            }
            m_layout->addWidget(pair, 1);
            return true;
        }
        case Item::Tree: {
            m_form = nullptr;
            // Trees whose names start with tvCEO or tvIMPersonnel get check boxes; all others are
            // plain.
            const bool boxes = item.name.startsWith(QLatin1String("tvCEO")) || item.name.startsWith(QLatin1String("tvIMPersonnel"));
            auto* t = new CheckTree(sheet, item.name, boxes ? CheckTree::Role::Selection : CheckTree::Role::Plain);
            if (item.name == QLatin1String("tvIMPersonnel10a"))
                t->setBoxStyle(CheckTree::BoxStyle::Primary);
            else if (item.name == QLatin1String("tvIMPersonnel10b"))
                t->setBoxStyle(CheckTree::BoxStyle::Support);
            t->setMinimumHeight(120);
            m_layout->addWidget(t, 1);
            return true;
        }
        case Item::List: {
            // Named but not bound here: nothing in this file fills the combo.
            auto* c = new QComboBox(sheet);
            c->setObjectName(item.name);
            row(sheet, item, c);
            return false;
        }
        case Item::Value: {
            // A bold, centred label that is not bound; its text is left empty here.
            auto* l = new QLabel(sheet);
            l->setObjectName(item.name);
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
            l->setAlignment(Qt::AlignCenter);
            row(sheet, item, l);
            return false;
        }
        case Item::Text: {
            m_form = nullptr;
            auto* l = new QLabel(item.caption, sheet);
            l->setWordWrap(true);
            m_layout->addWidget(l);
            return false;
        }
        case Item::Buttons: {
            m_form = nullptr;
            auto* bar = new QWidget(sheet);
            auto* h = new QHBoxLayout(bar);
            h->setContentsMargins(0, 0, 0, 0);
            h->addStretch(1);
            for (const ItemDesc& b : item.children) {
                auto* button = new QPushButton(b.caption, bar);
                button->setObjectName(b.name);
                // Every button starts disabled; nothing in this file enables them.
                button->setEnabled(false);
                h->addWidget(button);
            }
            h->addStretch(1);
            m_layout->addWidget(bar);
            return false;
        }
        case Item::Grid: {
            m_form = nullptr;
            auto* g = new crix::DbGrid(sheet, item.name);
            g->setAccessibleName(item.caption.isEmpty() ? m_sheetCaption : item.caption);
            crix::setHint(g, QStringLiteral("Table View|Double click a record to view it in Data View."));
            const QString source = m_source;
            // A single column showing the item's field, headed by the caption or, when there is
            // none, by the field name.
            const QList<crix::DbGridColumn> columns = {{item.field, item.caption.isEmpty() ? item.field : item.caption, 0}};
            QPointer<crix::DbGrid> p(g);
            m_out.bindings << [p, source, columns](TCRIXDataModule& dm) {
                if (!p)
                    return;
                p->setColumns(columns);
                p->setDataSource(dm.dataSource(source));
            };
            g->horizontalHeader()->setStretchLastSection(true);
            m_layout->addWidget(g, 1);
            return true;
        }
        }
        // Reached only for a kind value that none of the cases covers.
        return false;
    }

public:
    // Public so buildPart2Panel can set it before any sheet is built; it must be set first,
    // because the bindings capture it as each control is made.
    QString m_source;

private:
    Part2Panel& m_out;
    const PanelDesc& m_desc;
    QString m_sheet;
    QString m_sheetCaption;
    QVBoxLayout* m_layout = nullptr;
    QFormLayout* m_form = nullptr;
};

} // namespace

// Affects only panels built after the call; bars already made keep the maker they were built with.
void setFormatBarMaker(FormatBarMaker maker)
{
    formatBarMaker() = std::move(maker);
}

QString formatBarName(const QString& suffix)
{
    // Page 22's name differs in case, "FormatToolbar22"; every other suffix gives, for example,
    // "FormatToolBar8".
    return suffix == QLatin1String("22") ? QStringLiteral("FormatToolbar22") : QStringLiteral("FormatToolBar") + suffix;
}

// Runs the bindings only on the first call; any later call returns at once, even when given a
// different data module.
void Part2Panel::bind(TCRIXDataModule& dm)
{
    if (bound)
        return;
    // Runs in build order, so each control's data field is set before its source or list is
    // attached inside its own closure.
    for (const auto& b : bindings)
        b(dm);
    bound = true;
}

QWidget* Part2Panel::control(const QString& name) const
{
    return controls.find(panel, name);
}

// Returns null unless the page has both a panel description and a data-page row, which rules out
// the text pages. The widgets belong to the parent through pnl, while the returned struct is owned
// by the caller.
std::unique_ptr<Part2Panel> buildPart2Panel(int page, QWidget* parent)
{
    const PanelDesc* desc = part2panels::panel(page);
    const Part2DataPage* row = part2DataPage(page);
    if (!desc || !row)
        return nullptr;
    auto out = std::make_unique<Part2Panel>();
    out->page = page;
    auto* pnl = new QWidget(parent);
    pnl->setObjectName(QStringLiteral("pnl") + QString::number(page));
    crix::setHelpContext(pnl, desc->helpContext);
    out->panel = pnl;
    auto* v = new QVBoxLayout(pnl);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);

    // Added first, so the tool bar sits above the sheets.
    out->toolbar = makeToolbar(*row, pnl);
    if (out->toolbar)
        v->addWidget(out->toolbar);

    Builder builder(*out, *desc);
    // Set before any sheet is built, because every binding captures this source when its control
    // is created.
    builder.m_source = QString::fromLatin1(row->dataSource);
    // Without a page control only the first tab is built, so tabs must not be empty. In that case
    // the sheets map stays empty, although placed() still files editors under the tab's name.
    if (desc->pageControl.isEmpty()) {
        auto* sheet = new QWidget(pnl);
        builder.buildSheet(desc->tabs.first(), sheet);
        v->addWidget(sheet, 1);
    } else {
        auto* pc = new QTabWidget(pnl);
        pc->setObjectName(desc->pageControl);
        out->pageControl = pc;
        for (const TabDesc& t : desc->tabs) {
            // Created without a parent; addTab gives it one.
            auto* sheet = new QWidget;
            sheet->setObjectName(t.name);
            out->sheets.insert(t.name, sheet);
            // Each tab gets a group, even a tab that places no editors.
            out->editors.insert(t.name, {});
            builder.buildSheet(t, sheet);
            pc->addTab(sheet, t.caption);
        }
        // The table view is reached by the View button, never by its tab.
        if (row->tableViewTab >= 0) {
            // For example, page 8 hides tab 5, the sixth tab; it stays reachable through the View
            // button only.
            pc->tabBar()->setTabVisible(row->tableViewTab, false);
            auto* style = new HiddenTabStyle;
            // Parenting the style to the tab bar deletes it together with the bar.
            style->setParent(pc->tabBar());
            pc->tabBar()->setStyle(style);
        }
        if (desc->tabBarHidden)
            pc->tabBar()->hide();
        v->addWidget(pc, 1);
    }
    return out;
}
