// Ctrl+Z in a bound editor takes back only what was typed since the record was
// last shown: never the stored value. Each kind of editor of the guided
// analysis (a line edit, a count box with its spinner, a time box, a drop-down
// list and a rich-text note) goes through the same sequence a user reported:
// a value saved, then Edit, a change, Ctrl+Z, Ctrl+Z and Ctrl+S; and once more
// after the page was read again. The stored value survives each time, in the
// editor and in the database.
#include "Part2Window.h"
#include "RecordToolbar.h"

#include "data/Dataset.h"
#include "dbcontrols/DbLookupCombo.h"
#include "dbcontrols/DbRichEdit.h"
#include "dbcontrols/DbTimeEdit.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

using namespace crix;
using R = RecordToolbar;
using Window = test::Part2Window;

namespace {

int tabOf(QTabWidget* pc, QWidget* w)
{
    for (int i = 0; i < pc->count(); ++i)
        if (pc->widget(i)->isAncestorOf(w))
            return i;
    return -1;
}

// Shows the tab that holds the editor and puts the focus in it.
QWidget* show(Window& win, int page, const QString& name)
{
    QWidget* w = win.w->control(page, name);
    if (!w)
        return nullptr;
    if (QTabWidget* pc = win.w->pageControl(page))
        pc->setCurrentIndex(tabOf(pc, w));
    QCoreApplication::processEvents();
    w->setFocus(Qt::OtherFocusReason);
    return w;
}

// What the editor shows, as text the test can compare with the column.
QString shown(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* t = qobject_cast<DbTimeEdit*>(w))
        return t->time().toString(QStringLiteral("HH:mm"));
    if (auto* c = qobject_cast<DbLookupCombo*>(w))
        return c->currentIndex() < 0 ? QString() : c->currentData().toString();
    if (auto* r = qobject_cast<DbRichEdit*>(w))
        return r->toPlainText();
    return QStringLiteral("?");
}

// Whether anything the editor holds could be taken back by its own undo
// (the keyboard's or the context menu's). Asked while the record is edited:
// a read-only line edit says it has nothing to undo.
bool canUndo(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->isUndoAvailable() || e->isRedoAvailable();
    if (auto* r = qobject_cast<DbRichEdit*>(w))
        return r->document()->isUndoAvailable() || r->document()->isRedoAvailable();
    if (auto* t = qobject_cast<DbTimeEdit*>(w)) {
        const auto* e = t->findChild<QLineEdit*>();
        return e && (e->isUndoAvailable() || e->isRedoAvailable());
    }
    return false;
}

// One change the user makes in the editor with the keyboard.
void change(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // The caret moved first: typing after a move is an undo step of
        // its own, as it is for a user who clicks into the box.
        e->home(false);
        e->end(false);
        QTest::keyClicks(e, QStringLiteral("7"));
    } else if (qobject_cast<DbTimeEdit*>(w)) {
        // The hours typed, then one step up.
        QTest::keyClick(w, Qt::Key_Home);
        QTest::keyClicks(w, QStringLiteral("10"));
        QTest::keyClick(w, Qt::Key_Up);
    } else if (qobject_cast<DbLookupCombo*>(w)) {
        QTest::keyClick(w, Qt::Key_Down);
    } else if (auto* r = qobject_cast<DbRichEdit*>(w)) {
        r->moveCursor(QTextCursor::End);
        QTest::keyClicks(r, QStringLiteral(" X"));
    }
}

void ctrl(QWidget* at, Qt::Key key)
{
    Window::press(at, key, Qt::ControlModifier);
    QCoreApplication::processEvents();
}

} // namespace

