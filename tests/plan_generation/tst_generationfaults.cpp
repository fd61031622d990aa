// What a generation run leaves when it does not go its whole way: the
// program killed at random moments of a run in every format and of the
// merge, a full disk, a reports folder that is missing or read-only, a
// report or the combined plan held by another program, a report that cannot
// be prepared. Under a report's real name there is only ever nothing (where
// there was nothing), the previous file byte for byte, or a complete report;
// no temporary file outlives the next run; the plan database changes in
// nothing but generation dates (and the operational impacts every run
// recalculates); the user is told once and truly, and failures that end a
// run reach the error log.
//
// CI kills 12 times per format; a long round by hand:
// QTEST_FUNCTION_TIMEOUT=3600000 CRIX_KILLS=200 tst_generationfaults killedAtRandomMoments

#include "Part3Fixture.h"
#include "WriteProtect.h"

#include "ReportGenerator.h"
#include "uDocSettings.h"
#include "uOperationalImpact.h"
#include "urReportTable.h"

#include "core/CrixError.h"
#include "database/PlanDatabase.h"
#include "dialogs/FileDialogs.h"
#include "pdfkit/PdfToolkit.h"
#include "reports/ReportExport.h"

#include <QDeadlineTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlRecord>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace crix;
using namespace crix::test;
using generation::OutputCode;

namespace {

constexpr int kBizFunctions = 8;
constexpr int kKeyCustomers = 12;
constexpr int kWorkstations = 25;
const QList<int> kReports = {kBizFunctions, kKeyCustomers, kWorkstations};
const QString kOldDate = QStringLiteral("2001-01-01");

const char* const kChildDatabase = "CRIX_GENERATION_CHILD_DATABASE";

QString nameOf(int id)
{
    return QString::fromUtf8(reportTableEntry(id)->treeName);
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A Letter PDF whose page k shows label + " sheet " + k.
void writePdf(const QString& path, const QString& label, int pages, QPageSize::PageSizeId size = QPageSize::Letter)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(size), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    for (int k = 1; k <= pages; ++k) {
        if (k > 1)
            writer.newPage();
        painter.drawText(QPointF(72, 144), QStringLiteral("%1 sheet %2").arg(label).arg(k));
    }
}

QStringList pageTexts(const QString& pdf)
{
    return pdfPageTexts(pdf, {QStringLiteral("-layout")});
}

// Why a PDF is not a complete, numbered copy of the reference ("" when it is).
QString incompletePdf(const QString& pdf, const QStringList& reference)
{
    if (!runTool(findTool(QStringLiteral("qpdf")), {QStringLiteral("--check"), pdf}).ok())
        return QStringLiteral("qpdf --check fails");
    const QStringList pages = pageTexts(pdf);
    if (pages.size() != reference.size())
        return QStringLiteral("%1 pages where the complete file has %2").arg(pages.size()).arg(reference.size());
    for (int i = 0; i < pages.size(); ++i) {
        const QString number = QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size());
        if (pages[i].count(number) != 1)
            return QStringLiteral("page %1 is not numbered \"%2\"").arg(i + 1).arg(number);
        if (pages[i] != reference[i])
            return QStringLiteral("page %1 differs from the complete file's").arg(i + 1);
    }
    return {};
}

// The temporary files of the write path in a folder.
QStringList temporaries(const QString& folder)
{
    QStringList out;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (reports::isTemporaryFileName(name))
            out << name;
    return out;
}

