// The five exporters, each checked by a reader nobody here wrote: poppler
// and qpdf for PDF, unrtf and LibreOffice for RTF, Python's xlrd and
// LibreOffice for the Excel 97 workbook, Python's HTML parser for HTML; the
// text export against its expected text.
// Also what a failed export leaves behind: nothing under the real name.
#include "ExternalTools.h"
#include "ReportFixture.h"

#include "reports/Biff8Workbook.h"
#include "reports/ReportExport.h"
#include "reports/Typesetter.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace crix;
using namespace crix::reports;
using namespace crix::test;

namespace {

// The one table that both the shared sample and the long report are built on: an integer key and
// two text columns, the Notes column holding RTF.
const QStringList kSchema = {
    QStringLiteral("CREATE TABLE Items (ItemID INTEGER PRIMARY KEY, Name TEXT, Notes TEXT)"),
};

// RTF notes with one bold word and two bulleted paragraphs. They are bound as a parameter, so
// backslashes and braces reach the database as they are. The long report replaces Hotels with a
// numbered form so that each of its records carries distinct text.
const QString kNotes = QStringLiteral(
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs22 Keep the {\\b receipts} for every purchase.\\par "
    "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-360\\li720 Fuel\\par "
    "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-360\\li720 Hotels\\par}");

// The five values that the PDF, RTF and HTML checks expect back as title, subject, author, creator
// (or generator) and keywords. The non-ASCII author shows how each format encodes it; the RTF
// check, for example, expects it as \'eb.
DocumentInfo sampleInfo()
{
    return {QStringLiteral("Emergency Log & Expense Record"), QStringLiteral("Incident Management Recovery"),
            QStringLiteral("Zo\u00eb Brennan"), QStringLiteral("CRIX 2 from Harbex Corporation"),
            QStringLiteral("Emergency Log Expense Record")};
}

// Two records on two pages (the second forced onto its own), a header with
// a right-aligned column, a title bar, captions beside values, rich text.
struct Sample {
    // Members are initialised in declaration order, so the database must come before the Queries
    // that take its connection.
    TempDatabase db{kSchema};
    Queries q{db.connection()};
    // Declared last, so it is destroyed before q and db, which still exist while it goes; it holds
    // the Dataset pointer that q hands out.
    Report r;

    Sample()
    {
        execBound(db, QStringLiteral("INSERT INTO Items VALUES (1, 'Caf\u00e9 \u2126 supplies\u2122', ?)"), {kNotes});
        // No parameters are needed because the name holds no quote. Its markup and ampersand are
        // what the HTML check expects to come out as text, with no script element.
        db.exec(QStringLiteral("INSERT INTO Items VALUES (2, 'Second <script>alert(1)</script> & co', 'Plain notes.')"));
        // The ordering by key is what every in-order check relies on: record 1, then record 2.
        Dataset* items = q.add(QStringLiteral("qryItems"), QStringLiteral("SELECT * FROM Items ORDER BY ItemID"));
        // Letter with one-inch side margins leaves 6.5 inches, which is 624 at 96 per inch. That
        // is why the full-width items are 624 wide and the text export has 624 / 7 ≈ 89 columns.
        r.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                    QMarginsF(25.4, 12.7, 25.4, 12.7), QPageLayout::Millimeter));
        ReportBand& h = r.setPageHeader(QStringLiteral("PageHeader"), 40);
        h.addLabel(QStringLiteral("lblCompanyName"), QRectF(0, 0, 300, 18), QStringLiteral("Harbour & Sons"), reportFont(11, true));
        // The rectangle starts at x 0, but the right band alignment below moves it to the band's
        // right edge. The spreadsheet check therefore expects it in a third column, and the text
        // export ends it at column 89.
        ReportItem& right = h.addLabel(QStringLiteral("lblPlan"), QRectF(0, 0, 250, 18), QStringLiteral("Incident Management Plan"), reportFont(11, true));
        right.bandAlign = BandAlign::Right;
        right.alignment = Qt::AlignRight;
        ReportBand& t = r.setTitle(QStringLiteral("Title"), 60);
        // A shape with no text: none of the text or spreadsheet expectations has a row for it.
        t.addFilledRect(QStringLiteral("shpBar"), QRectF(0, 0, 624, 30), QColor(0, 0, 128)).fullWidth = true;
        // A heading in white, centred on the filled bar; the text export expects it to start at
        // column 29.
        ReportItem& heading = t.addLabel(QStringLiteral("lblHeading"), QRectF(0, 5, 624, 22),
                                         QStringLiteral("EMERGENCY LOG & EXPENSE RECORD"), reportFont(14, true));
        heading.role = ItemRole::Heading;
        heading.color = Qt::white;
        heading.alignment = Qt::AlignHCenter;
        // The memo's lines are set directly rather than read from data; it sits at y 38, below the
        // 30-high bar.
        t.addMemo(QStringLiteral("mBodyTest"), QRectF(0, 38, 624, 17), reportFont()).lines = {QStringLiteral("Every cost of the incident, as it happens.")};
        // The expected outputs show what these bands give: an "Items -- Sorted by Number" line per
        // record, Name: and Notes: captions at the left, and values at 204.
        addRecordBands(r, items, QStringLiteral("ItemID"));
        r.setPageFooter(QStringLiteral("PageFooter"), 20)
            .addLabel(QStringLiteral("lblProduced"), QRectF(0, 4, 300, 14), QStringLiteral("Document Produced by CRIX\u2122"), reportFont(8));
        // Lays out the pages after every band is in place. Each test reads only prepared(), so
        // this runs once for all of them.
        r.prepare();
    }
};

