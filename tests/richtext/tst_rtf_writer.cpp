// The RTF writer: the header and tables, escapes, bullets and links in the
// forms other programs read, deterministic output, and round trips that are
// stable: read(write(read(x))) looks like read(x).
#include "RichTextDump.h"
#include "TestSupport.h"
#include "richtext/Rtf.h"

#include <QDir>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QtTest>

using namespace crix;

namespace {

// Returns an empty string when the fixture cannot be opened.
QString readFixture(const QString& name)
{
    QFile f(test::sourceDir() + QStringLiteral("/tests/fixtures/rtf/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// An input of the fuzzer's committed corpus, as its target reads one whose
// mode byte is 0: the rest as Latin-1, one character a byte.
QString readFuzzInput(const QString& name)
{
    // An input whose first byte is not 0, or a missing file, gives an empty string. roundTrip
    // rejects empty fuzz rows, so neither passes silently.
    QFile f(test::sourceDir() + QStringLiteral("/fuzz/corpus/rtf/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = f.readAll();
    return bytes.startsWith('\0') ? QString::fromLatin1(bytes.mid(1)) : QString();
}

void setUp(QTextDocument& d)
{
    // 11 pt is written as \f0\fs22, the form the escapes rows look for.
    d.setDefaultFont(QFont(QStringLiteral("Verdana"), 11));
}

// A note as the notes editors make it: fonts, colours, styles, alignment,
// bullets, a link.
void buildNote(QTextDocument& d)
{
    // Five blocks: the mixed first line, the centred link, two disc items, and "Done." outside the
    // list.
    setUp(d);
    QTextCursor c(&d);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat red;
    // 14 pt in the second family in red: the writer gives \f1\fs28\cf1, as headerAndTables checks.
    red.setForeground(QColor(192, 0, 0));
    red.setFontFamilies({QStringLiteral("Tahoma")});
    red.setFontPointSize(14);
    c.insertText(QStringLiteral("Server room: "), plain);
    c.insertText(QStringLiteral("keep locked"), bold);
    c.insertText(QStringLiteral(" \u2013 key at reception"), red);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centred);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.com/plan"));
    link.setFontUnderline(true);
    c.insertText(QStringLiteral("The plan online"), link);
    c.insertBlock(QTextBlockFormat());
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::ListDisc);
    c.createList(lf);
    c.insertText(QStringLiteral("Switch off the UPS"), plain);
    c.insertBlock();
    c.insertText(QStringLiteral("Call the caf\u00E9 \u20AC5 \u03A9"), plain);
    QTextBlockFormat after;
    c.insertBlock(after);
    c.setBlockFormat(after); // out of the list
    c.insertText(QStringLiteral("Done."), plain);
}

} // namespace

class TestRtfWriter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    }

    // The default family is f0 and later families follow in order of use. The bullet font is added
    // as f2 for the list marks. The colour table holds only the red used, so red is \cf1.
    void headerAndTables()
    {
        QTextDocument d;
        buildNote(d);
        const QString out = rtf::write(&d);
        QVERIFY(out.startsWith(QLatin1String("{\\rtf1\\ansi\\ansicpg1252\\deff0")));
        QVERIFY(out.contains(QLatin1String("{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}{\\f1\\fnil\\fcharset0 Tahoma;}"
                                           "{\\f2\\fnil\\fcharset2 Symbol;}}")));
        QVERIFY(out.contains(QLatin1String("{\\colortbl ;\\red192\\green0\\blue0;}")));
        QVERIFY(out.contains(QLatin1String("\\plain\\f1\\fs28\\cf1 ")));
        QVERIFY(out.trimmed().endsWith(QLatin1Char('}')));
        // Every character of the output must be 7-bit ASCII, so everything above 0x7F has to be
        // escaped.
        for (QChar ch : out)
            QVERIFY2(ch.unicode() < 0x80, "the writer emits 7-bit ASCII");
        // The requested family is kept even though it is shown in a stand-in.
        QTextDocument back;
        rtf::load(&back, out);
        // Family of the first fragment of the first block after reading the output back.
        QCOMPARE(back.begin().begin().fragment().charFormat().fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Verdana")});
    }

    void escapes_data()
    {
        // Each row gives the text of one paragraph and the RTF the writer must produce for it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rtf");
        QTest::newRow("ascii") << QStringLiteral("Plan B") << QStringLiteral("Plan B");
        QTest::newRow("rtf specials") << QStringLiteral("{a}\\b") << QStringLiteral("\\{a\\}\\\\b");
        // Characters in cp1252 are written as \'hh bytes.
        QTest::newRow("cp1252 latin") << QStringLiteral("caf\u00E9") << QStringLiteral("caf\\'e9");
        QTest::newRow("cp1252 upper half") << QStringLiteral("\u20AC\u201C\u2026") << QStringLiteral("\\'80\\'93\\'85");
        QTest::newRow("outside cp1252") << QStringLiteral("\u03A9\u4E2D") << QStringLiteral("\\u937?\\u20013?");
        QTest::newRow("above 32767 is negative") << QStringLiteral("\uFB01") << QStringLiteral("\\u-1279?");
        // Each UTF-16 half is written alone: 0xD83D is 55357 - 65536 = -10179, and 0xDE00 is 56832
        // - 65536 = -8704.
        QTest::newRow("surrogate pair") << QStringLiteral("\U0001F600") << QStringLiteral("\\u-10179?\\u-8704?");
        QTest::newRow("tab and line break") << QStringLiteral("a\tb\u2028c") << QStringLiteral("a\\tab b\\line c");
        QTest::newRow("special spaces and hyphens") << QStringLiteral("a\u00A0b\u00ADc\u2011d")
                                                    << QStringLiteral("a\\~b\\-c\\_d");
        QTest::newRow("picture marks dropped") << QStringLiteral("a\uFFFCb") << QStringLiteral("ab");
    }
    void escapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, rtf);
        QTextDocument d;
        setUp(d);
        QTextCursor(&d).insertText(text);
        const QString out = rtf::write(&d);
        // The text must sit between the default "\fs22 " and the \par that ends the paragraph. On
        // a miss the whole output is printed.
        QVERIFY2(out.contains(QLatin1String("\\fs22 ") + rtf + QLatin1String("\\par")), qPrintable(out));
        QTextDocument back;
        rtf::load(&back, out);
        QString expected = text;
        // The object mark is dropped on writing, so it is missing after the read back too.
        expected.remove(QChar::ObjectReplacementCharacter);
        QCOMPARE(back.begin().text(), expected);
    }

