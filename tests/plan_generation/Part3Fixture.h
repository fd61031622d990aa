#pragma once
// The plan generation window on a program of its own: settings pointing at
// a temporary folder, the delivered plan database there with the report
// fixture's rows, an empty reports folder, scripted dialogs, a print sink
// that counts what would have been printed, and a receiver of the part
// messages.

#include "ExternalTools.h"
#include "PartMessageRecorder.h"
#include "TestSupport.h"

#include "CheckNode.h"
#include "CheckTree.h"
#include "PrintSink.h"
#include "uPart3.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace crix::test {

inline QString reportFixture(const QString& name)
{
    return sourceDir() + QStringLiteral("/tests/fixtures/reports/") + name;
}

class CountingPrintSink : public generation::PrintSink {
public:
    CountingPrintSink() { generation::setPrintSinkForTesting(this); }
    ~CountingPrintSink() override { generation::setPrintSinkForTesting(nullptr); }
    generation::PrintResult print(const QString& file, const QString& printer) override
    {
        printed << file, printers << printer;
        return {};
    }
    // How often each file was printed, by its base name.
    QMap<QString, int> counts() const
    {
        QMap<QString, int> out;
        for (const QString& f : printed)
            ++out[QFileInfo(f).completeBaseName()];
        return out;
    }
    QStringList printed;
    QStringList printers;
};

class Part3Program {
public:
    explicit Part3Program(const QMap<QString, QVariant>& overrides = {})
    {
        const QString db = installDeliveredDatabase(iso.folder());
        QFile sql(reportFixture(QStringLiteral("fixture.sql")));
        if (!sql.open(QIODevice::ReadOnly))
            qFatal("cannot read the report fixture");
        const ToolRun run = runTool(findTool(QStringLiteral("sqlite3")), {db}, 60000, sql.readAll());
        if (!run.ok() || !run.err.isEmpty())
            qFatal("the report fixture does not load: %s", run.err.constData());
        auto values = installedSettings(iso.folder());
        values[QStringLiteral("Organization")] = QStringLiteral("Greenway Print & Design Ltd");
        // Letter, whatever the machine's locale: the attached documents of
        // the fixtures are Letter pages.
        values[QStringLiteral("PaperSize")] = 1;
        for (auto it = overrides.begin(); it != overrides.end(); ++it)
            values[it.key()] = it.value();
        iso.set(values);
        reports = iso.folder() + QStringLiteral("/reports/");
        QDir().mkpath(reports);
        databasePath = db;
    }

    // The window, docked nowhere, shown at a size a user has.
    TfrmPart3* open(bool viewer = true)
    {
        window = std::make_unique<TfrmPart3>();
        frmPart3 = window.get();
        window->FPdfAvailable = viewer;
        window->resize(1024, 768);
        window->show();
        return window.get();
    }
    void close()
    {
        window.reset();
    }

    QString reportFile(const QString& name, const QString& extension = QStringLiteral(".pdf")) const
    {
        return reports + name + extension;
    }
    // A value of the plan database, read on a connection of the test's own.
    QVariant scalar(const QString& sql) const
    {
        QVariant out;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("part3-test-read"));
            db.setDatabaseName(databasePath);
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(sql) && q.next())
                    out = q.value(0);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("part3-test-read"));
        return out;
    }
    void exec(const QString& sql) const
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("part3-test-write"));
            db.setDatabaseName(databasePath);
            if (!db.open() || !QSqlQuery(db).exec(sql))
                qFatal("cannot run %s", qPrintable(sql));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("part3-test-write"));
    }

    // The window: the one opened here, else the one the main window made.
    TfrmPart3* current() const { return window ? window.get() : frmPart3; }
    // The report node of that ReportID in the window's tree.
    CheckNode* node(int reportId) const
    {
        for (CheckNode* n : current()->tvReportList->nodes())
            if (n->level() == 2 && n->rec().ID == reportId)
                return n;
        return nullptr;
    }
    // Ticks the reports (page 2 must be shown).
    void tick(const QList<int>& ids) const
    {
        for (int id : ids)
            if (CheckNode* n = node(id))
                current()->tvReportList->hitNode(n, Qt::NoModifier);
    }

    IsolatedSettings iso;
    ScriptedDialogs dialogs;
    RecordingReceiver receiver;
    CountingPrintSink sink;
    QString reports;
    QString databasePath;
    std::unique_ptr<TfrmPart3> window;
};

} // namespace crix::test