// Every row of every table of the plan database, the generation dates
// apart; a date that is neither the old one nor today's is a fault.
QStringList planRows(const QString& path, QString* fault)
{
    QStringList rows;
    const QString c = QStringLiteral("faults-check");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c);
        db.setDatabaseName(path);
        if (!db.open()) {
            *fault = db.lastError().text();
        } else {
            // Opening rolls back what a killed run left unfinished.
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next() || q.value(0).toString() != QLatin1String("ok"))
                *fault = QStringLiteral("the plan database fails SQLite's check");
            QStringList tables;
            q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
            while (q.next())
                tables << q.value(0).toString();
            const QString today = QDate::currentDate().toString(Qt::ISODate);
            for (const QString& table : tables) {
                QSqlQuery rowsOf(db);
                rowsOf.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
                while (rowsOf.next()) {
                    QStringList values{table};
                    const QSqlRecord record = rowsOf.record();
                    for (int i = 0; i < record.count(); ++i) {
                        QString v = rowsOf.value(i).toString();
                        if (table == QLatin1String("Reports") && record.fieldName(i) == QLatin1String("GenerationDate")) {
                            if (v != kOldDate && v != today)
                                *fault = QStringLiteral("a generation date reads \"%1\"").arg(v);
                            v = QStringLiteral("<date>");
                        }
                        values << v;
                    }
                    rows << values.join(QLatin1Char('|'));
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(c);
    return rows;
}

// The run a killed program makes: the operational impact, the reports, and
// for PDF the combined plan, each step said on its output as it starts.
int runChild()
{
    const QString c = QStringLiteral("child");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qEnvironmentVariable("CRIX_GENERATION_CHILD_SETTINGS"));
    if (!isConnected(openPlanDatabaseFile(c, qEnvironmentVariable(kChildDatabase))))
        return 2;
    SaveOperationalImpact(c);
    generation::GenerationSettings s;
    s.connectionName = c;
    s.folder = qEnvironmentVariable("CRIX_GENERATION_CHILD_FOLDER");
    s.code = OutputCode(qEnvironmentVariableIntValue("CRIX_GENERATION_CHILD_CODE"));
    s.organization = QStringLiteral("Greenway Print & Design Ltd");
    s.date = QDate::currentDate();
    for (int id : kReports)
        s.reports.push_back({id, nameOf(id)});
    std::printf("generating\n");
    std::fflush(stdout);
    const generation::GenerationResult result = generation::generateReports(s);
    if (!result.allWritten())
        return 3;
    const QString plan = qEnvironmentVariable("CRIX_GENERATION_CHILD_PLAN");
    if (!plan.isEmpty()) {
        std::printf("merging\n");
        std::fflush(stdout);
        if (!pdf::mergeReports(result.writtenFiles(), plan, {QStringLiteral("Our plan"), {}, {}, {}, {}}).ok())
            return 4;
    }
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}

// A plan with the report fixture's rows and two documents attached to
// workstations: a Letter warranty, and a lease protected by its owner's
// password only.
struct Plan {
    Part3Program program;
    explicit Plan(const QMap<QString, QVariant>& settings = {}) : program(settings)
    {
        const QString warranty = program.iso.folder() + QStringLiteral("/warranty.pdf");
        writePdf(warranty, QStringLiteral("Warranty"), 2);
        const QString open = program.iso.folder() + QStringLiteral("/lease-open.pdf");
        const QString lease = program.iso.folder() + QStringLiteral("/Büro lease é.pdf");
        writePdf(open, QStringLiteral("Lease"), 1);
        const ToolRun r = runTool(findTool(QStringLiteral("qpdf")),
                                  {QStringLiteral("--encrypt"), QString(), QStringLiteral("owner"), QStringLiteral("256"),
                                   QStringLiteral("--modify=none"), QStringLiteral("--"), open, lease});
        if (!r.ok())
            qFatal("qpdf cannot encrypt the lease: %s", r.err.constData());
        program.exec(QStringLiteral("UPDATE Workstations SET Document = NULL"));
        program.exec(QStringLiteral("UPDATE Workstations SET Document = '%1' WHERE WorkstationID = 1").arg(warranty));
        program.exec(QStringLiteral("UPDATE Workstations SET Document = '%1' WHERE WorkstationID = 2").arg(lease));
    }
    QString file(int id, OutputCode code) const { return program.reportFile(nameOf(id), generation::extensionOf(code)); }
    QString date(int id) const
    {
        return program.scalar(QStringLiteral("SELECT GenerationDate FROM Reports WHERE ReportID = %1").arg(id)).toString();
    }
    void ageDates() const { program.exec(QStringLiteral("UPDATE Reports SET GenerationDate = '%1'").arg(kOldDate)); }
};