    // Bullets are written as rich-text editors write them; reading the text
    // back gives the list, never a doubled mark, however often it is saved.
    void bulletsSurviveSaves()
    {
        QTextDocument d;
        buildNote(d);
        QString out = rtf::write(&d);
        // The mark uses the bullet font f2 as both \pntext and \pntxtb.
        QVERIFY(out.contains(QLatin1String("{\\pntext\\f2\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'b7}}")));
        // Each pass writes again from the document just read. A mark that leaked into the text
        // would pile up over the three saves and show in the checks below.
        for (int i = 0; i < 3; ++i) {
            QTextDocument back;
            setUp(back);
            rtf::load(&back, out);
            QCOMPARE(back.blockCount(), 5);
            // Block 2 is the first list item, after the first line and the link.
            const QTextBlock first = back.findBlockByNumber(2);
            QVERIFY(first.textList());
            QCOMPARE(first.textList()->count(), 2);
            QCOMPARE(first.text(), QStringLiteral("Switch off the UPS"));
            QVERIFY(!back.findBlockByNumber(4).textList());
            QVERIFY(!back.toPlainText().contains(QChar(0x00B7)));
            QVERIFY(!back.toPlainText().contains(QChar(0x2022)));
            out = rtf::write(&back);
        }
    }

    // The lines and bars of a printed form: rules above and below, shading,
    // tab stops; a list item stands at its paragraph's own left margin. Two
    // neighbours ruled alike (whatever the rules' distance from their text)
    // are kept apart by a twip, since word processors would draw a single
    // rule under the pair; a third is like the first.
    void formParagraphs()
    {
        // The numbers given to the rules and tabs come out 15 times larger: width 1 is \brdrw15,
        // distance 5 is \brsp75, width 2 is \brdrw30, distance 4 is \brsp60, and tab 300 is
        // \tx4500.
        QTextDocument d;
        setUp(d);
        QTextCursor c(&d);
        QTextBlockFormat bar;
        bar.setAlignment(Qt::AlignHCenter);
        rtf::setParagraphShading(bar, QColor(0, 0, 128));
        rtf::setParagraphRule(bar, Qt::TopEdge, {1, QColor(0, 0, 128), 5});
        rtf::setParagraphRule(bar, Qt::BottomEdge, {1, QColor(0, 0, 128), 5});
        c.setBlockFormat(bar);
        c.insertText(QStringLiteral("EMERGENCY LOG"));
        QTextBlockFormat ruled;
        rtf::setParagraphRule(ruled, Qt::BottomEdge, {2, QColor(0, 0, 0), 0});
        ruled.setTabPositions({QTextOption::Tab(300, QTextOption::LeftTab)});
        // Three paragraphs ruled alike in a row: the second gets \ri1 and the third does not, so
        // no two neighbours match.
        for (const char* label : {"Paid By:", "", ""}) {
            c.insertBlock(ruled);
            c.insertText(QLatin1String(label));
        }
        QTextBlockFormat spaced; // apart from the rule before by its distance only
        rtf::setParagraphRule(spaced, Qt::BottomEdge, {2, QColor(0, 0, 0), 4});
        spaced.setTabPositions(ruled.tabPositions());
        // Its distance differs from its ruled neighbour, yet it still gets \ri1 because the rule's
        // distance does not count in the comparison.
        c.insertBlock(spaced);
        c.insertText(QStringLiteral("Entry"));
        QTextBlockFormat column;
        // 204 × 15 = 3060, and the item is written at \li3780, 720 further in, with \fi-360 for
        // the mark.
        column.setLeftMargin(204);
        c.insertBlock(column);
        QTextListFormat lf;
        lf.setStyle(QTextListFormat::ListDisc);
        c.createList(lf);
        c.insertText(QStringLiteral("Fuel"));

        const QString out = rtf::write(&d);
        // Navy comes first in the colour table and black second, hence \brdrcf1, \cbpat1 and
        // \brdrcf2.
        QVERIFY2(out.contains(QLatin1String("{\\colortbl ;\\red0\\green0\\blue128;\\red0\\green0\\blue0;}")), qPrintable(out));
        QVERIFY(out.contains(QLatin1String("\\pard\\qc\\brdrt\\brdrs\\brdrw15\\brdrcf1\\brsp75"
                                           "\\brdrb\\brdrs\\brdrw15\\brdrcf1\\brsp75\\cbpat1\\plain")));
        // Paragraph shading is written as \cbpat, never as character highlight.
        QVERIFY(!out.contains(QLatin1String("\\highlight")));
        const QStringList lines = out.split(QLatin1Char('\n'));
        // The writer puts each paragraph on its own line, so a paragraph is matched by a line's
        // start.
        const auto line = [&](const QString& start) {
            for (const QString& l : lines)
                if (l.startsWith(start))
                    return true;
            return false;
        };
        QVERIFY(line(QStringLiteral("\\pard\\tx4500\\brdrb\\brdrs\\brdrw30\\brdrcf2\\plain\\f0\\fs22 Paid By:\\par")));
        QVERIFY(line(QStringLiteral("\\pard\\ri1\\tx4500\\brdrb\\brdrs\\brdrw30\\brdrcf2\\plain\\f0\\fs22 \\par")));
        QVERIFY(line(QStringLiteral("\\pard\\tx4500\\brdrb\\brdrs\\brdrw30\\brdrcf2\\plain\\f0\\fs22 \\par")));
        QVERIFY(line(QStringLiteral("\\pard\\ri1\\tx4500\\brdrb\\brdrs\\brdrw30\\brdrcf2\\brsp60\\plain\\f0\\fs22 Entry\\par")));
        QVERIFY(out.contains(QLatin1String("\\fi-360\\li3780\\plain\\f0\\fs22 Fuel\\par")));
        // The reader keeps the text and the list; the rules are the writer's only.
        QTextDocument back;
        setUp(back);
        QVERIFY(rtf::load(&back, out));
        // Three empty ruled lines read back as three empty paragraphs between "Paid By:" and
        // "Entry".
        QCOMPARE(back.toPlainText(), QStringLiteral("EMERGENCY LOG\nPaid By:\n\n\nEntry\nFuel"));
        QVERIFY(back.lastBlock().textList());
    }

