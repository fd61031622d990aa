#include "settings/Settings.h"

#include "settings/IniDocument.h"
#include "settings/UserNotices.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSettings>

namespace crix {

namespace {

bool g_failOpen = false;
bool g_failWrite = false;
bool g_lastWriteOk = true;
QString g_programFolder;
// The settings file's path, found once: a QSettings made to learn it checks
// four files on disk each time, and the start asked for it about ten times.
QString g_fileName;

// Larger than any settings file the program writes by far; a file this big is
// not read (and so never written over).
constexpr qint64 kMaxFileSize = 32 * 1024 * 1024;
// Bad lines listed by name in the message; the rest are counted.
constexpr int kListedProblems = 5;

// What the process knows of one settings file: its lines as last read, and
// the values written this session that are not in the file yet.
struct FileState {
    bool loaded = false;
    bool exists = false;
    bool unreadable = false;
    QByteArray bytes;
    IniDocument doc;
    QHash<QString, std::optional<QString>> pending; // nullopt: removed
};

QHash<QString, FileState>& files()
{
    static QHash<QString, FileState> f;
    return f;
}

void tellProblems(const QString& path, const IniDocument& doc)
{
    QStringList listed;
    QCryptographicHash id(QCryptographicHash::Sha1);
    for (const IniDocument::Problem& p : doc.problems()) {
        id.addData((p.text + QLatin1Char('\n') + p.reason + QLatin1Char('\n')).toUtf8());
        if (listed.size() < kListedProblems)
            listed << QStringLiteral("line %1: %2\r    (%3)").arg(p.line).arg(p.text, p.reason);
    }
    if (listed.isEmpty())
        return;
    id.addData(QByteArray::number(doc.problemCount()));
    const qsizetype more = doc.problemCount() - listed.size();
    QString text = QStringLiteral("Some lines of your settings file could not be used:\r%1\r\r").arg(path)
        + listed.join(QLatin1Char('\r'));
    if (more > 0)
        text += QStringLiteral("\r... and %1 more lines.").arg(more);
    text += QStringLiteral("\r\rCRIX uses its default values for whatever those lines were meant to set. "
                           "It leaves the lines in the file as they are.");
    UserNotices::add(QStringLiteral("settings-lines:") + path + QLatin1Char('\n') + QString::fromLatin1(id.result().toHex()),
                     text);
}

QString tellUnreadable(const QString& path, const QString& why)
{
    const QString text = QStringLiteral("Your settings file could not be read:\r%1\r(%2)\r\r"
                                        "CRIX starts with its default settings and does not write to that file, so "
                                        "what it holds is kept. Changes you make now last until CRIX is closed.")
                             .arg(path, why);
    UserNotices::add(QStringLiteral("settings-unreadable:") + path, text);
    return text;
}

QString tellUnwritable(const QString& path, const QString& what = QString())
{
    const QString text = (what.isEmpty() ? QStringLiteral("Your settings could not be saved to:\r%1\r\r"
                                                          "CRIX goes on with the settings it has in memory, but "
                                                          "changes made now will be gone the next time CRIX starts.")
                                         : what)
                             .arg(path)
        + QStringLiteral(" Check that you may write to that folder.");
    UserNotices::add(QStringLiteral("settings-unwritable:") + path, text);
    return text;
}

// A settings file that is there but holds nothing (emptied by a full disk or
// by hand) would otherwise turn every preference back to its default without
// a word.
void tellEmpty(const QString& path)
{
    UserNotices::add(QStringLiteral("settings-empty:") + path,
                     QStringLiteral("Your settings file was empty:\r%1\r\r"
                                    "CRIX uses its default settings and writes them into that file. You can change "
                                    "them again in Part T, Tools & Preferences.")
                         .arg(path));
}

// Brings the state up to date with the file on disk.
FileState& load(const QString& path)
{
    FileState& st = files()[path];
    if (g_failOpen) {
        if (!st.unreadable)
            tellUnreadable(path, QStringLiteral("it cannot be opened"));
        st.loaded = true;
        st.unreadable = true;
        st.exists = true;
        st.doc = IniDocument();
        return st;
    }
    // Opened straight away: the file is read each time a settings object is
    // made, and asking first whether it is there cost two more system calls
    // each time. Only when it cannot be opened is it looked at to say why.
    QString why;
    QByteArray bytes;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        if (f.size() > kMaxFileSize)
            why = QStringLiteral("the file is %1 MB long, far too long for a settings file").arg(f.size() >> 20);
        else
            bytes = f.readAll();
    } else {
        const QFileInfo info(path);
        if (!info.exists()) {
            if (!st.loaded || st.exists || st.unreadable) {
                st.exists = false;
                st.unreadable = false;
                st.bytes.clear();
                st.doc = IniDocument();
            }
            st.loaded = true;
            return st;
        }
        why = info.isDir() ? QStringLiteral("a folder has the name of the file") : f.errorString();
    }
    if (!why.isEmpty()) {
        st.loaded = true;
        st.exists = true;
        st.bytes.clear();
        st.doc = IniDocument();
        if (!st.unreadable)
            tellUnreadable(path, why);
        st.unreadable = true;
        return st;
    }
    if (st.loaded && st.exists && !st.unreadable && bytes == st.bytes)
        return st;
    st.loaded = true;
    st.exists = true;
    st.unreadable = false;
    st.bytes = bytes;
    st.doc = IniDocument::parse(bytes);
    if (bytes.trimmed().isEmpty())
        tellEmpty(path);
    tellProblems(path, st.doc);
    return st;
}

// The file as an object read it when it was made (or last flushed): the
// values read and written through one short-lived object do not read the
// file again each (the start read it some sixty times).
FileState& opened(const QString& path)
{
    FileState& st = files()[path];
    return st.loaded ? st : load(path);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    if (g_failWrite || g_failOpen)
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile f(path);
    // A folder the user may not write to can still hold a file they may
    // write: then the file is written in place.
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

QString formDescription(const SettingDef& def, bool isBool)
{
    if (isBool)
        return QStringLiteral("0 (off) or 1 (on)");
    if (def.minimum == INT_MIN && def.maximum == INT_MAX)
        return QStringLiteral("a whole number");
    if (def.maximum == INT_MAX)
        return QStringLiteral("a whole number of %1 or more").arg(def.minimum);
    return QStringLiteral("a whole number from %1 to %2").arg(def.minimum).arg(def.maximum);
}

} // namespace

Settings::Settings() : m_path(fileName())
{
    load(m_path);
}

Settings::~Settings()
{
    if (m_wrote && !flush() && !load(m_path).unreadable)
        tellUnwritable(m_path);
}

QString Settings::fileName()
{
    // The folder follows QSettings::setPath() (the tests use it, and then
    // call resetForTesting()) without letting QSettings read the real file:
    // the probe's file does not exist.
    if (g_fileName.isEmpty()) {
        const QString probe = QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Harbex"),
                                        QStringLiteral("CRIX-path-probe"))
                                  .fileName();
        g_fileName = QFileInfo(probe).absolutePath() + QStringLiteral("/CRIX.ini");
    }
    return g_fileName;
}