// The child started on a plan and a folder; its output lines with the
// moments they came.
class Child {
public:
    Child(const Plan& plan, const QString& folder, OutputCode code, const QString& combined)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kChildDatabase), plan.program.databasePath);
        env.insert(QStringLiteral("CRIX_GENERATION_CHILD_FOLDER"), folder);
        env.insert(QStringLiteral("CRIX_GENERATION_CHILD_CODE"), QString::number(int(code)));
        env.insert(QStringLiteral("CRIX_GENERATION_CHILD_PLAN"), combined);
        // The child reads the plan's settings (its paper above all), not
        // those of the build tree.
        env.insert(QStringLiteral("CRIX_GENERATION_CHILD_SETTINGS"),
                   QFileInfo(plan.program.iso.fileName()).dir().absolutePath() + QStringLiteral("/.."));
        m_process.setProcessEnvironment(env);
        m_process.start(QCoreApplication::applicationFilePath(), {});
        m_started.start();
    }
    ~Child()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // Waits for a line (until the process ends or the time is up); the
    // milliseconds since the start when it came, -1 when it did not.
    qint64 waitFor(const QByteArray& line, int timeoutMs = 60000)
    {
        const QDeadlineTimer until(timeoutMs);
        while (!m_lines.contains(line)) {
            if (m_process.canReadLine()) {
                const QByteArray l = m_process.readLine().trimmed();
                m_lines.insert(l, m_started.elapsed());
                continue;
            }
            if (m_process.state() == QProcess::NotRunning || until.hasExpired())
                return -1;
            m_process.waitForReadyRead(int(std::max<qint64>(1, until.remainingTime())));
        }
        return m_lines.value(line);
    }
    void killAfter(qint64 ms)
    {
        const QDeadlineTimer until(ms);
        while (!until.hasExpired() && m_process.state() == QProcess::Running)
            m_process.waitForFinished(int(std::max<qint64>(1, until.remainingTime())));
        if (m_process.state() == QProcess::Running)
            ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(30000);
    }
    int finish()
    {
        m_process.waitForFinished(120000);
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QProcess m_process;
    QElapsedTimer m_started;
    QHash<QByteArray, qint64> m_lines;
};

// What a complete file is: the text of a PDF's pages, the bytes of the
// other formats (they are the same from run to run on one day).
struct Complete {
    QStringList pages;
    QByteArray bytes;
    bool pdf = false;
    static Complete of(const QString& file)
    {
        Complete c;
        c.pdf = file.endsWith(QLatin1String(".pdf"));
        if (c.pdf)
            c.pages = pageTexts(file);
        else
            c.bytes = bytesOf(file);
        return c;
    }
    QString whyNot(const QString& file) const { return pdf ? incompletePdf(file, pages) : bytesOf(file) == bytes ? QString() : QStringLiteral("its bytes are not the complete file's"); }
};

