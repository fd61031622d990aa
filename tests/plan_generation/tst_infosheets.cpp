// The information sheets on the golden organisation: the captions that
// print only with their lists, the page breaks of the communications sheet,
// the pages and documents each record block captures, and bad data that
// must still prepare, paginate and export. Checked on the generated PDFs
// through pdftotext.
#include "LayoutFixture.h"

#include "reports/Typesetter.h"
#include "urFrame.h"
#include "urLayouts.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

using namespace crix;
using namespace crix::reports;
using namespace crix::test;

namespace {

// The sheets of this file: every record-per-block report of the plan.
const QList<int> kSheets = {6, 7, 8, 9, 11, 12, 13, 14, 19, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30};

// The golden organisation's rows, run over the delivered database.
QString organisationSql()
{
    QFile f(sourceDir() + QStringLiteral("/tests/plan_generation/goldens/organisation.sql"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read the golden organisation");
    return QString::fromUtf8(f.readAll()) + QLatin1Char('\n');
}

// The layout's pages as pdftotext -layout reads them from its PDF: a caption
// and its value stay on one line.
QStringList pdfPages(TfrmReportFrame& layout, const QTemporaryDir& dir)
{
    const QString pdf = reportFileName(dir.path() + QLatin1Char('/'), layout.entry(), ExportFormat::Pdf);
    const ExportResult r = layout.exportReport(ExportFormat::Pdf, pdf);
    if (!r.ok())
        qFatal("%s", qPrintable(r.message));
    const ToolRun run = runTool(findTool(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QStringList pages = QString::fromUtf8(run.out).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Spaces between words collapsed, so a line reads "Caption: value".
QString simplified(const QString& page)
{
    QStringList lines;
    for (const QString& l : page.split(QLatin1Char('\n')))
        lines << l.simplified();
    return lines.join(QLatin1Char('\n'));
}

// The page that holds text (simplified).
QString pageWith(const QStringList& pages, const QString& text)
{
    for (const QString& p : pages)
        if (simplified(p).contains(text))
            return simplified(p);
    return {};
}

} // namespace

class TestInfoSheets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        CRIX_REQUIRE_TOOL("pdftotext");
        ensureReportFonts();
        m_db = std::make_unique<FixtureDatabase>(FixtureDatabase::Rows::Delivered, organisationSql());
    }
    void cleanupTestCase() { m_db.reset(); }

    // Captions that belong to a list print only with it (and once).
    void captionsPrintOnlyWithTheirLists_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("record");  // text that finds the record's page
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("count");       // how often the caption prints on that page
        // A backup set of no server and no workstation: neither caption.
        QTest::newRow("backup without computers: servers") << 6 << "Backup Name/Identifier: Mail and calendar archive" << "Servers:" << 0;
        QTest::newRow("backup without computers: workstations") << 7 << "Backup Name/Identifier: Mail and calendar archive" << "Workstations:" << 0;
        // Two servers and one workstation: each caption once; functions under
        // the file server and the studio Mac, none under the print server.
        QTest::newRow("backup with computers: servers") << 6 << "Backup Name/Identifier: File server nightly backup" << "Servers:" << 1;
        QTest::newRow("backup with computers: workstations") << 6 << "Backup Name/Identifier: File server nightly backup" << "Workstations:" << 1;
        QTest::newRow("backup with computers: functions") << 6 << "Backup Name/Identifier: File server nightly backup" << "Business Functions Supported:" << 2;
        // Network equipment with functions but no software: no software
        // caption, no functions caption, the functions all the same.
        QTest::newRow("server without software: software") << 26 << "LAN Server Name: GW-FIREWALL" << "Installed Software:" << 0;
        QTest::newRow("server without software: functions") << 26 << "LAN Server Name: GW-FIREWALL" << "Business Functions Supported:" << 0;
        QTest::newRow("server without software: its functions") << 26 << "LAN Server Name: GW-FIREWALL" << "Network and Internet Access" << 1;
        QTest::newRow("server with software") << 26 << "LAN Server Name: GW-FILESRV-01" << "Business Functions Supported:" << 1;
        // A workstation whose functions fall in three categories: the caption once.
        QTest::newRow("workstation in three categories") << 25 << "Workstation Name: RECEPTION-PC" << "Business Functions Supported:" << 1;
        QTest::newRow("workstation in three categories: categories") << 25 << "Workstation Name: RECEPTION-PC" << "Finance and Accounting" << 1;
        // A critical record prints both captions even with nobody assigned.
        QTest::newRow("critical record: functions") << 11 << "Record Name: Payroll records" << "Business Functions Supported:" << 1;
        QTest::newRow("critical record: staff") << 11 << "Record Name: Payroll records" << "Key Staff responsible for this Critical Record:" << 1;
        // The functions list of a person only with functions.
        QTest::newRow("employee with functions") << 13 << "Name: Patel, James" << "Business Functions Supported:" << 1;
        QTest::newRow("employee by activation time") << 14 << "Name: Liu, Grace" << "Business Functions Supported:" << 1;
        QTest::newRow("activation contact: no notes, no functions") << 29 << "Name: Marsh, Helen M" << "Business Functions Supported:" << 0;
        // A secondary contact only when there is one.
        QTest::newRow("vendor with a second contact") << 19 << "Vendor: Paperline Supplies" << "Secondary Contact Name: Barker, Jo" << 1;
        QTest::newRow("vendor without a second contact") << 19 << "Vendor: InkWorks Direct" << "Secondary Contact Name:" << 0;
    }
    void captionsPrintOnlyWithTheirLists()
    {
        QFETCH(int, id);
        QFETCH(QString, record);
        QFETCH(QString, caption);
        QFETCH(int, count);
        const QString page = pageWith(generate(id), record);
        QVERIFY2(!page.isEmpty(), qPrintable(record));
        QVERIFY2(page.count(caption) == count, qPrintable(page));
    }

    void customerWithoutNotesPrintsAnEmptyNotesLine()
    {
        const QString page = pageWith(generate(12), QStringLiteral("Customer: Leeds Civic Museum"));
        QVERIFY2(page.contains(QStringLiteral("LS2 8BH\nNotes:\n")), qPrintable(page));
    }

    void criticalRecordSaysWhereItIsKept()
    {
        const QString page = pageWith(generate(11), QStringLiteral("Record Name: Signed customer contracts"));
        QVERIFY2(page.contains(QStringLiteral("Record Name: Signed customer contracts\nMedia: Paper, scanned to PDF\n"
                                              "Identifier: Blue box files 1 to 6\nLocation: Office safe\n")),
                 qPrintable(page));
    }

    void functionsListGroupsByCategory()
    {
        // Under the caption, each category once and its functions below it,
        // by category, then function.
        const QString page = pageWith(generate(25), QStringLiteral("Workstation Name: RECEPTION-PC"));
        const int at = page.indexOf(QStringLiteral("Business Functions Supported:"));
        QVERIFY(at >= 0);
        QCOMPARE(page.mid(at).section(QLatin1Char('\n'), 1, 5),
                 QStringLiteral("Customer Service\nAnswering Customer Enquiries\nOrder Taking\nFinance and Accounting\n"
                                "Accounts Receivable"));
    }

    void communicationsBreakThePageAtEveryChangeOfType()
    {
        // By activation time, then type: landline, mobile, landline again,
        // radio: four pages, each under its type.
        const QStringList pages = generate(28);
        QCOMPARE(pages.size(), 4);
        const QStringList types = {"Landline Telephone", "Mobile Phone", "Landline Telephone", "Two-way Radio"};
        const QStringList technologies = {"Main office number", "Staff mobiles", "Fax line", "Dispatch radio"};
        for (int p = 0; p < 4; ++p) {
            const QString page = simplified(pages[p]);
            QVERIFY2(page.contains(QLatin1Char('\n') + types[p] + QLatin1Char('\n')), qPrintable(page));
            QVERIFY2(page.contains(QStringLiteral("Communications Technology: ") + technologies[p]), qPrintable(page));
            QCOMPARE(page.count(QStringLiteral("Communications Technology:")), 1);
        }
    }

    void rankingSheetStartsAPageAtEveryChangeOfImpact()
    {
        // Sorted by ranking factor, an impact comes back after another: a
        // new page each time, the category on every function.
        const QStringList pages = generate(9);
        QStringList first;
        for (const QString& p : pages) {
            const QString page = simplified(p);
            const int at = page.indexOf(QStringLiteral("Business Sub-Function: "));
            QVERIFY2(at >= 0, qPrintable(page));
            first << page.mid(at).section(QLatin1Char('\n'), 0, 0);
        }
        QCOMPARE(first.mid(0, 4), (QStringList{"Business Sub-Function: Network and Internet Access",
                                               "Business Sub-Function: Production", "Business Sub-Function: Answering Customer Enquiries",
                                               "Business Sub-Function: E-mail"}));
        const QString production = pageWith(pages, QStringLiteral("Business Sub-Function: Production"));
        QVERIFY2(production.contains(QStringLiteral("Operations\nBusiness Sub-Function: Production\nOperational Impact: 9\n")),
                 qPrintable(production));
    }

    // A record nobody has assessed reads "Not Assigned" (never a blank or a
    // 0) and comes after every assessed record of a list sorted by
    // activation time or ranking: the call lists start with what is needed
    // first. Each case adds records named to sort first alphabetically, with
    // no time (0), not applicable (10000) and a null.
    void unassessedRecordsSayNotAssignedAndComeLast_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("nameCaption"); // the first line of every record
        QTest::addColumn<QStringList>("unassessed"); // their name lines, in the order they print
        QTest::addColumn<QStringList>("notAssigned"); // the lines each of them prints
        const QStringList time{"Activation Time: Not Assigned"};
        QTest::newRow("key employees") << 14
            << "INSERT INTO KeyStaff (KeyStaffID, FirstName, LastName, TimingID) VALUES (90, 'Abe', 'Aaron', 0), "
               "(91, 'Bea', 'Abbot', 10000), (92, 'Cy', 'Acton', NULL);"
            << "Name:" << QStringList{"Name: Aaron, Abe", "Name: Abbot, Bea", "Name: Acton, Cy"} << time;
        QTest::newRow("backup sets") << 7
            << "INSERT INTO Backups (BackupID, Backup, TimingID) VALUES (90, 'A backup', 0), (91, 'B backup', 10000);"
            << "Backup Name/Identifier:" << QStringList{"Backup Name/Identifier: A backup", "Backup Name/Identifier: B backup"}
            << time;
        QTest::newRow("outsourced services") << 23
            << "INSERT INTO OutsourcedResources (OutsourcedResourceID, OutsourcedResource, TimingID) VALUES (90, 'A service', 0);"
            << "Outsourced Resource Name:" << QStringList{"Outsourced Resource Name: A service"} << time;
        QTest::newRow("workstations") << 25
            << "INSERT INTO Workstations (WorkstationID, Workstation, TimingID) VALUES (90, 'A-DESK', 0), (91, 'B-DESK', NULL);"
            << "Workstation Name:" << QStringList{"Workstation Name: A-DESK", "Workstation Name: B-DESK"} << time;
        QTest::newRow("network equipment") << 26
            << "INSERT INTO LANServers (LanServerID, LanServer, TimingID) VALUES (90, 'A-SERVER', 10000);"
            << "LAN Server Name:" << QStringList{"LAN Server Name: A-SERVER"} << time;
        QTest::newRow("internet technology") << 27
            << "INSERT INTO InternetResources (InternetResourceID, InternetResource, TimingID) VALUES (90, 'A website', 0);"
            << "Internet Resource:" << QStringList{"Internet Resource: A website"} << time;
        QTest::newRow("communications") << 28
            << "INSERT INTO CommTechnologies (CommTechnologyID, CommTechnology, CommTechTypeID, TimingID) "
               "SELECT 90, 'A line', MIN(CommTechTypeID), 0 FROM CommTechTypes;"
            << "Communications Technology:" << QStringList{"Communications Technology: A line"} << time;
        QTest::newRow("business functions by ranking factor") << 9
            << "INSERT INTO BizFunctions (BizFunctionID, FunctionCatID, BizFunction, Critical, TimingID, ImpactID, "
               "OperationalImpact) SELECT 90, MIN(FunctionCatID), 'A function', -1, 0, 0, 0 FROM FunctionCats;"
               "INSERT INTO BizFunctions (BizFunctionID, FunctionCatID, BizFunction, Critical, TimingID, ImpactID, "
               "OperationalImpact) SELECT 91, MIN(FunctionCatID), 'B function', -1, 1, 10000, 10000 FROM FunctionCats;"
            << "Business Sub-Function:" << QStringList{"Business Sub-Function: A function", "Business Sub-Function: B function"}
            << QStringList{"Operational Impact: Not Assigned", "Ranking Factor: Not Assigned"};
    }
    void unassessedRecordsSayNotAssignedAndComeLast()
    {
        QFETCH(int, id);
        QFETCH(QString, sql);
        QFETCH(QString, nameCaption);
        QFETCH(QStringList, unassessed);
        QFETCH(QStringList, notAssigned);
        FixtureDatabase db(FixtureDatabase::Rows::Delivered, organisationSql() + sql);
        auto layout = createReportLayout(id, db.connection());
        QVERIFY(layout->prepareReport(kOrganization, kReportDate).ok());
        QStringList lines;
        for (const QString& l : crix::reports::plainText(layout->QuickRep1.prepared()).split(QLatin1Char('\n')))
            lines << l.simplified();
        QStringList names;
        for (const QString& l : lines)
            if (l.startsWith(nameCaption + QLatin1Char(' ')))
                names << l;
        QVERIFY2(names.size() > unassessed.size(), qPrintable(names.join(QLatin1Char('\n'))));
        QCOMPARE(names.mid(names.size() - unassessed.size()), unassessed);
        for (const QString& name : unassessed) {
            const int at = int(lines.indexOf(name));
            const int end = [&] {
                for (int i = at + 1; i < lines.size(); ++i)
                    if (lines[i].startsWith(nameCaption + QLatin1Char(' ')))
                        return i;
                return int(lines.size());
            }();
            const QStringList block = lines.mid(at, end - at);
            for (const QString& line : notAssigned)
                QVERIFY2(block.contains(line), qPrintable(block.join(QLatin1Char('\n'))));
        }
    }

    // Each record block records the page it ends on and its document, in
    // the master query's order; the communications sheet per technology.
    void blocksCaptureTheirPagesAndDocuments_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("documents"); // "page|path"
        QTest::newRow("backups alphabetical") << 6 << QStringList{"1|", "2|/srv/plan/documents/vaultline-restore-guide.pdf", "3|"};
        // The first block runs over onto page 2 below the introduction.
        QTest::newRow("backups by activation time") << 7 << QStringList{"2|/srv/plan/documents/vaultline-restore-guide.pdf", "3|", "4|"};
        QTest::newRow("communications") << 28 << QStringList{"1|", "2|/srv/plan/documents/mobile-contract.pdf", "3|", "4|"};
        QTest::newRow("sites without page breaks") << 20 << QStringList{"1|/srv/plan/documents/business-centre-agreement.pdf", "2|"};
        QTest::newRow("technical support") << 30 << QStringList{"1|/srv/plan/documents/calder-it-contract.pdf", "2|"};
        QTest::newRow("software") << 24 << QStringList{"1|", "2|", "3|/srv/plan/documents/pixelworks-licence.pdf", "4|", "5|", "6|"};
    }
    void blocksCaptureTheirPagesAndDocuments()
    {
        QFETCH(int, id);
        QFETCH(QStringList, documents);
        auto layout = createReportLayout(id, m_db->connection());
        QVERIFY(layout->prepareReport(kOrganization, kReportDate).ok());
        QStringList got;
        for (const auto& [page, path] : *layout->documentArray())
            got << page + QLatin1Char('|') + path;
        QCOMPARE(got, documents);
    }

