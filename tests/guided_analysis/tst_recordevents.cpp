// The record events on a copy of the delivered plan database, with the
// message dialogs scripted and the page replaced by a recorder: what the
// user is told and what the toolbar shows after New, Edit, Undo, Save and
// Delete; that a failing link save stores nothing and leaves the record
// being edited; the duplicate of network equipment and workstations; the
// protected reserve sites.
#include "CheckNode.h"
#include "CheckTree.h"
#include "CheckTreePair.h"
#include "PageAllocations.h"
#include "PageCommands.h"
#include "RecordForm.h"
#include "PageRows.h"
#include "RecordEvents.h"
#include "PlanFixture.h"
#include "TestSupport.h"
#include "WriteProtect.h"
#include "data/Dataset.h"
#include "settings/SettingKeys.h"
#include "settings/Settings.h"
#include "udCRIXData.h"

#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimeEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace crix;
using namespace recordevents;

namespace {

using Plan = test::PlanCopy;

// Every control holds something unless a test says otherwise.
class Form : public recordrules::IRecordForm {
public:
    QString text(const QString& c) const override
    {
        // Returns what the test put into texts for that control. A control with no entry reads as
        // "x", except one whose name contains "Document", which reads as empty. So every text
        // check passes by default, and a test breaks one check by inserting an empty string under
        // that control's name.
        return texts.contains(c) ? texts.value(c) : (c.contains(QLatin1String("Document")) ? QString() : QStringLiteral("x"));
    }
    // Any control without an entry in keys reads as key 1. The new-record defaults and the country
    // tests therefore see country 1 unless keys says otherwise.
    QVariant key(const QString& c) const override { return keys.contains(c) ? keys.value(c) : QVariant(1); }
    // Every time control reads 09:00. A test that expects another stored time shows that the value
    // came from the dataset and not from this form.
    QTime time(const QString&) const override { return QTime(9, 0); }
    // Every tree reports one ticked item, so no "please select" check fails on this form.
    int tickedItems(const QString&) const override { return 1; }
    // Per-control overrides of text(), checked before the defaults above.
    QMap<QString, QString> texts;
    QMap<QString, QVariant> keys;
};

// The page as the handlers see it, recording what they do.
class Page : public IRecordPage {
public:
    // Appends every state, so tests can read the last one or a run of them. Only the listed states
    // touch the edit flag: 1 sets it, and 2, 3, 4 and 6 clear it. Any other state leaves the flag
    // as it was.
    void setToolbarState(int s) override
    {
        // Recorded before the flag changes, so states mirrors every call even when the flag is
        // already right.
        states << s;
        // The state routine's part of the edit-mode flag.
        if (s == 1)
            edit = true;
        else if (s == 2 || s == 3 || s == 4 || s == 6)
            edit = false;
    }
    // Labels pile up in order. Tests read last() to get the label after the latest change.
    void setRecordLabel(const QString& t) override { labels << t; }
    // State 2 clears the flag in setToolbarState. An edit that the tests expect to leave
    // editMode() true therefore needs a setEditMode(true) call after that state.
    bool editMode() const override { return edit; }
    void setEditMode(bool on) override { edit = on; }
    void setCaption(const QString& c) override { caption = c; }
    bool fullCheck() const override { return full; }
    const recordrules::IRecordForm& form() const override { return f; }
    void showTab(int t) override { tabs << t; }
    void focusControl(const QString& n) override { focus = n; }
    // Counts reloads only, so tests compare it with a value taken before the step. For example,
    // loads + 1 after undoing an edit.
    void reloadTrees() override { ++treeLoads; }
    // Hands back whatever the test preset in outcomes. It is empty unless saverOutcomes fills one
    // entry per saver.
    QList<SaverOutcome> lastLinkSave() const override { return outcomes; }
    // Keeps only the latest value per control, so a test clears shown first when it wants to see
    // what one step showed.
    void showControlValue(const QString& c, const QVariant& v) override { shown[c] = v; }

    // The call histories. They are never cleared by the recorder itself; tests clear tabs or shown
    // before the step they check.
    QList<int> states;
    QStringList labels;
    QString caption, focus;
    QList<int> tabs;
    bool edit = false;
    // Read by fullCheck(). refusedPostKeepsTheRecord sets it to make the city required.
    bool full = false;
    int treeLoads = 0;
    Form f;
    QList<SaverOutcome> outcomes;
    QMap<QString, QVariant> shown;
};

// One record table of the cases: where its rows live and how one is named.
struct Table {
    // The page number passed to Fixture and recordEventTable.
    int page;
    const char* table;
    // The primary key column, used in the WHERE clauses of stored() and the delete check.
    const char* key;
    // The column the tests write a record's name into and read it back from.
    const char* nameColumn;
};

// Built once and shared. Only pages 8, 13, 24 and 29 are listed, so Fixture seeds and counts only
// those pages. Fixture checks for a null result before using any other page's table.
const QList<Table>& tables()
{
    static const QList<Table> t = {
        {8, "KeyStaff", "KeyStaffID", "LastName"},
        {13, "ReserveSites", "ReserveSiteID", "ReserveSite"},
        {24, "Workstations", "WorkstationID", "Workstation"},
        {29, "Backups", "BackupID", "Backup"},
    };
    return t;
}

const Table* tableOf(int page) { return rowOfPage(tables(), page); }

// What the question names: the ListView of key staff and reserve sites.
QString questionName(int page, const QString& name)
{
    if (page == 8)
        return name + QStringLiteral(", Aoife M");
    if (page == 13)
        return name + QStringLiteral(" - Cork");
    return name;
}

// The texts of all messages shown so far, oldest first. Tests compare it whole or take last().
QStringList texts(const test::ScriptedDialogs& d)
{
    QStringList out;
    for (const MessageRecord& m : d.shown())
        out << m.text;
    return out;
}

} // namespace