    void hyperlinks_data()
    {
        // Each row gives the target, the field instruction it must be written as, and the target
        // read back.
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("web") << QStringLiteral("https://example.com/plan")
                             << QStringLiteral("HYPERLINK \"https://example.com/plan\"") << QStringLiteral("https://example.com/plan");
        // Each backslash is doubled for the instruction and then escaped for RTF, so one becomes
        // four in the output.
        QTest::newRow("backslashes") << QStringLiteral("file:///C:\\plans\\dr.pdf")
                                     << QStringLiteral("HYPERLINK \"file:///C:\\\\\\\\plans\\\\\\\\dr.pdf\"")
                                     << QStringLiteral("file:///C:\\plans\\dr.pdf");
        // A quote would end the quoted target, so it is written as %22 and reads back as %22.
        QTest::newRow("quote") << QStringLiteral("a\"b") << QStringLiteral("HYPERLINK \"a%22b\"") << QStringLiteral("a%22b");
        QTest::newRow("page name") << QStringLiteral("Page 12") << QStringLiteral("HYPERLINK \"Page 12\"")
                                   << QStringLiteral("Page 12");
    }
    void hyperlinks()
    {
        QFETCH(QString, href);
        QFETCH(QString, written);
        QFETCH(QString, readBack);
        QTextDocument d;
        setUp(d);
        QTextCursor c(&d);
        c.insertText(QStringLiteral("see "));
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(href);
        c.insertText(QStringLiteral("here"), link);
        c.insertText(QStringLiteral(" now"), QTextCharFormat());
        const QString out = rtf::write(&d);
        QVERIFY2(out.contains(QLatin1String("{\\field{\\*\\fldinst{") + written + QLatin1String("}}{\\fldrslt{")),
                 qPrintable(out));
        QTextDocument back;
        rtf::load(&back, out);
        QCOMPARE(back.toPlainText(), QStringLiteral("see here now"));
        // The fragments before and after the link must not be anchors, so the link's format does
        // not spread to its neighbours.
        auto it = back.begin().begin();
        QVERIFY(!it.fragment().charFormat().isAnchor());
        ++it;
        QCOMPARE(it.fragment().text(), QStringLiteral("here"));
        QCOMPARE(it.fragment().charFormat().anchorHref(), readBack);
        ++it;
        QVERIFY(!it.fragment().charFormat().isAnchor());
    }

