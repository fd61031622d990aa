// The notes editor: loading without undo, modification only for real changes,
// the format commands and what the format bar reads, and the paste sanitiser.
#include "TestSupport.h"
#include "richviews/RichEdit.h"
#include "richtext/Rtf.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QtTest>

using namespace crix;

namespace {

// A note as a Windows rich-text editor saves it.
const QString kRichEditNote = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Verdana;}{\\f1\\fnil\\fcharset2 Symbol;}"
    "{\\f2\\froman\\fcharset0 Times New Roman;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs22 Caf\\'e9 budget \\u8364?200 \\cf1\\b urgent\\cf0\\b0\\par\r\n"
    "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-200\\li200 Tapes\\par\r\n"
    "{\\pntext\\f1\\'B7\\tab}Keys\\par\r\n\\pard\\qc\\f2 Centred\\par\r\n}\r\n");

// Sets the anchor at from, then moves the position to to while keeping the anchor, so
// selectionStart() and selectionEnd() equal from and to when from < to. The cursor is a copy, so
// it has to be set back on the editor for the selection to take effect.
void select(RichEdit& e, int from, int to)
{
    QTextCursor c = e.textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    e.setTextCursor(c);
}

// Pastes without going through the system clipboard.
struct PasteEdit : RichEdit {
    using RichEdit::insertFromMimeData;
};

} // namespace

