// Rich texts measured without laying out a document: the height and the cut
// places must be exactly what the laid-out document gives (pages break on
// them, and the painter paints the document), and a text the short way
// cannot measure is laid out, to the same figures.
#include "ReportFixture.h"

#include "reports/Typesetter.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <QtTest>

using namespace crix;
using namespace crix::reports;
using namespace crix::test;

namespace {

// Wraps a body in an RTF group with a two-font table (Verdana as \f0, Tahoma as \f1) and starts in
// \f0 at \fs22, so a body only needs control words where it changes font or size.
QString rtfOf(const QString& body)
{
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}{\\f1 Tahoma;}}\\f0\\fs22 ") + body + QLatin1Char('}');
}

// Long enough to wrap at every width used here; fixtures() appends growing prefixes of it.
const QString kSentence = QStringLiteral(
    "Desk 17 of the second floor. It runs the accounts and the order book of its team and keeps a local copy of "
    "the day's invoices until the evening backup.");

// What the document gives, and what the short way gives when it can.
struct Both {
    // Height of the laid-out document, the figure the short way must match exactly.
    double docHeight = 0;
    // Cut places read from the laid-out document by lineBreaks().
    std::vector<double> docBreaks;
    // True when measureRichText() returned null, that is, when the short way measured the text
    // itself.
    bool measured = false;
    // Filled by measureRichText() in either case; the tests compare it with the document's figures
    // even when the short way declined, so a declined text must still come back with the laid-out
    // height and breaks.
    RichMeasure fast;
};

// Lays out a document and runs the short way on the same text, font and width, so the two results
// can be set side by side.
Both measureBoth(const QString& rtf, const QFont& font, double width)
{
    Both b;
    const auto doc = makeRichDocument(rtf, font, width);
    b.docHeight = doc->size().height();
    b.docBreaks = lineBreaks(*doc);
    // Only a null result counts as measured; any other return means the text was left to the
    // document.
    b.measured = measureRichText(rtf, font, width, b.fast) == nullptr;
    return b;
}

// Prints the height and the breaks with 17 significant digits, enough to tell any two doubles
// apart, so a difference in the last bit still fails the string comparison and the whole list
// shows on failure.
QString describe(double height, const std::vector<double>& breaks)
{
    QStringList parts;
    for (double x : breaks)
        parts << QString::number(x, 'g', 17);
    return QStringLiteral("%1 [%2]").arg(QString::number(height, 'g', 17), parts.join(QLatin1Char(' ')));
}

} // namespace

class TestRichMeasure : public QObject {
    Q_OBJECT

private slots:
    // Installs the report fonts before any row runs, since every height and break depends on the
    // fonts actually found.
    void initTestCase() { ensureReportFonts(); }

