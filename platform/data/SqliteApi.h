#pragma once
// SQLite's own functions, where the data layer calls them beside Qt's driver
// (transaction state, waiting for another program's lock, the text order,
// file copies and checks). Include this in place of <sqlite3.h>: every
// sqlite3_* call after it goes through SQLite's table of its functions, the
// way SQLite's loadable extensions call it. The program then does not link
// SQLite: the library is mapped with the first connection (by Qt's driver, or
// by the first file operation) instead of at every start, where the loader
// bound some 1,600 of its names for nothing.

#include <sqlite3ext.h>

namespace crix {

// SQLite's table, loading the library the first time (the one Qt's driver
// uses, when it is loaded). Throws Error, saying so, when SQLite cannot be
// loaded. Safe on any thread.
const sqlite3_api_routines* sqliteApi();

} // namespace crix

#define sqlite3_api (::crix::sqliteApi())
