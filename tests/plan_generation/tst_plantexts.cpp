// The plan's fixed texts tell the story the training and the Resource Guide
// tell: the same schedule of checks, the same damage assessment before the
// decision to activate, the same place the key employees report to. Each
// claim is looked for in the generated report, the training page and the
// guide, each in the section that should say it.
#include "LayoutFixture.h"

#include "reports/Typesetter.h"
#include "richtext/Rtf.h"
#include "urFrame.h"
#include "urLayouts.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

using namespace crix;
using namespace crix::reports;
using namespace crix::test;

namespace {

QString readSource(const QString& path)
{
    QFile f(sourceDir() + QLatin1Char('/') + path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The text a reader sees: a plan report as it prints ("plan:15"), a training
// page ("training:1432"), an appendix document ("guide:crix-resource-guide-3"),
// its lines joined by blanks.
QString readerText(const QString& source)
{
    const QString kind = source.section(QLatin1Char(':'), 0, 0), name = source.section(QLatin1Char(':'), 1);
    QString text;
    if (kind == QLatin1String("plan")) {
        FixtureDatabase db;
        auto layout = createReportLayout(name.toInt(), db.connection());
        if (layout && layout->prepareReport(kOrganization, kReportDate).ok())
            text = layout->QuickRep1.prepared().plainText();
    } else if (kind == QLatin1String("training")) {
        QTextDocument doc;
        rtf::load(&doc, readSource(QStringLiteral("resources/crix_part1/strings/") + name + QStringLiteral(".rtf")));
        text = doc.toPlainText();
    } else {
        QTextDocument doc;
        doc.setHtml(readSource(QStringLiteral("resources/appendices/documents/") + name + QStringLiteral(".html")));
        text = doc.toPlainText();
    }
    return text.simplified();
}

} // namespace

class TestPlanTexts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ensureReportFonts(); }

    void oneStory_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("from");  // the section: from this text ...
        QTest::addColumn<QString>("to");    // ... to this one ("": the end)
        QTest::addColumn<QString>("says");  // a pattern, any case

        // A restore is tested every month, the archived media with it.
        QTest::newRow("monthly restore: plan") << "plan:16" << "Monthly Procedures:" << "Quarterly Procedures:"
                                               << "restore .* check that the media can be read; then archive";
        QTest::newRow("monthly restore: training") << "training:1429" << "" << "" << "test a restore every month";
        QTest::newRow("monthly restore: guide") << "guide:crix-resource-guide-4" << "Every month" << "Every quarter" << "restor";
        // The emergency pack is checked every quarter.
        QTest::newRow("quarterly pack: plan") << "plan:16" << "Quarterly Procedures:" << "Annual Procedures:" << "emergency pack";
        QTest::newRow("quarterly pack: training") << "training:1432" << "emergency pack" << "" << "check it every quarter";
        QTest::newRow("quarterly pack: guide") << "guide:crix-resource-guide-4" << "Every quarter" << "Every six months"
                                               << "emergency pack";
        QTest::newRow("quarterly pack: guide's pack") << "guide:crix-resource-guide-3" << "The emergency pack" << ""
                                                      << "every quarter";
        // The decision to activate rests on a damage assessment.
        QTest::newRow("damage assessment: plan") << "plan:15" << "Evaluate Emergency" << "Select and Activate"
                                                 << "damage assessment.* decide whether to activate";
        QTest::newRow("damage assessment: training") << "training:1427" << "" << "" << "damage assessment";
        QTest::newRow("damage assessment: guide") << "guide:crix-resource-guide-3" << "assess the situation" << "decide whether"
                                                  << "damage assessment";
        // The emergency operations center is the emergency operating site
        // activated before the employees are called.
        QTest::newRow("operations center: plan") << "plan:15" << "Notify Key Employees" << ""
                                                 << "emergency operations center: the emergency operating site activated in the step before";
        QTest::newRow("operations center: training") << "training:1432" << "command centre" << "" << "emergency operating site .* emergency operations center";
        QTest::newRow("operations center: guide") << "guide:crix-resource-guide-3" << "command centre" << ""
                                                  << "emergency operating site .*emergency operations center";
    }
    void oneStory()
    {
        QFETCH(QString, source);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, says);
        QString text = readerText(source);
        QVERIFY2(!text.isEmpty(), qPrintable(source));
        if (!from.isEmpty()) {
            const qsizetype start = text.indexOf(from, 0, Qt::CaseInsensitive);
            QVERIFY2(start >= 0, qPrintable(source + QStringLiteral(": no \"") + from + QStringLiteral("\"")));
            text = text.mid(start);
        }
        if (!to.isEmpty()) {
            const qsizetype end = text.indexOf(to, from.size(), Qt::CaseInsensitive);
            QVERIFY2(end >= 0, qPrintable(source + QStringLiteral(": no \"") + to + QStringLiteral("\" after \"") + from + QStringLiteral("\"")));
            text = text.left(end);
        }
        QVERIFY2(text.contains(QRegularExpression(says, QRegularExpression::CaseInsensitiveOption)),
                 qPrintable(source + QStringLiteral(" does not say \"") + says + QStringLiteral("\" in: ") + text));
    }
};

QTEST_MAIN(TestPlanTexts)
#include "tst_plantexts.moc"
