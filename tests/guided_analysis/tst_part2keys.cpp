// The keyboard of the guided analysis window, typed into the real window on a
// copy of the delivered plan database: Ctrl keys on the shown page's tool
// bar, Shift keys on the page buttons, the Tab walk across the field tabs and
// out to the table view and the navigation tree, Enter moving on, Save from
// the keyboard keeping what is being typed, and the add dialogs of the review
// page, behind which no page ever moves.
#include "KeyboardDispatcher.h"
#include "Part2Window.h"
#include "RecordToolbar.h"
#include "CheckTree.h"
#include "CheckTreeDelegate.h"
#include "uAddFunctionCat.h"

#include "app/Colours.h"
#include "data/Dataset.h"
#include "dbcontrols/DbRichEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace crix;
using crix::test::KeysReaching;
using crix::test::Part2Window;
using R = RecordToolbar;

namespace {

void threeKeyStaff(const Part2Window& win)
{
    win.run(QStringLiteral("INSERT INTO KeyStaff (FirstName, LastName, BizTel1, CountryID) VALUES "
                           "('Pat', 'Adams', '1', 1), ('Sean', 'Burke', '2', 1), ('Ann', 'Casey', '3', 1)"));
}

// Runs fn inside the next modal dialog, then closes it if fn left it open.
void inModal(const std::function<void(QDialog*)>& fn)
{
    QTimer::singleShot(0, [fn] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(d);
        fn(d);
        if (d->isVisible())
            d->reject();
    });
}

} // namespace

