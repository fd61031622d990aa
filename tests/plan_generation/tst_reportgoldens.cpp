// Every report layout generated from the golden organisation (a small print
// and design studio, goldens/organisation.sql over the delivered schema) as
// PDF, its text read back by pdftotext and compared with the committed
// goldens/<ReportID>.txt. The run leaves the five formats of every report in
// the build tree's report-samples-plan/.
//
// CRIX_UPDATE_GOLDENS=1 writes the golden files instead: do it on purpose
// only, and read the diff before committing it.
#include "LayoutFixture.h"

#include "reports/Typesetter.h"
#include "urLayouts.h"

#include <QDir>
#include <QFontDatabase>
#include <QtTest>

using namespace crix;
using namespace crix::reports;
using namespace crix::test;

namespace {

QString goldensFolder()
{
    return sourceDir() + QStringLiteral("/tests/plan_generation/goldens/");
}

QString samplesFolder()
{
    return QStringLiteral(CRIX_BINARY_DIR) + QStringLiteral("/report-samples-plan/");
}

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

std::vector<int> everyReport()
{
    std::vector<int> ids;
    for (const TReportTableEntry& e : reportTable())
        ids.push_back(e.id);
    return ids;
}

} // namespace

class TestReportGoldens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ensureReportFonts();
        // Italic text is measured with DejaVu's own slanted faces; without
        // them it is the upright face slanted, whose other widths move the
        // page breaks the goldens hold.
        for (const char* style : {"Oblique", "Bold Oblique"})
            QVERIFY2(QFontDatabase::styles(QStringLiteral("DejaVu Sans")).contains(QLatin1String(style)),
                     qPrintable(QStringLiteral("DejaVu Sans %1 must be installed (fonts-dejavu-extra; run "
                                               "scripts/install-deps.sh)").arg(QLatin1String(style))));
        m_db = std::make_unique<FixtureDatabase>(FixtureDatabase::Rows::Delivered,
                                                 readText(goldensFolder() + QStringLiteral("organisation.sql")));
        QDir(samplesFolder()).removeRecursively();
        QVERIFY(QDir().mkpath(samplesFolder()));
    }
    void cleanupTestCase() { m_db.reset(); }

    void reportMatchesItsGolden_data()
    {
        QTest::addColumn<int>("id");
        for (int id : reportLayoutIds())
            QTest::newRow(qPrintable(QString::number(id))) << id;
    }
    void reportMatchesItsGolden()
    {
        QFETCH(int, id);
        CRIX_REQUIRE_TOOL("pdftotext");
        auto layout = createReportLayout(id, m_db->connection());
        QVERIFY(layout);
        layout->setCheckedReports(everyReport());
        const ExportResult prepared = layout->prepareReport(kOrganization, kReportDate);
        QVERIFY2(prepared.ok(), qPrintable(prepared.message));
        for (ExportFormat f : kAllFormats) {
            const ExportResult r = layout->exportReport(f, reportFileName(samplesFolder(), layout->entry(), f));
            QVERIFY2(r.ok(), qPrintable(r.message));
        }
        const ToolRun run = runTool(findTool(QStringLiteral("pdftotext")),
                                    {reportFileName(samplesFolder(), layout->entry(), ExportFormat::Pdf), QStringLiteral("-")});
        QVERIFY2(run.ok(), run.err.constData());
        const QString actual = QString::fromUtf8(run.out);

        const QString golden = goldensFolder() + QString::number(id) + QStringLiteral(".txt");
        if (qEnvironmentVariable("CRIX_UPDATE_GOLDENS") == QLatin1String("1")) {
            QFile f(golden);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(actual.toUtf8());
            return;
        }
        QVERIFY2(QFile::exists(golden),
                 qPrintable(QStringLiteral("no golden text for report %1 (\"%2\"): run this test with CRIX_UPDATE_GOLDENS=1 "
                                           "to write %3, then read it before committing it")
                                .arg(id)
                                .arg(QString::fromUtf8(layout->entry().treeName), golden)));
        const QStringList want = readText(golden).split(QLatin1Char('\n'));
        const QStringList got = actual.split(QLatin1Char('\n'));
        for (int i = 0; i < std::min(want.size(), got.size()); ++i)
            QVERIFY2(want[i] == got[i], qPrintable(QStringLiteral("report %1, line %2:\n  golden: %3\n  now:    %4\n"
                                                                  "(CRIX_UPDATE_GOLDENS=1 rewrites the golden on purpose)")
                                                       .arg(id)
                                                       .arg(i + 1)
                                                       .arg(want[i], got[i])));
        QCOMPARE(got.size(), want.size());
    }

    // A golden whose layout is gone (or was renumbered) is never compared:
    // it must not linger as if it were checked.
    void everyGoldenBelongsToALayout()
    {
        const QList<int> ids = reportLayoutIds();
        for (const QString& name : QDir(goldensFolder()).entryList({QStringLiteral("*.txt")}, QDir::Files)) {
            bool number = false;
            const int id = name.chopped(4).toInt(&number);
            QVERIFY2(number && ids.contains(id), qPrintable(name + QStringLiteral(" has no report layout")));
        }
    }

private:
    std::unique_ptr<FixtureDatabase> m_db;
};

QTEST_MAIN(TestReportGoldens)
#include "tst_reportgoldens.moc"
