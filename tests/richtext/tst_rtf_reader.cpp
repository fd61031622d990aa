// The RTF reader: each control word of the subset, nesting, code pages,
// fields and bullets; fragments read one after the other; malformed input;
// and RTF files written by LibreOffice.
#include "RichTextDump.h"
#include "TestSupport.h"
#include "richtext/Rtf.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QtTest>

using namespace crix;

namespace {

// Header shared by every subset row. \deff0 makes font 0 the default, so plain text in the rows
// dumps with f0's family. Font 1 carries \fcharset2, which the symbol rows rely on. Colour entry 0
// is empty, so \cf1 is #ff0000 and \cf2 is #0000ff in the expected dumps.
const QString kHead = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Verdana;}"
                                     "{\\f1\\fcharset2 Symbol;}{\\f2\\froman Times New Roman;}}"
                                     "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}");

// Closes the \rtf1 group that kHead opens, so a row gives only its body: doc("Hello") is kHead +
// "Hello}".
QString doc(const QString& body)
{
    return kHead + body + QLatin1Char('}');
}

// What one load leaves behind: the loader's result, then the dump and the plain text taken from
// the same document afterwards.
struct Loaded {
    bool ok;
    QString dump;
    QString plain;
};

Loaded loadInto(QTextDocument& d, const QString& rtf)
{
    // The result is taken before the snapshot, so the dump and the text show what this load put in
    // the document.
    const bool ok = rtf::load(&d, rtf);
    return {ok, test::dump(d), d.toPlainText()};
}

} // namespace

class TestRtfReader : public QObject {
    Q_OBJECT
private slots:
    // Maps the header's font 0 family onto a font the test machines have, so layout does not vary.
    // The expected dumps still name the requested family.
    void initTestCase()
    {
        QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    }

