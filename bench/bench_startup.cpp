// Start-up benchmark: from the moment the program is started to its first
// page painted, against two windows of Qt Widgets and nothing of ours,
// started and painted the same way: a bare window with a tree
// (startup_anchor), and the same first page built with Qt's own widgets
// (startup_page_anchor), from a folder this benchmark writes first from the
// program's own window built in process (its pictures, fonts, texts and
// page texts). Each start is a fresh process with the same environment and
// platform plugin; the three alternate, and the figures are medians. All
// three report the end of their first paint with the page on it, with the
// processor time they spent until then (which a loaded machine moves less
// than the wall time). The benchmark keeps itself (and so its children) on
// two processors, as `taskset -c` would. One more start of
// each under the dynamic loader's statistics counts the objects loaded and
// the relocations. Last, in process, the time to load each page text (with
// its figure) into the page view.
// Run: build/bin/bench_startup [runs [program]]   (under Xvfb or
// QT_QPA_PLATFORM=offscreen); program: another build's crix to compare, which
// may not report its painting (then only the times to its end compare).
// With PAGE_ANCHOR_SCENE set, the page anchor's folder is written there and
// kept: `startup_page_anchor folder` then starts it by hand (under callgrind,
// or with PAGE_ANCHOR_SCREENSHOT to save its window as the program's
// CRIX_SMOKE_SCREENSHOT does).

#include "TestSupport.h"
#include "crixSpeedButton.h"
#include "uMain.h"
#include "uMenuNode.h"
#include "uPart1.h"
#include "uPart2.h"
#include "uPart3.h"
#include "uPart4.h"
#include "uPart5.h"

#include "app/CrixApplication.h"
#include "resources/ModuleResources.h"
#include "richviews/RichView.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Two processors of those this process may use, the last two (the first
// ones are where the desktop's own work tends to land).
QString pinToTwoProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return QStringLiteral("not pinned");
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set))
            cpus.push_back(c);
    if (cpus.size() > 2) {
        cpu_set_t two;
        CPU_ZERO(&two);
        CPU_SET(cpus[cpus.size() - 2], &two);
        CPU_SET(cpus.back(), &two);
        if (sched_setaffinity(0, sizeof two, &two) != 0)
            return QStringLiteral("not pinned");
        cpus.erase(cpus.begin(), cpus.end() - 2);
    }
    QStringList names;
    for (int c : cpus)
        names << QString::number(c);
    return QStringLiteral("processors ") + names.join(QLatin1Char(','));
}

struct Start {
    double painted = -1; // ms from the start to the first page painted
    double cpu = -1;     // processor ms of the process until then
    double ended = 0;    // ms from the start to the process's end
    QByteArray err;
};

Start startOnce(const QString& program, const QProcessEnvironment& env, const QStringList& args = {})
{
    QProcess p;
    p.setProcessEnvironment(env);
    const auto t0 = std::chrono::steady_clock::now();
    p.start(program, args);
    p.waitForFinished(60000);
    const auto t1 = std::chrono::steady_clock::now();
    Start s;
    s.ended = std::chrono::duration<double, std::milli>(t1 - t0).count();
    s.err = p.readAllStandardError();
    const QString out = QString::fromLatin1(p.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^painted (\\d+)"), QRegularExpression::MultilineOption).match(out);
    if (m.hasMatch()) {
        const std::chrono::steady_clock::time_point painted{std::chrono::steady_clock::duration(m.captured(1).toLongLong())};
        s.painted = std::chrono::duration<double, std::milli>(painted - t0).count();
    }
    const QRegularExpressionMatch c =
        QRegularExpression(QStringLiteral("^painted .* cpu (\\d+)$"), QRegularExpression::MultilineOption)
            .match(out);
    if (c.hasMatch())
        s.cpu = c.captured(1).toLongLong() / 1e6;
    return s;
}

// Objects the dynamic loader mapped (the program's libraries and whatever
// it opened later: plugins, parts) and its final relocation count.
void loaderFigures(const char* label, const QString& program, QProcessEnvironment env, const QStringList& args = {})
{
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("statistics,files"));
    const Start s = startOnce(program, env, args);
    const QString text = QString::fromLocal8Bit(s.err);
    const int objects = text.count(QStringLiteral("generating link map"));
    const QRegularExpressionMatch relocs =
        QRegularExpression(QStringLiteral("final number of relocations: (\\d+)")).match(text);
    const QRegularExpressionMatch cached =
        QRegularExpression(QStringLiteral("final number of relocations from cache: (\\d+)")).match(text);
    std::printf("%s: %d objects loaded, %s relocations (%s from cache)\n", label, objects,
                qPrintable(relocs.captured(1)), qPrintable(cached.captured(1)));
}

