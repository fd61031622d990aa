#pragma once
// The list of installed program files with their creation times and version
// numbers. Each binary of the program carries a marker string written by the
// build ("CRIX-VERSION:<name>:<version>"); the list finds it in the file's
// bytes without loading the file.

#include <QString>
#include <QStringList>

namespace tools {

struct FileVersion {
    bool found = false;
    quint32 fileMS = 0, fileLS = 0;       // packed as major<<16|minor, release<<16|build
    quint32 productMS = 0, productLS = 0;
};

// The marker of a file; found is false when it has none or cannot be read.
FileVersion readFileVersion(const QString& path);
// "%d.%d.%d.%d" of the packed parts, each unsigned.
QString formatVersion(quint32 ms, quint32 ls);

// One mask: the folder and the name pattern in it.
struct FileMask {
    QString folder;
    QString pattern;
};

// The masks of an installation: the program and its libraries in the
// program's own folder and in the library folder beside it, and the help
// topics of the program folder.
QList<FileMask> installedFileMasks(const QString& programLocation, const QString& executableFolder);

// The entries of every mask, in order: for a file its name, "     Created: "
// with the local time and zone when the file system keeps one, the file and
// product versions when it has a marker, and an empty line; a folder whose
// name matches adds an empty line and its path and is listed in turn. Links
// are not followed, so a loop of folders cannot make the list endless.
QString ListCRIXFiles(const FileMask& mask);
QString ReadStoredData(const QString& programLocation, const QString& executableFolder);

} // namespace tools
