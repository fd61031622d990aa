// The appendices window: document pages in the built-in viewer, the two
// warnings and what a failed page leaves on screen, bad appendix files, the
// reload behind "Reloading Document" after re-docking, the Shift page keys,
// and the two exported entry points.

#include "ExternalTools.h"
#include "AppendixFixture.h"

#include "AppendixDocuments.h"
#include "uMain.h"
#include "uPart4.h"
#include "uProgressBar3.h"

#include "dialogs/MessageDialog.h"
#include "docking/DockPanel.h"
#include "firststart/FirstStart.h"
#include "pdf/PdfViewer.h"
#include "richviews/RichView.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QLabel>
#include <QPdfDocument>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <dlfcn.h>
#include <memory>
#include <sys/stat.h>

using namespace crix;
using LoadResult = PdfViewer::LoadResult;

namespace {

// Holds one appendices window, shown at 900x700, for tests that do not need the main window.
struct Window {
    explicit Window(bool viewer = true)
    {
        w = std::make_unique<TfrmPart4>();
        // Makes this the window in frmPart4. In executeButton, ExecuteButton does nothing before a
        // Window exists and sends page moves once one does.
        frmPart4 = w.get();
        // Decides whether document pages go to the viewer. noViewer clears it after a first page,
        // to reach the warning with help context 8.
        w->FPdfAvailable = viewer;
        w->resize(900, 700);
        w->show();
    }
    ~Window()
    {
        // The pattern's destructor writes the page settings: keep it inside
        // the fixture's settings.
        w.reset();
    }
    // True only when the viewer sheet tab1 is current and the viewer holds a loaded document.
    // noViewer shows that tab1 can be current with nothing loaded.
    bool showsDocument() const
    {
        return w->PageControl1->currentWidget() == w->tab1 && w->WebBrowser->hasDocument();
    }
    // The first page's text as the viewer's document holds it.
    QString firstPageText() const
    {
        // Reads page 0, the first page, and only when a document is loaded; otherwise it gives an
        // empty string.
        return w->WebBrowser->hasDocument() ? w->WebBrowser->document()->getAllText(0).text() : QString();
    }
    std::unique_ptr<TfrmPart4> w;
};

// A failed QVERIFY here returns from this helper only. The failure is recorded and the calling
// test goes on with the file unwritten. Truncate empties an existing file first, so a shorter
// write leaves no tail of the old bytes.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Gives an empty array when the file cannot be opened.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestAppendixWindow : public QObject {
    Q_OBJECT
private slots:
    // Every test runs the reloading window's timer at a 5 ms interval so its pause passes quickly;
    // cleanup sets the interval back to 0 after each test.
    void init() { TfrmProgressBar3::setIntervalForTesting(5); }
    void cleanup() { TfrmProgressBar3::setIntervalForTesting(0); }

    // Every document page shows its own file on the viewer sheet, with the
    // page label, the status text and no dialog.
    void documentPages_data()
    {
        QTest::addColumn<int>("pageNo");
        // Pages 5 to 13 are the document pages, the same range writeAllDocuments fills.
        for (int page = 5; page <= 13; ++page)
            QTest::addRow("page %d", page) << page;
    }
    void documentPages()
    {
        QFETCH(int, pageNo);
        // Each data row gets its own temporary program folder and settings, so no row sees
        // another's files.
        test::AppendixProgram program;
        program.writeAllDocuments();
        Window win;
        // Page ids are 4400 plus the page number, for example 4405 for page 5.
        win.w->LoadPage(4400 + pageNo);
        QVERIFY(win.showsDocument());
        QCOMPARE(win.w->WebBrowser->fileName(), program.documentPath(pageNo));
        // writeAllDocuments gives every document two pages.
        QCOMPARE(win.w->WebBrowser->pageCount(), 2);
        QVERIFY(win.firstPageText().contains(QStringLiteral("Document %1").arg(pageNo)));
        // The label counts against 19 pages whatever the page shown.
        QCOMPARE(win.w->lblPageNo->text(), QStringLiteral("Page %1 of 19").arg(pageNo));
        QCOMPARE(win.w->statusText(), QStringLiteral("PDF Document."));
        QCOMPARE(program.dialogs.count(), 0);
    }

