// The settings layer: the typed table, the forgiving reader of the settings
// file, writes that change only their own lines, and what happens when the
// file is damaged, cannot be read or cannot be written.

#include "TestSupport.h"
#include "firststart/FirstStart.h"
#include "settings/IniDocument.h"
#include "settings/SettingKeys.h"
#include "settings/Settings.h"
#include "settings/UserNotices.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QtTest>

using namespace crix;

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void tableIsConsistent()
    {
        QSet<QString> names;
        for (const SettingDef& def : allSettings()) {
            QVERIFY2(!names.contains(def.name()), def.key);
            names.insert(def.name());
            QCOMPARE(findSetting(def.name()), &def);
            if (def.type == SettingType::String)
                continue;
            // Every packaged default is a value its own reader accepts.
            bool ok = false;
            const int v = expandDefault(QString::fromLatin1(def.packagedDefault), QStringLiteral("/p/")).toInt(&ok);
            QVERIFY2(ok && v >= def.minimum && v <= def.maximum, def.key);
        }
        for (int part = 1; part <= 5; ++part) {
            const SettingDef& menu = *setting::Menu(part).def;
            QCOMPARE(menu.name(), QStringLiteral("Menu%1").arg(part));
            QCOMPARE(menu.minimum, part * 1000 + 400);
        }
        QCOMPARE(setting::Menu(9).name(), QStringLiteral("Menu1"));
        QVERIFY(!findSetting(QStringLiteral("menu1")));
    }

    // What Qt's own settings class writes, this reader reads, and the other
    // way round.
    void valuesCompatibleWithQSettings_data()
    {
        QTest::addColumn<QString>("value");
        for (const char* v : {"plain", " leading and trailing ", "a, b; c=d #e", "back\\slash \"quoted\"", "caf\xc3\xa9 \xe2\x82\xac",
                              "@at the start", "two\nlines\ttab", "", "/home/u/CRIX Reports/"})
            QTest::newRow(v) << QString::fromUtf8(v);
    }
    void valuesCompatibleWithQSettings()
    {
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("q.ini"));
        {
            QSettings q(path, QSettings::IniFormat);
            q.setValue(QStringLiteral("Organization"), value);
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const IniDocument read = IniDocument::parse(f.readAll());
        QCOMPARE(read.value(QStringLiteral("Organization")), std::optional<QString>(value));
        QVERIFY(read.problems().isEmpty());

        IniDocument written;
        written.setValue(QStringLiteral("Organization"), value);
        QFile out(dir.filePath(QStringLiteral("ours.ini")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(written.serialize());
        out.close();
        QSettings q(out.fileName(), QSettings::IniFormat);
        QCOMPARE(q.value(QStringLiteral("Organization")).toString(), value);
        QCOMPARE(q.status(), QSettings::NoError);
    }

    void badLinesAreSkippedAndKept()
    {
        const QByteArray file = "; CRIX settings\r\n[General]\r\nPartNo=2\r\n[[[broken section\r\nMenu2=2408\r\n"
                                "@@@@ garbage\r\nOrganization=\"Smith, Jones\r\nbin\x01\xff\xfe=1\r\n=no name\r\n"
                                "[Printer]\r\nName=HP\r\n";
        IniDocument doc = IniDocument::parse(file);
        QCOMPARE(doc.value(QStringLiteral("PartNo")), std::optional<QString>(QStringLiteral("2")));
        QCOMPARE(doc.value(QStringLiteral("Menu2")), std::optional<QString>(QStringLiteral("2408")));
        QCOMPARE(doc.value(QStringLiteral("Printer/Name")), std::optional<QString>(QStringLiteral("HP")));
        QVERIFY(!doc.contains(QStringLiteral("Organization")));
        QList<int> lines;
        for (const IniDocument::Problem& p : doc.problems())
            lines << p.line;
        QCOMPARE(lines, (QList<int>{4, 6, 7, 8, 9}));

        // Changing one value rewrites that line only; a new key follows the
        // last setting of its group.
        doc.setValue(QStringLiteral("Menu2"), QStringLiteral("2410"));
        doc.setValue(QStringLiteral("AutoEdit"), QStringLiteral("1"));
        QByteArray expected = file;
        expected.replace("Menu2=2408\r\n", "Menu2=2410\r\nAutoEdit=1\r\n");
        QCOMPARE(doc.serialize(), expected);
    }

    void repeatedKeysAndGroups()
    {
        IniDocument doc = IniDocument::parse("[General]\nPartNo=2\n[Printer]\nName=A\n[General]\nPartNo=3\nMenu3=3402\n");
        QCOMPARE(doc.value(QStringLiteral("PartNo")), std::optional<QString>(QStringLiteral("3")));
        QCOMPARE(doc.value(QStringLiteral("Menu3")), std::optional<QString>(QStringLiteral("3402")));
        QCOMPARE(doc.problems().size(), 1); // the key set twice to two values
        QCOMPARE(doc.problems().first().line, 6);
        doc.setValue(QStringLiteral("PartNo"), QStringLiteral("4"));
        QCOMPARE(doc.serialize(), QByteArray("[General]\n[Printer]\nName=A\n[General]\nPartNo=4\nMenu3=3402\n"));
        QVERIFY(IniDocument::parse(doc.serialize()).problems().isEmpty());
    }

    void newFileAndFileWithoutRootGroup()
    {
        IniDocument empty;
        empty.setValue(QStringLiteral("PartNo"), QStringLiteral("1"));
        QCOMPARE(empty.serialize(), QByteArray("[General]\nPartNo=1\n"));
        IniDocument grouped = IniDocument::parse("[Printer]\nName=A\n");
        grouped.setValue(QStringLiteral("PartNo"), QStringLiteral("1"));
        QCOMPARE(grouped.serialize(), QByteArray("[General]\nPartNo=1\n\n[Printer]\nName=A\n"));
    }

    void typedReads_data()
    {
        QTest::addColumn<QString>("stored"); // "<missing>" for none
        QTest::addColumn<int>("partNo");
        QTest::addColumn<bool>("told");
        QTest::newRow("missing: the default, nothing to tell") << "<missing>" << 1 << false;
        QTest::newRow("in range") << "4" << 4 << false;
        QTest::newRow("padded") << " 3 " << 3 << false;
        QTest::newRow("wrong form") << "banana" << 1 << true;
        QTest::newRow("empty") << "" << 1 << true;
        QTest::newRow("out of range") << "7" << 1 << true;
    }
    void typedReads()
    {
        QFETCH(QString, stored);
        test::IsolatedSettings iso;
        if (stored != QLatin1String("<missing>"))
            iso.set({{QStringLiteral("PartNo"), stored}});
        for (int i = 0; i < 3; ++i)
            QTEST(Settings().value(setting::PartNo), "partNo");
        QFETCH(bool, told);
        const QStringList notices = UserNotices::take();
        QCOMPARE(notices.size(), told ? 1 : 0); // once, however often it is read
        if (told) {
            QVERIFY(notices.first().contains(QStringLiteral("PartNo")));
            QVERIFY(notices.first().contains(QStringLiteral("from 1 to 5")));
            QVERIFY(notices.first().contains(iso.fileName()));
        }
    }

    // A settings file that is there but empty: the first start fills it with
    // the defaults, and the user is told once, in words, why every preference
    // is back to its default. A fresh machine (no file at all) hears nothing.
    void emptyFileIsToldOnce_data()
    {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << true << QByteArray();
        QTest::newRow("blank lines only") << true << QByteArray("\n  \r\n\t\n");
        QTest::newRow("no file yet") << false << QByteArray();
    }
    void emptyFileIsToldOnce()
    {
        QFETCH(bool, fileThere);
        QFETCH(QByteArray, content);
        test::IsolatedSettings iso;
        if (fileThere)
            iso.writeRaw(content);
        const FirstStartResult result = FirstStart::run(Settings::programFolder());
        QVERIFY(result.filled.contains(QStringLiteral("PartNo")));
        QCOMPARE(Settings().value(setting::PartNo), 1);
        QVERIFY(iso.readRaw().contains("PartNo=1"));
        QStringList emptyNotices;
        for (const QString& n : UserNotices::take())
            if (n.contains(QStringLiteral("empty")))
                emptyNotices << n;
        if (!fileThere) {
            QVERIFY2(emptyNotices.isEmpty(), qPrintable(emptyNotices.join(QLatin1Char('\n'))));
            return;
        }
        QCOMPARE(emptyNotices.size(), 1);
        QCOMPARE(emptyNotices.first(), QStringLiteral("Your settings file was empty:\r%1\r\r"
                                                      "CRIX uses its default settings and writes them into that file. "
                                                      "You can change them again in Part T, Tools & Preferences.")
                                           .arg(iso.fileName()));
        // Emptied again in the same session: it has been said already.
        iso.writeRaw(QByteArray());
        QCOMPARE(Settings().value(setting::PartNo), 1);
        QVERIFY(UserNotices::take().isEmpty());
    }

    void typedBooleansAndStrings()
    {
        test::IsolatedSettings iso;
        iso.set({{QStringLiteral("AutoEdit"), 5}, {QStringLiteral("FullCheck"), QStringLiteral("yes")}});
        Settings s;
        QCOMPARE(s.value(setting::AutoEdit), true);  // any whole number but 0 is on
        QCOMPARE(s.value(setting::FullCheck), true); // the default, told once
        QCOMPARE(UserNotices::take().size(), 1);
        s.setValue(setting::ShowHint, false);
        s.setValue(setting::Organization, QStringLiteral("Smith & Sons"));
        QVERIFY(s.flush());
        QCOMPARE(s.readString(QStringLiteral("ShowHint")), QStringLiteral("0"));
        QCOMPARE(Settings().value(setting::Organization), QStringLiteral("Smith & Sons"));
        // A missing string reads as its packaged default.
        QCOMPARE(Settings().value(setting::ProgramLocation), Settings::programFolder());
    }

    void untypedReadersKeepTheirRules()
    {
        test::IsolatedSettings iso;
        iso.set({{QStringLiteral("Value"), QStringLiteral("abc")}, {QStringLiteral("Menu1"), 1414}});
        Settings s;
        QVERIFY_THROWS_EXCEPTION(SettingsError, s.readInteger(QStringLiteral("Value")));
        QVERIFY_THROWS_EXCEPTION(SettingsError, s.readBool(QStringLiteral("Missing")));
        QVERIFY_THROWS_EXCEPTION(SettingsError, s.readInteger(QStringLiteral("menu1"))); // names are exact
        QCOMPARE(s.readInteger(QStringLiteral("Menu1")), 1414);
        QCOMPARE(s.readString(QStringLiteral("Missing")), QString());
    }

    void fileChangedOnDiskIsReadAgain()
    {
        test::IsolatedSettings iso;
        iso.writeRaw("[General]\nPartNo=2\n");
        QCOMPARE(Settings().value(setting::PartNo), 2);
        iso.writeRaw("[General]\nPartNo=3\n"); // same size, same second
        QCOMPARE(Settings().value(setting::PartNo), 3);
        // A write merges with what another program put in the file meanwhile.
        Settings s;
        s.setValue(setting::Menu3, 3410);
        iso.writeRaw("[General]\nPartNo=4\n");
        QVERIFY(s.flush());
        QCOMPARE(iso.readRaw(), QByteArray("[General]\nPartNo=4\nMenu3=3410\n"));
    }

    // Settings files of every bad kind: the program reads what is good, says
    // once what is wrong, writes only through its own values and loses nothing
    // the user set.
    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("kind"); // 0 file, 1 folder at the path, 2 unreadable, 3 unwritable
        QTest::addColumn<int>("partNo");
        QTest::addColumn<int>("notices");
        QTest::addColumn<bool>("fileKept"); // the file is not rewritten

        QByteArray binary(4096, '\0');
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char((i * 7919) & 0xff);
        QByteArray huge;
        huge.reserve(10 * 1024 * 1024 + 100);
        huge += "[General]\nPartNo=3\n";
        while (huge.size() < 10 * 1024 * 1024)
            huge += "noise without an equals sign, line after line after line\n";

        QTest::newRow("empty") << QByteArray() << 0 << 1 << 1 << false;
        QTest::newRow("binary") << binary << 0 << 1 << 1 << false;
        QTest::newRow("10 MB of bad lines") << huge << 0 << 3 << 1 << false;
        QTest::newRow("repeated groups and keys")
            << QByteArray("[General]\nPartNo=2\n[General]\nPartNo=3\n") << 0 << 3 << 1 << false;
        QTest::newRow("value in the wrong form") << QByteArray("[General]\nPartNo=banana\n") << 0 << 1 << 1 << false;
        QTest::newRow("a folder at the file's name") << QByteArray() << 1 << 1 << 1 << true;
        QTest::newRow("not readable") << QByteArray("[General]\nPartNo=3\n") << 2 << 1 << 1 << true;
        QTest::newRow("not writable") << QByteArray("[General]\nPartNo=3\n@@@@ garbage\n") << 3 << 3 << 2 << true;
    }
    void badFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, kind);
        test::IsolatedSettings iso;
        if (kind == 1)
            QVERIFY(QDir().mkpath(iso.fileName()));
        else
            iso.writeRaw(content);
        Settings::setOpenFailureForTesting(kind == 2);
        Settings::setWriteFailureForTesting(kind == 3);

        QTEST(Settings().value(setting::PartNo), "partNo");
        // The program writes its bookkeeping; a second session reads it back
        // when it could be saved, this session in any case.
        {
            Settings s;
            s.setValue(setting::Menu2, 2408);
        }
        QCOMPARE(Settings().value(setting::Menu2), 2408);
        QTEST(int(UserNotices::take().size()), "notices");
        Settings::setOpenFailureForTesting(false);
        Settings::setWriteFailureForTesting(false);

        QFETCH(bool, fileKept);
        if (kind == 1) {
            QVERIFY(QFileInfo(iso.fileName()).isDir());
        } else if (fileKept) {
            QCOMPARE(iso.readRaw(), content);
        } else {
            // Every line the user had is still there, with the new one added.
            const QByteArray after = iso.readRaw();
            QVERIFY(after.contains("Menu2=2408\n"));
            QByteArray rest = after;
            rest.replace("Menu2=2408\n", "");
            if (!content.isEmpty())
                QVERIFY(rest == content || rest == content + '\n');
            Settings::resetForTesting(); // a new session
            QCOMPARE(Settings().value(setting::Menu2), 2408);
        }
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