// A short write counts as a failure. qFatal stops the whole run, not just one test, because every
// caller needs the file to exist.
QString writeTemp(const QTemporaryDir& dir, const QString& name, const QByteArray& data)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QStringList filesIn(const QString& folder)
{
    // Hidden files are listed too, so a leftover temporary with a leading dot would still fail a
    // comparison against a single expected name.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestExporters : public QObject {
    Q_OBJECT
private slots:
    // The fonts are ensured before the sample is built and laid out, and the sample is then shared
    // by every test.
    void initTestCase()
    {
        ensureReportFonts();
        m_sample = std::make_unique<Sample>();
        // The checks for page 2, the form feed and the one forced \page all rest on exactly two
        // pages.
        QCOMPARE(m_sample->r.prepared().pageCount(), 2);
    }
    void cleanupTestCase() { m_sample.reset(); }

    void pdfCarriesInformationFontsAndText()
    {
        CRIX_REQUIRE_TOOL("pdfinfo");
        CRIX_REQUIRE_TOOL("qpdf");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("report.pdf"));
        QVERIFY(exportPdf(m_sample->r.prepared(), {file, sampleInfo()}).ok());

        // pdfinfo pads each label to a fixed width, so each expected line includes that padding.
        const QString info = QString::fromUtf8(runTool(findTool(QStringLiteral("pdfinfo")), {file}).out);
        for (const QString& line : {QStringLiteral("Title:           Emergency Log & Expense Record"),
                                    QStringLiteral("Subject:         Incident Management Recovery"),
                                    QStringLiteral("Author:          Zo\u00eb Brennan"),
                                    QStringLiteral("Creator:         CRIX 2 from Harbex Corporation"),
                                    QStringLiteral("Keywords:        Emergency Log Expense Record"),
                                    QStringLiteral("Pages:           2"),
                                    QStringLiteral("Page size:       612 x 792 pts (letter)")})
            QVERIFY2(info.contains(line), qPrintable(info));
        // A structural check of the file, separate from whether poppler can read it.
        QVERIFY(runTool(findTool(QStringLiteral("qpdf")), {QStringLiteral("--check"), file}).ok());

        const ToolRun fonts = runTool(findTool(QStringLiteral("pdffonts")), {file});
        QVERIFY(fonts.ok());
        // pdffonts prints a heading line and a rule before its table, so mid(2) leaves one row per
        // font.
        const QStringList rows = QString::fromUtf8(fonts.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QVERIFY(!rows.isEmpty());
        // Each font must be the DejaVu Sans family, with a yes among its flag columns.
        for (const QString& row : rows)
            QVERIFY2(row.contains(QStringLiteral("DejaVuSans")) && row.contains(QStringLiteral(" yes ")), qPrintable(row));

        // The text comes out in reading order, the second record on page 2.
        const QString text = QString::fromUtf8(runTool(findTool(QStringLiteral("pdftotext")), {file, QStringLiteral("-")}).out);
        // pdftotext ends each page with a form feed. Putting "\f" in the list proves the second
        // record comes after the first page ends. An empty result from notInOrder is taken as
        // everything found in order.
        const QStringList order = {QStringLiteral("Harbour & Sons"), QStringLiteral("EMERGENCY LOG & EXPENSE RECORD"),
                                   QStringLiteral("Every cost of the incident"), QStringLiteral("Caf\u00e9 \u2126 supplies\u2122"),
                                   QStringLiteral("receipts"), QStringLiteral("Hotels"), QStringLiteral("Document Produced by CRIX\u2122"),
                                   QStringLiteral("\f"), QStringLiteral("Second <script>alert(1)</script> & co"), QStringLiteral("Plain notes.")};
        const QString missing = notInOrder(text, order);
        QVERIFY2(missing.isEmpty(), qPrintable(missing + QStringLiteral(" not in order in:\n") + text));
    }

    // A rich text cut over pages paints each line on one page only: the
    // lines beyond a page's slice must not reach its content stream.
    void pdfOfRichTextOverPagesHoldsEveryLineOnce()
    {
        CRIX_REQUIRE_TOOL("pdftotext");
        // 150 paragraphs in one rich text item that is only 17 high, so the text must be cut
        // across pages.
        QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs22 ");
        for (int i = 1; i <= 150; ++i)
            rtf += QStringLiteral("Paragraph %1 says what to check.\\par ").arg(i);
        rtf += QLatin1Char('}');
        Report r;
        frame(r);
        r.master().detail(QStringLiteral("Detail"), 20).add(ItemKind::RichText, QStringLiteral("Notes"), QRectF(0, 0, 624, 17)).text = rtf;
        r.prepare();
        // At least three pages, so some page has a slice with text cut off both before and after
        // it.
        QVERIFY(r.prepared().pageCount() >= 3);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("long.pdf"));
        QVERIFY(exportPdf(r.prepared(), {file, {}}).ok());
        const QString text = QString::fromUtf8(runTool(findTool(QStringLiteral("pdftotext")), {file, QStringLiteral("-")}).out);
        QStringList order;
        for (int i = 1; i <= 150; ++i) {
            const QString p = QStringLiteral("Paragraph %1 says").arg(i);
            // Exactly once means that no line was dropped at a cut and none was painted again on a
            // neighbouring page.
            QCOMPARE(text.count(p + QLatin1Char(' ')), 1);
            order << p;
        }
        QVERIFY(notInOrder(text, order).isEmpty());
    }

    void rtfIsReadableWithItsInformation()
    {
        // Built in memory, so these checks need no external tool.
        const QString rtf = rtfText(m_sample->r.prepared(), sampleInfo());
        // The code page declared here is why characters inside cp1252 are written as \' hex
        // escapes.
        QVERIFY(rtf.startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252")));
        QVERIFY(rtf.contains(QStringLiteral("{\\info{\\title Emergency Log & Expense Record}{\\subject Incident Management Recovery}"
                                            "{\\author Zo\\'eb Brennan}{\\keywords Emergency Log Expense Record}")));
        // The creator value goes into the document comment, since the information group checked
        // above has no field for it.
        QVERIFY(rtf.contains(QStringLiteral("{\\doccomm CRIX 2 from Harbex Corporation}")));
        QVERIFY(rtf.contains(QStringLiteral("supplies\\'99")));     // cp1252
        QVERIFY(rtf.contains(QStringLiteral("\\u8486?")));          // beyond cp1252
        // The look-ahead keeps control words that merely start with \page from counting, so only
        // the one forced break between the two records is matched.
        QCOMPARE(rtf.count(QRegularExpression(QStringLiteral("\\\\page(?![a-z])"))), 1); // the forced break
        QVERIFY(rtf.contains(QStringLiteral("{\\header ")));
        QVERIFY(rtf.contains(QStringLiteral("{\\footer ")));
        // Opening and closing braces balance once escaped braces are left out of both counts.
        QCOMPARE(rtf.count(QLatin1Char('{')) - rtf.count(QStringLiteral("\\{")), rtf.count(QLatin1Char('}')) - rtf.count(QStringLiteral("\\}")));

        CRIX_REQUIRE_TOOL("unrtf");
        QTemporaryDir dir;
        // Latin-1 bytes are enough here because every character beyond them is already written as
        // an escape.
        const QString file = writeTemp(dir, QStringLiteral("report.doc"), rtf.toLatin1());
        const ToolRun run = runTool(findTool(QStringLiteral("unrtf")), {QStringLiteral("--text"), file});
        QVERIFY(run.ok());
        // unrtf writes the document's own code page (cp1252).
        const QString text = QString::fromLatin1(run.out);
        const QStringList order = {QStringLiteral("EMERGENCY LOG & EXPENSE RECORD"), QStringLiteral("Name:"),
                                   QStringLiteral("Caf\u00e9"), QStringLiteral("receipts"), QStringLiteral("Fuel"),
                                   QStringLiteral("Hotels"), QStringLiteral("Second <script>alert(1)</script> & co"),
                                   QStringLiteral("Plain notes.")};
        const QString missing = notInOrder(text, order);
        QVERIFY2(missing.isEmpty(), qPrintable(missing + QStringLiteral(" not in order in:\n") + text));
    }

    // A report longer than the pieces the flow exporters write at a time and
    // with more rich texts than are kept laid out: the Word-format file
    // written through its temporary body is the text built in memory, its
    // list paragraphs name the symbol font the table ends with, and the
    // documents laid out again for the later items print every line.
    void longReportIsWrittenInPieces()
    {
        // Each record ends up on its own page, so 300 rows give the 300 pages checked below.
        constexpr int rows = 300;
        TempDatabase db{kSchema};
        for (int i = 1; i <= rows; ++i)
            execBound(db, QStringLiteral("INSERT INTO Items VALUES (?, ?, ?)"),
                      {i, QStringLiteral("Item %1").arg(i), QString(kNotes).replace(QStringLiteral("Hotels"), QStringLiteral("Hotels %1").arg(i))});
        Queries q{db.connection()};
        Report r;
        addRecordBands(r, q.add(QStringLiteral("qryItems"), QStringLiteral("SELECT * FROM Items ORDER BY ItemID")),
                       QStringLiteral("ItemID"));
        r.setPageFooter(QStringLiteral("PageFooter"), 20)
            .addLabel(QStringLiteral("lblProduced"), QRectF(0, 4, 300, 14), QStringLiteral("Document Produced by CRIX\u2122"), reportFont(8));
        r.prepare();
        QCOMPARE(r.prepared().pageCount(), rows);
        // Although 300 rich texts were laid out, no more than 256 documents are kept at once.
        QVERIFY(RichDocument::heldDocuments() <= 256);

        QTemporaryDir dir;
        const QString doc = dir.filePath(QStringLiteral("long.doc"));
        // The file goes through the piecewise writer. Its bytes must equal the text built in one
        // go in memory, and only the final file may remain in the folder.
        QVERIFY(exportRtf(r.prepared(), {doc, sampleInfo()}).ok());
        QFile f(doc);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        QCOMPARE(written, rtfText(r.prepared(), sampleInfo()).toLatin1());
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("long.doc")});
        QVERIFY(!written.contains('\x01'));
        const QString rtf = QString::fromLatin1(written);
        // Captures the font-table number of the Symbol font.
        const auto symbol = QRegularExpression(QStringLiteral("\\{\\\\f(\\d+)\\\\fnil\\\\fcharset2 Symbol;\\}")).match(rtf);
        QVERIFY2(symbol.hasMatch(), qPrintable(rtf.left(400)));
        // 2 bullets per record × 300 = 600. The trailing backslash keeps \f1 from also matching
        // \f12. Because the second count is equal, no list paragraph names any other font.
        QCOMPARE(rtf.count(QStringLiteral("{\\pntext\\f") + symbol.captured(1) + QLatin1Char('\\')), 2 * rows);
        QCOMPARE(rtf.count(QStringLiteral("{\\pntext\\f")), 2 * rows);
        // One footer group serves all 300 pages.
        QCOMPARE(rtf.count(QStringLiteral("{\\footer ")), 1);
        // Spot-checks the first, middle and last records, so documents laid out again later still
        // print their text exactly once.
        for (int i : {1, rows / 2, rows})
            QCOMPARE(rtf.count(QStringLiteral("Hotels %1\\par").arg(i)), 1);

        const QString text = plainText(r.prepared());
        for (int i = 1; i <= rows; ++i)
            QVERIFY2(text.contains(QStringLiteral("Hotels %1\n").arg(i)), qPrintable(QString::number(i)));
        // A second export must give the same text, so laying documents out again is repeatable.
        QCOMPARE(plainText(r.prepared()), text);
    }

    void spreadsheetReadsBackCellByCell()
    {
        CRIX_REQUIRE_PYTHON_MODULE("xlrd");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("report.xls"));
        QVERIFY(exportExcel(m_sample->r.prepared(), {file, {}}).ok());
        // Prints each sheet row joined by '|', with newlines inside a cell shown as '/'. That is
        // why the three-paragraph notes cell reads with slashes, and empty cells leave '||'.
        const ToolRun run = runTool(debianPython(), {QStringLiteral("-c"), QStringLiteral(
            "import sys, xlrd\n"
            "b = xlrd.open_workbook(sys.argv[1])\n"
            "s = b.sheet_by_index(0)\n"
            "for r in range(s.nrows):\n"
            "    print('|'.join(str(v).replace('\\n', '/') for v in s.row_values(r)))\n"), file});
        QVERIFY2(run.ok(), run.err.constData());
        // Skipping empty parts drops the empty item after the final newline.
        const QStringList rows = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Rows by band line, columns by distinct left edges (0, 204 and the
        // right-aligned header column), no blank rows.
        QCOMPARE(rows, (QStringList{
            "Harbour & Sons||Incident Management Plan",
            "EMERGENCY LOG & EXPENSE RECORD||",
            "Every cost of the incident, as it happens.||",
            "Items -- Sorted by Number||",
            "Name:|Caf\u00e9 \u2126 supplies\u2122|",
            "Notes:|Keep the receipts for every purchase./Fuel/Hotels|",
            "Items -- Sorted by Number||",
            "Name:|Second <script>alert(1)</script> & co|",
            "Notes:|Plain notes.|",
            "Document Produced by CRIX\u2122||",
        }));
    }

    void workbookBeyondOneSheetAndOneRecord()
    {
        CRIX_REQUIRE_PYTHON_MODULE("xlrd");
        // More rows than one sheet holds, strings longer than one record, and
        // enough distinct strings for many index buckets; the file is larger
        // than the FAT sectors its header lists can map (about 7 MB), so the
        // rest of them are listed in DIFAT sectors.
        const QString longText = QStringLiteral("0123456789\u00e9").repeated(1300);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("big.xls"));
        {
            // Built inside a block, so its destructor runs, and its temporary files under dir go,
            // before the folder is listed.
            Biff8Workbook book(dir.path());
            for (int s = 0; s < 2; ++s) {
                book.addSheet(s ? QStringLiteral("Report 2") : QStringLiteral("Report"), {100, 300});
                // The first sheet is filled to kMaxRows, which xlrd reads as 65536; the second
                // gets 4465. Row labels keep counting across sheets: the last is 65536 + 4464 =
                // 70000.
                const int rows = s ? 4465 : Biff8Workbook::kMaxRows;
                for (int r = 0; r < rows; ++r) {
                    std::vector<Biff8Workbook::Cell> cells = {
                        {0, QStringLiteral("row %1").arg(s * Biff8Workbook::kMaxRows + r), Biff8Workbook::Style::Caption}};
                    // Every 250th row, starting at row 7, gets a long wrapped string. In the first
                    // sheet that includes row 65257, whose value starts 652570.
                    if (r % 250 == 7)
                        cells.push_back({1, QString::number(r) + longText, Biff8Workbook::Style::Wrapped});
                    book.addRow(std::move(cells), 0);
                }
                QCOMPARE(book.rowsInSheet(), rows);
            }
            bool written = false;
            // The workbook's own success is captured apart from the file result, and error()
            // explains a failure that ok() alone would not show.
            QVERIFY(writeFileInPieces(file, [&](const PutBytes& put) { written = book.write(put); }).ok());
            QVERIFY2(written, qPrintable(book.error()));
        }
        // The workbook's temporary files went with it.
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("big.xls")});
        const ToolRun run = runTool(debianPython(), {QStringLiteral("-c"), QStringLiteral(
            "import sys, xlrd\n"
            "b = xlrd.open_workbook(sys.argv[1])\n"
            "print(b.nsheets, b.sheet_by_index(0).nrows, b.sheet_by_index(1).nrows)\n"
            "s = b.sheet_by_index(1)\n"
            "print(s.cell_value(4464, 0), len(s.cell_value(4257, 1)), s.cell_value(4257, 1)[:6], s.cell_value(4257, 1)[-2:] == '9\\u00e9')\n"
            "s = b.sheet_by_index(0)\n"
            "print(s.cell_value(65535, 0), s.cell_value(65257, 1)[:6])\n"), file});
        QVERIFY2(run.ok(), run.err.constData());
        // 109 FAT sector slots in the header × 128 four-byte entries per 512-byte sector × 512
        // bytes = 7,143,424 bytes. Beyond that size the extra FAT sectors must be listed
        // elsewhere.
        QVERIFY(QFileInfo(file).size() > 109 * 128 * 512);
        QCOMPARE(QString::fromUtf8(run.out), QStringLiteral("2 65536 4465\nrow 70000 14304 425701 True\nrow 65535 652570\n"));
    }

    // The office program a user opens the Word and Excel files with: one
    // start converts both to PDF, and the document information it read from
    // them (the RTF information group, the workbook's summary information)
    // comes out in the PDFs it writes.
    void officeReadsDocumentAndWorkbookWithTheirInformation()
    {
        CRIX_REQUIRE_TOOL("soffice");
        CRIX_REQUIRE_TOOL("pdfinfo");
        QTemporaryDir dir;
        const QString doc = dir.filePath(QStringLiteral("log-document.doc"));
        const QString xls = dir.filePath(QStringLiteral("log-workbook.xls"));
        QVERIFY(exportRtf(m_sample->r.prepared(), {doc, sampleInfo()}).ok());
        QVERIFY(exportExcel(m_sample->r.prepared(), {xls, sampleInfo()}).ok());
        const QString out = dir.filePath(QStringLiteral("pdf"));
        // A single start of the office program converts both files into the pdf subfolder, named
        // after their sources.
        const ToolRun run = runOffice(dir.path(), {QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), out, doc, xls});
        QVERIFY2(run.ok(), run.err.constData());
        for (const QString& name : {QStringLiteral("log-document.pdf"), QStringLiteral("log-workbook.pdf")}) {
            const QString pdf = out + QLatin1Char('/') + name;
            const QString info = QString::fromUtf8(runTool(findTool(QStringLiteral("pdfinfo")), {pdf}).out);
            for (const QString& line : {QStringLiteral("Title:           Emergency Log & Expense Record"),
                                        QStringLiteral("Subject:         Incident Management Recovery"),
                                        QStringLiteral("Author:          Zo\u00eb Brennan"),
                                        QStringLiteral("Keywords:        Emergency Log Expense Record")})
                QVERIFY2(info.contains(line), qPrintable(name + QLatin1Char('\n') + info));
            const QString text = QString::fromUtf8(runTool(findTool(QStringLiteral("pdftotext")), {pdf, QStringLiteral("-")}).out);
            // The cells were read back by xlrd; the document's text comes out
            // table cell by table cell, so only what it holds is compared.
            if (name != QStringLiteral("log-document.pdf"))
                continue;
            for (const QString& part : {QStringLiteral("EMERGENCY LOG & EXPENSE RECORD"), QStringLiteral("Caf\u00e9 \u2126 supplies\u2122"),
                                        QStringLiteral("Hotels"), QStringLiteral("Second <script>alert(1)</script> & co")})
                QVERIFY2(text.contains(part), qPrintable(name + QStringLiteral(": no ") + part + QStringLiteral(" in:\n") + text));
        }
    }

    void htmlHeadAndEscaping()
    {
        // The in-memory checks come before the Python requirement, so they run even where Python
        // is absent.
        const QString html = htmlText(m_sample->r.prepared(), sampleInfo());
        QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
        QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        CRIX_REQUIRE_TOOL("python3");
        const QString py = debianPython();
        QTemporaryDir dir;
        const QString file = writeTemp(dir, QStringLiteral("report.htm"), html.toUtf8());
        // The parser prints each named meta tag in document order, then the title text, the count
        // of script start tags, and whether the joined text holds the name as written. Zero script
        // tags together with True proves the markup was escaped into text.
        const ToolRun run = runTool(py, {QStringLiteral("-c"), QStringLiteral(
            "import sys, html.parser\n"
            "class P(html.parser.HTMLParser):\n"
            "    def __init__(self):\n"
            "        super().__init__(); self.tags = []; self.title = ''; self.intitle = False; self.text = []\n"
            "    def handle_starttag(self, tag, attrs):\n"
            "        self.tags.append(tag); a = dict(attrs)\n"
            "        if tag == 'title': self.intitle = True\n"
            "        if tag == 'meta' and 'name' in a: print('meta', a['name'], '=', a['content'])\n"
            "    def handle_endtag(self, tag):\n"
            "        if tag == 'title': self.intitle = False\n"
            "    def handle_data(self, d):\n"
            "        if self.intitle: self.title += d\n"
            "        self.text.append(d)\n"
            "p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read())\n"
            "print('title =', p.title)\n"
            "print('scripts', p.tags.count('script'))\n"
            "print('has', 'Second <script>alert(1)</script> & co' in ''.join(p.text))\n"), file});
        QVERIFY2(run.ok(), run.err.constData());
        // The creator value appears as the generator meta tag.
        QCOMPARE(QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts), (QStringList{
            "meta author = Zo\u00eb Brennan",
            "meta subject = Incident Management Recovery",
            "meta keywords = Emergency Log Expense Record",
            "meta generator = CRIX 2 from Harbex Corporation",
            "title = Emergency Log & Expense Record",
            "scripts 0",
            "has True",
        }));
    }

    void textRowsAndColumns()
    {
        // Columns at 7 px a character from the left margin: values at 204 px
        // start in column 29; the right-aligned header ends in column 89.
        const QString expected = QStringLiteral(
            "Harbour & Sons                                                   Incident Management Plan\n"
            "                             EMERGENCY LOG & EXPENSE RECORD\n"
            "Every cost of the incident, as it happens.\n"
            "Items -- Sorted by Number\n"
            "Name:                        Caf\u00e9 \u2126 supplies\u2122\n"
            "Notes:                       Keep the receipts for every purchase.\n"
            "                             \u2022 Fuel\n"
            "                             \u2022 Hotels\n"
            "Items -- Sorted by Number\n"
            "Name:                        Second <script>alert(1)</script> & co\n"
            "Notes:                       Plain notes.\n"
            "Document Produced by CRIX\u2122\n");
        // The list paragraphs come out with a bullet and are indented to the value column.
        QCOMPARE(plainText(m_sample->r.prepared()), expected);
    }

    // Four failures for each of the five formats, twenty rows in all. Format and status are stored
    // as int.
    void failedExportLeavesNothingUnderTheName_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("status");
        for (ExportFormat f : {ExportFormat::Pdf, ExportFormat::Rtf, ExportFormat::Excel, ExportFormat::Text, ExportFormat::Html}) {
            const QString ext = extensionFor(f);
            // The report's folder does not exist.
            QTest::newRow(qPrintable(QStringLiteral("missing folder ") + ext)) << int(f) << QStringLiteral("missing") << int(ExportStatus::FolderMissing);
            // A directory already has the report's name, so the file cannot be created.
            QTest::newRow(qPrintable(QStringLiteral("name of a folder ") + ext)) << int(f) << QStringLiteral("folder") << int(ExportStatus::CannotCreate);
            QTest::newRow(qPrintable(QStringLiteral("read-only folder ") + ext)) << int(f) << QStringLiteral("readonly") << int(ExportStatus::CannotCreate);
            // An older file already has the name and writing stops partway; it must survive
            // unchanged.
            QTest::newRow(qPrintable(QStringLiteral("disk full ") + ext)) << int(f) << QStringLiteral("full") << int(ExportStatus::WriteFailed);
        }
    }
    void failedExportLeavesNothingUnderTheName()
    {
        QFETCH(int, format);
        QFETCH(QString, where);
        QFETCH(int, status);
        QTemporaryDir dir;
        QString folder = dir.path();
        QString file = dir.filePath(QStringLiteral("report") + extensionFor(ExportFormat(format)));
        if (where == QLatin1String("missing")) {
            // The whole parent folder is absent, so the error has to name that folder rather than
            // the file.
            file = dir.filePath(QStringLiteral("no such folder/report.pdf"));
        } else if (where == QLatin1String("folder")) {
            // A directory takes the report's name; it is left in place, so the checks after the
            // export skip this case.
            QVERIFY(QDir(dir.path()).mkdir(QFileInfo(file).fileName()));
        } else if (where == QLatin1String("readonly")) {
            // The superuser can write into a read-only folder, so the case would not fail there.
            if (geteuid() == 0)
                QSKIP("permissions do not stop the superuser");
            // Removing write permission stops new entries, including any temporary file, from
            // being made in the folder.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        }
        const QByteArray old = "the report as it was before";
        if (where == QLatin1String("full"))
            writeTemp(dir, QFileInfo(file).fileName(), old);

        ExportResult result;
        if (where == QLatin1String("full")) {
            // A file system that fills up: writes beyond 256 bytes fail.
            withFileSizeLimit(256, [&] { result = exportReport(m_sample->r.prepared(), ExportFormat(format), {file, sampleInfo()}); });
        } else {
            result = exportReport(m_sample->r.prepared(), ExportFormat(format), {file, sampleInfo()});
        }
        // Write permission is restored before any check can return early, so the folder is left as
        // QTemporaryDir expects to remove it.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(int(result.status), status);
        // The message names the missing folder or the file, in the platform's separators.
        QVERIFY(result.message.contains(QDir::toNativeSeparators(where == QLatin1String("missing") ? QFileInfo(file).absolutePath() : file)));
        // The old content is intact and no temporary file is left beside it.
        if (where == QLatin1String("full")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), old);
            QCOMPARE(filesIn(folder), QStringList{QFileInfo(file).fileName()});
        } else if (where != QLatin1String("folder")) {
            // Neither the report nor any temporary file may remain.
            QVERIFY(!QFile::exists(file));
            QVERIFY(filesIn(folder).isEmpty());
        }
    }

private:
    // Created in initTestCase and released in cleanupTestCase; the tests only read from it.
    std::unique_ptr<Sample> m_sample;
};

// The Q_OBJECT class is defined in this source file, so its moc output is included here.
QTEST_MAIN(TestExporters)
#include "tst_exporters.moc"