// A small file system mounted on a folder while the object lives, when
// this machine lets the test mount one (as root).
class SmallDisk {
public:
    SmallDisk(const QString& folder, const QByteArray& size) : m_folder(QFile::encodeName(folder))
    {
        const QByteArray options = "size=" + size + ",mode=0755";
        m_mounted = geteuid() == 0
                    && ::mount("tmpfs", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    qint64 freeBytes() const
    {
        struct statvfs st {};
        return ::statvfs(m_folder.constData(), &st) == 0 ? qint64(st.f_bavail) * qint64(st.f_frsize) : 0;
    }
    // Fills the disk until no more than bytes are free.
    void fillTo(qint64 bytes) const
    {
        QFile filler(QString::fromLocal8Bit(m_folder) + QStringLiteral("/filler-%1").arg(QRandomGenerator::global()->generate()));
        if (!filler.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(4096, 'x');
        while (freeBytes() > bytes && filler.write(block) == block.size() && filler.flush()) {
        }
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

// Records what reaches the error log.
struct ErrorLogRecorder {
    QStringList entries; // "class: text"
    ErrorLogRecorder()
    {
        setErrorRecorder([this](const QString& className, const QString& text) { entries << className + QStringLiteral(": ") + text; });
    }
    ~ErrorLogRecorder() { setErrorRecorder({}); }
};

int kills()
{
    return qEnvironmentVariableIsSet("CRIX_KILLS") ? std::max(1, qEnvironmentVariableIntValue("CRIX_KILLS")) : 12;
}

} // namespace

class TestGenerationFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CRIX_REQUIRE_TOOL("qpdf");
        CRIX_REQUIRE_TOOL("pdftotext");
    }

    void killedAtRandomMoments_data()
    {
        QTest::addColumn<int>("code_");
        QTest::newRow("PDF and the combined plan") << int(OutputCode::Pdf);
        QTest::newRow("Word") << int(OutputCode::Rtf);
        QTest::newRow("Excel") << int(OutputCode::Excel);
        QTest::newRow("text") << int(OutputCode::Text);
        QTest::newRow("HTML") << int(OutputCode::Html);
    }
    void killedAtRandomMoments()
    {
        QFETCH(int, code_);
        const auto code = OutputCode(code_);
        const Plan plan;
        const bool pdf = code == OutputCode::Pdf;
        // A run to its end, in a folder of its own: what complete files are,
        // and how long a run and its merge take.
        const QString reference = plan.program.iso.folder() + QStringLiteral("/reference/");
        QVERIFY(QDir().mkpath(reference));
        qint64 runTime = 0, mergeTime = 0;
        {
            Child child(plan, reference, code, pdf ? reference + QStringLiteral("Plan.pdf") : QString());
            const qint64 generating = child.waitFor("generating");
            const qint64 merging = child.waitFor("merging");
            const qint64 done = child.waitFor("done");
            QVERIFY2(child.finish() == 0 && done > 0, qPrintable(child.errors()));
            runTime = (pdf ? merging : done) - generating;
            mergeTime = pdf ? done - merging : 0;
        }
        QMap<QString, Complete> complete;
        for (int id : kReports)
            complete.insert(nameOf(id) + generation::extensionOf(code),
                            Complete::of(reference + nameOf(id) + generation::extensionOf(code)));
        if (pdf) {
            complete.insert(QStringLiteral("Plan.pdf"), Complete::of(reference + QStringLiteral("Plan.pdf")));
            // Both attachments are in the workstations' report, the
            // owner-protected lease too.
            const QString all = complete.value(nameOf(kWorkstations) + QStringLiteral(".pdf")).pages.join(QString());
            QVERIFY(all.contains(QStringLiteral("Warranty sheet 2")) && all.contains(QStringLiteral("Lease sheet 1")));
        }
        plan.ageDates();
        QString fault;
        const QStringList rows = planRows(plan.program.databasePath, &fault);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        const QString folder = plan.program.reports;
        QMap<QString, QByteArray> previous; // the files seen so far, as last seen
        for (int kill = 0; kill < kills(); ++kill) {
            {
                Child child(plan, folder, code, pdf ? folder + QStringLiteral("Plan.pdf") : QString());
                // Once the reports are being written; every other kill of the
                // PDF round falls into the merge.
                if (pdf && kill % 2 == 1 && child.waitFor("merging") >= 0)
                    child.killAfter(random.bounded(int(mergeTime) + 5));
                else if (child.waitFor("generating") >= 0)
                    child.killAfter(random.bounded(int(runTime + mergeTime) + 5));
            }
            for (auto it = complete.begin(); it != complete.end(); ++it) {
                const QString file = folder + it.key();
                const QString where = QStringLiteral("%1 after kill %2 (seed %3)").arg(it.key()).arg(kill).arg(seed);
                if (!QFile::exists(file)) {
                    QVERIFY2(!previous.contains(it.key()), qPrintable(where + QStringLiteral(": the previous file is gone")));
                    continue;
                }
                const QByteArray bytes = bytesOf(file);
                if (bytes != previous.value(it.key())) {
                    const QString why = it->whyNot(file);
                    QVERIFY2(why.isEmpty(), qPrintable(where + QStringLiteral(": ") + why));
                }
                previous[it.key()] = bytes;
            }
            QCOMPARE(planRows(plan.program.databasePath, &fault), rows);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }

        // The next run takes away what the kills left, and leaves nothing
        // of its own.
        Child last(plan, folder, code, pdf ? folder + QStringLiteral("Plan.pdf") : QString());
        QVERIFY2(last.finish() == 0, qPrintable(last.errors()));
        QCOMPARE(temporaries(folder), QStringList());
        for (auto it = complete.begin(); it != complete.end(); ++it)
            QCOMPARE(it->whyNot(folder + it.key()), QString());
    }

    // A disk that fills up during a run: every report either complete or
    // its previous file untouched, each failure told in the system's words
    // (and truly: nothing was saved under the name), its date kept, nothing
    // temporary left, no combined plan offered.
    void fullDisk_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("free");
        // The reports are some kilobytes each (PDF about 30): with these
        // the disk fills during an export, or for PDF also while the
        // numbered report is written after its export.
        const std::pair<OutputCode, int> rows[] = {{OutputCode::Pdf, 0},   {OutputCode::Pdf, 24},  {OutputCode::Pdf, 40},
                                                   {OutputCode::Rtf, 0},   {OutputCode::Rtf, 4},   {OutputCode::Excel, 8},
                                                   {OutputCode::Text, 0},  {OutputCode::Html, 8}};
        for (const auto& [code, free] : rows)
            QTest::addRow("%s, %d KiB free", qPrintable(generation::extensionOf(code)), free) << int(code) << free;
    }
    void fullDisk()
    {
        QFETCH(int, code);
        QFETCH(int, free);
        Plan plan;
        plan.program.dialogs.answer(MsgResult::No);
        SmallDisk disk(plan.program.reports, "4m");
        if (!disk.mounted())
            QSKIP("a small file system of its own needs the superuser");
        TfrmPart3* w = plan.program.open();
        w->LoadPage(3402);
        plan.program.tick(kReports);
        w->Generate(OutputCode(code));
        QMap<int, QByteArray> before;
        QMap<int, Complete> complete;
        for (int id : kReports) {
            before[id] = bytesOf(plan.file(id, OutputCode(code)));
            complete[id] = Complete::of(plan.file(id, OutputCode(code)));
            QVERIFY(!before[id].isEmpty());
        }
        plan.ageDates();
        plan.program.dialogs.clear();
        disk.fillTo(qint64(free) * 1024);

        w->Generate(OutputCode(code));
        QStringList failed;
        for (const MessageRecord& m : plan.program.dialogs.shown()) {
            QVERIFY2(m.type == MsgType::Warning, qPrintable(m.text));
            QVERIFY2(m.text.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(m.text));
            QVERIFY2(!m.text.contains(QStringLiteral("Unknown error")), qPrintable(m.text));
            failed << m.text;
        }
        QVERIFY2(!failed.isEmpty(), "the disk was not full enough for any report to fail");
        for (int id : kReports) {
            const QString file = plan.file(id, OutputCode(code));
            const bool told = std::any_of(failed.begin(), failed.end(), [&](const QString& t) {
                return t.contains(QStringLiteral("\"") + file + QStringLiteral("\""));
            });
            if (told) {
                QCOMPARE(bytesOf(file), before[id]);
                QCOMPARE(plan.date(id), kOldDate);
            } else {
                QCOMPARE(complete[id].whyNot(file), QString());
                QCOMPARE(plan.date(id), QDate::currentDate().toString(Qt::ISODate));
            }
        }
        QCOMPARE(temporaries(plan.program.reports), QStringList());
        QVERIFY(std::none_of(plan.program.dialogs.shown().begin(), plan.program.dialogs.shown().end(),
                             [](const MessageRecord& m) { return m.type == MsgType::Confirmation; }));
    }

    // A reports folder nothing can be written to is told once, before any
    // report, and the run stops there: no file, no date, no question.
    void unusableReportsFolder_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("start");
        QTest::newRow("missing") << "missing" << "The reports folder %1 does not exist, so no report was generated.";
        QTest::newRow("read-only") << "read-only" << "Reports cannot be saved in the folder %1 (";
        QTest::newRow("not set") << "not set" << "No reports folder is set, so no report was generated.";
    }
    void unusableReportsFolder()
    {
        QFETCH(QString, fault);
        QFETCH(QString, start);
        Plan plan;
        TfrmPart3* w = plan.program.open();
        const QString kept = plan.program.reports + QStringLiteral("Key Customers.pdf");
        std::unique_ptr<WriteProtect> protect;
        if (fault == QLatin1String("missing")) {
            QVERIFY(QDir(plan.program.reports).removeRecursively());
        } else if (fault == QLatin1String("read-only")) {
            QFile f(kept);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("the report as it was") > 0);
            f.close();
            protect = std::make_unique<WriteProtect>(plan.program.reports);
            if (!protect->isProtected())
                QSKIP("the folder cannot be made read-only here");
        } else {
            w->FReportLocation.clear();
        }
        w->LoadPage(3402);
        w->GenerateAll(OutputCode::Pdf);
        QCOMPARE(plan.program.dialogs.count(), 1);
        const MessageRecord m = plan.program.dialogs.shown().first();
        QVERIFY2(m.text.startsWith(start.arg(plan.program.reports)), qPrintable(m.text));
        QVERIFY2(m.text.contains(QStringLiteral("Part T - File Locations")), qPrintable(m.text));
        QCOMPARE(m.type, MsgType::Warning);
        QCOMPARE(plan.program.scalar(QStringLiteral("SELECT COUNT(*) FROM Reports WHERE GenerationDate IS NOT NULL")).toInt(), 0);
        // Print prints nothing after it.
        plan.program.dialogs.clear();
        w->btnPrintClick();
        QCOMPARE(plan.program.dialogs.count(), 1);
        QVERIFY(plan.program.sink.printed.isEmpty());
        if (protect) {
            protect->release();
            QCOMPARE(QDir(plan.program.reports).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Key Customers.pdf")});
            QCOMPARE(bytesOf(kept), QByteArray("the report as it was"));
        }
    }

