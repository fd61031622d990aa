// Opening every data page of the guided analysis on the large plan database
// as a click in the navigation tree does: the tree's change delay runs out
// (on the manual clock, so no run waits the 50 ms idle), the window opens the
// page's datasets, fills its controls and paints it. The records carry notes
// and descriptions of realistic length. Beside each page, SQLite alone runs
// the statements the page ran (recorded from its connection while it opened)
// (each distinct one once) and reads every value of every row: the anchor
// the ratios are taken to.
//
//   bench_part2pages [runs] [--scale N]     (default 9 runs, scale 1)
//
// Prints, per page, the first visit (the panel is made then), the median of
// the click until the page is open and until it is painted, the bare
// statements, and the ratio; what the program holds while the page is open
// (resident, the heap in use, the rows of the open datasets, the nodes of
// the window's check trees); then the peak memory after every page was
// visited.

#include "CheckTree.h"
#include "LargePlan.h"
#include "Part2Pages.h"
#include "TestSupport.h"
#include "uMain.h"
#include "uMenuNode.h"
#include "uPart2.h"

#include "data/SqliteConnection.h"
#include "messages/DelayTimer.h"
#include "messages/PartMessages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>

#include <malloc.h>
#include <sqlite3.h>
#include <unicode/ucol.h>

#include <cstdio>
#include <cstring>

using namespace crix;
using namespace crix::bench;

namespace {

// The statements a connection runs while recording is on, with their values
// bound (triggers' own statements left out: the statement that fired them
// runs them again), each once.
struct StatementLog {
    QList<QByteArray> statements;
    bool on = false;
};

int onStatement(unsigned type, void* context, void* p, void* x)
{
    auto* log = static_cast<StatementLog*>(context);
    if (type != SQLITE_TRACE_STMT || !log->on)
        return 0;
    if (std::strncmp(static_cast<const char*>(x), "--", 2) == 0)
        return 0;
    auto* st = static_cast<sqlite3_stmt*>(p);
    if (!sqlite3_stmt_readonly(st))
        return 0;
    // Each distinct statement once: the anchor reads what the page needs,
    // whatever the page itself reads twice.
    if (char* sql = sqlite3_expanded_sql(st)) {
        if (!log->statements.contains(QByteArray(sql)))
            log->statements << QByteArray(sql);
        sqlite3_free(sql);
    }
    return 0;
}

// The language order of the program's LOCALE collation, over UTF-8 as
// SQLite stores the text.
int compareLocale(void* collator, int n1, const void* s1, int n2, const void* s2)
{
    UErrorCode status = U_ZERO_ERROR;
    return ucol_strcollUTF8(static_cast<UCollator*>(collator), static_cast<const char*>(s1), n1,
                            static_cast<const char*>(s2), n2, &status);
}

class BareSqlite {
public:
    explicit BareSqlite(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        UErrorCode status = U_ZERO_ERROR;
        m_collator = ucol_open(crix::collationLocale().name().toLatin1().constData(), &status);
        ucol_setAttribute(m_collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        ucol_setAttribute(m_collator, UCOL_STRENGTH, UCOL_SECONDARY, &status);
        sqlite3_create_collation(m_db, "LOCALE", SQLITE_UTF8, m_collator, &compareLocale);
    }
    ~BareSqlite()
    {
        sqlite3_close(m_db);
        ucol_close(m_collator);
    }
    // Runs the statements and reads every value of every row; the rows read.
    qint64 run(const QList<QByteArray>& statements)
    {
        qint64 rows = 0;
        for (const QByteArray& sql : statements) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
                qFatal("bare statement refused: %s (%s)", sql.constData(), sqlite3_errmsg(m_db));
            const int columns = sqlite3_column_count(st);
            while (sqlite3_step(st) == SQLITE_ROW) {
                ++rows;
                for (int c = 0; c < columns; ++c) {
                    switch (sqlite3_column_type(st, c)) {
                    case SQLITE_INTEGER: m_sink += sqlite3_column_int64(st, c); break;
                    case SQLITE_FLOAT: m_sink += qint64(sqlite3_column_double(st, c)); break;
                    case SQLITE_TEXT: m_sink += sqlite3_column_bytes(st, c) + *sqlite3_column_text(st, c); break;
                    case SQLITE_BLOB: m_sink += sqlite3_column_bytes(st, c); break;
                    default: break;
                    }
                }
            }
            sqlite3_finalize(st);
        }
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
    UCollator* m_collator = nullptr;
    qint64 m_sink = 0;
};

TMenuNode* nodeOfPage(const TfrmMainCRIX& main, int pageId)
{
    for (int i = 0; i < main.nodeCount(2); ++i)
        if (TMenuNode* n = main.nodeAt(2, i); n && n->rec.pageId() == pageId)
            return n;
    return nullptr;
}

// Delivers what the click queued and lets the tree's delay run out.
void settle()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, PartMessageEvent::eventType());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        ManualClock::advance(1000);
    }
}

struct Visit {
    double open = 0;  // the click until the page's datasets are read and its controls filled
    double shown = 0; // ... and the page painted
};

