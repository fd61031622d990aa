/*
 * Builds a miniature notes page on a temporary database. The constructor configures the dataset,
 * attaches the data source, then creates and binds the editors and their bars. The dataset is
 * opened only after every binding is in place. Tests construct a NotesPage, call show to get an
 * active window, and use select to place a selection before acting through a format bar.
 */
#pragma once
// A notes page in miniature: a real SQLite table with two note columns, its
// dataset and data source (edit on typing off, as the program ships), and a
// window with one bound notes editor and its format bar per column.

#include "FormatBar.h"
#include "data/DataFixture.h"
#include "data/DataSource.h"
#include "dbcontrols/DbRichEdit.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

namespace crix::test {

// The triggers fire only when a note's value really changes (IS NOT treats NULL as a value), so
// counting a column's rows in Writes tells how many real writes reached the table.
inline const QStringList kNotesSchema = {
    QStringLiteral("CREATE TABLE Servers (ServerID INTEGER PRIMARY KEY AUTOINCREMENT, Server TEXT, Other TEXT, "
                   "Description TEXT)"),
    // Counts the writes of each note column.
    QStringLiteral("CREATE TABLE Writes (Col TEXT)"),
    QStringLiteral("CREATE TRIGGER OtherWritten AFTER UPDATE OF Other ON Servers WHEN OLD.Other IS NOT NEW.Other "
                   "BEGIN INSERT INTO Writes VALUES ('Other'); END"),
    QStringLiteral("CREATE TRIGGER DescriptionWritten AFTER UPDATE OF Description ON Servers "
                   "WHEN OLD.Description IS NOT NEW.Description BEGIN INSERT INTO Writes VALUES ('Description'); END"),
};

struct NotesPage {
    explicit NotesPage(const TempDatabase& db)
    {
        ds.setObjectName(QStringLiteral("tblLANServers23"));
        ds.setConnectionName(db.connection());
        ds.setTableName(QStringLiteral("Servers"));
        ds.setKeyField(QStringLiteral("ServerID"));
        src.setDataset(&ds);
        src.setAutoEdit(false);
        window.setObjectName(QStringLiteral("frmPart2"));
        auto* lay = new QVBoxLayout(&window);
        other = new DbRichEdit(&window, QStringLiteral("eOther23"));
        description = new DbRichEdit(&window, QStringLiteral("eDescription23"));
        other->setDataSource(&src);
        other->setDataField(QStringLiteral("Other"));
        description->setDataSource(&src);
        description->setDataField(QStringLiteral("Description"));
        otherBar = new FormatBar(other, QStringLiteral("232"), &window);
        descriptionBar = new FormatBar(description, QStringLiteral("233"), &window);
        lay->addWidget(otherBar);
        lay->addWidget(other);
        lay->addWidget(descriptionBar);
        lay->addWidget(description);
        window.resize(640, 480);
        // Opened last, once both editors are bound to their fields.
        ds.open();
    }
    void show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        // QVERIFY returns from show itself on failure, so the calling test keeps running; it can
        // check QTest::currentTestFailed.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // The from position becomes the anchor and to the cursor, so from greater than to gives a
    // selection running backwards.
    void select(DbRichEdit* e, int from, int to)
    {
        QTextCursor c = e->textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        e->setTextCursor(c);
    }

    Dataset ds;
    DataSource src;
    // Declared after ds and src, so it is destroyed first, taking its child editors and bars with
    // it before their data source goes.
    QWidget window;
    // Owned by window through Qt parenting; never deleted here.
    DbRichEdit* other = nullptr;
    DbRichEdit* description = nullptr;
    FormatBar* otherBar = nullptr;
    FormatBar* descriptionBar = nullptr;
};

} // namespace crix::test
