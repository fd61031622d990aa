// A save is all or nothing, whenever the program dies: a child process saves
// key staff records with their business-function links through the dataset
// layer, on the plan database connection with its real settings, and is
// killed at random moments. After every kill the file must pass SQLite's own
// check, every record must carry exactly the links of its last saved version
// (nothing half-saved), no link may point to a missing record (nothing
// orphaned), and every save the child reported done must be there (nothing
// lost). CI kills 25 times; a long round by hand, past QtTest's five-minute
// limit: QTEST_FUNCTION_TIMEOUT=3600000 CRIX_KILLS=1500 tst_killsafety

#include "TestSupport.h"
#include "data/Dataset.h"
#include "data/SqlStatement.h"
#include "database/PlanDatabase.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>

using namespace crix;

namespace {

const char* const kChildVariable = "CRIX_KILL_TEST_DATABASE";
constexpr int kLinks = 3;

// The business functions a version of a record is linked to.
QList<int> linksOf(int version, const QList<int>& functions)
{
    QList<int> out;
    for (int k = 0; k < kLinks; ++k)
        out << functions[(version * 7 + k * 5) % functions.size()];
    std::sort(out.begin(), out.end());
    return out;
}

QList<int> businessFunctions(const QSqlDatabase& db)
{
    QList<int> out;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT BizFunctionID FROM BizFunctions ORDER BY BizFunctionID LIMIT 20"));
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

// The child: saves forever, new records and edits of earlier ones in turn,
// and says "saved <key> <version>" once each save has returned.
int runChild(const QString& path)
{
    const QString c = QStringLiteral("child");
    if (!isConnected(openPlanDatabaseFile(c, path)))
        return 2;
    const QSqlDatabase db = QSqlDatabase::database(c);
    const QList<int> functions = businessFunctions(db);
    int version = 0;
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT MAX(CAST(SUBSTR(FirstName, 2) AS INTEGER)) FROM KeyStaff WHERE LastName LIKE 'Kill%'"));
        if (q.next())
            version = q.value(0).toInt();
    }
    Dataset staff(nullptr, QStringLiteral("tblKeyStaff"));
    staff.setConnectionName(c);
    staff.setTableName(QStringLiteral("KeyStaff"));
    staff.setKeyField(QStringLiteral("KeyStaffID"));
    staff.setOrderBy(QStringLiteral("LastName COLLATE LOCALE, FirstName COLLATE LOCALE"));
    SqlStatement save(nullptr, QStringLiteral("qrySave"));
    save.setConnectionName(c);
    staff.setLinkWriter([&](Dataset& d, const QVariant& key) {
        const int v = d.value(QStringLiteral("FirstName")).toString().mid(1).toInt();
        save.setSql(QStringLiteral("DELETE FROM KeyStaffBizFunction WHERE KeyStaffID = :KeyStaffID"));
        save.exec({{QStringLiteral("KeyStaffID"), key}});
        save.setSql(QStringLiteral("INSERT INTO KeyStaffBizFunction (KeyStaffID, BizFunctionID) VALUES (:KeyStaffID, :BizFunctionID)"));
        for (int f : linksOf(v, functions))
            save.exec({{QStringLiteral("KeyStaffID"), key}, {QStringLiteral("BizFunctionID"), f}});
    });
    staff.open();
    QRandomGenerator random(quint32(QCoreApplication::applicationPid()));
    for (;;) {
        ++version;
        if (staff.isEmpty() || random.bounded(2) == 0) {
            staff.insert();
            staff.setValue(QStringLiteral("LastName"), QStringLiteral("Kill %1").arg(random.bounded(1000)));
        } else {
            staff.setRecNo(int(random.bounded(quint32(staff.recordCount()))) + 1);
            staff.edit();
        }
        staff.setValue(QStringLiteral("FirstName"), QStringLiteral("v%1").arg(version));
        if (!staff.post())
            return 3;
        std::printf("saved %d %d\n", staff.keyValue().toInt(), version);
        std::fflush(stdout);
    }
}

} // namespace

class TestKillSafety : public QObject {
    Q_OBJECT
private slots:
    void killedAtRandomNothingIsHalfSavedLostOrOrphaned()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/crix2.mdb");
        QVERIFY(QFile::copy(test::shareDir() + QStringLiteral("/database/crix2.mdb"), path));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        QMap<int, int> reported; // key -> the last version reported saved
        int saves = 0;
        const int kills = qEnvironmentVariableIsSet("CRIX_KILLS") ? std::max(1, qEnvironmentVariableIntValue("CRIX_KILLS")) : 25;
        for (int kill = 0; kill < kills; ++kill) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QLatin1String(kChildVariable), path);
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(child.waitForStarted());
            // Once it saves, let it run a random moment longer, then kill it.
            QVERIFY2(child.waitForReadyRead(30000), qPrintable(QString::fromUtf8(child.readAllStandardError())));
            const QDeadlineTimer until(int(random.bounded(150)));
            while (!until.hasExpired() && child.state() == QProcess::Running)
                child.waitForReadyRead(int(std::max<qint64>(1, until.remainingTime())));
            QCOMPARE(child.state(), QProcess::Running);
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished(30000));
            for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
                const QList<QByteArray> w = line.split(' ');
                if (w.size() == 3 && w[0] == "saved") {
                    reported[w[1].toInt()] = w[2].toInt();
                    ++saves;
                }
            }
            checkFile(path, reported, seed);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(saves >= kills);
    }

private:
    void checkFile(const QString& path, const QMap<int, int>& reported, quint32 seed)
    {
        const QString c = QStringLiteral("check");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c);
            db.setDatabaseName(path);
            QVERIFY(db.open());
            const QList<int> functions = businessFunctions(db); // rolls back what the kill left unfinished
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM KeyStaffBizFunction l WHERE NOT EXISTS "
                                          "(SELECT 1 FROM KeyStaff s WHERE s.KeyStaffID = l.KeyStaffID)")) && q.next());
            QVERIFY2(q.value(0).toInt() == 0, "link rows without their record");
            QMap<int, QList<int>> links;
            QVERIFY(q.exec(QStringLiteral("SELECT KeyStaffID, BizFunctionID FROM KeyStaffBizFunction ORDER BY KeyStaffID, BizFunctionID")));
            while (q.next())
                links[q.value(0).toInt()] << q.value(1).toInt();
            QMap<int, int> stored;
            QVERIFY(q.exec(QStringLiteral("SELECT KeyStaffID, FirstName FROM KeyStaff WHERE LastName LIKE 'Kill%'")));
            while (q.next()) {
                const int key = q.value(0).toInt();
                const int version = q.value(1).toString().mid(1).toInt();
                stored[key] = version;
                QVERIFY2(links.value(key) == linksOf(version, functions),
                         qPrintable(QStringLiteral("record %1 (version %2) is half-saved; seed %3").arg(key).arg(version).arg(seed)));
            }
            for (auto it = reported.begin(); it != reported.end(); ++it)
                QVERIFY2(stored.value(it.key(), -1) >= it.value(),
                         qPrintable(QStringLiteral("record %1 version %2 was reported saved and is lost; seed %3").arg(it.key()).arg(it.value()).arg(seed)));
            db.close();
        }
        QSqlDatabase::removeDatabase(c);
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        QCoreApplication app(argc, argv);
        return runChild(qEnvironmentVariable(kChildVariable));
    }
    QCoreApplication app(argc, argv);
    TestKillSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killsafety.moc"