class TestPart2Keys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")); }

    // The last control of each field tab, the notes tabs' colour boxes and
    // the table views carry page * 10 + tab; the named pages' own.
    void walkTags_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("tag");
        const QList<std::tuple<int, const char*, int>> rows = {
            {8, "eEmail82", 80},         {8, "cboCountries8", 82},     {8, "cboFontColor8", 84},
            {8, "dbgTableView8", 85},    {11, "dbgTableView11", 117},  {13, "cboFontColor135", 135},
            {13, "dbgTableView13", 136}, {28, "dbgTableView28", 286},  {29, "dbgTableView29", 295},
            {3, "cboIndustry3", 30},     {3, "eOther3", 31},           {4, "cboCountries4", 40},
            {4, "cboFontColor4", 41},    {5, "eMainTel5", 50},         {7, "cboNumRemotes7", 71},
            {8, "eFirstName8", 0},
        };
        for (const auto& [page, name, tag] : rows)
            QTest::newRow(name) << page << QString::fromLatin1(name) << tag;
    }
    void walkTags()
    {
        QFETCH(int, page);
        QFETCH(QString, control);
        QFETCH(int, tag);
        Part2Window win;
        QWidget* w = win.w->control(page, control);
        QVERIFY2(w, qPrintable(control));
        QCOMPARE(keys::walkTag(w), tag);
    }

    // Ctrl + a key clicks the shown page's tool-bar button when it is
    // enabled, and never reaches the control; Ctrl+Shift acts as Ctrl.
    void ctrlKeysOnTheToolbar()
    {
        Part2Window win;
        threeKeyStaff(win);
        win.open(8);
        Dataset* ds = CRIXDataModule->tblKeyStaff8;
        auto* last = win.control<QLineEdit>(8, "eLastName8");
        KeysReaching reaching(last);

        Part2Window::press(last, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(last->text(), QStringLiteral("Casey"));
        Part2Window::press(last, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(last->text(), QStringLiteral("Adams"));
        Part2Window::press(last, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(last->text(), QStringLiteral("Burke"));
        Part2Window::press(last, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(last->text(), QStringLiteral("Adams"));
        QCOMPARE(reaching.count, 0);

        // Browsing, Undo is off: Ctrl+Z is swallowed and nothing happens.
        Part2Window::press(last, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ds->state(), DatasetState::Browse);
        QCOMPARE(win.dialogs.count(), 0);

        // Ctrl+E edits; Ctrl+Z first takes back the typing in the box, then,
        // with nothing left to take back there, cancels the record's changes.
        Part2Window::press(last, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(ds->state(), DatasetState::Edit);
        QVERIFY(win.w->FEditMode);
        last->selectAll();
        QTest::keyClicks(last, QStringLiteral("Changed"));
        QCOMPARE(last->text(), QStringLiteral("Changed"));
        const int typed = reaching.count;
        Part2Window::press(last, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(reaching.count, typed + 1);
        QCOMPARE(last->text(), QStringLiteral("Adams"));
        QCOMPARE(ds->state(), DatasetState::Edit);
        for (int press = 0; press < 3 && ds->state() == DatasetState::Edit; ++press)
            Part2Window::press(last, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ds->state(), DatasetState::Browse);
        QCOMPARE(last->text(), QStringLiteral("Adams"));
        QVERIFY(!win.w->FEditMode);

        // Ctrl+T shows the table view; on a text page Ctrl+E is swallowed.
        Part2Window::press(last, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(win.w->pageControl(8)->currentIndex(), 5);
        // Leaving the page lets its rows go; an edit started from the text
        // page would fail and show an error.
        const int shown = win.dialogs.count();
        win.w->LoadPage(2400);
        QCOMPARE(win.w->FPageNo, 0);
        QCOMPARE(ds->state(), DatasetState::Inactive);
        Part2Window::press(win.w.get(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(ds->state(), DatasetState::Inactive);
        QVERIFY(!win.w->FEditMode);
        QCOMPARE(win.dialogs.count(), shown);
    }

    // Ctrl+N drops down the New menu where the page has one; on page 13 it
    // adds a site, as its New button does.
    void ctrlNOnTheNewMenu()
    {
        Part2Window win;
        win.open(24);
        QMenu* shown = nullptr;
        QTimer::singleShot(0, [&] {
            shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (shown)
                shown->close();
        });
        Part2Window::press(win.w->toolbar(24), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(shown, win.w->toolbar(24)->newMenu());
        QCOMPARE(CRIXDataModule->tblWorkstations24->state(), DatasetState::Browse);

        win.open(13);
        Part2Window::press(win.w->control(13, QStringLiteral("eReserveSite13")), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(CRIXDataModule->tblReserveSites13->state(), DatasetState::Insert);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    // Ctrl+S and F10 save with the field being typed in, and the record
    // checks see it.
    void saveFromTheKeyboardKeepsTheTyping_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier);
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier);
    }
    void saveFromTheKeyboardKeepsTheTyping()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        Part2Window win;
        threeKeyStaff(win);
        win.open(8);
        auto* last = win.control<QLineEdit>(8, "eLastName8");
        Part2Window::press(last, Qt::Key_E, Qt::ControlModifier);
        last->selectAll();
        QTest::keyClicks(last, QStringLiteral("Doyle"));
        QCOMPARE(win.w->focusWidget(), last);
        Part2Window::press(last, key, Qt::KeyboardModifiers(mods));
        QCOMPARE(CRIXDataModule->tblKeyStaff8->state(), DatasetState::Browse);
        QCOMPARE(win.scalar(QStringLiteral("SELECT count(*) FROM KeyStaff WHERE LastName = 'Doyle'")).toInt(), 1);
        QCOMPARE(win.scalar(QStringLiteral("SELECT count(*) FROM KeyStaff WHERE LastName = 'Adams'")).toInt(), 0);
    }

    // Shift + End/Home/Left/Right turn the pages from inside an edit box,
    // instead of selecting; ExecuteButton's codes do the same.
    void shiftKeysTurnThePages()
    {
        Part2Window win;
        threeKeyStaff(win);
        win.open(8);
        auto* first = win.control<QLineEdit>(8, "eFirstName8");
        win.messages.take();
        const QList<std::pair<int, int>> keys = {
            {Qt::Key_Right, WM_PART_NEXTPAGE},
            {Qt::Key_Left, WM_PART_PRIORPAGE},
            {Qt::Key_Home, WM_PART_FIRSTPAGE},
            {Qt::Key_End, WM_PART_LASTPAGE},
        };
        for (const auto& [key, message] : keys) {
            win.w->FPageNo = 8;
            Part2Window::press(first, key, Qt::ShiftModifier);
            QCOMPARE(win.messages.take(), QList<int>{message});
            QCOMPARE(first->selectedText(), QString());
        }
        win.w->FPageNo = 8;
        win.w->ExecuteButton(36);
        QCOMPARE(win.messages.take(), QList<int>{WM_PART_FIRSTPAGE});
        // 536 is page 8's First record button: elsewhere nothing.
        win.open(11);
        win.messages.take();
        win.w->ExecuteButton(536);
        QCOMPARE(win.messages.take(), QList<int>());
    }

    // While a record is edited the keys of an edit box are the box's: Shift
    // with the arrows, Home or End selects text, Ctrl+Z takes back the last
    // typing (and, with nothing left to take back, undoes the record), and
    // Enter breaks the line of a description. Nothing turns a page.
    void textKeysBelongToTheEditor_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("selected");
        QTest::newRow("Shift+Left") << int(Qt::Key_Left) << "t";
        QTest::newRow("Shift+Right") << int(Qt::Key_Right) << "";
        QTest::newRow("Shift+Home") << int(Qt::Key_Home) << "Pat";
        QTest::newRow("Shift+End") << int(Qt::Key_End) << "";
    }
    void textKeysBelongToTheEditor()
    {
        QFETCH(int, key);
        QFETCH(QString, selected);
        Part2Window win;
        threeKeyStaff(win);
        win.open(8);
        auto* first = win.control<QLineEdit>(8, "eFirstName8");
        Part2Window::press(first, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(win.w->FEditMode);
        first->setFocus();
        first->end(false);
        win.messages.take();
        win.dialogs.clear();
        Part2Window::press(first, key, Qt::ShiftModifier);
        QCOMPARE(win.messages.take(), QList<int>());
        QCOMPARE(win.dialogs.count(), 0);
        QCOMPARE(first->selectedText(), selected);
        QVERIFY(win.w->FEditMode);
    }

    // Ctrl+E from a page button puts the focus in the first field of the
    // tab shown, so typing goes into the record at once; from a field the
    // focus stays where it is.
    void editFocusesTheFirstField_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("expected");
        QTest::newRow("page 8, a page button") << 8 << 0 << "btnNextPage" << "eFirstName8";
        QTest::newRow("page 8, Numbers tab") << 8 << 1 << "btnNextPage" << "eBizTel81";
        QTest::newRow("page 8, from a field") << 8 << 0 << "eLastName8" << "eLastName8";
        QTest::newRow("page 4") << 4 << 0 << "btnFirstPage" << "eAddress41";
        QTest::newRow("page 5") << 5 << -1 << "btnLastPage" << "eMainTel5";
        QTest::newRow("page 8, Notes tab") << 8 << 4 << "btnNextPage" << "eNotes8";
        QTest::newRow("page 11, Notes tab") << 11 << 6 << "btnNextPage" << "eDocument11";
    }
    void editFocusesTheFirstField()
    {
        QFETCH(int, page);
        QFETCH(int, tab);
        QFETCH(QString, from);
        QFETCH(QString, expected);
        Part2Window win;
        threeKeyStaff(win);
        win.run(QStringLiteral("INSERT INTO KeyTechSupport (Vendor, CountryID) VALUES ('Alpha IT', 1)"));
        win.open(page);
        if (tab >= 0)
            win.w->pageControl(page)->setCurrentIndex(tab);
        QWidget* start = win.w->findChild<QWidget*>(from);
        QVERIFY(start);
        start->setFocusPolicy(Qt::StrongFocus);
        Part2Window::press(start, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(win.w->FEditMode);
        QWidget* f = QApplication::focusWidget();
        QVERIFY(f);
        QCOMPARE(f->objectName(), expected);
        // Typed keys land in the record.
        if (auto* e = qobject_cast<QLineEdit*>(f)) {
            const QString before = e->text();
            QTest::keyClick(f, Qt::Key_Q);
            QVERIFY(e->text() != before);
        }
        win.w->toolbar(page)->action(R::Undo)->trigger();
    }

    void undoTakesBackTypingFirst()
    {
        Part2Window win;
        threeKeyStaff(win);
        win.open(8);
        auto* first = win.control<QLineEdit>(8, "eFirstName8");
        Part2Window::press(first, Qt::Key_E, Qt::ControlModifier);
        first->setFocus();
        first->end(false);
        QTest::keyClicks(first, QStringLiteral("rick"));
        QCOMPARE(first->text(), QStringLiteral("Patrick"));
        win.dialogs.clear();
        Part2Window::press(first, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(first->text(), QStringLiteral("Pat"));
        QCOMPARE(CRIXDataModule->tblKeyStaff8->state(), DatasetState::Edit);
        QCOMPARE(win.dialogs.count(), 0);
        // Nothing typed is left to take back: the record's Undo.
        while (first->isUndoAvailable())
            first->undo();
        Part2Window::press(first, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(CRIXDataModule->tblKeyStaff8->state(), DatasetState::Browse);
        QVERIFY(!win.w->FEditMode);
    }

    void enterBreaksTheLineOfADescription()
    {
        Part2Window win;
        win.run(QStringLiteral("UPDATE ReserveSites SET Description = NULL"));
        win.open(13);
        auto* pc = win.control<QTabWidget>(13, "PageControl13");
        Part2Window::press(win.control(13, "eReserveSite13"), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(win.w->FEditMode);
        pc->setCurrentIndex(3);
        auto* description = win.control<QTextEdit>(13, "eDescription13");
        QVERIFY(description);
        description->setFocus();
        QTest::keyClicks(description, QStringLiteral("Key at reception"));
        Part2Window::press(description, Qt::Key_Return);
        QTest::keyClicks(description, QStringLiteral("Alarm code from the manager"));
        QCOMPARE(QApplication::focusWidget(), description);
        QCOMPARE(description->toPlainText(), QStringLiteral("Key at reception\nAlarm code from the manager"));
    }

    // Tab and Shift+Tab across the tabs of a record page; a tab shown from
    // the keyboard runs the page's tab change as the mouse does.
    void tabWalk()
    {
        Part2Window win;
        threeKeyStaff(win);
        win.open(8);
        QTabWidget* pc = win.w->pageControl(8);

        // The last field of the Name tab leads to the Numbers tab's first.
        auto* email = win.control<QLineEdit>(8, "eEmail82");
        Part2Window::press(email, Qt::Key_Tab);
        QCOMPARE(pc->currentIndex(), 1);
        QCOMPARE(win.w->focusWidget(), win.w->control(8, QStringLiteral("eBizTel81")));
        QVERIFY(win.w->control(8, QStringLiteral("eBizTel81"))->isEnabled());

        // On the Notes tab the editor leads to the bar's font and colour
        // boxes; from the colour box, the table view while browsing ...
        pc->setCurrentIndex(4);
        QWidget* colour = win.w->control(8, QStringLiteral("cboFontColor8"));
        Part2Window::press(win.w->control(8, QStringLiteral("eNotes8")), Qt::Key_Tab);
        QCOMPARE(win.w->focusWidget(), win.w->control(8, QStringLiteral("cboFontName8")));
        Part2Window::press(win.w->focusWidget(), Qt::Key_Tab);
        QCOMPARE(win.w->focusWidget(), colour);
        win.messages.take();
        Part2Window::press(colour, Qt::Key_Tab);
        QCOMPARE(pc->currentIndex(), 5);
        // ... and from the table view to the navigation tree.
        Part2Window::press(win.w->control(8, QStringLiteral("dbgTableView8")), Qt::Key_Tab);
        QCOMPARE(win.messages.take(), QList<int>{WM_PART_TREEFOCUS});
        // Shift+Tab in the grid goes back to the Notes tab.
        Part2Window::press(win.w->control(8, QStringLiteral("dbgTableView8")), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(pc->currentIndex(), 4);
        // While the record is being edited the table view stays hidden and
        // the colour box leads out of the page to the navigation tree.
        win.w->toolbar(8)->action(R::Edit)->trigger();
        win.messages.take();
        Part2Window::press(colour, Qt::Key_Tab);
        QCOMPARE(pc->currentIndex(), 4);
        QCOMPARE(win.messages.take(), QList<int>{WM_PART_TREEFOCUS});

        // Page 28: Shift+Tab in the grid shows the Functions tab.
        win.w->toolbar(8)->action(R::Undo)->trigger();
        win.open(28);
        win.w->pageControl(28)->setCurrentIndex(6);
        Part2Window::press(win.w->control(28, QStringLiteral("dbgTableView28")), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(win.w->pageControl(28)->currentIndex(), 5);

        // Page 13: the tab shown from the grid is linked for spelling and
        // its editors are on.
        win.run(QStringLiteral("INSERT INTO ReserveSites (ReserveSite) VALUES ('Depot')"));
        win.open(13);
        QTabWidget* pc13 = win.w->pageControl(13);
        pc13->setCurrentIndex(6);
        Part2Window::press(win.w->control(13, QStringLiteral("dbgTableView13")), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(pc13->currentIndex(), 5);
        QCOMPARE(win.w->spellTarget(), win.w->control(13, QStringLiteral("eActivationProcess13")));

        // Page 3: with the Other field hidden, the industry list leads to the tree.
        win.open(3);
        QVERIFY(!win.w->control(3, QStringLiteral("eOther3"))->isVisible());
        win.messages.take();
        Part2Window::press(win.w->control(3, QStringLiteral("cboIndustry3")), Qt::Key_Tab);
        QCOMPARE(win.messages.take(), QList<int>{WM_PART_TREEFOCUS});
    }

    // The names in a tick tree are greyed while the record is only shown and
    // read as plain text while it is being edited, on record and selection
    // pages alike.
    void tickTreesReadAsTextWhileEditing_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("tree");
        QTest::addColumn<int>("start"); // the tool-bar button that starts editing
        QTest::newRow("key staff functions") << 8 << "tvBizFunctions8a" << int(R::New);
        QTest::newRow("emergency service staff") << 12 << "tvKeyStaff12a" << int(R::New);
        QTest::newRow("key manager") << 9 << "tvCEO9" << int(R::Edit);
        QTest::newRow("incident management staff") << 10 << "tvIMPersonnel10a" << int(R::Edit);
    }
    void tickTreesReadAsTextWhileEditing()
    {
        QFETCH(int, page);
        QFETCH(QString, tree);
        QFETCH(int, start);
        Part2Window win;
        threeKeyStaff(win);
        win.open(page);
        auto* t = qobject_cast<CheckTree*>(win.w->control(page, tree));
        QVERIFY(t);
        const QColor grey = greyText();
        QCOMPARE(CheckTreeDelegate::textColor(t), grey);
        win.w->toolbar(page)->action(R::Role(start))->trigger();
        QVERIFY(win.w->FEditMode);
        QVERIFY(t->editing());
        QCOMPARE(CheckTreeDelegate::textColor(t), QColor(Qt::black));
        win.w->toolbar(page)->action(R::Undo)->trigger();
        QVERIFY(!win.w->FEditMode);
        QCOMPARE(CheckTreeDelegate::textColor(t), grey);
    }

    // An emergency service needs a ticked staff member: a keyboard user
    // stores one with Ctrl+N, the name, Tab onto the staff tree, the arrow
    // keys and Space, and Ctrl+S.
    void emergencyServiceFromTheKeyboard()
    {
        Part2Window win;
        threeKeyStaff(win);
        win.open(12);
        auto* name = win.control<QLineEdit>(12, "eServiceName12");
        Part2Window::press(name, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(CRIXDataModule->tblEServices12->state(), DatasetState::Insert);
        name->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(name, QStringLiteral("Fire brigade"));
        Part2Window::press(win.control(12, "eBizTel121"), Qt::Key_Tab);
        auto* staff = win.control<CheckTree>(12, "tvKeyStaff12a");
        QVERIFY(win.w->pageControl(12)->currentWidget()->isAncestorOf(staff));
        staff->setFocus(Qt::OtherFocusReason);
        for (int press = 0; press < 4 && !(staff->currentNode() && staff->currentNode()->level() == 1); ++press)
            QTest::keyClick(staff, Qt::Key_Down);
        QVERIFY(staff->currentNode() && staff->currentNode()->level() == 1);
        QTest::keyClick(staff, Qt::Key_Space);
        QCOMPARE(staff->checkedNodes(1).size(), 1);
        Part2Window::press(staff, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(CRIXDataModule->tblEServices12->state(), DatasetState::Browse);
        QCOMPARE(win.scalar(QStringLiteral("SELECT count(*) FROM EServiceKeyStaff JOIN EServices USING (EServiceID) "
                                           "WHERE EService = 'Fire brigade'")).toInt(),
                 1);
    }

    // Enter (and the keypad's) moves on in the single-line editors; a
    // description of several lines takes it as a line break, and the site
    // counts keep their Enter.
    void enterMovesOn_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("moves");
        QTest::newRow("first name, Return") << 8 << 0 << "eFirstName8" << int(Qt::Key_Return) << true;
        QTest::newRow("first name, keypad Enter") << 8 << 0 << "eFirstName8" << int(Qt::Key_Enter) << true;
        QTest::newRow("site description keeps Enter") << 13 << 3 << "eDescription13" << int(Qt::Key_Return) << false;
        QTest::newRow("site directions keep Enter") << 13 << 4 << "eDirections13" << int(Qt::Key_Return) << false;
        QTest::newRow("server count") << 13 << 0 << "eNumServers13" << int(Qt::Key_Return) << false;
    }
    void enterMovesOn()
    {
        QFETCH(int, page);
        QFETCH(int, tab);
        QFETCH(QString, editor);
        QFETCH(int, key);
        QFETCH(bool, moves);
        Part2Window win;
        threeKeyStaff(win);
        win.run(QStringLiteral("INSERT INTO ReserveSites (ReserveSite, Description) VALUES ('Depot', 'Two rooms')"));
        win.open(page);
        win.w->pageControl(page)->setCurrentIndex(tab);
        win.w->toolbar(page)->action(R::Edit)->trigger();
        QWidget* w = win.w->control(page, editor);
        QVERIFY(w && w->isEnabled());
        KeysReaching reaching(w);
        auto* rich = qobject_cast<QTextEdit*>(w);
        const QString before = rich ? rich->toPlainText() : QString();
        Part2Window::press(w, key);
        QCOMPARE(reaching.count == 0, moves);
        QCOMPARE(win.w->focusWidget() != w, moves);
        if (rich && moves)
            QCOMPARE(rich->toPlainText(), before);
    }

    // While an add dialog of the review page is open only its fields, its
    // Save and Enter act: page keys and page commands do nothing behind it.
    void addDialogKeys()
    {
        Part2Window win;
        win.open(15);
        QMenu* menu = win.w->toolbar(15)->newMenu();
        QVERIFY(menu);
        QAction* newCategory = menu->findChild<QAction*>(QStringLiteral("NewBusinessCategory15"));
        QVERIFY(newCategory);
        win.messages.take();
        bool ran = false;
        inModal([&](QDialog* d) {
            auto* dlg = qobject_cast<TfrmAddFunctionCat*>(d);
            QVERIFY(dlg);
            ran = true;
            KeysReaching reaching(dlg->eBizFunctionCat);
            for (const auto& [key, mods] : QList<std::pair<int, Qt::KeyboardModifiers>>{
                     {Qt::Key_Home, Qt::ShiftModifier}, {Qt::Key_End, Qt::ShiftModifier},
                     {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_E, Qt::ControlModifier},
                     {Qt::Key_N, Qt::ControlModifier}})
                Part2Window::press(dlg->eBizFunctionCat, key, mods);
            // The keys reached the field as in any dialog; the window did nothing.
            QCOMPARE(reaching.count, 5);
            QCOMPARE(win.messages.take(), QList<int>());
            QCOMPARE(win.w->FPageNo, 15);
            QVERIFY(dlg->isVisible());

            Part2Window::press(dlg->eBizFunctionCat, Qt::Key_Tab);
            QCOMPARE(dlg->focusWidget(), dlg->eBizFunction);
            Part2Window::press(dlg->eBizFunction, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(dlg->focusWidget(), dlg->eBizFunctionCat);
            QTest::keyClicks(dlg->eBizFunctionCat, QStringLiteral("Fleet"));
            Part2Window::press(dlg->eBizFunctionCat, Qt::Key_Return);
            QCOMPARE(dlg->focusWidget(), dlg->eBizFunction);
            QTest::keyClicks(dlg->eBizFunction, QStringLiteral("Vehicle hire"));
            // Ctrl+S is the dialog's Save (it asks to confirm first).
            win.dialogs.answer(MsgResult::Yes);
            Part2Window::press(dlg->eBizFunction, Qt::Key_S, Qt::ControlModifier);
        });
        newCategory->trigger();
        QVERIFY(ran);
        QCOMPARE(win.scalar(QStringLiteral("SELECT count(*) FROM BizFunctions WHERE BizFunction = 'Vehicle hire'")).toInt(), 1);
        QCOMPARE(win.w->FPageNo, 15);
    }

    // Keys of other windows and of message boxes over this one are theirs.
    // A page just chosen in the navigation tree answers its Ctrl keys and F10
    // while the tree still has the focus; the tree keeps its other keys.
    void keysFromTheNavigationTree()
    {
        Part2Window win;
        threeKeyStaff(win);
        win.open(8);
        Dataset* ds = CRIXDataModule->tblKeyStaff8;
        QTreeWidget tree;
        tree.setObjectName(QStringLiteral("tvMenu2"));
        tree.addTopLevelItems({new QTreeWidgetItem({QStringLiteral("Key Personnel")}), new QTreeWidgetItem({QStringLiteral("Key Manager")})});
        tree.show();
        KeysReaching reaching(&tree);
        Part2Window::press(&tree, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(win.control<QLineEdit>(8, "eLastName8")->text(), QStringLiteral("Casey"));
        Part2Window::press(&tree, Qt::Key_Down);
        Part2Window::press(&tree, Qt::Key_Tab);
        Part2Window::press(&tree, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(reaching.count, 3); // not the dispatcher's there
        QCOMPARE(win.w->FPageNo, 8);
        Part2Window::press(&tree, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(ds->state(), DatasetState::Insert);
        QCOMPARE(reaching.count, 3);

        // Another part's tree is not this window's.
        QTreeWidget other;
        other.setObjectName(QStringLiteral("tvMenu3"));
        other.show();
        KeysReaching otherKeys(&other);
        Part2Window::press(&other, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(otherKeys.count, 1);
        QCOMPARE(ds->state(), DatasetState::Insert);
    }

    void onlyThisWindow()
    {
        Part2Window win;
        threeKeyStaff(win);
        win.open(8);
        win.messages.take();
        QWidget other;
        auto* edit = new QLineEdit(&other);
        other.show();
        KeysReaching reaching(edit);
        Part2Window::press(edit, Qt::Key_Right, Qt::ShiftModifier);
        Part2Window::press(edit, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(reaching.count, 2);
        QCOMPARE(win.messages.take(), QList<int>());

        QDialog box(win.w.get());
        auto* field = new QLineEdit(&box);
        box.show();
        KeysReaching boxKeys(field);
        Part2Window::press(field, Qt::Key_Tab);
        Part2Window::press(field, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(boxKeys.count, 2);
    }
};

QTEST_MAIN(TestPart2Keys)
#include "tst_part2keys.moc"
