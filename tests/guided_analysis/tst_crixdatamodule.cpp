// The plan data module on a copy of the delivered database: every dataset
// opens, the orders and statements work on the real schema, the settings it
// reads, the edit-on-typing flags, and the "Other" industry of page 3.
#include "TestSupport.h"
#include "WriteProtect.h"
#include "data/DataNotices.h"
#include "data/SqliteConnection.h"
#include "dbcontrols/DbLineEdit.h"
#include "dbcontrols/DbLookupCombo.h"
#include "udCRIXData.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace crix;

namespace {

class FakeWindow : public ICRIXDataModuleHost {
public:
    bool autoEdit() const override { return m_autoEdit; }
    void setOtherIndustryVisible(bool visible) override { shown << visible; }
    bool m_autoEdit = false;
    QList<bool> shown;
};

// A user's data folder holding a copy of the delivered database, and the
// settings of an installed program pointing at it.
struct Installed {
    explicit Installed(const QMap<QString, QVariant>& overrides = {})
    {
        QDir().mkpath(dir.path() + QStringLiteral("/data"));
        const QString delivered = test::shareDir() + QStringLiteral("/database/crix2.mdb");
        if (!QFile::copy(delivered, dbPath()))
            qFatal("cannot copy %s", qPrintable(delivered));
        QFile::setPermissions(dbPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto values = test::installedSettings(dir.path());
        for (auto it = overrides.begin(); it != overrides.end(); ++it)
            if (it.value().isValid())
                values[it.key()] = it.value();
            else
                values.remove(it.key());
        settings.set(values);
    }
    QString dbPath() const { return dir.path() + QStringLiteral("/data/crix2.mdb"); }
    QVariant scalar(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database(TCRIXDataModule::connectionName()));
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }

    QTemporaryDir dir;
    test::IsolatedSettings settings;
};

const QStringList kEditOnTyping = {
    "dsOrganisation3", "dsOrganisation4", "dsOrganisation5", "dsOrganisation7", "dsKeyStaff8", "dsKeyTechSupport11",
    "dsEServices12", "dsReserveSites13", "dsFunctionCats15", "dsIndIssues17", "dsKeyClients18", "dsKeyVendors19",
    "dsCriticalRecords20", "dsSoftware22", "dsLANServers23", "dsWorkstations24", "dsOutsourcedResources26",
    "dsCommTechnologies27", "dsInternetResources28", "dsBackups29",
};

} // namespace

class TestCrixDataModule : public QObject {
    Q_OBJECT
private slots:
    void opensEveryDatasetOfEveryPage()
    {
        Installed inst;
        test::ScriptedDialogs dialogs;
        FakeWindow window;
        TCRIXDataModule dm(nullptr, &window);
        QVERIFY(dm.isConnected());
        QCOMPARE(dialogs.count(), 0);
        int opened = 0;
        for (int page = 1; page <= 30; ++page) {
            dm.closeAll();
            for (Dataset* ds : dm.datasetsOfPage(page)) {
                try {
                    ds->open();
                } catch (const Error& e) {
                    QFAIL(qPrintable(ds->objectName() + QStringLiteral(": ") + e.message()));
                }
                QVERIFY2(ds->isActive(), qPrintable(ds->objectName()));
                ++opened;
            }
        }
        QCOMPARE(opened, dm.datasets().size());
        QCOMPARE(dm.datasets().size(), 67);
        QCOMPARE(dm.dataSources().size(), 47);
        for (DataSource* s : dm.dataSources())
            QVERIFY2(s->dataset(), qPrintable(s->objectName()));
        QVERIFY(dm.statement(QStringLiteral("qrySave29")));
        QCOMPARE(dm.statement(QStringLiteral("qrySave23"))->dataSource(), dm.dsLANServers23);
        // The lookups of a page come before its records.
        const QList<Dataset*> page29 = dm.datasetsOfPage(29);
        QCOMPARE(page29.indexOf(dm.tblFrequencies29) < page29.indexOf(dm.tblBackups29), true);
    }