    // Without a viewer: one warning with help context 8, whether or not the
    // file is there (it is not even looked for), and an empty viewer even
    // when the page before showed a document.
    void noViewer_data()
    {
        QTest::addColumn<bool>("filePresent");
        QTest::newRow("file present") << true;
        QTest::newRow("file missing") << false;
    }
    void noViewer()
    {
        QFETCH(bool, filePresent);
        test::AppendixProgram program;
        program.writeAllDocuments();
        // Only page 6's file goes; page 5 stays so that a document is showing before the viewer is
        // turned off.
        if (!filePresent)
            QFile::remove(program.documentPath(6));
        Window win;
        win.w->LoadPage(4405);
        QVERIFY(win.showsDocument());
        // Turning the viewer off only after a document is showing proves the empty viewer below is
        // cleared, not left over from the start.
        win.w->FPdfAvailable = false;
        win.w->LoadPage(4406);
        // Exactly one warning in both rows, because the file is not looked for when there is no
        // viewer.
        QCOMPARE(program.dialogs.count(), 1);
        const MessageRecord shown = program.dialogs.shown().first();
        QCOMPARE(shown.type, MsgType::Warning);
        QCOMPARE(shown.helpContext, 8);
        QCOMPARE(shown.buttons, mbOK | mbHelp);
        QCOMPARE(displayText(shown.text),
                 QStringLiteral("CRIX cannot find a copy of Adobe on this computer.\nAdobe is required to view this "
                                "document.\nPlease see Part T - Tools & Preferences for further help."));
        // The viewer sheet stays current, but the viewer holds no document.
        QVERIFY(!win.w->WebBrowser->hasDocument());
        QCOMPARE(win.w->PageControl1->currentWidget(), win.w->tab1);
        // The page's own label and status text are shown all the same.
        QCOMPARE(win.w->lblPageNo->text(), QStringLiteral("Page 6 of 19"));
        QCOMPARE(win.w->statusText(), QStringLiteral("PDF Document."));
    }