    // In the expected strings, '|' opens each block. Block properties and a blank follow when
    // there are any. Then comes each run as its bracketed character properties and its text.
    void subset_data()
    {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("expected");
        // Every run in these rows carries the default family, so a row spells out only what comes
        // after this prefix.
        const QString V = QStringLiteral("f=Verdana,");
        QTest::newRow("plain word") << doc("Hello") << "|[f=Verdana]Hello";
        QTest::newRow("character styles")
            << doc("a\\b b\\b0 c\\i d\\i0\\ul e\\ulnone f\\strike g\\strike0 h\\ul i\\ul0 j")
            << "|[f=Verdana]a[" + V + "b]b[f=Verdana]c[" + V + "i]d[" + V + "u]e[f=Verdana]f[" + V + "s]g[f=Verdana]h["
                   + V + "u]i[f=Verdana]j";
        // A closing brace restores the properties in force when its group opened. After "d}" only
        // u goes, leaving b,i for e.
        QTest::newRow("groups scope formatting")
            << doc("a{\\b b{\\i c{\\ul d}e}f}g")
            << "|[f=Verdana]a[" + V + "b]b[" + V + "b,i]c[" + V + "b,i,u]d[" + V + "b,i]e[" + V + "b]f[f=Verdana]g";
        // \fs counts half points: \fs18 gives pt=9 and \fs30 gives pt=15. \f99 is not in the font
        // table, and the row expects font 0's family back.
        QTest::newRow("fonts and sizes")
            << doc("\\fs18 a\\f2 b\\fs30 c\\f99 d") << "|[f=Verdana,pt=9]a[f=Times New Roman,pt=9]b[f=Times New Roman,pt=15]c[f=Verdana,pt=15]d";
        // \cb and \highlight both end up as bg, and \cf0 and \highlight0 drop their colour. \cf7
        // lies past the table, so "d" and "e" keep the same format and merge into one run.
        QTest::newRow("colours")
            << doc("\\cf1 a\\cf2\\cb1 b\\cf0\\highlight2 c\\highlight0 d\\cf7 e")
            << "|[f=Verdana,fg=#ff0000]a[f=Verdana,fg=#0000ff,bg=#ff0000]b[f=Verdana,bg=#0000ff]c[f=Verdana]de";
        // \plain clears the font, size, bold, italic and colour, and returns to font 0, not to the
        // \f2 set earlier.
        QTest::newRow("plain resets characters")
            << doc("\\f2\\fs16\\b\\i\\cf1 a\\plain b") << "|[f=Times New Roman,pt=8,b,i,fg=#ff0000]a[f=Verdana]b";
        // A \par at the very end starts no extra empty block.
        QTest::newRow("paragraphs, trailing par adds none")
            << doc("one\\par two\\par") << "|[f=Verdana]one\n|[f=Verdana]two";
        // Two \par in a row leave an empty block, dumped as a bare '|'.
        QTest::newRow("empty paragraphs kept") << doc("one\\par\\par two") << "|[f=Verdana]one\n|\n|[f=Verdana]two";
        // Alignment stays in force across \par until \pard resets it. After \pard, \ql is the
        // default and shows no flag.
        QTest::newRow("alignments persist until pard")
            << doc("\\qc a\\par b\\par\\pard\\qr c\\par\\qj d\\par\\pard\\ql e")
            << "|c [f=Verdana]a\n|c [f=Verdana]b\n|r [f=Verdana]c\n|j [f=Verdana]d\n|[f=Verdana]e";
        // \li, \ri, \fi, \sb and \sa keep their twip values. With \slmult1, \sl360 counts against
        // a single line of 240 twips, so 360 / 240 gives 150%.
        QTest::newRow("indents and spacing")
            << doc("\\li720\\ri360\\fi-180\\sb120\\sa240 a\\par\\pard\\sl360\\slmult1 b\\par\\pard\\sl-300 c")
            << "|li=720,fi=-180,ri=360,sb=120,sa=240 [f=Verdana]a\n|sl=150% [f=Verdana]b\n|sl=2/300 [f=Verdana]c";
        // Paragraph properties set inside a group end with it, so b is a plain left-aligned
        // paragraph.
        QTest::newRow("paragraph properties scoped by groups")
            << doc("{\\qc a\\par}b") << "|c [f=Verdana]a\n|[f=Verdana]b";
        // \tab and \line stay inside the paragraph. \page starts the next block and flags it as
        // "page".
        QTest::newRow("tab, line, page")
            << doc("a\\tab b\\line c\\page d") << "|[f=Verdana]a<tab>b<br>c\n|page [f=Verdana]d";
        // \'hh bytes go through the header's \ansicpg1252.
        QTest::newRow("code page bytes") << doc("\\'93q\\'94 caf\\'e9 \\'80") << "|[f=Verdana]\u201Cq\u201D caf\u00E9 \u20AC";
        QTest::newRow("unicode with fallback") << doc("\\u8220?x\\u8221?") << "|[f=Verdana]\u201Cx\u201D";
        QTest::newRow("uc0 has no fallback") << doc("\\uc0\\u8220 x") << "|[f=Verdana]\u201Cx";
        QTest::newRow("uc2 skips two, a byte counts as one")
            << doc("\\uc2\\u8364\\'80\\'80 a\\u937 ??b") << "|[f=Verdana]\u20AC a\u03A9b";
        QTest::newRow("negative unicode") << doc("\\u-4064?") << "|[f=Verdana]\uF020";
        QTest::newRow("fallback stops at a group") << doc("\\uc2\\u937{x}y") << "|[f=Verdana]\u03A9xy";
        // In the font with \fcharset2, the byte b7 reads as U+2022 instead of going through the
        // document code page.
        QTest::newRow("symbol font bullet") << doc("\\f1\\'b7\\f0 x") << "|[f=Symbol]\u2022[f=Verdana]x";
        // Control symbols and named words map to single characters: non-breaking space, soft
        // hyphen, non-breaking hyphen, literal braces and backslash, then the dashes, quotes and
        // bullet.
        QTest::newRow("symbols")
            << doc("a\\~b\\-c\\_d\\{\\}\\\\\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet")
            << "|[f=Verdana]a\u00A0b\u00ADc\u2011d{}\\\u2014\u2013\u2018\u2019\u201C\u201D\u2022";
        // The \fldinst URL becomes the anchor of the \fldrslt text, blank included. The result
        // keeps its own underline and colour, and the text around the field stays unlinked.
        QTest::newRow("hyperlink field")
            << doc("see {\\field{\\*\\fldinst{HYPERLINK \"http://example.com/a b\"}}{\\fldrslt{\\ul\\cf2 the site}}} now")
            << "|[f=Verdana]see [f=Verdana,u,fg=#0000ff,a=http://example.com/a b]the site[f=Verdana] now";
        // With the \l switch the anchor is the bookmark name alone.
        QTest::newRow("hyperlink to a bookmark")
            << doc("{\\field{\\*\\fldinst HYPERLINK \\\\l \"Start\"}{\\fldrslt Top}}")
            << "|[f=Verdana,a=Start]Top";
        // A field that is not a hyperlink contributes only its result text.
        QTest::newRow("other fields show their result")
            << doc("p{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}") << "|[f=Verdana]p3";
        // The \pntext group holds the printed mark and is dropped, and the paragraph becomes a
        // list item ('*'). The second paragraph has no \pn but stays in the list until \pard.
        QTest::newRow("rich-edit bullets, mark skipped")
            << doc("\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-200\\li200 one\\par"
                   "{\\pntext\\f1\\'B7\\tab}two\\par\\pard three\\par")
            << "|* [f=Verdana]one\n|* [f=Verdana]two\n|[f=Verdana]three";
        // \ls1 makes the paragraph a list item. The \listtext mark is dropped, as is the whole
        // \listtable destination.
        QTest::newRow("word list paragraphs")
            << doc("{\\*\\listtable{\\list{\\listlevel{\\leveltext\\'01\\u-3913 ?;}}}}"
                   "\\pard\\ls1 {\\listtext\\f1\\'b7\\tab}one\\par\\pard plain")
            << "|* [f=Verdana]one\n|[f=Verdana]plain";
        // Both \* destinations and known ones (stylesheet, info, picture, bookmark) lose all their
        // text, so only the letters between the groups remain.
        QTest::newRow("skipped destinations")
            << doc("a{\\*\\unknown x}b{\\stylesheet{\\s0 Normal;}}c{\\info{\\title T}}d{\\*\\bkmkstart m}e"
                   "{\\pict\\pngblip 89504e47}f{\\*\\generator LibreOffice;}g")
            << "|[f=Verdana]abcdefg";
        // Unknown words vanish whether or not they carry a number.
        QTest::newRow("unknown words ignored") << doc("\\frobnicate12 a\\zz b") << "|[f=Verdana]ab";
        // After the blank that ends \bin3, exactly three characters are skipped: '{', '}' and '\'.
        // The 'b' that follows is text.
        QTest::newRow("binary data skipped") << doc("a\\bin3 {}\\b") << "|[f=Verdana]ab";
        // Text under \v is dropped.
        QTest::newRow("hidden text") << doc("a{\\v secret}b") << "|[f=Verdana]ab";
        // Each \cell ends in a tab, and \row ends the paragraph.
        QTest::newRow("table cells kept as text") << doc("\\trowd\\cellx100\\cellx200 a\\cell b\\cell\\row c")
                                                  << "|[f=Verdana]a<tab>b<tab>\n|[f=Verdana]c";
        // Without a font table no family is set, so only bold shows.
        QTest::newRow("no font table") << QStringLiteral("{\\rtf1 \\b x}") << "|[b]x";
        // Characters above 0x7F already in the string are kept as they are.
        QTest::newRow("unicode characters in the text") << QStringLiteral("{\\rtf1 Gr\u00FC\u00DFe \u4E2D}")
                                                        << "|Gr\u00FC\u00DFe \u4E2D";
        // CR and LF in the source are skipped. A backslash right before a newline acts as \par.
        QTest::newRow("line breaks in source ignored, backslash-newline ends a paragraph")
            << doc("a\r\nb\\\nc") << "|[f=Verdana]ab\n|[f=Verdana]c";
    }
    void subset()
    {
        QFETCH(QString, rtf);
        QFETCH(QString, expected);
        QTextDocument d;
        // Each row starts from the same default font.
        d.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        const Loaded l = loadInto(d, rtf);
        // The dump is compared before the result, so a failing row first shows the difference in
        // text and format.
        QCOMPARE(l.dump, expected);
        QVERIFY(l.ok);
    }