    void ordersAndTexts()
    {
        Installed inst;
        test::ScriptedDialogs dialogs;
        FakeWindow window;
        TCRIXDataModule dm(nullptr, &window);
        dm.openPage(3);
        // Industries by SortOrder: "Other" last.
        dm.tblIndustries3->last();
        QCOMPARE(dm.tblIndustries3->value(QStringLiteral("Industry")).toString(), QStringLiteral("Other"));
        // Timings in key order: list position p is key p + 1.
        dm.openPage(16);
        for (int i = 1; i <= dm.tblTimings16->recordCount(); ++i) {
            dm.tblTimings16->setRecNo(i);
            QCOMPARE(dm.tblTimings16->value(QStringLiteral("TimingID")).toInt(), i);
        }
        // Field sizes come from the declarations, or from the schema where the
        // table declares none.
        dm.openPage(8);
        QCOMPARE(dm.tblKeyStaff8->fieldByName(QStringLiteral("Initials")).size(), 10);
        dm.openPage(5);
        QCOMPARE(dm.tblOrganisation5->fieldByName(QStringLiteral("WebSite")).size(), 150);
        QVERIFY(dm.tblOrganisation5->fieldByName(QStringLiteral("OrganizationID")).isReadOnly());

        // The staff name of pages 9 and 10: an empty part leaves its separators.
        dm.openPage(8);
        dm.tblKeyStaff8->insert();
        dm.tblKeyStaff8->setValue(QStringLiteral("LastName"), QStringLiteral("Brown"));
        dm.tblKeyStaff8->setValue(QStringLiteral("FirstName"), QStringLiteral("Sam"));
        QVERIFY(dm.tblKeyStaff8->post());
        dm.openPage(9);
        QCOMPARE(dm.qryKeyStaff9->value(QStringLiteral("StaffName")).toString(), QStringLiteral("Brown, Sam "));
        // Page 9 ticks the chief executive in the joined list: stored as -1.
        dm.qryKeyStaff9->edit();
        dm.qryKeyStaff9->setValue(QStringLiteral("CEO"), true);
        QVERIFY(dm.qryKeyStaff9->post());
        QCOMPARE(inst.scalar(QStringLiteral("SELECT CEO FROM KeyStaff")).toInt(), -1);
    }

    // The save statements take the record's key from their data source, under
    // any spelling of the key's name.
    void saveStatementsAndAllocations()
    {
        Installed inst;
        test::ScriptedDialogs dialogs;
        FakeWindow window;
        TCRIXDataModule dm(nullptr, &window);
        dm.openPage(24);
        QVERIFY(dm.tblPlatforms24->recordCount() > 0);
        dm.tblWorkstations24->insert();
        dm.tblWorkstations24->setValue(QStringLiteral("Workstation"), QStringLiteral("Reception PC"));
        dm.tblWorkstations24->setValue(QStringLiteral("PlatformID"), dm.tblPlatforms24->value(QStringLiteral("PlarformID")));
        QVERIFY(dm.tblWorkstations24->post());
        const int ws = dm.tblWorkstations24->keyValue().toInt();
        const int bf = inst.scalar(QStringLiteral("SELECT MIN(BizFunctionID) FROM BizFunctions")).toInt();
        QSqlQuery(QSqlDatabase::database(TCRIXDataModule::connectionName()))
            .exec(QStringLiteral("UPDATE BizFunctions SET Critical = -1 WHERE BizFunctionID = %1").arg(bf));

        SqlStatement* save = dm.qrySave24;
        save->setSql(QStringLiteral("Delete FROM WorkStationBizFunction WHERE WorkStationBizFunction.WorkStationID=:WorkStationID"));
        save->exec();
        save->setSql(QStringLiteral("INSERT INTO WorkstationBizFunction (WorkstationID, BizFunctionID) VALUES (:WorkstationID, :BizFunctionID)"));
        QCOMPARE(save->exec({{QStringLiteral("BizFunctionID"), bf}}), 1);

        // The allocation list of the current record shows the link.
        dm.qryBizFunctions24->close();
        dm.qryBizFunctions24->open();
        QVERIFY(dm.qryBizFunctions24->locate(bf));
        QCOMPARE(dm.qryBizFunctions24->value(QStringLiteral("Allocated")).toInt(), ws);
        // A new record has nothing allocated.
        dm.tblWorkstations24->insert();
        dm.qryBizFunctions24->close();
        dm.qryBizFunctions24->open();
        QVERIFY(dm.qryBizFunctions24->locate(bf));
        QVERIFY(dm.qryBizFunctions24->value(QStringLiteral("Allocated")).isNull());
        dm.tblWorkstations24->cancel();

        // Page 25 counts the workstation under its platform.
        dm.openPage(25);
        QVERIFY(dm.qryPCSummary1->locate(QStringLiteral("BizFunctionID"), bf));
        QCOMPARE(dm.qryPCSummary1->value(QStringLiteral("Total")).toInt(), 1);
        QVERIFY(!dm.qryPCSummary1->value(QStringLiteral("Platform")).toString().isEmpty());
        QVERIFY(dm.qryPCSummary2->locate(QStringLiteral("BizFunctionID"), bf));
        QCOMPARE(dm.qryPCSummary2->value(QStringLiteral("Total")).toInt(), 0);
    }

