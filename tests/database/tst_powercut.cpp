// A save reported done survives a power cut. A shim VFS over SQLite's own
// records every open, write, truncate, sync and delete (with its sync-folder
// flag) that the plan database connection makes while it saves records
// through the dataset layer. The files are then rebuilt as a cut at each
// point of that history would leave them on the disk: what was synced stays,
// each write since the file's last sync is kept, dropped or torn at 512-byte
// sectors, and a file created or removed counts in the folder only once the
// folder was synced (SQLite syncs it after a new journal's first sync, and
// after a delete when asked to). Each rebuilt database must be whole and hold
// every record whose save had returned before the cut.
//
// With the connection rule's settings nothing is lost. The same saves with
// synchronous = FULL must lose a record in some cut (the journal's removal is
// the commit, and without a folder sync it can come back): that proves the
// test sees what it is there to see.

#include "TestSupport.h"
#include "data/Dataset.h"
#include "database/PlanDatabase.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>

using namespace crix;

namespace {

constexpr int kSector = 512;

// One thing the saving connection did to a file or the folder.
struct Op {
    enum Kind { Open, Write, Truncate, Sync, Delete } kind;
    int handle = -1;      // Open, Write, Truncate, Sync
    QString path;         // Open, Delete
    qint64 offset = 0;    // Write; the size for Truncate
    QByteArray data;      // Write
    bool syncFolder = false; // Delete: synced with the folder; Open: a new journal (its first sync syncs the folder)
};

// What the shim saw; only files under folder are recorded.
struct Recording {
    QString folder;
    bool on = false;
    QList<Op> ops;
    int handles = 0;
};

Recording& recording()
{
    static Recording r;
    return r;
}

sqlite3_vfs* realVfs()
{
    static sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
    return vfs;
}

struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
    int handle; // -1: not recorded
};

ShimFile* shim(sqlite3_file* f)
{
    return reinterpret_cast<ShimFile*>(f);
}

void record(Op op)
{
    if (recording().on)
        recording().ops.append(std::move(op));
}

int shimClose(sqlite3_file* f)
{
    const int rc = shim(f)->real->pMethods ? shim(f)->real->pMethods->xClose(shim(f)->real) : SQLITE_OK;
    return rc;
}
int shimRead(sqlite3_file* f, void* p, int n, sqlite3_int64 off)
{
    return shim(f)->real->pMethods->xRead(shim(f)->real, p, n, off);
}
int shimWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 off)
{
    if (shim(f)->handle >= 0)
        record({Op::Write, shim(f)->handle, {}, off, QByteArray(static_cast<const char*>(p), n), false});
    return shim(f)->real->pMethods->xWrite(shim(f)->real, p, n, off);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    if (shim(f)->handle >= 0)
        record({Op::Truncate, shim(f)->handle, {}, size, {}, false});
    return shim(f)->real->pMethods->xTruncate(shim(f)->real, size);
}
int shimSync(sqlite3_file* f, int flags)
{
    if (shim(f)->handle >= 0)
        record({Op::Sync, shim(f)->handle, {}, 0, {}, false});
    return shim(f)->real->pMethods->xSync(shim(f)->real, flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return shim(f)->real->pMethods->xFileSize(shim(f)->real, size);
}
int shimLock(sqlite3_file* f, int l)
{
    return shim(f)->real->pMethods->xLock(shim(f)->real, l);
}
int shimUnlock(sqlite3_file* f, int l)
{
    return shim(f)->real->pMethods->xUnlock(shim(f)->real, l);
}
int shimCheckReserved(sqlite3_file* f, int* out)
{
    return shim(f)->real->pMethods->xCheckReservedLock(shim(f)->real, out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg)
{
    return shim(f)->real->pMethods->xFileControl(shim(f)->real, op, arg);
}
int shimSectorSize(sqlite3_file* f)
{
    return shim(f)->real->pMethods->xSectorSize(shim(f)->real);
}
int shimDeviceCharacteristics(sqlite3_file* f)
{
    // Nothing the real disk may promise (atomic or sequential writes) that
    // would let SQLite skip a sync the model counts on.
    Q_UNUSED(f)
    return 0;
}

// Version 1: no shared memory and no memory mapping, which a rollback
// journal does not need.
const sqlite3_io_methods kShimMethods = {
    1, shimClose, shimRead, shimWrite, shimTruncate, shimSync, shimFileSize, shimLock, shimUnlock,
    shimCheckReserved, shimFileControl, shimSectorSize, shimDeviceCharacteristics,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

int shimOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    ShimFile* s = shim(f);
    s->real = reinterpret_cast<sqlite3_file*>(s + 1);
    s->handle = -1;
    const int rc = realVfs()->xOpen(realVfs(), name, s->real, flags, outFlags);
    s->base.pMethods = s->real->pMethods ? &kShimMethods : nullptr;
    if (rc == SQLITE_OK && name && recording().on) {
        const QString path = QString::fromUtf8(name);
        if (path.startsWith(recording().folder)) {
            s->handle = recording().handles++;
            const bool newJournal = (flags & SQLITE_OPEN_CREATE) && (flags & SQLITE_OPEN_MAIN_JOURNAL);
            record({Op::Open, s->handle, path, 0, {}, newJournal});
        }
    }
    return rc;
}

int shimDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    const QString path = QString::fromUtf8(name);
    if (path.startsWith(recording().folder))
        record({Op::Delete, -1, path, 0, {}, syncDir != 0});
    return realVfs()->xDelete(realVfs(), name, syncDir);
}

sqlite3_vfs* shimVfs()
{
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v = *realVfs();
        v.pNext = nullptr;
        v.zName = "crix-powercut";
        v.szOsFile = int(sizeof(ShimFile)) + realVfs()->szOsFile;
        v.xOpen = shimOpen;
        v.xDelete = shimDelete;
        return v;
    }();
    return &vfs;
}

