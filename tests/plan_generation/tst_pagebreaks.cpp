// Where the reports break their pages, swept across the page foot: a
// record's text made one line longer at a time moves what follows it over
// the foot of the page, and at every length
// - no heading, group caption or list caption ends a page without the first
//   line of what it heads, and no caption ends a page without the first
//   line of its value (one layout of each kind: fixed texts, the gap
//   analysis, the general guidelines, the information sheets);
// - every page a record's block goes on to starts with the record's name
//   and "(continued)", and a page the block starts on says nothing of the
//   kind;
// - the attached document of a record follows the last page of the record,
//   in every layout that attaches documents.
// Read from the prepared pages, line by line as they print.
#include "LayoutFixture.h"

#include "reports/ReportExport.h"
#include "reports/Typesetter.h"
#include "urLayouts.h"

#include <QtTest>

#include <functional>
#include <map>

using namespace crix;
using namespace crix::reports;
using namespace crix::test;

namespace {

// A rich text of count one-line paragraphs, then its last line.
QString longText(int count, const QString& last = QStringLiteral("End of the text."))
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs22 ");
    for (int i = 1; i <= count; ++i)
        rtf += QStringLiteral("Step %1 of the procedure.\\par ").arg(i);
    return rtf + last + QStringLiteral("\\par}");
}

struct Line {
    double top = 0;
    double x = 0;
    QString text;
};

// The lines of a page as they print, top to bottom, the cells of one line
// joined by a blank (a caption and its value: "Caption: value"). Bands of
// the kinds left out do not count.
QStringList pageLines(const PreparedPage& page, std::initializer_list<BandKind> leftOut)
{
    std::vector<Line> cells;
    for (const PreparedItem& i : page.items) {
        if (std::find(leftOut.begin(), leftOut.end(), i.bandKind) != leftOut.end())
            continue;
        if (i.kind == PreparedKind::Text) {
            const QStringList lines = i.lines();
            for (int k = 0; k < lines.size(); ++k)
                if (!lines[k].trimmed().isEmpty())
                    cells.push_back({i.rect.top() + k * i.lineHeight(), i.rect.x(), lines[k].simplified()});
        } else if (i.kind == PreparedKind::Rich) {
            for (const RichLine& l : richLines(i))
                if (!l.text.trimmed().isEmpty())
                    cells.push_back({i.rect.top() + l.y, i.rect.x() + l.x, l.text.simplified()});
        }
    }
    std::stable_sort(cells.begin(), cells.end(), [](const Line& a, const Line& b) { return a.top < b.top; });
    std::vector<std::vector<Line>> rows;
    for (const Line& c : cells) {
        if (rows.empty() || c.top - rows.back().front().top >= 4)
            rows.emplace_back();
        rows.back().push_back(c);
    }
    QStringList out;
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(), [](const Line& a, const Line& b) { return a.x < b.x; });
        QStringList texts;
        for (const Line& c : row)
            texts << c.text;
        out << texts.join(QLatin1Char(' '));
    }
    return out;
}

// The body of a page: what stands between the page header and footer.
QStringList bodyLines(const PreparedPage& page)
{
    return pageLines(page, {BandKind::PageHeader, BandKind::PageFooter});
}