    void sameAsDocument_data()
    {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("points");
        // "plain" is whether the short way is expected to take the text; rows below "Left to the
        // document" expect false.
        QTest::addColumn<bool>("plain");

        const QString two = kSentence + QStringLiteral("\\par Replace it from the spare stock in the store room.\\par ");
        QTest::newRow("two paragraphs") << rtfOf(two) << 523.0 << 11.0 << true;
        QTest::newRow("odd width") << rtfOf(two) << 347.37 << 11.0 << true;
        QTest::newRow("narrow: words cut") << rtfOf(QStringLiteral("Supercalifragilistic expialidocious")) << 40.0 << 11.0 << true;
        // At width 0 the text is built only from plain runs, yet it is still expected to fall to
        // the document.
        QTest::newRow("one pixel: letters wider than the column") << rtfOf(QStringLiteral("ab cd")) << 0.0 << 11.0 << false;
        QTest::newRow("empty lines") << rtfOf(QStringLiteral("First\\par\\par\\par Last\\par")) << 300.0 << 11.0 << true;
        // The empty middle paragraph is at \fs40, so its line must take the height of that size,
        // not the size of its neighbours.
        QTest::newRow("empty line in another size")
            << rtfOf(QStringLiteral("First\\par\\fs40\\par\\fs22 Last")) << 300.0 << 11.0 << true;
        QTest::newRow("sizes by paragraph")
            << rtfOf(QStringLiteral("\\fs16 Small print.\\par\\fs36 ") + kSentence + QStringLiteral("\\par\\fs22 Body.")) << 400.0
            << 11.0 << true;
        QTest::newRow("other font, bold paragraph")
            << rtfOf(QStringLiteral("\\f1 Tahoma text. \\par\\f0\\b ") + kSentence + QStringLiteral("\\b0\\par")) << 410.0 << 9.0
            << true;
        QTest::newRow("a colour keeps the font")
            << QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}{\\colortbl;\\red200\\green0\\blue0;}\\f0\\fs22 Call "
                              "{\\cf1 the office} first, then ") + kSentence + QStringLiteral("}")
            << 380.0 << 11.0 << true;
        QTest::newRow("no font named: the default") << QStringLiteral("{\\rtf1 ") + kSentence + QStringLiteral("}") << 300.0 << 8.0
                                                     << true;
        QTest::newRow("huge size held to the page") << rtfOf(QStringLiteral("\\fs99999 Big words here")) << 500.0 << 11.0 << true;
        QTest::newRow("accents and quotes")
            << rtfOf(QStringLiteral("Caf\\'e9 \\u8220?quoted\\u8221? na\\'efve r\\'e9sum\\'e9 ") + kSentence) << 250.0 << 11.0
            << true;
        QTest::newRow("many blanks") << rtfOf(QStringLiteral("Wide     gaps      between      words      here ") + kSentence)
                                     << 260.0 << 11.0 << true;
        // Not RTF at all, yet the short way must still take it and give the document's figures.
        QTest::newRow("plain text, not RTF") << QStringLiteral("Plain notes\nover two lines") << 300.0 << 11.0 << true;

        // Left to the document.
        QTest::newRow("bold run inside a paragraph")
            << rtfOf(QStringLiteral("Docking station and a {\\b label printer} on USB.")) << 300.0 << 11.0 << false;
        QTest::newRow("bullets")
            << rtfOf(QStringLiteral("{\\pntext\\f0 \\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-360\\li720 Item one\\par"))
            << 300.0 << 11.0 << false;
        QTest::newRow("indent") << rtfOf(QStringLiteral("\\li720 Indented ") + kSentence) << 300.0 << 11.0 << false;
        QTest::newRow("space after") << rtfOf(QStringLiteral("\\sa240 Spaced\\par Next")) << 300.0 << 11.0 << false;
        QTest::newRow("tab") << rtfOf(QStringLiteral("Name:\\tab Value")) << 300.0 << 11.0 << false;
        QTest::newRow("underlined run") << rtfOf(QStringLiteral("Call {\\ul the office} first")) << 300.0 << 11.0 << false;
        QTest::newRow("line break") << rtfOf(QStringLiteral("One\\line Two")) << 300.0 << 11.0 << false;
    }

    // Fails if the way taken differs from the row's expectation, or if the two results differ in
    // any digit.
    void sameAsDocument()
    {
        QFETCH(QString, rtf);
        QFETCH(double, width);
        QFETCH(double, points);
        QFETCH(bool, plain);
        const Both b = measureBoth(rtf, reportFont(points), width);
        QCOMPARE(b.measured, plain);
        // Guards against passing by comparing two empty lists.
        QVERIFY(b.docBreaks.size() > 0);
        QCOMPARE(describe(b.fast.height, b.fast.breaks), describe(b.docHeight, b.docBreaks));
    }

    // Every RTF text of the fixtures at a few widths: measured as the
    // document lays it out, whichever way is taken.
    void fixtures()
    {
        const QDir dir(QStringLiteral(CRIX_SOURCE_DIR "/tests/fixtures/rtf"));
        int taken = 0;
        for (const QString& name : dir.entryList({QStringLiteral("*.rtf")})) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString rtf = QString::fromLatin1(f.readAll());
            // Three widths per file; the middle one is not a whole number, so rounding in the
            // short way is exercised.
            for (double width : {120.0, 333.3, 624.0}) {
                const Both b = measureBoth(rtf, reportFont(11), width);
                // Counts texts the short way took; files it declined still have to agree with the
                // document.
                taken += b.measured ? 1 : 0;
                QCOMPARE(describe(b.fast.height, b.fast.breaks), describe(b.docHeight, b.docBreaks));
            }
        }
        // The paragraph texts of a long plan, many sentences at many widths.
        QString text;
        for (int i = 0; i < 40; ++i) {
            // Each pass adds a paragraph, so the text grows; pass 2 appends the first 26
            // characters of kSentence and " (74)\\par ".
            text += kSentence.left(20 + i * 3) + QStringLiteral(" (%1)\\par ").arg(i * 37);
            // Font size cycles 9, 10, 11, 12 and the width grows by 11.7 per pass, for example 267
            // at pass 10.
            const Both b = measureBoth(rtfOf(text), reportFont(9 + i % 4), 150 + i * 11.7);
            QVERIFY(b.measured);
            ++taken;
            QCOMPARE(describe(b.fast.height, b.fast.breaks), describe(b.docHeight, b.docBreaks));
        }
        QVERIFY(taken >= 40);
    }
};

// A full application object is created because fonts and text layout need one.
QTEST_MAIN(TestRichMeasure)
#include "tst_richmeasure.moc"
