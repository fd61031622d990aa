// What the appendices deliver: every page has its texts, the menu lines
// build the tree the pages expect, the glossary covers the program's terms
// in the right ranges with references that lead somewhere, every link opens,
// and the delivered appendix documents are sound PDF files with their titles.

#include "ExternalTools.h"
#include "AppendixFixture.h"

#include "AppendixDocuments.h"
#include "Glossary.h"
#include "uMain.h"
#include "crixSpeedButton.h"
#include "uMenuNode.h"
#include "uPart4.h"
#include "uProgressBar3.h"

#include "docking/DockPanel.h"
#include "pdf/PdfViewer.h"
#include "resources/ContactDetails.h"
#include "richviews/RichView.h"
#include "uCommon2.h"

#include <QDir>
#include <QPdfDocument>
#include <QPdfView>
#include <QProcess>
#include <QPointer>
#include <QScrollBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>

using namespace crix;

namespace {

const QString kModule = QStringLiteral("crix_part4");

QString text(int id)
{
    return ModuleResources::string(kModule, id);
}

// The plain text of an RTF string, or a null string when it does not load.
QString plainText(int id)
{
    RichView view;
    if (!view.appendRtf(text(id)))
        return {};
    return view.document()->toPlainText();
}

QString run(const QString& program, const QStringList& args, int* rc = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000)) {
        if (rc)
            *rc = -1;
        return {};
    }
    if (rc)
        *rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct GlossaryEntry {
    QString term;
    QString definition;
};

// The entries of a glossary page: a paragraph in bold is a term, the
// paragraph after it its definition. The page's title comes first.
QList<GlossaryEntry> glossaryEntries(int pageId)
{
    QTextDocument doc;
    RichView view;
    view.appendRtf(text(pageId));
    QList<GlossaryEntry> entries;
    bool title = true;
    for (QTextBlock b = view.document()->begin(); b.isValid(); b = b.next()) {
        const QString t = b.text().trimmed();
        if (t.isEmpty())
            continue;
        bool bold = true;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().text().trimmed().isEmpty() && it.fragment().charFormat().fontWeight() < QFont::Bold)
                bold = false;
        }
        if (title) {
            title = false;
            continue;
        }
        if (bold)
            entries.append({t, {}});
        else if (!entries.isEmpty() && entries.last().definition.isEmpty())
            entries.last().definition = t;
    }
    return entries;
}

// "Maximum tolerable downtime (MTD)" is found as "maximum tolerable downtime".
QString termKey(QString term)
{
    term.remove(QRegularExpression(QStringLiteral("\\s*\\(.*\\)")));
    return term.trimmed().toLower();
}

// The anchors of a page text, in order.
QStringList links(const QTextDocument* doc)
{
    QStringList hrefs;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isAnchor() && (hrefs.isEmpty() || hrefs.last() != f.anchorHref()))
                hrefs.append(f.anchorHref());
        }
    }
    return hrefs;
}

// Whether a picture of a page holds dark pixels (text) in its upper half.
bool showsText(const QImage& img)
{
    for (int y = img.height() / 10; y < img.height() / 2; y += 2) {
        for (int x = img.width() / 10; x < img.width() * 9 / 10; x += 2) {
            if (qGray(img.pixel(x, y)) < 160)
                return true;
        }
    }
    return false;
}

// The real main window at 1024x768, opened on a page of Part A.
struct MainOnPartA {
    explicit MainOnPartA(int pageId)
    {
        auto values = test::installedSettings(iso.folder());
        values[QStringLiteral("PartNo")] = 4;
        values[QStringLiteral("Menu4")] = pageId;
        iso.set(values);
        main = std::make_unique<TfrmMainCRIX>();
        shown = std::make_unique<QSignalSpy>(main.get(), &TfrmMainCRIX::pageShown);
        main->resize(1024, 768);
        main->show();
    }
    ~MainOnPartA()
    {
        shown.reset();
        main.reset();
    }
    test::IsolatedSettings iso;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<TfrmMainCRIX> main;
    std::unique_ptr<QSignalSpy> shown;
};

} // namespace

