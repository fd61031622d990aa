#include "TestSupport.h"
#include "settings/Settings.h"

#include <QtTest>

using namespace crix;

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void typedReads_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<int>("value");
        QTest::newRow("missing") << QVariant() << true << 0;
        QTest::newRow("integer") << QVariant(2408) << false << 2408;
        QTest::newRow("negative") << QVariant(-1) << false << -1;
        QTest::newRow("text") << QVariant(QStringLiteral("abc")) << true << 0;
        QTest::newRow("empty") << QVariant(QString()) << true << 0;
        QTest::newRow("padded") << QVariant(QStringLiteral(" 12 ")) << false << 12;
    }
    void typedReads()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, throws);
        QFETCH(int, value);
        test::IsolatedSettings iso;
        if (stored.isValid())
            iso.set({{QStringLiteral("Value"), stored}});
        Settings s;
        QVERIFY(s.isOpen());
        if (throws) {
            QVERIFY_THROWS_EXCEPTION(SettingsError, s.readInteger(QStringLiteral("Value")));
            QVERIFY_THROWS_EXCEPTION(SettingsError, s.readBool(QStringLiteral("Value")));
            try {
                s.readInteger(QStringLiteral("Value"));
            } catch (const Error& e) {
                QCOMPARE(e.className(), QStringLiteral("SettingsError"));
            }
        } else {
            QCOMPARE(s.readInteger(QStringLiteral("Value")), value);
            QCOMPARE(s.readBool(QStringLiteral("Value")), value != 0);
        }
    }

    void missingStringReadsEmpty()
    {
        test::IsolatedSettings iso;
        Settings s;
        QCOMPARE(s.readString(QStringLiteral("ProgramLocation")), QString());
    }

    void booleansStoredAsZeroOne()
    {
        test::IsolatedSettings iso;
        {
            Settings s;
            s.writeBool(QStringLiteral("AutoEdit"), true);
            s.writeBool(QStringLiteral("FullCheck"), false);
        }
        Settings s;
        QCOMPARE(s.readString(QStringLiteral("AutoEdit")), QStringLiteral("1"));
        QCOMPARE(s.readString(QStringLiteral("FullCheck")), QStringLiteral("0"));
    }

    void keysAreCaseSensitive()
    {
        test::IsolatedSettings iso;
        iso.set({{QStringLiteral("Menu1"), 1414}});
        Settings s;
        QVERIFY_THROWS_EXCEPTION(SettingsError, s.readInteger(QStringLiteral("menu1")));
    }

    void openFailureSeam()
    {
        test::IsolatedSettings iso;
        Settings::setOpenFailureForTesting(true);
        Settings s;
        QVERIFY(!s.isOpen());
        Settings::setOpenFailureForTesting(false);
        QVERIFY(Settings().isOpen());
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
