// The format bars of the notes editors and the notes bound to a real column:
// commands on the selection or the text typed next, entering edit first and
// keeping the selection, the bar following the caret, and notes that come back
// exactly as written and are written only when changed.
#include "controls/NotesFixture.h"
#include "NotesEditors.h"
#include "TestSupport.h"
#include "richtext/Rtf.h"

#include <QComboBox>
#include <QMimeData>
#include <QTextDocumentFragment>
#include <QTextBlock>
#include <QTextList>
#include <QToolButton>
#include <QtTest>

using namespace crix;
using crix::test::NotesPage;
using crix::test::TempDatabase;

namespace {

// A note with bullets, colours, accented letters, the euro sign and a link,
// as the program writes it.
QString richNote()
{
    QTextDocument doc;
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSize(11);
    doc.setDefaultFont(verdana);
    QTextCursor c(&doc);
    QTextCharFormat red;
    red.setForeground(QColor(0xFF, 0, 0));
    c.insertText(QStringLiteral("Caf\u00E9 budget \u20AC200 "));
    c.insertText(QStringLiteral("urgent"), red);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centred, QTextCharFormat());
    c.insertText(QStringLiteral("Centred"));
    c.insertBlock(QTextBlockFormat());
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::ListDisc);
    c.createList(lf);
    c.insertText(QStringLiteral("Tapes"));
    c.insertBlock();
    c.insertText(QStringLiteral("Keys"));
    c.insertBlock(QTextBlockFormat());
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://www.example.com/plan"));
    link.setForeground(QColor(0, 0, 0xFF));
    link.setFontUnderline(true);
    c.insertText(QStringLiteral("plan"), link);
    return rtf::write(&doc);
}

// Plain text and the formats of each fragment, to compare two documents.
QString dump(const QTextDocument* doc)
{
    QString out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        out += QStringLiteral("[%1%2]").arg(int(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask)).arg(b.textList() ? QStringLiteral(" list") : QString());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            out += QStringLiteral("{%1|%2|%3|%4|%5}").arg(it.fragment().text(), f.foreground().color().name()).arg(f.fontWeight()).arg(f.fontUnderline()).arg(f.anchorHref());
        }
        out += QLatin1Char('\n');
    }
    return out;
}

int writes(const TempDatabase& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Writes")).toInt();
}

} // namespace