    void settingsRead_data()
    {
        QTest::addColumn<QVariant>("country");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("country set") << QVariant(7) << QVariant(7);
        // A missing or malformed DVCountry: no default country, connected anyway.
        QTest::newRow("country missing") << QVariant() << QVariant();
        QTest::newRow("country malformed") << QVariant(QStringLiteral("Ireland")) << QVariant();
    }
    void settingsRead()
    {
        QFETCH(QVariant, country);
        QFETCH(QVariant, expected);
        Installed inst({{QStringLiteral("DVCountry"), country}, {QStringLiteral("MainTel5"), QStringLiteral("+353 1 555 0100")}});
        test::ScriptedDialogs dialogs;
        FakeWindow window;
        TCRIXDataModule dm(nullptr, &window);
        QCOMPARE(dm.defaultCountryID(), expected);
        QCOMPARE(dm.defaultMainTel(), QStringLiteral("+353 1 555 0100"));
        QVERIFY(!dm.duplicating());
        QVERIFY(dm.isConnected());
        QCOMPARE(dialogs.count(), 0);
    }

    void missingDatabase()
    {
        Installed inst;
        // The folder without its trailing separator names another file.
        inst.settings.set({{QStringLiteral("DatabaseLocation"), inst.dir.path() + QStringLiteral("/data")}});
        test::ScriptedDialogs dialogs;
        FakeWindow window;
        window.m_autoEdit = true;
        TCRIXDataModule dm(nullptr, &window);
        QVERIFY(!dm.isConnected());
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.shown().first().type, MsgType::Error);
        QCOMPARE(dialogs.shown().first().helpContext, 112);
        QVERIFY(dialogs.shown().first().text.startsWith(QStringLiteral("CRIX cannot find the database file:\r") + inst.dir.path()
                                                        + QStringLiteral("/datacrix2.mdb\r")));
        QVERIFY(!QFile::exists(inst.dir.path() + QStringLiteral("/datacrix2.mdb")));
        QVERIFY_THROWS_EXCEPTION(DatasetError, dm.tblKeyStaff8->open());
        QVERIFY(!dm.dsKeyStaff8->autoEdit()); // set only once connected
    }

    void editOnTypingFlags_data()
    {
        QTest::addColumn<bool>("autoEdit");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    void editOnTypingFlags()
    {
        QFETCH(bool, autoEdit);
        Installed inst;
        test::ScriptedDialogs dialogs;
        FakeWindow window;
        window.m_autoEdit = autoEdit;
        TCRIXDataModule dm(nullptr, &window);
        QStringList following;
        for (DataSource* s : dm.autoEditSources())
            following << s->objectName();
        QCOMPARE(following, kEditOnTyping);
        for (DataSource* s : dm.dataSources())
            QCOMPARE(s->autoEdit(), autoEdit && kEditOnTyping.contains(s->objectName()));

        // Typing into a bound edit of page 8: with the flag off nothing
        // happens; with it on the first key starts editing (the table is
        // empty, so it inserts) and the insert handling runs before the
        // character lands.
        dm.openPage(8);
        QString seen;
        dm.tblKeyStaff8->setHandler(DatasetEvent::AfterInsert, [&](Dataset& d) {
            seen = QStringLiteral("inserted");
            d.setValue(QStringLiteral("BizTel1"), dm.defaultMainTel());
        });
        DbLineEdit eLastName8(nullptr, QStringLiteral("eLastName8"));
        eLastName8.setDataSource(dm.dsKeyStaff8);
        eLastName8.setDataField(QStringLiteral("LastName"));
        QTest::keyClicks(&eLastName8, QStringLiteral("B"));
        if (!autoEdit) {
            QCOMPARE(dm.tblKeyStaff8->state(), DatasetState::Browse);
            QCOMPARE(eLastName8.text(), QString());
            QVERIFY(seen.isEmpty());
        } else {
            QCOMPARE(dm.tblKeyStaff8->state(), DatasetState::Insert);
            QCOMPARE(seen, QStringLiteral("inserted"));
            QCOMPARE(eLastName8.text(), QStringLiteral("B"));
            QVERIFY(dm.tblKeyStaff8->post());
            QCOMPARE(inst.scalar(QStringLiteral("SELECT LastName FROM KeyStaff")).toString(), QStringLiteral("B"));
        }
    }

    // Page 3: choosing "Other" shows the alternative-industry edit at once;
    // any other industry hides it. The decision is on the stored industry's
    // list text, whatever the widget shows.
    void otherIndustry()
    {
        Installed inst;
        test::ScriptedDialogs dialogs;
        FakeWindow window;
        window.m_autoEdit = true;
        TCRIXDataModule dm(nullptr, &window);
        dm.openPage(3);
        QCOMPARE(window.shown.last(), false); // no industry chosen yet

        DbLookupCombo cboIndustry3(nullptr, QStringLiteral("cboIndustry3"));
        cboIndustry3.setListSource(dm.dsIndustries3);
        cboIndustry3.setKeyField(QStringLiteral("IndustryID"));
        cboIndustry3.setListField(QStringLiteral("Industry"));
        cboIndustry3.setDataSource(dm.dsOrganisation3);
        cboIndustry3.setDataField(QStringLiteral("IndustryID"));

        window.shown.clear();
        QTest::keyClick(&cboIndustry3, Qt::Key_End); // "Other" is last
        QCOMPARE(cboIndustry3.currentText(), QStringLiteral("Other"));
        QCOMPARE(window.shown.last(), true);
        QTest::keyClick(&cboIndustry3, Qt::Key_Home);
        QCOMPARE(window.shown.last(), false);
        QTest::keyClick(&cboIndustry3, Qt::Key_End);
        QVERIFY(dm.tblOrganisation3->post());
        QCOMPARE(window.shown.last(), true);

        // Opening the page again with "Other" stored shows the edit at once.
        dm.closeAll();
        window.shown.clear();
        dm.openPage(3);
        QCOMPARE(window.shown.last(), true);
        // A change of another field does not decide again.
        window.shown.clear();
        dm.tblOrganisation3->edit();
        dm.tblOrganisation3->setValue(QStringLiteral("IndustryOther"), QStringLiteral("Veterinary practice"));
        QVERIFY(window.shown.isEmpty() || window.shown.last());
    }

    // The lists follow the user's language: in English "Åland Islands" is
    // among the A's and "Côte d'Ivoire" comes before "Czechia"; a record
    // saved on page 8 lands where that order puts it.
    void languageOrder()
    {
        setCollationLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        Installed inst;
        test::ScriptedDialogs dialogs;
        FakeWindow window;
        TCRIXDataModule dm(nullptr, &window);
        dm.openPage(4);
        QStringList countries;
        for (int i = 0; i < dm.tblCountries4->recordCount(); ++i)
            countries << dm.tblCountries4->rowValue(i, dm.tblCountries4->fieldByName(QStringLiteral("Country")).index()).toString();
        QVERIFY(countries.indexOf(QString::fromUtf8("Åland Islands")) < countries.indexOf(QStringLiteral("Albania")));
        QVERIFY(countries.indexOf(QString::fromUtf8("Côte d'Ivoire")) < countries.indexOf(QStringLiteral("Czechia")));
        QVERIFY(countries.indexOf(QString::fromUtf8("Türkiye")) < countries.indexOf(QStringLiteral("Tuvalu")));
        QCOMPARE(countries.last(), QStringLiteral("Zimbabwe"));

        dm.openPage(8);
        for (const char* name : {"Zeller", "Ångström", "Olsen", "Øberg", "Abbott"}) {
            dm.tblKeyStaff8->insert();
            dm.tblKeyStaff8->setValue(QStringLiteral("LastName"), QString::fromUtf8(name));
            QVERIFY(dm.tblKeyStaff8->post());
        }
        QStringList staff;
        for (int i = 0; i < dm.tblKeyStaff8->recordCount(); ++i)
            staff << dm.tblKeyStaff8->rowValue(i, dm.tblKeyStaff8->fieldByName(QStringLiteral("LastName")).index()).toString();
        QCOMPARE(staff, (QStringList{"Abbott", QString::fromUtf8("Ångström"), QString::fromUtf8("Øberg"), "Olsen", "Zeller"}));
        resetCollationLocale();
    }

    // A write-protected plan database: the module connects read-only, the
    // user is told once, no page can start an edit; once the file can be
    // written the next page opens read-write.
    void writeProtectedDatabase()
    {
        Installed inst;
        auto protect = std::make_unique<test::WriteProtect>(inst.dbPath());
        if (!protect->isProtected())
            QSKIP("this file system cannot write-protect a file here");
        test::ScriptedDialogs dialogs;
        FakeWindow window;
        window.m_autoEdit = true;
        TCRIXDataModule dm(nullptr, &window);
        QVERIFY(dm.isConnected());
        QVERIFY(dm.isReadOnly());
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.shown().first().text, readOnlyText(inst.dbPath()));

        dm.openPage(8);
        QVERIFY(dm.tblKeyStaff8->isReadOnly());
        QVERIFY(!dm.dsKeyStaff8->edit()); // typing starts nothing
        QCOMPARE(dm.tblKeyStaff8->state(), DatasetState::Browse);
        QVERIFY_THROWS_EXCEPTION(DatasetError, dm.tblKeyStaff8->insert());
        dm.closeAll();
        dm.openPage(3);
        QVERIFY(dm.isReadOnly());
        QCOMPARE(dialogs.count(), 1);

        protect.reset();
        dm.closeAll();
        dm.openPage(8);
        QVERIFY(!dm.isReadOnly());
        QVERIFY(dm.dsKeyStaff8->autoEdit());
        dm.tblKeyStaff8->insert();
        dm.tblKeyStaff8->setValue(QStringLiteral("LastName"), QStringLiteral("Brown"));
        QVERIFY(dm.tblKeyStaff8->post());
        QCOMPARE(inst.scalar(QStringLiteral("SELECT LastName FROM KeyStaff")).toString(), QStringLiteral("Brown"));
        QCOMPARE(dialogs.count(), 1);
    }
};

// Text lists follow the user's language: the countries of page 4 in English
// order put "Åland Islands" among the A's, "Côte d'Ivoire" before "Czechia";
// the staff of page 8 likewise, also right after a post.
QTEST_MAIN(TestCrixDataModule)
#include "tst_crixdatamodule.moc"