    // A file that cannot be shown: a warning (help context 92) that names the
    // file, and the viewer cleared of the document the page before showed.
    void badFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected"); // the warning's last line
        // An empty expectation means the warning's first line says the document is missing, rather
        // than giving a reason on its last line.
        QTest::newRow("missing") << "missing" << "";
        QTest::newRow("folder missing") << "no folder" << "";
        QTest::newRow("0 bytes") << "empty" << "The file is damaged or is not a PDF document.";
        QTest::newRow("truncated") << "truncated" << "The file is damaged or is not a PDF document.";
        QTest::newRow("not a PDF") << "text" << "The file is damaged or is not a PDF document.";
        QTest::newRow("PDF header, garbage body") << "garbage" << "The file is damaged or is not a PDF document.";
        QTest::newRow("a folder") << "folder" << "It is a folder or a device, not a document file.";
        QTest::newRow("a pipe") << "fifo" << "It is a folder or a device, not a document file.";
        QTest::newRow("password") << "encrypted" << "It is protected by a password.";
    }
    void badFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        test::AppendixProgram program;
        program.writeAllDocuments();
        const QString path = program.documentPath(7);
        // Keeps the good document's bytes before the file is removed, for the truncated and
        // encrypted rows.
        const QByteArray good = fileBytes(path);
        Window win;
        // Page 6 loads first, so there is a document for the failure on page 7 to clear.
        win.w->LoadPage(4406);
        QVERIFY(win.showsDocument());

        // Every row starts with no file at page 7's path; the "missing" row changes nothing more.
        QFile::remove(path);
        // Removing the whole folder also removes page 8's file, which is why this row returns
        // before the last check.
        if (kind == QLatin1String("no folder"))
            QDir(program.program.path() + QStringLiteral("/appendices")).removeRecursively();
        else if (kind == QLatin1String("empty"))
            writeBytes(path, {});
        else if (kind == QLatin1String("truncated"))
            writeBytes(path, good.left(good.size() * 2 / 3));
        else if (kind == QLatin1String("text"))
            writeBytes(path, "Minutes of the planning meeting\n");
        else if (kind == QLatin1String("garbage"))
            writeBytes(path, QByteArray("%PDF-1.4\n") + QByteArray(4000, 'x') + "\n%%EOF\n");
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == QLatin1String("encrypted")) {
            // The good copy is written beside the appendices folder, because qpdf needs a separate
            // input file.
            const QString plain = program.program.path() + QStringLiteral("/plain.pdf");
            writeBytes(plain, good);
            // Encrypts that copy to page 7's path with a user password, an owner password and a
            // 256-bit key.
            const int rc = QProcess::execute(crix::test::findTool(QStringLiteral("qpdf")), {QStringLiteral("--encrypt"), QStringLiteral("secret"),
                                                                      QStringLiteral("owner"), QStringLiteral("256"),
                                                                      QStringLiteral("--"), plain, path});
            // Any nonzero result skips the row, including the -2 that QProcess::execute gives when
            // qpdf cannot be started.
            if (rc != 0)
                QSKIP("the qpdf command is not installed");
        }

        win.w->LoadPage(4407);
        QCOMPARE(program.dialogs.count(), 1);
        const MessageRecord shown = program.dialogs.shown().first();
        QCOMPARE(shown.helpContext, 92);
        QCOMPARE(shown.type, MsgType::Warning);
        // The path must stand as a whole line of the displayed text.
        const QStringList lines = displayText(shown.text).split(QLatin1Char('\n'));
        QVERIFY2(lines.contains(path), qPrintable(shown.text));
        if (expected.isEmpty())
            QCOMPARE(lines.first(), QStringLiteral("This document appears to be missing."));
        else
            QCOMPARE(lines.last(), expected);
        // The viewer keeps a document object but with zero pages, so nothing of page 6 is left on
        // screen.
        QVERIFY(!win.w->WebBrowser->hasDocument());
        QCOMPARE(win.w->WebBrowser->document()->pageCount(), 0);
        // The label still moves to page 7 even though its document failed.
        QCOMPARE(win.w->lblPageNo->text(), QStringLiteral("Page 7 of 19"));

        // The next good page shows its document again.
        if (kind == QLatin1String("no folder"))
            return;
        // Page 8 then loads with no further warning: a failed page leaves the window usable.
        win.w->LoadPage(4408);
        QVERIFY(win.showsDocument());
        QCOMPARE(program.dialogs.count(), 1);
    }

    // The names the string table gives can only lead into the appendices
    // folder of the program folder.
    void documentPath_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // A program folder gets its slash whether or not it ends with one.
        QTest::newRow("plain") << "/opt/crix/" << "guide.pdf" << "/opt/crix/appendices/guide.pdf";
        QTest::newRow("no trailing slash") << "/opt/crix" << "guide.pdf" << "/opt/crix/appendices/guide.pdf";
        QTest::newRow("dots inside a name") << "/opt/crix/" << "guide.v2.pdf" << "/opt/crix/appendices/guide.v2.pdf";
        QTest::newRow("no program folder") << "" << "guide.pdf" << "";
        QTest::newRow("no name") << "/opt/crix/" << "" << "";
        // A name that could point outside the appendices folder gives an empty path, like an empty
        // folder or name; this covers parent references, bare dots, subfolders, absolute paths and
        // backslashes.
        QTest::newRow("parent folder") << "/opt/crix/" << "../secret.pdf" << "";
        QTest::newRow("just dots") << "/opt/crix/" << ".." << "";
        QTest::newRow("subfolder") << "/opt/crix/" << "a/guide.pdf" << "";
        QTest::newRow("absolute") << "/opt/crix/" << "/etc/passwd" << "";
        QTest::newRow("backslash") << "/opt/crix/" << "a\\guide.pdf" << "";
    }
    void documentPath()
    {
        QFETCH(QString, program);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // Calls the path builder directly, with no window or settings involved.
        QCOMPARE(appendix::documentPath(program, name), expected);
    }

    // A window whose program folder setting is empty finds no document.
    void emptyProgramFolder()
    {
        test::AppendixProgram program;
        program.writeAllDocuments();
        // Replaces ProgramLocation, which the fixture pointed at the temporary folder, with an
        // empty value.
        program.iso.set({{QStringLiteral("ProgramLocation"), QString()}});
        Window win;
        win.w->LoadPage(4405);
        QCOMPARE(program.dialogs.count(), 1);
        QCOMPARE(program.dialogs.shown().first().helpContext, 92);
        // Page 5 is reported missing even though its file exists under the temporary folder.
        QVERIFY(displayText(program.dialogs.shown().first().text).startsWith(QStringLiteral("This document appears to be missing.")));
        QVERIFY(!win.w->WebBrowser->hasDocument());
    }

    // A program moved to another folder since its settings were written:
    // the start works its folder out from the program, and the appendices
    // are found there.
    void movedProgramFindsItsAppendices()
    {
        test::AppendixProgram program;
        program.writeAllDocuments();
        // Ends in a slash, the same form the fixture writes into ProgramLocation and the
        // comparison below expects.
        const QString folder = program.path() + QLatin1Char('/');
        // Gives the folder help and database subfolders and a copy of the installed crix2.mdb,
        // besides the appendices written above.
        QVERIFY(QDir(folder).mkpath(QStringLiteral("help")));
        QVERIFY(QDir(folder).mkpath(QStringLiteral("database")));
        QVERIFY(QFile::copy(test::shareDir() + QStringLiteral("/database/crix2.mdb"), folder + QStringLiteral("database/crix2.mdb")));
        // A location that does not exist, as left by a program that has since moved.
        program.iso.set({{QStringLiteral("ProgramLocation"), QStringLiteral("/nonexistent/crix-before-the-move/share/crix/")}});
        FirstStart::run(folder);
        // After the start, the stored location is the folder passed to FirstStart::run.
        QCOMPARE(Settings().value(setting::ProgramLocation), folder);
        Window win;
        win.w->LoadPage(4405);
        QCOMPARE(program.dialogs.count(), 0);
        QVERIFY(win.showsDocument());
        QCOMPARE(win.w->WebBrowser->fileName(), program.documentPath(5));
    }

    // Re-docking on a document page shows the document again behind the
    // modal "Reloading Document" window, which then goes away; on a text
    // page nothing is reloaded and no window appears.
    void endDock_data()
    {
        QTest::addColumn<int>("pageNo");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("page 9") << 9 << true;
        // Pages 15 and 0 are text pages, so re-docking on them reloads nothing.
        QTest::newRow("page 15") << 15 << false;
        QTest::newRow("page 0") << 0 << false;
    }
    void endDock()
    {
        QFETCH(int, pageNo);
        QFETCH(bool, reloads);
        test::AppendixProgram program;
        program.writeAllDocuments();
        Window win;
        win.w->LoadPage(4400 + pageNo);
        // Any documentChanged signal during EndDock counts as a reload.
        QSignalSpy changes(win.w->WebBrowser, &PdfViewer::documentChanged);
        QString modalTitle;
        QString modalLabel;
        QTimer probe;
        probe.setInterval(1);
        // Records the title and the lblReport text of whatever modal widget is active. A timer
        // fires only while an event loop runs, so these stay empty unless EndDock runs one.
        connect(&probe, &QTimer::timeout, [&] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                modalTitle = m->windowTitle();
                if (auto* l = m->findChild<QLabel*>(QStringLiteral("lblReport")))
                    modalLabel = l->text();
            }
        });
        probe.start();
        win.w->EndDock();
        probe.stop();
        QCOMPARE(changes.count() > 0, reloads);
        QCOMPARE(win.w->WebBrowser->hasDocument(), reloads);
        QCOMPARE(modalTitle, reloads ? QStringLiteral("Reloading Document") : QString());
        QCOMPARE(modalLabel, reloads ? QStringLiteral("Reloading document . . . ") : QString());
        // findChild still finds a hidden child, so the reloading window must be deleted, not just
        // hidden, by the time EndDock returns.
        QVERIFY(!win.w->findChild<TfrmProgressBar3*>());
        QCOMPARE(program.dialogs.count(), 0);
    }

    // A reload whose document has gone warns, and the pause still ends.
    void endDockWithMissingDocument()
    {
        test::AppendixProgram program;
        program.writeAllDocuments();
        Window win;
        win.w->LoadPage(4409);
        // Removed after the page has loaded, so only the reload finds it gone.
        QFile::remove(program.documentPath(9));
        win.w->EndDock();
        QCOMPARE(program.dialogs.count(), 1);
        QCOMPARE(program.dialogs.shown().first().helpContext, 92);
        QVERIFY(!win.w->WebBrowser->hasDocument());
        // The reloading window is gone even though the reload failed.
        QVERIFY(!win.w->findChild<TfrmProgressBar3*>());
    }

    // In the program: a window floated on a document page and closed by the
    // user goes back into the dock and shows its document again.
    void floatedAndDockedBack()
    {
        test::IsolatedSettings iso;
        auto values = test::installedSettings(iso.folder());
        values[QStringLiteral("PartNo")] = 4;
        // Menu4 is the page id the main window opens Part A on.
        values[QStringLiteral("Menu4")] = 4409;
        iso.set(values);
        test::ScriptedDialogs dialogs;
        auto main = std::make_unique<TfrmMainCRIX>();
        QSignalSpy shown(main.get(), &TfrmMainCRIX::pageShown);
        // Waits for the first page before the window is shown; the spy's second argument is the
        // page id.
        QTRY_COMPARE(shown.count(), 1);
        QCOMPARE(shown.first().at(1).toInt(), 4409);
        main->show();
        QPointer<TfrmPart4> w = frmPart4;
        QVERIFY(w);
        QVERIFY(w->WebBrowser->hasDocument());
        const QString file = w->WebBrowser->fileName();
        QVERIFY(file.endsWith(test::documentName(9)));

        // Floats the window on its own; closing its window handle below is how a user closes it.
        DockPanel::undock(w);
        QVERIFY(w->isWindow());
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Made after the undock, so it counts only the reload on re-docking.
        QSignalSpy reloaded(w->WebBrowser, &PdfViewer::documentChanged);
        w->windowHandle()->close();
        QCoreApplication::processEvents();
        // The QPointer confirms the close re-docked the window rather than deleting it.
        QVERIFY(w);
        QVERIFY(DockPanel::isDocked(w));
        QVERIFY(reloaded.count() > 0);
        QCOMPARE(w->WebBrowser->fileName(), file);
        QCOMPARE(w->PageControl1->currentWidget(), w->tab1);
        QVERIFY(!w->findChild<TfrmProgressBar3*>());
        QCOMPARE(dialogs.count(), 0);
        main.reset();
    }

    // The window's own count: 2, 25, 48, 71, then 94 closes it; the bar
    // never goes past its range.
    void reloadingWindowTicks()
    {
        // A plain owner widget, so no program window is needed.
        QWidget owner;
        TfrmProgressBar3 bar(&owner);
        // With its timer stopped, the test drives each tick by calling TimerTimer itself.
        bar.Timer->stop();
        QCOMPARE(bar.windowTitle(), QStringLiteral("Reloading Document"));
        // Starts at 2; each tick adds 23, giving 25, 48, 71 and then 94.
        QCOMPARE(bar.ProgressBar->value(), 2);
        QCOMPARE(bar.ProgressBar->maximum(), 100);
        bar.show();
        const QList<int> expected{25, 48, 71};
        for (int position : expected) {
            bar.TimerTimer();
            QCOMPARE(bar.position(), position);
            QCOMPARE(bar.ProgressBar->value(), position);
            QVERIFY(bar.isVisible());
        }
        // The tick that reaches 94 hides the window.
        bar.TimerTimer();
        QCOMPARE(bar.position(), 94);
        QVERIFY(!bar.isVisible());
        // The count goes on to 117, while the bar stays at its maximum of 100.
        bar.TimerTimer();
        QCOMPARE(bar.position(), 117);
        QCOMPARE(bar.ProgressBar->value(), 100);
    }

    // Shift with End, Home, Left or Right turns the pages from wherever the
    // focus is in the window; anything else passes on to the control.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("message"); // 0: no page move
        // lParam is the page the move heads to from page 3: 2 for prior and 4 for next, with 0 for
        // first and last.
        QTest::addColumn<int>("lParam");
        const int shift = Qt::ShiftModifier;
        QTest::newRow("Shift+End") << int(Qt::Key_End) << shift << WM_PART_LASTPAGE << 0;
        QTest::newRow("Shift+Home") << int(Qt::Key_Home) << shift << WM_PART_FIRSTPAGE << 0;
        QTest::newRow("Shift+Left") << int(Qt::Key_Left) << shift << WM_PART_PRIORPAGE << 2;
        QTest::newRow("Shift+Right") << int(Qt::Key_Right) << shift << WM_PART_NEXTPAGE << 4;
        // The keypad flag does not stop Shift+Right from counting.
        QTest::newRow("Shift+Right keypad") << int(Qt::Key_Right) << int(shift | Qt::KeypadModifier) << WM_PART_NEXTPAGE << 4;
        QTest::newRow("End") << int(Qt::Key_End) << 0 << 0 << 0;
        QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 0 << 0;
        // Any extra modifier, or any key besides End, Home, Left and Right, gives no page move.
        QTest::newRow("Ctrl+Shift+End") << int(Qt::Key_End) << int(shift | Qt::ControlModifier) << 0 << 0;
        QTest::newRow("Alt+Shift+Left") << int(Qt::Key_Left) << int(shift | Qt::AltModifier) << 0 << 0;
        QTest::newRow("Shift+Up") << int(Qt::Key_Up) << shift << 0 << 0;
        QTest::newRow("Shift+Page Down") << int(Qt::Key_PageDown) << shift << 0 << 0;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, message);
        QFETCH(int, lParam);
        test::AppendixProgram program;
        Window win;
        win.w->LoadPage(4403);
        // Drops whatever was received before the key presses, so only key moves are counted.
        program.receiver.received.clear();
        // Sends the same key to both the page view and the help view.
        for (QWidget* target : {static_cast<QWidget*>(win.w->rvPage), static_cast<QWidget*>(win.w->rvHelp)}) {
            // Reset before each target so that both start from page 3, whatever the previous press
            // did.
            win.w->FPageNo = 3;
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            const QList<test::PartMessage> moves = program.receiver.pageMoves();
            if (message == 0)
                QCOMPARE(moves.size(), 0);
            else
                QCOMPARE(moves, (QList<test::PartMessage>{{message, 4, lParam}}));
            program.receiver.received.clear();
        }
        // Keys in another window are not this window's business.
        QWidget other;
        other.show();
        // Shift+End in an unrelated window must reach this window's receiver as nothing.
        QTest::keyClick(&other, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(program.receiver.pageMoves().size(), 0);
    }

    // Execute docks a window into the control it is given and returns 0;
    // called again, it docks the same window rather than making a second.
    void execute()
    {
        test::AppendixProgram program;
        program.writeAllDocuments();
        QWidget host;
        host.resize(800, 600);
        host.show();
        // No window may exist yet, so each Execute call here has to make or reuse one itself.
        QVERIFY(!frmPart4);
        QCOMPARE(Execute(&host), 0);
        QPointer<TfrmPart4> first = frmPart4;
        QVERIFY(first);
        QCOMPARE(first->parentWidget(), &host);
        QVERIFY(first->isVisible());
        // Retried, because the window takes the host's size only once layout has run.
        QTRY_COMPARE(first->size(), host.size());
        // No page is loaded, and the window knows of no viewer.
        QCOMPARE(first->lblPageNo->text(), QString());
        // Execute leaves the viewer off, so a document page warns with help context 8.
        QVERIFY(!first->FPdfAvailable);
        first->LoadPage(4405);
        QCOMPARE(program.dialogs.count(), 1);
        QCOMPARE(program.dialogs.shown().first().helpContext, 8);

        QWidget second;
        // A second call reparents the existing window into the new host instead of making another.
        QCOMPARE(Execute(&second), 0);
        QCOMPARE(frmPart4, first.data());
        QCOMPARE(first->parentWidget(), &second);
        // Deleting the window must leave frmPart4 null, so the next test starts with no window.
        delete first.data();
        QVERIFY(!frmPart4);
    }

    void executeButton_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("message"); // 0: nothing
        QTest::addColumn<int>("lParam");
        // Index 10 goes to the first page, 11 to the previous, 13 to the next and 14 to the last;
        // 12, 0 and -1 send nothing.
        QTest::newRow("10 first") << 10 << WM_PART_FIRSTPAGE << 0;
        QTest::newRow("11 previous") << 11 << WM_PART_PRIORPAGE << 15;
        QTest::newRow("12 nothing") << 12 << 0 << 0;
        QTest::newRow("13 next") << 13 << WM_PART_NEXTPAGE << 17;
        QTest::newRow("14 last") << 14 << WM_PART_LASTPAGE << 0;
        QTest::newRow("0 nothing") << 0 << 0 << 0;
        QTest::newRow("-1 nothing") << -1 << 0 << 0;
    }
    void executeButton()
    {
        QFETCH(int, index);
        QFETCH(int, message);
        QFETCH(int, lParam);
        test::AppendixProgram program;
        // Called before any Window exists, so it must send nothing.
        ExecuteButton(13); // no window: nothing happens
        QCOMPARE(program.receiver.pageMoves().size(), 0);
        Window win;
        // From page 16, previous and next head to 15 and 17.
        win.w->LoadPage(4416);
        program.receiver.received.clear();
        ExecuteButton(index);
        if (message == 0)
            QCOMPARE(program.receiver.pageMoves().size(), 0);
        else
            QCOMPARE(program.receiver.pageMoves(), (QList<test::PartMessage>{{message, 4, lParam}}));
    }

    // Both entry points can be found by their plain names.
    void exportedByPlainName()
    {
        // RTLD_DEFAULT searches the global symbols, so this finds the names only if they are
        // exported unmangled. The addresses must also be the functions themselves.
        void* execute = dlsym(RTLD_DEFAULT, "Execute");
        void* executeButton = dlsym(RTLD_DEFAULT, "ExecuteButton");
        QVERIFY(execute);
        QVERIFY(executeButton);
        QCOMPARE(execute, reinterpret_cast<void*>(&Execute));
        QCOMPARE(executeButton, reinterpret_cast<void*>(&ExecuteButton));
    }

    // The viewer's own bar pages through the document and zooms.
    void viewerBar()
    {
        test::AppendixProgram program;
        // A three-page document at page 5's path, so the bar can move in both directions.
        test::writePdf(program.documentPath(5), {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
        Window win;
        win.w->LoadPage(4405);
        PdfViewer* viewer = win.w->WebBrowser;
        auto* label = viewer->findChild<QLabel*>(QStringLiteral("lblPdfPage"));
        auto* prior = viewer->findChild<QToolButton*>(QStringLiteral("btnPdfPriorPage"));
        auto* next = viewer->findChild<QToolButton*>(QStringLiteral("btnPdfNextPage"));
        QCOMPARE(label->text(), QStringLiteral("Page 1 of 3"));
        // Prior is disabled on the first page.
        QVERIFY(!prior->isEnabled());
        next->click();
        next->click();
        // currentPage counts from 0: two clicks from the first page give 2, which the label shows
        // as page 3 of 3.
        QTRY_COMPARE(viewer->currentPage(), 2);
        QCOMPARE(label->text(), QStringLiteral("Page 3 of 3"));
        QVERIFY(!next->isEnabled());
        prior->click();
        QTRY_COMPARE(viewer->currentPage(), 1);

        // The zoom at load fits the page. Each step multiplies or divides it by 1.25, so one step
        // in and two out end at fitted/1.25.
        const qreal fitted = viewer->zoomFactor();
        viewer->findChild<QToolButton*>(QStringLiteral("btnPdfZoomIn"))->click();
        QVERIFY(qAbs(viewer->zoomFactor() - fitted * 1.25) < 0.01);
        viewer->findChild<QToolButton*>(QStringLiteral("btnPdfZoomOut"))->click();
        viewer->findChild<QToolButton*>(QStringLiteral("btnPdfZoomOut"))->click();
        QVERIFY(qAbs(viewer->zoomFactor() - fitted / 1.25) < 0.01);
        // Twenty further steps out stop at the floor of 0.25.
        for (int i = 0; i < 20; ++i)
            viewer->zoomOut();
        QCOMPARE(viewer->zoomFactor(), 0.25);

        // Clearing empties the label, disables Next and sets the current page to -1.
        viewer->clear();
        QCOMPARE(label->text(), QString());
        QVERIFY(!next->isEnabled());
        QCOMPARE(viewer->currentPage(), -1);
    }
};

// Runs each private slot in order, with init before it and cleanup after it.
QTEST_MAIN(TestAppendixWindow)
#include "tst_appendixwindow.moc"
