// A plan database the program can only read, through the whole program: the
// user is told once why, every part shows the data, and nothing offers a
// change (no New, Edit, Delete, Undo or Save, no pick-list editor, no key
// that edits) nor answers one with an error.

#include "ShellDriver.h"
#include "TestSupport.h"
#include "WriteProtect.h"
#include "PickListEditor.h"
#include "Part2PanelBuilder.h"
#include "Part2Pages.h"
#include "RecordToolbar.h"
#include "uMain.h"
#include "uPart2.h"
#include "uPart5.h"

#include "crixSpeedButton.h"
#include "data/Dataset.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace crix;

namespace {

const QString kNotice = QStringLiteral("CRIX can read the plan database but cannot save changes to it");

struct ReadOnlyShell {
    ReadOnlyShell()
    {
        dbPath = test::installDeliveredDatabase(iso.folder());
        auto values = test::installedSettings(iso.folder());
        values[QStringLiteral("PartNo")] = 2;
        values[QStringLiteral("Menu2")] = 2408;
        iso.set(values);
        file = std::make_unique<test::WriteProtect>(dbPath);
        folder = std::make_unique<test::WriteProtect>(iso.folder() + QStringLiteral("/data"));
        w = std::make_unique<TfrmMainCRIX>();
        w->resize(1024, 768);
        w->show();
        test::settle();
    }
    ~ReadOnlyShell()
    {
        w.reset();
        folder.reset();
        file.reset();
    }
    bool isProtected() const { return file->isProtected() && folder->isProtected(); }
    int notices() const
    {
        int n = 0;
        for (const MessageRecord& m : dialogs.shown())
            n += m.text.startsWith(kNotice) ? 1 : 0;
        return n;
    }
    // Every message but the read-only notice.
    QStringList others() const
    {
        QStringList out;
        for (const MessageRecord& m : dialogs.shown())
            if (!m.text.startsWith(kNotice))
                out << m.text;
        return out;
    }
    void showPart(int part)
    {
        w->partButton(part)->click();
        test::settle();
    }

    test::ManualTime time;
    test::IsolatedSettings iso;
    test::ScriptedDialogs dialogs;
    QString dbPath;
    std::unique_ptr<test::WriteProtect> file, folder;
    std::unique_ptr<TfrmMainCRIX> w;
};

// The roles that would change a record.
const QList<RecordToolbar::Role> kChanging = {RecordToolbar::New, RecordToolbar::Edit, RecordToolbar::Undo,
                                               RecordToolbar::Save, RecordToolbar::Delete};

} // namespace

class TestReadOnlyDatabase : public QObject {
    Q_OBJECT
private slots:
    void everyPartOnlyShowsTheData()
    {
        ReadOnlyShell shell;
        if (!shell.isProtected())
            QSKIP("the database cannot be write-protected here");
        QVERIFY(frmPart2);

        // The guided analysis: every page that holds data, its tool bar and
        // its keys.
        for (const Part2DataPage& row : part2DataPages()) {
            const int page = row.page;
            frmPart2->LoadPage(2400 + page);
            QCoreApplication::processEvents();
            const QString where = QStringLiteral("page %1").arg(page);
            RecordToolbar* bar = frmPart2->toolbar(page); // none on the computer summary
            for (RecordToolbar::Role role : kChanging)
                if (QAction* a = bar ? bar->action(role) : nullptr)
                    QVERIFY2(!a->isEnabled(), qPrintable(where + QStringLiteral(": ") + RecordToolbar::caption(role)));
            // The keys of the commands and typing into an edit box change
            // nothing and say nothing.
            for (const QKeyCombination key : {QKeyCombination(Qt::ControlModifier, Qt::Key_E), QKeyCombination(Qt::ControlModifier, Qt::Key_N),
                                              QKeyCombination(Qt::ControlModifier, Qt::Key_Delete)})
                QTest::keyClick(frmPart2, key.key(), key.keyboardModifiers());
            for (QLineEdit* edit : frmPart2->panel(page)->panel->findChildren<QLineEdit*>())
                if (edit->isVisible() && edit->isEnabled()) {
                    const QString before = edit->text();
                    edit->setFocus();
                    QTest::keyClicks(edit, QStringLiteral("x"));
                    QCOMPARE(edit->text(), before);
                    break;
                }
            QVERIFY2(!frmPart2->FEditMode, qPrintable(where));
            QVERIFY2(shell.others().isEmpty(), qPrintable(where + QStringLiteral(": ") + shell.others().join(QLatin1Char('|'))));
        }

        // The training and the appendices read no database and still work.
        for (int part : {1, 4}) {
            shell.showPart(part);
            QVERIFY(shell.w->partWindow(part));
            QVERIFY2(shell.others().isEmpty(), qPrintable(shell.others().join(QLatin1Char('|'))));
        }

        // The tools: every pick list is shown and cannot be edited, by its
        // buttons or in its grid.
        shell.showPart(5);
        QVERIFY(frmPart5);
        for (int page = 9; page <= 17; ++page) {
            frmPart5->LoadPage(5400 + page);
            QCoreApplication::processEvents();
            TPickListEditor* e = frmPart5->pickList(page);
            QVERIFY(e);
            QVERIFY(e->table()->isActive());
            QVERIFY(e->table()->recordCount() > 0);
            for (QToolButton* b : {e->btnNew, e->btnEdit, e->btnUndo, e->btnSave, e->btnDel})
                QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
            QTableView* grid = e->grid();
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_F2);
            QTest::keyClicks(grid, QStringLiteral("abc"));
            QWidget* focus = QApplication::focusWidget();
            QVERIFY2(!(qobject_cast<QLineEdit*>(focus) && grid->isAncestorOf(focus)), qPrintable(grid->objectName()));
            QCOMPARE(e->table()->state(), DatasetState::Browse);
            QVERIFY2(shell.others().isEmpty(), qPrintable(shell.others().join(QLatin1Char('|'))));
        }

        // Told once, in plain words, for the whole program.
        QCOMPARE(shell.notices(), 1);
        shell.w->grab().save(QStringLiteral(CRIX_BINARY_DIR "/screenshots/readonly-part5.png"));
    }

    // Once the file can be written again, the next page opened edits as usual.
    void writableAgainEditsFromTheNextPage()
    {
        ReadOnlyShell shell;
        if (!shell.isProtected())
            QSKIP("the database cannot be write-protected here");
        frmPart2->LoadPage(2404);
        QVERIFY(!frmPart2->toolbar(4)->action(RecordToolbar::Edit)->isEnabled());
        frmPart2->LoadPage(2408);
        QVERIFY(!frmPart2->toolbar(8)->action(RecordToolbar::New)->isEnabled());
        shell.folder->release();
        shell.file->release();
        frmPart2->LoadPage(2404);
        QVERIFY(frmPart2->toolbar(4)->action(RecordToolbar::Edit)->isEnabled());
        frmPart2->LoadPage(2408);
        QVERIFY(frmPart2->toolbar(8)->action(RecordToolbar::New)->isEnabled());
    }
};

QTEST_MAIN(TestReadOnlyDatabase)
#include "tst_readonlydatabase.moc"
