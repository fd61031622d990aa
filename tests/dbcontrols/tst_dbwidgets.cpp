// The data-aware controls: the edit-on-typing gate, defaults of an insert in
// place before the first character, write-back on focus-out and post, and the
// time picker.
#include "data/DataFixture.h"
#include "TestSupport.h"
#include "core/MessageDlg.h"
#include "data/DataNotices.h"
#include "app/CrixApplication.h"
#include "data/DataSource.h"
#include "data/SqliteConnection.h"
#include "dbcontrols/DbCheckBox.h"
#include "dbcontrols/DbGrid.h"
#include "dbcontrols/DbLineEdit.h"
#include "dbcontrols/DbLookupCombo.h"
#include "dbcontrols/DbRichEdit.h"
#include "dbcontrols/DbTimeEdit.h"
#include "richtext/Rtf.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

using namespace crix;
using crix::test::TempDatabase;

namespace {

const QStringList kSchema = {
    QStringLiteral("CREATE TABLE Countries (CountryID INTEGER PRIMARY KEY AUTOINCREMENT, Country TEXT)"),
    QStringLiteral("CREATE TABLE Vendors (VendorID INTEGER PRIMARY KEY AUTOINCREMENT, Vendor TEXT, Initials TEXT, "
                   "NumServers INTEGER DEFAULT 0, CountryID INTEGER, WiFi INTEGER NOT NULL DEFAULT 0, "
                   "StartHours TEXT, CloseHours TEXT, Notes TEXT)"),
    QStringLiteral("INSERT INTO Countries (Country) VALUES ('Ireland'), ('Spain'), ('Other')"),
};

// One table with its data source and a window holding the controls.
struct Page {
    explicit Page(const TempDatabase& db, int rows)
    {
        for (int i = 0; i < rows; ++i)
            db.exec(QStringLiteral("INSERT INTO Vendors (Vendor, StartHours) VALUES ('Vendor %1', '07:15')").arg(i + 1));
        ds.setObjectName(QStringLiteral("tblVendors"));
        ds.setConnectionName(db.connection());
        ds.setTableName(QStringLiteral("Vendors"));
        ds.setKeyField(QStringLiteral("VendorID"));
        ds.setFields({
            {QStringLiteral("VendorID"), FieldType::Long, 0, true},
            {QStringLiteral("Vendor"), FieldType::Text, 100},
            {QStringLiteral("Initials"), FieldType::Text, 10},
            {QStringLiteral("NumServers"), FieldType::Long},
            {QStringLiteral("CountryID"), FieldType::Long},
            {QStringLiteral("WiFi"), FieldType::YesNo},
            {QStringLiteral("StartHours"), FieldType::Time},
            {QStringLiteral("CloseHours"), FieldType::Time},
            {QStringLiteral("Notes"), FieldType::Memo},
        });
        src.setDataset(&ds);
        countries.setConnectionName(db.connection());
        countries.setTableName(QStringLiteral("Countries"));
        countries.setKeyField(QStringLiteral("CountryID"));
        countrySrc.setDataset(&countries);
        countrySrc.setAutoEdit(false);

        auto* lay = new QHBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{&vendor, &initials, &servers, &country, &wifi, &start, &notes, &other})
            lay->addWidget(w);
        vendor.setDataSource(&src);
        vendor.setDataField(QStringLiteral("Vendor"));
        initials.setDataSource(&src);
        initials.setDataField(QStringLiteral("initials")); // any case
        servers.setDataSource(&src);
        servers.setDataField(QStringLiteral("NumServers"));
        country.setListSource(&countrySrc);
        country.setKeyField(QStringLiteral("CountryID"));
        country.setListField(QStringLiteral("Country"));
        country.setDataSource(&src);
        country.setDataField(QStringLiteral("CountryID"));
        wifi.setText(QStringLiteral("Wireless"));
        wifi.resize(wifi.sizeHint());
        wifi.setDataSource(&src);
        wifi.setDataField(QStringLiteral("WiFi"));
        start.setDataSource(&src);
        start.setDataField(QStringLiteral("StartHours"));
        notes.setDataSource(&src);
        notes.setDataField(QStringLiteral("Notes"));
        countries.open();
        ds.open();
    }
    // A point on the check box's box, where a click toggles it.
    QPoint indicator() const { return QPoint(6, wifi.height() / 2); }
    void show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    Dataset ds;
    DataSource src;
    Dataset countries;
    DataSource countrySrc;
    QWidget window;
    DbLineEdit vendor{nullptr, QStringLiteral("eVendor")};
    DbLineEdit initials;
    DbLineEdit servers;
    DbLookupCombo country{nullptr, QStringLiteral("cmbCountry")};
    DbCheckBox wifi{nullptr, QStringLiteral("chkWiFi")};
    DbTimeEdit start{nullptr, QStringLiteral("dtpStartHours")};
    DbRichEdit notes{nullptr, QStringLiteral("reNotes")};
    QLineEdit other;
};