    // Consecutive \pn paragraphs share one QTextList and \pard ends it. A later \pn after a plain
    // paragraph starts a second, separate list.
    void bulletsAreOneList()
    {
        QTextDocument d;
        rtf::load(&d, doc("\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}a\\par b\\par c\\par\\pard d\\par"
                          "{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}e"));
        const QTextBlock a = d.begin();
        QVERIFY(a.textList());
        QCOMPARE(a.textList()->count(), 3);
        QCOMPARE(a.textList()->format().style(), QTextListFormat::ListDisc);
        QVERIFY(!d.findBlockByNumber(3).textList());
        QVERIFY(d.findBlockByNumber(4).textList());
        QVERIFY(d.findBlockByNumber(4).textList() != a.textList());
        QCOMPARE(d.toPlainText(), QStringLiteral("a\nb\nc\nd\ne"));
    }

    // The Cyrillic code page comes from \ansicpg1251 or from \fcharset204.
    void otherCodePages()
    {
        // Skipped where the Qt build has no converter, so the row does not fail for a missing
        // codec.
        if (!QStringDecoder("windows-1251").isValid())
            QSKIP("this Qt has no windows-1251 converter");
        QTextDocument d;
        QVERIFY(rtf::load(&d, QStringLiteral("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}")));
        QCOMPARE(d.toPlainText(), QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442"));
        // A font's charset decides over the document's code page.
        QVERIFY(rtf::load(&d, QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}"
                                             "\\f0\\'e9\\f1\\'e9}")));
        QCOMPARE(d.toPlainText(), QStringLiteral("\u00E9\u0439"));
    }

    // Code page bytes. Bytes above 0x7F written as they are, not as \'hh (a
    // text-to-RTF converter does this), read like the escapes, with the
    // document's code page; a file read as Latin-1 keeps them one to one. A
    // long unbroken run of bytes (a note in a double-byte code page written
    // byte by byte) is read whole, and never split inside a character.
    void codePageBytes_data()
    {
        // Each row gives an RTF string built from bytes, the text it must yield, and, when not
        // empty, the codec it needs.
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("codec"); // a converter the row needs
        // Read as Latin-1 so each file byte becomes one character, just as the reader receives raw
        // bytes.
        QFile f(test::sourceDir() + QStringLiteral("/tests/fixtures/rtf/raw_8bit.rtf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QTest::newRow("raw, cp1252 file") << QString::fromLatin1(f.readAll())
                                          << QStringLiteral("The repair costs \u20AC250 \u2013 the \u201Cquick fix\u201D from the caf\u00E9 next door.")
                                          << QString();
        // U+0093, U+0094 and U+0080 here are raw bytes. They decode through cp1252 exactly like
        // the \'hh escapes beside them.
        QTest::newRow("raw, mixed with escapes") << QStringLiteral("{\\rtf1\\ansi \\'93a\u0094 \u0080\\'80}")
                                                 << QStringLiteral("\u201Ca\u201D \u20AC\u20AC") << QString();
        // Raw bytes follow \ansicpg1251 just as the escape between them does.
        QTest::newRow("raw, document code page")
            << QStringLiteral("{\\rtf1\\ansi\\ansicpg1251 \u00CF\u00F0\u00E8 \\'e2\u00E5\u00F2}")
            << QStringLiteral("\u041F\u0440\u0438 \u0432\u0435\u0442") << QStringLiteral("windows-1251");
        // Raw bytes also switch with the font's charset.
        QTest::newRow("raw, font charset")
            << QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\f0\u00E9\\f1\u00E9}")
            << QStringLiteral("\u00E9\u0439") << QStringLiteral("windows-1251");
        // Shift_JIS: the second byte of a character may be plain ASCII.
        QTest::newRow("raw, double-byte with ASCII second byte")
            << QStringLiteral("{\\rtf1\\ansi\\ansicpg932 \u0083N\\'83N\u0082\u00A0x}") << QStringLiteral("\u30AF\u30AF\u3042x")
            << QStringLiteral("Shift_JIS");
        QTest::newRow("raw byte as a fallback character") << QStringLiteral("{\\rtf1\\ansi\\u8364\u0080 x}")
                                                          << QStringLiteral("\u20AC x") << QString();
        // 5,000 escaped bytes in one run must give exactly 5,000 characters, none lost or doubled.
        QTest::newRow("long run, cp1252") << QStringLiteral("{\\rtf1\\ansi ") + QStringLiteral("\\'e9").repeated(5000) + '}'
                                          << QString(5000, QChar(0xE9)) << QString();
        // One single-byte character first puts the 4,096th byte on a lead byte.
        QTest::newRow("long run, Shift_JIS, odd start")
            << QStringLiteral("{\\rtf1\\ansi\\ansicpg932 \\'41") + QStringLiteral("\\'82\\'a0").repeated(5000) + '}'
            << QLatin1Char('A') + QString(5000, QChar(0x3042)) << QStringLiteral("Shift_JIS");
        // 3,000 raw two-byte pairs after the x must give 3,000 characters.
        QTest::newRow("long run, GBK, raw")
            << QStringLiteral("{\\rtf1\\ansi\\ansicpg936 x") + QStringLiteral("\u00C4\u00E3").repeated(3000) + '}'
            << QLatin1Char('x') + QString(3000, QChar(0x4F60)) << QStringLiteral("GBK");
    }
    void codePageBytes()
    {
        QFETCH(QString, rtf);
        QFETCH(QString, text);
        QFETCH(QString, codec);
        // Rows naming a codec the Qt build lacks are skipped instead of failing.
        if (!codec.isEmpty() && !QStringDecoder(codec.toLatin1().constData()).isValid())
            QSKIP("this Qt has no converter for the code page");
        QTextDocument d;
        QVERIFY(rtf::load(&d, rtf));
        // Comparing the sizes first makes a split or lost character show as a count, before the
        // long string diff.
        QCOMPARE(d.toPlainText().size(), text.size());
        QCOMPARE(d.toPlainText(), text);
    }

    // A page text cut at its figure marker: the part before lacks its closing
    // braces, the part after is the rest, only closing braces, or a bare font
    // table. Read one after the other they make one document.
    void fragments_data()
    {
        // head and tail are read in turn through one cursor. tailLoaded is the result the second
        // read must return.
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<bool>("tailLoaded");
        QTest::addColumn<QString>("expected");
        // The head leaves two groups open: the \rtf1 group and the bold group.
        const QString head = QStringLiteral(
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Verdana;}{\\f1\\fnil Arial;}}{\\colortbl;\\red128\\green128\\blue128;}"
            "\\pard\\qc\\f0\\fs18\\cf1 Before {\\b bold");
        // The tail's " more" is still bold, and "next" uses \f1 from the head's font table. So
        // fonts, colour and alignment carry over from one read to the next.
        QTest::newRow("rest of the text") << head << QStringLiteral(" more} after\\par\\f1 next\\par}") << true
                                          << "|c [f=Verdana,pt=9,fg=#808080]Before [f=Verdana,pt=9,b,fg=#808080]bold more"
                                             "[f=Verdana,pt=9,fg=#808080] after\n|c [f=Arial,pt=9,fg=#808080]next";
        // Two braces close exactly the two open groups, so the read succeeds.
        QTest::newRow("only closing braces") << head << QStringLiteral("}}") << true
                                             << "|c [f=Verdana,pt=9,fg=#808080]Before [f=Verdana,pt=9,b,fg=#808080]bold";
        // A font table inside the tail adds no text, and the braces after it close the head's
        // groups.
        QTest::newRow("bare font table") << head << QStringLiteral("{\\fonttbl{\\f2 Tahoma;}}}}") << true
                                         << "|c [f=Verdana,pt=9,fg=#808080]Before [f=Verdana,pt=9,b,fg=#808080]bold";
        // One brace too many makes the read fail, and the x after it is not shown.
        QTest::newRow("too many closing braces") << head << QStringLiteral("}}}x") << false
                                                 << "|c [f=Verdana,pt=9,fg=#808080]Before [f=Verdana,pt=9,b,fg=#808080]bold";
        // A head with one group still open and a tail that never closes it: false, but the tail's
        // paragraph is still in the document.
        QTest::newRow("tail without braces")
            << QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Verdana;}}\\f0 one\\par ") << QStringLiteral("two\\par") << false
            << "|[f=Verdana]one\n|[f=Verdana]two";
    }
    void fragments()
    {
        QFETCH(QString, head);
        QFETCH(QString, tail);
        QFETCH(bool, tailLoaded);
        QFETCH(QString, expected);
        QTextDocument d;
        d.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        QTextCursor c(&d);
        QVERIFY(!rtf::read(head, c)); // its groups are still open
        // The same cursor is used, so the tail continues at the point where the head stopped.
        QCOMPARE(rtf::read(tail, c), tailLoaded);
        QCOMPARE(test::dump(d), expected);
    }

    // A headerless fragment with no read before it starts from the format at
    // the cursor; a lone closing brace is malformed and shows nothing.
    void fragmentWithoutHead()
    {
        QTextDocument d;
        QTextCursor c(&d);
        // The x inserted with this format sets the state that the headerless text builds on, so y
        // is family, 9 pt and bold.
        QTextCharFormat f;
        f.setFontFamilies({QStringLiteral("Verdana")});
        f.setFontPointSize(9);
        c.insertText(QStringLiteral("x"), f);
        QVERIFY(rtf::read(QStringLiteral("\\b y\\b0 z"), c));
        QCOMPARE(test::dump(d), QStringLiteral("|[f=Verdana,pt=9]x[f=Verdana,pt=9,b]y[f=Verdana,pt=9]z"));
        // The lone brace fails and adds nothing, so the text stays "xyz".
        QVERIFY(!rtf::read(QStringLiteral("}"), c));
        QCOMPARE(d.toPlainText(), QStringLiteral("xyz"));
    }

    void plainText_data()
    {
        // Inputs that are not RTF, and the text they must show when loaded as plain text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one line") << QStringLiteral("Call the insurer first.") << QStringLiteral("Call the insurer first.");
        // CR LF and LF each become one line break.
        QTest::newRow("lines") << QStringLiteral("One\r\nTwo\nThree") << QStringLiteral("One\nTwo\nThree");
        QTest::newRow("path with backslashes") << QStringLiteral("C:\\Backups\\Daily") << QStringLiteral("C:\\Backups\\Daily");
        QTest::newRow("braces inside") << QStringLiteral("Room {B}") << QStringLiteral("Room {B}");
        // "{\rtf1" counts only at the start, not later in the text.
        QTest::newRow("rtf later in the text") << QStringLiteral("x {\\rtf1 y}") << QStringLiteral("x {\\rtf1 y}");
        QTest::newRow("empty") << QString() << QString();
    }
    void plainText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QTextDocument d;
        // Each row must first fail the RTF check and then still load, as plain text.
        QVERIFY(!rtf::looksLikeRtf(text));
        QVERIFY(rtf::load(&d, text));
        QCOMPARE(d.toPlainText(), shown);
    }

    void looksLikeRtf()
    {
        QVERIFY(rtf::looksLikeRtf(QStringLiteral("{\\rtf1 x}")));
        // Leading blanks, line breaks and a byte order mark before "{\rtf" are allowed.
        QVERIFY(rtf::looksLikeRtf(QStringLiteral(" \r\n{\\rtf1 x}")));
        QVERIFY(rtf::looksLikeRtf(QStringLiteral("\uFEFF{\\rtf1 x}")));
        // An incomplete "{\rt" and a bare word are not RTF.
        QVERIFY(!rtf::looksLikeRtf(QStringLiteral("{\\rt")));
        QVERIFY(!rtf::looksLikeRtf(QStringLiteral("rtf")));
    }

    // Truncations and brace errors: never a crash or a hang; "not loaded",
    // and what could be read is in the document.
    void malformed_data()
    {
        // Each row gives the expected load result and the plain text that must remain after it.
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("text");
        // An unclosed group fails, yet "abc" is kept.
        QTest::newRow("missing closing brace") << QStringLiteral("{\\rtf1 abc") << false << "abc";
        QTest::newRow("missing inner closing brace") << QStringLiteral("{\\rtf1 {\\b abc}") << false << "abc";
        QTest::newRow("extra closing brace") << QStringLiteral("{\\rtf1 abc}}") << false << "abc";
        QTest::newRow("text after the end") << QStringLiteral("{\\rtf1 abc}def") << false << "abc";
        // Only blanks and control characters after the final brace still count as loaded, unlike
        // the text in the row above.
        QTest::newRow("blanks after the end") << QStringLiteral("{\\rtf1 abc}\r\n \0") << true << "abc";
        // Input that stops inside a control word, an escape or a word fails, and the finished text
        // stays.
        QTest::newRow("cut after backslash") << QStringLiteral("{\\rtf1 abc\\") << false << "abc";
        QTest::newRow("cut in a byte") << QStringLiteral("{\\rtf1 abc\\'4") << false << "abc";
        QTest::newRow("cut in a word") << QStringLiteral("{\\rtf1 abc\\pa") << false << "abc";
        // Nothing but the unfinished font table, so no text.
        QTest::newRow("cut in the font table") << QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Verd") << false << "";
        QTest::newRow("cut in a field") << QStringLiteral("{\\rtf1 a{\\field{\\*\\fldinst HYPERLINK \"x") << false << "a";
        // The input stops while three fallback characters are awaited. The row expects Ω already
        // in the text.
        QTest::newRow("cut in a fallback") << QStringLiteral("{\\rtf1\\uc3\\u937") << false << "\u03A9";
        // A non-hex \' is dropped and "zz" stays as text, so the load succeeds.
        QTest::newRow("bad hex") << QStringLiteral("{\\rtf1 \\'zz abc}") << true << "zz abc";
        QTest::newRow("huge numbers")
            << QStringLiteral("{\\rtf1 \\fs99999999999999999999\\li-99999999999999\\u99999999999999?\\uc999999999 a\\cf2147483647 b}")
            << true << "\uFFFFab";
        // \bin asks for more characters than remain, so the load fails after "a".
        QTest::newRow("bin longer than the text") << QStringLiteral("{\\rtf1 a\\bin999999 xyz}") << false << "a";
        // A negative \bin skips nothing, so "ab".
        QTest::newRow("negative bin") << QStringLiteral("{\\rtf1 a\\bin-5 b}") << true << "ab";
        // Stray closing braces first make the load fail, yet the later group's x is shown.
        QTest::newRow("closing first") << QStringLiteral("}}{\\b x}") << false << "x";
        QTest::newRow("frame marks and controls") << QStringLiteral("{\\rtf1 a\uFDD0\uFDD1\u0001\\u65532?\\u8233?b}") << true << "a\nb";
        // 5,000 balanced levels load with the bold x.
        QTest::newRow("deep nesting")
            << QStringLiteral("{\\rtf1 ") + QString(5000, QLatin1Char('{')) + QStringLiteral("\\b x")
                   + QString(5000, QLatin1Char('}')) + QLatin1Char('}')
            << true << "x";
        // 100,000 groups never closed must still end with false and show y.
        QTest::newRow("deep nesting never closed") << QStringLiteral("{\\rtf1 ") + QString(100000, QLatin1Char('{')) + 'y'
                                                   << false << "y";
        // \fldrslt and \fldinst outside a \field: only the result text r is shown.
        QTest::newRow("field result without instruction") << QStringLiteral("{\\rtf1 {\\fldrslt r}{\\fldinst x}}") << true << "r";
    }
    void malformed()
    {
        QFETCH(QString, rtf);
        QFETCH(bool, loaded);
        QFETCH(QString, text);
        QTextDocument d;
        QCOMPARE(rtf::load(&d, rtf), loaded);
        QCOMPARE(d.toPlainText(), text);
    }

    // Random cuts and flips of a realistic text: the reader survives each one
    // and shows no more text than the input holds.
    void randomDamage()
    {
        // Read as Latin-1, one character a byte, as the reader receives a file.
        QFile f(test::sourceDir() + QStringLiteral("/tests/fixtures/rtf/lo_formatting.rtf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString source = QString::fromLatin1(f.readAll());
        // A fixed seed gives the same 300 damaged inputs on every run, so a failure can be
        // repeated.
        QRandomGenerator rng(20261215);
        for (int i = 0; i < 300; ++i) {
            // A random prefix of 0 to the full length, then up to three characters replaced by one
            // of the eight in the set.
            QString s = source.left(rng.bounded(source.size() + 1));
            for (int k = rng.bounded(4); k > 0 && !s.isEmpty(); --k)
                s[rng.bounded(s.size())] = QChar(u"{}\\'x0 \u00FF"[rng.bounded(8)]);
            QTextDocument d;
            // The result is not checked, since a damaged input may or may not load; only survival
            // and the bound below matter.
            rtf::load(&d, s);
            // characterCount includes the document's closing paragraph mark, hence the slack over
            // the input length.
            QVERIFY(d.characterCount() <= s.size() + 2);
        }
    }

    // RTF files written by LibreOffice (made with soffice --convert-to rtf);
    // the .txt beside each is LibreOffice's own plain-text export of the same
    // document. Every line of it must be there.
    void libreOfficeFiles_data()
    {
        QTest::addColumn<QString>("name");
        const QDir dir(test::sourceDir() + QStringLiteral("/tests/fixtures/rtf"));
        // Every lo_*.rtf fixture, in name order.
        const QStringList files = dir.entryList({QStringLiteral("lo_*.rtf")}, QDir::Files, QDir::Name);
        // At least three files must be found, so an empty or misplaced fixture directory fails
        // instead of producing no rows.
        QVERIFY(files.size() >= 3);
        for (const QString& f : files)
            QTest::newRow(qPrintable(f)) << dir.filePath(f);
    }
    void libreOfficeFiles()
    {
        QFETCH(QString, name);
        QFile rtfFile(name);
        QVERIFY(rtfFile.open(QIODevice::ReadOnly));
        QFile txtFile(name.chopped(4) + QStringLiteral(".txt"));
        QVERIFY(txtFile.open(QIODevice::ReadOnly));
        QTextDocument d;
        // Read as Latin-1, one character a byte.
        QVERIFY(rtf::load(&d, QString::fromLatin1(rtfFile.readAll())));
        const QStringList ours = d.toPlainText().split(QLatin1Char('\n'));
        QString expected = QString::fromUtf8(txtFile.readAll());
        // The byte order mark and CR LF are removed so that the lines split cleanly on LF.
        expected.remove(QChar(0xFEFF));
        expected.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        // at only moves forward, so the expected lines must appear in order. It is not advanced
        // past a match, so two expected lines may sit in the same reader line.
        int at = 0;
        for (QString line : expected.split(QLatin1Char('\n'))) {
            line = line.trimmed();
            if (line.isEmpty())
                continue;
            // LibreOffice writes list marks into its plain text; the reader
            // turns them into a list instead.
            if (line.startsWith(QChar(0x2022)) || line.startsWith(QChar(0x25CF)))
                line = line.mid(1).trimmed();
            // Numbered marks such as "12. " are stripped as well.
            line.remove(QRegularExpression(QStringLiteral("^\\d+\\.\\s+")));
            bool found = false;
            for (; at < ours.size(); ++at) {
                // simplified() on both sides treats runs of blanks and tabs as one space.
                found = ours.at(at).simplified().contains(line.simplified());
                if (found)
                    break;
            }
            QVERIFY2(found, qPrintable(QStringLiteral("missing or out of order: ") + line));
        }
    }
};

QTEST_MAIN(TestRtfReader)
#include "tst_rtf_reader.moc"