    // Print prints what its PDF pass wrote: a report that pass could not
    // write (held open here) is not printed from its older file, and the
    // user is told which.
    void printLeavesOutWhatItCouldNotWrite()
    {
        Plan plan;
        TfrmPart3* w = plan.program.open();
        w->LoadPage(3402);
        plan.program.tick(kReports);
        plan.program.dialogs.answer(MsgResult::No);
        w->Generate(OutputCode::Pdf);
        plan.program.dialogs.clear();
        const QString held = plan.file(kKeyCustomers, OutputCode::Pdf);
        const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
        QVERIFY(fd >= 0 && ::flock(fd, LOCK_EX) == 0);
        w->btnPrintClick();
        ::close(fd);
        const QMap<QString, int> printed = plan.program.sink.counts();
        QCOMPARE(printed.keys(), (QStringList{nameOf(kBizFunctions), nameOf(kWorkstations)}));
        QStringList told;
        for (const MessageRecord& m : plan.program.dialogs.shown())
            told << m.text;
        QCOMPARE(told.size(), 2); // the file in use, then what was not printed
        QCOMPARE(told.last(), QStringLiteral("These reports were not printed, because their PDF files could not be written:\r")
                                  + nameOf(kKeyCustomers));
    }

    // A report held by another program keeps its file and its date, and
    // no combined plan is offered of that run; the plan itself, held open,
    // is not replaced.
    void reportAndPlanHeldOpen()
    {
        Plan plan;
        ErrorLogRecorder log;
        TfrmPart3* w = plan.program.open();
        w->LoadPage(3402);
        plan.program.tick(kReports);
        plan.program.dialogs.answer(MsgResult::No);
        w->Generate(OutputCode::Pdf);
        plan.ageDates();
        plan.program.dialogs.clear();

        const QString held = plan.file(kKeyCustomers, OutputCode::Pdf);
        const QByteArray before = bytesOf(held);
        {
            const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
            QVERIFY(fd >= 0 && ::flock(fd, LOCK_EX) == 0);
            w->Generate(OutputCode::Pdf);
            ::close(fd);
        }
        QCOMPARE(plan.program.dialogs.count(), 1);
        QCOMPARE(plan.program.dialogs.shown().first().text,
                 QStringLiteral("Report ") + held + QStringLiteral(" is in use.\rPlease close this report before generating it again."));
        QCOMPARE(bytesOf(held), before);
        QCOMPARE(plan.date(kKeyCustomers), kOldDate);
        QCOMPARE(plan.date(kWorkstations), QDate::currentDate().toString(Qt::ISODate));

        // A run that wrote every report offers the plan; the plan file is
        // held open while the user chooses it.
        plan.program.dialogs.clear();
        plan.program.dialogs.answer(MsgResult::No);
        w->Generate(OutputCode::Pdf);
        QCOMPARE(plan.program.dialogs.shown().value(0).type, MsgType::Confirmation);
        const QString merged = plan.program.reports + QStringLiteral("Plan.pdf");
        writePdf(merged, QStringLiteral("Last year's plan"), 1);
        const QByteArray oldPlan = bytesOf(merged);
        setSaveFileChooserForTesting([&](QWidget*, const SaveFileRequest&) { return merged; });
        const auto restore = qScopeGuard([] { setSaveFileChooserForTesting({}); });
        TfrmDocSettings settings(w);
        settings.eOutputBtnClick();
        plan.program.dialogs.clear();
        {
            const int fd = ::open(QFile::encodeName(merged).constData(), O_RDONLY);
            QVERIFY(fd >= 0 && ::flock(fd, LOCK_EX) == 0);
            w->CreateMergedPDF(settings);
            ::close(fd);
        }
        QCOMPARE(plan.program.dialogs.count(), 1);
        QVERIFY2(plan.program.dialogs.shown().first().text.startsWith(QStringLiteral("The document ") + merged + QStringLiteral(" is in use.")),
                 qPrintable(plan.program.dialogs.shown().first().text));
        QCOMPARE(bytesOf(merged), oldPlan);
        QVERIFY2(log.entries.isEmpty(), qPrintable(log.entries.join(u'\n')));

        // Closed, the plan is made of the reports that run wrote.
        plan.program.dialogs.clear();
        w->CreateMergedPDF(settings);
        QVERIFY(plan.program.dialogs.shown().isEmpty());
        int pages = 0;
        for (int id : kReports)
            pages += pageTexts(plan.file(id, OutputCode::Pdf)).size();
        QCOMPARE(pageTexts(merged).size(), pages);
    }