class TestAppendixContent : public QObject {
    Q_OBJECT
private slots:
    // Each page has its page text or file name, its help text where one is
    // expected and its status text; nothing reads as unfinished.
    void pageTexts_data()
    {
        QTest::addColumn<int>("pageNo");
        for (int page = 0; page <= 19; ++page)
            QTest::addRow("page %d", page) << page;
    }
    void pageTexts()
    {
        QFETCH(int, pageNo);
        const int id = 4400 + pageNo;
        if (appendix::isDocumentPage(pageNo)) {
            const QString name = text(id);
            QVERIFY(name.endsWith(QLatin1String(".pdf")));
            const QString path = appendix::documentPath(test::shareDir(), name);
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
            QCOMPARE(text(id + 400), QStringLiteral("PDF Document."));
        } else {
            QVERIFY(plainText(id).trimmed().size() > 40);
            QCOMPARE(text(id + 400).isEmpty(), pageNo == 0);
        }
        const bool hasHelp = pageNo <= 5 || pageNo >= 14;
        QCOMPARE(!plainText(id + 200).trimmed().isEmpty(), hasHelp);
        QCOMPARE(text(id + 200).isEmpty(), !hasHelp);
        for (int s : {id, id + 200, id + 400}) {
            const QString t = plainText(s).isNull() ? text(s) : plainText(s);
            for (const char* word : {"TODO", "placeholder", "lorem", "Plese", "&&"})
                QVERIFY2(!t.contains(QLatin1String(word), Qt::CaseInsensitive), qPrintable(QString::number(s)));
        }
    }

    // The menu lines make the tree: one node per page from page 1, the
    // documents under the first one and the glossary ranges under the
    // glossary, and nothing after the last line.
    void menuLines()
    {
        for (int i = 0; i <= 18; ++i) {
            const TMenuNodeRec rec = ParseMenuNode(text(4000 + i));
            QCOMPARE(rec.pageId(), 4401 + i);
            QVERIFY(!rec.Title.isEmpty());
            QVERIFY(!rec.Hint.isEmpty());
            const int page = i + 1;
            const int parent = page == 1 ? -1 : page >= 6 && page <= 13 ? 4 : page >= 16 ? 14 : 0;
            const int image = page >= 5 && page <= 13 ? 12 : page >= 16 ? 15 : 27;
            QCOMPARE(rec.Parent, parent);
            QCOMPARE(rec.ImageIndex, image);
        }
        QVERIFY(text(4019).isEmpty());
    }

    // At least 80 terms, each on the page of its initial letter and in
    // alphabetical order, each with a definition; every term the program and
    // its plan rely on is there; every "See" leads to an entry.
    void glossaryRanges()
    {
        const QList<std::pair<QChar, QChar>> ranges{{'A', 'E'}, {'F', 'L'}, {'M', 'R'}, {'S', 'Z'}};
        QSet<QString> keys;
        QStringList references;
        int count = 0;
        for (int r = 0; r < ranges.size(); ++r) {
            const QList<GlossaryEntry> entries = glossaryEntries(4416 + r);
            QVERIFY(entries.size() >= 10);
            QString previous;
            for (const GlossaryEntry& e : entries) {
                const QChar initial = e.term.at(0).toUpper();
                QVERIFY2(initial >= ranges[r].first && initial <= ranges[r].second, qPrintable(e.term));
                QVERIFY2(previous.compare(e.term, Qt::CaseInsensitive) < 0, qPrintable(e.term));
                QVERIFY2(e.definition.size() > 8, qPrintable(e.term));
                previous = e.term;
                keys.insert(termKey(e.term));
                const QRegularExpression see(QStringLiteral("See (?:also: )?([^.]+)\\."));
                auto it = see.globalMatch(e.definition);
                while (it.hasNext()) {
                    for (const QString& ref : it.next().captured(1).split(QStringLiteral(", ")))
                        references.append(ref);
                }
            }
            count += entries.size();
        }
        QVERIFY2(count >= 80, qPrintable(QString::number(count)));
        for (const QString& ref : references)
            QVERIFY2(keys.contains(termKey(ref)), qPrintable(ref));

        const QStringList required{
            "Maximum tolerable downtime", "Maximum tolerable period of disruption", "Maximum acceptable outage",
            "Recovery time objective", "Recovery point objective", "Work recovery time",
            "Minimum business continuity objective", "Business continuity", "Business continuity management",
            "Business continuity management system", "Business impact analysis", "Prioritized activity",
            "Dependency", "Resource", "Risk assessment", "Hazard", "Resilience", "Interested party", "Gap analysis",
            "Preventive controls", "Business continuity plan", "Information system contingency plan",
            "Disaster recovery plan", "Continuity of operations plan", "Crisis communications plan",
            "Cyber incident response plan", "Occupant emergency plan", "Incident", "Disruption", "Emergency",
            "Crisis", "Disaster", "Activation", "Invocation", "Call tree", "Damage assessment", "Outage assessment",
            "Command centre", "Assembly area", "Emergency pack", "Battle box", "Emergency log", "Incident log",
            "Order of succession", "Delegation of authority", "Resumption", "Recovery", "Restoration",
            "Reconstitution", "Alternate site", "Hot site", "Warm site", "Cold site", "Mobile site", "Mirrored site",
            "Reciprocal agreement", "Manual workaround", "Backup", "Full backup", "Incremental backup",
            "Differential backup", "Alternate storage site", "Vital records", "Test", "Exercise",
            "Checklist exercise", "Walk-through", "Tabletop exercise", "Functional exercise", "Full-scale exercise",
            "Post-exercise report", "Plan maintenance", "Corrective action", "Management review",
            // the program's own words
            "Survival time", "Operational impact", "Criticality ranking", "Activation time",
            "Emergency operating site", "Critical business function", "Key personnel", "Backup set",
            "Incident management plan", "Information sheet"};
        for (const QString& term : required)
            QVERIFY2(keys.contains(termKey(term)), qPrintable(term));
    }

