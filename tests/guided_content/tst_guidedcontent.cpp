// The texts of the guided analysis as its user meets them: every page has the
// texts it shows and they load; the intro strip and the help pane hold their
// text without scrolling in the main window at 1024x768; figures, toolbar
// pictures and help topics they lead to exist. Every page is shown in the
// main window at 1024x768 and 1920x1080 and written as a screenshot into the
// build tree (screenshots/guided_content/), for looking at.

#include "FigureMarkup.h"
#include "TestSupport.h"
#include "uMain.h"
#include "uMenuNode.h"
#include "uPartWindow.h"

#include "resources/ModuleResources.h"
#include "richviews/RichView.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace crix;

namespace {

const QString kModule = QStringLiteral("crix_part2");
const QList<int> kTextPages = {0, 1, 2, 6, 14, 21, 30};

bool isTextPage(int pageNo)
{
    return kTextPages.contains(pageNo);
}

// Loads an RTF text into a fresh view; false when the reader refused it.
bool loads(const QString& rtf)
{
    RichView view;
    return view.appendRtf(rtf);
}

// The main window with part 2 shown, on a copy of the delivered database.
struct Shell {
    explicit Shell(const QSize& size)
    {
        auto values = test::installedSettings(iso.folder());
        values[QStringLiteral("PartNo")] = 2;
        values[QStringLiteral("Menu2")] = 2400;
        iso.set(values);
        QDir().mkpath(iso.folder() + QStringLiteral("/data"));
        QFile::copy(test::shareDir() + QStringLiteral("/database/crix2.mdb"),
                    iso.folder() + QStringLiteral("/data/crix2.mdb"));
        w = std::make_unique<TfrmMainCRIX>();
        spy = std::make_unique<QSignalSpy>(w.get(), &TfrmMainCRIX::pageShown);
        w->resize(size);
        w->show();
    }
    ~Shell()
    {
        spy.reset();
        w.reset();
    }
    int nextPage() { return test::nextShownPage(*spy); }
    TfrmPart* part2() const { return w->partWindow(2); }

    test::IsolatedSettings iso;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<TfrmMainCRIX> w;
    std::unique_ptr<QSignalSpy> spy;
};

// Walks part 2 as a user does: the front page, then every node of its tree
// (the root, already selected with the front page, last). Calls visit(pageId)
// with each page on screen.
template <typename Visit>
void walkPart2(Shell& shell, Visit visit)
{
    int first = shell.nextPage();
    QCOMPARE(first, 2400);
    visit(first);
    const int count = shell.w->nodeCount(2);
    for (int n = 1; n <= count; ++n) {
        TMenuNode* node = shell.w->nodeAt(2, n % count);
        shell.w->tree(2)->setCurrentItem(node);
        const int shown = shell.nextPage();
        QCOMPARE(shown, node->rec.pageId());
        QCoreApplication::processEvents();
        visit(shown);
    }
}

bool scrolls(RichView* view)
{
    return view->verticalScrollBar()->maximum() > 0;
}

} // namespace

class TestGuidedContent : public QObject {
    Q_OBJECT
private slots:
    void textsOfEveryPage_data()
    {
        QTest::addColumn<int>("pageNo");
        for (int page = 0; page <= 30; ++page)
            QTest::newRow(qPrintable(QStringLiteral("page %1").arg(page))) << page;
    }
    void textsOfEveryPage()
    {
        QFETCH(int, pageNo);
        const int id = 2400 + pageNo;
        const QString help = ModuleResources::string(kModule, id + 200);
        const QString status = ModuleResources::string(kModule, id + 400);
        QVERIFY2(loads(help), "help pane");
        QVERIFY(!status.trimmed().isEmpty());
        QVERIFY(!status.contains(QLatin1Char('\n')));
        QVERIFY(status.size() < 255);

        QStringList texts = {help, status};
        if (isTextPage(pageNo)) {
            const QString page = ModuleResources::string(kModule, id);
            const FigureMarkup fig = FigureMarkup::parse(page);
            if (fig.found) {
                QVERIFY2(ModuleResources::hasFigure(kModule, fig.name), qPrintable(fig.name));
                // The text before the figure is left open and goes on after it.
                RichView view;
                view.appendRtf(fig.before);
                QVERIFY2(view.appendRtf(fig.after), "page text around its figure");
                texts << fig.captionParagraphs();
            } else {
                QVERIFY2(loads(page), "page text");
            }
            texts << page;
            QVERIFY(ModuleResources::string(kModule, id - 200).isEmpty());
        } else {
            const QString intro = ModuleResources::string(kModule, id - 200);
            QVERIFY2(loads(intro), "intro strip");
            QVERIFY(ModuleResources::string(kModule, id).isEmpty());
            texts << intro;
        }
        static const QRegularExpression unfinished(QStringLiteral("placeholder|todo|lorem|xxx|tbd"),
                                                   QRegularExpression::CaseInsensitiveOption);
        for (const QString& t : texts)
            QVERIFY2(!unfinished.match(t).hasMatch(), qPrintable(t.left(80)));
    }