    void deterministic()
    {
        // Two documents built alike, and two writes of one document, must give identical text.
        QTextDocument a, b;
        buildNote(a);
        buildNote(b);
        QCOMPARE(rtf::write(&a), rtf::write(&b));
        QCOMPARE(rtf::write(&a), rtf::write(&a));
    }

    void emptyDocument()
    {
        QTextDocument d;
        setUp(d);
        QTextDocument back;
        // An empty document written and read again loads and yields one empty block.
        QVERIFY(rtf::load(&back, rtf::write(&d)));
        QCOMPARE(back.blockCount(), 1);
        QVERIFY(back.isEmpty());
    }

    void fragment()
    {
        QTextDocument d;
        buildNote(d);
        QTextCursor c(&d);
        // "Server " is 7 characters and "room: keep locked" is 17, so the selection runs from 7 to
        // 24.
        c.setPosition(7);
        c.setPosition(24, QTextCursor::KeepAnchor); // "room: keep locked"
        const QString out = rtf::write(c.selection());
        QTextDocument back;
        rtf::load(&back, out);
        QCOMPARE(back.toPlainText(), QStringLiteral("room: keep locked"));
        // The bold run opens with \b right before its text.
        QVERIFY(out.contains(QLatin1String("\\b keep locked")));
    }