    // Every "See" and "See also" reference of the glossary is a link to its
    // term, and each leads to the page that holds the entry.
    void glossaryReferencesAreLinks()
    {
        int count = 0;
        for (int id = ::glossary::kFirstPageId; id <= ::glossary::kLastPageId; ++id) {
            RichView view;
            QVERIFY(view.appendRtf(text(id)));
            QStringList referenced;
            const QRegularExpression see(QStringLiteral("See (?:also: )?([^.]+)\\."));
            for (auto it = see.globalMatch(view.document()->toPlainText()); it.hasNext();)
                referenced << it.next().captured(1).split(QStringLiteral(", "));
            QStringList linked;
            for (const QString& href : links(view.document())) {
                QVERIFY2(::glossary::isTermLink(href), qPrintable(href));
                linked << ::glossary::termOfLink(href);
                QVERIFY2(::glossary::pageOf(kModule, linked.last()) != 0, qPrintable(href));
            }
            QCOMPARE(linked, referenced);
            count += linked.size();
        }
        QVERIFY(count >= 20);
    }

    // Clicking a reference in the real window: one on the same page selects
    // the entry and scrolls it to the top; one whose entry stands on another
    // page moves the main window's tree to that page, and the entry is shown
    // there. A link to no entry does nothing.
    void glossaryLinksGoToTheTerm()
    {
        MainOnPartA program(4417);
        QSignalSpy& shown = *program.shown;
        test::ScriptedDialogs& dialogs = program.dialogs;
        QCOMPARE(test::nextShownPage(shown), 4417);
        QPointer<TfrmPart4> w = frmPart4;
        QVERIFY(w);
        const auto selected = [&] { return w->rvPage->textCursor().selectedText(); };

        // On the F to L page: "Information system contingency plan" is one
        // of its own entries, "Activation" an entry of the A to E page.
        emit w->rvPage->linkClicked(::glossary::linkTo(QStringLiteral("Information system contingency plan")));
        QCOMPARE(selected(), QStringLiteral("Information system contingency plan (ISCP)"));
        QCOMPARE(shown.count(), 1);
        const int top = w->rvPage->verticalScrollBar()->value();
        QVERIFY(top > 0);

        emit w->rvPage->linkClicked(::glossary::linkTo(QStringLiteral("Activation")));
        QCOMPARE(test::nextShownPage(shown), 4416);
        QCOMPARE(w->FPageNo, 16);
        QCOMPARE(selected(), QStringLiteral("Activation"));
        // The tree went with it: Next Page goes on from the glossary's first range.
        w->btnNextPage->click();
        QCOMPARE(test::nextShownPage(shown), 4417);

        const int moves = int(shown.count());
        emit w->rvPage->linkClicked(::glossary::linkTo(QStringLiteral("No such term")));
        QTest::qWait(200); // longer than the tree's delay before it loads a page
        QCOMPARE(shown.count(), moves);
        QCOMPARE(w->FPageNo, 17);
        QCOMPARE(dialogs.count(), 0);
    }

