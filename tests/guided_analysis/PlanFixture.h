#pragma once
// A copy of the delivered plan database in a user's data folder of its own,
// the settings that point at it, scripted message dialogs, and the data
// module connected to it; with helpers that run SQL on its connection.

#include "TestSupport.h"
#include "udCRIXData.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

namespace crix::test {

class PlanHost : public ICRIXDataModuleHost {
public:
    bool autoEdit() const override { return false; }
    void setOtherIndustryVisible(bool) override {}
};

struct PlanCopy {
    PlanCopy()
    {
        QDir().mkpath(dir.path() + QStringLiteral("/data"));
        const QString path = dir.path() + QStringLiteral("/data/crix2.mdb");
        if (!QFile::copy(shareDir() + QStringLiteral("/database/crix2.mdb"), path))
            qFatal("cannot copy the delivered database");
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        settings.set(installedSettings(dir.path()));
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
    int insert(const QString& statement, const QVariantList& values = {}) const { return run(statement, values).lastInsertId().toInt(); }

    QTemporaryDir dir;
    IsolatedSettings settings;
    ScriptedDialogs dialogs;
    PlanHost host;
    std::unique_ptr<TCRIXDataModule> dm;
};

} // namespace crix::test