    // A report that cannot be prepared ends the run with a plain message;
    // its cause goes to the error log, and so does a merge that fails.
    void failuresThatEndARunAreRecorded()
    {
        Plan plan;
        ErrorLogRecorder log;
        TfrmPart3* w = plan.program.open();
        w->LoadPage(3402);
        plan.program.tick({kKeyCustomers, kWorkstations});
        plan.program.dialogs.answer(MsgResult::No);
        w->Generate(OutputCode::Pdf);
        plan.program.dialogs.clear();
        plan.program.exec(QStringLiteral("ALTER TABLE Platforms RENAME COLUMN Platform TO PlatformName"));
        w->Generate(OutputCode::Pdf);
        QCOMPARE(plan.program.dialogs.count(), 1);
        QCOMPARE(plan.program.dialogs.shown().first().text,
                 QStringLiteral("The report \"Workstation List\" could not be prepared from the plan database, so the run "
                                "stopped there.\rThe reports before it were written. The cause has been recorded in the error log."));
        QCOMPARE(log.entries.size(), 1);
        QVERIFY2(log.entries.first().startsWith(QStringLiteral("ReportGenerationError: The report \"Workstation List\" could not be prepared"))
                     && log.entries.first().contains(QStringLiteral("Platforms.Platform")),
                 qPrintable(log.entries.first()));

        // The plan of that run holds the one report it wrote; gone before
        // the merge, it is named, and the failure recorded.
        const QString merged = plan.program.reports + QStringLiteral("Plan.pdf");
        setSaveFileChooserForTesting([&](QWidget*, const SaveFileRequest&) { return merged; });
        const auto restore = qScopeGuard([] { setSaveFileChooserForTesting({}); });
        TfrmDocSettings settings(w);
        settings.eOutputBtnClick();
        QVERIFY(QFile::remove(plan.file(kKeyCustomers, OutputCode::Pdf)));
        plan.program.dialogs.clear();
        w->CreateMergedPDF(settings);
        QCOMPARE(plan.program.dialogs.count(), 1);
        QVERIFY(plan.program.dialogs.shown().first().text.contains(plan.file(kKeyCustomers, OutputCode::Pdf)));
        QCOMPARE(log.entries.size(), 2);
        QVERIFY2(log.entries.last().startsWith(QStringLiteral("PdfMergeError: ")), qPrintable(log.entries.last()));
        QVERIFY(!QFile::exists(merged));
    }