// A picture as the program's library keeps it, for the page anchor to map:
// width, height, bytes per line and format (four 32-bit numbers), then the
// rows as they are.
bool writePicture(const QString& path, const QImage& image)
{
    QFile f(path);
    if (image.isNull() || !f.open(QIODevice::WriteOnly))
        return false;
    const qint32 header[4] = {image.width(), image.height(), static_cast<qint32>(image.bytesPerLine()),
                              static_cast<qint32>(image.format())};
    return f.write(reinterpret_cast<const char*>(header), sizeof header) == sizeof header
        && f.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) == image.sizeInBytes();
}

// The records the page anchor reads (scene.txt), one a line, fields apart by
// tabs, and the files they name. A text holding a tab or a line break cannot
// be written so: the scene then fails rather than show another text.
class SceneWriter {
public:
    explicit SceneWriter(const QString& dir) : m_dir(dir + QLatin1Char('/')) {}

    void record(const QString& key, const QStringList& fields)
    {
        for (const QString& field : fields)
            if (field.contains(QLatin1Char('\t')) || field.contains(QLatin1Char('\n')))
                m_ok = false;
        m_lines << (QStringList(key) + fields).join(QLatin1Char('\t'));
    }
    // The picture written as a file of its own; its name.
    QString picture(const QString& name, const QImage& image)
    {
        if (!writePicture(m_dir + name, image))
            m_ok = false;
        return name;
    }
    void file(const QString& name, const QString& text)
    {
        QFile f(m_dir + name);
        if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0)
            m_ok = false;
    }
    bool finish()
    {
        file(QStringLiteral("scene.txt"), m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        return m_ok;
    }

private:
    QString m_dir;
    QStringList m_lines;
    bool m_ok = true;
};

// The face a picture button shows at start: the first of its glyph's images
// (up), or the second when disabled.
QImage buttonFace(const TcrixSpeedButton* b)
{
    const QImage glyph = b->glyph();
    const int w = glyph.width() / std::max(1, b->numGlyphs());
    return glyph.copy(b->isEnabled() ? 0 : w, 0, w, glyph.height());
}

