// The plan's own pages: table of contents, cover page, gap analysis, mission
// statement, general guidelines, the procedures and the log forms, each
// generated from a small database made for the case and read back from the
// PDF with pdftotext and pdfinfo. The run leaves every export of these
// reports, from the report fixture, in the build tree's
// plan-layout-samples/.
#include "LayoutFixture.h"

#include "reports/Typesetter.h"
#include "urGapAnalysis.h"
#include "urGeneralGuideLines.h"
#include "urLayouts.h"
#include "urMissionStatement.h"
#include "urTOC.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>
#include <map>

using namespace crix;
using namespace crix::reports;
using namespace crix::test;

namespace {

// The layout ids that everyFormatFromTheFixture creates, prepares and exports; the tests below use
// 17 as the table of contents, 5 as the cover page, 3 as the gap analysis, 2 as the general
// guidelines, 16 as the regular procedures, 4 and 18 as the two logs and 15 as the activation
// steps.
const QList<int> kPlanLayouts = {1, 2, 3, 4, 5, 15, 16, 17, 18};

// The trailing slash lets callers such as reportFileName append a file name directly.
// everyFormatFromTheFixture empties and recreates this folder, so it holds only the last run's
// exports.
QString samplesFolder()
{
    return QStringLiteral(CRIX_BINARY_DIR) + QStringLiteral("/plan-layout-samples/");
}

// The text of each PDF line as pdftotext -layout reads it, blanks
// collapsed (a caption and its value on one line), empty lines left out.
QStringList textLines(const QString& text)
{
    // simplified() turns each run of blanks, tabs and form feeds into one blank. A line read as
    // "Main Telephone:      0113 496 0000" becomes "Main Telephone: 0113 496 0000", and a page's
    // leading form feed disappears from its first line.
    QStringList out;
    for (const QString& l : text.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            out << l.simplified();
    return out;
}

// A default Generated stands for a failed run: no lines and a pageCount of 0. The tests check
// pageCount or exact lines first, so a failure shows up there rather than as a crash.
struct Generated {
    QStringList lines;
    // One list of non-empty lines per form-feed-separated chunk of the pdftotext output, so
    // pages[0] is the first page; fixedPages indexes it by page number.
    QList<QStringList> pages;
    // Needed because -layout breaks a long sentence over several lines; contains() and count() on
    // this string still find the whole sentence.
    QString flat;    // every line, joined by blanks (for wrapped sentences)
    // Taken from pdfinfo's "Pages:" line; -1 when that line is missing, which keeps it apart from
    // the 0 of a failed preparation or export.
    int pageCount = 0;
    QString info;    // pdfinfo
};

// Prepares a layout and reads its PDF back.
Generated generate(TfrmReportFrame& layout)
{
    // The order matters: prepare with the fixture's organisation and date, export to PDF, and only
    // then run both tools on the file.
    Generated g;
    const ExportResult prepared = layout.prepareReport(kOrganization, kReportDate);
    // A failed preparation logs its message and returns the empty result. A failed export returns
    // it silently.
    if (!prepared.ok()) {
        qWarning("%s", qPrintable(prepared.message));
        return g;
    }
    // The directory and the PDF are deleted when this function returns, so both tools have to
    // finish reading the file before then.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    if (!layout.exportReport(ExportFormat::Pdf, pdf).ok())
        return g;
    // With "-" as the output name, pdftotext writes to standard output, which runTool returns in
    // out. -layout keeps words in their columns on the page, which textLines then collapses.
    const QString text = QString::fromUtf8(
        runTool(findTool(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).out);
    // pdftotext ends each page with a form feed, so splitting on it yields one chunk per page.
    for (const QString& page : text.split(QLatin1Char('\f')))
        g.pages << textLines(page);
    // Built from the whole text instead of from pages; the form feeds inside lines are removed by
    // simplified().
    g.lines = textLines(text);
    g.flat = g.lines.join(QLatin1Char(' '));
    g.info = QString::fromUtf8(runTool(findTool(QStringLiteral("pdfinfo")), {pdf}).out);
    // pdfinfo pads the value with blanks, hence \s+. Example: "Pages:          2" yields 2.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(g.info);
    g.pageCount = m.hasMatch() ? m.captured(1).toInt() : -1;
    return g;
}

// Returns the empty Generated when createReportLayout knows no layout for the id. checked is
// passed on before preparation because the table of contents builds its entries from it; it
// defaults to no reports.
Generated generate(int id, const FixtureDatabase& db, const std::vector<int>& checked = {})
{
    auto layout = createReportLayout(id, db.connection());
    if (!layout)
        return {};
    layout->setCheckedReports(checked);
    return generate(*layout);
}

// The lines from the one starting with first up to (not including) the next
// that starts with "GAP:" or the product line.
QStringList section(const QStringList& lines, const QString& first)
{
    // indexOf compares whole strings, so first must equal the simplified heading line exactly; a
    // missing heading gives an empty section.
    const int from = int(lines.indexOf(first));
    if (from < 0)
        return {};
    // The heading line comes first in the result. Collection stops at the next "GAP:" heading or
    // at the "Document Produced" product line, so the footer is never counted as a row.
    QStringList out{lines[from]};
    for (int i = from + 1; i < lines.size(); ++i) {
        if (lines[i].startsWith(QLatin1String("GAP:")) || lines[i].startsWith(QLatin1String("Document Produced")))
            break;
        out << lines[i];
    }
    return out;
}

// The listed rows of a gap section (the lines after its arrow bullets).
QStringList listed(const QStringList& lines, const QString& heading)
{
    // Only bulleted lines count; explanatory sentences inside the section are skipped.
    QStringList rows;
    for (const QString& l : section(lines, heading))
        if (l.startsWith(QChar(0x27A2)))
            rows << l.mid(2);
    return rows;
}

// A database in which the gap analysis finds nothing: every backup daily,
// offsite, described and covering every computer; both sites with an
// address and enough equipment; customers, vendors and critical records
// listed; every critical function analysed.
const char* kNoGaps = R"sql(
DELETE FROM BackupLANServer; DELETE FROM BackupWorkstation; DELETE FROM Backups;
DELETE FROM LANServers; DELETE FROM Workstations;
DELETE FROM KeyClients; DELETE FROM KeyVendors; DELETE FROM CriticalRecords;
UPDATE BizFunctions SET Critical = 0;
UPDATE ReserveSites SET Address1 = 'Unit 4, Canal Wharf', NumWorkstations = 20, NumServers = 4;
INSERT INTO Workstations (WorkstationID, Workstation, TimingID) VALUES (101, 'OFFICE-01', 1);
INSERT INTO LANServers (LanServerID, LanServer, TimingID) VALUES (101, 'FILESERVER', 2);
INSERT INTO Backups (BackupID, Backup, FrequencyID, LocationTypeID, BackupProcess, RestoreProcess) VALUES
    (101, 'Nightly file backup', 1, 1, 'Copy the shared folders to the NAS at 23:00.', 'Copy the folders back from the NAS.');
INSERT INTO BackupWorkstation (BackupID, WorkstationID) VALUES (101, 101);
INSERT INTO BackupLANServer (BackupID, LANServerID) VALUES (101, 101);
INSERT INTO KeyClients (KeyClientID, Customer, StartHours, CloseHours) VALUES (101, 'Harbour Bakery', '07:00', '15:00');
INSERT INTO KeyVendors (KeyVendorID, Vendor, StartHours, CloseHours) VALUES (101, 'Paper Supplies Ltd', '08:00', '17:00');
INSERT INTO CriticalRecords (RecordID, Record) VALUES (101, 'Customer contracts');
)sql";

// What the fixture leaves out for these pages: the organisation's address,
// a chief executive, topics with their staff, backups of two frequencies.
const char* kFilledPlan = R"sql(
UPDATE Organization SET Address1 = '3 Canal Wharf', Address2 = 'Holbeck', City = 'Leeds', State = 'West Yorkshire',
    Zipcode = 'LS11 5PS', CountryID = (SELECT CountryID FROM Countries WHERE Country = 'United Kingdom'),
    MainTel = '0113 496 0000', MainFax = '0113 496 0001', HelpTel = '0113 496 0002', OtherTel = '07700 900 000';
INSERT INTO KeyStaff (KeyStaffID, FirstName, Initials, LastName, Title, CEO) VALUES
    (701, 'Helen', 'M', 'Carter', 'Managing Director', -1);
INSERT INTO IndIssues (IndIssuesID, Issue, Description, Document) VALUES
    (701, 'Paper and ink supply', '{\rtf1\ansi{\fonttbl{\f0 Verdana;}}\f0\fs22 Keep {\b two weeks} of paper and ink in stock, and a second supplier on file.\par}', '/srv/plan/supply.pdf'),
    (702, 'Customer artwork files', '{\rtf1\ansi{\fonttbl{\f0 Verdana;}}\f0\fs22 Artwork supplied by customers is confidential: it leaves the building only on encrypted media.\par}', NULL);
INSERT INTO IndIssueKeyStaff (IndIssuesID, KeyStaffID) VALUES (701, 701);
INSERT INTO Backups (BackupID, Backup, FrequencyID, LocationTypeID, BackupProcess, RestoreProcess) VALUES
    (701, 'Order database', 1, 1, 'Nightly copy to the cloud store at 23:00.', 'Restore the latest copy from the cloud store.'),
    (702, 'Studio archive', 2, 2, NULL, ''),
    (703, 'Accounts', 3, 4, 'Monthly export to an encrypted USB drive.', 'x');
)sql";

// Builds one INSERT statement per row. Every %1 in valuesPattern becomes 1000 + i, so with count
// 11 and "%1, 'DESK-%1', 5" the rows run from "1001, 'DESK-1001', 5" up to id 1011. Ids above 1000
// stay clear of the rows in kNoGaps and kFilledPlan.
QString insertMany(const QString& table, const QString& columns, int count, const QString& valuesPattern)
{
    QString sql;
    for (int i = 1; i <= count; ++i)
        sql += QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);\n").arg(table, columns, valuesPattern.arg(1000 + i));
    return sql;
}

} // namespace