    // Every link of the contact, web and organisations pages opens: the mail
    // address as a mail, every other one as a web page of its own.
    void pageLinks_data()
    {
        QTest::addColumn<int>("pageNo");
        QTest::addColumn<int>("minimum");
        QTest::newRow("contact") << 3 << 2;
        QTest::newRow("on the web") << 4 << 8;
        QTest::newRow("organizations") << 14 << 15;
    }
    void pageLinks()
    {
        QFETCH(int, pageNo);
        QFETCH(int, minimum);
        test::AppendixProgram program;
        TfrmPart4 w;
        w.LoadPage(4400 + pageNo);
        const QStringList hrefs = links(w.rvPage->document());
        QVERIFY2(hrefs.size() >= minimum, qPrintable(QString::number(hrefs.size())));
        QList<QUrl> opened;
        uCommon2::setLinkOpenerForTesting([&opened](const QUrl& u) { opened.append(u); });
        for (const QString& href : hrefs)
            emit w.rvPage->linkClicked(href);
        uCommon2::setLinkOpenerForTesting({});
        QCOMPARE(opened.size(), hrefs.size());
        QSet<QString> distinct;
        for (const QUrl& u : opened) {
            QVERIFY2(u.scheme() == QLatin1String("https") || u.scheme() == QLatin1String("mailto"), qPrintable(u.toString()));
            if (u.scheme() == QLatin1String("https"))
                QVERIFY(!u.host().isEmpty());
            distinct.insert(u.toString());
        }
        QCOMPARE(distinct.size(), opened.size());
        if (pageNo == 3)
            QVERIFY(opened.contains(QUrl(QStringLiteral("mailto:") + contact::detail(QStringLiteral("Email")))));
        QCOMPARE(program.dialogs.count(), 0);
    }