// Each test builds its own Fixture, so one test's data never reaches another.
class TestRecordEvents : public QObject {
    Q_OBJECT

    // The data module open on a page, with its events bound to a recorder;
    // with seed, one record of the page's table of cases stored first.
    struct Fixture {
        // row dereferences recordEventTable(number), so the page must have a record event table.
        // With seed on, page 8 gets a key staff row and page 13 a reserve site whose city is Cork,
        // both with country 1. The other pages listed in tables() get a row named "Seed". Any
        // other page gets nothing.
        explicit Fixture(int number, bool seed = true) : row(*recordEventTable(number)), t(tableOf(number))
        {
            if (!seed)
                ;
            else if (number == 8)
                seeded = plan.insert(QStringLiteral("INSERT INTO KeyStaff (LastName, FirstName, Initials, CountryID) VALUES ('Byrne', 'Aoife', 'M', 1)"));
            else if (number == 13)
                seeded = plan.insert(QStringLiteral("INSERT INTO ReserveSites (ReserveSite, City, CountryID) VALUES ('Depot', 'Cork', 1)"));
            else if (t)
                seeded = plan.insert(QStringLiteral("INSERT INTO %1 (%2) VALUES ('Seed')").arg(QLatin1String(t->table), QLatin1String(t->nameColumn)));
            // The events are built before openPage, so the page's opening already reaches the
            // recorder. organisationPages expects state 6 straight after construction. The
            // scripted dialogs are cleared last, so messages from opening are not counted by the
            // tests.
            ds = plan.dm->dataset(QLatin1String(row.dataset));
            events = std::make_unique<RecordEvents>(row, *ds, *plan.dm, page);
            plan.dm->openPage(row.page);
            plan.dialogs.clear();
        }
        // Rows in the table of cases. It needs t, so it must not be called for a page outside
        // tables().
        int count() const { return plan.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t->table))).toInt(); }
        // Reads the name column of the row with that key, with the key bound as a parameter rather
        // than pasted into the SQL.
        QString stored(int key) const
        {
            return plan.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(QLatin1String(t->nameColumn), QLatin1String(t->table), QLatin1String(t->key)),
                               {key}).toString();
        }
        // Declared first, so the database exists before the constructor body seeds it and before
        // ds and events refer to it.
        Plan plan;
        Page page;
        // Refers to the entry returned by recordEventTable, not a copy.
        const RecordEventTable& row;
        const Table* t;
        // The seeded row's key, as returned by insert. It is passed to locate and stored. It stays
        // 0 when nothing was seeded.
        int seeded = 0;
        Dataset* ds = nullptr;
        // Owned here and built after ds, because it is bound to the dataset, the data module and
        // the recorder page.
        std::unique_ptr<RecordEvents> events;
    };