class TestEditorUndo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")); }

    // The sequence of the report, on the job title of a new key staff member:
    // New, the title typed, Ctrl+S; Ctrl+E, X typed at the end, Ctrl+Z,
    // Ctrl+Z, Ctrl+S. And a single Ctrl+Z at the end of the first name.
    void newRecordKeepsItsTitle()
    {
        Window win;
        win.open(8);
        auto* first = win.control<QLineEdit>(8, "eFirstName8");
        ctrl(first, Qt::Key_N);
        QCOMPARE(CRIXDataModule->tblKeyStaff8->state(), DatasetState::Insert);
        first->setFocus();
        QTest::keyClicks(first, QStringLiteral("Erik"));
        auto* last = win.control<QLineEdit>(8, "eLastName8");
        last->setFocus();
        QTest::keyClicks(last, QStringLiteral("Lund"));
        auto* title = win.control<QLineEdit>(8, "eTitle8");
        title->setFocus();
        QTest::keyClicks(title, QStringLiteral("Practice Manager"));
        ctrl(title, Qt::Key_S);
        QCOMPARE(CRIXDataModule->tblKeyStaff8->state(), DatasetState::Browse);
        const QString where = QStringLiteral(" FROM KeyStaff WHERE LastName = 'Lund'");
        QCOMPARE(win.scalar(QStringLiteral("SELECT Title") + where).toString(), QStringLiteral("Practice Manager"));

        ctrl(title, Qt::Key_E);
        QCOMPARE(CRIXDataModule->tblKeyStaff8->state(), DatasetState::Edit);
        title->setFocus();
        title->end(false);
        QTest::keyClicks(title, QStringLiteral("X"));
        QCOMPARE(title->text(), QStringLiteral("Practice ManagerX"));
        ctrl(title, Qt::Key_Z);
        QCOMPARE(title->text(), QStringLiteral("Practice Manager"));
        ctrl(title, Qt::Key_Z);
        QCOMPARE(title->text(), QStringLiteral("Practice Manager"));
        win.dialogs.clear();
        ctrl(title, Qt::Key_S);
        QCOMPARE(title->text(), QStringLiteral("Practice Manager"));
        QCOMPARE(win.scalar(QStringLiteral("SELECT Title") + where).toString(), QStringLiteral("Practice Manager"));
        for (const MessageRecord& m : win.dialogs.shown())
            QVERIFY2(!m.text.contains(QLatin1String("updated")), qPrintable(m.text));

        // A single Ctrl+Z with the caret at the end of the first name.
        ctrl(first, Qt::Key_E);
        first->setFocus();
        first->end(false);
        ctrl(first, Qt::Key_Z);
        QCOMPARE(first->text(), QStringLiteral("Erik"));
        ctrl(first, Qt::Key_S);
        QCOMPARE(win.scalar(QStringLiteral("SELECT FirstName") + where).toString(), QStringLiteral("Erik"));
    }

    // Every kind of bound editor: a value changed and saved survives Ctrl+Z
    // after the save, and after the page was read again.
    void storedValueSurvivesUndo_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("select"); // the column, as the test reads it back
        QTest::newRow("line edit") << 8 << "eTitle8" << "SELECT Title FROM KeyStaff WHERE KeyStaffID = 1";
        QTest::newRow("combo") << 8 << "cboCountries8" << "SELECT CountryID FROM KeyStaff WHERE KeyStaffID = 1";
        QTest::newRow("notes") << 8 << "eNotes8" << "SELECT Notes FROM KeyStaff WHERE KeyStaffID = 1";
        QTest::newRow("time box") << 11 << "dtpStartHours11"
                                  << "SELECT StartHours FROM KeyTechSupport WHERE KeyTechSupportID = 1";
        QTest::newRow("count box") << 13 << "eNumWorkstations13"
                                   << "SELECT NumWorkstations FROM ReserveSites ORDER BY ReserveSite, City LIMIT 1";
    }
    void storedValueSurvivesUndo()
    {
        QFETCH(int, page);
        QFETCH(QString, editor);
        QFETCH(QString, select);
        Window win;
        win.run(QStringLiteral("DELETE FROM KeyStaff"));
        win.run(QStringLiteral("INSERT INTO KeyStaff (KeyStaffID, FirstName, LastName, Title, BizTel1, CountryID, Notes) "
                               "VALUES (1, 'Erik', 'Lund', 'Manager', '1', 1, 'Keys with the caretaker')"));
        win.run(QStringLiteral("DELETE FROM KeyTechSupport"));
        win.run(QStringLiteral("INSERT INTO KeyTechSupport (KeyTechSupportID, Vendor, CountryID, StartHours, CloseHours) "
                               "VALUES (1, 'Alpha IT', 1, '08:30', '17:30')"));
        win.run(QStringLiteral("UPDATE ReserveSites SET NumWorkstations = 12"));
        win.open(page);
        QWidget* w = show(win, page, editor);
        QVERIFY2(w, qPrintable(editor));

        // The first change, saved.
        ctrl(w, Qt::Key_E);
        QVERIFY(win.w->FEditMode);
        w->setFocus();
        change(w);
        const QString saved = shown(w);
        ctrl(w, Qt::Key_S);
        QVERIFY(!win.w->FEditMode);
        QCOMPARE(shown(w), saved);
        const QVariant stored = win.scalar(select);

        for (const char* when : {"after the save", "after a reload"}) {
            // Edit: nothing to take back yet. Then a change, Ctrl+Z, Ctrl+Z
            // and Ctrl+S.
            ctrl(w, Qt::Key_E);
            QVERIFY2(!canUndo(w), when);
            w->setFocus();
            change(w);
            ctrl(w, Qt::Key_Z);
            ctrl(w, Qt::Key_Z);
            ctrl(w, Qt::Key_S);
            QVERIFY2(shown(w) == saved, qPrintable(QStringLiteral("%1: shows %2").arg(QLatin1String(when), shown(w))));
            QVERIFY2(win.scalar(select) == stored, when);
            QVERIFY(!win.w->FEditMode);
            // Edit and Ctrl+Z straight away, then Save.
            ctrl(w, Qt::Key_E);
            w->setFocus();
            ctrl(w, Qt::Key_Z);
            if (win.w->FEditMode)
                ctrl(w, Qt::Key_S);
            QVERIFY2(shown(w) == saved, when);
            QVERIFY2(win.scalar(select) == stored, when);

            // The page read again.
            win.open(page == 8 ? 11 : 8);
            win.open(page);
            w = show(win, page, editor);
            QCOMPARE(shown(w), saved);
        }
    }
};

QTEST_MAIN(TestEditorUndo)
#include "tst_editorundo.moc"
