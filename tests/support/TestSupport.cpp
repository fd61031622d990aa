/*
 * Gives each test its own settings store and program folder, and lets tests answer message dialogs
 * from a script. IsolatedSettings points the user-scope INI path of QSettings into its temporary
 * folder, resets the settings and notices layers, and sets the program folder to a per-test folder
 * of links into the build's share folder; its destructor undoes each step. installedSettings
 * builds the values an installed program stores and reuses that same program folder, and
 * installDeliveredDatabase copies the delivered database into base/data once. ScriptedDialogs
 * installs a message handler for its lifetime that records each message and hands out the next
 * scripted answer.
 */
#include "TestSupport.h"

#include <QFileInfo>

#include "settings/Settings.h"
#include "settings/UserNotices.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace crix::test {

namespace {
// A program folder of the test's own: the program's read-only folders of the
// build are linked in, and what the program writes there (the error log)
// stays in the test's temporary folder.
QString makeProgramFolder(const QString& base)
{
    const QString folder = base + QStringLiteral("/program");
    // The folder is built only once per base. A second call, such as the one installedSettings
    // makes after the constructor, finds it and just returns the path.
    if (!QDir(folder).exists()) {
        QDir().mkpath(folder);
        const QDir share(shareDir());
        for (const QString& entry : share.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            // Each entry except logs is linked. A link that cannot be made, for example because
            // the name already exists, is ignored.
            if (entry != QLatin1String("logs"))
                QFile::link(share.filePath(entry), folder + QLatin1Char('/') + entry);
        }
    }
    // Returned with a trailing slash, the form in which folder settings are stored.
    return folder + QLatin1Char('/');
}
} // namespace

IsolatedSettings::IsolatedSettings()
{
    // The path is redirected first and the layers are reset after it, so nothing read from an
    // earlier test's file carries into this one.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    Settings::resetForTesting();
    UserNotices::resetForTesting();
    Settings::setProgramFolder(makeProgramFolder(m_dir.path()));
}

IsolatedSettings::~IsolatedSettings()
{
    // Pointed at a folder no test uses rather than left at m_dir, because the QTemporaryDir member
    // removes m_dir once this body has run.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QDir::tempPath() + QStringLiteral("/crix-unused"));
    Settings::resetForTesting();
    UserNotices::resetForTesting();
    Settings::setProgramFolder(QString());
}

QString IsolatedSettings::fileName() const
{
    return Settings::fileName();
}

void IsolatedSettings::set(const QMap<QString, QVariant>& values)
{
    Settings s;
    // Every value goes through toString, so an int such as 1400 is stored as the text 1400.
    for (auto it = values.begin(); it != values.end(); ++it)
        s.writeString(it.key(), it.value().toString());
    s.flush();
}

void IsolatedSettings::writeRaw(const QByteArray& bytes)
{
    // The folder of the settings file may not exist yet if nothing has been written, so it is
    // created first. A file that cannot be opened is left as it was, without a report.
    QDir().mkpath(QFileInfo(fileName()).absolutePath());
    QFile f(fileName());
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray IsolatedSettings::readRaw() const
{
    QFile f(fileName());
    // An absent or unreadable file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ScriptedDialogs::ScriptedDialogs()
{
    // The handler captures this, so the destructor must clear it before the object goes. Answers
    // are taken first in, first out, and OK is returned once the script is used up.
    setMessageHandler([this](const MessageRecord& r) {
        m_shown.append(r);
        return m_answers.isEmpty() ? MsgResult::OK : m_answers.takeFirst();
    });
}

ScriptedDialogs::~ScriptedDialogs()
{
    clearMessageHandler();
}

QMap<QString, QVariant> installedSettings(const QString& base)
{
    // ProgramLocation comes from makeProgramFolder, so with an IsolatedSettings folder as base it
    // names the same folder the constructor set.
    return {
        {QStringLiteral("ProgramLocation"), makeProgramFolder(base)},
        {QStringLiteral("DatabaseLocation"), base + QStringLiteral("/data/")},
        {QStringLiteral("ReportLocation"), base + QStringLiteral("/reports/")},
        {QStringLiteral("BackupLocation"), base + QStringLiteral("/backups")},
        {QStringLiteral("SaveMenuLocation"), 1},
        {QStringLiteral("AutoEdit"), 0},
        {QStringLiteral("FullCheck"), 1},
        {QStringLiteral("ShowHint"), 1},
        {QStringLiteral("Dictionary"), 1},
        {QStringLiteral("NumLogSheets"), 1},
        {QStringLiteral("PartNo"), 1},
        {QStringLiteral("Menu1"), 1400},
        {QStringLiteral("Menu2"), 2400},
        {QStringLiteral("Menu3"), 3400},
        {QStringLiteral("Menu4"), 4400},
        {QStringLiteral("Menu5"), 5400},
        {QStringLiteral("Play"), 3},
        {QStringLiteral("DVCountry"), 1},
    };
}

QString installDeliveredDatabase(const QString& base)
{
    const QString path = base + QStringLiteral("/data/crix2.mdb");
    // An existing copy is kept, so a second call never overwrites a database a test has changed.
    if (!QFile::exists(path)) {
        QDir().mkpath(base + QStringLiteral("/data"));
        if (!QFile::copy(shareDir() + QStringLiteral("/database/crix2.mdb"), path))
            qFatal("cannot copy the delivered database to %s", qPrintable(path));
        // The copy is made readable and writable by the owner, whatever permissions the delivered
        // file carries.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return path;
}

int nextShownPage(QSignalSpy& spy, int timeoutMs)
{
    // The count is taken before waiting, so only a signal that arrives after this call counts.
    const qsizetype before = spy.count();
    if (!QTest::qWaitFor([&] { return spy.count() > before; }, timeoutMs))
        return -1;
    // The page id is the second argument of the latest recorded signal, which is not the first new
    // one when several arrive.
    return spy.last().at(1).toInt();
}

QString sourceDir()
{
    // CRIX_SOURCE_DIR and CRIX_SHARE_DIR are macros the build must define; their text is returned
    // unchanged.
    return QStringLiteral(CRIX_SOURCE_DIR);
}

QString shareDir()
{
    return QStringLiteral(CRIX_SHARE_DIR);
}

} // namespace crix::test