private slots:
    // Each record table names the savers of its page's allocation trees, in
    // the order they run: the warnings are looked up by those names.
    void saversAreThoseOfThePagesTrees()
    {
        // The lists must match in content and in order. A saver named in the table but missing
        // from the page's trees, or listed in a different order, fails here.
        for (const RecordEventTable& row : recordEventTables()) {
            QStringList named, trees;
            for (const RecordSaver& s : row.savers)
                named << QLatin1String(s.saver);
            for (const AllocationTreeDef* def : allocationTreesOfPage(row.page))
                trees << QLatin1String(def->saver);
            QCOMPARE(named, trees);
        }
    }

    // One row per entry of tables(), named after its table.
    void sequences_data()
    {
        QTest::addColumn<int>("page");
        for (const Table& t : tables())
            QTest::newRow(t.table) << t.page;
    }

    void sequences()
    {
        QFETCH(int, page);
        // A name that none of the seeded rows have, so a stored "Galway" proves that the save
        // wrote it.
        const QString name = QStringLiteral("Galway");
        {
            // New -> Save: the new record's label, then the saved text.
            Fixture fx(page);
            const int before = fx.count();
            // newRecord must show tab 0, focus the table's firstField, and report state 1 with the
            // new-record label.
            QVERIFY(fx.events->newRecord());
            QCOMPARE(fx.page.tabs, QList<int>{0});
            QCOMPARE(fx.page.focus, QString::fromLatin1(fx.row.firstField));
            QCOMPARE(fx.page.states.last(), 1);
            QCOMPARE(fx.page.labels.last(), QString::fromUtf8(fx.row.newLabel));
            QVERIFY(fx.page.editMode());
            fx.ds->setValue(QLatin1String(fx.t->nameColumn), name);
            QVERIFY(fx.events->save());
            QCOMPARE(fx.count(), before + 1);
            // After the post, keyValue() is the new row's key, so stored() reads back exactly the
            // inserted row.
            QCOMPARE(fx.stored(fx.ds->keyValue().toInt()), name);
            // State 4 clears edit mode in the recorder, and the saved text must be the last
            // message.
            QCOMPARE(fx.page.states.last(), 4);
            QVERIFY(!fx.page.editMode());
            QCOMPARE(texts(fx.plan.dialogs).last(), recordrules::recordRuleSet(page)->savedText);
        }
        {
            // New -> Undo: nothing stored, the cancel text.
            Fixture fx(page);
            const int before = fx.count();
            const int loads = fx.page.treeLoads;
            QVERIFY(fx.events->newRecord());
            fx.ds->setValue(QLatin1String(fx.t->nameColumn), name);
            QVERIFY(fx.events->undo());
            QCOMPARE(fx.count(), before);
            // The last two states must be 3 then 6: undo first, then the state that also follows
            // opening a page.
            QCOMPARE(fx.page.states.mid(fx.page.states.size() - 2), (QList<int>{3, 6}));
            QCOMPARE(fx.plan.dialogs.shown().first().text, fx.row.cancelText());
            // Only key staff attach help context 109 and a Help button to the cancel message.
            // Every other page shows OK alone with context 0.
            QCOMPARE(fx.plan.dialogs.shown().first().helpContext, page == 8 ? 109 : 0);
            QCOMPARE(fx.plan.dialogs.shown().first().buttons, page == 8 ? (mbOK | mbHelp) : int(mbOK));
            if (fx.row.hasTrees)
                QVERIFY(fx.page.treeLoads >= loads + 2); // the new record's, then the stored ones
        }
        {
            // Edit -> Undo, then Edit -> Save.
            Fixture fx(page);
            QVERIFY(fx.ds->locate(fx.seeded));
            // Read before edit(), because the label of the edit carries this record number. For
            // example, record 3 gives "Editing Record 3".
            const int n = fx.ds->recNo();
            const QString before = fx.stored(fx.seeded);
            // edit() is called on the dataset, not on the events, and the recorder must still see
            // state 2 and the label.
            QVERIFY(fx.ds->edit());
            QCOMPARE(fx.page.states.last(), 2);
            QCOMPARE(fx.page.labels.last(), QStringLiteral("Editing Record %1").arg(n));
            QVERIFY(fx.page.editMode());
            fx.ds->setValue(QLatin1String(fx.t->nameColumn), name);
            const int loads = fx.page.treeLoads;
            // Undo must restore the stored name and tell only the cancel text.
            QVERIFY(fx.events->undo());
            QCOMPARE(fx.stored(fx.seeded), before);
            QCOMPARE(texts(fx.plan.dialogs), QStringList{fx.row.cancelText()});
            QCOMPARE(fx.page.states.last(), 3);
            QVERIFY(!fx.page.editMode());
            // Undoing an edit shows the stored ticks again too.
            if (fx.row.hasTrees)
                QCOMPARE(fx.page.treeLoads, loads + 1);

            // Cleared so that only the update text of the second save is compared.
            fx.plan.dialogs.clear();
            QVERIFY(fx.ds->edit());
            fx.ds->setValue(QLatin1String(fx.t->nameColumn), name);
            QVERIFY(fx.events->save());
            QCOMPARE(fx.stored(fx.seeded), name);
            QCOMPARE(texts(fx.plan.dialogs), QStringList{recordrules::recordRuleSet(page)->updatedText});
            // Key staff and reserve sites add the seeded details to the caption, as questionName
            // does. Other pages show the prefix plus the bare name.
            QCOMPARE(fx.page.caption, QString::fromUtf8(fx.row.captionPrefix) + (page == 8 || page == 13 ? questionName(page, name) : name));
        }
        {
            // Delete: No keeps the record, Yes deletes it.
            Fixture fx(page);
            QVERIFY(fx.ds->locate(fx.seeded));
            const QString current = fx.stored(fx.seeded);
            // Scripts the answer to the next question. No must leave the row in place, and
            // deleteRecord must return false.
            fx.plan.dialogs.answer(MsgResult::No);
            QVERIFY(!fx.events->deleteRecord());
            QCOMPARE(fx.stored(fx.seeded), current);
            const MessageRecord question = fx.plan.dialogs.shown().first();
            QCOMPARE(question.type, MsgType::Confirmation);
            QCOMPARE(question.buttons, mbYes | mbNo);
            // Checked as an int because the default button is stored as one, so pressing Enter
            // answers No.
            QCOMPARE(question.defaultButton, int(mbNo)); // Enter keeps the record
            QCOMPARE(question.text, fx.row.deleteQuestion(questionName(page, current)));
            fx.plan.dialogs.clear();
            // The same record, now answered Yes. The row with the seeded key must be gone, and the
            // deleted text must be the last message.
            fx.plan.dialogs.answer(MsgResult::Yes);
            QVERIFY(fx.events->deleteRecord());
            QVERIFY(fx.plan.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(QLatin1String(fx.t->table), QLatin1String(fx.t->key)),
                                   {fx.seeded}).toInt() == 0);
            QCOMPARE(texts(fx.plan.dialogs).last(), fx.row.deletedText());
            // The deleted text ends without a full stop.
            QVERIFY(!fx.row.deletedText().endsWith(QLatin1Char('.')));
        }
    }

    void refusedPostKeepsTheRecord()
    {
        // The full check plus an empty city must refuse the post of a new key staff record.
        Fixture fx(8);
        fx.page.full = true;
        fx.page.f.texts.insert(QStringLiteral("eCity8"), QString());
        QVERIFY(fx.events->newRecord());
        fx.ds->setValue(QStringLiteral("LastName"), QStringLiteral("Walsh"));
        // Cleared so that the tab the refusal shows is the only entry left.
        fx.page.tabs.clear();
        QVERIFY(!fx.events->save());
        // The refused post must leave the dataset in insert with the typed name. It must show tab
        // 2 with the focus on the city, use help context 109, and stay in state 1.
        QCOMPARE(fx.ds->state(), DatasetState::Insert);
        QCOMPARE(fx.ds->value(QStringLiteral("LastName")).toString(), QStringLiteral("Walsh"));
        QCOMPARE(fx.page.tabs, QList<int>{2});
        QCOMPARE(fx.page.focus, QStringLiteral("eCity8"));
        QCOMPARE(fx.plan.dialogs.shown().last().helpContext, 109);
        QCOMPARE(fx.page.states.last(), 1);
        QVERIFY(fx.page.editMode());
        // The home telephone only advises: the post goes on after it.
        fx.page.f.texts.remove(QStringLiteral("eCity8"));
        // An empty home telephone gives its advice first and then the post goes on, so two
        // messages follow in that order.
        fx.page.f.texts.insert(QStringLiteral("eHomeTel8"), QString());
        fx.plan.dialogs.clear();
        QVERIFY(fx.events->save());
        QCOMPARE(texts(fx.plan.dialogs),
                 (QStringList{QStringLiteral("It is recommended that you include the home telephone number for key staff members."),
                              QStringLiteral("This key staff member record has been saved.")}));
    }

    void newRecordDefaults()
    {
        Fixture fx(8);
        // Set before newRecord, because the new key staff record copies this number into BizTel1
        // and shows it in eBizTel81.
        fx.plan.dm->setDefaultMainTel(QStringLiteral("+353 91 555 0100"));
        QVERIFY(fx.events->newRecord());
        QCOMPARE(fx.ds->value(QStringLiteral("CountryID")).toInt(), 1);
        QCOMPARE(fx.ds->value(QStringLiteral("BizTel1")).toString(), QStringLiteral("+353 91 555 0100"));
        QCOMPARE(fx.page.shown.value(QStringLiteral("eBizTel81")).toString(), QStringLiteral("+353 91 555 0100"));

        // Page 18 is not in tables(), so t is null here, nothing is seeded, and count() and
        // stored() must not be called on this fixture.
        Fixture clients(18, false);
        QVERIFY(clients.events->newRecord());
        // The opening hours come from the new-record defaults of the dataset. The SQL below
        // expects exactly 08:30-17:30, not the 09:00 the recorder form reports.
        QCOMPARE(clients.ds->value(QStringLiteral("StartHours")).toTime(), QTime(8, 30));
        QCOMPARE(clients.ds->value(QStringLiteral("CloseHours")).toTime(), QTime(17, 30));
        clients.ds->setValue(QStringLiteral("Customer"), QStringLiteral("Harbour Foods"));
        QVERIFY(clients.events->save());
        QCOMPARE(clients.plan.scalar(QStringLiteral("SELECT StartHours || '-' || CloseHours FROM KeyClients WHERE Customer = 'Harbour Foods'")).toString(),
                 QStringLiteral("08:30-17:30"));
    }

    // The saver outcomes are told in the table's order; the post message
    // is left out when the last saver failed.
    void saverOutcomes_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<QStringList>("told");
        // One entry per message in told: the recorder's last toolbar state when that text was
        // shown.
        QTest::addColumn<QList<int>>("states"); // the toolbar state as each text is told
        // Key staff tell the failed saver's warning while still in state 1, and the saved text
        // after state 4.
        QTest::newRow("key staff: warning before the toolbar")
            << 8 << QStringList{"SaveBizFunctions"}
            << QStringList{"There was a problem updating the business functions allocated to this staff member.",
                           "This key staff member record has been saved."}
            << QList<int>{1, 4};
        // On page 20 both texts come after state 4, because the failing saver is the last one. The
        // post message still follows it.
        QTest::newRow("critical record: staff failed, functions stored")
            << 20 << QStringList{"SaveKeyStaff20"}
            << QStringList{"There was a problem updating the key staff responsible for this critical record.", "This critical record has been saved."}
            << QList<int>{4, 4};
        // The only saver of page 29 is also the last, and it failed, so the post message is left
        // out and only the warning is told.
        QTest::newRow("backup: its only saver failed")
            << 29 << QStringList{"SaveComputers29"}
            << QStringList{"There was a problem updating the servers and workstations backed up on this backup."} << QList<int>{4};
        // Also checks the wording of the emergency service warning and the saved text.
        QTest::newRow("emergency service, corrected text")
            << 12 << QStringList{"SaveKeyStaff12"}
            << QStringList{"There was a problem updating the staff members that are responsible for this emergency service.",
                           "This emergency service record has been saved."}
            << QList<int>{1, 4};
    }
    void saverOutcomes()
    {
        QFETCH(int, page);
        QFETCH(QStringList, failing);
        QFETCH(QStringList, told);
        QFETCH(QList<int>, states);
        Fixture fx(page, false);
        Page& p = fx.page;
        RecordEvents& events = *fx.events;
        // One outcome per saver of the table, in its order. Each one succeeds unless its name is
        // in failing.
        for (const RecordSaver& s : fx.row.savers)
            p.outcomes << SaverOutcome{QLatin1String(s.saver), !failing.contains(QLatin1String(s.saver))};
        QVERIFY(events.newRecord());
        // What is told, and the toolbar state at the moment it is told.
        QStringList shown;
        QList<int> stateAt;
        // Replaces the scripted dialogs for this save. It records each text with the toolbar state
        // at that moment and answers OK.
        setMessageHandler([&](const MessageRecord& m) {
            shown << m.text;
            stateAt << p.states.last();
            return MsgResult::OK;
        });
        QVERIFY(events.save());
        // Removed before the comparisons. A failing QCOMPARE returns from the function, and the
        // handler would otherwise stay installed for the tests that follow.
        clearMessageHandler();
        QCOMPARE(shown, told);
        QCOMPARE(stateAt, states);
    }

    // A link save that fails with an error stores nothing of the record and
    // leaves it being inserted, Save and Undo still working.
    void failingLinkSaveRollsBack()
    {
        Fixture fx(8);
        const int before = fx.count();
        // Taken before the save, because the writer below adds a link row before it throws.
        const int linksBefore = fx.plan.scalar(QStringLiteral("SELECT COUNT(*) FROM KeyStaffBizFunction")).toInt();
        Plan& plan = fx.plan;
        // Writes a link row for the new key and then throws. The test then expects neither that
        // row nor the record to be stored, so the row the writer wrote must not survive the failed
        // save.
        fx.ds->setLinkWriter([&plan](Dataset&, const QVariant& key) {
            plan.run(QStringLiteral("INSERT INTO KeyStaffBizFunction (KeyStaffID, BizFunctionID) VALUES (?, 1)"), {key});
            throw DatasetError(QStringLiteral("disk I/O error"));
        });
        QVERIFY(fx.events->newRecord());
        fx.ds->setValue(QStringLiteral("LastName"), QStringLiteral("Kelly"));
        QVERIFY(!fx.events->save());
        QCOMPARE(fx.count(), before);
        QCOMPARE(fx.plan.scalar(QStringLiteral("SELECT COUNT(*) FROM KeyStaffBizFunction")).toInt(), linksBefore);
        QCOMPARE(fx.ds->state(), DatasetState::Insert);
        QCOMPARE(fx.ds->value(QStringLiteral("LastName")).toString(), QStringLiteral("Kelly"));
        // After the failure the page must still show the new record: state 1, the new label, edit
        // mode on, and a warning built by saveFailedText from the error text.
        QCOMPARE(fx.page.states.last(), 1);
        QCOMPARE(fx.page.labels.last(), QStringLiteral("New Key Staff Record"));
        QVERIFY(fx.page.editMode());
        const MessageRecord warning = fx.plan.dialogs.shown().last();
        QCOMPARE(warning.type, MsgType::Warning);
        QCOMPARE(warning.text, saveFailedText(fx.row, QStringLiteral("disk I/O error")));

        // Once the cause is gone the same record saves.
        fx.ds->setLinkWriter({});
        QVERIFY(fx.events->save());
        QCOMPARE(fx.count(), before + 1);
    }

    // The database's folder became write-protected while the record was
    // typed: Save tells why, nothing is half-written, and the record is kept
    // for a Save once the folder can be written again.
    void databaseBecameReadOnly()
    {
        Fixture fx(8);
        const int before = fx.count();
        QVERIFY(fx.events->newRecord());
        fx.ds->setValue(QStringLiteral("LastName"), QStringLiteral("Nolan"));
        {
            // Both the folder and the file are protected only inside this block. The second save
            // below runs after both are released.
            test::WriteProtect folder(fx.plan.dir.path() + QStringLiteral("/data"));
            test::WriteProtect file(fx.plan.dir.path() + QStringLiteral("/data/crix2.mdb"));
            // Skipped rather than failed where protection does not take.
            if (!folder.isProtected() || !file.isProtected())
                QSKIP("the database cannot be write-protected here");
            QVERIFY(!fx.events->save());
        }
        QCOMPARE(fx.ds->state(), DatasetState::Insert);
        QCOMPARE(fx.ds->value(QStringLiteral("LastName")).toString(), QStringLiteral("Nolan"));
        QVERIFY(fx.page.editMode());
        QCOMPARE(fx.page.states.last(), 1);
        // At least one message. The last one must be a warning that names the cause.
        QVERIFY(fx.plan.dialogs.count() >= 1);
        QCOMPARE(fx.plan.dialogs.shown().last().type, MsgType::Warning);
        QVERIFY(fx.plan.dialogs.shown().last().text.contains(QStringLiteral("cannot be written just now")));
        QCOMPARE(fx.count(), before);
        fx.plan.dialogs.clear();
        // The record kept in insert saves once the folder is writable again.
        QVERIFY(fx.events->save());
        QCOMPARE(fx.count(), before + 1);
    }

    void organisationPages()
    {
        Fixture fx(4, false);
        Plan& plan = fx.plan;
        Page& page = fx.page;
        RecordEvents& events = *fx.events;
        // Page 4 reports state 6 on opening, and its edit label has no record number.
        QCOMPARE(page.states.last(), 6);
        QVERIFY(plan.dm->tblOrganisation4->edit());
        QCOMPARE(page.labels.last(), QStringLiteral("Editing Record"));
        QVERIFY(page.editMode());
        QVERIFY(events.undo());
        QCOMPARE(texts(plan.dialogs).last(), QStringLiteral("Changes to this organization have been cancelled."));
        // Undo on the organisation page leaves the caption empty, unlike the record pages.
        QVERIFY(page.caption.isEmpty()); // the organisation pages leave the caption alone

        plan.dialogs.clear();
        QVERIFY(plan.dm->tblOrganisation4->edit());
        plan.dm->tblOrganisation4->setValue(QStringLiteral("City"), QStringLiteral("Galway"));
        plan.dm->tblOrganisation4->setValue(QStringLiteral("CountryID"), 7);
        // The form's country is set as well as the dataset's, and the test then expects 7 as both
        // the data module default and the DVCountry setting.
        page.f.keys.insert(QStringLiteral("cboCountries4"), 7);
        QVERIFY(events.save());
        QCOMPARE(texts(plan.dialogs), QStringList{QStringLiteral("This data has been updated.")});
        QCOMPARE(page.states.last(), 4);
        QCOMPARE(plan.dm->defaultCountryID().toInt(), 7);
        QCOMPARE(Settings().value(setting::DVCountry), 7);
        QCOMPARE(plan.scalar(QStringLiteral("SELECT City FROM Organization")).toString(), QStringLiteral("Galway"));

        // The next key staff member takes the new country.
        Page staffPage;
        // A second RecordEvents on the same plan and data module, with its own recorder. The page
        // is opened after it is built, as in Fixture.
        RecordEvents staff(*recordEventTable(8), *plan.dm->tblKeyStaff8, *plan.dm, staffPage);
        plan.dm->openPage(8);
        QVERIFY(staff.newRecord());
        // The new key staff member must take country 7 from the organisation saved above.
        QCOMPARE(plan.dm->tblKeyStaff8->value(QStringLiteral("CountryID")).toInt(), 7);
    }

    // The organisation's country (page 4) or main telephone (page 5) that
    // cannot be written to the settings file: the record is stored, the user
    // is told after the confirmation, and new records take the value anyway.
    void organisationDefaultNotWritten_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("told");
        // The text the warning must contain for each page.
        QTest::newRow("country") << 4 << "the organization's country";
        QTest::newRow("main telephone") << 5 << "the main telephone number";
    }
    void organisationDefaultNotWritten()
    {
        QFETCH(int, page);
        Fixture fx(page, false);
        // Both values are set on every row, so page 4 reads its country and page 5 its main
        // telephone from the same form.
        fx.page.f.keys.insert(QStringLiteral("cboCountries4"), 7);
        fx.page.f.texts.insert(QStringLiteral("eMainTel5"), QStringLiteral("01 555 0199"));
        Dataset* org = page == 4 ? fx.plan.dm->tblOrganisation4 : fx.plan.dm->tblOrganisation5;
        QVERIFY(org->edit());
        org->setValue(QStringLiteral("City"), QStringLiteral("Galway"));
        // Turned off straight after the save and before any check, so a failed check cannot leave
        // the settings unwritable for later tests.
        Settings::setWriteFailureForTesting(true);
        const bool saved = fx.events->save();
        Settings::setWriteFailureForTesting(false);
        QVERIFY(saved);
        QCOMPARE(fx.plan.scalar(QStringLiteral("SELECT City FROM Organization")).toString(), QStringLiteral("Galway"));
        // Two messages: the update confirmation first, then the warning naming the setting and the
        // settings file.
        QCOMPARE(fx.plan.dialogs.count(), 2);
        QCOMPARE(fx.plan.dialogs.shown().first().text, QStringLiteral("This data has been updated."));
        const auto& warning = fx.plan.dialogs.shown().last();
        QCOMPARE(warning.type, MsgType::Warning);
        QFETCH(QString, told);
        QVERIFY2(warning.text.contains(told) && warning.text.contains(Settings::fileName()), qPrintable(warning.text));
        QVERIFY(!fx.page.editMode());
        // The default is taken in memory even though the settings file was not written.
        if (page == 4)
            QCOMPARE(fx.plan.dm->defaultCountryID().toInt(), 7);
        else
            QCOMPARE(fx.plan.dm->defaultMainTel(), QStringLiteral("01 555 0199"));
    }

    // Page 13: the primary and secondary sites stay, whatever their place
    // in the list; a site delivered without a country takes the default
    // once it is edited.
    void reserveSites()
    {
        Fixture fx(13);
        // A site named to sort before the two delivered ones.
        fx.plan.run(QStringLiteral("UPDATE ReserveSites SET ReserveSite = 'Annex' WHERE ReserveSiteID = ?"), {fx.seeded});
        fx.ds->requery();
        QVERIFY(fx.ds->first());
        QCOMPARE(fx.ds->keyValue().toInt(), fx.seeded);
        // Both keys are refused without a question. There is one warning with help context 0, and
        // the row is kept.
        for (int key : {4, 5}) {
            fx.plan.dialogs.clear();
            QVERIFY(fx.ds->locate(key));
            QVERIFY(!fx.events->deleteRecord());
            QCOMPARE(fx.plan.dialogs.count(), 1);
            QCOMPARE(fx.plan.dialogs.shown().first().text, QStringLiteral("You cannot delete the primary or secondary emergency operating sites."));
            QCOMPARE(fx.plan.dialogs.shown().first().type, MsgType::Warning);
            QCOMPARE(fx.plan.dialogs.shown().first().helpContext, 0);
            QCOMPARE(fx.plan.scalar(QStringLiteral("SELECT COUNT(*) FROM ReserveSites WHERE ReserveSiteID = ?"), {key}).toInt(), 1);
        }
        fx.plan.dialogs.clear();
        QVERIFY(fx.ds->locate(fx.seeded));
        // An ordinary site is still deleted after a Yes to the confirmation.
        fx.plan.dialogs.answer(MsgResult::Yes);
        QVERIFY(fx.events->deleteRecord());
        QCOMPARE(fx.plan.dialogs.shown().first().type, MsgType::Confirmation);

        // Cleared, so that only what locating key 4 shows is read.
        fx.page.shown.clear();
        QVERIFY(fx.ds->locate(4));
        QCOMPARE(fx.page.shown.value(QStringLiteral("cboCountries13")).toInt(), 1);
        // The combo shows country 1 while the field keeps its delivered value, until edit() fills
        // in the default, which the save then stores.
        QCOMPARE(fx.ds->value(QStringLiteral("CountryID")).toInt(), -1); // shown, not changed
        QVERIFY(fx.ds->edit());
        QCOMPARE(fx.ds->value(QStringLiteral("CountryID")).toInt(), 1);
        QVERIFY(fx.events->save());
        QCOMPARE(fx.plan.scalar(QStringLiteral("SELECT CountryID FROM ReserveSites WHERE ReserveSiteID = 4")).toInt(), 1);
    }

    // The checks read the page's widgets; a staff member ticked and then
    // unticked again leaves an emergency service without staff, although
    // the summary tree keeps its emptied nodes.
    void checksReadTheWidgets()
    {
        Plan plan;
        // Leaves a single key staff row for the allocation trees to load.
        plan.run(QStringLiteral("DELETE FROM KeyStaff"));
        plan.insert(QStringLiteral("INSERT INTO KeyStaff (LastName, FirstName) VALUES ('Byrne', 'Aoife')"));
        // Holds controls named as on several pages. WidgetRecordForm finds each one by its object
        // name.
        QWidget panel;
        auto* name = new QLineEdit(&panel);
        name->setObjectName(QStringLiteral("eServiceName12"));
        name->setText(QStringLiteral("Fire brigade"));
        auto* notes = new QTextEdit(&panel);
        notes->setObjectName(QStringLiteral("eDescription20"));
        // text() of a rich editor returns plain text, so the bold markup is dropped.
        notes->setHtml(QStringLiteral("<p><b>Safe</b> in the office</p>"));
        auto* list = new QComboBox(&panel);
        list->setObjectName(QStringLiteral("cboPlatform24"));
        list->addItem(QStringLiteral("Laptop"), 3);
        // No current item, so key() returns a null QVariant rather than the item's data.
        list->setCurrentIndex(-1);
        auto* opens = new QTimeEdit(QTime(8, 30), &panel);
        opens->setObjectName(QStringLiteral("dtpStartHours11"));
        // Builds the page's selection and summary tree pairs on the panel, so that PageAllocations
        // and tickedItems find them by name.
        for (const AllocationTreeDef* def : allocationTreesOfPage(12))
            makeAllocationTreePair(*def, &panel);
        plan.dm->openPage(12);
        PageAllocations allocations(12, plan.dm.get(), &panel);
        allocations.load();
        WidgetRecordForm form(&panel);

        QCOMPARE(form.text(QStringLiteral("eDescription20")), QStringLiteral("Safe in the office"));
        QVERIFY(form.key(QStringLiteral("cboPlatform24")).isNull());
        list->setCurrentIndex(0);
        QCOMPARE(form.key(QStringLiteral("cboPlatform24")).toInt(), 3);
        QCOMPARE(form.time(QStringLiteral("dtpStartHours11")), QTime(8, 30));
        // A name with no control reads as empty text.
        QVERIFY(form.text(QStringLiteral("eNoSuchControl")).isEmpty());
        // What the form found once is read again only while it is that
        // control: made later, renamed, replaced, taken off the panel.
        auto* late = new QLineEdit(&panel);
        late->setObjectName(QStringLiteral("eNoSuchControl"));
        late->setText(QStringLiteral("made later"));
        QCOMPARE(form.text(QStringLiteral("eNoSuchControl")), QStringLiteral("made later"));
        late->setObjectName(QStringLiteral("eRenamed"));
        // Once renamed, the control no longer answers to its old name.
        QVERIFY(form.text(QStringLiteral("eNoSuchControl")).isEmpty());
        delete list;
        list = new QComboBox(&panel);
        list->setObjectName(QStringLiteral("cboPlatform24"));
        list->addItem(QStringLiteral("Desktop"), 5);
        // The replacement combo answers under the same name with its own item data, 5.
        QCOMPARE(form.key(QStringLiteral("cboPlatform24")).toInt(), 5);
        // Off the panel the control is no longer found, so time() is invalid. The control is
        // deleted only after that check.
        opens->setParent(nullptr);
        QVERIFY(!form.time(QStringLiteral("dtpStartHours11")).isValid());
        delete opens;

        auto* selection = panel.findChild<CheckTree*>(QStringLiteral("tvKeyStaff12a"));
        auto* summary = panel.findChild<CheckTree*>(QStringLiteral("tvKeyStaff12b"));
        // The first node of the selection tree. Each hitNode toggles its tick.
        CheckNode* staff = selection->root()->childNode(0);
        selection->hitNode(staff, Qt::NoModifier);
        QCOMPARE(form.tickedItems(QStringLiteral("tvKeyStaff12b")), 1);
        // One ticked staff member in the summary and the page's rules pass.
        QVERIFY(recordrules::evaluate(*recordrules::recordRuleSet(12), form, false).passed());
        selection->hitNode(staff, Qt::NoModifier);
        QCOMPARE(form.tickedItems(QStringLiteral("tvKeyStaff12b")), 0);
        // After unticking, the summary keeps items but counts 0 ticked, and the check asks for
        // staff with the focus on the selection tree.
        QVERIFY(summary->topLevelItemCount() > 0);
        const recordrules::CheckResult r = recordrules::evaluate(*recordrules::recordRuleSet(12), form, false);
        QCOMPARE(r.message, QStringLiteral("Please select the staff members that are responsible for this emergency service."));
        QCOMPARE(r.focus, QStringLiteral("tvKeyStaff12a"));
    }

    void duplicate_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("software");
        QTest::addColumn<QString>("functions");
        // Each row gives the record table, its key and name columns, and its two link tables.
        QTest::newRow("network equipment") << 23 << "LANServers" << "LanServerID" << "LanServer" << "LANServerSoftware" << "LANServerBizFunction";
        QTest::newRow("workstation") << 24 << "Workstations" << "WorkstationID" << "Workstation" << "WorkstationSoftware" << "WorkstationBizFunction";
    }

    // Every column and every link row is copied; a copy the checks refuse
    // stays in insert and stores its link rows when it is saved.
    void duplicate()
    {
        QFETCH(int, page);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, software);
        QFETCH(QString, functions);
        Fixture fx(page, false);
        Plan& plan = fx.plan;
        Page& p = fx.page;
        const RecordEventTable& row = fx.row;
        Dataset* ds = fx.ds;
        RecordEvents& events = *fx.events;
        // On an empty table duplicate returns false, tells nothing and stays in browse.
        QVERIFY(!events.duplicate()); // an empty table: nothing happens
        QCOMPARE(plan.dialogs.count(), 0);
        QCOMPARE(ds->state(), DatasetState::Browse);

        const int sw = plan.insert(QStringLiteral("INSERT INTO Software (Software, Vendor) VALUES ('Ledger', 'Acme')"));
        const QString linkColumn = page == 23 ? QStringLiteral("LANServerID") : QStringLiteral("WorkstationID");
        // A record with an RTF memo in Other and Description left out, so the copy must keep
        // Description as NULL.
        const int source = plan.insert(QStringLiteral("INSERT INTO %1 (%2, Vendor, CPU, CDROM, WiFi, Other, OS, PlatformID) "
                                                      "VALUES ('Finance 1', 'Dell', 'i5', -1, -1, '{\\rtf1 two drives}', 'Linux', 2)")
                                           .arg(table, name));
        plan.run(QStringLiteral("INSERT INTO %1 (%2, SoftwareID) VALUES (?, ?)").arg(software, linkColumn), {source, sw});
        // Two function links, 1 and 3, plus one software link, all of which the copy must carry.
        plan.run(QStringLiteral("INSERT INTO %1 (%2, BizFunctionID) VALUES (?, 1), (?, 3)").arg(functions, linkColumn), {source, source});
        ds->requery();
        QVERIFY(ds->locate(source));

        // Lists name=value for every column but column 0, which holds the key that differs between
        // source and copy. NULL is written as the word NULL, so an empty string and a NULL do not
        // compare equal.
        auto columnsOf = [&](int k) {
            QSqlQuery q = plan.run(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, key), {k});
            q.next();
            QStringList out;
            for (int i = 1; i < q.record().count(); ++i)
                out << q.record().fieldName(i) + QLatin1Char('=') + (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            return out;
        };
        // Joins the linked ids sorted, so links 3 and 1 give "1,3" whatever their insert order.
        auto links = [&](const QString& linkTable, const QString& item, int k) {
            return plan.scalar(QStringLiteral("SELECT group_concat(%1) FROM (SELECT %1 FROM %2 WHERE %3 = ? ORDER BY 1)").arg(item, linkTable, linkColumn),
                               {k}).toString();
        };

        QVERIFY(events.duplicate());
        // Not duplicating after either outcome, stored or refused.
        QVERIFY(!plan.dm->duplicating());
        const int copy = ds->keyValue().toInt();
        QVERIFY(copy != source);
        // The stored copy must match the source in every column but the key, with both link sets,
        // the saved text and state 4.
        QCOMPARE(columnsOf(copy), columnsOf(source));
        QVERIFY(columnsOf(copy).contains(QStringLiteral("Description=NULL"))); // an empty memo stays empty
        QCOMPARE(links(software, QStringLiteral("SoftwareID"), copy), QString::number(sw));
        QCOMPARE(links(functions, QStringLiteral("BizFunctionID"), copy), QStringLiteral("1,3"));
        QCOMPARE(texts(plan.dialogs), QStringList{recordrules::recordRuleSet(page)->savedText});
        QCOMPARE(p.states.last(), 4);

        // Refused: the copy has no name on the form.
        plan.dialogs.clear();
        QVERIFY(ds->locate(source));
        const int rows = plan.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
        // An empty first field makes the first check of the page fail, and its message is the one
        // told.
        p.f.texts.insert(QString::fromLatin1(row.firstField), QString());
        QVERIFY(!events.duplicate());
        QVERIFY(!plan.dm->duplicating());
        // The refused copy stays in insert with the new label and edit mode, and no row is added.
        QCOMPARE(ds->state(), DatasetState::Insert);
        QCOMPARE(p.states.last(), 1);
        QCOMPARE(p.labels.last(), QString::fromUtf8(row.newLabel));
        QVERIFY(p.editMode());
        QCOMPARE(plan.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), rows);
        QCOMPARE(plan.dialogs.shown().first().text, recordrules::recordRuleSet(page)->checks.first().message);

        // Corrected and saved: the record and its links.
        p.f.texts.remove(QString::fromLatin1(row.firstField));
        // The name is corrected in the dataset and the form's first field is set back to "x", so
        // the post goes through.
        ds->setValue(name, QStringLiteral("Finance 2"));
        QVERIFY(events.save());
        const int second = ds->keyValue().toInt();
        QCOMPARE(plan.scalar(QStringLiteral("SELECT CPU FROM %1 WHERE %2 = ?").arg(table, key), {second}).toString(), QStringLiteral("i5"));
        // The refused copy still stores the source's columns and function links when it is finally
        // saved.
        QCOMPARE(links(functions, QStringLiteral("BizFunctionID"), second), QStringLiteral("1,3"));

        // A refused copy that is undone leaves nothing behind.
        QVERIFY(ds->locate(source));
        p.f.texts.insert(QString::fromLatin1(row.firstField), QString());
        QVERIFY(!events.duplicate());
        QVERIFY(events.undo());
        // rows + 1 because the corrected copy above was stored. The undone copy adds nothing.
        QCOMPARE(plan.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), rows + 1);
    }
};

// The widgets built in checksReadTheWidgets need the application object this macro creates.
QTEST_MAIN(TestRecordEvents)
#include "tst_recordevents.moc"
