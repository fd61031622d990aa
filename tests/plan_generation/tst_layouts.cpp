// The report layouts on the committed fixture database: golden text of the
// PDF and of the text export, the document information of the report table,
// the rules of the record blocks, the document page capture, bad data, a
// failing query; and the exports opened by LibreOffice and Chromium. The run
// leaves every export of the fixture in the build tree's report-samples/.
//
// CRIX_UPDATE_GOLDEN=1 rewrites the golden files (review the diff).
#include "LayoutFixture.h"

#include "data/Dataset.h"
#include "reports/Typesetter.h"
#include "urLayouts.h"
#include "urWorkstations.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

#include <map>

using namespace crix;
using namespace crix::reports;
using namespace crix::test;

namespace {

// Prepares and exports the layouts with these report IDs once, in initTestCase, into
// samplesFolder(), and keeps each prepared layout in m_layouts. The later slots read those exports
// back: the text and the PDF against golden files, the PDF's metadata through pdfinfo and qpdf,
// single record blocks through exact lines of the text export, and the Word-format and HTML files
// through LibreOffice and Chromium. Other slots build their own layouts, some on their own
// FixtureDatabase with changed rows, to check repeated preparation, grouped detail reads, long
// blocks, misspelt columns, failing queries and oversized data. Every check that reads an export
// depends on initTestCase having written it.
const QList<int> kLayouts = {8, 12, 25};

// The trailing slash lets callers append a file or folder name directly; the folder sits under the
// build tree's CRIX_BINARY_DIR.
QString samplesFolder()
{
    return QStringLiteral(CRIX_BINARY_DIR) + QStringLiteral("/report-samples/");
}

QString readText(const QString& path)
{
    // An export that cannot be opened reads as an empty string, so a missing file fails the later
    // contains or compare check instead of raising an error.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString pdfText(const QString& pdf)
{
    // The output argument "-" makes pdftotext write to standard output, which runTool captures in
    // out.
    return QString::fromUtf8(runTool(findTool(QStringLiteral("pdftotext")), {pdf, QStringLiteral("-")}).out);
}

// The lines of a text export that follow the line starting with start.
QStringList linesAfter(const QString& text, const QString& start, int count)
{
    // The returned slice starts at the matching line itself, so count includes it and callers list
    // the start line as the first expected element.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(start))
            return lines.mid(i, count);
    // No matching line gives an empty list, so the caller's QCOMPARE fails and shows the whole
    // expected block.
    return {};
}

// Compares line by line so a failure names the first differing line with both versions, then
// compares the counts to catch lines added or lost at the end.
void compareGolden(const QString& actual, const QString& goldenName)
{
    const QString path = reportFixturePath(QStringLiteral("golden/") + goldenName);
    // Only the variable's presence counts, so even CRIX_UPDATE_GOLDEN=0 rewrites; in that mode
    // nothing is compared and the check passes.
    if (qEnvironmentVariableIsSet("CRIX_UPDATE_GOLDEN")) {
        // Creates the golden folder on the first write.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(actual.toUtf8());
        return;
    }
    QVERIFY2(QFile::exists(path), qPrintable(QStringLiteral("no golden file ") + path + QStringLiteral(" (CRIX_UPDATE_GOLDEN=1 writes it)")));
    const QStringList want = readText(path).split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    for (int i = 0; i < std::min(want.size(), got.size()); ++i)
        QVERIFY2(want[i] == got[i], qPrintable(QStringLiteral("%1 line %2:\n  golden: %3\n  now:    %4").arg(goldenName).arg(i + 1).arg(want[i], got[i])));
    // Reached only when the shared lines all match; a golden file with one extra trailing line
    // fails here.
    QCOMPARE(got.size(), want.size());
}

} // namespace

// Shares one fixture database and the layouts prepared in initTestCase across the slots; slots
// that change data build their own FixtureDatabase so the shared one and its exports stay as
// initTestCase left them.
class TestLayouts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Runs before any layout is created so every preparation of the run uses the same report
        // fonts.
        ensureReportFonts();
        m_db = std::make_unique<FixtureDatabase>();
        // Empties the folder first so files left by an earlier run cannot satisfy the later reads.
        QDir(samplesFolder()).removeRecursively();
        QVERIFY(QDir().mkpath(samplesFolder()));
        for (int id : kLayouts) {
            auto layout = createReportLayout(id, m_db->connection());
            QVERIFY(layout);
            // Each layout is prepared once and then exported in every format from that single
            // preparation.
            const ExportResult prepared = layout->prepareReport(kOrganization, kReportDate);
            QVERIFY2(prepared.ok(), qPrintable(prepared.message));
            for (ExportFormat f : kAllFormats) {
                const ExportResult r = layout->exportReport(f, reportFileName(samplesFolder(), layout->entry(), f));
                QVERIFY2(r.ok(), qPrintable(r.message));
            }
            // The layout is kept so later slots can compare page counts, page descriptions and
            // Document with what these files were written from.
            m_layouts[id] = std::move(layout);
        }
    }
    void cleanupTestCase()
    {
        // The layouts go before the database because they were created on its connection.
        m_layouts.clear();
        m_db.reset();
    }

    void tableNamesTheDeliveredReports()
    {
        // Every Reports row must have a table entry with the same tree name, and the table must
        // hold exactly those 28 reports.
        QSqlQuery q(QSqlDatabase::database(m_db->connection()));
        QVERIFY(q.exec(QStringLiteral("SELECT ReportID, Report FROM Reports ORDER BY ReportID")));
        QList<int> ids;
        while (q.next()) {
            const TReportTableEntry* e = reportTableEntry(q.value(0).toInt());
            QVERIFY2(e, qPrintable(q.value(1).toString()));
            QCOMPARE(QString::fromUtf8(e->treeName), q.value(1).toString());
            ids << e->id;
        }
        QCOMPARE(ids.size(), 28);
        QCOMPARE(int(reportTable().size()), 28);
        // IDs 10 and 21 are gaps in the report table.
        QVERIFY(!reportTableEntry(10) && !reportTableEntry(21));
        // Every layout of this test is registered, among the others, in ID
        // order.
        const QList<int> layouts = reportLayoutIds();
        for (int id : kLayouts)
            QVERIFY(layouts.contains(id));
        // Besides holding the three IDs used here, reportLayoutIds() must be in ascending order.
        QVERIFY(std::is_sorted(layouts.begin(), layouts.end()));
    }

    void exportsMatchTheirGoldenText_data()
    {
        QTest::addColumn<int>("id");
        // Rows are named after the report, so a failure names the layout.
        for (int id : kLayouts)
            QTest::newRow(reportTableEntry(id)->treeName) << id;
    }
    void exportsMatchTheirGoldenText()
    {
        QFETCH(int, id);
        const TReportTableEntry& e = *reportTableEntry(id);
        const QString name = QString::fromUtf8(e.treeName);
        // The text export's golden file is "<tree name>.txt"; the PDF's extracted text is compared
        // with "<tree name>.pdf.txt" and needs pdftotext.
        compareGolden(readText(reportFileName(samplesFolder(), e, ExportFormat::Text)), name + QStringLiteral(".txt"));
        CRIX_REQUIRE_TOOL("pdftotext");
        compareGolden(pdfText(reportFileName(samplesFolder(), e, ExportFormat::Pdf)), name + QStringLiteral(".pdf.txt"));
    }

    void pdfCarriesTheTablesInformation_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("pages");
        // Page counts of the fixture's exports: 4 for layout 8 (one page per category, see
        // businessFunctionBlocks), 3 for 12 and 25.
        QTest::newRow("Business Functions -- Sorted Alphabetically") << 8 << 4;
        QTest::newRow("Key Customers") << 12 << 3;
        QTest::newRow("Workstation List") << 25 << 3;
    }
    void pdfCarriesTheTablesInformation()
    {
        QFETCH(int, id);
        QFETCH(int, pages);
        CRIX_REQUIRE_TOOL("pdfinfo");
        CRIX_REQUIRE_TOOL("qpdf");
        const TReportTableEntry& e = *reportTableEntry(id);
        const QString pdf = reportFileName(samplesFolder(), e, ExportFormat::Pdf);
        const QString info = QString::fromUtf8(runTool(findTool(QStringLiteral("pdfinfo")), {pdf}).out);
        // Each metadata line is matched with pdfinfo's padding and the trailing newline, so a
        // longer value with the same start does not pass.
        QVERIFY(info.contains(QStringLiteral("Title:           ") + QString::fromUtf8(e.title) + QLatin1Char('\n')));
        QVERIFY(info.contains(QStringLiteral("Keywords:        ") + QString::fromUtf8(e.keywords) + QLatin1Char('\n')));
        QVERIFY(info.contains(QStringLiteral("Subject:         Incident Management Recovery\n")));
        QVERIFY(info.contains(QStringLiteral("Author:          CRIX 2\n")));
        QVERIFY(info.contains(QStringLiteral("Creator:         CRIX 2 from Harbex Corporation\n")));
        QVERIFY(info.contains(QStringLiteral("Pages:           %1\n").arg(pages)));
        // qpdf --check verifies the file's structure beyond what pdfinfo reads.
        QVERIFY(runTool(findTool(QStringLiteral("qpdf")), {QStringLiteral("--check"), pdf}).ok());
        // The PDF's page count must also equal the pages the layout prepared in initTestCase.
        QCOMPARE(m_layouts.at(id)->QuickRep1.prepared().pageCount(), pages);
    }

    void keyCustomerBlocks()
    {
        const QString text = readText(reportFileName(samplesFolder(), *reportTableEntry(12), ExportFormat::Text));
        // Opening hours without a leading zero; the address without its
        // empty second and third lines and state: four lines.
        QVERIFY(text.contains(QStringLiteral("Hours of Operation:          8:00 am to 5:30 pm\n")));
        // A minute value such as 12:15 keeps its digits while the hour still has no leading zero.
        QVERIFY(text.contains(QStringLiteral("Hours of Operation:          12:15 pm to 3:00 pm\n")));
        // Five lines after the street: city, country and postcode, then Notes, so the empty
        // address lines and the state leave no blank lines.
        QCOMPARE(linesAfter(text, QStringLiteral("Address:                     14 Market"), 5),
                 (QStringList{"Address:                     14 Market Street", "                             Leeds",
                              "                             United Kingdom", "                             LS1 6DT",
                              "Notes:                       Court bundles are due by 9 am on hearing days."}));
        // A second contact known by the last name only prints; none does not.
        QCOMPARE(text.count(QStringLiteral("Secondary Contact Name:")), 1);
        // Of all the records only this contact, known by the last name "Cole", prints the caption.
        QVERIFY(text.contains(QStringLiteral("Secondary Contact Name:      Cole\n")));
        // The "Other" line: the title as caption, or nothing.
        QVERIFY(text.contains(QStringLiteral("Fax:                         0113 496 0121\n")));
        // Plain text in a rich column prints as itself; no notes, an empty line.
        QVERIFY(text.contains(QStringLiteral("Notes:                       Menus change every Monday")));
        // The last record has no notes, so its Notes caption stands alone just before the footer
        // line.
        QVERIFY(text.endsWith(QStringLiteral("HG1 4PR\nNotes:\nDocument Produced by CRIX\u2122\n")));
        // Names without stray commas.
        QVERIFY(text.contains(QStringLiteral("Primary Contact Name:        Bursar\n")));
    }

    void workstationBlocks()
    {
        const QString text = readText(reportFileName(samplesFolder(), *reportTableEntry(25), ExportFormat::Text));
        // A workstation whose platform no longer exists still prints.
        QVERIFY(text.contains(QStringLiteral("Workstation Name:            WAREHOUSE-TABLET\n")));
        // One block for each of the three workstations.
        QCOMPARE(text.count(QStringLiteral("Workstation Name:")), 3);
        // The functions caption once per workstation with functions, above its
        // first category; the software caption on the first program only.
        QCOMPARE(text.count(QStringLiteral("Business Functions Supported:")), 2);
        QVERIFY(text.contains(QStringLiteral("Business Functions Supported:\n   Customer Service\n"
                                             "       Answering Customer Enquiries\n       Order Taking\n"
                                             "   Finance and Accounting\n       Accounts Receivable\n")));
        // Two workstations list software; the caption sits on the first program's line only and
        // the next program is indented to the value column.
        QCOMPARE(text.count(QStringLiteral("Installed Software:")), 2);
        QVERIFY(text.contains(QStringLiteral("Installed Software:          Accounts Desktop\n                             Office Suite\n")));
        // RTF the reader cannot finish prints its words, never its source.
        QVERIFY(text.contains(QStringLiteral("Description:                 Artwork and proofing station. Colour calibrated")));
        // Neither the RTF header nor a font table may leak into the text.
        QVERIFY(!text.contains(QStringLiteral("\\rtf")) && !text.contains(QStringLiteral("fonttbl")));
        // Each workstation's last page and attached document, in query order.
        auto* ws = static_cast<TfrmWorkstation*>(m_layouts.at(25).get());
        QCOMPARE(ws->Document, (TDocumentArray{{"1", "/srv/plan/documents/reception-01-warranty.pdf"}, {"2", ""}, {"3", ""}}));
        // A workstation nobody has given an activation time says so, and
        // comes after the ones that have one.
        QCOMPARE(linesAfter(text, QStringLiteral("Workstation Name:            WAREHOUSE-TABLET"), 2),
                 (QStringList{"Workstation Name:            WAREHOUSE-TABLET", "Activation Time:             Not Assigned"}));
        // Expected order: RECEPTION-01, then STUDIO-MAC, then WAREHOUSE-TABLET, the one without an
        // activation time.
        QVERIFY(text.indexOf(QStringLiteral("WAREHOUSE-TABLET")) > text.indexOf(QStringLiteral("STUDIO-MAC")));
        QVERIFY(text.indexOf(QStringLiteral("STUDIO-MAC")) > text.indexOf(QStringLiteral("RECEPTION-01")));
    }

    void businessFunctionBlocks()
    {
        const QString text = readText(reportFileName(samplesFolder(), *reportTableEntry(8), ExportFormat::Text));
        // A function with a survive time but no assessed impact prints the time and "Not Assigned"
        // for impact and ranking.
        QCOMPARE(linesAfter(text, QStringLiteral("Business Sub-Function:       Accounts Receivable"), 4),
                 (QStringList{"Business Sub-Function:       Accounts Receivable", "Operational Impact:          Not Assigned",
                              "Survive Time:                2 Days", "Ranking Factor:              Not Assigned"}));
        // Not assessed (an impact of 10 and above, no survive time) reads so,
        // never as a value.
        QCOMPARE(linesAfter(text, QStringLiteral("Business Sub-Function:       E-mail"), 4),
                 (QStringList{"Business Sub-Function:       E-mail", "Operational Impact:          Not Assigned",
                              "Survive Time:                Not Assigned", "Ranking Factor:              Not Assigned"}));
        // An assessed function shows its numbers; with no key staff the staff caption is followed
        // by "No Staff Assigned".
        QCOMPARE(linesAfter(text, QStringLiteral("Business Sub-Function:       Production"), 6),
                 (QStringList{"Business Sub-Function:       Production", "Operational Impact:          9",
                              "Survive Time:                Less than 1 hour", "Ranking Factor:              9",
                              "Key Staff Responsible for this Business Function:", "                             No Staff Assigned"}));
        // Exactly one function in the fixture lacks key staff.
        QCOMPARE(text.count(QStringLiteral("No Staff Assigned")), 1);
        QVERIFY(text.contains(QStringLiteral("Key Staff Responsible for this Business Function:\n"
                                             "                             Berry, Tom R\n                             Shah, Priya\n")));
        // A page per category, in category order.
        CRIX_REQUIRE_TOOL("pdftotext");
        // pdftotext ends each page with a form feed, so splitting on it gives one string per page.
        const QStringList pages = pdfText(reportFileName(samplesFolder(), *reportTableEntry(8), ExportFormat::Pdf)).split(QLatin1Char('\f'));
        const QStringList categories = {"Customer Service", "Finance and Accounting", "Information Technology", "Operations"};
        // Page p must carry the p-th category on a line of its own; the four categories match the
        // four pages of pdfCarriesTheTablesInformation.
        for (int p = 0; p < categories.size(); ++p)
            QVERIFY2(pages[p].contains(QStringLiteral("\n") + categories[p] + QStringLiteral("\n")), qPrintable(pages[p]));
    }

    void preparingAgainGivesTheSamePages()
    {
        // Each layout is prepared twice on the same object and compared with the layout of
        // initTestCase, so state left over from one preparation that changes the next shows in
        // describe().
        for (int id : kLayouts) {
            auto layout = createReportLayout(id, m_db->connection());
            QVERIFY(layout->prepareReport(kOrganization, kReportDate).ok());
            const QString first = layout->QuickRep1.prepared().describe();
            QVERIFY(layout->prepareReport(kOrganization, kReportDate).ok());
            QCOMPARE(layout->QuickRep1.prepared().describe(), first);
            QCOMPARE(first, m_layouts.at(id)->QuickRep1.prepared().describe());
        }
    }

    // Every list that follows its record (programs, functions, staff,
    // computers) is read once for the whole report, and the pages are those
    // of reading it again for every record.
    void detailListsReadOnceGiveTheSamePages()
    {
        // Matches a column compared with a parameter of its own name and a following space, such
        // as ".WorkstationID = :WorkstationID ", which marks a query bound to each record of its
        // master.
        const QRegularExpression followsRecord(QStringLiteral("\\.(\\w+) = :\\1 "));
        int lists = 0;
        for (int id : reportLayoutIds()) {
            auto layout = createReportLayout(id, m_db->connection());
            // Breadth-first walk over all bands; an index is used because push_back can invalidate
            // iterators while the vector grows.
            std::vector<DataBand*> levels{&layout->QuickRep1.master()};
            for (size_t i = 0; i < levels.size(); ++i)
                for (const auto& sub : levels[i]->subDetails())
                    levels.push_back(sub.get());
            for (const DataBand* level : levels)
                if (Dataset* ds = level->dataset; ds && level != levels.front() && ds->sql().contains(followsRecord)) {
                    const QString list = QString::fromUtf8(layout->entry().treeName) + QLatin1Char(' ') + ds->objectName();
                    // Each such list must accept grouped reading; it is ended at once, since this
                    // only checks that it can be grouped.
                    QVERIFY2(ds->beginGroupedReads(), qPrintable(list));
                    ds->endGroupedReads();
                    ++lists;
                }
            QVERIFY(layout->prepareReport(kOrganization, kReportDate).ok());
            const QString grouped = layout->QuickRep1.prepared().describe();
            // The second preparation reads each detail list again per record; its pages must equal
            // the grouped ones.
            layout->QuickRep1.groupDetailReads = false;
            QVERIFY(layout->prepareReport(kOrganization, kReportDate).ok());
            QCOMPARE(grouped, layout->QuickRep1.prepared().describe());
        }
        qInfo("%d detail lists", lists);
        // Across all layouts at least 20 detail lists must be found, so a regex that stopped
        // matching would not pass silently.
        QVERIFY(lists >= 20);
    }

    void blockOverTwoPagesRecordsItsLastPage()
    {
        // Thirty RTF paragraphs make one workstation's description longer than a page.
        QString longText = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs22 ");
        for (int i = 1; i <= 30; ++i)
            longText += QStringLiteral("Step %1: check the colour profile of the proofing monitor.\\par ").arg(i);
        longText += QLatin1Char('}');
        // A database of its own, so the shared fixture and its exports stay unchanged.
        FixtureDatabase db;
        db.exec(QStringLiteral("UPDATE Workstations SET Description = ?, Document = '/srv/plan/documents/studio.pdf' WHERE WorkstationID = 2"), {longText});
        TfrmWorkstation layout(db.connection());
        QVERIFY(layout.prepareReport(kOrganization, kReportDate).ok());
        // One page more than the three of the fixture's Workstation List.
        QCOMPARE(layout.QuickRep1.prepared().pageCount(), 4);
        // The second entry holds page 3, the page on which the stretched block ends, together with
        // its new document path.
        QCOMPARE(layout.Document[1], (std::pair<QString, QString>{"3", "/srv/plan/documents/studio.pdf"}));
    }

    // Every layout there is, on the database as it is delivered (no rows)
    // and on the filled fixture: each prepares, so every column its items
    // name is in its queries (a misspelt one stops the preparation).
    void everyLayoutPreparesOnTheDeliveredAndTheFilledDatabase()
    {
        // The delivered database has no rows, so each layout must also prepare with empty queries
        // and still give at least one page.
        const FixtureDatabase delivered(FixtureDatabase::Rows::Delivered);
        // The cast gives the initializer list a single element type.
        for (const FixtureDatabase* db : {&delivered, static_cast<const FixtureDatabase*>(m_db.get())})
            for (int id : reportLayoutIds()) {
                auto layout = createReportLayout(id, db->connection());
                QVERIFY(layout);
                const ExportResult r = layout->prepareReport(kOrganization, kReportDate);
                QVERIFY2(r.ok(), qPrintable(r.message));
                QVERIFY(layout->QuickRep1.prepared().pageCount() >= 1);
            }
        // A misspelt column names the report, the item and the column.
        TfrmWorkstation layout(delivered.connection());
        // Points one item at a column its query lacks; preparation must fail with a message naming
        // the report, band, item, column and query.
        layout.QuickRep1.findItem(QStringLiteral("Vendor"))->field = QStringLiteral("VendorName");
        const ExportResult r = layout.prepareReport(kOrganization, kReportDate);
        QCOMPARE(r.status, ExportStatus::PrepareFailed);
        QCOMPARE(r.message, QStringLiteral("The report \"Workstation List\" could not be prepared: the item \"Vendor\" of the "
                                           "band \"DetailBand1\" prints the column \"VendorName\", which the query "
                                           "\"qryWorkstations\" does not have."));
    }

    void failingQueryNamesTheReportAndWritesNothing()
    {
        // Renaming the column makes the layout's query fail when it runs.
        FixtureDatabase db(QStringLiteral("ALTER TABLE Platforms RENAME COLUMN Platform TO PlatformName;"));
        TfrmWorkstation layout(db.connection());
        const ExportResult r = layout.prepareReport(kOrganization, kReportDate);
        QCOMPARE(r.status, ExportStatus::PrepareFailed);
        QVERIFY2(r.message.startsWith(QStringLiteral("The report \"Workstation List\" could not be prepared")), qPrintable(r.message));
        QVERIFY2(r.message.contains(QStringLiteral("Platforms.Platform")), qPrintable(r.message));
        QTemporaryDir dir;
        // Every format reports the preparation failure, and the empty folder shows that no export
        // file was left behind, not even a partial one.
        for (ExportFormat f : kAllFormats)
            QCOMPARE(layout.exportReport(f, reportFileName(dir.path() + QLatin1Char('/'), layout.entry(), f)).status, ExportStatus::PrepareFailed);
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void badDataStillPrints()
    {
        // A megabyte of RTF, plain text in a rich column, and a record with
        // nothing but its key.
        QString huge = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs22 ");
        int n = 0;
        // Appends numbered paragraphs until the string reaches 1,048,576 characters; n keeps the
        // last number for the check below.
        while (huge.size() < 1024 * 1024)
            huge += QStringLiteral("Paragraph %1 of the inventory of the spare parts kept in the store room.\\par ").arg(++n);
        huge += QStringLiteral("The last paragraph.\\par}");
        FixtureDatabase db;
        // Workstation 1 gets the long RTF description and plain text in Other.
        db.exec(QStringLiteral("UPDATE Workstations SET Description = ?, Other = 'A plain-text scanner note.' WHERE WorkstationID = 1"), {huge});
        // A workstation with only its key, all other columns empty.
        db.exec(QStringLiteral("INSERT INTO Workstations (WorkstationID) VALUES (4)"));
        TfrmWorkstation layout(db.connection());
        const ExportResult r = layout.prepareReport(kOrganization, kReportDate);
        QVERIFY2(r.ok(), qPrintable(r.message));
        const PreparedReport& p = layout.QuickRep1.prepared();
        // The description alone must spread over more than 100 pages.
        QVERIFY(p.pageCount() > 100);
        const QString text = plainText(p);
        // The last numbered paragraph proves the whole RTF was read, not cut short.
        QVERIFY(text.contains(QStringLiteral("Paragraph %1 of the inventory").arg(n)));
        QVERIFY(text.contains(QStringLiteral("The last paragraph.")));
        QVERIFY(text.contains(QStringLiteral("Other Peripherals:           A plain-text scanner note.")));
        // The three fixture workstations plus the one with only a key.
        QCOMPARE(text.count(QStringLiteral("Workstation Name:")), 4);
        // Document gets an entry for each of the four workstations.
        QCOMPARE(layout.Document.size(), size_t(4));
    }

    void officeAndBrowserOpenTheExports()
    {
        CRIX_REQUIRE_TOOL("soffice");
        CRIX_REQUIRE_TOOL("chromium");
        const QString soffice = findTool(QStringLiteral("soffice"));
        const QString chromium = findTool(QStringLiteral("chromium"));
        // Both programs get profile folders inside this temporary folder, which is removed when
        // the slot ends.
        QTemporaryDir profile;
        // Each part runs only when its program was found.
        if (!soffice.isEmpty()) {
            // One start converts the three Word-format files.
            const QString out = samplesFolder() + QStringLiteral("libreoffice/");
            // A single LibreOffice start converts all three Word-format exports into the
            // libreoffice subfolder.
            QStringList args = {QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), out};
            for (int id : kLayouts)
                args << reportFileName(samplesFolder(), *reportTableEntry(id), ExportFormat::Rtf);
            const ToolRun run = runOffice(profile.filePath(QStringLiteral("lo")), args);
            QVERIFY2(run.ok(), run.err.constData());
            for (int id : kLayouts) {
                const TReportTableEntry& e = *reportTableEntry(id);
                // The converted file takes the name of its input with .pdf; the check builds that
                // name from the tree name.
                const QString pdf = out + QString::fromUtf8(e.treeName) + QStringLiteral(".pdf");
                QVERIFY2(QFile::exists(pdf), qPrintable(pdf));
                const QString text = pdfText(pdf);
                // The converted text must show the layout's heading and the organization.
                QVERIFY2(text.contains(QString::fromUtf8(e.heading)), qPrintable(text.left(500)));
                QVERIFY(text.contains(kOrganization));
            }
        }
        if (!chromium.isEmpty()) {
            const QString html = reportFileName(samplesFolder(), *reportTableEntry(12), ExportFormat::Html);
            const QString png = html + QStringLiteral(".png");
            // Headless Chromium renders the Key Customers HTML export at 900 by 1200 pixels into a
            // PNG next to it.
            const ToolRun run = runTool(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                                                   QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
                                                   QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                                                   QStringLiteral("--user-data-dir=") + profile.filePath(QStringLiteral("chromium")),
                                                   QStringLiteral("--hide-scrollbars"), QStringLiteral("--window-size=900,1200"),
                                                   QStringLiteral("--screenshot=") + png, QUrl::fromLocalFile(html).toString()},
                                        120000);
            QVERIFY2(run.ok(), run.err.constData());
            // The title bar renders in navy across the page.
            const QImage shot(png);
            QVERIFY(!shot.isNull());
            int navy = 0;
            // Scans the top 200 rows and keeps the highest count of exact navy (0, 0, 128) pixels
            // in one row.
            for (int y = 0; y < std::min(shot.height(), 200); ++y) {
                int row = 0;
                for (int x = 0; x < shot.width(); ++x)
                    row += QColor(shot.pixel(x, y)) == QColor(0, 0, 128) ? 1 : 0;
                navy = std::max(navy, row);
            }
            // At least 600 of the 900 pixels across, so the navy band runs across most of the page
            // width.
            QVERIFY2(navy >= 600, qPrintable(QString::number(navy)));
        }
    }

private:
    // The fixture for the whole run, created in initTestCase and released last in cleanupTestCase.
    std::unique_ptr<FixtureDatabase> m_db;
    // Keyed by report ID; holds the layouts whose preparation produced the files in
    // samplesFolder().
    std::map<int, std::unique_ptr<TfrmReportFrame>> m_layouts;
};

QTEST_MAIN(TestLayouts)
#include "tst_layouts.moc"