// Each slot runs on a fresh RichEdit, mostly loaded from kRichEditNote. Saved text is checked by
// loading it into a second editor, not by comparing RTF strings, except where the test is about
// idempotence.
class TestRichEdit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Gives the notes' Verdana a font to fall back on, while the char formats still name
        // Verdana, which selectionAttributes compares against.
        QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    }

    void loadHasNoUndoStep()
    {
        RichEdit e;
        QVERIFY(e.loadRtf(kRichEditNote));
        const QString text = e.toPlainText();
        QCOMPARE(text, QStringLiteral("Caf\u00E9 budget \u20AC200 urgent\nTapes\nKeys\nCentred"));
        QVERIFY(!e.document()->isUndoAvailable());
        // With no undo step from the load, undo must change neither the text nor the modified
        // flag.
        e.undo();
        QCOMPARE(e.toPlainText(), text);
        QVERIFY(!e.isModified());
    }

    // A stored note read again and saved unchanged is no change, and saving
    // it again and again gives the same text.
    void reloadIsIdempotent_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("rich-edit note") << kRichEditNote;
        QTest::newRow("plain text") << QStringLiteral("Server in room 2\nUPS below it");
        // An unterminated group must still load and save to something that reloads the same.
        QTest::newRow("fragment without closing braces") << QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0 half {\\b open");
        QTest::newRow("empty") << QString();
    }
    void reloadIsIdempotent()
    {
        QFETCH(QString, stored);
        RichEdit e;
        e.loadRtf(stored);
        // The first save may normalise the input; only a second load and save must reproduce it
        // exactly.
        const QString once = e.rtf();
        QVERIFY(!e.isModified());
        e.loadRtf(once);
        QCOMPARE(e.rtf(), once);
        // An empty store stays empty, and any non-empty store gives a non-empty save.
        QCOMPARE(once.isEmpty(), stored.isEmpty());
    }

    void modifiedOnlyByRealChanges()
    {
        RichEdit e;
        e.loadRtf(kRichEditNote);
        QTest::keyClick(&e, Qt::Key_End);
        QTest::keyClicks(&e, QStringLiteral("x"));
        QVERIFY(e.isModified());
        QTest::keyClick(&e, Qt::Key_Backspace);
        // The flag follows the content, not the number of edits. Typing x and deleting it leaves
        // the text as loaded, so the note counts as unchanged.
        QVERIFY(!e.isModified()); // typed and deleted: nothing changed
        select(e, 0, 4);
        // Positions 0 to 4 select "Café", which is already non-bold, so the command changes
        // nothing.
        e.applyBold(false); // already not bold
        QVERIFY(!e.isModified());
        e.applyBold(true);
        QVERIFY(e.isModified());
        // markSaved makes the current content the new baseline for isModified.
        e.markSaved();
        QVERIFY(!e.isModified());
    }

    void emptyNoteIsStoredEmpty()
    {
        RichEdit e;
        e.loadRtf(QStringLiteral("{\\rtf1 x}"));
        e.selectAll();
        QTest::keyClick(&e, Qt::Key_Delete);
        // A note with no text saves as an empty string, even though deleting the text counts as a
        // change.
        QCOMPARE(e.rtf(), QString());
        QVERIFY(e.isModified());
        e.applyBold(true); // formatting an empty note is no content
        QCOMPARE(e.rtf(), QString());
    }

    void boldWithoutSelectionAppliesToNextTyped()
    {
        RichEdit e;
        e.loadRtf(QStringLiteral("Plain"));
        QTest::keyClick(&e, Qt::Key_End);
        // With no selection, bold goes into the cursor's typing format. The format bar therefore
        // reads bold before anything is typed, and "Plain" stays a separate non-bold fragment.
        e.applyBold(true);
        QVERIFY(e.selectionBold());
        QTest::keyClicks(&e, QStringLiteral(" bold"));
        const QTextBlock b = e.document()->begin();
        auto it = b.begin();
        QCOMPARE(it.fragment().text(), QStringLiteral("Plain"));
        // Compared with DemiBold rather than Normal, so any non-bold weight the loader picks
        // passes.
        QVERIFY(it.fragment().charFormat().fontWeight() < QFont::DemiBold);
        ++it;
        QCOMPARE(it.fragment().text(), QStringLiteral(" bold"));
        QVERIFY(it.fragment().charFormat().fontWeight() == QFont::Bold);
    }

    void commandsKeepTheSelection()
    {
        RichEdit e;
        e.loadRtf(kRichEditNote);
        // Positions 2 to 9 select "fé budg", inside the plain Verdana run of the first paragraph.
        select(e, 2, 9);
        e.applyFontFamily(QStringLiteral("Times New Roman"));
        QCOMPARE(e.textCursor().selectionStart(), 2);
        QCOMPARE(e.textCursor().selectionEnd(), 9);
        QCOMPARE(e.selectionFamily(), QStringLiteral("Times New Roman"));
        e.applyColor(QColor(0, 128, 0));
        e.applyItalic(true);
        e.applyUnderline(true);
        QCOMPARE(e.selectionColor(), QColor(0, 128, 0));
        QVERIFY(e.selectionItalic());
        QVERIFY(e.selectionUnderline());
        QCOMPARE(e.textCursor().selectionStart(), 2);
        QCOMPARE(e.textCursor().selectionEnd(), 9);
        // Saved and read back, the formats are there.
        RichEdit back;
        back.loadRtf(e.rtf());
        // Positions 3 to 8 lie strictly inside the formatted range, so the check does not depend
        // on how the range edges were saved.
        select(back, 3, 8);
        QCOMPARE(back.selectionFamily(), QStringLiteral("Times New Roman"));
        QVERIFY(back.selectionItalic());
        QVERIFY(back.selectionUnderline());
        QCOMPARE(back.selectionColor(), QColor(0, 128, 0));
    }

    void selectionAttributes_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("color");
        // "Café budget €200 urgent": "urgent" is bold red.
        QTest::newRow("plain part") << 0 << 4 << QStringLiteral("Verdana") << false << QColor(Qt::black);
        QTest::newRow("bold red part") << 17 << 23 << QStringLiteral("Verdana") << true << QColor(255, 0, 0);
        QTest::newRow("mixed styles") << 10 << 23 << QStringLiteral("Verdana") << false << QColor();
        // Block 0 plus its newline takes 24 positions, "Tapes" is 24 to 29 and "Keys" is 30 to 34.
        // So 31 to 40 spans "eys" in Verdana and "Centr" in Times New Roman, both black, and the
        // family reads as empty.
        QTest::newRow("mixed fonts") << 31 << 40 << QString() << false << QColor(Qt::black);
    }
    void selectionAttributes()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(QColor, color);
        RichEdit e;
        e.loadRtf(kRichEditNote);
        select(e, from, to);
        QCOMPARE(e.selectionFamily(), family);
        QCOMPARE(e.selectionBold(), bold);
        QCOMPARE(e.selectionColor(), color);
    }

    void alignmentAndBullets()
    {
        RichEdit e;
        e.loadRtf(kRichEditNote);
        QTextCursor c = e.textCursor();
        // Block 3 is "Centred", loaded with \qc. The +2 puts the cursor inside it rather than at a
        // block boundary.
        c.setPosition(e.document()->findBlockByNumber(3).position() + 2);
        e.setTextCursor(c);
        QCOMPARE(e.paragraphAlignment(), Qt::AlignHCenter);
        QVERIFY(!e.paragraphBulleted());
        c.setPosition(e.document()->findBlockByNumber(1).position());
        e.setTextCursor(c);
        QCOMPARE(e.paragraphAlignment(), Qt::AlignLeft);
        QVERIFY(e.paragraphBulleted());
        // Only the cursor's paragraph, block 1, changes; the reload at the end checks that it
        // stays right-aligned.
        e.applyAlignment(Qt::AlignRight);
        QCOMPARE(e.paragraphAlignment(), Qt::AlignRight);

        // Bullets off for both list paragraphs, then on for the first two.
        select(e, e.document()->findBlockByNumber(1).position(), e.document()->findBlockByNumber(2).position() + 1);
        e.applyBullets(false);
        QVERIFY(!e.document()->findBlockByNumber(1).textList());
        QVERIFY(!e.document()->findBlockByNumber(2).textList());
        select(e, 0, e.document()->findBlockByNumber(1).position() + 1);
        e.applyBullets(true);
        QVERIFY(e.document()->findBlockByNumber(0).textList());
        // Applied over one selection, blocks 0 and 1 join a single list.
        QCOMPARE(e.document()->findBlockByNumber(0).textList(), e.document()->findBlockByNumber(1).textList());
        QVERIFY(!e.document()->findBlockByNumber(2).textList());

        RichEdit back;
        back.loadRtf(e.rtf());
        QVERIFY(back.document()->findBlockByNumber(1).textList());
        QCOMPARE(back.document()->findBlockByNumber(1).blockFormat().alignment(), Qt::AlignRight);
        QVERIFY(!back.document()->findBlockByNumber(2).textList());
        QCOMPARE(back.toPlainText(), e.toPlainText());
    }

    void barRefreshSignal()
    {
        RichEdit e;
        e.loadRtf(kRichEditNote);
        // Expects at least one emission rather than exactly one, so a cursor move may emit the
        // signal more than once.
        QSignalSpy spy(&e, &RichEdit::attributesChanged);
        QTest::keyClick(&e, Qt::Key_Right);
        QVERIFY(spy.count() >= 1);
        const int before = spy.count();
        QTest::keyClick(&e, Qt::Key_Right, Qt::ShiftModifier);
        QVERIFY(spy.count() > before);
    }

    // Pasted content is reduced to what a save keeps: no pictures or tables
    // that would vanish at the next load.
    void pasteIsSanitised()
    {
        // PasteEdit makes the protected insertFromMimeData callable here.
        PasteEdit e;
        e.loadRtf(kRichEditNote);
        QTextCursor c = e.textCursor();
        // Block 1 starts at 24, so +5 is just after "Tapes", still inside the bulleted paragraph.
        c.setPosition(e.document()->findBlockByNumber(1).position() + 5); // after "Tapes"
        e.setTextCursor(c);
        QMimeData mime;
        mime.setHtml(QStringLiteral("<b>, disks</b><img src=\"data:image/png;base64,iVBORw0KGgo=\" width=20 height=20>"
                                    "<span style=\"font-size:30pt\"> and more</span>"));
        mime.setText(QStringLiteral(", disks and more"));
        e.insertFromMimeData(&mime);
        const QTextBlock b = e.document()->findBlockByNumber(1);
        // The bold run and the 30pt span keep only their text. The picture leaves no object
        // character, no new paragraph appears (four blocks), and the paragraph keeps its bullet.
        QCOMPARE(b.text(), QStringLiteral("Tapes, disks and more"));
        QVERIFY(b.textList()); // still a bullet
        QCOMPARE(e.document()->blockCount(), 4);

        QMimeData table;
        table.setHtml(QStringLiteral("<table><tr><td>Anna</td><td>0171 555 0101</td></tr></table>"));
        e.moveCursor(QTextCursor::End);
        e.insertFromMimeData(&table);
        // The table's cell texts survive as text, and no object character is left that a save
        // would drop.
        QVERIFY(!e.toPlainText().contains(QChar::ObjectReplacementCharacter));
        QVERIFY(e.toPlainText().contains(QLatin1String("Anna")));
        QVERIFY(e.toPlainText().contains(QLatin1String("0171 555 0101")));
        // What is on screen is what a save and reload give.
        RichEdit back;
        back.loadRtf(e.rtf());
        QCOMPARE(back.toPlainText(), e.toPlainText());
        // Comparing both the plain text and a second save shows that the pasted content holds
        // nothing the saved form loses.
        QCOMPARE(back.rtf(), e.rtf());

        QMimeData plain;
        plain.setText(QStringLiteral("typed"));
        // Data with only a plain-text format is still inserted at the cursor.
        e.insertFromMimeData(&plain);
        QVERIFY(e.toPlainText().endsWith(QLatin1String("typed")));
    }
};

// QTEST_MAIN supplies main() and runs every private slot of TestRichEdit.
QTEST_MAIN(TestRichEdit)
#include "tst_richedit.moc"
