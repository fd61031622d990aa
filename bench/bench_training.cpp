// Moving through the 58 training pages: the time per page in the training
// window (page text, figure, help pane, status text, the page's narration
// file made ready in the real player) and in the program's rich view alone,
// beside Qt's own rich text display of the same page (a QTextBrowser given
// the page as Qt's HTML with its figure, made once beforehand: the anchor),
// and the time the media player takes to load a narration file once it is
// played.
//
// Usage: bench_training [runs]   (default 5; offscreen unless a display is set)

#include "PageText.h"
#include "TestSupport.h"
#include "uPart1.h"
#include "uPart1Pages.h"

#include "resources/ModuleResources.h"
#include "richviews/RichView.h"

#include <QApplication>
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QElapsedTimer>
#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

double percentile(QList<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(std::min<qsizetype>(v.size() - 1, static_cast<qsizetype>(p * v.size())));
}

// Milliseconds per page of every page of every run.
QList<double> timePages(int runs, const std::function<void(int pageNo)>& load)
{
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        for (int no = 0; no <= part1::LastPage; ++no) {
            QElapsedTimer t;
            t.start();
            load(no);
            QCoreApplication::processEvents();
            times << t.nsecsElapsed() / 1e6;
        }
    }
    return times;
}

void report(const char* what, const QList<double>& times)
{
    std::printf("%-44s median %6.2f ms   90%% %6.2f ms   max %6.2f ms\n", what, median(times),
                percentile(times, 0.9), *std::max_element(times.begin(), times.end()));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString mp3 = crix::test::shareDir() + QStringLiteral("/mp3/");
    if (!QFile::exists(mp3 + QStringLiteral("res1401.mp3"))) {
        std::fprintf(stderr, "no narration files in %s: build the crix_share target first\n", qPrintable(mp3));
        return 1;
    }
    crix::test::IsolatedSettings iso;
    auto values = crix::test::installedSettings(iso.folder());
    values[QStringLiteral("MP3Location")] = mp3;
    values[QStringLiteral("Play")] = 3;
    iso.set(values);
    const QString module = QStringLiteral("crix_part1");

    TfrmPart1 window;
    window.resize(900, 640);
    window.show();
    QCoreApplication::processEvents();
    window.LoadPage(1401); // first use of the fonts and the player
    const QList<double> windowTimes =
        timePages(runs, [&](int no) { window.LoadPage(part1::BasePageId + no); });

    crix::RichView bare;
    bare.resize(880, 480);
    bare.show();
    const QList<double> viewTimes = timePages(runs, [&](int no) {
        bare.clear();
        part1::appendPageText(&bare, module, crix::ModuleResources::string(module, part1::BasePageId + no),
                              part1::MissingFigure::Skip);
        bare.format();
    });

    // The anchor: each page as Qt's HTML with its figure, shown by Qt's own
    // browser of the same size (the HTML and the decoded figure made here,
    // untimed).
    struct QtPage {
        QString html;
        QList<std::pair<QUrl, QImage>> images;
    };
    QList<QtPage> qtPages;
    for (int no = 0; no <= part1::LastPage; ++no) {
        crix::RichView source;
        part1::appendPageText(&source, module, crix::ModuleResources::string(module, part1::BasePageId + no),
                              part1::MissingFigure::Skip);
        source.format();
        QtPage page{source.document()->toHtml(), {}};
        for (qsizetype at = page.html.indexOf(QLatin1String("src=\"fig:")); at >= 0;
             at = page.html.indexOf(QLatin1String("src=\"fig:"), at + 1)) {
            const qsizetype from = at + 5, to = page.html.indexOf(QLatin1Char('"'), from);
            const QUrl url(page.html.mid(from, to - from));
            page.images << std::pair{url, source.document()->resource(QTextDocument::ImageResource, url).value<QImage>()};
        }
        qtPages << page;
    }
    QTextBrowser qtView;
    qtView.resize(880, 480);
    qtView.show();
    const QList<double> qtTimes = timePages(runs, [&](int no) {
        qtView.clear();
        for (const auto& [url, image] : qtPages[no].images)
            qtView.document()->addResource(QTextDocument::ImageResource, url, image);
        qtView.setHtml(qtPages[no].html);
    });

    // What a narration costs once it is played: the media player loading
    // each file until it is ready (the window does this only while Play is
    // down, and the loading runs in GStreamer's threads).
    QMediaPlayer media;
    QAudioOutput output;
    media.setAudioOutput(&output);
    QList<double> loadTimes;
    for (int run = 0; run < runs; ++run) {
        for (int no = 1; no <= part1::LastPage; ++no) {
            const QString file = mp3 + part1::narrationFileName(part1::BasePageId + no);
            if (!QFile::exists(file))
                continue;
            QElapsedTimer t;
            t.start();
            media.setSource(QUrl::fromLocalFile(file));
            while (media.mediaStatus() == QMediaPlayer::LoadingMedia && t.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            loadTimes << t.nsecsElapsed() / 1e6;
            media.setSource(QUrl());
        }
    }

    std::printf("%d runs over the %d pages of the training\n", runs, part1::LastPage + 1);
    report("training window, page with its narration", windowTimes);
    report("the program's rich view, the same page", viewTimes);
    report("Qt's own rich text view, the same page", qtTimes);
    std::printf("training window / Qt's view: %.2f (median per page); rich view / Qt's view: %.2f\n",
                median(windowTimes) / std::max(0.001, median(qtTimes)), median(viewTimes) / std::max(0.001, median(qtTimes)));
    report("media player, loading a narration file", loadTimes);
    return 0;
}