    // The generation opens the queries the report table names: each sheet
    // has every one of them, and preparing it again gives the same pages.
    void sheetsHaveTheirQueriesAndPrepareAgainAlike()
    {
        for (int id : kSheets) {
            auto layout = createReportLayout(id, m_db->connection());
            QVERIFY(layout);
            for (const QString& name : layout->entry().queries)
                QVERIFY2(layout->query(name), qPrintable(QStringLiteral("%1: %2").arg(id).arg(name)));
            QVERIFY(layout->prepareReport(kOrganization, kReportDate).ok());
            const QString first = layout->QuickRep1.prepared().describe();
            QVERIFY(layout->prepareReport(kOrganization, kReportDate).ok());
            QVERIFY2(layout->QuickRep1.prepared().describe() == first, qPrintable(QString::number(id)));
        }
    }

    // Bad data in every sheet: records with nothing but their key, names of
    // 10,000 characters, RTF that is malformed or a megabyte long, and link
    // rows to records that are gone. Every sheet prepares, paginates and
    // exports in every format.
    void badDataStillPreparesAndExports()
    {
        QString huge = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs20 ");
        for (int n = 1; huge.size() < 1024 * 1024; ++n)
            huge += QStringLiteral("Step %1 of the restore: check the disk, the share and the permissions.\\par ").arg(n);
        huge += QStringLiteral("The last step.\\par}");
        const QString longName = QString(10000, QLatin1Char('W'));
        const QString broken = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}\\f0 {\\b unclosed \\par \\'zz \\u99999999 }}}}{");
        const QString sql = QStringLiteral(
            "PRAGMA ignore_check_constraints = ON;\n"
            // Nothing but the key.
            "INSERT INTO Backups (BackupID) VALUES (50); INSERT INTO KeyStaff (KeyStaffID) VALUES (50);\n"
            "INSERT INTO KeyClients (KeyClientID, StartHours, CloseHours) VALUES (50, '', '');\n"
            "INSERT INTO KeyVendors (KeyVendorID) VALUES (50); INSERT INTO KeyTechSupport (KeyTechSupportID) VALUES (50);\n"
            "INSERT INTO CriticalRecords (RecordID) VALUES (50); INSERT INTO ReserveSites (ReserveSiteID) VALUES (50);\n"
            "INSERT INTO EServices (EServiceID) VALUES (50); INSERT INTO OutsourcedResources (OutsourcedResourceID) VALUES (50);\n"
            "INSERT INTO Software (SoftwareID) VALUES (50); INSERT INTO Workstations (WorkstationID) VALUES (50);\n"
            "INSERT INTO LANServers (LanServerID) VALUES (50); INSERT INTO InternetResources (InternetResourceID) VALUES (50);\n"
            "INSERT INTO CommTechnologies (CommTechnologyID) VALUES (50);\n"
            "INSERT INTO BizFunctions (BizFunctionID, Critical) VALUES (50, -1);\n"
            // Names of 10,000 characters.
            "UPDATE KeyStaff SET LastName = :long WHERE KeyStaffID = 2;\n"
            "UPDATE Backups SET Backup = :long WHERE BackupID = 2; UPDATE LANServers SET LanServer = :long WHERE LanServerID = 3;\n"
            "UPDATE KeyClients SET Customer = :long WHERE KeyClientID = 2; UPDATE KeyVendors SET Vendor = :long WHERE KeyVendorID = 2;\n"
            "UPDATE KeyTechSupport SET Vendor = :long WHERE KeyTechSupportID = 2; UPDATE FunctionCats SET FunctionCat = :long WHERE FunctionCatID = 8;\n"
            "UPDATE CriticalRecords SET Record = :long WHERE RecordID = 2; UPDATE ReserveSites SET ReserveSite = :long WHERE ReserveSiteID = 5;\n"
            "UPDATE EServices SET EService = :long WHERE EServiceID = 2; UPDATE OutsourcedResources SET Company = :long WHERE OutsourcedResourceID = 2;\n"
            "UPDATE Software SET Software = :long WHERE SoftwareID = 3; UPDATE Workstations SET Workstation = :long WHERE WorkstationID = 3;\n"
            "UPDATE InternetResources SET InternetResource = :long WHERE InternetResourceID = 2; UPDATE CommTechTypes SET CommTechType = :long WHERE CommTechTypeID = 3;\n"
            // Malformed RTF in the rich columns, a megabyte in one that sits
            // between two sub-lists.
            "UPDATE Backups SET Description = :broken, BackupProcess = :huge WHERE BackupID = 1;\n"
            "UPDATE KeyStaff SET Notes = :broken WHERE KeyStaffID = 1; UPDATE KeyClients SET Notes = :broken WHERE KeyClientID = 1;\n"
            "UPDATE CriticalRecords SET Description = :broken WHERE RecordID = 1; UPDATE ReserveSites SET Directions = :broken, ActivationProcess = :broken WHERE ReserveSiteID = 4;\n"
            "UPDATE Software SET Description = :broken WHERE SoftwareID = 1; UPDATE LANServers SET Other = :broken, Description = :broken WHERE LanServerID = 1;\n"
            "UPDATE InternetResources SET IPAddresses = :broken WHERE InternetResourceID = 1; UPDATE CommTechnologies SET Description = :broken WHERE CommTechnologyID = 2;\n"
            "UPDATE OutsourcedResources SET Description = :broken WHERE OutsourcedResourceID = 1;\n"
            // Links to records that are gone.
            "INSERT INTO KeyStaffBizFunction VALUES (1, 999), (999, 33); INSERT INTO BackupLANServer VALUES (1, 999);\n"
            "INSERT INTO BackupWorkstation VALUES (3, 999); INSERT INTO LANServerBizFunction VALUES (999, 33), (2, 999);\n"
            "INSERT INTO CriticalRecordKeyStaff VALUES (1, 999); INSERT INTO EServiceKeyStaff VALUES (4, 999);\n"
            "INSERT INTO WorkstationSoftware VALUES (1, 999); INSERT INTO CommTechnologyBizFunction VALUES (4, 999);\n"
            "UPDATE BizFunctions SET FunctionCatID = 999 WHERE BizFunctionID = 42;\n");
        // The values go in as SQL literals: the script runs through sqlite3.
        auto literal = [](const QString& v) { return QLatin1Char('\'') + QString(v).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
        QString script = sql;
        script.replace(QStringLiteral(":long"), literal(longName))
            .replace(QStringLiteral(":broken"), literal(broken))
            .replace(QStringLiteral(":huge"), literal(huge));
        FixtureDatabase db(FixtureDatabase::Rows::Delivered, organisationSql() + script);
        QTemporaryDir dir;
        for (int id : kSheets) {
            auto layout = createReportLayout(id, db.connection());
            const ExportResult r = layout->prepareReport(kOrganization, kReportDate);
            QVERIFY2(r.ok(), qPrintable(QString::number(id) + QStringLiteral(": ") + r.message));
            QVERIFY(layout->QuickRep1.prepared().pageCount() > 0);
            for (ExportFormat f : kAllFormats) {
                const ExportResult e = layout->exportReport(f, reportFileName(dir.path() + QLatin1Char('/'), layout->entry(), f));
                QVERIFY2(e.ok(), qPrintable(QString::number(id) + QStringLiteral(": ") + e.message));
            }
            // The record with nothing but its key prints too, and the long
            // name wraps rather than being cut.
            const QString text = plainText(layout->QuickRep1.prepared());
            QVERIFY2(!text.contains(QStringLiteral("\\rtf")), qPrintable(QString::number(id)));
            QVERIFY2(text.contains(longName.left(24)), qPrintable(QString::number(id)));
        }
    }

private:
    QStringList generate(int id)
    {
        auto layout = createReportLayout(id, m_db->connection());
        const ExportResult r = layout->prepareReport(kOrganization, kReportDate);
        if (!r.ok())
            qFatal("%s", qPrintable(r.message));
        return pdfPages(*layout, m_dir);
    }

    std::unique_ptr<FixtureDatabase> m_db;
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestInfoSheets)
#include "tst_infosheets.moc"
