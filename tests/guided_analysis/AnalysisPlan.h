#pragma once
// A copy of the delivered plan database in a temporary user's data folder,
// the data module on it, scripted message dialogs, and small helpers to set
// up rows and read them back.
#include "TestSupport.h"
#include "udCRIXData.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

namespace analysis_test {

class Host : public ICRIXDataModuleHost {
public:
    bool autoEdit() const override { return false; }
    void setOtherIndustryVisible(bool) override {}
};

struct Plan {
    Plan()
    {
        QDir().mkpath(dir.path() + QStringLiteral("/data"));
        const QString path = dir.path() + QStringLiteral("/data/crix2.mdb");
        if (!QFile::copy(crix::test::shareDir() + QStringLiteral("/database/crix2.mdb"), path))
            qFatal("cannot copy the delivered database");
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        settings.set(crix::test::installedSettings(dir.path()));
        dm = std::make_unique<TCRIXDataModule>(nullptr, &host);
        if (!dm->isConnected())
            qFatal("the data module did not connect");
    }
    QSqlQuery run(const QString& statement, const QVariantList& values = {}) const
    {
        QSqlQuery q(QSqlDatabase::database(TCRIXDataModule::connectionName()));
        q.prepare(statement);
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec())
            qFatal("%s: %s", qPrintable(statement), qPrintable(q.lastError().text()));
        return q;
    }
    QVariant scalar(const QString& statement, const QVariantList& values = {}) const
    {
        QSqlQuery q = run(statement, values);
        return q.next() ? q.value(0) : QVariant();
    }
    // The first column of every row, joined by commas.
    QString column(const QString& statement, const QVariantList& values = {}) const
    {
        QSqlQuery q = run(statement, values);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out.join(QLatin1Char(','));
    }
    int insert(const QString& statement, const QVariantList& values = {}) const { return run(statement, values).lastInsertId().toInt(); }
    int staff(const QString& last, const QString& first, int ceo = 0, int responsibility = 0) const
    {
        return insert(QStringLiteral("INSERT INTO KeyStaff (LastName, FirstName, CEO, DRResponsibility) VALUES (?, ?, ?, ?)"),
                      {last, first, ceo, responsibility});
    }
    int category(const QString& name) const { return insert(QStringLiteral("INSERT INTO FunctionCats (FunctionCat) VALUES (?)"), {name}); }
    int function(int category, const QString& name, bool critical = true, int timing = 0, int impact = 0) const
    {
        return insert(QStringLiteral("INSERT INTO BizFunctions (FunctionCatID, BizFunction, Critical, TimingID, ImpactID) VALUES (?, ?, ?, ?, ?)"),
                      {category, name, critical ? -1 : 0, timing, impact});
    }
    // A statement that fails while it writes the row the condition names.
    void failOn(const QString& event, const QString& table, const QString& condition) const
    {
        run(QStringLiteral("CREATE TEMP TRIGGER injected BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                .arg(event, table, condition));
    }
    void healed() const { run(QStringLiteral("DROP TRIGGER injected")); }
    // The texts of the messages shown so far.
    QStringList messages() const
    {
        QStringList out;
        for (const crix::MessageRecord& r : dialogs.shown())
            out << r.text;
        return out;
    }

    QTemporaryDir dir;
    crix::test::IsolatedSettings settings;
    crix::test::ScriptedDialogs dialogs;
    Host host;
    std::unique_ptr<TCRIXDataModule> dm;
};

} // namespace analysis_test