    // An attached document of the report's paper is numbered with it: A4
    // in an A4 report (as other programs write A4, in hundredths of a
    // point), Letter in a Letter one.
    void attachmentsOfTheReportsPaper_data()
    {
        QTest::addColumn<int>("paperCode");
        QTest::addColumn<int>("paper");
        QTest::addColumn<QString>("size");
        QTest::newRow("A4") << 9 << int(QPageSize::A4) << QStringLiteral("595.276 x 841.89 pts");
        QTest::newRow("Letter") << 1 << int(QPageSize::Letter) << QStringLiteral("612 x 792 pts");
    }
    void attachmentsOfTheReportsPaper()
    {
        QFETCH(int, paperCode);
        QFETCH(int, paper);
        QFETCH(QString, size);
        // The paper chosen in Page Setup.
        Plan plan({{QStringLiteral("PrinterName"), QStringLiteral("Office Laser")}, {QStringLiteral("PaperSize"), paperCode}});
        const QString insurance = plan.program.iso.folder() + QStringLiteral("/insurance.pdf");
        if (paper == QPageSize::A4) {
            const QString source = plan.program.iso.folder() + QStringLiteral("/insurance-source.pdf");
            QFile f(source);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                    "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                    "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 595.28 841.89] /Contents 4 0 R "
                    "/Resources << /Font << /F1 5 0 R >> >> >> endobj\n"
                    "4 0 obj << /Length 49 >> stream\nBT /F1 14 Tf 72 600 Td (Insurance sheet 1) Tj ET\n\nendstream endobj\n"
                    "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
                    "trailer << /Root 1 0 R >>\n%%EOF\n");
            f.close();
            const ToolRun r = runTool(findTool(QStringLiteral("qpdf")), {source, insurance});
            QVERIFY2(r.exitCode == 0 || r.exitCode == 3, r.err.constData());
        } else {
            writePdf(insurance, QStringLiteral("Insurance"), 1);
        }
        plan.program.exec(QStringLiteral("UPDATE Workstations SET Document = NULL"));
        plan.program.exec(QStringLiteral("UPDATE Workstations SET Document = '%1' WHERE WorkstationID = 1").arg(insurance));
        TfrmPart3* w = plan.program.open();
        w->LoadPage(3402);
        plan.program.tick({kWorkstations});
        w->Generate(OutputCode::Pdf);
        QVERIFY2(plan.program.dialogs.shown().isEmpty(), qPrintable(plan.program.dialogs.shown().value(0).text));
        const QString file = plan.file(kWorkstations, OutputCode::Pdf);
        const QStringList pages = pageTexts(file);
        QVERIFY(pages.size() >= 2);
        int inserted = 0;
        for (int i = 0; i < pages.size(); ++i) {
            QCOMPARE(pages[i].count(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size())), 1);
            inserted += pages[i].contains(QStringLiteral("Insurance sheet 1")) ? 1 : 0;
        }
        QCOMPARE(inserted, 1);
        const QString info = QString::fromUtf8(runTool(findTool(QStringLiteral("pdfinfo")),
                                                       {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                        QString::number(pages.size()), file}).out);
        // The report's own pages at the exact size of their paper (the
        // attached page keeps its own).
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page\\s+1 size:\\s+") + QRegularExpression::escape(size))),
                 qPrintable(info));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kChildDatabase)) {
        QApplication app(argc, argv);
        return runChild();
    }
    QApplication app(argc, argv);
    TestGenerationFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_generationfaults.moc"
