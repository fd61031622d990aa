#include "TestSupport.h"

#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace crix::test {

IsolatedSettings::IsolatedSettings()
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
}

IsolatedSettings::~IsolatedSettings()
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QDir::tempPath() + QStringLiteral("/crix-unused"));
}

void IsolatedSettings::set(const QMap<QString, QVariant>& values)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Harbex"), QStringLiteral("CRIX"));
    for (auto it = values.begin(); it != values.end(); ++it)
        s.setValue(it.key(), it.value());
    s.sync();
}

ScriptedDialogs::ScriptedDialogs()
{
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
    return {
        {QStringLiteral("ProgramLocation"), shareDir() + QLatin1Char('/')},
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

int nextShownPage(QSignalSpy& spy, int timeoutMs)
{
    const qsizetype before = spy.count();
    if (!QTest::qWaitFor([&] { return spy.count() > before; }, timeoutMs))
        return -1;
    return spy.last().at(1).toInt();
}

QString sourceDir()
{
    return QStringLiteral(CRIX_SOURCE_DIR);
}

QString shareDir()
{
    return QStringLiteral(CRIX_SHARE_DIR);
}

} // namespace crix::test