void Settings::setProgramFolder(const QString& folder)
{
    g_programFolder = folder;
}

QString Settings::programFolder()
{
    if (!g_programFolder.isEmpty() || !QCoreApplication::instance())
        return g_programFolder;
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/crix")) + QLatin1Char('/');
}

QString Settings::packagedDefault(const SettingDef& def)
{
    return expandDefault(QString::fromLatin1(def.packagedDefault), programFolder());
}

bool Settings::isOpen() const
{
    return !load(m_path).unreadable;
}

std::optional<QString> Settings::raw(const QString& name) const
{
    FileState& st = opened(m_path);
    auto it = st.pending.find(name);
    if (it != st.pending.end())
        return *it;
    return st.doc.value(name);
}

bool Settings::valueExists(const QString& name) const
{
    return raw(name).has_value();
}

int Settings::checkedInteger(const SettingDef& def, bool isBool) const
{
    const std::optional<QString> v = raw(def.name());
    const int fallback = packagedDefault(def).toInt();
    if (!v)
        return fallback;
    bool ok = false;
    const int i = v->trimmed().toInt(&ok);
    if (ok && i >= def.minimum && i <= def.maximum)
        return i;
    const QString shown = v->size() > 40 ? v->left(37) + QStringLiteral("...") : *v;
    UserNotices::add(QStringLiteral("settings-value:%1=%2").arg(def.name(), *v),
                     QStringLiteral("The setting %1 in your settings file\r%2\rholds \"%3\", which is not %4.\r"
                                    "CRIX uses %5 instead.")
                         .arg(def.name(), m_path, shown, formDescription(def, isBool),
                              isBool ? (fallback ? QStringLiteral("1 (on)") : QStringLiteral("0 (off)"))
                                     : QString::number(fallback)));
    return fallback;
}

