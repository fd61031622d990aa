/*
 * Lists the installed program files with their creation times and the version read from a marker
 * string inside each binary. installedFileMasks names the folders and name patterns of an
 * installation; ReadStoredData and ListCRIXFiles walk each mask through listInto, which descends
 * into matching folders and calls readFileVersion for every file. readFileVersion scans the file's
 * bytes in blocks for the marker and packs the version text into two 32-bit halves with pack;
 * formatVersion turns such halves back into dotted text. The set of visited folders is shared only
 * within the walk of one mask.
 */
#include "VersionList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QTimeZone>

namespace tools {

namespace {

// Made at run time, so this file's code holds no complete copy of it.
const QByteArray& marker()
{
    // Built once, on the first call, and then reused by every search in readFileVersion.
    static const QByteArray m = QByteArray("CRIX-") + QByteArray("VERSION:");
    return m;
}

// "3.0.1.12" -> (3<<16|0, 1<<16|12); missing parts are 0.
void pack(const QString& version, quint32& ms, quint32& ls)
{
    // Parts past the fourth are ignored and each part is cut to 16 bits. For example, "2.5" gives
    // v = {2,5,0,0}, so ms = 131077 and ls = 0; "70000" becomes 4464, and a part that is not a
    // number reads as 0.
    const QStringList parts = version.split(QLatin1Char('.'));
    quint32 v[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        v[i] = parts[i].toUInt() & 0xFFFF;
    ms = v[0] << 16 | v[1];
    ls = v[2] << 16 | v[3];
}

QString createdLine(const QFileInfo& fi)
{
    // An invalid birth time means the file system records none, and the Created line is then left
    // out of the entry.
    const QDateTime born = fi.birthTime();
    if (!born.isValid())
        return {};
    const QDateTime local = born.toLocalTime();
    // The C locale keeps the month abbreviation the same whatever the user's locale is.
    return QStringLiteral("     Created: ") + QLocale::c().toString(local, QStringLiteral("dd MMM yyyy HH:mm"))
           + QLatin1Char(' ') + local.timeZoneAbbreviation() + QLatin1Char('\n');
}

// For each file this appends one multi-line entry and then an empty string. For a matching folder
// it appends an empty string and the folder's path, and then lists the folder's contents in turn.
void listInto(const QString& folder, const QString& pattern, QStringList& out, QSet<QString>& visited)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    // The canonical path resolves ".." and links, so a folder reached twice during one walk is
    // listed only once.
    const QString canonical = dir.canonicalPath();
    if (visited.contains(canonical))
        return;
    visited.insert(canonical);
    // The name pattern filters folders as well as files, so only matching folders are descended:
    // with "*.html", a folder named "images" is skipped.
    const QFileInfoList entries = dir.entryInfoList({pattern},
                                                    QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System
                                                        | QDir::NoSymLinks,
                                                    QDir::Name);
    for (const QFileInfo& fi : entries) {
        if (fi.fileName().startsWith(QLatin1Char('.')))
            continue;
        if (fi.isDir()) {
            out << QString() << fi.absoluteFilePath();
            listInto(fi.absoluteFilePath(), pattern, out, visited);
            continue;
        }
        QString entry = fi.fileName() + QLatin1Char('\n') + createdLine(fi);
        const FileVersion v = readFileVersion(fi.absoluteFilePath());
        if (v.found)
            entry += QStringLiteral("     File Version: ") + formatVersion(v.fileMS, v.fileLS) + QLatin1Char('\n')
                     + QStringLiteral("     Product Version: ") + formatVersion(v.productMS, v.productLS)
                     + QLatin1Char('\n');
        // Chopping drops the entry's last newline. The empty string appended after it becomes the
        // blank line between entries once the list is joined with '\n'.
        entry.chop(1);
        out << entry << QString();
    }
}

} // namespace

QString formatVersion(quint32 ms, quint32 ls)
{
    return QStringLiteral("%1.%2.%3.%4").arg(ms >> 16).arg(ms & 0xFFFF).arg(ls >> 16).arg(ls & 0xFFFF);
}

FileVersion readFileVersion(const QString& path)
{
    FileVersion v;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return v;
    // Read in blocks that overlap by the marker's greatest length, so a
    // marker across two blocks is still found.
    constexpr qint64 kBlock = 1 << 20;
    constexpr int kTail = 256;
    QByteArray carry;
    while (!f.atEnd()) {
        // carry holds the last kTail bytes of the previous block, so a marker that starts there is
        // searched again together with the new bytes.
        const QByteArray block = carry + f.read(kBlock);
        // Every occurrence: this reader's own copy of the prefix is in the
        // file too, without a name and version after it.
        for (qsizetype at = block.indexOf(marker()); at >= 0; at = block.indexOf(marker(), at + 1)) {
            QByteArray rest = block.mid(at + marker().size(), kTail);
            // When no NUL follows within kTail bytes and the file goes on, the next kTail bytes
            // are added. The position is then restored so the block loop reads on from where it
            // was.
            if (rest.indexOf('\0') < 0 && !f.atEnd()) {
                const qint64 pos = f.pos();
                rest += f.read(kTail);
                f.seek(pos);
            }
            rest.truncate(rest.indexOf('\0') < 0 ? rest.size() : rest.indexOf('\0'));
            // <name>:<version>
            const QString text = QString::fromLatin1(rest);
            if (!text.contains(QLatin1Char(':')))
                continue;
            const QString version = text.section(QLatin1Char(':'), -1);
            if (version.isEmpty() || !version.at(0).isDigit())
                continue;
            v.found = true;
            pack(version, v.fileMS, v.fileLS);
            // Only one version is stored, so the product version repeats the file version.
            v.productMS = v.fileMS;
            v.productLS = v.fileLS;
            return v;
        }
        carry = block.right(kTail);
    }
    return v;
}

// The masks come in this order: the executable named crix, the libraries beside it, the libraries
// in the sibling lib folder (for example "/opt/x/bin/../lib" cleans to "/opt/x/lib"), then the
// help pages. An empty folder argument drops its masks.
QList<FileMask> installedFileMasks(const QString& programLocation, const QString& executableFolder)
{
    QList<FileMask> masks;
    if (!executableFolder.isEmpty()) {
        masks << FileMask{executableFolder, QStringLiteral("crix")};
        masks << FileMask{executableFolder, QStringLiteral("lib*crix*.so*")};
        const QString libs = QDir(executableFolder).absoluteFilePath(QStringLiteral("../lib"));
        masks << FileMask{QDir::cleanPath(libs), QStringLiteral("lib*crix*.so*")};
    }
    if (!programLocation.isEmpty())
        masks << FileMask{QDir(programLocation).filePath(QStringLiteral("help")), QStringLiteral("*.html")};
    return masks;
}

QString ListCRIXFiles(const FileMask& mask)
{
    QStringList out;
    QSet<QString> visited;
    listInto(mask.folder, mask.pattern, out, visited);
    return out.join(QLatin1Char('\n'));
}

// Each mask gets its own visited set, so a folder covered by two masks is listed under both. A
// mask that yields nothing adds no blank gap to the text.
QString ReadStoredData(const QString& programLocation, const QString& executableFolder)
{
    QStringList parts;
    for (const FileMask& m : installedFileMasks(programLocation, executableFolder)) {
        QStringList out;
        QSet<QString> visited;
        listInto(m.folder, m.pattern, out, visited);
        if (!out.isEmpty())
            parts << out.join(QLatin1Char('\n'));
    }
    return parts.join(QLatin1Char('\n'));
}

} // namespace tools