// ---------------------------------------------------------------- the disk

struct Inode {
    QByteArray synced;
    QList<Op> pending; // writes and truncates since the last sync
    QByteArray current;
};

QByteArray applied(QByteArray content, const Op& op)
{
    if (op.kind == Op::Truncate) {
        content.resize(op.offset);
        return content;
    }
    const qint64 end = op.offset + op.data.size();
    if (content.size() < end)
        content.append(QByteArray(end - content.size(), '\0'));
    content.replace(op.offset, op.data.size(), op.data);
    return content;
}

// What the disk holds after a cut once ops[0..cut) happened: path -> content.
std::map<QString, QByteArray> afterCut(const std::map<QString, QByteArray>& start, const QList<Op>& ops, int cut,
                                       QRandomGenerator& random)
{
    std::vector<Inode> inodes;
    std::map<QString, int> folder, durable;
    for (const auto& [path, bytes] : start) {
        folder[path] = durable[path] = int(inodes.size());
        inodes.push_back({bytes, {}, bytes});
    }
    std::map<int, int> handles;       // handle -> inode
    std::map<int, bool> folderOnSync; // handle -> its first sync syncs the folder
    for (int i = 0; i < cut; ++i) {
        const Op& op = ops[i];
        switch (op.kind) {
        case Op::Open:
            if (!folder.count(op.path)) {
                folder[op.path] = int(inodes.size());
                inodes.push_back({});
            }
            handles[op.handle] = folder[op.path];
            folderOnSync[op.handle] = op.syncFolder;
            break;
        case Op::Write:
        case Op::Truncate: {
            Inode& n = inodes[size_t(handles.at(op.handle))];
            n.current = applied(n.current, op);
            n.pending.append(op);
            break;
        }
        case Op::Sync: {
            Inode& n = inodes[size_t(handles.at(op.handle))];
            n.synced = n.current;
            n.pending.clear();
            if (folderOnSync[op.handle]) {
                durable = folder;
                folderOnSync[op.handle] = false;
            }
            break;
        }
        case Op::Delete:
            folder.erase(op.path);
            if (op.syncFolder)
                durable = folder;
            break;
        }
    }
    std::map<QString, QByteArray> out;
    for (const auto& [path, inode] : durable) {
        const Inode& n = inodes[size_t(inode)];
        QByteArray content = n.synced;
        for (const Op& op : n.pending) {
            const quint32 fate = random.bounded(4);
            if (fate == 0)
                continue; // never reached the disk
            if (op.kind == Op::Truncate || fate == 1 || op.data.size() <= kSector) {
                content = applied(content, op);
                continue;
            }
            // Torn: some of its sectors reached the disk.
            for (qint64 s = 0; s < op.data.size(); s += kSector)
                if (random.bounded(2))
                    content = applied(content, Op{Op::Write, op.handle, {}, op.offset + s, op.data.mid(s, kSector), false});
        }
        out[path] = content;
    }
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens what a cut left with plain SQLite (rolling back a hot journal, as
// the next start would) and checks it: empty when whole and nothing
// reported saved is missing, else what is wrong.
QString checkRebuilt(const QString& folder, const std::map<QString, QByteArray>& files, const QString& from,
                     const QStringList& saved)
{
    QDir().mkpath(folder);
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(folder + QLatin1Char('/') + name);
    QString database;
    for (const auto& [path, bytes] : files) {
        const QString target = folder + path.mid(from.size());
        QFile f(target);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QStringLiteral("cannot write %1").arg(target);
    }
    database = folder + QStringLiteral("/crix2.mdb");
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READWRITE, "unix") != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("the database does not open");
    }
    QStringList present;
    QString problem;
    auto rows = [&](const char* sql) {
        QStringList out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
            problem = QString::fromUtf8(sqlite3_errmsg(db));
            return out;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (rc != SQLITE_DONE)
            problem = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        return out;
    };
    present = rows("SELECT LastName FROM KeyStaff WHERE LastName LIKE 'Cut %'");
    const QStringList check = rows("PRAGMA integrity_check");
    sqlite3_close(db);
    if (!problem.isEmpty())
        return problem;
    if (check != QStringList{QStringLiteral("ok")})
        return QStringLiteral("damaged: ") + check.join(QLatin1Char(' '));
    for (const QString& name : saved)
        if (!present.contains(name))
            return QStringLiteral("%1 was reported saved and is lost").arg(name);
    return {};
}

