#pragma once
// Whether a file is held by another program, asked before a report file is
// shown or written. The question never changes the file: it is opened for
// writing without truncation or creation and closed again unwritten, so its
// bytes and its modification time stay as they were.

#include <QString>

namespace crix {

// True when the file cannot be taken for writing: it is missing, not a
// regular file, read-only (by its permissions or the file system), locked by
// another program (an exclusive flock or a POSIX write lock), or an office
// program's lock file ".~lock." + name + "#" stands beside it. A caller that
// needs to tell a missing file apart checks that it exists first.
bool FileInUse(const QString& path);

} // namespace crix