// A click on the page's node in the tree, from a text page (where a walk
// through the tree comes from).
Visit click(TfrmMainCRIX& main, int page)
{
    main.tree(2)->setCurrentItem(nodeOfPage(main, 2402));
    settle();
    QCoreApplication::processEvents();
    Visit v;
    QElapsedTimer t;
    t.start();
    main.tree(2)->setCurrentItem(nodeOfPage(main, 2400 + page));
    settle();
    v.open = ms(t);
    const QImage shot = main.grab().toImage();
    (void)shot;
    v.shown = ms(t);
    if (!frmPart2 || frmPart2->FPageNo != page)
        qFatal("page %d was not shown", page);
    return v;
}

// VmHWM: the peak; VmRSS: what the program holds now.
double memoryMb(const char* what)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(what) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// The heap in use, whatever the allocator keeps back from the system.
double heapMb()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

double rowsMb()
{
    qint64 bytes = 0;
    if (CRIXDataModule)
        for (const Dataset* d : CRIXDataModule->datasets())
            bytes += d->isActive() ? d->bytesHeld() : 0;
    return double(bytes) / (1024.0 * 1024.0);
}

qint64 treeNodes()
{
    qint64 n = 0;
    if (frmPart2)
        for (const CheckTree* t : frmPart2->findChildren<CheckTree*>())
            n += t->nodes().size();
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 9;
    LargePlanShape shape{1, true};
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--scale" && i + 1 < argc)
            shape.scale = std::max(1, atoi(argv[++i]));
        else
            runs = std::max(1, atoi(argv[i]));
    }

    test::IsolatedSettings iso;
    const QString database = test::installDeliveredDatabase(iso.folder());
    QElapsedTimer gen;
    gen.start();
    generateLargePlan(database, shape);
    std::printf("large plan database (scale %d, with notes) generated in %.0f ms\n", shape.scale, ms(gen));
    auto values = test::installedSettings(iso.folder());
    values[QStringLiteral("PartNo")] = 2;
    values[QStringLiteral("Menu2")] = 2402;
    values[QStringLiteral("FullCheck")] = 0;
    iso.set(values);
    test::ScriptedDialogs dialogs;
    ManualClock::use(true);

    TfrmMainCRIX main;
    main.resize(1024, 768);
    main.show();
    settle();
    QCoreApplication::processEvents();
    if (!frmPart2)
        qFatal("the guided analysis did not open");

    const double startMb = memoryMb("VmRSS");
    StatementLog log;
    BareSqlite bare(database);
    bool traced = false;
    QList<double> ratios;
    std::printf("%-5s %-36s %9s %9s %9s %9s %7s %7s %7s %7s %7s %7s\n", "page", "", "first ms", "open ms", "shown ms", "bare ms",
                "open/b", "shown/b", "MB", "heap", "rows", "nodes");
    for (const Part2DataPage& row : part2DataPages()) {
        const int page = row.page;
        const Visit first = click(main, page);
        if (!traced) {
            sqlite3* h = sqliteHandle(QSqlDatabase::database(TCRIXDataModule::connectionName(), false));
            if (!h)
                qFatal("the plan connection is not open");
            sqlite3_trace_v2(h, SQLITE_TRACE_STMT, &onStatement, &log);
            traced = true;
        }
        // One visit recorded: what the page reads, as the anchor runs it.
        log.statements.clear();
        main.tree(2)->setCurrentItem(nodeOfPage(main, 2402));
        settle();
        log.on = true;
        main.tree(2)->setCurrentItem(nodeOfPage(main, 2400 + page));
        settle();
        log.on = false;
        const QList<QByteArray> statements = log.statements;

        QList<double> open, shown, alone;
        qint64 rows = 0;
        for (int i = 0; i < runs; ++i) {
            const Visit v = click(main, page);
            open << v.open;
            shown << v.shown;
            QElapsedTimer t;
            t.start();
            rows = bare.run(statements);
            alone << ms(t);
        }
        const double bareMs = std::max(0.001, median(alone));
        ratios << median(open) / bareMs;
        std::printf("%-5d %-36.36s %9.1f %9.1f %9.1f %9.2f %7.1f %7.1f %7.0f %7.1f %7.1f %7lld  (%lld statements, %lld rows)\n", page,
                    row.caption, first.shown, median(open), median(shown), median(alone), median(open) / bareMs,
                    median(shown) / bareMs, memoryMb("VmRSS"), heapMb(), rowsMb(), static_cast<long long>(treeNodes()),
                    static_cast<long long>(statements.size()), static_cast<long long>(rows));
    }
    std::printf("the tree's change delay before each page: 50 ms (not included above)\n");
    std::printf("median open/bare ratio over the pages: %.1f\n", median(ratios));
    std::printf("peak memory after visiting every data page: %.0f MB (held at the start: %.0f MB)\n", memoryMb("VmHWM"), startMb);
    if (dialogs.count() > 0)
        std::printf("warning: %d dialogs were shown\n", dialogs.count());
    return 0;
}