class TestFormatBar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    }

    // Bold with nothing selected: the record enters edit (edit on typing is
    // off) and the text typed next is bold.
    void boldWithoutSelection()
    {
        TempDatabase db(crix::test::kNotesSchema);
        db.exec(QStringLiteral("INSERT INTO Servers (Server, Other) VALUES ('S1', 'plain ')"));
        NotesPage p(db);
        p.show();
        QCOMPARE(p.ds.state(), DatasetState::Browse);
        p.other->setFocus();
        p.other->moveCursor(QTextCursor::End);
        p.otherBar->btnBold->click();
        QCOMPARE(p.ds.state(), DatasetState::Edit);
        QVERIFY(p.otherBar->btnBold->isChecked());
        QVERIFY(!p.other->textCursor().hasSelection());
        QTest::keyClicks(p.other, QStringLiteral("bold"));
        QTextCursor c(p.other->document());
        c.setPosition(8);
        QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
        c.setPosition(3);
        QCOMPARE(c.charFormat().fontWeight(), int(QFont::Normal));
        QVERIFY(p.ds.post());
        QTextDocument stored;
        rtf::load(&stored, db.scalar(QStringLiteral("SELECT Other FROM Servers")).toString());
        QCOMPARE(stored.toPlainText(), QStringLiteral("plain bold"));
    }

    // A font or colour change keeps exactly the selection, and so do the
    // style buttons; the bar shows the selection's format afterwards.
    void commandsKeepTheSelection()
    {
        TempDatabase db(crix::test::kNotesSchema);
        db.exec(QStringLiteral("INSERT INTO Servers (Server, Other) VALUES ('S1', 'one two three')"));
        NotesPage p(db);
        p.show();
        p.select(p.other, 7, 4); // "two", selected backwards
        const QString family = FormatBar::fontNames().contains(QStringLiteral("DejaVu Serif")) ? QStringLiteral("DejaVu Serif")
                                                                                               : FormatBar::fontNames().first();
        p.otherBar->cboFontName->setCurrentText(family);
        emit p.otherBar->cboFontName->textActivated(family);
        QCOMPARE(p.ds.state(), DatasetState::Edit);
        QCOMPARE(p.other->textCursor().anchor(), 7);
        QCOMPARE(p.other->textCursor().position(), 4);
        QCOMPARE(p.other->selectionFamily(), family);
        const int red = p.otherBar->cboFontColor->findText(QStringLiteral("Red"));
        QVERIFY(red >= 0);
        emit p.otherBar->cboFontColor->activated(red);
        QCOMPARE(p.other->textCursor().anchor(), 7);
        QCOMPARE(p.other->selectionColor(), QColor(Qt::red));
        QCOMPARE(p.otherBar->cboFontColor->currentIndex(), red);
        p.otherBar->btnItalic->click();
        QVERIFY(p.other->selectionItalic());
        p.otherBar->btnItalic->click();
        QVERIFY(!p.other->selectionItalic());
        QCOMPARE(p.other->textCursor().selectedText(), QStringLiteral("two"));
        // A name typed into the box that is no font of this machine does nothing.
        emit p.otherBar->cboFontName->textActivated(QStringLiteral("No Such Font 42"));
        QCOMPARE(p.other->selectionFamily(), family);
        // Text outside the selection kept its font.
        p.select(p.other, 0, 3);
        QVERIFY(p.other->selectionFamily() != family);
    }

    // The bar shows the caret's paragraph and the selection's styles; a font
    // that is not on the list selects no item.
    void barShowsTheSelection()
    {
        TempDatabase db(crix::test::kNotesSchema);
        QSqlQuery q(QSqlDatabase::database(db.connection()));
        q.prepare(QStringLiteral("INSERT INTO Servers (Server, Description) VALUES ('S1', ?)"));
        q.addBindValue(richNote());
        QVERIFY(q.exec());
        NotesPage p(db);
        FormatBar* bar = p.descriptionBar;
        QTextCursor c(p.description->document());
        c.setPosition(p.description->document()->findBlockByNumber(1).position() + 2);
        p.description->setTextCursor(c);
        QVERIFY(bar->btnCentre->isChecked());
        QVERIFY(!bar->btnLeftAlign->isChecked());
        QVERIFY(!bar->btnRightAlign->isChecked());
        QCOMPARE(bar->btnCentre->objectName(), QStringLiteral("btnCenter233"));
        c.setPosition(p.description->document()->findBlockByNumber(2).position() + 1);
        p.description->setTextCursor(c);
        QVERIFY(bar->btnLeftAlign->isChecked());
        QVERIFY(!bar->btnCentre->isChecked());
        QVERIFY(bar->btnBullets->isChecked());
        // "urgent" is red; the whole first line is mixed.
        p.select(p.description, 18, 22);
        QCOMPARE(bar->cboFontColor->currentText(), QStringLiteral("Red"));
        p.select(p.description, 0, 22);
        QCOMPARE(bar->cboFontColor->currentIndex(), -1);
        // Verdana is asked for and stands in for by another font here: it is
        // kept as the name, and the list shows no item for it.
        QCOMPARE(p.description->selectionFamily(), QStringLiteral("Verdana"));
        if (!FormatBar::fontNames().contains(QStringLiteral("Verdana")))
            QCOMPARE(bar->cboFontName->currentIndex(), -1);
        // Refreshing runs no command.
        QCOMPARE(p.ds.state(), DatasetState::Browse);
    }

    // Every notes editor of the table gets a bar named after its suffix that
    // follows its caret while typing.
    void everyEditorHasItsBar()
    {
        QWidget window;
        auto* lay = new QVBoxLayout(&window);
        QStringList suffixes;
        for (const NotesEditorDef& d : notesEditors()) {
            auto* e = new RichEdit(&window);
            e->setObjectName(QString::fromLatin1(d.editor));
            auto* bar = new FormatBar(e, QString::fromLatin1(d.barSuffix), &window);
            lay->addWidget(bar);
            lay->addWidget(e);
            suffixes << QString::fromLatin1(d.barSuffix);
        }
        QCOMPARE(notesEditors().size(), 22);
        QCOMPARE(QSet<QString>(suffixes.begin(), suffixes.end()).size(), 22);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const NotesEditorDef& d : notesEditors()) {
            auto* e = window.findChild<RichEdit*>(QString::fromLatin1(d.editor));
            auto* bar = window.findChild<FormatBar*>(QString::fromLatin1(d.barSuffix) == QLatin1String("22")
                                                         ? QStringLiteral("FormatToolbar22")
                                                         : QStringLiteral("FormatToolBar") + QString::fromLatin1(d.barSuffix));
            QVERIFY2(bar && bar->editor() == e, d.editor);
            for (const char* control : {"cboFontName", "cboFontColor", "btnBold", "btnItalic", "btnUnderline", "btnLeftAlign",
                                        "btnRightAlign", "btnBullets", "btnSpellCheck"})
                QVERIFY2(bar->findChild<QWidget*>(QString::fromLatin1(control) + QString::fromLatin1(d.barSuffix)), control);
            e->setFocus();
            QTest::keyClicks(e, QStringLiteral("ab"));
            e->applyBold(true);
            QTest::keyClicks(e, QStringLiteral("cd"));
            QVERIFY2(bar->btnBold->isChecked(), d.editor);
            QTest::keyClick(e, Qt::Key_Home);
            QTest::keyClick(e, Qt::Key_Right);
            QVERIFY2(!bar->btnBold->isChecked(), d.editor);
        }
        QVERIFY(window.findChild<QToolButton*>(QStringLiteral("btnCentre8")));
        QVERIFY(window.findChild<QToolButton*>(QStringLiteral("btnCenter4")));
        QVERIFY(!window.findChild<QToolButton*>(QStringLiteral("btnCenter8")));
        const QString shot = QStringLiteral(CRIX_BINARY_DIR) + QStringLiteral("/screenshots");
        QDir().mkpath(shot);
        window.findChild<FormatBar*>(QStringLiteral("FormatToolBar8"))->grab().save(shot + QStringLiteral("/formatbar.png"));
    }

    // While the table has no record, editor and bar are disabled and nothing
    // can insert one; a hook that refuses leaves the text alone.
    void noRecordAndRefusals()
    {
        TempDatabase db(crix::test::kNotesSchema);
        NotesPage p(db);
        QVERIFY(!p.other->isEnabled());
        QVERIFY(!p.otherBar->isEnabled());
        QVERIFY(!p.other->enterEdit());
        QTest::keyClicks(p.other, QStringLiteral("x"));
        QCOMPARE(p.ds.state(), DatasetState::Browse);
        QCOMPARE(p.ds.recordCount(), 0);
        QVERIFY(p.ds.insert());
        QVERIFY(p.other->isEnabled());
        QVERIFY(p.otherBar->isEnabled());
        p.ds.cancel();
        QVERIFY(!p.otherBar->isEnabled());

        db.exec(QStringLiteral("INSERT INTO Servers (Server, Other) VALUES ('S1', 'text')"));
        p.ds.requery();
        p.otherBar->setBeginEdit([] { return false; });
        p.select(p.other, 0, 4);
        p.otherBar->btnBold->click();
        QVERIFY(!p.other->selectionBold());
        QVERIFY(!p.otherBar->btnBold->isChecked());
        QVERIFY(!p.other->isModified());
    }

    // A note written, saved and read back has the same text and formats;
    // saved again unchanged it is not written; undo right after the load
    // changes nothing.
    void roundTripThroughTheColumn()
    {
        TempDatabase db(crix::test::kNotesSchema);
        db.exec(QStringLiteral("INSERT INTO Servers (Server) VALUES ('S1')"));
        NotesPage p(db);
        QTextDocument expected;
        rtf::load(&expected, richNote());
        QVERIFY(p.other->enterEdit());
        p.other->textCursor().insertFragment(QTextDocumentFragment(&expected));
        QVERIFY(p.ds.post());
        QCOMPARE(writes(db), 1);

        p.ds.close();
        p.ds.open();
        QCOMPARE(dump(p.other->document()), dump(&expected));
        p.other->undo();
        QCOMPARE(dump(p.other->document()), dump(&expected));
        QVERIFY(!p.other->isModified());
        // Into edit, a change to another field, post: the note is not written.
        QVERIFY(p.ds.edit());
        p.ds.setValue(QStringLiteral("Server"), QStringLiteral("S2"));
        QVERIFY(p.ds.post());
        QCOMPARE(writes(db), 1);
        // Typing a letter and taking it back is no change either.
        QVERIFY(p.ds.edit());
        p.other->moveCursor(QTextCursor::End);
        QTest::keyClick(p.other, Qt::Key_X);
        QTest::keyClick(p.other, Qt::Key_Backspace);
        QVERIFY(p.ds.post());
        QCOMPARE(writes(db), 1);
        QCOMPARE(dump(p.other->document()), dump(&expected));
        // Emptied, the note is stored empty rather than as an empty RTF text.
        QVERIFY(p.ds.edit());
        p.other->selectAll();
        QTest::keyClick(p.other, Qt::Key_Delete);
        QVERIFY(p.ds.post());
        QVERIFY(db.scalar(QStringLiteral("SELECT IFNULL(Other, '') FROM Servers")).toString().isEmpty());
    }

    // Entering edit mode does not load the note again: the selection and the
    // undo steps stay; moving to another record and cancelling do load.
    void editEntryKeepsTheEditor()
    {
        TempDatabase db(crix::test::kNotesSchema);
        db.exec(QStringLiteral("INSERT INTO Servers (Server, Other) VALUES ('S1', 'first note'), ('S2', 'second note')"));
        NotesPage p(db);
        p.src.setAutoEdit(true);
        p.show();
        p.other->setFocus();
        p.other->moveCursor(QTextCursor::End);
        QTest::keyClicks(p.other, QStringLiteral(" typed"));
        QCOMPARE(p.ds.state(), DatasetState::Edit);
        QCOMPARE(p.other->toPlainText(), QStringLiteral("first note typed"));
        p.select(p.other, 0, 5);
        p.ds.updateRecord();
        QCOMPARE(p.other->textCursor().selectedText(), QStringLiteral("first"));
        QVERIFY(p.other->document()->isUndoAvailable());
        p.ds.cancel();
        QCOMPARE(p.other->toPlainText(), QStringLiteral("first note"));
        p.ds.next();
        QCOMPARE(p.other->toPlainText(), QStringLiteral("second note"));
        QVERIFY(!p.other->document()->isUndoAvailable());
    }

    // What a column may hold besides this program's RTF: shown, not marked
    // changed, and left exactly as stored when the record is saved.
    void foreignContent_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shows");
        QTest::newRow("plain text") << QStringLiteral("Server in room 2\nUPS below") << QStringLiteral("Server in room 2\nUPS below");
        QTest::newRow("another writer") << QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times;}}{\\*\\generator Other 1.0;}"
                                                          "\\pard\\f0\\fs24 Caf\\'e9 \\u8364? ok\\par}")
                                        << QStringLiteral("Caf\u00E9 \u20AC ok");
        QTest::newRow("malformed") << QStringLiteral("{\\rtf1\\ansi half {\\b open") << QStringLiteral("half open");
        QTest::newRow("1 MB") << QString(1 << 20, QLatin1Char('a')) << QString(1 << 20, QLatin1Char('a'));
    }
    void foreignContent()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shows);
        TempDatabase db(crix::test::kNotesSchema);
        QSqlQuery q(QSqlDatabase::database(db.connection()));
        q.prepare(QStringLiteral("INSERT INTO Servers (Server, Other) VALUES ('S1', ?)"));
        q.addBindValue(stored);
        QVERIFY(q.exec());
        NotesPage p(db);
        QCOMPARE(p.other->toPlainText(), shows);
        QVERIFY(!p.other->isModified());
        QVERIFY(p.ds.edit());
        p.ds.setValue(QStringLiteral("Server"), QStringLiteral("S2"));
        QVERIFY(p.ds.post());
        QCOMPARE(db.scalar(QStringLiteral("SELECT Other FROM Servers")).toString(), stored);
        QCOMPARE(writes(db), 0);
    }

    // Pasting what a note cannot keep: told, and what is pasted is what a
    // save keeps.
    void pasteWhatANoteCannotKeep()
    {
        test::ScriptedDialogs dialogs;
        struct Paste : RichEdit {
            using RichEdit::insertFromMimeData;
        } e;
        QMimeData picture;
        picture.setImageData(QImage(8, 8, QImage::Format_RGB32));
        e.insertFromMimeData(&picture);
        QVERIFY(e.toPlainText().isEmpty());
        QCOMPARE(dialogs.count(), 1);
        QVERIFY(dialogs.shown().last().text.contains(QStringLiteral("picture")));

        QMimeData table;
        table.setHtml(QStringLiteral("<p>Before</p><table><tr><td>A1</td><td>B1</td></tr></table><img src=\"x.png\"><p>After</p>"));
        e.insertFromMimeData(&table);
        QVERIFY(e.toPlainText().contains(QStringLiteral("A1")));
        QVERIFY(e.toPlainText().contains(QStringLiteral("After")));
        QCOMPARE(dialogs.count(), 2);
        QVERIFY(dialogs.shown().last().text.contains(QStringLiteral("tables")));
        QVERIFY(dialogs.shown().last().text.contains(QStringLiteral("pictures")));
        const QString shown = e.toPlainText();
        e.loadRtf(e.rtf());
        QCOMPARE(e.toPlainText(), shown);

        QMimeData huge;
        huge.setText(QString(10 * 1024 * 1024, QLatin1Char('x')));
        e.insertFromMimeData(&huge);
        QCOMPARE(e.toPlainText(), shown);
        QCOMPARE(dialogs.count(), 3);
        QVERIFY(dialogs.shown().last().text.contains(QStringLiteral("too long")));
    }
};

QTEST_MAIN(TestFormatBar)
#include "tst_formatbar.moc"