struct CutResult {
    int rebuilds = 0;
    int lost = 0;
    QString firstLoss;
    QString damage;
};

// Saves records through the connection rule (with the synchronous setting
// given, or the rule's own) while the shim records, then rebuilds every cut.
CutResult saveAndCut(const QString& base, std::optional<const char*> synchronous)
{
    const QString folder = QDir(base).absoluteFilePath(QStringLiteral("disk"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/crix2.mdb");
    if (!QFile::copy(test::shareDir() + QStringLiteral("/database/crix2.mdb"), path))
        return {0, 0, {}, QStringLiteral("no database")};
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const std::map<QString, QByteArray> start{{path, readAll(path)}};

    Recording& r = recording();
    r = Recording{folder, true, {}, 0};
    sqlite3_vfs_register(shimVfs(), 1);
    QList<std::pair<int, QString>> done; // ops recorded when the save returned, the record
    {
        const QString c = QStringLiteral("cut");
        if (isConnected(openPlanDatabaseFile(c, path))) {
            if (synchronous)
                QSqlQuery(QSqlDatabase::database(c)).exec(QStringLiteral("PRAGMA synchronous = %1").arg(QLatin1String(*synchronous)));
            Dataset staff(nullptr, QStringLiteral("tblKeyStaff"));
            staff.setConnectionName(c);
            staff.setTableName(QStringLiteral("KeyStaff"));
            staff.setKeyField(QStringLiteral("KeyStaffID"));
            staff.open();
            for (int i = 1; i <= 3; ++i) {
                const QString name = QStringLiteral("Cut %1").arg(i);
                staff.insert();
                staff.setValue(QStringLiteral("LastName"), name);
                staff.setValue(QStringLiteral("FirstName"), QStringLiteral("Pat"));
                if (staff.post())
                    done.append({int(r.ops.size()), name});
            }
            staff.close();
        }
        closePlanDatabase(c);
    }
    r.on = false;
    sqlite3_vfs_register(realVfs(), 1);
    sqlite3_vfs_unregister(shimVfs());
    if (done.size() != 3)
        return {0, 0, {}, QStringLiteral("the saves did not all succeed")};

    CutResult result;
    QRandomGenerator random(20261216);
    // In memory where the machine has it: hundreds of small files.
    QTemporaryDir shm(QStringLiteral("/dev/shm/crix-powercut-XXXXXX"));
    const QString rebuilt = (shm.isValid() ? shm.path() : QDir(base).absolutePath()) + QStringLiteral("/rebuilt");
    for (int cut = 0; cut <= r.ops.size(); ++cut) {
        QStringList saved;
        for (const auto& [at, name] : done)
            if (at <= cut)
                saved << name;
        for (int variant = 0; variant < 2; ++variant) {
            const QString problem = checkRebuilt(rebuilt, afterCut(start, r.ops, cut, random), folder, saved);
            ++result.rebuilds;
            if (problem.contains(QLatin1String("is lost"))) {
                ++result.lost;
                if (result.firstLoss.isEmpty())
                    result.firstLoss = QStringLiteral("cut after %1 of %2 operations: %3").arg(cut).arg(r.ops.size()).arg(problem);
            } else if (!problem.isEmpty() && result.damage.isEmpty()) {
                result.damage = QStringLiteral("cut after %1 of %2 operations: %3").arg(cut).arg(r.ops.size()).arg(problem);
            }
        }
    }
    return result;
}

} // namespace

class TestPowerCut : public QObject {
    Q_OBJECT
private slots:
    void committedSavesSurviveEveryCut()
    {
        QTemporaryDir dir;
        const CutResult r = saveAndCut(dir.path(), std::nullopt);
        QVERIFY2(r.damage.isEmpty(), qPrintable(r.damage));
        QVERIFY(r.rebuilds > 30);
        QVERIFY2(r.lost == 0, qPrintable(QStringLiteral("%1 of %2 rebuilds lost a save; %3").arg(r.lost).arg(r.rebuilds).arg(r.firstLoss)));
    }

    // The same saves without the folder sync after the journal's removal:
    // some cut brings a committed save's journal back and undoes it.
    void withoutTheFolderSyncACutLosesASave()
    {
        QTemporaryDir dir;
        const CutResult r = saveAndCut(dir.path(), "FULL");
        QVERIFY2(r.damage.isEmpty(), qPrintable(r.damage));
        QVERIFY2(r.lost > 0, "no cut lost a save: the test cannot see what it checks");
    }
};

QTEST_GUILESS_MAIN(TestPowerCut)
#include "tst_powercut.moc"
