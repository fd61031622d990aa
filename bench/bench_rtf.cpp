// Reads and writes a 100,000-character RTF page with mixed formatting (fonts,
// sizes, styles, colours, alignment, bullets, links, accented and non-Latin
// characters) and prints the time per page and the throughput, beside Qt's
// own reader and writer of the same page as HTML (the anchor: the same
// document read into and written from a QTextDocument).
#include "BenchClock.h"
#include "richtext/Rtf.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Builds the test page in a new document that the caller owns and deletes. It adds runs of six
// words until the document holds at least the asked number of characters. Each run cycles, on the
// run index i, through its own family, size, weight, italic, underline and colour, and now and
// then a link.
QTextDocument* buildPage(int characters)
{
    auto* doc = new QTextDocument;
    doc->setDefaultFont(QFont(QStringLiteral("Verdana"), 9));
    QTextCursor c(doc);
    const QStringList words{QStringLiteral("incident"), QStringLiteral("recovery"), QStringLiteral("caf\u00E9"),
                            QStringLiteral("\u20AC250"), QStringLiteral("backup"), QStringLiteral("\u201Csite\u201D"),
                            QStringLiteral("\u03A9mega"), QStringLiteral("staff"), QStringLiteral("call tree"),
                            QStringLiteral("server")};
    const QStringList families{QStringLiteral("Verdana"), QStringLiteral("Tahoma"), QStringLiteral("Times New Roman")};
    const QList<QColor> colors{QColor(0, 0, 0), QColor(192, 0, 0), QColor(0, 0, 160), QColor(0, 128, 0)};
    int n = 0, i = 0;
    while (doc->characterCount() < characters) {
        QTextCharFormat f;
        f.setFontFamilies({families[i % 3]});
        // Sizes cycle through 9, 10, 11 and 12 points on i % 4.
        f.setFontPointSize(9 + (i % 4));
        f.setFontWeight(i % 5 == 0 ? QFont::Bold : QFont::Normal);
        f.setFontItalic(i % 7 == 0);
        f.setFontUnderline(i % 11 == 0);
        f.setForeground(colors[i % 4]);
        // Every 97th run carries a link, starting with the first at i = 0.
        if (i % 97 == 0) {
            f.setAnchor(true);
            f.setAnchorHref(QStringLiteral("https://example.com/page%1").arg(i));
        }
        QString run;
        for (int k = 0; k < 6; ++k)
            run += words[(i + k * 3) % words.size()] + QLatin1Char(' ');
        c.insertText(run, f);
        ++i;
        // A new paragraph starts after every eighth run. The paragraph is centred when n / 8 % 3
        // == 1, and when n / 8 is a multiple of five (5, 10, ...) the new block becomes a bulleted
        // list.
        if (++n % 8 == 0) {
            QTextBlockFormat bf;
            bf.setAlignment((n / 8) % 3 == 1 ? Qt::AlignHCenter : Qt::AlignLeft);
            c.insertBlock(bf);
            if ((n / 8) % 5 == 0) {
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::ListDisc);
                c.createList(lf);
            }
        }
    }
    return doc;
}

// Sorts a copy of the values. With an even count it returns the upper of the two middle values,
// and an empty vector would index out of range.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Keeps any platform the environment already sets and otherwise falls back to offscreen, so
    // the bench needs no display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    // Maps the page's fonts onto DejaVu Sans wherever the named fonts are absent.
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));

    QTextDocument* page = buildPage(100000);
    // The reference RTF that every round trip must reproduce exactly.
    const QString rtf = crix::rtf::write(page);
    const int chars = page->characterCount();
    const int runs = 30;

    const QString html = page->toHtml();
    std::vector<double> readMs, readCpuMs, writeMs, htmlReadMs, htmlWriteMs;
    for (int r = 0; r < runs; ++r) {
        {
            QTextDocument doc;
            doc.setDefaultFont(page->defaultFont());
            QElapsedTimer t;
            t.start();
            doc.setHtml(html);
            htmlReadMs.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            const QString out = doc.toHtml();
            htmlWriteMs.push_back(t.nsecsElapsed() / 1e6);
        }
        QTextDocument doc;
        doc.setDefaultFont(page->defaultFont());
        const crix::bench::Stopwatch read;
        // Reads into a fresh document each round, so no round gains from the state of the one
        // before.
        crix::rtf::load(&doc, rtf);
        const crix::bench::Timing readTime = read.stop();
        readMs.push_back(readTime.wall * 1e3);
        readCpuMs.push_back(readTime.cpu * 1e3);
        // A different character count means the reader lost or added text. The run then stops with
        // exit code 1 rather than time a wrong result.
        if (doc.characterCount() != chars) {
            std::fprintf(stderr, "read back %d characters, expected %d\n", doc.characterCount(), chars);
            return 1;
        }
        QElapsedTimer t;
        t.start();
        const QString out = crix::rtf::write(&doc);
        writeMs.push_back(t.nsecsElapsed() / 1e6);
        // The rewritten RTF must match the first write exactly. With CRIX_BENCH_DUMP set, both
        // versions are saved to /tmp for comparison.
        if (out != rtf) {
            QFile a(QStringLiteral("/tmp/bench_a.rtf")), b(QStringLiteral("/tmp/bench_b.rtf"));
            if (qEnvironmentVariableIsSet("CRIX_BENCH_DUMP") && a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly)) {
                a.write(rtf.toLatin1());
                b.write(out.toLatin1());
            }
            std::fprintf(stderr, "round trip changed the RTF\n");
            return 1;
        }
    }
    const double read = median(readMs), write = median(writeMs);
    std::printf("page: %d characters of text, %lld characters of RTF, %d paragraphs\n", chars,
                static_cast<long long>(rtf.size()), page->blockCount());
    // Dividing characters per millisecond by 1e3 gives millions of characters per second, each RTF
    // character counted as a byte.
    std::printf("read : %7.2f ms per page  %7.1f MB/s of RTF  (median of %d; processor time %.2f ms)\n", read,
                rtf.size() / read / 1e3, runs, median(readCpuMs));
    std::printf("write: %7.2f ms per page  %7.1f MB/s of RTF  (median of %d)\n", write, rtf.size() / write / 1e3, runs);
    const double htmlRead = median(htmlReadMs), htmlWrite = median(htmlWriteMs);
    std::printf("Qt's HTML reader, same page: %7.2f ms (%lld characters of HTML); RTF read / HTML read: %.2f\n", htmlRead,
                static_cast<long long>(html.size()), read / htmlRead);
    std::printf("Qt's HTML writer, same page: %7.2f ms; RTF write / HTML write: %.2f\n", htmlWrite, write / htmlWrite);
    delete page;
    return 0;
}