QString organisationSql()
{
    QFile f(sourceDir() + QStringLiteral("/tests/plan_generation/goldens/organisation.sql"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read the golden organisation");
    return QString::fromUtf8(f.readAll()) + QLatin1Char('\n');
}

// The golden organisation and a case's own rows, loaded without waiting for
// the disk at every statement.
QString fixtureSql(const QString& setup)
{
    return QStringLiteral("PRAGMA synchronous = OFF;\nBEGIN;\n") + organisationSql() + setup + QStringLiteral("\nCOMMIT;\n");
}

// One step of a sweep: the value the step statement binds (the long text of
// n lines, or n itself for a list of n rows).
QVariant stepValue(bool list, int n)
{
    return list ? QVariant(n) : QVariant(longText(n));
}

constexpr int kSteps = 56; // a little more than a page of one-line paragraphs

// Runs a sweep: the golden organisation with the case's rows, then at each
// step the step's statements (one bound value each, where they take one),
// the layout prepared and handed to check with the step; it stops at the
// first failure.
void sweep(int id, const QString& setup, const QString& step, bool list,
           const std::function<void(int, TfrmReportFrame&)>& check)
{
    FixtureDatabase db(FixtureDatabase::Rows::Delivered, fixtureSql(setup));
    // The steps need not survive a power cut.
    db.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    for (int n = 0; n < kSteps; ++n) {
        for (const QString& statement : step.split(QStringLiteral("; ")))
            db.exec(statement, statement.contains(QLatin1Char('?')) ? QVariantList{stepValue(list, n)} : QVariantList{});
        auto layout = createReportLayout(id, db.connection());
        const ExportResult r = layout->prepareReport(kOrganization, kReportDate);
        QVERIFY2(r.ok(), qPrintable(r.message));
        check(n, *layout);
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace

class TestPageBreaks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ensureReportFonts(); }

    // No heading or caption is ever the last line of a page while what it
    // heads starts the next one.
    void headingsKeepWithWhatTheyHead_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("setup");      // SQL over the golden organisation
        QTest::addColumn<QString>("step");       // one bound value: the long text or the count
        QTest::addColumn<bool>("list");
        QTest::addColumn<QStringList>("heads");  // lines that never end a page
        // Fixed texts: a frequency caption over its backups, the headings of
        // the fixed procedures below them.
        QTest::newRow("regular procedures (fixed texts)")
            << 16
            << "DELETE FROM BackupLANServer; DELETE FROM BackupWorkstation; DELETE FROM Backups;"
               "INSERT INTO Backups (BackupID, Backup, FrequencyID) VALUES (9000, 'Weekly archive', 2);"
            << "INSERT INTO Backups (Backup, FrequencyID) SELECT 'Daily set ' || (SELECT COUNT(*) FROM Backups), 1 "
               "FROM Backups WHERE ? > 0 LIMIT 1"
            << true
            << QStringList{"Weekly Backups:", "Daily Backups:", "Monthly Procedures:", "Quarterly Procedures:",
                           "Annual Procedures:"};
        // The gap analysis: each gap's heading over its explanation and first
        // row, after a first list that grows.
        QTest::newRow("gap analysis")
            << 3 << "UPDATE Backups SET LocationTypeID = 2;"
            << "INSERT INTO Backups (Backup, FrequencyID, LocationTypeID) SELECT 'Weekly set ' || (SELECT COUNT(*) FROM Backups), "
               "2, 1 FROM Backups WHERE ? > 0 LIMIT 1"
            << true
            << QStringList{"GAP: Backup Media Storage", "GAP: Backup Procedures Description",
                           "GAP: Insufficient Backup Frequency"};
        // The guidelines: a topic's group caption and name over its
        // description, after a topic whose description grows.
        QTest::newRow("general guidelines")
            << 2
            << "DELETE FROM IndIssueKeyStaff; DELETE FROM IndIssues;"
               "INSERT INTO IndIssues (IndIssuesID, Issue, Description) VALUES (1, 'Access to the building', NULL),"
               " (2, 'Water damage', '{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs22 Turn the water off at the main "
               "stopcock.\\par Move the paper stock off the floor.\\par}');"
               "INSERT INTO IndIssueKeyStaff (IndIssuesID, KeyStaffID) SELECT 2, KeyStaffID FROM KeyStaff LIMIT 2;"
            << "UPDATE IndIssues SET Description = ? WHERE IndIssuesID = 1" << false
            << QStringList{"General Topics", "\u27A2 Water damage"};
        // A sheet: captions beside rich values, list captions, the functions
        // caption and its categories, after a description that grows.
        QTest::newRow("backup sets (information sheet)")
            << 6
            << "DELETE FROM BackupWorkstation WHERE BackupID <> 1; DELETE FROM BackupLANServer WHERE BackupID <> 1;"
               "DELETE FROM Backups WHERE BackupID <> 1;"
               "UPDATE Backups SET BackupProcess = '{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs22 Start the job.\\par Check the log.\\par}',"
               " RestoreProcess = '{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs22 Restore the share.\\par Test it.\\par}';"
            << "UPDATE Backups SET Description = ?" << false
            << QStringList{"Backup Procedure:", "Restore Procedure:", "Servers:", "Workstations:",
                           "Business Functions Supported:", "Operations", "Sales and Marketing", "Customer Service",
                           "Finance and Accounting", "Information Technology"};
        QTest::newRow("key employees (information sheet)")
            << 13 << "DELETE FROM KeyStaff WHERE KeyStaffID NOT IN (SELECT KeyStaffID FROM KeyStaffBizFunction LIMIT 1);"
            << "UPDATE KeyStaff SET Notes = ?" << false
            << QStringList{"Notes:", "Business Functions Supported:", "Operations", "Sales and Marketing",
                           "Customer Service", "Finance and Accounting", "Information Technology"};
        QTest::newRow("critical records (information sheet)")
            << 11 << "DELETE FROM CriticalRecords WHERE RecordID <> 1;" << "UPDATE CriticalRecords SET Description = ?"
            << false
            << QStringList{"Description:", "Business Functions Supported:", "Key Staff responsible for this Critical Record:",
                           "Operations", "Sales and Marketing"};
        // A category's functions, one more at a time: the staff caption over
        // its first name.
        QTest::newRow("business functions (information sheet)")
            << 8
            << "UPDATE BizFunctions SET Critical = 0;"
               "INSERT INTO FunctionCats (FunctionCatID, FunctionCat) VALUES (900, 'Studio');"
               "INSERT INTO KeyStaff (KeyStaffID, FirstName, LastName) VALUES (900, 'Ann', 'Longfellow');"
            << "INSERT INTO BizFunctions (FunctionCatID, BizFunction, Critical, TimingID, ImpactID, OperationalImpact) "
               "SELECT 900, 'Function ' || (SELECT COUNT(*) FROM BizFunctions), -1, 1, 1, 1 FROM FunctionCats WHERE ? > 0 "
               "LIMIT 1; INSERT OR IGNORE INTO KeyStaffBizFunction (KeyStaffID, BizFunctionID) SELECT 900, MAX(BizFunctionID) "
               "FROM BizFunctions"
            << true << QStringList{"Key Staff Responsible for this Business Function:", "Studio"};
        QTest::newRow("emergency operating sites (information sheet)")
            << 20 << "" << "UPDATE ReserveSites SET Directions = ? WHERE ReserveSiteID = 4" << false
            << QStringList{"Nidd Valley Press, Harrogate", "Available Resources:", "Activation Procedures:",
                           "Directions from Normal Operating Site:"};
    }
    void headingsKeepWithWhatTheyHead()
    {
        QFETCH(int, id);
        QFETCH(QString, setup);
        QFETCH(QString, step);
        QFETCH(bool, list);
        QFETCH(QStringList, heads);
        int breaks = 0;
        sweep(id, setup, step, list, [&](int n, TfrmReportFrame& layout) {
            const auto& pages = layout.QuickRep1.prepared().pages;
            for (size_t p = 0; p + 1 < pages.size(); ++p) {
                const QStringList lines = bodyLines(pages[p]);
                if (lines.isEmpty())
                    continue;
                ++breaks;
                QVERIFY2(!heads.contains(lines.last()),
                         qPrintable(QStringLiteral("step %1: page %2 ends with \"%3\"; page %4 starts with \"%5\"")
                                        .arg(n)
                                        .arg(p + 1)
                                        .arg(lines.last())
                                        .arg(p + 2)
                                        .arg(bodyLines(pages[p + 1]).value(0))));
            }
        });
        // The sweep did cross the page foot.
        QVERIFY(breaks > 0);
    }

    // Each record below runs over a page at the longer steps of its sweep;
    // it is the sheet's last record, so its last page is the report's last.
    void continuedBlocksNameTheirRecord_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("list");
        QTest::addColumn<QString>("firstLine");      // the record's first line on the page it starts on
        QTest::addColumn<QStringList>("continued");  // the first lines of every page it goes on to
        QTest::addColumn<int>("document");           // its element of the document array; -1: none
        QTest::newRow("general guidelines")
            << 2 << "DELETE FROM IndIssueKeyStaff; DELETE FROM IndIssues; INSERT INTO IndIssues (IndIssuesID, Issue, Document) "
                    "VALUES (1, 'Flood in the basement', '/docs/flood.pdf');"
            << "UPDATE IndIssues SET Description = ?" << false << "\u27A2 Flood in the basement"
            << QStringList{"Flood in the basement (continued)"} << 0;
        for (int id : {6, 7})
            QTest::newRow(id == 6 ? "backup sets alphabetically" : "backup sets by activation time")
                << id
                << "DELETE FROM BackupWorkstation; DELETE FROM BackupLANServer; DELETE FROM Backups;"
                   "INSERT INTO Backups (BackupID, Backup, TimingID, Document) VALUES (1, 'Nightly file backup', 1, '/docs/backup.pdf');"
                << "UPDATE Backups SET RestoreProcess = ?" << false << "Backup Name/Identifier: Nightly file backup"
                << QStringList{"Nightly file backup (continued)"} << 0;
        QTest::newRow("business functions alphabetically")
            << 8
            << "UPDATE BizFunctions SET Critical = 0; INSERT INTO FunctionCats (FunctionCatID, FunctionCat) VALUES (900, 'Studio');"
               "INSERT INTO BizFunctions (BizFunctionID, FunctionCatID, BizFunction, Critical, TimingID, ImpactID, "
               "OperationalImpact) VALUES (900, 900, 'Proofing', -1, 1, 1, 1);"
               "WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 80) INSERT INTO KeyStaff (KeyStaffID, "
               "FirstName, LastName) SELECT 1000 + v, 'Person', 'Staff ' || (1000 + v) FROM n;"
            << "DELETE FROM KeyStaffBizFunction; INSERT INTO KeyStaffBizFunction (KeyStaffID, BizFunctionID) SELECT "
               "KeyStaffID, 900 FROM KeyStaff WHERE KeyStaffID > 1000 AND KeyStaffID <= 1000 + ?"
            << true << "Business Sub-Function: Proofing" << QStringList{"Studio (continued)", "Proofing (continued)"} << -1;
        QTest::newRow("business functions by ranking factor")
            << 9
            << "UPDATE BizFunctions SET Critical = 0; INSERT INTO BizFunctions (BizFunctionID, FunctionCatID, BizFunction, "
               "Critical, TimingID, ImpactID, OperationalImpact) VALUES (900, (SELECT MIN(FunctionCatID) FROM FunctionCats), "
               "'Proofing', -1, 1, 1, 1);"
               "WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 80) INSERT INTO KeyStaff (KeyStaffID, "
               "FirstName, LastName) SELECT 1000 + v, 'Person', 'Staff ' || (1000 + v) FROM n;"
            << "DELETE FROM KeyStaffBizFunction; INSERT INTO KeyStaffBizFunction (KeyStaffID, BizFunctionID) SELECT "
               "KeyStaffID, 900 FROM KeyStaff WHERE KeyStaffID > 1000 AND KeyStaffID <= 1000 + ?"
            << true << "Business Sub-Function: Proofing" << QStringList{"Proofing (continued)"} << -1;
        QTest::newRow("critical records")
            << 11 << "DELETE FROM CriticalRecordBizFunction; DELETE FROM CriticalRecordKeyStaff; DELETE FROM CriticalRecords;"
                     "INSERT INTO CriticalRecords (RecordID, Record, Document) VALUES (1, 'Contracts', '/docs/contracts.pdf');"
            << "UPDATE CriticalRecords SET Description = ?" << false << "Record Name: Contracts"
            << QStringList{"Contracts (continued)"} << 0;
        QTest::newRow("key customers")
            << 12 << "DELETE FROM KeyClients; INSERT INTO KeyClients (KeyClientID, Customer, StartHours, CloseHours) "
                     "VALUES (1, 'Harbour Bakery', '07:00', '15:00');"
            << "UPDATE KeyClients SET Notes = ?" << false << "Customer: Harbour Bakery"
            << QStringList{"Harbour Bakery (continued)"} << -1;
        for (int id : {13, 14})
            QTest::newRow(id == 13 ? "key employees alphabetically" : "key employees by activation time")
                << id << "DELETE FROM KeyStaff WHERE KeyStaffID <> 1; UPDATE KeyStaff SET FirstName = 'Ann', LastName = "
                         "'Longfellow', Initials = NULL;"
                << "UPDATE KeyStaff SET Notes = ?" << false << "Name: Longfellow, Ann"
                << QStringList{"Longfellow, Ann (continued)"} << -1;
        QTest::newRow("key vendors")
            << 19 << "DELETE FROM KeyVendors; INSERT INTO KeyVendors (KeyVendorID, Vendor) VALUES (1, 'Paperline');"
            << "UPDATE KeyVendors SET Notes = ?" << false << "Vendor: Paperline" << QStringList{"Paperline (continued)"} << -1;
        QTest::newRow("emergency operating sites")
            << 20 << "UPDATE ReserveSites SET Document = '/docs/site.pdf' WHERE ReserveSiteID = 5;"
            << "UPDATE ReserveSites SET ActivationProcess = ? WHERE ReserveSiteID = 5" << false
            << "Nidd Valley Press, Harrogate" << QStringList{"Nidd Valley Press, Harrogate (continued)"} << 1;
        QTest::newRow("emergency services")
            << 22
            << "DELETE FROM EServiceKeyStaff; DELETE FROM EServices; INSERT INTO EServices (EServiceID, EService) VALUES "
               "(1, 'Fire and rescue');"
               "WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 80) INSERT INTO KeyStaff (KeyStaffID, "
               "FirstName, LastName) SELECT 1000 + v, 'Person', 'Staff ' || (1000 + v) FROM n;"
            << "DELETE FROM EServiceKeyStaff; INSERT INTO EServiceKeyStaff (EServiceID, KeyStaffID) SELECT 1, KeyStaffID "
               "FROM KeyStaff WHERE KeyStaffID > 1000 AND KeyStaffID <= 1000 + ?"
            << true << "Emergency Service: Fire and rescue" << QStringList{"Fire and rescue (continued)"} << -1;
        QTest::newRow("outsourced services")
            << 23 << "DELETE FROM OutsourcedResBizFunction; DELETE FROM OutsourcedResources; INSERT INTO OutsourcedResources "
                     "(OutsourcedResourceID, OutsourcedResource, TimingID, Document) VALUES (1, 'Payroll bureau', 1, '/docs/payroll.pdf');"
            << "UPDATE OutsourcedResources SET Description = ?" << false << "Outsourced Resource Name: Payroll bureau"
            << QStringList{"Payroll bureau (continued)"} << 0;
        QTest::newRow("software")
            << 24 << "DELETE FROM WorkstationSoftware; DELETE FROM LANServerSoftware; UPDATE Backups SET SoftwareID = NULL;"
                     "DELETE FROM Software; INSERT INTO Software (SoftwareID, Software, Document) VALUES (1, 'Accounts', '/docs/accounts.pdf');"
            << "UPDATE Software SET Description = ?" << false << "Software Name: Accounts"
            << QStringList{"Accounts (continued)"} << 0;
        QTest::newRow("workstations")
            << 25 << "DELETE FROM WorkstationSoftware; DELETE FROM WorkstationBizFunction; DELETE FROM BackupWorkstation;"
                     "DELETE FROM Workstations; INSERT INTO Workstations (WorkstationID, Workstation, TimingID, Document) VALUES "
                     "(1, 'RECEPTION-01', 1, '/docs/reception.pdf');"
            << "UPDATE Workstations SET Description = ?" << false << "Workstation Name: RECEPTION-01"
            << QStringList{"RECEPTION-01 (continued)"} << 0;
        QTest::newRow("network equipment")
            << 26 << "DELETE FROM LANServerSoftware; DELETE FROM LANServerBizFunction; DELETE FROM BackupLANServer;"
                     "DELETE FROM LANServers; INSERT INTO LANServers (LanServerID, LanServer, TimingID, Document) VALUES "
                     "(1, 'FILESERVER', 1, '/docs/fileserver.pdf');"
            << "UPDATE LANServers SET Description = ?" << false << "LAN Server Name: FILESERVER"
            << QStringList{"FILESERVER (continued)"} << 0;
        QTest::newRow("internet technology")
            << 27 << "DELETE FROM InternetResourceBizFunction; DELETE FROM InternetResources; INSERT INTO InternetResources "
                     "(InternetResourceID, InternetResource, TimingID, Document) VALUES (1, 'Web shop', 1, '/docs/shop.pdf');"
            << "UPDATE InternetResources SET IPAddresses = ?" << false << "Internet Resource: Web shop"
            << QStringList{"Web shop (continued)"} << 0;
        QTest::newRow("communications")
            << 28 << "DELETE FROM CommTechnologyBizFunction; DELETE FROM CommTechnologies; INSERT INTO CommTechTypes "
                     "(CommTechTypeID, CommTechType) VALUES (900, 'Radio links'); INSERT INTO CommTechnologies (CommTechnologyID, "
                     "CommTechnology, CommTechTypeID, TimingID, Document) VALUES (1, 'Dispatch radio', 900, 1, '/docs/radio.pdf');"
            << "UPDATE CommTechnologies SET Description = ?" << false << "Communications Technology: Dispatch radio"
            << QStringList{"Radio links (continued)", "Dispatch radio (continued)"} << 0;
        QTest::newRow("technical support")
            << 30 << "DELETE FROM KeyTechSupport; INSERT INTO KeyTechSupport (KeyTechSupportID, Vendor, Document) VALUES "
                     "(1, 'Calder IT', '/docs/calder.pdf');"
            << "UPDATE KeyTechSupport SET Notes = ?" << false << "Provider: Calder IT" << QStringList{"Calder IT (continued)"}
            << 0;
    }
    void continuedBlocksNameTheirRecord()
    {
        QFETCH(int, id);
        QFETCH(QString, setup);
        QFETCH(QString, step);
        QFETCH(bool, list);
        QFETCH(QString, firstLine);
        QFETCH(QStringList, continued);
        QFETCH(int, document);
        int runOver = 0;
        sweep(id, setup, step, list, [&](int n, TfrmReportFrame& layout) {
            const PreparedReport& prepared = layout.QuickRep1.prepared();
            const int last = prepared.pageCount() - 1;
            int first = -1;
            for (int p = 0; p <= last && first < 0; ++p)
                if (bodyLines(prepared.pages[size_t(p)]).contains(firstLine))
                    first = p;
            QVERIFY2(first >= 0, qPrintable(QStringLiteral("step %1: no \"%2\"").arg(n).arg(firstLine)));
            const QString where = QStringLiteral("step %1, page %2: ").arg(n);
            for (int p = 0; p <= last; ++p) {
                const QStringList lines = bodyLines(prepared.pages[size_t(p)]);
                const int continues = int(std::count_if(lines.begin(), lines.end(), [](const QString& l) {
                    return l.endsWith(QLatin1String("(continued)"));
                }));
                if (p <= first) {
                    QVERIFY2(continues == 0, qPrintable(where.arg(p + 1) + lines.join(QLatin1Char('|'))));
                } else {
                    QCOMPARE(lines.mid(0, int(continued.size())), continued);
                    QCOMPARE(continues, int(continued.size()));
                }
            }
            runOver += last > first ? 1 : 0;
            // The document follows the record's last page.
            if (document >= 0) {
                const TDocumentArray& documents = *layout.documentArray();
                QVERIFY(size_t(document) < documents.size());
                QVERIFY2(documents[size_t(document)].first == QString::number(last + 1),
                         qPrintable(where.arg(last + 1) + QStringLiteral("the document follows page ")
                                    + documents[size_t(document)].first));
            }
            // A document without pages has no reminders.
            if (n == kSteps - 1)
                QVERIFY(!crix::reports::plainText(prepared).contains(QStringLiteral("(continued)")));
        });
        QVERIFY2(runOver > 0, "the record never ran over a page");
    }
};

QTEST_MAIN(TestPageBreaks)
#include "tst_pagebreaks.moc"
