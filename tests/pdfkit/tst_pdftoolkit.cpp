// The PDF work after export: attached documents inserted after their
// records' pages, "Page n of m" stamped over the pages of the report's size,
// the document information written, and reports merged into one plan. The
// fixtures are written by QPdfWriter (and qpdf for rotation and encryption);
// the results are read by poppler and qpdf.

#include "pdfkit/PdfToolkit.h"

#include "reports/ReportExport.h"
#include "reports/ReportTypes.h"

#include "ExternalTools.h"
#include "WriteProtect.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace crix;
using namespace crix::pdf;
using crix::test::findTool;
using crix::test::runTool;

namespace {

// A PDF whose page k shows the text label + " sheet " + k.
void writePdf(const QString& path, const QString& label, int pages, QPageSize::PageSizeId size = QPageSize::Letter,
              QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    // The painter is declared after the writer, so it is destroyed first. That ends the painting
    // and completes the file before the writer goes away, and a caller can read the PDF as soon as
    // this function returns.
    QPdfWriter writer(path);
    // At 72 dots per inch one device unit is one point. QPointF(72, 144) therefore puts each label
    // one inch from the left edge and two inches from the top.
    writer.setResolution(72);
    // With zero margins the painter's origin is the paper's corner and each page's media box is
    // exactly the chosen paper. For Letter that is 612 x 792 points, the size later checks compare
    // against.
    writer.setPageLayout(QPageLayout(QPageSize(size), orientation, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    // Pages are counted from 1 so the labels read "sheet 1" upward. The writer already holds a
    // first page, so newPage runs only between pages; calling it for k == 1 would add a blank
    // page.
    for (int k = 1; k <= pages; ++k) {
        if (k > 1)
            writer.newPage();
        // Each page carries a single string such as "Three sheet 2". The tests find that string
        // again in pdftotext's output to tell which page landed where.
        painter.drawText(QPointF(72, 144), QStringLiteral("%1 sheet %2").arg(label).arg(k));
    }
}

// A file that cannot be opened gives an empty array, so a missing file compares equal to an empty
// one.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// If a QVERIFY or QCOMPARE here fails, it records the failure and returns from this helper only.
// The calling test keeps running, but the failure still marks it as failed.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The test fails with qpdf's standard error as the message, so a broken fixture step shows the
// tool's own complaint.
void runQpdf(const QStringList& args)
{
    const test::ToolRun r = runTool(findTool(QStringLiteral("qpdf")), args);
    QVERIFY2(r.ok(), r.err.constData());
}

// Gives one string per page, in page order. Comparisons by index rest on that order.
QStringList pageTexts(const QString& pdf)
{
    return test::pdfPageTexts(pdf);
}

// Every "Page n of m" on the page is returned, not just the first. A page that still shows an old
// stamp beside the new one therefore gives two entries and fails any comparison expecting exactly
// one.
QStringList pageNumbersOn(const QString& text)
{
    QStringList found;
    // The pattern needs the exact words and single spaces. Text split into other words, or a stamp
    // in another wording, is not counted as a number.
    static const QRegularExpression re(QStringLiteral("Page \\d+ of \\d+"));
    for (auto it = re.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    return found;
}

// Reads pdfinfo's "Key: value" lines into a map. With extra arguments "-f 1 -l N", pdfinfo also
// prints a "Page k size" line for each page, and the size checks read those.
QMap<QString, QString> pdfInfo(const QString& pdf, const QStringList& extra = {})
{
    QMap<QString, QString> info;
    const test::ToolRun r = runTool(findTool(QStringLiteral("pdfinfo")), QStringList(extra) << pdf);
    for (const QString& line : QString::fromUtf8(r.out).split(QLatin1Char('\n'))) {
        // Only the first colon splits the line, so a value that holds colons stays whole. A line
        // without a colon, or one that starts with one, gives colon <= 0 and is dropped.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            info.insert(line.left(colon).simplified(), line.mid(colon + 1).trimmed());
    }
    return info;
}

// Passes when qpdf's structural check of the whole file succeeds. It is used as the last step of
// every page verification.
bool qpdfChecks(const QString& pdf)
{
    return runTool(findTool(QStringLiteral("qpdf")), {QStringLiteral("--check"), pdf}).ok();
}

// The objects of a file as qpdf shows them, with the page objects in order.
struct PdfObjects {
    // The objects section of qpdf's JSON, keyed by "obj:" followed by an object reference such as
    // "3 0 R".
    QJsonObject objects;
    // One object reference per page, in the order the pages appear.
    QStringList pages;
    // A value in the PDF is either a dictionary written inline, which qpdf's JSON gives as an
    // object, or a reference string. Both cases are resolved here, so callers can follow
    // /Resources or /ViewerPreferences without knowing which form the file used.
    QJsonObject value(const QJsonValue& ref) const
    {
        if (ref.isObject())
            return ref.toObject();
        // An unknown reference, or an entry with no "value", gives an empty object rather than
        // failing. Later lookups on it then yield defaults.
        return objects.value(QStringLiteral("obj:") + ref.toString()).toObject().value(QStringLiteral("value")).toObject();
    }
    QJsonObject streamDict(const QJsonValue& ref) const
    {
        // Stream objects keep their dictionary under "stream" then "dict", not under "value". That
        // dictionary is where the stamp's marker key is looked for.
        return objects.value(QStringLiteral("obj:") + ref.toString()).toObject().value(QStringLiteral("stream")).toObject()
            .value(QStringLiteral("dict")).toObject();
    }
    // pages.value(i) gives an empty string for an index out of range, so asking for a page that
    // does not exist returns an empty object.
    QJsonObject page(int i) const { return value(pages.value(i)); }
    // The trailer holds /Root, which leads to the catalog and its viewer preferences.
    QJsonObject trailer() const { return objects.value(QStringLiteral("trailer")).toObject().value(QStringLiteral("value")).toObject(); }
};

PdfObjects pdfObjects(const QString& pdf)
{
    PdfObjects o;
    // The "pages" array of the same JSON lists each page's object reference in document order.
    const test::ToolRun r = runTool(findTool(QStringLiteral("qpdf")), {QStringLiteral("--json=2"), pdf});
    const QJsonObject json = QJsonDocument::fromJson(r.out).object();
    const QJsonArray qpdf = json.value(QStringLiteral("qpdf")).toArray();
    // The objects sit in the second element of the top-level "qpdf" array. The first element holds
    // qpdf's header.
    o.objects = qpdf.at(1).toObject();
    for (const QJsonValue& p : json.value(QStringLiteral("pages")).toArray())
        o.pages << p.toObject().value(QStringLiteral("object")).toString();
    return o;
}

// The fixture documents, made once per test function in a folder of its own.
class Fixture {
public:
    // Every fixture is made anew for each Fixture, even those a test does not use, so no test sees
    // another's changes. A failing qpdf step ends only this constructor and records the failure.
    Fixture()
    {
        writePdf(path(QStringLiteral("two.pdf")), QStringLiteral("Two"), 2);
        writePdf(path(QStringLiteral("three.pdf")), QStringLiteral("Three"), 3);
        writePdf(path(QStringLiteral("a4.pdf")), QStringLiteral("Afour"), 1, QPageSize::A4);
        writePdf(path(QStringLiteral("upright.pdf")), QStringLiteral("Turned"), 1);
        // rotated.pdf is the upright Letter page with a /Rotate of 90 added. The insertion test
        // expects the toolkit to turn such a page upright before numbering it.
        runQpdf({QStringLiteral("--rotate=+90"), path(QStringLiteral("upright.pdf")), path(QStringLiteral("rotated.pdf"))});
        // Landscape paper shown at 270 degrees: a Letter page as the reader sees it.
        writePdf(path(QStringLiteral("landscape.pdf")), QStringLiteral("Sideways"), 1, QPageSize::Letter, QPageLayout::Landscape);
        // sideways.pdf keeps its rotation through processing. The stamp test reads /Rotate 270
        // back from the inserted page and still expects the stamp at the foot the reader sees.
        runQpdf({QStringLiteral("--rotate=+270"), path(QStringLiteral("landscape.pdf")), path(QStringLiteral("sideways.pdf"))});
        // encrypted.pdf needs the user password to open at all. It is therefore one of the
        // documents skipped as "protected by a password".
        runQpdf({QStringLiteral("--encrypt"), QStringLiteral("user"), QStringLiteral("owner"), QStringLiteral("256"),
                 QStringLiteral("--"), path(QStringLiteral("two.pdf")), path(QStringLiteral("encrypted.pdf"))});
        // Protected by its owner's password only: it opens without one, but
        // may not be changed or printed.
        runQpdf({QStringLiteral("--encrypt"), QString(), QStringLiteral("owner"), QStringLiteral("256"),
                 QStringLiteral("--modify=none"), QStringLiteral("--print=none"), QStringLiteral("--"),
                 path(QStringLiteral("three.pdf")), path(QStringLiteral("owner-only.pdf"))});
        // An A4 page as most programs write it, its size in hundredths of a
        // point (Qt writes whole points).
        handWritten(QStringLiteral("a4-standard.pdf"),
                    "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                    "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                    "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 595.28 841.89] /Contents 4 0 R "
                    "/Resources << /Font << /F1 5 0 R >> >> >> endobj\n"
                    "4 0 obj << /Length 48 >> stream\nBT /F1 14 Tf 72 600 Td (Standard sheet 1) Tj ET\n\nendstream endobj\n"
                    "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n");
        // Half of a valid file gives a header without its tail. The insertion test expects it to
        // be reported as "damaged".
        const QByteArray two = bytesOf(path(QStringLiteral("two.pdf")));
        writeBytes(path(QStringLiteral("truncated.pdf")), two.left(two.size() / 2));
        // A zero-byte file, reported as "empty" rather than as damaged.
        writeBytes(path(QStringLiteral("empty.pdf")), QByteArray());
        // Text content with a .pdf name, reported as "not a PDF document".
        writeBytes(path(QStringLiteral("notes.pdf")), "These are notes, not a PDF document.\n");
        // A directory named like a document, reported as "a folder".
        QDir().mkpath(path(QStringLiteral("folder.pdf")));
        // A one-page form with a filled-in text field.
        handWritten(QStringLiteral("form.pdf"),
                    "1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] >> >> endobj\n"
                    "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                    "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 5 0 R /Annots [4 0 R] "
                    "/Resources << >> >> endobj\n"
                    "4 0 obj << /Type /Annot /Subtype /Widget /FT /Tx /T (Contact) /V (Ann Lee) /Rect [100 600 300 620] "
                    "/P 3 0 R >> endobj\n"
                    "5 0 obj << /Length 0 >> stream\nendstream endobj\n");
    }
    // A PDF of the objects written by hand, its cross-reference table built
    // by qpdf.
    void handWritten(const QString& name, const QByteArray& objects) const
    {
        // The raw text is kept beside the result under a "source-" name. Both names end in .pdf,
        // which the leftover-file check in failureLeavesTheReportAsItWas relies on.
        const QString source = path(QStringLiteral("source-") + name);
        // Only a header, the objects and a trailer are written, with no cross-reference table.
        // qpdf rebuilds the table when it rewrites the file.
        writeBytes(source, "%PDF-1.4\n" + objects + "trailer << /Root 1 0 R >>\n%%EOF\n");
        const test::ToolRun run = runTool(findTool(QStringLiteral("qpdf")), {source, path(name)});
        // Exit code 3 is accepted along with 0. It means qpdf wrote its output but warned, as it
        // does while repairing the missing cross-reference table.
        QVERIFY2(run.exitCode == 0 || run.exitCode == 3, run.err.constData());
    }
    // All fixture paths live in this object's temporary folder, which is removed with it.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // A report of the given number of Letter pages, "Report sheet k".
    QString report(int pages, const QString& name = QStringLiteral("report.pdf")) const
    {
        // The report is rewritten on each call, so calling again with the same name starts over
        // from fresh Letter pages.
        writePdf(path(name), QStringLiteral("Report"), pages);
        return path(name);
    }
    QString folder() const { return m_dir.path(); }

private:
    // Deleted with its contents when the Fixture is destroyed, so each test function works in a
    // clean folder.
    QTemporaryDir m_dir;
};

// The fields are, in order, title, subject, author, keywords and creator, as the pdfinfo checks
// read them back. The title holds an en dash and an umlaut, so its text encoding is checked too.
PdfInformation sampleInfo()
{
    return {QStringLiteral("Key Vendors – Übersicht"), QStringLiteral("Incident Management Recovery"),
            QStringLiteral("CRIX 2"), QStringLiteral("Key Vendors Suppliers"),
            QStringLiteral("CRIX 2 from Harbex Corporation")};
}

// Each page's label in order against the expected ones; a label starting
// with "Afour" is a page of another size, which carries no number.
void verifyPages(const QString& pdf, const QStringList& expected)
{
    // Every page must hold its own label, and the number of pages must match the number of labels.
    const QStringList texts = pageTexts(pdf);
    QCOMPARE(texts.size(), expected.size());
    // m counts every page, including pages of another size that carry no stamp. For labels {r1,
    // "Afour sheet 1", r2}, m is 3 and the third page must read "Page 3 of 3".
    const int m = int(expected.size());
    for (int i = 0; i < m; ++i) {
        QVERIFY2(texts[i].contains(expected[i]), qPrintable(QStringLiteral("page %1 lacks \"%2\": %3")
                                                                 .arg(i + 1).arg(expected[i], texts[i].simplified())));
        const QStringList numbers = pageNumbersOn(texts[i]);
        // An A4 page among Letter pages must carry no number at all. Every other page must carry
        // exactly one, and it must be its own.
        if (expected[i].startsWith(QLatin1String("Afour")))
            QVERIFY2(numbers.isEmpty(), qPrintable(numbers.join(u',')));
        else
            QCOMPARE(numbers, QStringList{QStringLiteral("Page %1 of %2").arg(i + 1).arg(m)});
    }
    // Besides the text, the resulting file must pass qpdf's structural check.
    QVERIFY(qpdfChecks(pdf));
}

} // namespace

class TestPdfToolkit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The results of every test function are read back with these three programs.
        CRIX_REQUIRE_TOOL("pdftotext");
        CRIX_REQUIRE_TOOL("pdfinfo");
        CRIX_REQUIRE_TOOL("qpdf");
    }

    void insertsAndNumbers_data()
    {
        // lastPages[i] is the report page after which attachments[i] goes. expected lists the
        // label of every resulting page in order, and skipped lists "file: reason" for each
        // document left out.
        QTest::addColumn<int>("reportPages");
        QTest::addColumn<QList<int>>("lastPages");
        QTest::addColumn<QStringList>("attachments");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("skipped");

        const auto r = [](int k) { return QStringLiteral("Report sheet %1").arg(k); };
        const QString two1 = QStringLiteral("Two sheet 1"), two2 = QStringLiteral("Two sheet 2");
        const QString three1 = QStringLiteral("Three sheet 1"), three2 = QStringLiteral("Three sheet 2"),
                      three3 = QStringLiteral("Three sheet 3");

        // Without documents, only the stamping and the information are applied, and the single
        // page reads "Page 1 of 1".
        QTest::newRow("one page, nothing attached") << 1 << QList<int>{} << QStringList{} << QStringList{r(1)}
                                                    << QStringList{};
        // Records with an empty document name add nothing and are not reported as skipped.
        QTest::newRow("records without documents") << 2 << QList<int>{1, 2} << QStringList{QString(), QString()}
                                                   << QStringList{r(1), r(2)} << QStringList{};
        // two.pdf follows report page 1 and three.pdf follows report page 3. m is 8, so report
        // page 3 becomes page 5 and the last Three sheet becomes page 8.
        QTest::newRow("inserted pages count in n and m")
            << 3 << QList<int>{1, 3} << QStringList{"two.pdf", "three.pdf"}
            << QStringList{r(1), two1, two2, r(2), r(3), three1, three2, three3} << QStringList{};
        // Both documents follow page 1 in the order their records are listed, before report page
        // 2.
        QTest::newRow("two records ending on one page, in record order")
            << 2 << QList<int>{1, 1} << QStringList{"two.pdf", "three.pdf"}
            << QStringList{r(1), two1, two2, three1, three2, three3, r(2)} << QStringList{};
        // One file may be inserted at two places, and each insertion brings a full copy of its
        // pages.
        QTest::newRow("the same document twice")
            << 2 << QList<int>{1, 2} << QStringList{"two.pdf", "two.pdf"}
            << QStringList{r(1), two1, two2, r(2), two1, two2} << QStringList{};
        // The A4 page counts toward m = 3, so report page 2 reads "Page 3 of 3", but the A4 page
        // itself stays unstamped.
        QTest::newRow("an A4 page in a Letter report is counted, not numbered")
            << 2 << QList<int>{1} << QStringList{"a4.pdf"} << QStringList{r(1), "Afour sheet 1", r(2)} << QStringList{};
        QTest::newRow("a page at 90 degrees is turned upright and numbered")
            << 1 << QList<int>{1} << QStringList{"rotated.pdf"} << QStringList{r(1), "Turned sheet 1"} << QStringList{};
        QTest::newRow("protected by its owner's password only: inserted")
            << 2 << QList<int>{1} << QStringList{"owner-only.pdf"} << QStringList{r(1), three1, three2, three3, r(2)}
            << QStringList{};
        // gone.pdf is never created. The first six documents are each skipped with their own
        // reason, and two.pdf still lands after report page 2, giving five pages in all.
        QTest::newRow("unusable documents are skipped, later ones land right")
            << 3 << QList<int>{1, 1, 1, 2, 2, 2, 2}
            << QStringList{"gone.pdf", "empty.pdf", "truncated.pdf", "encrypted.pdf", "notes.pdf", "folder.pdf", "two.pdf"}
            << QStringList{r(1), r(2), two1, two2, r(3)}
            << QStringList{"gone.pdf: missing", "empty.pdf: empty", "truncated.pdf: damaged",
                           "encrypted.pdf: protected by a password", "notes.pdf: not a PDF document",
                           "folder.pdf: a folder"};
    }

    void insertsAndNumbers()
    {
        QFETCH(int, reportPages);
        QFETCH(QList<int>, lastPages);
        QFETCH(QStringList, attachments);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, skipped);
        Fixture fx;
        const QString report = fx.report(reportPages);
        std::vector<DocumentPosition> docs;
        for (int i = 0; i < lastPages.size(); ++i)
            docs.push_back({lastPages[i], attachments[i].isEmpty() ? QString() : fx.path(attachments[i])});

        // This form of the call processes the report in place.
        const PdfResult result = postProcessReport(report, docs, sampleInfo());
        QVERIFY2(result.ok(), qPrintable(result.message));
        // pageCount counts inserted pages as well as the report's own.
        QCOMPARE(result.pageCount, int(expected.size()));
        QStringList reasons;
        for (const PdfResult::Skipped& s : result.skipped)
            reasons << QFileInfo(s.path).fileName() + QStringLiteral(": ") + s.reason;
        QCOMPARE(reasons, skipped);
        // One true sentence for each, with the document's full path.
        for (const PdfResult::Skipped& s : result.skipped) {
            QVERIFY(QFileInfo(s.path).isAbsolute());
            // Each message begins with "Document: " followed by the absolute path and a space, so
            // the user sees which file on disk is meant.
            QVERIFY2(s.message.startsWith(QStringLiteral("Document: ") + s.path + QLatin1Char(' ')), qPrintable(s.message));
            if (s.reason == QLatin1String("missing")) {
                // A missing document has the one fixed sentence. Every other reason ends with the
                // "not inserted" clause checked below.
                QCOMPARE(s.message, QStringLiteral("Document: ") + s.path
                                        + QStringLiteral(" which is to be inserted in to this report is missing."));
            } else {
                // No carriage return is allowed inside these messages, and they must not claim a
                // file is missing when it is not.
                QVERIFY2(!s.message.contains(QStringLiteral("missing")) && !s.message.contains(QLatin1Char('\r')),
                         qPrintable(s.message));
                QVERIFY2(s.message.endsWith(QStringLiteral(", so it was not inserted into this report.")), qPrintable(s.message));
            }
        }
        verifyPages(report, expected);

        // Every page upright, at the size it was made.
        const PdfObjects objects = pdfObjects(report);
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(objects.page(i).value(QStringLiteral("/Rotate")).toInt(0), 0);
        // The "-f 1 -l N" range makes pdfinfo print the size line of every page.
        const QMap<QString, QString> sizes = pdfInfo(report, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QString::number(expected.size())});
        for (int i = 0; i < expected.size(); ++i) {
            const QString size = sizes.value(QStringLiteral("Page %1 size").arg(i + 1));
            // A4 pages are checked only by their width prefix, "595". Letter pages must read
            // exactly "612 x 792".
            QVERIFY2(size.startsWith(expected[i].startsWith(QLatin1String("Afour")) ? QLatin1String("595") : QLatin1String("612 x 792")),
                     qPrintable(size));
        }
    }

    // The report's pages get the exact size of their paper (the export
    // writes whole points), so that documents of the same paper made by
    // other programs are numbered with them.
    void attachmentsOfTheReportsPaperAreNumbered_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<QString>("attachment");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<QString>("reportSize");
        // The first two rows differ only in how the A4 attachment states its size. Both must be
        // numbered in an A4 report, whose pages are expected at 595.276 x 841.89.
        QTest::newRow("A4 in A4") << int(QPageSize::A4) << "a4-standard.pdf" << "Standard sheet" << true
                                  << "595.276 x 841.89";
        QTest::newRow("A4 in whole points in A4") << int(QPageSize::A4) << "a4.pdf" << "Afour sheet" << true
                                                  << "595.276 x 841.89";
        QTest::newRow("Letter in Letter") << int(QPageSize::Letter) << "two.pdf" << "Two sheet" << true << "612 x 792";
        // The same hundredths-of-a-point A4 attachment, inside a Letter report, is not of the
        // report's paper and so stays unstamped.
        QTest::newRow("A4 in Letter") << int(QPageSize::Letter) << "a4-standard.pdf" << "Standard sheet" << false
                                      << "612 x 792";
    }
    void attachmentsOfTheReportsPaperAreNumbered()
    {
        QFETCH(int, paper);
        QFETCH(QString, attachment);
        QFETCH(QString, label);
        QFETCH(bool, numbered);
        QFETCH(QString, reportSize);
        Fixture fx;
        const QString report = fx.path(QStringLiteral("report.pdf"));
        // QPdfWriter gives the report's pages its whole-point version of the paper.
        writePdf(report, QStringLiteral("Report"), 2, QPageSize::PageSizeId(paper));
        // pageSizePoints gives the exact size of the paper, which is passed to the toolkit as the
        // report's size.
        const QSizeF size = reports::pageSizePoints(
            QPageLayout(QPageSize(QPageSize::PageSizeId(paper)), QPageLayout::Portrait, QMarginsF()));
        // Here the source and the target are the same file, and the exact size is the last
        // argument.
        const PdfResult r = postProcessReport(report, report, {{1, fx.path(attachment)}}, sampleInfo(), size);
        QVERIFY2(r.ok(), qPrintable(r.message));
        const QStringList texts = pageTexts(report);
        QCOMPARE(texts.size(), int(r.pageCount));
        const QString count = QString::number(texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            const bool own = texts[i].contains(QStringLiteral("Report sheet"));
            QVERIFY2(own || texts[i].contains(label), qPrintable(texts[i]));
            // The report's own pages are always numbered. An attachment's pages are numbered only
            // when its row says so.
            const QStringList expected = own || numbered ? QStringList{QStringLiteral("Page %1 of %2").arg(i + 1).arg(count)}
                                                         : QStringList{};
            QCOMPARE(pageNumbersOn(texts[i]), expected);
        }
        const QMap<QString, QString> sizes = pdfInfo(report, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), count});
        // The first and last pages are both report pages. Their sizes show that the report was set
        // to the exact paper even though Qt wrote whole points.
        for (int page : {1, int(texts.size())})
            QVERIFY2(sizes.value(QStringLiteral("Page %1 size").arg(page)).startsWith(reportSize + QStringLiteral(" pts")),
                     qPrintable(sizes.value(QStringLiteral("Page %1 size").arg(page))));
        QVERIFY(qpdfChecks(report));
    }

    // A report is finished from its export in a temporary file beside it and
    // reaches its name whole, or not at all; the messages name the report.
    void finishedReportReachesItsNameWhole()
    {
        Fixture fx;
        const QString target = fx.path(QStringLiteral("Key Vendors.pdf"));
        // An earlier finished report already holds the target name. Its bytes must survive a
        // failed run untouched.
        writePdf(target, QStringLiteral("Old"), 1);
        const QByteArray old = bytesOf(target);
        // The draft goes where temporaryFileName puts it for this target.
        const QString draft = reports::temporaryFileName(target);
        writePdf(draft, QStringLiteral("Report"), 3);
        const QByteArray exported = bytesOf(draft);
        {
            // Writes in the same folder after this block succeed, so the protection must end with
            // the block.
            test::WriteProtect protect(fx.folder());
            if (!protect.isProtected())
                QSKIP("the folder cannot be made read-only here");
            const PdfResult r = postProcessReport(draft, target, {{1, fx.path(QStringLiteral("two.pdf"))}}, sampleInfo());
            // The message quotes the target's path, which is the name the user chose, and contains
            // no ".crix-" fragment.
            QCOMPARE(r.status, PdfStatus::CannotWrite);
            QVERIFY2(r.message.contains(QStringLiteral("\"") + target + QStringLiteral("\"")), qPrintable(r.message));
            QVERIFY2(!r.message.contains(QStringLiteral(".crix-")), qPrintable(r.message));
        }
        // A failed finish changes neither the old report nor the export it was made from.
        QCOMPARE(bytesOf(target), old);
        QCOMPARE(bytesOf(draft), exported);

        const PdfResult r = postProcessReport(draft, target, {{1, fx.path(QStringLiteral("two.pdf"))}}, sampleInfo());
        QVERIFY2(r.ok(), qPrintable(r.message));
        verifyPages(target, {"Report sheet 1", "Two sheet 1", "Two sheet 2", "Report sheet 2", "Report sheet 3"});
        // The export is the caller's to remove; nothing else is left.
        QCOMPARE(bytesOf(draft), exported);
        QVERIFY(QFile::remove(draft));
        // No hidden ".tmp" file remains in the folder after a successful finish.
        QCOMPARE(QDir(fx.folder()).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden), QStringList());

        // A draft cut to a third cannot be read. Such a failure reports InputUnreadable, names the
        // target, and leaves the finished report from the previous run in place.
        writeBytes(draft, exported.left(exported.size() / 3));
        const QByteArray finished = bytesOf(target);
        const PdfResult damaged = postProcessReport(draft, target, {}, sampleInfo());
        QCOMPARE(damaged.status, PdfStatus::InputUnreadable);
        QVERIFY2(damaged.message.contains(target) && !damaged.message.contains(QStringLiteral(".crix-")),
                 qPrintable(damaged.message));
        QCOMPARE(bytesOf(target), finished);
    }

    // A report larger than the block the files are read by: objects are read
    // across the blocks' edges, and the merge reads its copies from the file.
    void largeReportAndItsMerge()
    {
        Fixture fx;
        const QString report = fx.report(400);
        // The report must exceed 2 × 128 × 1024 = 262144 bytes, so the reading is sure to run past
        // more than one block edge.
        QVERIFY2(QFileInfo(report).size() > 2 * 128 * 1024, qPrintable(QString::number(QFileInfo(report).size())));
        // The two documents are inserted after pages 150 and 399, giving 405 pages in all.
        QVERIFY(postProcessReport(report, {{150, fx.path(QStringLiteral("two.pdf"))}, {399, fx.path(QStringLiteral("three.pdf"))}},
                                  sampleInfo()).ok());
        QStringList expected;
        // The expected list mirrors the insertion: two Two sheets after report sheet 150, and
        // three Three sheets after report sheet 399.
        for (int k = 1; k <= 400; ++k) {
            expected << QStringLiteral("Report sheet %1").arg(k);
            if (k == 150)
                expected << QStringLiteral("Two sheet 1") << QStringLiteral("Two sheet 2");
            if (k == 399)
                expected << QStringLiteral("Three sheet 1") << QStringLiteral("Three sheet 2") << QStringLiteral("Three sheet 3");
        }
        verifyPages(report, expected);

        const QString plan = fx.path(QStringLiteral("Plan.pdf"));
        // two.pdf comes first, unnumbered. The plan is stamped across all 407 pages, so two.pdf's
        // first page reads "Page 1 of 407" and every page of the report moves up by two.
        const PdfResult r = mergeReports({fx.path(QStringLiteral("two.pdf")), report}, plan, sampleInfo());
        QVERIFY2(r.ok(), qPrintable(r.message));
        verifyPages(plan, QStringList{QStringLiteral("Two sheet 1"), QStringLiteral("Two sheet 2")} + expected);
    }

    // A manual of 500 pages attached to one record: every page of it in
    // place and numbered.
    void fiveHundredPageAttachment()
    {
        Fixture fx;
        const QString report = fx.report(2);
        // The manual's name holds a space and a non-ASCII letter.
        const QString manual = fx.path(QStringLiteral("Server manual é.pdf"));
        writePdf(manual, QStringLiteral("Manual"), 500);
        const PdfResult r = postProcessReport(report, {{1, manual}}, sampleInfo());
        QVERIFY2(r.ok(), qPrintable(r.message));
        // 2 report pages plus 500 manual pages give 502.
        QCOMPARE(r.pageCount, 502);
        const QStringList texts = pageTexts(report);
        QCOMPARE(texts.size(), 502);
        // Index 0 is report sheet 1, indexes 1 to 500 are the manual, and index 501 is report
        // sheet 2, which must be stamped with the full count.
        QVERIFY(texts[1].contains(QStringLiteral("Manual sheet 1")) && texts[500].contains(QStringLiteral("Manual sheet 500")));
        QVERIFY(texts[501].contains(QStringLiteral("Report sheet 2")));
        QCOMPARE(pageNumbersOn(texts[501]), QStringList{QStringLiteral("Page 502 of 502")});
        QVERIFY(qpdfChecks(report));
    }

    // A form attached to two records: each copy keeps a field of its own.
    void formFieldsOfAttachmentsStayTheirOwn()
    {
        Fixture fx;
        const QString report = fx.report(2);
        const QString form = fx.path(QStringLiteral("form.pdf"));
        // The form follows both report pages, so the order is report 1, form, report 2, form.
        const PdfResult r = postProcessReport(report, {{1, form}, {2, form}}, sampleInfo());
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(r.pageCount, 4);
        QVERIFY(qpdfChecks(report));
        const test::ToolRun json = runTool(findTool(QStringLiteral("qpdf")),
                                           {QStringLiteral("--json=2"), QStringLiteral("--json-key=acroform"), report});
        // qpdf's "acroform" key lists every field of the document together with the page it sits
        // on.
        const QJsonArray fields = QJsonDocument::fromJson(json.out).object().value(QStringLiteral("acroform")).toObject()
                                      .value(QStringLiteral("fields")).toArray();
        QCOMPARE(fields.size(), 2);
        QSet<int> pages;
        QSet<QString> objects;
        for (const QJsonValue& f : fields) {
            pages << f.toObject().value(QStringLiteral("pageposfrom1")).toInt();
            objects << f.toObject().value(QStringLiteral("object")).toString();
            // Both copies keep the filled-in value. The "u:" prefix is how qpdf's JSON marks a
            // text string.
            QCOMPARE(f.toObject().value(QStringLiteral("value")).toString(), QStringLiteral("u:Ann Lee"));
        }
        // One field on each inserted form page, at pages 2 and 4, held in two separate objects.
        QCOMPARE(pages, (QSet<int>{2, 4}));
        QCOMPARE(objects.size(), 2);
        const QStringList texts = pageTexts(report);
        // The last form page is still stamped with the full count.
        QCOMPARE(pageNumbersOn(texts.value(3)), QStringList{QStringLiteral("Page 4 of 4")});
    }

    // More attached documents than the process may keep files open.
    void manyAttachmentsWithFewFileDescriptors()
    {
        Fixture fx;
        const QString report = fx.report(2);
        std::vector<DocumentPosition> docs;
        QStringList expected{QStringLiteral("Report sheet 1")};
        // Forty copies, each under its own name, all after page 1. With the two report pages that
        // gives 82 pages.
        for (int i = 0; i < 40; ++i) {
            const QString copy = fx.path(QStringLiteral("copy%1.pdf").arg(i));
            QVERIFY(QFile::copy(fx.path(QStringLiteral("two.pdf")), copy));
            docs.push_back({1, copy});
            expected << QStringLiteral("Two sheet 1") << QStringLiteral("Two sheet 2");
        }
        expected << QStringLiteral("Report sheet 2");
        rlimit saved;
        getrlimit(RLIMIT_NOFILE, &saved);
        rlimit limit = saved;
        // The soft limit of 32 open files is below the 40 documents, so they cannot all be held
        // open at the same time.
        limit.rlim_cur = 32;
        setrlimit(RLIMIT_NOFILE, &limit);
        const PdfResult r = postProcessReport(report, docs, sampleInfo());
        // The limit is restored before any check. A failing QVERIFY returns at once and would
        // otherwise leave the process with too few descriptors for later tests.
        setrlimit(RLIMIT_NOFILE, &saved);
        QVERIFY2(r.ok(), qPrintable(r.message));
        // When documents were skipped, the message shows the reason of the first one.
        QVERIFY2(r.skipped.empty(), qPrintable(r.skipped.empty() ? QString() : r.skipped.front().reason));
        verifyPages(report, expected);
    }

    void stampSitsOnTheFootCentred_data()
    {
        QTest::addColumn<QString>("attachment");
        QTest::addColumn<int>("page");
        QTest::newRow("a report page") << QString() << 1;
        // In this case page 2 is the inserted landscape page shown at 270 degrees.
        QTest::newRow("a page shown at 270 degrees") << QStringLiteral("sideways.pdf") << 2;
    }

    void stampSitsOnTheFootCentred()
    {
        QFETCH(QString, attachment);
        QFETCH(int, page);
        Fixture fx;
        const QString report = fx.report(1);
        std::vector<DocumentPosition> docs;
        if (!attachment.isEmpty())
            docs.push_back({1, fx.path(attachment)});
        QVERIFY(postProcessReport(report, docs, sampleInfo()).ok());
        if (!attachment.isEmpty()) {
            // The inserted page keeps its /Rotate of 270 rather than being turned upright.
            QVERIFY(pdfObjects(report).page(1).value(QStringLiteral("/Rotate")).toInt() == 270);
            verifyPages(report, {QStringLiteral("Report sheet 1"), QStringLiteral("Sideways sheet 1")});
        }
        const QString n = QString::number(page);
        // "-bbox" makes pdftotext list each word with its box, with y measured down from the top
        // of the page as the reader sees it.
        const test::ToolRun r = runTool(findTool(QStringLiteral("pdftotext")),
                                        {QStringLiteral("-bbox"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, report, QStringLiteral("-")});
        QVERIFY(r.ok());
        // The pattern captures xMin, yMin, xMax, yMax and the word itself. "Page 1 of 1" therefore
        // comes out as four words.
        static const QRegularExpression word(
            QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">(\\w+)</word>"));
        double left = -1, right = -1, top = -1, bottom = -1;
        for (auto it = word.globalMatch(QString::fromUtf8(r.out)); it.hasNext();) {
            const auto m = it.next();
            // The word "Page" sets the left edge, the top and the bottom of the stamp.
            if (m.captured(5) == QLatin1String("Page")) {
                left = m.captured(1).toDouble();
                top = m.captured(2).toDouble();
                bottom = m.captured(4).toDouble();
            }
            // Every later word with the same top, which is the same line, moves the right edge
            // out. The last word of the stamp sets it.
            if (left >= 0 && m.captured(2).toDouble() == top)
                right = m.captured(3).toDouble();
        }
        QVERIFY(left >= 0);
        // Text 18 pt above the foot, inside the patch (21.6 pt to 4.35 pt above it), centred.
        QVERIFY2(top >= 792 - 18.5 && bottom <= 792 - 4.35, qPrintable(QStringLiteral("%1..%2").arg(top).arg(bottom)));
        // The middle of the stamp must be within 2 points of 306, which is half of the 612-point
        // page width.
        QVERIFY2(qAbs((left + right) / 2 - 306) < 2, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
        // The stamp must be narrower than 153.75 points.
        QVERIFY(right - left < 153.75);
    }

    void informationAndViewerPreferences()
    {
        Fixture fx;
        const QString report = fx.report(2);
        // Without documents the run still writes the document information and the viewer
        // preferences.
        QVERIFY(postProcessReport(report, {}, sampleInfo()).ok());
        const QMap<QString, QString> info = pdfInfo(report);
        QCOMPARE(info.value(QStringLiteral("Title")), QStringLiteral("Key Vendors – Übersicht"));
        QCOMPARE(info.value(QStringLiteral("Subject")), QStringLiteral("Incident Management Recovery"));
        QCOMPARE(info.value(QStringLiteral("Author")), QStringLiteral("CRIX 2"));
        QCOMPARE(info.value(QStringLiteral("Keywords")), QStringLiteral("Key Vendors Suppliers"));
        QCOMPARE(info.value(QStringLiteral("Creator")), QStringLiteral("CRIX 2 from Harbex Corporation"));
        QVERIFY(info.value(QStringLiteral("PDF version")).toDouble() >= 1.4);

        const PdfObjects objects = pdfObjects(report);
        // The trailer's /Root leads to the catalog. value() resolves both it and
        // /ViewerPreferences, whether they are inline or referenced.
        const QJsonObject root = objects.value(objects.trailer().value(QStringLiteral("/Root")));
        const QJsonObject prefs = objects.value(root.value(QStringLiteral("/ViewerPreferences")));
        QCOMPARE(prefs.value(QStringLiteral("/HideToolbar")).toBool(), true);
        QCOMPARE(prefs.value(QStringLiteral("/FitWindow")).toBool(), true);
    }

    // A report numbered again (and so every report inside a merged plan)
    // shows only its new numbers, and its pages do not gather old stamps.
    void stampingAgainShowsOnlyTheNewNumbers()
    {
        Fixture fx;
        const QString report = fx.report(2);
        // The report is numbered three times in all. The second run inserts two.pdf and the third
        // renumbers the four pages again.
        QVERIFY(postProcessReport(report, {}, sampleInfo()).ok());
        verifyPages(report, {QStringLiteral("Report sheet 1"), QStringLiteral("Report sheet 2")});
        QVERIFY(postProcessReport(report, {{1, fx.path(QStringLiteral("two.pdf"))}}, sampleInfo()).ok());
        QVERIFY(postProcessReport(report, {}, sampleInfo()).ok());
        verifyPages(report, {QStringLiteral("Report sheet 1"), QStringLiteral("Two sheet 1"), QStringLiteral("Two sheet 2"),
                             QStringLiteral("Report sheet 2")});
        const PdfObjects objects = pdfObjects(report);
        for (int i = 0; i < 4; ++i) {
            const QJsonObject resources = objects.value(objects.page(i).value(QStringLiteral("/Resources")));
            const QJsonObject fonts = objects.value(resources.value(QStringLiteral("/Font")));
            // filter() matches a substring, so exactly one font name containing "/CrixPageNumber"
            // means the runs did not pile up fonts.
            QCOMPARE(fonts.keys().filter(QStringLiteral("/CrixPageNumber")).size(), 1);
            const QJsonObject xobjects = objects.value(resources.value(QStringLiteral("/XObject")));
            // No stamp of the form-XObject kind is left in the resources.
            QVERIFY(xobjects.keys().filter(QStringLiteral("/CrixPageNumber")).isEmpty());
            // The page's own content between the stream that saves the
            // drawing state and the stamp.
            const QJsonArray contents = objects.page(i).value(QStringLiteral("/Contents")).toArray();
            // Three streams after three runs, so stamping did not add streams each time.
            QCOMPARE(contents.size(), 3);
            int marked = 0;
            for (const QJsonValue& stream : contents)
                marked += objects.streamDict(stream).contains(QStringLiteral("/CrixPageNumber"));
            // Exactly two streams carry the marker in their dictionary. The page's own content
            // does not.
            QCOMPARE(marked, 2);
        }
    }

    // Files numbered by earlier versions carry the stamp as a form XObject
    // drawn by the last content stream: numbered again, they too show only
    // the new numbers.
    void stampsOfEarlierVersionsAreRemoved()
    {
        Fixture fx;
        // The older stamp restores the graphics state and then, inside a marked footer artifact,
        // draws the form XObject /CrixPageNumber1.
        const QByteArray stamp = "\nQ\n/Artifact <</Type /Pagination /Subtype /Footer /CrixPageNumber true>> BDC\n"
                                 "q 1 0 0 1 0 0 cm /CrixPageNumber1 Do Q\nEMC\n";
        // The form prints "Page 7 of 9", which cannot match the new "Page 1 of 1", so any leftover
        // would show up as a second number.
        const QByteArray form = "BT /F1 8 Tf 280 10 Td (Page 7 of 9) Tj ET\n";
        const QByteArray own = "BT /F1 14 Tf 72 600 Td (Report sheet 1) Tj ET\n";
        // /Length is computed from the data, so each stream's declared length matches what
        // follows.
        const auto stream = [](int id, const QByteArray& dict, const QByteArray& data) {
            return QByteArray::number(id) + " 0 obj << " + dict + " /Length " + QByteArray::number(data.size()) +
                   " >> stream\n" + data + "\nendstream endobj\n";
        };
        writeBytes(fx.path(QStringLiteral("old-source.pdf")),
                   "%PDF-1.4\n"
                   "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                   "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                   "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents [4 0 R 5 0 R 6 0 R] "
                   "/Resources << /Font << /F1 8 0 R >> /XObject << /CrixPageNumber1 7 0 R >> >> >> endobj\n" +
                       stream(4, "", "q\n") + stream(5, "", own) + stream(6, "", stamp) +
                       stream(7, "/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /Font << /F1 8 0 R >> >>",
                              form) +
                       "8 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
                       "trailer << /Root 1 0 R /Size 9 >>\n%%EOF\n");
        const QString report = fx.path(QStringLiteral("old.pdf"));
        // qpdf gives the hand-written file its cross-reference table. Exit code 3 is again
        // accepted.
        const test::ToolRun fixed = runTool(findTool(QStringLiteral("qpdf")), {fx.path(QStringLiteral("old-source.pdf")), report});
        QVERIFY2(fixed.exitCode == 0 || fixed.exitCode == 3, fixed.err.constData());
        // Before processing, the reader sees the old stamp drawn by the form.
        QCOMPARE(pageNumbersOn(pageTexts(report).value(0)), QStringList{QStringLiteral("Page 7 of 9")});

        QVERIFY(postProcessReport(report, {}, sampleInfo()).ok());
        verifyPages(report, {QStringLiteral("Report sheet 1")});
        const PdfObjects objects = pdfObjects(report);
        const QJsonObject resources = objects.value(objects.page(0).value(QStringLiteral("/Resources")));
        const QJsonObject xobjects = objects.value(resources.value(QStringLiteral("/XObject")));
        // After processing, the form's entry is gone from the resources and the page has the usual
        // three content streams.
        QVERIFY(xobjects.keys().filter(QStringLiteral("/CrixPageNumber")).isEmpty());
        QCOMPARE(objects.page(0).value(QStringLiteral("/Contents")).toArray().size(), 3);
    }

    void failureLeavesTheReportAsItWas()
    {
        Fixture fx;
        const QString report = fx.report(3);
        const QByteArray before = bytesOf(report);
        {
            test::WriteProtect protect(fx.folder());
            if (!protect.isProtected())
                QSKIP("the folder cannot be made read-only here");
            // Run with the folder read-only, the toolkit reports CannotWrite, names the report,
            // and leaves its bytes unchanged.
            const PdfResult r = postProcessReport(report, {{1, fx.path(QStringLiteral("two.pdf"))}}, sampleInfo());
            QCOMPARE(r.status, PdfStatus::CannotWrite);
            QVERIFY2(r.message.contains(report), qPrintable(r.message));
        }
        QCOMPARE(bytesOf(report), before);
        {
            // A disk that fills up part-way: writes beyond 4 KB fail.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit saved;
            getrlimit(RLIMIT_FSIZE, &saved);
            rlimit limit = saved;
            // 4096 bytes is below what the finished report needs, so writing stops part-way.
            limit.rlim_cur = 4096;
            setrlimit(RLIMIT_FSIZE, &limit);
            const PdfResult r = postProcessReport(report, {{1, fx.path(QStringLiteral("two.pdf"))}}, sampleInfo());
            // The limit is restored before any check can return early.
            setrlimit(RLIMIT_FSIZE, &saved);
            QCOMPARE(r.status, PdfStatus::CannotWrite);
            QVERIFY2(r.message.contains(report), qPrintable(r.message));
            // The system's reason, as the exporters give it.
            QVERIFY2(r.message.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(r.message));
            QVERIFY2(!r.message.contains(QStringLiteral("Unknown error")), qPrintable(r.message));
        }
        QCOMPARE(bytesOf(report), before);

        const QString damaged = fx.path(QStringLiteral("damaged.pdf"));
        // Half of the report's bytes give an unreadable input. It must be reported as
        // InputUnreadable and left exactly as it was.
        writeBytes(damaged, before.left(before.size() / 2));
        const QByteArray damagedBytes = bytesOf(damaged);
        const PdfResult r = postProcessReport(damaged, {}, sampleInfo());
        QCOMPARE(r.status, PdfStatus::InputUnreadable);
        QVERIFY2(r.message.contains(damaged), qPrintable(r.message));
        QCOMPARE(bytesOf(damaged), damagedBytes);

        // A missing input is InputUnreadable as well, and the run must not create it.
        const PdfResult missing = postProcessReport(fx.path(QStringLiteral("never.pdf")), {}, sampleInfo());
        QCOMPARE(missing.status, PdfStatus::InputUnreadable);
        QVERIFY(!QFile::exists(fx.path(QStringLiteral("never.pdf"))));
        // No temporary file is left behind.
        const QStringList pdfs = QDir(fx.folder()).entryList(QDir::Files);
        // Every fixture name ends in .pdf, so any other name in the folder is something a failed
        // run left behind.
        for (const QString& name : pdfs)
            QVERIFY2(name.endsWith(QLatin1String(".pdf")), qPrintable(name));
    }

    void mergeNumbersAcrossAllPages()
    {
        Fixture fx;
        QStringList inputs;
        int k = 0;
        // Three reports of 2, 5 and 1 pages, each first numbered on its own with "of 2", "of 5"
        // and "of 1".
        for (int pages : {2, 5, 1}) {
            const QString name = QStringLiteral("r%1.pdf").arg(++k);
            writePdf(fx.path(name), QStringLiteral("Part%1").arg(k), pages);
            QVERIFY(postProcessReport(fx.path(name), {}, sampleInfo()).ok());
            inputs << fx.path(name);
        }
        const QString plan = fx.path(QStringLiteral("Plan.pdf"));
        // The fields are in the same order as in sampleInfo: title, subject, author, keywords and
        // creator.
        PdfInformation info{QStringLiteral("Our Plan"), QStringLiteral("Incident management"), QStringLiteral("Jane Roe"),
                            QStringLiteral("plan recovery"), QStringLiteral("CRIX 2 from Harbex Corporation")};
        const PdfResult r = mergeReports(inputs, plan, info);
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(r.pageCount, 8);
        // The merge renumbers across all 8 pages, so "Part2 sheet 1" becomes page 3 and the only
        // stamp each page shows is the new one.
        verifyPages(plan, {"Part1 sheet 1", "Part1 sheet 2", "Part2 sheet 1", "Part2 sheet 2", "Part2 sheet 3",
                           "Part2 sheet 4", "Part2 sheet 5", "Part3 sheet 1"});
        const QMap<QString, QString> fields = pdfInfo(plan);
        QCOMPARE(fields.value(QStringLiteral("Title")), info.title);
        QCOMPARE(fields.value(QStringLiteral("Subject")), info.subject);
        QCOMPARE(fields.value(QStringLiteral("Author")), info.author);
        QCOMPARE(fields.value(QStringLiteral("Keywords")), info.keywords);
        QCOMPARE(fields.value(QStringLiteral("Creator")), info.creator);
        // The inputs are untouched.
        verifyPages(inputs[2], {"Part3 sheet 1"});
    }

    void mergeOntoOneOfItsInputs()
    {
        Fixture fx;
        const QString first = fx.report(2, QStringLiteral("first.pdf"));
        const QString second = fx.path(QStringLiteral("two.pdf"));
        // The target is also the first and the last input. The result holds all six pages, so
        // every input was read before the target was replaced.
        const PdfResult r = mergeReports({first, second, first}, first, sampleInfo());
        QVERIFY2(r.ok(), qPrintable(r.message));
        verifyPages(first, {"Report sheet 1", "Report sheet 2", "Two sheet 1", "Two sheet 2", "Report sheet 1",
                            "Report sheet 2"});
    }

    // A plan another program holds is not replaced; what a killed merge left
    // beside it goes with the next one.
    void mergeLeavesAPlanInUseAlone_data()
    {
        QTest::addColumn<QString>("hold");
        QTest::newRow("locked") << QStringLiteral("lock");
        QTest::newRow("an office program's lock file") << QStringLiteral("office");
    }
    void mergeLeavesAPlanInUseAlone()
    {
        QFETCH(QString, hold);
        Fixture fx;
        const QString first = fx.report(2, QStringLiteral("first.pdf"));
        const QString plan = fx.path(QStringLiteral("Plan.pdf"));
        writePdf(plan, QStringLiteral("Old plan"), 1);
        const QByteArray old = bytesOf(plan);
        // The name beside the plan that an office program uses to mark the file as open.
        const QString lockFile = fx.path(QStringLiteral(".~lock.Plan.pdf#"));
        int fd = -1;
        if (hold == QLatin1String("lock")) {
            // A separate descriptor takes an exclusive flock on the plan itself. Opening it
            // read-only is enough for flock.
            fd = ::open(QFile::encodeName(plan).constData(), O_RDONLY);
            QVERIFY(fd >= 0 && ::flock(fd, LOCK_EX) == 0);
        } else {
            // For this test only the lock file's existence matters, not its contents.
            writeBytes(lockFile, "Jane Roe,jane,office-pc,05.03.2025 10:12,file:///home/jane/.config/libreoffice/4;");
        }
        PdfResult r = mergeReports({first, fx.path(QStringLiteral("two.pdf"))}, plan, sampleInfo());
        QCOMPARE(r.status, PdfStatus::InUse);
        // The two sentences are separated by a carriage return, and the path is given exactly as
        // passed in.
        QCOMPARE(r.message, QStringLiteral("The document %1 is in use.\rPlease close it and create the combined document again.")
                                .arg(plan));
        QCOMPARE(bytesOf(plan), old);
        // The lock is released and the lock file removed, so the next merge may go ahead.
        if (fd >= 0)
            ::close(fd);
        QFile::remove(lockFile);

        const QString leftOver = reports::temporaryFileName(plan);
        // A partial file at the temporary name, as left by a merge that was killed.
        writeBytes(leftOver, "%PDF-1.4 half a plan");
        r = mergeReports({first, fx.path(QStringLiteral("two.pdf"))}, plan, sampleInfo());
        QVERIFY2(r.ok(), qPrintable(r.message));
        verifyPages(plan, {"Report sheet 1", "Report sheet 2", "Two sheet 1", "Two sheet 2"});
        // The successful merge takes the leftover away with it.
        QVERIFY(!QFile::exists(leftOver));
    }

    void mergeWithAMissingInputWritesNothing()
    {
        Fixture fx;
        const QString first = fx.report(2, QStringLiteral("first.pdf"));
        const QString gone = fx.path(QStringLiteral("Gap Analysis.pdf"));
        const QString plan = fx.path(QStringLiteral("Plan.pdf"));
        // A missing input stops the merge before anything is written, so no plan appears.
        PdfResult r = mergeReports({first, gone}, plan, sampleInfo());
        QCOMPARE(r.status, PdfStatus::InputUnreadable);
        QVERIFY2(r.message.contains(gone), qPrintable(r.message));
        QVERIFY(!QFile::exists(plan));

        // A damaged input: named too, and an older plan stays as it was.
        const QByteArray old = bytesOf(first);
        // An older plan is laid down first so the test can check that a failed merge keeps it byte
        // for byte.
        writeBytes(plan, old);
        const QString truncated = fx.path(QStringLiteral("truncated.pdf"));
        // truncated.pdf is the fixture cut to half of two.pdf, and its path must appear in the
        // message.
        r = mergeReports({first, truncated}, plan, sampleInfo());
        QCOMPARE(r.status, PdfStatus::InputUnreadable);
        QVERIFY2(r.message.contains(truncated), qPrintable(r.message));
        QCOMPARE(bytesOf(plan), old);
    }
};

// Creates the application object and runs every private slot as a test function, each once per row
// of its _data slot.
QTEST_MAIN(TestPdfToolkit)
#include "tst_pdftoolkit.moc"