// What a grid shows: its current cell, the rows selected, where it is
// scrolled to and the rows' texts.
QStringList looks(const DbGrid& grid)
{
    const QModelIndex current = grid.currentIndex();
    QStringList out{QStringLiteral("current %1,%2").arg(current.row()).arg(current.column())};
    QStringList selected;
    for (const QModelIndex& i : grid.selectionModel()->selectedIndexes())
        selected << QStringLiteral("%1,%2").arg(i.row()).arg(i.column());
    selected.sort();
    out << QStringLiteral("selected ") + selected.join(QLatin1Char(' '));
    out << QStringLiteral("scrolled %1,%2").arg(grid.verticalScrollBar()->value()).arg(grid.horizontalScrollBar()->value());
    const QAbstractItemModel* m = grid.model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->index(r, c).data().toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

class TestDbWidgets : public QObject {
    Q_OBJECT
private slots:
    void showsTheRecordWithoutSignals()
    {
        TempDatabase db(kSchema);
        Page p(db, 2);
        QSignalSpy spy(&p.vendor, &QLineEdit::textChanged);
        QCOMPARE(p.vendor.objectName(), QStringLiteral("eVendor"));
        QCOMPARE(p.vendor.text(), QStringLiteral("Vendor 1"));
        QVERIFY(p.vendor.isReadOnly());
        p.ds.next();
        QCOMPARE(p.vendor.text(), QStringLiteral("Vendor 2"));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(p.vendor.maxLength(), 100);
        QCOMPARE(p.initials.maxLength(), 10);
        QVERIFY(p.servers.validator());
        QCOMPARE(p.start.time(), QTime(7, 15));
        QCOMPARE(p.country.currentIndex(), -1); // no country
        QCOMPARE(p.country.count(), 3);
    }

    // A control finds its field again whenever the fields are made anew: the
    // dataset opened on another table, on its own again, or another dataset
    // given to the data source. It never holds on to a field of before.
    void controlsFindFieldsMadeAnew()
    {
        TempDatabase db(kSchema);
        Page p(db, 2);
        QCOMPARE(p.vendor.text(), QStringLiteral("Vendor 1"));
        auto reopen = [&](const char* table, const char* key) {
            p.ds.close();
            p.ds.setTableName(QLatin1String(table));
            p.ds.setKeyField(QLatin1String(key));
            p.ds.setFields({});
            p.ds.open();
        };
        reopen("Countries", "CountryID");
        QVERIFY(!p.vendor.getField());
        QCOMPARE(p.vendor.text(), QString());
        reopen("Vendors", "VendorID");
        QCOMPARE(p.vendor.getField(), p.ds.findField(QStringLiteral("Vendor")));
        QCOMPARE(p.vendor.text(), QStringLiteral("Vendor 1"));
        QVERIFY(p.ds.edit());
        QVERIFY(!p.vendor.isReadOnly());
        p.ds.cancel();
        QVERIFY(p.vendor.isReadOnly());

        Dataset other;
        other.setConnectionName(db.connection());
        other.setTableName(QStringLiteral("Vendors"));
        other.setKeyField(QStringLiteral("VendorID"));
        other.setOrderBy(QStringLiteral("Vendor DESC"));
        other.open();
        p.src.setDataset(&other);
        QCOMPARE(p.vendor.getField(), other.findField(QStringLiteral("Vendor")));
        QCOMPARE(p.vendor.text(), QStringLiteral("Vendor 2"));
        p.src.setDataset(&p.ds);
        QCOMPARE(p.vendor.getField(), p.ds.findField(QStringLiteral("Vendor")));
        QCOMPARE(p.vendor.text(), QStringLiteral("Vendor 1"));
    }

    void boxesBrowseAgainAfterEverySave_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("an edit, its row alone") << QStringLiteral("edit");
        QTest::newRow("a new record") << QStringLiteral("insert");
        QTest::newRow("an edit, every row read again") << QStringLiteral("reread");
        QTest::newRow("the record deleted while edited") << QStringLiteral("delete");
    }

    // However a save or delete places the rows, every box bound to the
    // dataset, through any of its data sources, turns read-only with the
    // record and shows what was stored.
    void boxesBrowseAgainAfterEverySave()
    {
        QFETCH(QString, how);
        TempDatabase db(kSchema);
        Page p(db, 3);
        p.ds.close();
        setUpConnection(QSqlDatabase::database(db.connection()), 1000);
        p.ds.setOrderBy(QStringLiteral("Vendor"));
        p.ds.open();
        setDataNoticeHandler([](const DataNoticeMessage&) {});
        DataSource second;
        second.setDataset(&p.ds);
        DbLineEdit initials(&p.window, QStringLiteral("eInitials"));
        initials.setDataSource(&second);
        initials.setDataField(QStringLiteral("Initials"));
        p.show();
        p.ds.setRecNo(2);
        QVERIFY(how == QLatin1String("insert") ? p.ds.insert() : p.ds.edit());
        QVERIFY(!p.vendor.isReadOnly() && !initials.isReadOnly());
        p.ds.setValue(QStringLiteral("Vendor"), QStringLiteral("Aardvark"));
        p.ds.setValue(QStringLiteral("Initials"), QStringLiteral("AV"));
        if (how == QLatin1String("reread"))
            db.exec(QStringLiteral("INSERT INTO Vendors (Vendor) VALUES ('Another')"));
        QVERIFY(how == QLatin1String("delete") ? p.ds.deleteRecord() : p.ds.post());
        QCOMPARE(p.ds.state(), DatasetState::Browse);
        QVERIFY(p.vendor.isReadOnly());
        QVERIFY(initials.isReadOnly());
        QCOMPARE(p.vendor.text(), p.ds.value(QStringLiteral("Vendor")).toString());
        QCOMPARE(initials.text(), p.ds.value(QStringLiteral("Initials")).toString());
        QCOMPARE(p.vendor.text(), how == QLatin1String("delete") ? QStringLiteral("Vendor 3") : QStringLiteral("Aardvark"));
    }

    // Edit on typing off: typing, clicking and the time buttons change nothing.
    void autoEditOff()
    {
        TempDatabase db(kSchema);
        Page p(db, 1);
        p.src.setAutoEdit(false);
        int edits = 0;
        p.ds.setHandler(DatasetEvent::AfterEdit, [&](Dataset&) { ++edits; });
        QTest::keyClicks(&p.vendor, QStringLiteral("xyz"));
        QTest::keyClick(&p.vendor, Qt::Key_Backspace);
        QTest::mouseClick(&p.wifi, Qt::LeftButton, {}, p.indicator());
        QTest::keyClick(&p.wifi, Qt::Key_Space);
        QTest::keyClick(&p.start, Qt::Key_Up);
        QTest::keyClick(&p.country, Qt::Key_Down);
        QCOMPARE(edits, 0);
        QCOMPARE(p.ds.state(), DatasetState::Browse);
        QCOMPARE(p.vendor.text(), QStringLiteral("Vendor 1"));
        QVERIFY(!p.wifi.isChecked());
        QCOMPARE(p.start.time(), QTime(7, 15));
        QCOMPARE(p.country.currentIndex(), -1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Vendor || StartHours || WiFi || IFNULL(CountryID, '-') FROM Vendors")).toString(),
                 QStringLiteral("Vendor 107:150-"));

        // The Edit button: now typing lands.
        p.ds.edit();
        QVERIFY(!p.vendor.isReadOnly());
        QTest::keyClicks(&p.vendor, QStringLiteral("!"));
        QCOMPARE(p.vendor.text(), QStringLiteral("Vendor 1!"));
    }

    // Edit on typing on: the first key starts editing, and the edit handler
    // runs before the character lands.
    void autoEditOn()
    {
        TempDatabase db(kSchema);
        Page p(db, 1);
        QString seen;
        p.ds.setHandler(DatasetEvent::AfterEdit, [&](Dataset&) { seen = p.vendor.text() + QLatin1Char('|') + test::stateName(p.ds.state()); });
        QTest::keyClicks(&p.vendor, QStringLiteral("!"));
        QCOMPARE(seen, QStringLiteral("Vendor 1|Edit"));
        QCOMPARE(p.vendor.text(), QStringLiteral("Vendor 1!"));
        QVERIFY(p.vendor.link().isModified());
        QVERIFY(p.ds.post()); // the post collects the edit box's text
        QCOMPARE(db.scalar(QStringLiteral("SELECT Vendor FROM Vendors")).toString(), QStringLiteral("Vendor 1!"));
    }

    // On an empty table the first key inserts; the insert's defaults are in
    // place before the character lands.
    void firstKeyOnAnEmptyTable()
    {
        TempDatabase db(kSchema);
        Page p(db, 0);
        p.ds.setHandler(DatasetEvent::AfterInsert, [](Dataset& d) {
            d.setValue(QStringLiteral("Initials"), QStringLiteral("AB"));
            d.setValue(QStringLiteral("CountryID"), 2);
        });
        QTest::keyClicks(&p.initials, QStringLiteral("C"));
        QCOMPARE(p.ds.state(), DatasetState::Insert);
        QCOMPARE(p.initials.text(), QStringLiteral("ABC"));
        QCOMPARE(p.country.currentText(), QStringLiteral("Spain"));
        QVERIFY(p.ds.post());
        QCOMPARE(db.scalar(QStringLiteral("SELECT Initials || CountryID FROM Vendors")).toString(), QStringLiteral("ABC2"));
    }

    // A control bound to a query that writes no table stays read-only and
    // says nothing when typed into.
    void readOnlyQuery()
    {
        TempDatabase db(kSchema);
        Page p(db, 1);
        int errors = 0;
        CrixApplication::setExceptionHandler([&](const std::exception&) { ++errors; });
        Dataset q;
        q.setConnectionName(db.connection());
        q.setSql(QStringLiteral("SELECT Vendor || ' (' || VendorID || ')' AS Title FROM Vendors"));
        DataSource qs;
        qs.setDataset(&q);
        DbLineEdit title;
        title.setDataSource(&qs);
        title.setDataField(QStringLiteral("Title"));
        q.open();
        QTest::keyClicks(&title, QStringLiteral("x"));
        QCOMPARE(title.text(), QStringLiteral("Vendor 1 (1)"));
        QCOMPARE(q.state(), DatasetState::Browse);
        CrixApplication::setExceptionHandler(nullptr);
        QCOMPARE(errors, 0);
    }

    void focusOutWritesBack()
    {
        TempDatabase db(kSchema);
        Page p(db, 1);
        p.show();
        p.vendor.setFocus();
        QTRY_VERIFY(p.vendor.hasFocus());
        QTest::keyClicks(&p.vendor, QStringLiteral("X"));
        QCOMPARE(p.ds.value(QStringLiteral("Vendor")).toString(), QStringLiteral("Vendor 1")); // not yet
        p.other.setFocus();
        QTRY_VERIFY(p.other.hasFocus());
        QCOMPARE(p.ds.value(QStringLiteral("Vendor")).toString(), QStringLiteral("Vendor 1X"));
        QVERIFY(p.ds.modified());
        // Moving on posts the modified record.
        QVERIFY(p.ds.first());
        QCOMPARE(db.scalar(QStringLiteral("SELECT Vendor FROM Vendors")).toString(), QStringLiteral("Vendor 1X"));
    }

    // Every control bound to a field: a value the record refuses when the
    // focus leaves (here a calculation that fails on it) is reported, never
    // thrown into the event loop; the focus moves on; the control keeps the
    // value and it stays pending, so once the cause is gone the post saves
    // what the user entered.
    void refusedValueStaysPending_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::newRow("line edit") << "eVendor" << "Vendor" << "Vendor 1X";
        QTest::newRow("rich edit") << "reNotes" << "Notes" << "X";
        QTest::newRow("time picker") << "dtpStartHours" << "StartHours" << "08:15";
        QTest::newRow("check box") << "chkWiFi" << "WiFi" << "-1";
        QTest::newRow("lookup list") << "cmbCountry" << "CountryID" << "1";
    }
    void refusedValueStaysPending()
    {
        QFETCH(QString, control);
        QFETCH(QString, field);
        QFETCH(QString, stored);

        TempDatabase db(kSchema);
        Page p(db, 1);
        const QVariant original = p.ds.value(field);
        bool refuse = true;
        p.ds.setHandler(DatasetEvent::OnCalcFields, [&](Dataset& d) {
            if (refuse && d.value(field) != original)
                throw DatasetError(QStringLiteral("The value cannot be taken."));
        });
        int errors = 0;
        CrixApplication::setExceptionHandler([&](const std::exception&) { ++errors; });
        p.show();
        auto* w = p.window.findChild<QWidget*>(control);
        QVERIFY(w);
        w->setFocus();
        QTRY_VERIFY(w->hasFocus());
        if (control == QLatin1String("chkWiFi"))
            QTest::mouseClick(w, Qt::LeftButton, {}, p.indicator());
        else if (control == QLatin1String("dtpStartHours")) {
            p.start.setCurrentSection(QDateTimeEdit::HourSection);
            QTest::keyClick(w, Qt::Key_Up);
        } else if (control == QLatin1String("cmbCountry"))
            QTest::keyClick(w, Qt::Key_Down);
        else {
            p.vendor.end(false);
            QTest::keyClicks(w, QStringLiteral("X"));
        }
        QCOMPARE(p.ds.state(), DatasetState::Edit);
        p.other.setFocus();
        QTRY_VERIFY(p.other.hasFocus());
        QVERIFY(errors >= 1);
        const FieldLink* link = w == &p.vendor ? &p.vendor.link()
                                : w == &p.notes ? &p.notes.link()
                                : w == &p.start ? &p.start.link()
                                : w == &p.wifi  ? &p.wifi.link()
                                                : &p.country.link();
        QVERIFY(link->isModified());

        refuse = false;
        QVERIFY(p.ds.post());
        CrixApplication::setExceptionHandler(nullptr);
        QString saved = db.scalar(QStringLiteral("SELECT %1 FROM Vendors").arg(field)).toString();
        if (field == QLatin1String("Notes")) {
            QTextDocument doc;
            rtf::load(&doc, saved);
            saved = doc.toPlainText();
        }
        QCOMPARE(saved, stored);
    }

    void numbersOnlyInALongField()
    {
        TempDatabase db(kSchema);
        Page p(db, 1);
        QTest::keyClicks(&p.servers, QStringLiteral("1a2"));
        QCOMPARE(p.servers.text(), QStringLiteral("012")); // the default 0 of the column, then the digits
        QVERIFY(p.ds.post());
        QCOMPARE(db.scalar(QStringLiteral("SELECT NumServers FROM Vendors")).toInt(), 12);
    }

    void cancelShowsTheStoredValuesAgain()
    {
        TempDatabase db(kSchema);
        Page p(db, 1);
        QTest::keyClicks(&p.vendor, QStringLiteral("zz"));
        QVERIFY(p.ds.cancel());
        QCOMPARE(p.vendor.text(), QStringLiteral("Vendor 1"));
        QVERIFY(!p.vendor.link().isModified());
        QVERIFY(p.vendor.isReadOnly());
    }

    // A choice in the list is written at once, so a dataChanged handler sees
    // the field's new value (and can decide on its lookup text).
    void lookupComboWritesAtOnce()
    {
        TempDatabase db(kSchema);
        Page p(db, 1);
        QStringList seen;
        connect(&p.src, &DataSource::dataChanged, &p.src, [&](Field* f) {
            if (f && f->name() == QLatin1String("CountryID"))
                seen << p.country.lookupText();
        });
        QTest::keyClick(&p.country, Qt::Key_Down);
        QCOMPARE(p.ds.state(), DatasetState::Edit);
        QCOMPARE(p.ds.value(QStringLiteral("CountryID")), QVariant(1));
        QTest::keyClick(&p.country, Qt::Key_End);
        QCOMPARE(seen, (QStringList{"Ireland", "Other"}));
        QVERIFY(p.ds.post());
        QCOMPARE(db.scalar(QStringLiteral("SELECT CountryID FROM Vendors")).toInt(), 3);
        // A key the list does not hold shows no choice.
        db.exec(QStringLiteral("UPDATE Vendors SET CountryID = -1"));
        p.ds.requery();
        QCOMPARE(p.country.currentIndex(), -1);
        QCOMPARE(p.country.lookupText(), QString());
    }

    // The list shows the field's value again whenever the record is shown,
    // after anything else moved its choice or changed its items, though the
    // value itself stayed.
    void lookupComboShowsTheStoredChoiceAgain()
    {
        TempDatabase db(kSchema);
        db.exec(QStringLiteral("INSERT INTO Vendors (Vendor, CountryID) VALUES ('Vendor 1', 2)"));
        Page p(db, 0);
        QCOMPARE(p.country.currentText(), QStringLiteral("Spain"));
        QVERIFY(p.ds.edit());
        p.country.setCurrentIndex(0);
        emit p.country.activated(0);
        QCOMPARE(p.ds.value(QStringLiteral("CountryID")), QVariant(1));
        QVERIFY(p.ds.cancel());
        QCOMPARE(p.country.currentText(), QStringLiteral("Spain"));
        p.country.setCurrentIndex(2); // shown, not written, as a page shows a default
        p.country.link().reset();
        QCOMPARE(p.country.currentText(), QStringLiteral("Spain"));
        // Spain's item now holds another key: the stored one is in no item.
        p.country.setItemData(1, 3);
        p.country.link().reset();
        QCOMPARE(p.country.currentIndex(), -1);
        p.country.setItemData(1, 2);
        p.ds.requery();
        QCOMPARE(p.country.currentText(), QStringLiteral("Spain"));
    }

    void checkBoxStoresMinusOne()
    {
        TempDatabase db(kSchema);
        Page p(db, 1);
        QTest::mouseClick(&p.wifi, Qt::LeftButton, {}, p.indicator());
        QCOMPARE(p.ds.state(), DatasetState::Edit);
        QCOMPARE(p.ds.value(QStringLiteral("WiFi")), QVariant(true));
        QTest::keyClick(&p.wifi, Qt::Key_Space);
        QCOMPARE(p.ds.value(QStringLiteral("WiFi")), QVariant(false));
        QTest::keyClick(&p.wifi, Qt::Key_Space);
        QVERIFY(p.ds.post());
        QCOMPARE(db.scalar(QStringLiteral("SELECT WiFi FROM Vendors")).toInt(), -1);
        QVERIFY(p.wifi.isChecked());
    }

    void richEdit()
    {
        TempDatabase db(kSchema);
        db.exec(QStringLiteral("INSERT INTO Vendors (Vendor, Notes) VALUES ('A', 'Plain notes')"));
        Page p(db, 0);
        QCOMPARE(p.notes.toPlainText(), QStringLiteral("Plain notes"));
        QVERIFY(p.notes.isReadOnly());
        // Browsing to and from the record and posting without a change leaves
        // the column as it was.
        p.ds.edit();
        p.ds.setValue(QStringLiteral("Vendor"), QStringLiteral("B"));
        QVERIFY(p.ds.post());
        QCOMPARE(db.scalar(QStringLiteral("SELECT Notes FROM Vendors")).toString(), QStringLiteral("Plain notes"));

        p.notes.moveCursor(QTextCursor::End);
        QTest::keyClicks(&p.notes, QStringLiteral(" and more"));
        QCOMPARE(p.ds.state(), DatasetState::Edit);
        QVERIFY(p.ds.post());
        const QString stored = db.scalar(QStringLiteral("SELECT Notes FROM Vendors")).toString();
        QTextDocument doc;
        rtf::load(&doc, stored);
        QCOMPARE(doc.toPlainText(), QStringLiteral("Plain notes and more"));
    }

    // The boxes in sight turn writable and read-only with the record at
    // once; a box on a tab not shown takes the state it should have when
    // the tab is shown, whatever happened meanwhile.
    void boxesOutOfSightFollowWhenShown()
    {
        TempDatabase db(kSchema);
        Page p(db, 2);
        QTabWidget tabs;
        auto* first = new QWidget;
        auto* second = new QWidget;
        auto* shown = new DbLineEdit(first, QStringLiteral("eShown"));
        auto* hidden = new DbLineEdit(second, QStringLiteral("eHidden"));
        auto* notes = new DbRichEdit(second, QStringLiteral("reHidden"));
        auto* time = new DbTimeEdit(second, QStringLiteral("dtpHidden"));
        new QHBoxLayout(second);
        for (QWidget* w : std::initializer_list<QWidget*>{hidden, notes, time})
            second->layout()->addWidget(w);
        tabs.addTab(first, QStringLiteral("First"));
        tabs.addTab(second, QStringLiteral("Second"));
        const std::pair<QWidget*, const char*> bound[] = {{shown, "Vendor"}, {hidden, "Initials"}, {notes, "Notes"}, {time, "StartHours"}};
        for (const auto& [w, field] : bound) {
            if (auto* e = qobject_cast<DbLineEdit*>(w)) {
                e->setDataSource(&p.src);
                e->setDataField(QLatin1String(field));
            } else if (auto* r = qobject_cast<DbRichEdit*>(w)) {
                r->setDataSource(&p.src);
                r->setDataField(QLatin1String(field));
            } else if (auto* t = qobject_cast<DbTimeEdit*>(w)) {
                t->setDataSource(&p.src);
                t->setDataField(QLatin1String(field));
            }
        }
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        auto readOnly = [&] {
            return QList<bool>{shown->isReadOnly(), hidden->isReadOnly(), notes->isReadOnly(), time->isReadOnly()};
        };
        QCOMPARE(readOnly(), (QList<bool>{true, true, true, true}));
        QVERIFY(p.ds.edit());
        QVERIFY(!shown->isReadOnly());
        tabs.setCurrentIndex(1);
        QCOMPARE(readOnly(), (QList<bool>{false, false, false, false}));
        QTest::keyClicks(hidden, QStringLiteral("VX"));
        tabs.setCurrentIndex(0);
        QVERIFY(p.ds.post());
        QVERIFY(shown->isReadOnly());
        QCOMPARE(p.ds.value(QStringLiteral("Initials")).toString(), QStringLiteral("VX"));
        tabs.setCurrentIndex(1);
        QCOMPARE(readOnly(), (QList<bool>{true, true, true, true}));
        // Editing and back while the tab is away: shown as it ends.
        tabs.setCurrentIndex(0);
        QVERIFY(p.ds.edit());
        QVERIFY(p.ds.cancel());
        tabs.setCurrentIndex(1);
        QCOMPARE(readOnly(), (QList<bool>{true, true, true, true}));
    }

    void gridFollowsTheDataset()
    {
        TempDatabase db(kSchema);
        Page p(db, 3);
        DbGrid grid(nullptr, QStringLiteral("dbgTableView"));
        grid.setColumns({{QStringLiteral("Vendor"), QStringLiteral("Vendor"), 120}, {QStringLiteral("StartHours"), QString(), 0}});
        grid.setDataSource(&p.src);
        QCOMPARE(grid.model()->rowCount(), 3);
        QCOMPARE(grid.model()->columnCount(), 2);
        QCOMPARE(grid.model()->index(2, 0).data().toString(), QStringLiteral("Vendor 3"));
        QCOMPARE(grid.model()->index(0, 1).data().toString(), QStringLiteral("07:15"));
        QCOMPARE(grid.currentIndex().row(), 0);
        p.ds.last();
        QCOMPARE(grid.currentIndex().row(), 2);
        grid.setCurrentIndex(grid.model()->index(1, 0));
        QCOMPARE(p.ds.recNo(), 2);
        QVERIFY(!(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable));
        p.ds.deleteRecord();
        QCOMPARE(grid.model()->rowCount(), 2);
    }

    // A save or delete tells the grid of its one row (changed in place,
    // moved by the order, new, gone); the grid then looks exactly as a read of
    // all rows leaves it, which is how it was before: current cell, selection,
    // scrolling, rows and the picture it draws, also when it is hidden at the
    // time. A list of the same rows follows as well.
    void gridTellsOneRowAsAReadOfAllRows()
    {
        TempDatabase db(kSchema);
        Page p(db, 60);
        bool failReads = false;
        p.ds.close();
        p.ds.setOrderBy(QStringLiteral("Vendor COLLATE NOCASE"));
        p.ds.setHandler(DatasetEvent::OnCalcFields, [&](Dataset&) {
            if (failReads)
                throw DatasetError(QStringLiteral("database is locked"));
        });
        // Set up as the program's connections are: a post or delete knows
        // whether anything else changed the table, and then need not read it.
        QSqlDatabase connection = QSqlDatabase::database(db.connection());
        setUpConnection(connection, 1000);
        p.ds.open();
        setDataNoticeHandler([](const DataNoticeMessage&) {});
        const QList<DbGridColumn> columns = {{QStringLiteral("Vendor"), QString(), 160},
                                             {QStringLiteral("Initials"), QString(), 160},
                                             {QStringLiteral("NumServers"), QString(), 160},
                                             {QStringLiteral("StartHours"), QString(), 160}};
        // The reference hears nothing while a step runs and then reads every
        // row, as each grid did after every save.
        DataSource refSource;
        refSource.setDataset(&p.ds);
        DbGrid grid(nullptr, QStringLiteral("dbgTableView"));
        DbGrid reference(nullptr, QStringLiteral("dbgReference"));
        // Both drawn alike whichever window is active, so their pictures
        // can be compared.
        QPalette palette = grid.palette();
        for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText, QPalette::Base, QPalette::Text})
            palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
        for (DbGrid* g : {&grid, &reference}) {
            g->setPalette(palette);
            g->setColumns(columns);
            g->resize(300, 200);
            g->show();
            QVERIFY(QTest::qWaitForWindowExposed(g));
        }
        grid.setDataSource(&p.src);
        reference.setDataSource(&refSource);
        DbLookupCombo list(nullptr, QStringLiteral("cboVendors"));
        list.setListSource(&p.src);
        list.setKeyField(QStringLiteral("VendorID"));
        list.setListField(QStringLiteral("Vendor"));
        QSignalSpy resets(&p.ds, &Dataset::rowsReset);
        QSignalSpy rows(&p.ds, &Dataset::rowChanged);

        auto both = [&](const std::function<void(DbGrid&)>& f) {
            f(grid);
            f(reference);
        };
        auto rename = [&](const QString& field, const QVariant& value) {
            p.ds.edit();
            p.ds.setValue(field, value);
            QVERIFY(p.ds.post());
        };
        auto keyOf = [&](int row) { return p.ds.rowValue(row, p.ds.fieldByName(QStringLiteral("VendorID")).index()); };
        auto step = [&](const char* what, const std::function<void()>& run, bool oneRow) {
            resets.clear();
            rows.clear();
            // What the view holds on to (its current cell, its selection)
            // stays with the record it named, wherever that went.
            std::vector<std::pair<QPersistentModelIndex, QVariant>> held;
            for (int r = 0; r < grid.model()->rowCount(); ++r)
                held.emplace_back(grid.model()->index(r, 0), keyOf(r));
            {
                const QSignalBlocker quiet(refSource);
                run();
            }
            for (const auto& [index, key] : held)
                if (oneRow && index.isValid())
                    QVERIFY2(keyOf(index.row()) == key, qPrintable(QStringLiteral("%1: row %2").arg(QLatin1String(what)).arg(index.row())));
            reference.setColumns(columns);
            QVERIFY2(rows.size() == (oneRow ? 1 : 0) && resets.size() == (oneRow ? 0 : 1), what);
            if (grid.isVisible()) {
                QCoreApplication::processEvents(); // the views' delayed layouts
                QVERIFY2(grid.grab().toImage() == reference.grab().toImage(), what);
            }
            const QStringList shown = looks(grid), expected = looks(reference);
            for (int i = 0; i < std::max(shown.size(), expected.size()); ++i)
                QVERIFY2(shown.value(i) == expected.value(i),
                         qPrintable(QStringLiteral("%1: %2 where a read of all rows gives %3")
                                        .arg(QLatin1String(what), shown.value(i), expected.value(i))));
            QCOMPARE(list.count(), p.ds.recordCount());
            for (int r = 0; r < list.count(); ++r) {
                QCOMPARE(list.itemText(r), p.ds.rowValue(r, p.ds.fieldByName(QStringLiteral("Vendor")).index()).toString());
                QCOMPARE(list.itemData(r), p.ds.rowValue(r, p.ds.fieldByName(QStringLiteral("VendorID")).index()));
            }
            QCOMPARE(list.currentIndex(), -1); // bound to no field: shows no choice
        };

        // The user is on the 30th row, in its third column, scrolled to the top.
        p.ds.setRecNo(30);
        both([](DbGrid& g) {
            g.setCurrentIndex(g.model()->index(29, 2));
            g.verticalScrollBar()->setValue(0);
        });
        step("changed in place", [&] { rename(QStringLiteral("Initials"), QStringLiteral("AB")); }, true);
        both([](DbGrid& g) { g.setCurrentIndex(g.model()->index(39, 1)); });
        step("moved up the order", [&] { rename(QStringLiteral("Vendor"), QStringLiteral("Aardvark")); }, true);
        step("moved down the order", [&] { rename(QStringLiteral("Vendor"), QStringLiteral("Zebra")); }, true);
        both([](DbGrid& g) { g.verticalScrollBar()->setValue(0); });
        step("scrolled away, changed in place", [&] { rename(QStringLiteral("NumServers"), 4); }, true);
        step("new record", [&] {
            p.ds.insert();
            p.ds.setValue(QStringLiteral("Vendor"), QStringLiteral("Vendor 33b"));
            QVERIFY(p.ds.post());
        }, true);
        step("deleted", [&] { QVERIFY(p.ds.deleteRecord()); }, true);
        both([](DbGrid& g) { g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum()); });
        p.ds.last();
        step("deleted the last row, scrolled to the end", [&] { QVERIFY(p.ds.deleteRecord()); }, true);
        p.ds.setRecNo(20);
        step("deleted after another row came in, rows read again", [&] {
            db.exec(QStringLiteral("INSERT INTO Vendors (Vendor) VALUES ('Vendor 20b')"));
            QVERIFY(p.ds.deleteRecord());
        }, false);
        // Without the connection's counts every delete reads the rows again;
        // when that fails, the row is taken out all the same.
        releaseConnection(connection);
        p.ds.setRecNo(10);
        step("deleted, rows not read again", [&] {
            failReads = true;
            QVERIFY(p.ds.deleteRecord());
            failReads = false;
        }, true);
        setUpConnection(connection, 1000);
        p.ds.first(); // reads the rows again
        p.ds.setRecNo(50);
        both([](DbGrid& g) { g.hide(); });
        step("moved while hidden", [&] { rename(QStringLiteral("Vendor"), QStringLiteral("Abacus")); }, true);
        both([](DbGrid& g) {
            g.show();
            QVERIFY(QTest::qWaitForWindowExposed(&g));
        });
        QCOMPARE(looks(grid), looks(reference));
        p.ds.setRecNo(5);
        both([](DbGrid& g) { g.hide(); });
        step("deleted while hidden", [&] { QVERIFY(p.ds.deleteRecord()); }, true);
        both([](DbGrid& g) {
            g.show();
            QVERIFY(QTest::qWaitForWindowExposed(&g));
        });
        QCOMPARE(looks(grid), looks(reference));
        clearDataNoticeHandler();
        p.ds.close();
        releaseConnection(connection);
    }

    // A typed time the day does not have is refused with a message, never
    // turned silently into another one; a good time goes in without a word.
    void impossibleTimesAreRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("shown");
        QTest::newRow("08:30") << "0830" << false << "08:30";
        QTest::newRow("23:59 with its colon") << "23:59" << false << "23:59";
        QTest::newRow("25 hours") << "2599" << true << "";
        QTest::newRow("25:99 with its colon") << "25:99" << true << "";
        QTest::newRow("60 minutes") << "1260" << true << "";
        QTest::newRow("99 minutes") << "0899" << true << "";
    }
    void impossibleTimesAreRefused()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(QString, shown);
        TempDatabase db(kSchema);
        Page p(db, 1);
        test::ScriptedDialogs dialogs;
        p.ds.edit();
        p.start.setFocus();
        p.start.setCurrentSection(QDateTimeEdit::HourSection);
        p.start.setSelectedSection(QDateTimeEdit::HourSection);
        QTest::keyClicks(&p.start, typed);
        QCOMPARE(dialogs.count() > 0, refused);
        if (refused) {
            QCOMPARE(dialogs.shown().first().type, MsgType::Warning);
            QVERIFY(dialogs.shown().first().text.startsWith(QLatin1String("That is not a time of day")));
        } else {
            QCOMPARE(p.start.text(), shown);
        }
    }

    // The time picker: a null time shows 00:00; a change while browsing with
    // edit on typing off leaves field and record alone (and the picker keeps
    // showing the stored time, because the change never lands); a change while
    // editing marks the record modified and the post stores it.
    void timePicker_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("autoEdit");
        QTest::addColumn<bool>("editFirst");
        QTest::addColumn<QString>("shownBefore");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("storedAfterPost"); // empty: no post possible
        QTest::newRow("null shows midnight") << 1 << QString() << false << false << "00:00" << "00:00" << "Browse" << "";
        QTest::newRow("browsing, edit on typing off") << 1 << "09:00" << false << false << "09:00" << "09:00" << "Browse" << "";
        QTest::newRow("editing") << 1 << "09:00" << false << true << "09:00" << "10:00" << "Edit" << "10:00";
        QTest::newRow("browsing, edit on typing on") << 1 << "09:00" << true << false << "09:00" << "10:00" << "Edit" << "10:00";
        QTest::newRow("empty table, edit on typing on: inserts, change kept")
            << 0 << QString() << true << false << "00:00" << "09:30" << "Insert" << "09:30";
    }
    void timePicker()
    {
        QFETCH(int, rows);
        QFETCH(QString, stored);
        QFETCH(bool, autoEdit);
        QFETCH(bool, editFirst);
        QFETCH(QString, shownBefore);
        QFETCH(QString, shownAfter);
        QFETCH(QString, state);
        QFETCH(QString, storedAfterPost);

        TempDatabase db(kSchema);
        Page p(db, rows);
        if (rows) {
            db.exec(stored.isEmpty() ? QStringLiteral("UPDATE Vendors SET StartHours = NULL")
                                     : QStringLiteral("UPDATE Vendors SET StartHours = '%1'").arg(stored));
            p.ds.requery();
        }
        // A new record gets the opening hour 08:30, set through the picker
        // the way the record pages do it.
        p.ds.setHandler(DatasetEvent::AfterInsert, [&](Dataset& d) {
            p.start.setTime(QTime(8, 30));
            d.setValue(QStringLiteral("StartHours"), p.start.time());
        });
        p.src.setAutoEdit(autoEdit);
        QCOMPARE(p.start.displayFormat(), QStringLiteral("HH:mm"));
        QCOMPARE(p.start.text(), shownBefore);
        if (editFirst)
            p.ds.edit();
        p.start.setCurrentSection(QDateTimeEdit::HourSection);
        QTest::keyClick(&p.start, Qt::Key_Up);
        QCOMPARE(p.start.text(), shownAfter);
        QCOMPARE(test::stateName(p.ds.state()), state);
        if (storedAfterPost.isEmpty()) {
            QVERIFY(!p.start.link().isModified());
            QCOMPARE(p.ds.value(QStringLiteral("StartHours")).isNull(), stored.isEmpty());
            p.ds.requery(); // the next data change shows the stored time
            QCOMPARE(p.start.text(), shownBefore);
            return;
        }
        QVERIFY(p.start.link().isModified());
        QVERIFY(p.ds.post());
        QCOMPARE(db.scalar(QStringLiteral("SELECT StartHours FROM Vendors")).toString(), storedAfterPost);
    }
};

QTEST_MAIN(TestDbWidgets)
#include "tst_dbwidgets.moc"