    // The delivered documents: sound PDF files (checked by qpdf), with the
    // title of their source as the document title, and the source's first
    // heading on their first page (read back by pdftotext).
    void appendixDocuments_data()
    {
        QTest::addColumn<QString>("name");
        for (int page = 5; page <= 13; ++page)
            QTest::newRow(qPrintable(text(4400 + page))) << text(4400 + page);
    }
    void appendixDocuments()
    {
        QFETCH(QString, name);
        const QString pdf = test::shareDir() + QStringLiteral("/appendices/") + name;
        QVERIFY(QFileInfo(pdf).isFile());
        QFile source(test::sourceDir() + QStringLiteral("/resources/appendices/documents/") +
                     QFileInfo(name).completeBaseName() + QStringLiteral(".html"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(source.readAll());
        QTextDocument doc;
        doc.setHtml(html);
        const QString title = doc.metaInformation(QTextDocument::DocumentTitle);
        const QRegularExpression heading(QStringLiteral("<(?:h1|p class=\"cover-title\")>([^<]+)<"));
        const QString first = heading.match(html).captured(1).simplified();
        QVERIFY(!title.isEmpty());
        QVERIFY(!first.isEmpty());

        int rc = 0;
        run(crix::test::findTool(QStringLiteral("qpdf")), {QStringLiteral("--check"), pdf}, &rc);
        if (rc == -1)
            QSKIP("the qpdf command is not installed");
        QCOMPARE(rc, 0);
        const QString info = run(crix::test::findTool(QStringLiteral("pdfinfo")), {pdf}, &rc);
        if (rc == -1)
            QSKIP("the poppler tools are not installed");
        QVERIFY2(info.contains(QStringLiteral("Title:           ") + title), qPrintable(info));
        QVERIFY(info.contains(QStringLiteral("A4")));
        const QString page1 =
            run(crix::test::findTool(QStringLiteral("pdftotext")), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")}, &rc);
        QCOMPARE(rc, 0);
        QVERIFY2(page1.simplified().contains(first), qPrintable(first));

        // Every word of the source stands in the file as often as in the
        // source, with the footers' words on top: no line is drawn twice
        // where a page breaks, and none is lost.
        const QString all = run(crix::test::findTool(QStringLiteral("pdftotext")), {pdf, QStringLiteral("-")}, &rc);
        QCOMPARE(rc, 0);
        const int pages = int(all.count(QLatin1Char('\f')));
        QVERIFY(pages >= 1);
        const auto countWords = [](QString t, QMap<QString, int>& into, int times) {
            // pdftotext joins a word hyphenated at a line's end ("first-" +
            // "aid" reads "firstaid"): hyphens are left out on both sides.
            t.remove(QLatin1Char('-'));
            static const QRegularExpression word(QStringLiteral("[^\\W\\d_]+"));
            for (auto it = word.globalMatch(t); it.hasNext();)
                into[it.next().captured().toLower()] += times;
        };
        QTextDocument expanded;
        expanded.setHtml(contact::expand(html, contact::Format::Html));
        QMap<QString, int> expected;
        countWords(expanded.toPlainText(), expected, 1);
        if (pages > 1) {
            countWords(title, expected, pages - 1);
            countWords(QStringLiteral("Page of"), expected, pages);
        }
        QMap<QString, int> found;
        countWords(all, found, 1);
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QVERIFY2(found.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("%1: %2 in the file, %3 in the source").arg(it.key()).arg(found.value(it.key())).arg(it.value())));
        QCOMPARE(found.size(), expected.size());

        // The built-in viewer opens it as well.
        PdfViewer viewer;
        QCOMPARE(viewer.load(pdf), PdfViewer::LoadResult::Loaded);
        QVERIFY(viewer.pageCount() >= 1);
    }

    // The help topics of Part A are written by the content script: the
    // committed files are what a re-run writes, so no hand edit is lost.
    void helpTopicsComeFromTheirScript()
    {
        QTemporaryDir out;
        int rc = -1;
        run(QStringLiteral("python3"), {test::sourceDir() + QStringLiteral("/scripts/content/make_help.py"), out.path()}, &rc);
        QCOMPARE(rc, 0);
        for (int context : {9, 92, 93, 94, 113, 114}) {
            const QString name = QStringLiteral("/%1.html").arg(context);
            QFile written(out.path() + name);
            QFile committed(test::sourceDir() + QStringLiteral("/resources/help") + name);
            QVERIFY(written.open(QIODevice::ReadOnly));
            QVERIFY(committed.open(QIODevice::ReadOnly));
            QVERIFY2(written.readAll() == committed.readAll(), qPrintable(name));
        }
    }

    // Pictures of Part A as a user sees it, for looking at: the main window
    // at 1024x768 paged from the front page to the last with the Next Page
    // button, every page with its text or its document on screen; then a
    // document page floated, and docked again behind the reload pause.
    void screenshots()
    {
        MainOnPartA program(4400);
        QSignalSpy& shown = *program.shown;
        test::ScriptedDialogs& dialogs = program.dialogs;
        std::unique_ptr<TfrmMainCRIX>& main = program.main;
        QCOMPARE(test::nextShownPage(shown), 4400);
        QPointer<TfrmPart4> w = frmPart4;
        QVERIFY(w);
        QVERIFY(w->FPdfAvailable);
        const QString folder = QStringLiteral(CRIX_BINARY_DIR) + QStringLiteral("/screenshots/appendices");
        QDir().mkpath(folder);
        const auto viewerShowsText = [&] { return showsText(w->WebBrowser->view()->viewport()->grab().toImage()); };
        for (int page = 0; page <= 19; ++page) {
            if (page > 0) {
                w->btnNextPage->click();
                QCOMPARE(test::nextShownPage(shown), 4400 + page);
            }
            if (appendix::isDocumentPage(page)) {
                QCOMPARE(w->PageControl1->currentWidget(), w->tab1);
                QVERIFY(w->WebBrowser->fileName().endsWith(text(4400 + page)));
                // The viewer draws its pages once they are rendered.
                QVERIFY(QTest::qWaitFor(viewerShowsText, 5000));
            } else {
                QCOMPARE(w->PageControl1->currentWidget(), w->tab0);
            }
            QCoreApplication::processEvents();
            QVERIFY(main->grab().save(folder + QStringLiteral("/page%1.png").arg(page, 2, 10, QLatin1Char('0'))));
        }

        // Floated on a document page, and docked again by closing it.
        w->LoadPage(4409);
        DockPanel::undock(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(QTest::qWaitFor(viewerShowsText, 5000));
        QVERIFY(w->grab().save(folder + QStringLiteral("/floating.png")));
        w->windowHandle()->close();
        QCoreApplication::processEvents();
        QVERIFY(w && DockPanel::isDocked(w));
        QVERIFY(QTest::qWaitFor(viewerShowsText, 5000));
        QVERIFY(main->grab().save(folder + QStringLiteral("/docked-again.png")));

        // The reload pause as it stands over the window.
        auto* reloading = new TfrmProgressBar3(w);
        reloading->Timer->stop();
        reloading->show();
        QVERIFY(reloading->grab().save(folder + QStringLiteral("/reloading.png")));
        delete reloading;
        QCOMPARE(dialogs.count(), 0);
        main.reset();
    }
};

QTEST_MAIN(TestAppendixContent)
#include "tst_appendixcontent.moc"
