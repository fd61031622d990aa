// The record pages' own controls through the real window: the document box's
// picker, the site counts' spinners, the reserve sites stored without a
// country, the notes editors' undo history, the empty computer summary, and
// bad input at Save.
#include "AnalysisPageViews.h"
#include "CheckTree.h"
#include "PageCommands.h"
#include "Part2Window.h"
#include "RecordEvents.h"
#include "RecordRules.h"
#include "RecordToolbar.h"
#include "UpDown.h"
#include "WriteProtect.h"

#include "data/DataNotices.h"
#include "data/Dataset.h"
#include "data/SqliteConnection.h"
#include "dbcontrols/DbLineEdit.h"
#include "dbcontrols/DbLookupCombo.h"
#include "dbcontrols/DbRichEdit.h"
#include "dialogs/FileDialogs.h"
#include "richviews/RichEdit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace crix;
using R = RecordToolbar;
using Window = test::Part2Window;

namespace {

// Answers every file dialog with the next scripted path ("" cancels) and
// keeps what was asked.
struct ScriptedFileDialog {
    // Installs a chooser hook that logs each request in asked and answers with the front of
    // answers. An empty list answers with a null string, which the picker takes as Cancel. The
    // hook captures this, so the struct must stay at one address while dialogs can open.
    ScriptedFileDialog()
    {
        setOpenFileChooserForTesting([this](QWidget*, const OpenFileRequest& r) {
            asked << r;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
    }
    // Installing an empty function removes the hook, so later dialogs never reach this object
    // after it is gone.
    ~ScriptedFileDialog() { setOpenFileChooserForTesting({}); }
    // Consumed front first, one entry per dialog opened.
    QStringList answers;
    QList<OpenFileRequest> asked;
};

// Creates the parent folders, then writes a PDF header line so the file exists with content. If it
// cannot write, qFatal stops the whole run. It returns the path so a caller can build and keep it
// in one expression.
QString makeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("%PDF-1.4\n") < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Screenshots go under the build folder. mkpath also succeeds when the folder is already there, so
// calling this again is harmless.
QString shotFolder()
{
    const QString folder = QStringLiteral(CRIX_BINARY_DIR) + QStringLiteral("/screenshots/part2");
    QDir().mkpath(folder);
    return folder;
}

// The tab of the page control that holds the widget.
int tabOf(QTabWidget* pc, QWidget* w)
{
    // Returns the first tab whose page contains the widget, or -1 when no tab does.
    for (int i = 0; i < pc->count(); ++i)
        if (pc->widget(i)->isAncestorOf(w))
            return i;
    return -1;
}

// The picker button is an action attached to the box and named after it with "Btn" appended, so
// "eDocument24" is matched by "eDocument24Btn". Returns nullptr when the box has none.
QAction* documentButton(QLineEdit* box)
{
    const QString name = box->objectName() + QStringLiteral("Btn");
    for (QAction* a : box->actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

// Save on the page's tool bar; the warning that refused it, "" when stored.
QString save(Window& win, int page)
{
    // The dialog log is cleared first, so only warnings raised by this Save are read back.
    win.dialogs.clear();
    win.w->toolbar(page)->action(R::Save)->trigger();
    for (const MessageRecord& m : win.dialogs.shown())
        if (m.type == MsgType::Warning)
            return m.text;
    // A Save that is refused without any warning still leaves edit mode on. Returning a non-empty
    // text here makes a QCOMPARE against "" fail in that case too.
    return win.w->FEditMode ? QStringLiteral("still in edit") : QString();
}

} // namespace

// Each slot builds its own Window. Slots paired with a _data function run once per data row.
class TestRecordPageCommands : public QObject {
    Q_OBJECT

private slots:
    // A record opened from the table view by a double-click is shown on its
    // own and can be edited at once.
    void recordOpenedFromTheTableViewCanBeEdited()
    {
        Window win;
        // Two rows are inserted so that grid row 1 holds a different person from row 0.
        win.run(QStringLiteral("INSERT INTO KeyStaff (FirstName, LastName, BizTel1, CountryID) VALUES "
                               "('Pat', 'Adams', '1', 1), ('Sean', 'Burke', '2', 1)"));
        win.open(8);
        RecordToolbar* bar = win.w->toolbar(8);
        // View shows the table view, where the grid can be found by name.
        bar->action(R::View)->trigger();
        auto* grid = qobject_cast<QAbstractItemView*>(win.w->control(8, QStringLiteral("dbgTableView8")));
        QVERIFY(grid);
        const QModelIndex second = grid->model()->index(1, 0);
        // The signal is emitted directly, so the handler runs without needing the cell's position
        // on screen.
        emit grid->doubleClicked(second);
        // Index 0 is the single-record tab the double-click switches to.
        QCOMPARE(win.w->pageControl(8)->currentIndex(), 0);
        // The dataset cursor must have followed the grid's row 1 to Burke, not stayed on the first
        // row.
        QCOMPARE(CRIXDataModule->tblKeyStaff8->value(QStringLiteral("LastName")).toString(), QStringLiteral("Burke"));
        QVERIFY(bar->action(R::Edit)->isEnabled());
        bar->action(R::Edit)->trigger();
        QCOMPARE(CRIXDataModule->tblKeyStaff8->state(), DatasetState::Edit);
    }

    // --- the document box's picker ------------------------------------------

    void documentPicker_data()
    {
        QTest::addColumn<QString>("file");    // under the test's folder; "" cancels
        QTest::addColumn<bool>("create");
        QTest::addColumn<QString>("refusal"); // the warning; "" when taken
        const QString notPdf = QStringLiteral("You can only associate a PDF document with this workstation.");
        // Each piece is 61 characters. Four of them plus "x.pdf" make 249, so once the temporary
        // folder and a slash are put in front, the path passes the 250 the test checks against.
        const QString longName = QString(60, QLatin1Char('d')) + QLatin1Char('/');
        QTest::newRow("cancelled") << QString() << false << QString();
        QTest::newRow("pdf") << QStringLiteral("plans/site.pdf") << true << QString();
        QTest::newRow("upper-case PDF") << QStringLiteral("plans/SITE.PDF") << true << QString();
        QTest::newRow("not a pdf") << QStringLiteral("plans/site.txt") << true << QStringLiteral("\"site.txt\" is not a PDF document.\r") + notPdf;
        QTest::newRow("no extension") << QStringLiteral("plans/site") << true << QStringLiteral("\"site\" is not a PDF document.\r") + notPdf;
        // create is false, so the dialog returns a path to a file that does not exist.
        QTest::newRow("gone since chosen") << QStringLiteral("plans/gone.pdf") << false << QStringLiteral("missing");
        QTest::newRow("path longer than the box")
            << (longName + longName + longName + longName + QStringLiteral("x.pdf")) << true << QStringLiteral("long");
    }
    // Choosing a document on a browsed record puts it into edit with the
    // path in the box, and Save stores it; a refused choice or Cancel
    // changes nothing.
    void documentPicker()
    {
        QFETCH(QString, file);
        QFETCH(bool, create);
        QFETCH(QString, refusal);
        Window win({{QStringLiteral("FullCheck"), 0}});
        // The key of the new workstation, used later to read back the stored Document.
        const int id = win.insert(QStringLiteral("INSERT INTO Workstations (Workstation, PlatformID) VALUES ('Reception', 2)"));
        QTemporaryDir dir;
        // A cancelled row leaves the path null, and the scripted dialog answers with that null
        // string.
        const QString path = file.isEmpty() ? QString() : dir.path() + QLatin1Char('/') + file;
        if (create)
            makeFile(path);
        // One answer is queued, for the single dialog the button opens.
        ScriptedFileDialog picker;
        picker.answers << path;
        win.w->show();
        win.open(24);
        Dataset* ds = CRIXDataModule->tblWorkstations24;
        RecordToolbar* bar = win.w->toolbar(24);
        auto* box = qobject_cast<QLineEdit*>(win.w->control(24, QStringLiteral("eDocument24")));
        QVERIFY(box);
        QAction* button = documentButton(box);
        QVERIFY(button);
        // The log is cleared so the counts below reflect only what the picker step showed.
        win.dialogs.clear();
        button->trigger();

        // Refused and cancelled choices still ask exactly once, and with the PDF title, filter and
        // suffix.
        QCOMPARE(picker.asked.size(), 1);
        QCOMPARE(picker.asked.first().title, QStringLiteral("Locate PDF Document"));
        QCOMPARE(picker.asked.first().filter, QStringLiteral("Adobe PDF Files (*.pdf)"));
        QCOMPARE(picker.asked.first().defaultSuffix, QStringLiteral("pdf"));
        // A cancelled or refused choice must leave the record browsed, with Edit available and the
        // new workstation's box still empty.
        if (path.isEmpty() || !refusal.isEmpty()) {
            QCOMPARE(ds->state(), DatasetState::Browse);
            QVERIFY(!win.w->FEditMode);
            QCOMPARE(box->text(), QString());
            QVERIFY(bar->action(R::Edit)->isEnabled() && !bar->action(R::Save)->isEnabled());
            // Cancel shows no message at all.
            if (path.isEmpty()) {
                QCOMPARE(win.dialogs.count(), 0);
                return;
            }
            QCOMPARE(win.dialogs.count(), 1);
            const MessageRecord& m = win.dialogs.shown().first();
            QCOMPARE(m.type, MsgType::Warning);
            // "missing" and "long" mark rows whose text comes from the program's own message
            // builders, with 250 as the length limit for the long path.
            if (refusal == QLatin1String("missing"))
                QCOMPARE(m.text, recordrules::missingDocumentMessage(path));
            else if (refusal == QLatin1String("long"))
                QCOMPARE(m.text, recordevents::documentPathTooLongText(int(path.size()), 250));
            else
                QCOMPARE(m.text, refusal);
            return;
        }
        QCOMPARE(win.dialogs.count(), 0);
        QCOMPARE(ds->state(), DatasetState::Edit);
        QVERIFY(win.w->FEditMode);
        // Choosing the file moves the toolbar into edit on the record it shows as record 1.
        QCOMPARE(bar->label()->text(), QStringLiteral("Editing Record 1"));
        QVERIFY(bar->action(R::Save)->isEnabled() && !bar->action(R::Edit)->isEnabled());
        QCOMPARE(box->text(), path);
        // Pending events are handled before the tab change and the grab, so the picture shows the
        // updated box.
        QCoreApplication::processEvents();
        if (QTest::currentDataTag() == QLatin1String("pdf")) {
            win.w->pageControl(24)->setCurrentIndex(tabOf(win.w->pageControl(24), box));
            QCoreApplication::processEvents();
            QVERIFY(win.w->grab().save(shotFolder() + QStringLiteral("/page24_document_chosen.png")));
        }
        // An empty result from save means no warning came and edit mode ended.
        QCOMPARE(save(win, 24), QString());
        // The stored Document equals the full path shown in the box, including for the upper-case
        // name.
        QCOMPARE(win.scalar(QStringLiteral("SELECT Document FROM Workstations WHERE WorkstationID = %1").arg(id)).toString(), path);
    }

    // Every document box opens the picker from its button and from a
    // double-click, opens it where the present document is, and a second
    // choice during the edit replaces the first.
    void everyDocumentBox()
    {
        Window win({{QStringLiteral("FullCheck"), 0}});
        QTemporaryDir dir;
        const QString first = makeFile(dir.path() + QStringLiteral("/a/first.pdf"));
        const QString second = makeFile(dir.path() + QStringLiteral("/b/second.pdf"));
        ScriptedFileDialog picker;
        win.w->show();
        // Page 4 is checked along with every page whose definition has a document editor.
        QList<int> pages{4};
        for (const pagecommands::RecordPageDef& row : pagecommands::recordPages())
            if (row.documentEditor)
                pages << row.page;
        for (int page : pages) {
            // documentEditor gives the object name of that page's document box.
            const QString name = QLatin1String(pagecommands::documentEditor(page));
            win.open(page);
            // Pages that are not an organisation page need a record for the document to attach to.
            if (const recordevents::RecordEventTable* row = recordevents::recordEventTable(page); row && !row->organisation) {
                Dataset* ds = CRIXDataModule->dataset(QLatin1String(row->dataset));
                QVERIFY(ds && ds->isActive());
                if (ds->isEmpty()) { // a record to attach the document to
                    // Only one column is filled: the first list-view column when the page has one,
                    // or else its caption field.
                    const char* name = row->listView.isEmpty() ? row->captionField : row->listView.first();
                    // The page is reopened after the insert so its dataset loads the new row.
                    win.run(QStringLiteral("INSERT INTO %1 (%2) VALUES ('Item')").arg(ds->updateTable(), QLatin1String(name)));
                    win.open(page);
                }
            }
            auto* box = qobject_cast<QLineEdit*>(win.w->control(page, name));
            QVERIFY2(box, qPrintable(name));
            QTabWidget* pc = win.w->pageControl(page);
            QVERIFY(pc);
            pc->setCurrentIndex(tabOf(pc, box));
            QCoreApplication::processEvents();
            // Kept so that both Cancel and the toolbar Undo can be checked against the text that
            // was there before.
            const QString stored = box->text();
            picker.asked.clear();
            // The button's dialog takes the null answer (Cancel), and the double-click's dialog
            // takes first.
            picker.answers = QStringList{QString(), first};
            QAction* button = documentButton(box);
            QVERIFY2(button, qPrintable(name));
            button->trigger(); // cancelled
            QCOMPARE(box->text(), stored);
            QVERIFY(!win.w->FEditMode);
            QTest::mouseDClick(box, Qt::LeftButton);
            // A second request shows that the double-click opened the picker as well.
            QCOMPARE(picker.asked.size(), 2);
            QCOMPARE(box->text(), first);
            QVERIFY2(win.w->FEditMode, qPrintable(name));
            picker.answers = QStringList{second};
            button->trigger();
            // With first in the box, the next dialog starts in its folder, for example ".../a" for
            // ".../a/first.pdf".
            QCOMPARE(picker.asked.last().start, QFileInfo(first).absolutePath());
            QCOMPARE(box->text(), second);
            win.dialogs.clear();
            // Undo must restore the stored text, leave edit mode and show exactly one Information
            // message.
            win.w->toolbar(page)->action(R::Undo)->trigger();
            QVERIFY(!win.w->FEditMode);
            QCOMPARE(box->text(), stored);
            QCOMPARE(win.dialogs.count(), 1);
            QCOMPARE(win.dialogs.shown().first().type, MsgType::Information);
        }
    }

    // --- the reserve sites ----------------------------------------------------

    // A site stored without a country shows the default country while it is
    // browsed, after every move and reload; the field keeps -1 until the
    // site is edited, which stores the default.
    void siteWithoutCountryShowsTheDefault()
    {
        // DVCountry is set to 3, which the assertion below reads back as the default country.
        Window win({{QStringLiteral("DVCountry"), 3}, {QStringLiteral("FullCheck"), 0}});
        // The test starts from two reserve sites stored with CountryID -1.
        QCOMPARE(win.scalar(QStringLiteral("SELECT COUNT(*) FROM ReserveSites WHERE CountryID = -1")).toInt(), 2);
        // Annex has a real country, 5, so the combo must switch away from the default when it is
        // shown.
        const int other = win.insert(QStringLiteral("INSERT INTO ReserveSites (ReserveSite, CountryID) VALUES ('Annex', 5)"));
        win.w->show();
        win.open(13);
        Dataset* ds = CRIXDataModule->tblReserveSites13;
        auto* combo = qobject_cast<DbLookupCombo*>(win.w->control(13, QStringLiteral("cboCountries13")));
        QVERIFY(combo);
        QCOMPARE(CRIXDataModule->defaultCountryID().toInt(), 3);
        // True only when an item is selected and its data equals the key; an index of -1 makes it
        // false.
        auto shows = [&](int key) { return combo->currentIndex() >= 0 && combo->itemData(combo->currentIndex()).toInt() == key; };
        QVERIFY(ds->locate(4));
        QCOMPARE(ds->value(QStringLiteral("CountryID")).toInt(), -1);
        QVERIFY(shows(3));
        QVERIFY(ds->locate(other));
        QVERIFY(shows(5));
        RecordToolbar* bar = win.w->toolbar(13);
        bar->action(R::First)->trigger();
        // The comma expression triggers Next after each check, so every record is checked once.
        // Annex must show 5 and every other site must show 3.
        for (int i = 0; i < ds->recordCount(); ++i, bar->action(R::Next)->trigger())
            QVERIFY2(shows(ds->keyValue().toInt() == other ? 5 : 3), qPrintable(ds->value(QStringLiteral("ReserveSite")).toString()));
        QVERIFY(ds->locate(5));
        // A requery reloads the rows, and the -1 record must still show the default.
        ds->requery();
        QVERIFY(shows(3));
        QTabWidget* pc = win.w->pageControl(13);
        pc->setCurrentIndex(tabOf(pc, combo));
        QVERIFY(shows(3));
        QCoreApplication::processEvents();
        QVERIFY(win.w->grab().save(shotFolder() + QStringLiteral("/page13_no_country.png")));
        // Browsing, moving, reloading and switching tabs never write the default, either to the
        // field or to the table.
        QCOMPARE(ds->value(QStringLiteral("CountryID")).toInt(), -1);
        QCOMPARE(win.scalar(QStringLiteral("SELECT CountryID FROM ReserveSites WHERE ReserveSiteID = 5")).toInt(), -1);

        bar->action(R::Edit)->trigger();
        // Edit puts the default 3 into the field itself, so Save writes 3 over the -1.
        QCOMPARE(ds->value(QStringLiteral("CountryID")).toInt(), 3);
        QVERIFY(shows(3));
        QCOMPARE(save(win, 13), QString());
        QCOMPARE(win.scalar(QStringLiteral("SELECT CountryID FROM ReserveSites WHERE ReserveSiteID = 5")).toInt(), 3);
    }

    // The spinners step the count the shown record has (or the one typed),
    // within their range, and follow every move and undo.
    void siteSpinnersFollowTheRecord()
    {
        Window win({{QStringLiteral("FullCheck"), 0}});
        // Site 4 holds 250 servers and site 5 holds 0, the top and bottom of the servers' range as
        // this test checks them.
        win.run(QStringLiteral("UPDATE ReserveSites SET NumWorkstations = 7, NumServers = 250 WHERE ReserveSiteID = 4"));
        win.run(QStringLiteral("UPDATE ReserveSites SET NumWorkstations = 20, NumServers = 0 WHERE ReserveSiteID = 5"));
        win.w->show();
        win.open(13);
        Dataset* ds = CRIXDataModule->tblReserveSites13;
        RecordToolbar* bar = win.w->toolbar(13);
        auto* ws = qobject_cast<UpDown*>(win.w->control(13, QStringLiteral("udWorkstations13")));
        auto* sv = qobject_cast<UpDown*>(win.w->control(13, QStringLiteral("udServers13")));
        auto* wsEdit = qobject_cast<QLineEdit*>(win.w->control(13, QStringLiteral("eNumWorkstations13")));
        auto* svEdit = qobject_cast<QLineEdit*>(win.w->control(13, QStringLiteral("eNumServers13")));
        QVERIFY(ws && sv && wsEdit && svEdit);
        QVERIFY(ds->locate(4));
        // After each locate the spinner position is the shown record's count: 7, then 20.
        QCOMPARE(ws->position(), 7);
        QVERIFY(ds->locate(5));
        QCOMPARE(ws->position(), 20);
        QCOMPARE(sv->position(), 0);

        // A click on the second site counts from its 20, not from the 7 the
        // spinner was opened with.
        ws->upButton()->click();
        // A spinner click starts edit mode on its own, with the toolbar label naming the current
        // record.
        QCOMPARE(ds->state(), DatasetState::Edit);
        QVERIFY(win.w->FEditMode);
        QCOMPARE(bar->label()->text(), QStringLiteral("Editing Record %1").arg(ds->recNo()));
        QCOMPARE(wsEdit->text(), QStringLiteral("21"));
        QCOMPARE(ws->position(), 21);
        // Down at 0 leaves the box at 0, the bottom of the range.
        sv->downButton()->click(); // at the bottom of the range
        QCOMPARE(svEdit->text(), QStringLiteral("0"));
        // Undo: the stored count, shown and followed.
        bar->action(R::Undo)->trigger();
        QCOMPARE(wsEdit->text(), QStringLiteral("20"));
        QCOMPARE(ws->position(), 20);

        // A count typed and not yet written is what the click steps.
        bar->action(R::Edit)->trigger();
        // The whole box is selected, so typing "50" replaces 20. The click then steps the unsaved
        // 50 down to 49.
        wsEdit->setFocus();
        wsEdit->selectAll();
        QTest::keyClicks(wsEdit, QStringLiteral("50"));
        ws->downButton()->click();
        QCOMPARE(wsEdit->text(), QStringLiteral("49"));
        QCOMPARE(save(win, 13), QString());
        // The stepped count 49 is what gets stored.
        QCOMPARE(win.scalar(QStringLiteral("SELECT NumWorkstations FROM ReserveSites WHERE ReserveSiteID = 5")).toInt(), 49);

        // The other site at the top of the servers' range.
        QVERIFY(ds->locate(4));
        QCOMPARE(sv->position(), 250);
        // Up at 250 leaves the box at 250. The Undo that follows stores nothing, and the table
        // keeps 250.
        sv->upButton()->click();
        QCOMPARE(svEdit->text(), QStringLiteral("250"));
        bar->action(R::Undo)->trigger();
        QCOMPARE(sv->position(), 250);
        QCOMPARE(win.scalar(QStringLiteral("SELECT NumServers FROM ReserveSites WHERE ReserveSiteID = 4")).toInt(), 250);
    }

    // --- the notes editors' undo history --------------------------------------

    // The history ends with every save, undo and move: Edit on page 11 sends
    // its notes an undo first, which must not take back what was just saved,
    // and an undo after a move never brings the other record's text.
    void notesUndoEndsWithTheRecord()
    {
        Window win({{QStringLiteral("FullCheck"), 0}});
        // Alpha is inserted before Beta; the test expects First to show Alpha and Next to show
        // Beta.
        win.run(QStringLiteral("INSERT INTO KeyTechSupport (Vendor, CountryID, Notes) VALUES ('Alpha IT', 1, 'Alpha notes')"));
        win.run(QStringLiteral("INSERT INTO KeyTechSupport (Vendor, CountryID, Notes) VALUES ('Beta IT', 1, 'Beta notes')"));
        win.w->show();
        win.open(11);
        Dataset* ds = CRIXDataModule->tblKeyTechSupport11;
        RecordToolbar* bar = win.w->toolbar(11);
        auto* notes = qobject_cast<DbRichEdit*>(win.w->control(11, QStringLiteral("eNotes11")));
        QVERIFY(notes);
        QTabWidget* pc = win.w->pageControl(11);
        // The notes tab is brought to the front so the editor can take focus and keys.
        pc->setCurrentIndex(tabOf(pc, notes));
        bar->action(R::First)->trigger();
        QCOMPARE(notes->toPlainText(), QStringLiteral("Alpha notes"));

        bar->action(R::Edit)->trigger();
        notes->setFocus();
        notes->moveCursor(QTextCursor::End);
        QTest::keyClicks(notes, QStringLiteral(" and more"));
        QCOMPARE(notes->toPlainText(), QStringLiteral("Alpha notes and more"));
        QCOMPARE(save(win, 11), QString());
        // The save must leave the editor's document with nothing to undo.
        QVERIFY(!notes->document()->isUndoAvailable());
        bar->action(R::Edit)->trigger();
        QCOMPARE(notes->toPlainText(), QStringLiteral("Alpha notes and more"));
        // Saving with no change must keep "and more" in the table, since the undo sent by Edit
        // found nothing to take back.
        bar->action(R::Save)->trigger();
        QVERIFY(win.scalar(QStringLiteral("SELECT Notes FROM KeyTechSupport WHERE Vendor = 'Alpha IT'")).toString().contains(
            QStringLiteral("and more")));

        // Typed, undone: nothing left to undo either.
        bar->action(R::Edit)->trigger();
        QTest::keyClicks(notes, QStringLiteral(" typed"));
        // The toolbar Undo takes back the typed text and also clears the editor's history.
        bar->action(R::Undo)->trigger();
        QCOMPARE(notes->toPlainText(), QStringLiteral("Alpha notes and more"));
        QVERIFY(!notes->document()->isUndoAvailable());

        // Typed and saved, then moved on: Ctrl+Z in the next record's edit
        // leaves its text alone.
        bar->action(R::Edit)->trigger();
        QTest::keyClicks(notes, QStringLiteral("!"));
        bar->action(R::Save)->trigger();
        bar->action(R::Next)->trigger();
        QCOMPARE(notes->toPlainText(), QStringLiteral("Beta notes"));
        bar->action(R::Edit)->trigger();
        // Ctrl+Z goes to the editor itself, and must find no history left over from Alpha.
        QTest::keyClick(notes, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(notes->toPlainText(), QStringLiteral("Beta notes"));
        // Leaves Beta's edit so the slot ends with the record browsed.
        bar->action(R::Undo)->trigger();
    }

    // --- the computer summary ---------------------------------------------------

    // With no critical function there is nothing to step through; once one
    // is summarised the buttons step its lines.
    void emptyComputerSummary()
    {
        Window win;
        win.w->show();
        win.open(25);
        // Page 25 is shown by an analysis view, not a record toolbar.
        auto* view = qobject_cast<ComputerSummaryView*>(win.w->analysisView(25));
        QVERIFY(view);
        for (QPushButton* b : {view->btnFirst25, view->btnBack25, view->btnNext25, view->btnLast25})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        // Records whether a node was current before stepping, so the step can be shown to change
        // nothing.
        const int before = view->tvPCSummary->currentNode() ? 1 : 0;
        view->step(Step::Last);
        QCOMPARE(view->tvPCSummary->currentNode() ? 1 : 0, before);
        QVERIFY(!view->btnFirst25->isEnabled());
        QCoreApplication::processEvents();
        QVERIFY(win.w->grab().save(shotFolder() + QStringLiteral("/page25_empty.png")));

        // Sets Critical to -1 on the function with the lowest ID, so the summary has one function
        // to show.
        win.run(QStringLiteral("UPDATE BizFunctions SET Critical = -1 WHERE BizFunctionID = (SELECT MIN(BizFunctionID) FROM BizFunctions)"));
        // Moving to page 24 and back to 25 makes the view read the changed data.
        win.open(24);
        win.open(25);
        // At the first line, First is off while Next and Last are on. After Last the states
        // reverse.
        QVERIFY(!view->btnFirst25->isEnabled() && view->btnNext25->isEnabled() && view->btnLast25->isEnabled());
        view->btnLast25->click();
        QVERIFY(view->btnFirst25->isEnabled() && !view->btnNext25->isEnabled());
    }

    // --- bad input at Save ------------------------------------------------------

    void badInput_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("obstacle"); // while Save runs the plan database is "write-protected" or "locked" by another program
        QTest::addColumn<QString>("refusal"); // the warning; "" when stored as shown
        QString lines;
        // Lines keep being added until the text reaches a million characters. Each line ends in a
        // newline, which a single-line box must not keep.
        for (int i = 0; lines.size() < 1'000'000; ++i)
            lines += QStringLiteral("Line %1 of a long text pasted by mistake\n").arg(i);
        QString notes;
        // Paragraphs are joined by newlines with none before the first, giving about 200,000
        // characters.
        for (int i = 0; notes.size() < 200'000; ++i)
            notes += QStringLiteral("%1Paragraph %2 of the pasted notes.").arg(i ? QStringLiteral("\n") : QString()).arg(i);
        // The path holds characters that Windows file names cannot contain, so no file can exist
        // at it.
        const QString badPath = QStringLiteral("C:\\Plans\\<site>|\"draft\"?*\t.pdf");
        // 300 characters go into a single-line box; the checks below expect no more than the
        // column's size to be kept.
        QTest::newRow("typed past the column") << 8 << "eLastName8" << QString(300, QLatin1Char('x')) << false << QString() << QString();
        QTest::newRow("huge paste into a single-line field") << 8 << "eLastName8" << lines << true << QString() << QString();
        QTest::newRow("huge paste into the notes") << 8 << "eNotes8" << notes << true << QString() << QString();
        // Delete on the selected text empties the required field.
        QTest::newRow("required field emptied") << 8 << "eLastName8" << QString() << false << QString()
                                                << QStringLiteral("Please enter the last name of this key staff member.");
        QTest::newRow("document name no file can have") << 11 << "eDocument11" << badPath << true << QString()
                                                        << recordrules::missingDocumentMessage(badPath);
        // These two rows set an obstacle only while Save runs; both are expected to save
        // afterwards.
        QTest::newRow("database write-protected at Save") << 8 << "eLastName8" << QStringLiteral("Nolan") << false
                                                          << QStringLiteral("write-protected") << QStringLiteral("cannot be written just now");
        QTest::newRow("database locked by another program at Save") << 8 << "eLastName8" << QStringLiteral("Nolan") << false
                                                                    << QStringLiteral("locked") << inUseText(DataAction::Save);
    }
    // What the user typed is stored as the box shows it, or refused with the
    // reason while everything typed stays on the page; nothing is stored in
    // part.
    void badInput()
    {
        QFETCH(int, page);
        QFETCH(QString, control);
        QFETCH(QString, input);
        QFETCH(bool, paste);
        QFETCH(QString, obstacle);
        QFETCH(QString, refusal);
        Window win({{QStringLiteral("FullCheck"), 0}});
        win.w->show();
        win.open(page);
        // The page's event table names the dataset, and the dataset names the table that rows are
        // written to.
        const recordevents::RecordEventTable* row = recordevents::recordEventTable(page);
        Dataset* ds = CRIXDataModule->dataset(QLatin1String(row->dataset));
        const QString table = ds->updateTable();
        // The count before the New is taken so the result can be shown to be one new row or none.
        const int before = win.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
        RecordToolbar* bar = win.w->toolbar(page);
        QTabWidget* pc = win.w->pageControl(page);
        // New must put the dataset in Insert before anything is typed.
        bar->action(R::New)->trigger();
        QCOMPARE(ds->state(), DatasetState::Insert);
        // The smallest record the page takes.
        const QList<std::pair<QString, QString>> basics = page == 8
            ? QList<std::pair<QString, QString>>{{QStringLiteral("eFirstName8"), QStringLiteral("Maeve")}, {QStringLiteral("eLastName8"), QStringLiteral("Byrne")}}
            : QList<std::pair<QString, QString>>{{QStringLiteral("eProviderName11"), QStringLiteral("Alpha IT")}};
        // Keys are sent to each basic box in turn, filling the fields the page requires.
        for (const auto& [name, text] : basics)
            QTest::keyClicks(win.w->control(page, name), text);

        QWidget* target = win.w->control(page, control);
        QVERIFY(target);
        // The target's tab is brought to the front so that focus and key events reach it.
        pc->setCurrentIndex(tabOf(pc, target));
        target->setFocus(Qt::OtherFocusReason);
        auto* line = qobject_cast<QLineEdit*>(target);
        auto* rich = qobject_cast<DbRichEdit*>(target);
        QVERIFY(line || rich);
        // Selecting everything first makes the typed, pasted or deleted text replace the box's
        // content.
        if (line)
            line->selectAll();
        if (paste) {
            QGuiApplication::clipboard()->setText(input);
            // Ctrl+V pastes what was just placed on the clipboard.
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        } else if (input.isEmpty()) {
            QTest::keyClick(target, Qt::Key_Delete);
        } else {
            QTest::keyClicks(target, input);
        }
        // What the box holds after the input. For example, 300 typed characters into a narrower
        // column leave at most the field's size.
        const QString shown = line ? line->text() : rich->toPlainText();
        if (line) {
            // The field's declared size bounds the box, so paste and typing can never leave more
            // than the column holds.
            const int size = ds->fieldByName(qobject_cast<DbLineEdit*>(line)->dataField()).size();
            QVERIFY(size > 0);
            QVERIFY2(shown.size() <= size, qPrintable(QString::number(shown.size())));
            QVERIFY(!shown.contains(QLatin1Char('\n')));
        }

        QString warning;
        {
            // The guards live only inside this block, so leaving it lifts the protection before
            // the retry below.
            std::unique_ptr<test::WriteProtect> folder, file;
            if (obstacle == QLatin1String("locked")) {
                // A short wait for the lock, as the program's is long.
                setUpConnection(QSqlDatabase::database(TCRIXDataModule::connectionName()), 200);
                // Opens an immediate transaction through the test's connection, taking SQLite's
                // write lock while Save runs.
                win.run(QStringLiteral("BEGIN IMMEDIATE"));
            }
            if (obstacle == QLatin1String("write-protected")) {
                folder = std::make_unique<test::WriteProtect>(QFileInfo(win.dbPath).absolutePath());
                file = std::make_unique<test::WriteProtect>(win.dbPath);
                // The row is skipped where the file system will not protect the folder or the
                // file.
                if (!folder->isProtected() || !file->isProtected())
                    QSKIP("the database cannot be write-protected here");
            }
            warning = save(win, page);
            // The rollback releases the lock before the retry after this block.
            if (obstacle == QLatin1String("locked"))
                win.run(QStringLiteral("ROLLBACK"));
        }
        if (refusal.isEmpty()) {
            QCOMPARE(warning, QString());
            QCOMPARE(win.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), before + 1);
            const QString field = line ? qobject_cast<DbLineEdit*>(line)->dataField() : rich->dataField();
            // Reads back the one new row by its key value.
            const QString stored = win.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                                  .arg(field, table, ds->keyField(), ds->keyValue().toString()))
                                       .toString();
            if (line) {
                QCOMPARE(stored, shown);
            } else {
                // The rich editor stores RTF, so the stored text is loaded into a fresh editor and
                // its plain text is compared with the input.
                RichEdit reread;
                QVERIFY(reread.loadRtf(stored));
                QCOMPARE(reread.toPlainText(), input);
            }
            return;
        }
        // Checked with contains, since the shown warning may include more than the expected text.
        QVERIFY2(warning.contains(refusal), qPrintable(warning));
        // A refusal leaves the new record in Insert with Save and Undo on, the target's text
        // unchanged, the first basic field intact, and no row added.
        QCOMPARE(ds->state(), DatasetState::Insert);
        QVERIFY(win.w->FEditMode);
        QVERIFY(bar->action(R::Save)->isEnabled() && bar->action(R::Undo)->isEnabled());
        QCOMPARE(line ? line->text() : rich->toPlainText(), shown);
        QCOMPARE(qobject_cast<QLineEdit*>(win.w->control(page, basics.first().first))->text(), basics.first().second);
        QCOMPARE(win.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), before);
        // With the lock rolled back or the protection lifted, the same unsaved record must store
        // on a second Save.
        if (!obstacle.isEmpty()) {
            // Writable again, the same record saves.
            QCOMPARE(save(win, page), QString());
            QCOMPARE(win.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), before + 1);
        }
    }
};

// Creates the application and runs every slot; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestRecordPageCommands)
#include "tst_recordpagecommands.moc"