    // Every help context the part's pages and controls carry has its topic.
    void helpTopicsExist()
    {
        QList<int> contexts = {28, 33, 45, 46, 103, 106, 107, 108, 109, 112};
        for (int id = 2400; id <= 2430; ++id)
            contexts << TfrmMainCRIX::menuHelpContext(2, id);
        for (int context : contexts) {
            QFile f(test::shareDir() + QStringLiteral("/help/%1.html").arg(context));
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
            const QString html = QString::fromUtf8(f.readAll());
            QVERIFY2(html.contains(QLatin1String("<title>")) && html.contains(QLatin1String("<h1")),
                     qPrintable(f.fileName()));
        }
    }

    // The record toolbar pictures: every image the toolbars and their menus
    // use, in its three forms and two sizes; the disabled form is grey.
    void toolbarPictures_data()
    {
        QTest::addColumn<int>("index");
        for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 21, 22})
            QTest::newRow(qPrintable(QString::number(index))) << index;
    }
    void toolbarPictures()
    {
        QFETCH(int, index);
        for (int size : {24, 16}) {
            const QString suffix = QStringLiteral("_%1%2").arg(index, 2, 10, QLatin1Char('0'))
                                       .arg(size == 24 ? QString() : QStringLiteral("_16"));
            const QImage normal = ModuleResources::image(QStringLiteral("crix2"), QStringLiteral("ilImages") + suffix);
            const QImage hot = ModuleResources::image(QStringLiteral("crix2"), QStringLiteral("ilHot") + suffix);
            const QImage disabled =
                ModuleResources::image(QStringLiteral("crix2"), QStringLiteral("ilDisabled") + suffix);
            for (const QImage& img : {normal, hot, disabled}) {
                QVERIFY2(!img.isNull(), qPrintable(suffix));
                QCOMPARE(img.size(), QSize(size, size));
            }
            QVERIFY(normal != hot);
            int saturated = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const QColor c = disabled.pixelColor(x, y);
                    if (c.alpha() > 0 && c.hsvSaturation() > 16)
                        ++saturated;
                }
            QCOMPARE(saturated, 0);
        }
    }

    // At the smallest window the part must work in, the intro strip and the
    // help pane of every page show their whole text without scrolling.
    void stripsHoldTheirTexts()
    {
        Shell shell(QSize(1024, 768));
        QStringList overflowing;
        walkPart2(shell, [&](int pageId) {
            TfrmPart* part = shell.part2();
            if (!isTextPage(pageId - 2400) && scrolls(part->rvIntro))
                overflowing << QStringLiteral("%1 intro").arg(pageId);
            if (scrolls(part->rvHelp))
                overflowing << QStringLiteral("%1 help").arg(pageId);
        });
        QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join(QStringLiteral(", "))));
        QCOMPARE(shell.dialogs.count(), 0);
    }

    void screenshots_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void screenshots()
    {
        QFETCH(QSize, size);
        Shell shell(size);
        const QString folder = QStringLiteral(CRIX_BINARY_DIR "/screenshots/guided_content/%1x%2")
                                   .arg(size.width())
                                   .arg(size.height());
        QDir().mkpath(folder);
        QSet<int> seen;
        walkPart2(shell, [&](int pageId) {
            if (seen.contains(pageId))
                return;
            seen.insert(pageId);
            const QString file = folder + QStringLiteral("/page%1.png").arg(pageId - 2400, 2, 10, QLatin1Char('0'));
            QVERIFY(shell.w->grab().save(file));
        });
        QCOMPARE(seen.size(), 31);
        // No page raised an error or a warning on its way to the screen.
        QCOMPARE(shell.dialogs.count(), 0);
    }
};

QTEST_MAIN(TestGuidedContent)
#include "tst_guidedcontent.moc"