// Each test builds its own FixtureDatabase, so the SQL one test changes never reaches another.
class TestPlanLayouts : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every test: the report fonts must be in place before any layout is
    // measured, and both Poppler tools are needed to read the PDFs back.
    void initTestCase()
    {
        ensureReportFonts();
        CRIX_REQUIRE_TOOL("pdftotext");
        CRIX_REQUIRE_TOOL("pdfinfo");
    }

    // Every layout of these pages prepares and exports in every format from
    // the report fixture; the files stay for a look.
    void everyFormatFromTheFixture()
    {
        // kFilledPlan adds the address, chief executive, topics and backups, so that every section
        // of these layouts has data to print.
        FixtureDatabase db(QString::fromUtf8(kFilledPlan));
        // Clears the last run's exports so the folder shows only the files from this run.
        QDir(samplesFolder()).removeRecursively();
        QVERIFY(QDir().mkpath(samplesFolder()));
        // All ids are ticked, so the table of contents lists every report.
        std::vector<int> all;
        for (const TReportTableEntry& e : reportTable())
            all.push_back(e.id);
        for (int id : kPlanLayouts) {
            auto layout = createReportLayout(id, db.connection());
            QVERIFY2(layout, qPrintable(QString::number(id)));
            layout->setCheckedReports(all);
            const ExportResult prepared = layout->prepareReport(kOrganization, kReportDate);
            QVERIFY2(prepared.ok(), qPrintable(prepared.message));
            // The description of the prepared pages is taken before any export, so the second
            // comparison also shows that exporting in every format leaves the prepared pages
            // untouched.
            const QString first = layout->QuickRep1.prepared().describe();
            for (ExportFormat f : kAllFormats) {
                const ExportResult r = layout->exportReport(f, reportFileName(samplesFolder(), layout->entry(), f));
                QVERIFY2(r.ok(), qPrintable(r.message));
            }
            // Preparing again gives the same pages.
            QVERIFY(layout->prepareReport(kOrganization, kReportDate).ok());
            QCOMPARE(layout->QuickRep1.prepared().describe(), first);
            // The layout must be listed by reportLayoutIds as well as be creatable.
            QVERIFY(reportLayoutIds().contains(id));
        }
    }

    // --- table of contents ---

    void tableOfContents_data()
    {
        // The ids given to setCheckedReports; the table of contents lists only these.
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<QStringList>("lines");   // the body, in order
        QTest::addColumn<QStringList>("absent");
        // With only its own id ticked, the contents list just "Table of Contents" and none of the
        // section headings.
        QTest::newRow("only itself") << QList<int>{17} << QStringList{"Table of Contents"}
                                     << QStringList{"Policy Statements", "Recovery Procedures", "Regular Procedures",
                                                    "Information Sheets"};
        // Ids 4, 15 and 22 appear under the recovery heading, and no policy heading is printed.
        QTest::newRow("recovery without policy")
            << QList<int>{4, 15, 22} << QStringList{"Recovery Procedures", "Emergency Services", "Activation Steps",
                                                    "Emergency Log & Expense Record"}
            << QStringList{"Policy Statements", "Cover Page", "Regular & Ongoing Procedures"};
        // 16 appears under regular procedures and 3 (gap analysis) under policy statements.
        QTest::newRow("regular procedures")
            << QList<int>{16, 3} << QStringList{"Policy Statements", "Gap Analysis", "Regular Procedures",
                                                "Regular & Ongoing Procedures"}
            << QStringList{"General Guidelines", "Recovery Procedures"};
        // The entries follow the report IDs, in the plan's order, whatever
        // order the run names them in.
        QTest::newRow("information sheets")
            << QList<int>{25, 6, 12, 20, 9, 1}
            << QStringList{"Mission Statement", "Information Sheets", "People Emergency Operating Sites",
                           "Key Customers", "Information Sheets", "Business Business Functions -- Sorted by Ranking Factor",
                           "Information Sheets", "Technology Backup Sets -- Sorted Alphabetically", "Workstation List"}
            << QStringList{"Cover Page", "Policy Statements", "Software List"};
    }
    void tableOfContents()
    {
        QFETCH(QList<int>, checked);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, absent);
        FixtureDatabase db;
        // The QList is converted because setCheckedReports takes a std::vector.
        const Generated g = generate(17, db, std::vector<int>(checked.begin(), checked.end()));
        // Every row must fit on one page.
        QCOMPARE(g.pageCount, 1);
        QStringList body = g.lines;
        // The header (name, plan, date, heading bar) and the product line.
        QCOMPARE(body.mid(0, 3), (QStringList{kOrganization + QStringLiteral(" Incident Management Plan"), "05 March 2025",
                                              "TABLE OF CONTENTS"}));
        QCOMPARE(body.last(), QStringLiteral("Document Produced by CRIX\u2122"));
        body = body.mid(3, body.size() - 4);
        QCOMPARE(body, lines);
        // Checked against flat so that a name wrapped over two lines is still caught.
        for (const QString& a : absent)
            QVERIFY2(!g.flat.contains(a), qPrintable(a));
    }

    void tableOfContentsPlacesSectionsByTheirEntries()
    {
        FixtureDatabase db;
        TfrmTOC toc(db.connection());
        // No policy section: recovery at the top; three entries: the next
        // heading 21 x 3 + 30 pixels lower.
        toc.setCheckedReports({22, 15, 4, 28});
        QVERIFY(toc.prepareReport(kOrganization, kReportDate).ok());
        // The introduction band is switched off when no introduction report is ticked.
        QVERIFY(!toc.bIntro->enabled);
        QVERIFY(!toc.lblPolicy->visible && !toc.mPolicy->visible);
        // The recovery heading takes the top slot at 28, and its memo of entries starts 24 pixels
        // below it, at 52.
        QCOMPARE(toc.lblRecovery->geometry.top(), 28.0);
        QCOMPARE(toc.mRecovery->geometry.top(), 52.0);
        QVERIFY(!toc.lblRegular->visible && !toc.lblInfo1->visible && !toc.lblInfo2->visible);
        // Both hidden information headings give up their places, so the third comes right after
        // the recovery block: 28 + 3 × 21 + 30 = 121.
        QCOMPARE(toc.lblInfo3->geometry.top(), 28.0 + 93);
        // The second label of the third information heading lines up with the technology memo
        // beside it.
        QCOMPARE(toc.lblInfo32->geometry.top(), toc.mTechnology->geometry.top());

        // Two policy entries: recovery below them.
        toc.setCheckedReports({2, 3, 22});
        QVERIFY(toc.prepareReport(kOrganization, kReportDate).ok());
        // With a policy section, that section starts at 4. Recovery follows at 4 + 30 + 2 × 21 =
        // 76, the same rule as above with two entries.
        QCOMPARE(toc.lblPolicy->geometry.top(), 4.0);
        QCOMPARE(toc.lblRecovery->geometry.top(), 34.0 + 2 * 21);

        // Every report: one page, each entry once.
        std::vector<int> all;
        for (const TReportTableEntry& e : reportTable())
            all.push_back(e.id);
        toc.setCheckedReports(all);
        const Generated g = generate(toc);
        QCOMPARE(g.pageCount, 1);
        // Each of these names must appear exactly once, even with every report ticked.
        for (const char* entry : {"Cover Page", "Gap Analysis", "Key Employees -- Sorted by Activation Time",
                                  "Backup Sets -- Sorted by Activation Time", "Workstation List"})
            QCOMPARE(g.flat.count(QLatin1String(entry)), 1);
        // Three matches, one for each information sheet heading (people, business, technology).
        QCOMPARE(g.flat.count(QStringLiteral("Information Sheets")), 3);
    }

    // A report is named alike in the report tree (the Reports table the
    // tree shows), the table of contents and its own heading, which is the
    // name in capitals ("INFOSHEET: " before it on a sheet), perhaps followed
    // by what it covers, and stays on one line of the title bar on every
    // paper. The cover page carries the plan's title, not a heading of its
    // own.
    void everyReportIsNamedAlikeInTreeContentsAndHeading()
    {
        FixtureDatabase db;
        QSqlQuery q(QSqlDatabase::database(db.connection()));
        // The names as the report tree shows them, read straight from the Reports table.
        QVERIFY(q.exec(QStringLiteral("SELECT ReportID, Report FROM Reports ORDER BY ReportID")));
        std::map<int, QString> tree;
        while (q.next())
            tree[q.value(0).toInt()] = q.value(1).toString();
        // The Reports table in the fixture has 28 rows, one per report.
        QCOMPARE(int(tree.size()), 28);

        TfrmTOC toc(db.connection());
        std::vector<int> all;
        for (const auto& [id, name] : tree)
            all.push_back(id);
        toc.setCheckedReports(all);
        QVERIFY(toc.prepareReport(kOrganization, kReportDate).ok());
        QStringList contents;
        // The seven memos together hold every entry of the contents, one line per report.
        for (const ReportItem* memo : {toc.mIntro, toc.mPolicy, toc.mRecovery, toc.mRegular, toc.mPeople, toc.mBusiness,
                                       toc.mTechnology})
            contents += memo->lines;
        QStringList names;
        for (const auto& [id, name] : tree)
            names << name;
        // Sorting both lists compares them as multisets: every tree name appears in the contents
        // exactly once, in whatever order.
        QStringList sortedContents = contents;
        sortedContents.sort();
        names.sort();
        QCOMPARE(sortedContents, names);

        // Both the narrower Letter and the shorter A4 page must keep each heading on one line.
        const QPageSize papers[] = {QPageSize(QPageSize::Letter), QPageSize(QPageSize::A4)};
        for (const auto& [id, name] : tree) {
            // Id 5 is the cover page, which prints the plan's title instead of a heading.
            if (id == 5)
                continue;
            for (const QPageSize& paper : papers) {
                // A fresh layout for each paper size, so no state from the previous size carries
                // over.
                auto layout = createReportLayout(id, db.connection());
                QVERIFY(layout);
                layout->QuickRep1.setPageSize(paper, QPageLayout::Portrait);
                QVERIFY(layout->prepareReport(kOrganization, kReportDate).ok());
                const PreparedItem* heading = nullptr;
                // The loop keeps the last text item with the heading role on the first page.
                for (const PreparedItem& i : layout->QuickRep1.prepared().pages.front().items)
                    if (i.role == ItemRole::Heading && i.kind == PreparedKind::Text)
                        heading = &i;
                QVERIFY2(heading, qPrintable(name));
                QCOMPARE(heading->lineCount(), 1);
                QString text = heading->text();
                // 11 is the length of "INFOSHEET: ".
                if (text.startsWith(QLatin1String("INFOSHEET: ")))
                    text = text.mid(11);
                // Compared in capitals, so a heading may add what the report covers after the
                // name, and the case may differ.
                QVERIFY2(text.toUpper().startsWith(name.toUpper()),
                         qPrintable(QStringLiteral("%1: heading \"%2\"").arg(name, heading->text())));
                // The layout's own table entry must carry the same name as the Reports row.
                QCOMPARE(QString::fromUtf8(layout->entry().treeName), name);
            }
        }
    }

    // --- cover page ---

    void coverPage()
    {
        // The delivered organisation row has no country: the address and the
        // telephones print all the same.
        FixtureDatabase db(QStringLiteral(
            "UPDATE Organization SET Address1 = '3 Canal Wharf', Address2 = '', Address3 = NULL, City = 'Leeds', "
            "State = NULL, Zipcode = 'LS11 5PS', CountryID = NULL, MainTel = '0113 496 0000', MainFax = '0113 496 0001', "
            "HelpTel = '0113 496 0002', OtherTel = NULL;"));
        // The cover page must fit on one page even with the address and telephones.
        const Generated g = generate(5, db);
        QCOMPARE(g.pageCount, 1);
        // Empty or NULL address parts and the missing country print no line of their own. OtherTel
        // is NULL, yet its caption "Other:" still prints, with nothing after it.
        QCOMPARE(g.lines,
                 (QStringList{kOrganization, "Incident Management Plan", "05 March 2025", "3 Canal Wharf", "Leeds",
                              "LS11 5PS", "Main Telephone: 0113 496 0000", "Main Fax: 0113 496 0001",
                              "Support/Help Desk: 0113 496 0002", "Other:",
                              "Incident Management Plan Produced By CRIX\u2122", "Document Produced by CRIX\u2122"}));
        // pdfinfo pads its captions to one column, so the title must match with those blanks.
        QVERIFY(g.info.contains(QStringLiteral("Title:           Cover Page\n")));

        // With a country: four address lines for an address without its
        // optional ones.
        db.exec(QStringLiteral("UPDATE Organization SET CountryID = (SELECT CountryID FROM Countries WHERE Country = 'United Kingdom')"));
        // The country is printed between the city and the postcode.
        const Generated withCountry = generate(5, db);
        QVERIFY2(withCountry.flat.contains(QStringLiteral("3 Canal Wharf Leeds United Kingdom LS11 5PS Main")),
                 qPrintable(withCountry.flat));
    }

    // --- gap analysis ---

    void gapAnalysisWithoutGapsPrintsItsIntroductionOnly()
    {
        // kNoGaps leaves nothing for any gap test to find.
        FixtureDatabase db(QString::fromUtf8(kNoGaps));
        const Generated g = generate(3, db);
        QCOMPARE(g.pageCount, 1);
        QVERIFY(!g.flat.contains(QStringLiteral("GAP:")));
        QVERIFY(g.flat.contains(QStringLiteral("GAP ANALYSIS")));
        // The date appears in its long form here, the same as in the page header.
        QVERIFY2(g.flat.contains(QStringLiteral("Incident Management Plan for ") + kOrganization
                                 + QStringLiteral(" as of 05 March 2025.")),
                 qPrintable(g.flat));
        QVERIFY(g.flat.contains(QStringLiteral("as a reminder and a checklist.")));
    }

    void gapAnalysisComparesCountsAsNumbers()
    {
        // 12 workstations and 11 servers needed within three days (and some
        // later ones that do not count); the site has 100 workstations but 9
        // servers. As text, "100" < "12" and "9" > "11".
        QString sql = QString::fromUtf8(kNoGaps);
        // These 11 workstations have timing 5; with OFFICE-01 from kNoGaps they make 12 required.
        // The 10 servers with timing 3, plus FILESERVER, make 11.
        sql += insertMany(QStringLiteral("Workstations"), QStringLiteral("WorkstationID, Workstation, TimingID"), 11,
                          QStringLiteral("%1, 'DESK-%1', 5"));
        sql += insertMany(QStringLiteral("LANServers"), QStringLiteral("LanServerID, LanServer, TimingID"), 10,
                          QStringLiteral("%1, 'SRV-%1', 3"));
        // LATE-1 (timing 6) and NONE-1 (timing 0) are left out of the required count. Every
        // machine is then tied to backup 101, so no coverage gap appears and only the site gap
        // remains.
        sql += QStringLiteral("INSERT INTO Workstations (WorkstationID, Workstation, TimingID) VALUES (2001, 'LATE-1', 6), (2002, 'NONE-1', 0);\n"
                              "INSERT INTO BackupWorkstation SELECT 101, WorkstationID FROM Workstations WHERE WorkstationID > 101;\n"
                              "INSERT INTO BackupLANServer SELECT 101, LanServerID FROM LANServers WHERE LanServerID > 101;\n"
                              "UPDATE ReserveSites SET NumWorkstations = 100, NumServers = 9 WHERE ReserveSiteID = 4;");
        FixtureDatabase db(sql);
        const Generated g = generate(3, db);
        // The residual is required minus available, never below 0: for workstations 12 − 100 gives
        // 0, for servers 11 − 9 gives 2.
        QCOMPARE(listed(g.lines, QStringLiteral("GAP: Primary Emergency Operations Site Limitations")),
                 (QStringList{"Number of Workstations Required: 12", "Number of Workstations Available: 100",
                              "Residual Workstation Requirement (R-A): 0", "Number of Servers Required: 11",
                              "Number of Servers Available: 9", "Residual Server Requirement (R-A): 2"}));
        QCOMPARE(g.flat.count(QStringLiteral("GAP:")), 1);

        // Enough of both: no section.
        db.exec(QStringLiteral("UPDATE ReserveSites SET NumServers = 11 WHERE ReserveSiteID = 4"));
        QVERIFY(!generate(3, db).flat.contains(QStringLiteral("GAP:")));

        // No primary site at all: nothing is available.
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ReserveSites_keep_leading"));
        db.exec(QStringLiteral("DELETE FROM ReserveSites WHERE ReserveSiteID = 4"));
        const Generated none = generate(3, db);
        // With no primary site, 0 are available, so the residual for servers is the full 11.
        QVERIFY(none.lines.contains(QStringLiteral("\u27A2 Number of Workstations Available: 0")));
        QVERIFY(none.lines.contains(QStringLiteral("\u27A2 Residual Server Requirement (R-A): 11")));
    }

    void procedureLength_data()
    {
        // A QVariant so that a null column, a null string and real text can each be tried.
        QTest::addColumn<QVariant>("procedure");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("isShort");
        // A column without a value is no short procedure: it is not listed.
        QTest::newRow("null") << QVariant() << 0 << false;
        QTest::newRow("null text") << QVariant(QMetaType::fromType<QString>()) << 0 << false;
        // A value that is present but empty counts as short, unlike NULL.
        QTest::newRow("empty") << QVariant(QStringLiteral("")) << 0 << true;
        // Blanks and line breaks are not counted, so this has length 0.
        QTest::newRow("blanks") << QVariant(QStringLiteral("   \n ")) << 0 << true;
        // The limit is 15: 14 characters are short and 15 are not.
        QTest::newRow("14 characters") << QVariant(QStringLiteral("Copy to NAS 1.")) << 14 << true;
        QTest::newRow("15 characters") << QVariant(QStringLiteral("Copy to NAS 12.")) << 15 << false;
        // Rich text with no words in it has length 0.
        QTest::newRow("emptied editor")
            << QVariant(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Verdana;}}\\viewkind4\\uc1\\pard\\f0\\fs20\\par}")) << 0
            << true;
        // Only the plain text is counted: "Tape swap" is 9 characters.
        QTest::newRow("short rich text")
            << QVariant(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Verdana;}}\\f0\\fs22 {\\b Tape} swap\\par}")) << 9 << true;
        // RTF without its closing brace is still read as plain text: "Run the backup job" is 18
        // characters.
        QTest::newRow("unfinished rich text")
            << QVariant(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0 Run the backup job")) << 18 << false;
    }
    void procedureLength()
    {
        QFETCH(QVariant, procedure);
        QFETCH(int, length);
        QFETCH(bool, isShort);
        // Both static helpers are checked directly, without a database.
        QCOMPARE(TfrmGapAnalysis::procedureLength(procedure), length);
        QCOMPARE(TfrmGapAnalysis::isShortProcedure(procedure), isShort);
    }

    void gapAnalysisListsEachGapInOrder()
    {
        // Plain text "Run the nightly job and check its log.", longer than 15 characters. rtfShort
        // reads "Tape", 4 characters.
        const QString rtfLong = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs22 Run the nightly job and check its log.\\par}");
        const QString rtfShort = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs22 {\\b Tape}\\par}");
        QString sql = QString::fromUtf8(kNoGaps);
        // In the arg() call below, %1 is rtfShort and %2 is rtfLong, so A has a short backup
        // process and a long restore process.
        sql += QStringLiteral(
            "INSERT INTO Backups (BackupID, Backup, FrequencyID, LocationTypeID, BackupProcess, RestoreProcess) VALUES"
            " (201, 'E - null restore', 1, 1, 'Copy to the NAS every night.', NULL),"
            " (202, 'D - empty backup', 1, 1, '', 'Copy back from the NAS.'),"
            " (203, 'C - fourteen', 1, 1, 'Copy to NAS 1.', 'Copy to NAS 12.'),"
            " (204, 'B - fifteen', 3, 2, 'Copy to NAS 12.', 'Copy to NAS 12.'),"
            " (205, 'A - short rich', 2, 2, '%1', '%2'),"
            " (206, 'F - long rich', 1, 1, '%2', '%2'),"
            " (207, 'G - both null', 1, 1, NULL, NULL),"
            " (208, 'H - null and short', 1, 1, NULL, 'Tape swap');"
            "INSERT INTO LANServers (LanServerID, LanServer) VALUES (301, 'PRINT-SERVER'), (302, 'BACKUP-NAS');"
            "UPDATE ReserveSites SET Address1 = NULL WHERE ReserveSiteID = 5;"
            "INSERT INTO FunctionCats (FunctionCatID, FunctionCat) VALUES (901, 'Production');"
            "INSERT INTO BizFunctions (BizFunctionID, FunctionCatID, BizFunction, Critical, OperationalImpact) VALUES"
            " (901, 901, 'Proof Checking', -1, 10000), (902, 901, 'Binding', -1, 10000), (903, 901, 'Cutting', -1, 48),"
            " (904, 901, 'Laminating', 0, 10000);"
            "DELETE FROM KeyVendors;")
                   .arg(rtfShort, rtfLong);
        sql += insertMany(QStringLiteral("KeyClients"), QStringLiteral("KeyClientID, Customer, StartHours, CloseHours"), 9,
                          QStringLiteral("%1, 'Customer %1', '09:00', '17:00'"));
        FixtureDatabase db(sql);
        const Generated g = generate(3, db);
        QStringList headings;
        for (const QString& l : g.lines)
            if (l.startsWith(QLatin1String("GAP:")))
                headings << l;
        // The gap headings print in this fixed order. The headings for backup coverage of
        // workstations and for key customers must not appear.
        QCOMPARE(headings, (QStringList{"GAP: Insufficient Backup Frequency", "GAP: Backup Media Storage",
                                        "GAP: Backup Procedures Description", "GAP: Emergency Operations Sites Not Identified",
                                        "GAP: Business Functions Not Analyzed",
                                        "GAP: Network Equipment Not Covered By Backup Procedures", "GAP: Vendor List"}));
        // Only A (frequency 2) and B (frequency 3) are listed; frequency 1 and backup 101 are not.
        // The same two appear in the next section, for LocationTypeID 2.
        QCOMPARE(listed(g.lines, headings[0]), (QStringList{"A - short rich", "B - fifteen"}));
        QCOMPARE(listed(g.lines, headings[1]), (QStringList{"A - short rich", "B - fifteen"}));
        // Empty, 14 characters and a short rich text are not descriptions;
        // 15 characters and a long rich text are; a procedure without any
        // value meets neither test, so a backup is listed only for the
        // procedure that holds too little.
        QCOMPARE(listed(g.lines, headings[2]),
                 (QStringList{"A - short rich", "C - fourteen", "D - empty backup", "H - null and short"}));
        // Site 5 has no address, so it is listed under its description.
        QCOMPARE(listed(g.lines, headings[3]), (QStringList{"Secondary Emergency Operating Site"}));
        // Only functions marked critical (-1) with OperationalImpact 10000 are listed: Cutting
        // (48) and Laminating (not critical) are not. Each is printed as "category - function" in
        // alphabetical order.
        QCOMPARE(listed(g.lines, headings[4]), (QStringList{"Production - Binding", "Production - Proof Checking"}));
        // Servers that belong to no backup are listed in alphabetical order.
        QCOMPARE(listed(g.lines, headings[5]), (QStringList{"BACKUP-NAS", "PRINT-SERVER"}));
        // Ten customers and no vendors: the vendor gap only.
        QCOMPARE(section(g.lines, QStringLiteral("GAP: Vendor List")).mid(1).join(QLatin1Char(' ')),
                 QStringLiteral("The Vendor List appears to be insufficient. If the list is not needed or complete, "
                                "then this gap may be ignored."));
    }

    // A long RTF text over many pages, RTF cut off in the middle, hundreds of rows in one
    // gap section and an organisation with nothing filled in: every page still
    // prepares and every row prints once.
    void badDataStillPrints()
    {
        // The RTF body is built up to at least 128 × 1024 characters; n keeps the number of the
        // last point, checked further down.
        QString huge = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs22 ");
        int n = 0;
        while (huge.size() < 128 * 1024)
            huge += QStringLiteral("Point %1 of the supplier continuity checklist.\\par ").arg(++n);
        huge += QStringLiteral("The last point.\\par}");
        QString sql = QStringLiteral("UPDATE Organization SET Address1 = NULL, City = NULL, Zipcode = NULL, CountryID = NULL;"
                                     "DELETE FROM IndIssues; DELETE FROM Backups;");
        // 300 backups with ids 1001 to 1300, each with an unfinished RTF backup process, an empty
        // restore process and no storage location.
        sql += insertMany(QStringLiteral("Backups"), QStringLiteral("BackupID, Backup, FrequencyID, BackupProcess, RestoreProcess"), 300,
                          QStringLiteral("%1, 'Backup set %1', 1, '{\\rtf1\\ansi{\\b unfinished procedure %1', ''"));
        FixtureDatabase db(sql);
        // The long text is bound as a parameter, not written into the SQL.
        db.exec(QStringLiteral("INSERT INTO IndIssues (IndIssuesID, Issue, Description) VALUES (1, 'Supplier failure', ?)"), {huge});
        const Generated gap = generate(3, db);
        QVERIFY(gap.pageCount > 5);
        // Every row prints exactly once across all the pages, with none repeated at a page break.
        QCOMPARE(gap.flat.count(QRegularExpression(QStringLiteral("\u27A2 Backup set \\d+"))), 300);
        // The last row, id 1300, is still printed.
        QVERIFY(gap.flat.contains(QStringLiteral("\u27A2 Backup set 1300")));
        const Generated guidelines = generate(2, db);
        QVERIFY(guidelines.pageCount > 10);
        QVERIFY(guidelines.flat.contains(QStringLiteral("Point %1 of the supplier continuity checklist.").arg(n)));
        QVERIFY(guidelines.flat.contains(QStringLiteral("The last point.")));
        // The cover page with no address at all is still one page.
        QCOMPARE(generate(5, db).pageCount, 1);
        // The regular procedures (16) also list all 300 backups once each.
        QCOMPARE(generate(16, db).flat.count(QRegularExpression(QStringLiteral("\u27A2 Backup set \\d+"))), 300);
    }

    // --- procedure, policy and log reports ---

    void missionStatement()
    {
        // Two chief executives: the first by name signs, and is the author.
        FixtureDatabase db(QStringLiteral(
            "INSERT INTO KeyStaff (KeyStaffID, FirstName, Initials, LastName, Title, CEO) VALUES"
            " (501, 'Zoe', NULL, 'Walker', 'Chair', -1), (502, 'Helen', 'M', 'Carter', 'Managing Director', -1);"));
        // The same layout object is prepared again after each change below, which also checks that
        // its state is rebuilt each time.
        TfrmMissionStatement layout(db.connection());
        const Generated g = generate(layout);
        QCOMPARE(g.pageCount, 1);
        // The chief executive chosen to sign also becomes the PDF's author.
        QVERIFY(g.info.contains(QStringLiteral("Author:          Helen M Carter\n")));
        QVERIFY(layout.mBodyTest->lines.value(0).contains(QStringLiteral(
            "We at Greenway Print & Design Ltd have determined that it is critical")));
        QVERIFY(layout.mBodyTest->lines.value(0).contains(QStringLiteral(" As Managing Director of this company, ")));
        // The body has 5 lines, the second of which is a single blank.
        QCOMPARE(layout.mBodyTest->lines.size(), 5);
        QCOMPARE(layout.mBodyTest->lines.value(1), QStringLiteral(" "));
        const QStringList lines = g.lines;
        QCOMPARE(lines.mid(lines.size() - 3), (QStringList{"Helen M Carter", "Managing Director", "Document Produced by CRIX\u2122"}));

        // No notices while a chief executive with a title exists.
        QVERIFY(layout.notices().isEmpty());

        // No chief executive: the statement speaks as the head of the
        // company, the signature line stays for a hand signature with no
        // name under it, and the user is told.
        db.exec(QStringLiteral("UPDATE KeyStaff SET CEO = 0"));
        const Generated none = generate(layout);
        QVERIFY(layout.mBodyTest->lines.value(0).contains(QStringLiteral(" As the head of this company, I ask every employee")));
        QVERIFY(!none.flat.contains(QStringLiteral("Helen")));
        QVERIFY(none.lines.last() == QStringLiteral("Document Produced by CRIX\u2122"));
        QCOMPARE(layout.notices(), QStringList{TfrmMissionStatement::noChiefExecutiveNotice()});
        // The single rule on the page is the signature line, kept even with no name under it.
        int rules = 0;
        for (const PreparedItem& i : layout.QuickRep1.prepared().pages.front().items)
            rules += i.kind == PreparedKind::Rule ? 1 : 0;
        QCOMPARE(rules, 1);

        // A chief executive without a title: the same sentence, and the name
        // signs.
        db.exec(QStringLiteral("UPDATE KeyStaff SET CEO = -1, Title = NULL WHERE KeyStaffID = 502"));
        const Generated untitled = generate(layout);
        QVERIFY(layout.mBodyTest->lines.value(0).contains(QStringLiteral(" As the head of this company, ")));
        QVERIFY(untitled.lines.contains(QStringLiteral("Helen M Carter")));
        QVERIFY(layout.notices().isEmpty());
    }

    void generalGuidelines()
    {
        // With no topics, only the fixed text is printed, on one page.
        FixtureDatabase db(QStringLiteral("DELETE FROM IndIssues;"));
        const Generated fixed = generate(2, db);
        QCOMPARE(fixed.pageCount, 1);
        QVERIFY(fixed.flat.contains(QStringLiteral("General Attitude")));
        QVERIFY(fixed.flat.contains(QStringLiteral("Specific Responsibilities")));
        QVERIFY(!fixed.flat.contains(QStringLiteral("General Topics")));
        QVERIFY(!fixed.flat.contains(QStringLiteral("Key Staff responsible for this Issue:")));

        // Ink recall has no description and no document, yet it still prints its topic heading and
        // its staff caption.
        db.exec(QStringLiteral(
            "INSERT INTO IndIssues (IndIssuesID, Issue, Description, Document) VALUES"
            " (1, 'Paper supply', '{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0 Keep {\\b two weeks} of stock.\\par}', '/srv/plan/paper.pdf'),"
            " (2, 'Ink recall', NULL, NULL)"));
        db.exec(QStringLiteral("INSERT INTO KeyStaff (KeyStaffID, FirstName, LastName, Title) VALUES (601, 'Priya', 'Shah', 'Operations Manager'), (602, 'Alice', 'Ng', 'Bookkeeper')"));
        db.exec(QStringLiteral("INSERT INTO IndIssueKeyStaff (IndIssuesID, KeyStaffID) VALUES (1, 601), (1, 602)"));
        TfrmGenGuideLines layout(db.connection());
        const Generated g = generate(layout);
        QCOMPARE(g.flat.count(QStringLiteral("General Topics")), 2);
        QCOMPARE(g.flat.count(QStringLiteral("Key Staff responsible for this Issue:")), 2);
        const QStringList lines = g.lines;
        // Topics print in alphabetical order, so Ink recall comes before Paper supply.
        const int ink = int(lines.indexOf(QStringLiteral("\u27A2 Ink recall")));
        const int paper = int(lines.indexOf(QStringLiteral("\u27A2 Paper supply")));
        QVERIFY(ink > 0 && paper > ink);
        QVERIFY(g.flat.contains(QStringLiteral("Keep two weeks of stock.")));
        // Paper supply is the last topic, so its block runs to the product line. Its staff are
        // ordered by last name, Ng before Shah.
        QCOMPARE(lines.mid(paper + 1), (QStringList{"Keep two weeks of stock.", "Key Staff responsible for this Issue:",
                                                    "Name: Ng, Alice", "Title: Bookkeeper", "Name: Shah, Priya",
                                                    "Title: Operations Manager",
                                                    "Document Produced by CRIX\u2122"}));
        // Document holds two entries here. The second pairs the page count, as text, with the
        // paper supply file path.
        QCOMPARE(layout.Document.size(), size_t(2));
        QCOMPARE(layout.Document[1], (std::pair<QString, QString>{QString::number(g.pageCount), "/srv/plan/paper.pdf"}));
    }

    void regularProceduresGroupBackupsByFrequency()
    {
        // The same two frequency ids, 1 and 2, as in kNoGaps and kFilledPlan.
        FixtureDatabase db(QStringLiteral(
            "DELETE FROM BackupLANServer; DELETE FROM BackupWorkstation; DELETE FROM Backups;"
            "INSERT INTO Backups (BackupID, Backup, FrequencyID) VALUES"
            " (1, 'Studio archive', 2), (2, 'Accounts', 2), (3, 'Order database', 1), (4, 'Mail', 1);"));
        const Generated g = generate(16, db);
        const QStringList lines = g.lines;
        const int from = int(lines.indexOf(QStringLiteral("Daily Backups:")));
        QVERIFY(from > 0);
        // Daily backups come before weekly ones, and each group is in alphabetical order.
        QCOMPARE(lines.mid(from, 6), (QStringList{"Daily Backups:", "\u27A2 Mail", "\u27A2 Order database",
                                                  "Weekly Backups:", "\u27A2 Accounts", "\u27A2 Studio archive"}));
        for (const char* heading : {"Monthly Procedures:", "Quarterly Procedures:", "Annual Procedures:",
                                    "Formal Incident Management Testing", "Logs and Records"})
            QVERIFY2(g.flat.contains(QLatin1String(heading)), heading);

        // No backups: the fixed procedures only.
        db.exec(QStringLiteral("DELETE FROM Backups"));
        const Generated none = generate(16, db);
        // With no backups, no group heading of the form "… Backups:" is printed.
        QVERIFY(!none.flat.contains(QStringLiteral("Backups:")));
        QVERIFY(none.flat.contains(QStringLiteral("Monthly Procedures:")));
    }

    // The maintenance log's tick boxes are there to tick in the text and the
    // word-processor files too.
    void tickBoxesInEveryFormat()
    {
        FixtureDatabase db;
        auto layout = createReportLayout(18, db.connection());
        QVERIFY(layout->prepareReport(kOrganization, kReportDate).ok());
        QTemporaryDir dir;
        // U+2610 is the empty ballot box. \s* allows the exporter to put any spacing between a box
        // and its caption.
        const QRegularExpression ticks(QStringLiteral("\u2610\\s*Ad Hoc Update\\s*\u2610\\s*Quarterly Review\\s*\u2610\\s*Annual Review"));
        QVERIFY(layout->exportReport(ExportFormat::Text, dir.filePath(QStringLiteral("log.txt"))).ok());
        QFile text(dir.filePath(QStringLiteral("log.txt")));
        QVERIFY(text.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(text.readAll()).contains(ticks));
        // Exported as RTF into a .doc file.
        QVERIFY(layout->exportReport(ExportFormat::Rtf, dir.filePath(QStringLiteral("log.doc"))).ok());
        QFile rtf(dir.filePath(QStringLiteral("log.doc")));
        QVERIFY(rtf.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLatin1(rtf.readAll()).count(QStringLiteral("\\u9744?")), 3);
    }

    void fixedPages_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("pages");
        // firstLines[p - 1] is the expected first body line of page p, so the list is empty for
        // one-page reports.
        QTest::addColumn<QStringList>("firstLines"); // first body lines of each page after the first
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Activation Steps")
            << 15 << 2 << QStringList{"\u27A2 Call the key employees in the order of the information sheet \"Key Employees"}
            << QStringList{"Achieve Safe Position", "Evaluate Emergency", "Select and Activate Emergency Operations Site",
                           "Notify Key Employees", "Retrieve and Restore Selected Systems & Backup Sets",
                           "Notify Key Customers and Vendors As Required"};
        QTest::newRow("Emergency Log") << 4 << 1 << QStringList{}
                                       << QStringList{"Entry", "Description:", "Date and Time of Occurrence:",
                                                      "Funds Expended:", "Payment Method Used:", "Paid By:",
                                                      "Your Name (if different from above):", "Summary:", "Discrepancy:"};
        QTest::newRow("Maintenance Log") << 18 << 1 << QStringList{}
                                         << QStringList{"Incident Management Plan Update Record", "Description of Update:",
                                                        "Date and Time of Update:", "This update relates to:",
                                                        "Ad Hoc Update", "Quarterly Review", "Annual Review",
                                                        "Update Requested By:", "Update Input into CRIX By:",
                                                        "Summary of Update:", "Remaining Issues (if any):", "Notes:"};
    }
    void fixedPages()
    {
        QFETCH(int, id);
        QFETCH(int, pages);
        QFETCH(QStringList, firstLines);
        QFETCH(QStringList, texts);
        FixtureDatabase db;
        const Generated g = generate(id, db);
        QCOMPARE(g.pageCount, pages);
        // Index 2 comes after the two header lines; value() gives an empty string when the page is
        // shorter, so the compare fails rather than crashes.
        for (int p = 1; p < pages; ++p) {
            // Below the page header: organisation and plan, date.
            QCOMPARE(g.pages[p].value(2), firstLines.value(p - 1));
        }
        for (const QString& t : texts)
            QVERIFY2(g.flat.contains(t), qPrintable(t));
        // The first page must show the report's heading from its table entry.
        QVERIFY(g.pages[0].contains(QString::fromUtf8(reportTableEntry(id)->heading)));
    }
};

QTEST_MAIN(TestPlanLayouts)
#include "tst_planlayouts.moc"