QString Settings::value(const setting::Key<QString>& key) const
{
    const std::optional<QString> v = raw(key.name());
    return v ? *v : packagedDefault(*key.def);
}

bool Settings::value(const setting::Key<bool>& key) const
{
    return checkedInteger(*key.def, true) != 0;
}

int Settings::value(const setting::Key<int>& key) const
{
    return checkedInteger(*key.def, false);
}

void Settings::setValue(const setting::Key<QString>& key, const QString& value)
{
    writeString(key.name(), value);
}

void Settings::setValue(const setting::Key<bool>& key, bool value)
{
    writeBool(key.name(), value);
}

void Settings::setValue(const setting::Key<int>& key, int value)
{
    writeInteger(key.name(), value);
}

QString Settings::readString(const QString& name) const
{
    return raw(name).value_or(QString());
}

bool Settings::readBool(const QString& name) const
{
    return readInteger(name) != 0;
}

int Settings::readInteger(const QString& name) const
{
    const std::optional<QString> v = raw(name);
    if (!v)
        throw SettingsError(QStringLiteral("The setting \"%1\" is missing.").arg(name));
    bool ok = false;
    const int i = v->trimmed().toInt(&ok);
    if (!ok)
        throw SettingsError(
            QStringLiteral("The setting \"%1\" holds \"%2\", which is not a whole number.").arg(name, *v));
    return i;
}

void Settings::writeString(const QString& name, const QString& value)
{
    opened(m_path).pending.insert(name, value);
    m_wrote = true;
}

void Settings::writeBool(const QString& name, bool value)
{
    writeString(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void Settings::writeInteger(const QString& name, int value)
{
    writeString(name, QString::number(value));
}

void Settings::deleteValue(const QString& name)
{
    opened(m_path).pending.insert(name, std::nullopt);
    m_wrote = true;
}

bool Settings::flush()
{
    FileState& st = load(m_path);
    m_wrote = false;
    if (st.pending.isEmpty())
        return true;
    if (st.unreadable) {
        // What the file holds is unknown: writing it would lose it.
        g_lastWriteOk = false;
        return false;
    }
    IniDocument doc = st.doc;
    for (auto it = st.pending.begin(); it != st.pending.end(); ++it) {
        if (it.value())
            doc.setValue(it.key(), *it.value());
        else
            doc.remove(it.key());
    }
    const QByteArray bytes = doc.serialize();
    if (!writeFile(m_path, bytes)) {
        g_lastWriteOk = false;
        return false;
    }
    st.bytes = bytes;
    st.doc = std::move(doc);
    st.exists = true;
    st.pending.clear();
    g_lastWriteOk = true;
    return true;
}

QString Settings::tellWriteFailure(const QString& what)
{
    const QString path = fileName();
    FileState& st = load(path);
    return st.unreadable ? tellUnreadable(path, QStringLiteral("it cannot be opened")) : tellUnwritable(path, what);
}

bool Settings::lastWriteSucceeded()
{
    return g_lastWriteOk;
}

void Settings::setOpenFailureForTesting(bool fail)
{
    g_failOpen = fail;
}

void Settings::setWriteFailureForTesting(bool fail)
{
    g_failWrite = fail;
}

void Settings::resetForTesting()
{
    files().clear();
    g_fileName.clear();
    g_lastWriteOk = true;
}

} // namespace crix