    // Read, write, read again: the same text and formats, and from then on
    // the same bytes.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("input");
        const QString head = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Verdana;}{\\f1\\fcharset2 Symbol;}}"
                                            "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}");
        // Each row's text is loaded, written, loaded again and compared; see roundTrip.
        QTest::newRow("rich-edit note")
            << head + QStringLiteral("\\viewkind4\\uc1\\pard\\f0\\fs22 Caf\\'e9 costs \\u8364?5, {\\b\\cf1 bold red} "
                                     "and {\\i\\ul italic}\\par\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1"
                                     "\\pnindent0{\\pntxtb\\'B7}}\\fi-200\\li200 first\\par{\\pntext\\f1\\'B7\\tab}second\\par"
                                     "\\pard\\qc centred\\par\\qr right\\par\\pard\\qj justified\\par}");
        QTest::newRow("plain text") << QStringLiteral("Line one\nLine two\n\nAfter a gap");
        // The first load may fail on the open groups, but the writer's output must load.
        QTest::newRow("fragment without closing braces") << head + QStringLiteral("\\f0\\fs18 open {\\b group");
        QTest::newRow("empty paragraphs and page break")
            << head + QStringLiteral("a\\par\\par\\par b\\page c\\par\\par}");
        QTest::newRow("spacing and indents")
            << head + QStringLiteral("\\li567\\ri283\\fi-283\\sb120\\sa60\\sl204\\slmult1 a\\par\\pard\\sl-360 b\\par"
                                     "\\pard\\sl300\\slmult0 c}");
        QTest::newRow("links and highlight")
            << head + QStringLiteral("{\\field{\\*\\fldinst HYPERLINK \"http://a\"}{\\fldrslt x {\\b y}}} z{\\highlight2 h}"
                                     "\\strike s\\line t\\tab u}");
        QTest::newRow("empty") << QString();
        // Found by the fuzzer: what a font table or a field cannot hold.
        QTest::newRow("odd font names")
            << QStringLiteral("{\\rtf1{\\fonttbl{\\f0 A\tB;}{\\f1 \\u1081?x;}{\\f2 {\\*\\panose 0}C\\'e9 ;}}\\f0 a\\f1 b\\f2 c}");
        // 199 letters, then blanks, in one font name that is written cut at a blank.
        QTest::newRow("long font name cut at a blank")
            << QStringLiteral("{\\rtf1{\\fonttbl{\\f0 ") + QString(199, QLatin1Char('a')) + QStringLiteral(" b c;}}\\f0 x}");
        QTest::newRow("control character in a link") << QStringLiteral("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"a\tb\"}{\\fldrslt x}}}");
        QTest::newRow("empty line ending inside a link")
            << QStringLiteral("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt{\\ul a\\page}}}\\par}");
        // A link target longer than a field instruction holds: the cut
        // target reads back as written, its backslashes doubled in the
        // instruction included (the fuzzer's inputs below, the same with
        // blanks at the cut).
        QTest::newRow("long link with backslashes")
            << QStringLiteral("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"") + QString(1000, QLatin1Char('a'))
                   + QString(100, QLatin1Char('\\')).replace(QLatin1String("\\"), QLatin1String("\\\\\\\\")) + QString(1000, QLatin1Char('b'))
                   + QStringLiteral("\"}{\\fldrslt x}}}");
        QTest::newRow("fuzz: link cut at the limit after a blank") << readFuzzInput(QStringLiteral("hyperlink_cut_at_limit_blank"));
        QTest::newRow("fuzz: link cut at the limit after escapes") << readFuzzInput(QStringLiteral("hyperlink_cut_at_limit_escapes"));
        QTest::newRow("lo formatting") << readFixture(QStringLiteral("lo_formatting.rtf"));
        QTest::newRow("lo lists") << readFixture(QStringLiteral("lo_lists.rtf"));
        QTest::newRow("lo table") << readFixture(QStringLiteral("lo_table.rtf"));
        QTest::newRow("lo unicode") << readFixture(QStringLiteral("lo_unicode.rtf"));
    }
    void roundTrip()
    {
        QFETCH(QString, input);
        QVERIFY(!QByteArray(QTest::currentDataTag()).startsWith("fuzz") || !input.isEmpty());
        QTextDocument first;
        setUp(first);
        // The result of the first load is ignored, since some rows are malformed on purpose.
        rtf::load(&first, input);
        const QString written = rtf::write(&first);
        QTextDocument second;
        setUp(second);
        // Whatever the writer produced must load.
        QVERIFY(rtf::load(&second, written));
        QCOMPARE(test::dump(second), test::dump(first));
        // Writing the reloaded document must give the same text again, so the output is stable
        // after one cycle.
        QCOMPARE(rtf::write(&second), written);
    }
};

QTEST_MAIN(TestRtfWriter)
#include "tst_rtf_writer.moc"