// What the page anchor needs to show the program's first page, taken from
// the program's main window built here as the program builds it (with
// installed settings of its own) once its first page is shown: the window's
// size, its fonts and texts, the tree's items, the pictures, the page text
// and the note as HTML, and the font substitutions the program registers.
bool writePageScene(const QString& dir)
{
    crix::test::IsolatedSettings iso;
    crix::test::installDeliveredDatabase(iso.folder());
    iso.set(crix::test::installedSettings(iso.folder()));
    crix::test::ScriptedDialogs dialogs;
    TfrmMainCRIX w;
    QSignalSpy shown(&w, &TfrmMainCRIX::pageShown);
    w.show();
    if (crix::test::nextShownPage(shown, 10000) < 0 || !QTest::qWaitForWindowExposed(&w))
        return false;
    QCoreApplication::processEvents();
    TfrmPart* part = w.partWindow(1);
    auto* splitter = w.findChild<QSplitter*>(QStringLiteral("Splitter1"));
    if (!part || !splitter)
        return false;

    SceneWriter scene(dir);
    scene.record(QStringLiteral("size"), {QString::number(w.width()), QString::number(w.height())});
    const QList<int> sizes = splitter->sizes();
    scene.record(QStringLiteral("splitter"), {QString::number(sizes.value(0)), QString::number(sizes.value(1))});
    for (const QString& family : QFont::substitutions())
        for (const QString& target : QFont::substitutes(family))
            scene.record(QStringLiteral("substitute"), {family, target});
    QTreeWidget* tree = w.tree(1);
    scene.record(QStringLiteral("font"), {QStringLiteral("window"), w.font().toString()});
    scene.record(QStringLiteral("font"), {QStringLiteral("tree"), tree->font().toString()});
    scene.record(QStringLiteral("font"), {QStringLiteral("status"), w.eHelp->font().toString()});
    scene.record(QStringLiteral("font"), {QStringLiteral("page-number"), part->lblPageNo->font().toString()});
    scene.record(QStringLiteral("status"), {w.eHelp->text()});
    scene.record(QStringLiteral("page-number"), {part->lblPageNo->text()});

    const auto label = [&](const QString& name) {
        auto* l = w.findChild<QLabel*>(name);
        return scene.picture(name, l ? l->pixmap().toImage() : QImage());
    };
    scene.record(QStringLiteral("logo"), {label(QStringLiteral("iHarbex40"))});
    scene.record(QStringLiteral("version"), {label(QStringLiteral("iFooterLogo"))});
    scene.record(QStringLiteral("title"), {label(QStringLiteral("iPart1"))});
    for (int p = 1; p <= 5; ++p) {
        const TcrixSpeedButton* b = w.partButton(p);
        scene.record(QStringLiteral("part"), {b->text(), b->fontColor().name(), b->font().toString(),
                                              scene.picture(b->objectName(), buttonFace(b))});
    }
    for (const TcrixSpeedButton* b : {part->btnFirstPage, part->btnPriorPage, part->btnNextPage, part->btnLastPage})
        scene.record(QStringLiteral("page-button"), {scene.picture(b->objectName(), buttonFace(b))});
    scene.record(QStringLiteral("note-height"), {QString::number(part->rvHelp->parentWidget()->height())});
    if (QWidget* lamp = w.findChild<QWidget*>(QStringLiteral("ReadWriteLED")))
        scene.record(QStringLiteral("lamp"), {QString::number(lamp->width()), QString::number(lamp->height())});

    // The tree's nodes in order, and each image they show as the program
    // makes it: the node's image and the next one for the selected node.
    QList<int> images;
    for (int i = 0; i < w.nodeCount(1); ++i) {
        const TMenuNode* node = w.nodeAt(1, i);
        const int parent = node->parent() ? static_cast<const TMenuNode*>(node->parent())->absoluteIndex : -1;
        scene.record(QStringLiteral("node"), {QString::number(parent), QString::number(node->rec.ImageIndex),
                                              node->isExpanded() ? QStringLiteral("1") : QStringLiteral("0"),
                                              node == tree->currentItem() ? QStringLiteral("1") : QStringLiteral("0"),
                                              node->text(0)});
        if (!images.contains(node->rec.ImageIndex))
            images << node->rec.ImageIndex;
    }
    for (int image : images) {
        QStringList files{QString::number(image)};
        for (int i : {image, image + 1}) {
            const QString name = QStringLiteral("ImageList1_%1").arg(i, 2, 10, QLatin1Char('0'));
            files << scene.picture(name, crix::ModuleResources::image(QStringLiteral("crix"), name));
        }
        scene.record(QStringLiteral("icon"), files);
    }

    // The page text and the note as HTML, and their figures by the names
    // the texts give them.
    int figures = 0;
    const auto text = [&](const QString& name, const QTextDocument* doc) {
        if (doc->isEmpty())
            return;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QString url = it.fragment().charFormat().toImageFormat().name();
                    const QImage figure = doc->resource(QTextDocument::ImageResource, QUrl(url)).value<QImage>();
                    scene.record(QStringLiteral("figure"),
                                 {name, url, scene.picture(QStringLiteral("figure%1").arg(++figures), figure)});
                }
        scene.file(name, doc->toHtml());
    };
    text(QStringLiteral("page.html"), part->rvPage->document());
    text(QStringLiteral("note.html"), part->rvHelp->document());
    return scene.finish();
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const QString pinned = pinToTwoProcessors();

    crix::CrixApplication app(argc, argv);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"})
        env.insert(QLatin1String(var), home.path() + QLatin1Char('/') + QLatin1String(var));
    env.insert(QStringLiteral("CRIX_QUIT_ON_FIRST_PAGE"), QStringLiteral("1"));
    const QString crix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QCoreApplication::applicationDirPath() + QStringLiteral("/crix");
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/startup_anchor");
    const QString same = QCoreApplication::applicationDirPath() + QStringLiteral("/startup_page_anchor");
    // The page anchor's folder: a temporary one, or PAGE_ANCHOR_SCENE, which
    // is kept (to start the anchor by hand).
    QTemporaryDir temporaryScene;
    const QString scene = qEnvironmentVariableIsEmpty("PAGE_ANCHOR_SCENE") ? temporaryScene.path()
                                                                           : qEnvironmentVariable("PAGE_ANCHOR_SCENE");
    if (!QDir().mkpath(scene) || !writePageScene(scene)) {
        std::fprintf(stderr, "could not write the first page for %s into %s\n", qPrintable(same), qPrintable(scene));
        return 1;
    }
    const QStringList sceneArgs{scene};

    // First start: settings, folders, database; then one more of each so
    // all three find their files in the page cache.
    startOnce(crix, env);
    const bool reports = startOnce(crix, env).painted >= 0;
    for (const auto& [anchorProgram, args] : {std::pair{bare, QStringList()}, std::pair{same, sceneArgs}})
        if (startOnce(anchorProgram, env, args).painted < 0) {
            std::fprintf(stderr, "%s did not report its window painted\n", qPrintable(anchorProgram));
            return 1;
        }
    std::vector<double> program, anchor, page, programEnd, anchorEnd, pageEnd, programCpu, anchorCpu, pageCpu;
    for (int i = 0; i < runs; ++i) {
        const Start p = startOnce(crix, env);
        const Start b = startOnce(bare, env);
        const Start q = startOnce(same, env, sceneArgs);
        program.push_back(p.painted);
        programEnd.push_back(p.ended);
        anchor.push_back(b.painted);
        anchorEnd.push_back(b.ended);
        page.push_back(q.painted);
        pageEnd.push_back(q.ended);
        programCpu.push_back(p.cpu);
        anchorCpu.push_back(b.cpu);
        pageCpu.push_back(q.cpu);
    }
    std::printf("platform %s, %s, medians of %d interleaved starts\n",
                qPrintable(QGuiApplication::platformName()), qPrintable(pinned), runs);
    if (reports)
        std::printf("start to first page painted: %.1f ms; bare Qt window with a tree: %.1f ms; ratio %.2f\n",
                    median(program), median(anchor), median(program) / std::max(0.001, median(anchor)));
    if (median(programCpu) > 0 && median(anchorCpu) > 0)
        std::printf("processor time to first page painted: %.1f ms; bare: %.1f ms; ratio %.2f\n", median(programCpu),
                    median(anchorCpu), median(programCpu) / median(anchorCpu));
    std::printf("start to the process's end: %.1f ms; bare: %.1f ms; ratio %.2f\n", median(programEnd),
                median(anchorEnd), median(programEnd) / std::max(0.001, median(anchorEnd)));
    if (reports)
        std::printf("Qt's own widgets showing the same page: start to first page painted: %.1f ms; ratio %.2f\n",
                    median(page), median(program) / std::max(0.001, median(page)));
    if (median(programCpu) > 0 && median(pageCpu) > 0)
        std::printf("Qt's own widgets showing the same page: processor time to first page painted: %.1f ms; "
                    "ratio %.2f\n",
                    median(pageCpu), median(programCpu) / median(pageCpu));
    std::printf("Qt's own widgets showing the same page: start to the process's end: %.1f ms; ratio %.2f\n",
                median(pageEnd), median(programEnd) / std::max(0.001, median(pageEnd)));
    std::fflush(stdout);
    loaderFigures("program", crix, env);
    loaderFigures("bare window", bare, env);
    loaderFigures("same page", same, env, sceneArgs);
    std::fflush(stdout);

    // Page loading, in process, with prepared settings and the delivered
    // plan database (the guided analysis and the tools read it for their
    // pages).
    crix::test::IsolatedSettings iso;
    crix::test::installDeliveredDatabase(iso.folder());
    iso.set(crix::test::installedSettings(iso.folder()));
    // The pages that show a PDF document (Part 3's reports, the appendix
    // documents) say in a message that no viewer is there, as these part
    // windows are not given the main window's viewer; the message is
    // answered at once, and such pages are counted rather than timed (the
    // documents have benchmarks of their own).
    crix::test::ScriptedDialogs dialogs;
    struct PartPages {
        TfrmPart* window;
        int base, last;
    };
    TfrmPart1 p1;
    TfrmPart2 p2;
    TfrmPart3 p3;
    TfrmPart4 p4;
    TfrmPart5 p5;
    const PartPages parts[] = {{&p1, 1400, 57}, {&p2, 2400, 30}, {&p3, 3400, 35}, {&p4, 4400, 19}, {&p5, 5400, 19}};
    double worst = 0;
    int worstPage = 0, warned = 0;
    for (const PartPages& pp : parts) {
        pp.window->resize(800, 600);
        for (int page = pp.base; page <= pp.base + pp.last; ++page) {
            std::vector<double> t;
            const int warnedBefore = dialogs.count();
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer timer;
                timer.start();
                try {
                    pp.window->LoadPage(page);
                } catch (const std::exception&) {
                }
                t.push_back(timer.nsecsElapsed() / 1e6);
            }
            if (dialogs.count() != warnedBefore) {
                ++warned;
                continue;
            }
            if (median(t) > worst) {
                worst = median(t);
                worstPage = page;
            }
        }
    }
    std::printf("slowest page load: %.2f ms (page %d); pages that showed a message, not timed: %d\n", worst,
                worstPage, warned);
    return 0;
}
