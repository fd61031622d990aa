// The organisation's name at first start: asked only when the first start
// filled the setting, the answer (empty too) written, a closed question
// leaving the empty name in place.
#include "OrganizationName.h"
#include "TestSupport.h"

#include "firststart/FirstStart.h"
#include "settings/Settings.h"

#include <QDir>
#include <QLineEdit>
#include <QtTest>

using namespace crix;

class TestOrganizationName : public QObject {
    Q_OBJECT
private slots:
    void askedOnceAtFirstStart_data()
    {
        QTest::addColumn<bool>("settingBefore");
        QTest::addColumn<QVariant>("answer"); // invalid: the question was closed
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("stored");
        QTest::newRow("first start, a name") << false << QVariant(QStringLiteral("Riverside Dental")) << true
                                             << "Riverside Dental";
        QTest::newRow("first start, left empty") << false << QVariant(QString()) << true << "";
        QTest::newRow("first start, closed") << false << QVariant() << true << "";
        // The name already stored, "Acme Ltd", must stay; the row's answer "Other" is never used,
        // because the question is not asked.
        QTest::newRow("setting there") << true << QVariant(QStringLiteral("Other")) << false << "Acme Ltd";
    }
    void askedOnceAtFirstStart()
    {
        QFETCH(bool, settingBefore);
        // An invalid QVariant marks a closed question; an empty QString marks an empty answer.
        QFETCH(QVariant, answer);
        test::IsolatedSettings iso;
        if (settingBefore)
            iso.set({{QStringLiteral("Organization"), QStringLiteral("Acme Ltd")}});
        // filled reports whether this first start created the setting, and that alone decides
        // whether settleOrganizationName asks.
        const FirstStartResult first = FirstStart::run(Settings::programFolder());
        int calls = 0;
        // The lambda counts its calls and answers from the row, returning nullopt when the row's
        // answer is invalid, as a closed question would.
        const bool asked = settleOrganizationName(first.filled, nullptr, [&](QWidget*) {
            ++calls;
            return answer.isValid() ? std::optional<QString>(answer.toString()) : std::nullopt;
        });
        QTEST(asked, "asked");
        // The question is asked exactly once or not at all, never twice.
        QCOMPARE(calls, asked ? 1 : 0);
        // The "closed" and "left empty" rows both expect "", so closing the question still leaves
        // an empty name stored.
        QTEST(Settings().value(setting::Organization), "stored");
        // The setting must exist even when its value is empty; the second start checked below
        // relies on finding it.
        QVERIFY(Settings().contains(*setting::Organization.def));
        // The next start finds the setting and does not ask.
        QVERIFY(!settleOrganizationName(FirstStart::run(Settings::programFolder()).filled, nullptr,
                                        [&](QWidget*) { return std::optional<QString>(QStringLiteral("again")); }));
    }

    // Checks the 150-character limit on eOrganization and saves a screenshot of the filled-in
    // dialog under the build folder.
    void dialogLooks()
    {
        TfrmOrganizationName dlg;
        dlg.eOrganization->setText(QStringLiteral("Riverside Dental Practice"));
        dlg.show();
        QCOMPARE(dlg.eOrganization->maxLength(), 150);
        const QString folder = QStringLiteral(CRIX_BINARY_DIR) + QStringLiteral("/screenshots");
        // mkpath comes first because saving the image does not create missing folders.
        QDir().mkpath(folder);
        QVERIFY(dlg.grab().save(folder + QStringLiteral("/organization_name.png")));
    }
};

// The dialog is a widget, so a full application is needed here, not the GUI-less main.
QTEST_MAIN(TestOrganizationName)
#include "tst_organizationname.moc"
