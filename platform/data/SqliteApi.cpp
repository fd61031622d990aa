#include "data/SqliteApi.h"

#include "core/CrixError.h"
#include "core/Libraries.h"

#include <QCoreApplication>
#include <QLibrary>

#include <atomic>

namespace crix {

namespace {

std::atomic<const sqlite3_api_routines*> g_grabbed{nullptr};

// An automatic extension, run by SQLite on every connection it opens: SQLite
// hands it the table of its functions.
int grabTable(sqlite3*, char**, const sqlite3_api_routines* api)
{
    g_grabbed.store(api);
    return SQLITE_OK;
}

const sqlite3_api_routines* loadTable()
{
    const QString what = QCoreApplication::translate("crix::SqliteApi", "the database library (SQLite)");
    // SQLite's library has kept the version 0 in its file name on Linux since
    // SQLite 3; an already loaded one (Qt's driver's) is the one found.
    QLibrary lib(QStringLiteral("sqlite3"), 0);
    lib.setLoadHints(QLibrary::PreventUnloadHint);
    if (!lib.load())
        throw Error(libraryLoadFailure(what, lib.errorString()));
    using AutoExtension = int (*)(void (*)());
    using OpenV2 = decltype(sqlite3_api_routines::open_v2);
    using Close = decltype(sqlite3_api_routines::close);
    const auto autoExtension = reinterpret_cast<AutoExtension>(lib.resolve("sqlite3_auto_extension"));
    const auto cancelAutoExtension = reinterpret_cast<AutoExtension>(lib.resolve("sqlite3_cancel_auto_extension"));
    const auto open = reinterpret_cast<OpenV2>(lib.resolve("sqlite3_open_v2"));
    const auto close = reinterpret_cast<Close>(lib.resolve("sqlite3_close"));
    if (!autoExtension || !cancelAutoExtension || !open || !close)
        throw Error(libraryLoadFailure(what, lib.errorString()));
    // One connection to an empty database in memory hands over the table.
    const auto entry = reinterpret_cast<void (*)()>(&grabTable);
    autoExtension(entry);
    sqlite3* db = nullptr;
    open(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, nullptr);
    close(db);
    cancelAutoExtension(entry);
    const sqlite3_api_routines* api = g_grabbed.load();
    if (!api)
        throw Error(libraryLoadFailure(what, QStringLiteral("SQLite ran no automatic extension")));
    return api;
}

} // namespace

const sqlite3_api_routines* sqliteApi()
{
    // Loaded once; a failed load throws and is tried again next time.
    static const sqlite3_api_routines* const api = loadTable();
    return api;
}

} // namespace crix
