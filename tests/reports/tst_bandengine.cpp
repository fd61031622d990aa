// The band engine on small layouts over a real SQLite file: page flow (fit,
// move, cut), force new page, groups, nested sub-details, child bands, the
// page numbers handlers see, rich text cut over pages, and repeatability.
#include "ReportFixture.h"

#include "reports/Typesetter.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

using namespace crix;
using namespace crix::reports;
using namespace crix::test;

namespace {

// Four tables chained by id columns (Cats, Items, Parts, Bits), so that sub-details can bind each
// child query to its parent row.
const QStringList kSchema = {
    QStringLiteral("CREATE TABLE Cats (CatID INTEGER PRIMARY KEY, Cat TEXT)"),
    QStringLiteral("CREATE TABLE Items (ItemID INTEGER PRIMARY KEY, CatID INTEGER, Name TEXT, Notes TEXT, Height INTEGER)"),
    QStringLiteral("CREATE TABLE Parts (PartID INTEGER PRIMARY KEY, ItemID INTEGER, Part TEXT)"),
    QStringLiteral("CREATE TABLE Bits (BitID INTEGER PRIMARY KEY, PartID INTEGER, Bit TEXT)"),
};

// Names are padded to two digits ("Row 07"), so ORDER BY Name gives the same order as ItemID for
// up to 99 rows.
void addItems(TempDatabase& db, int count, int perCat = 0)
{
    // With perCat, items are put into categories in runs; for example, perCat 2 gives item 5 the
    // CatID (5-1)/2+1 = 3. With perCat 0 every item has CatID 0.
    for (int i = 1; i <= count; ++i)
        db.exec(QStringLiteral("INSERT INTO Items (ItemID, CatID, Name) VALUES (%1, %2, 'Row %3')")
                    .arg(i)
                    .arg(perCat ? (i - 1) / perCat + 1 : 0)
                    .arg(i, 2, 10, QLatin1Char('0')));
}

// Items of a band kind per page.
QList<int> perPage(const PreparedReport& r, BandKind kind)
{
    // Counts distinct band instances per page, not items: a detail with a data field and a box
    // makes two prepared items but counts as one band.
    QList<int> out;
    for (const PreparedPage& p : r.pages) {
        std::set<int> bands;
        for (const PreparedItem& i : p.items)
            if (i.bandKind == kind)
                bands.insert(i.band);
        // A page with no band of the kind adds 0, so the list always has one entry per page.
        out << int(bands.size());
    }
    return out;
}

// Builds an RTF document with n paragraphs in 11 pt Verdana (fs22 is in half-points); n sets how
// many lines it runs to and so how many pages it spans.
QString manyParagraphs(int n)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs22 ");
    for (int i = 1; i <= n; ++i)
        rtf += QStringLiteral("Paragraph %1 tells what to do when the office is closed and the phones are down.\\par ").arg(i);
    return rtf + QLatin1Char('}');
}

} // namespace

class TestBandEngine : public QObject {
    Q_OBJECT
private slots:
    // The asserted positions and line breaks depend on font metrics, so the run stops unless the
    // report font resolves to DejaVu Sans.
    void initTestCase()
    {
        ensureReportFonts();
        QVERIFY2(QFontInfo(reportFont()).family() == QStringLiteral("DejaVu Sans"),
                 "DejaVu Sans must be installed (fonts-dejavu-core)");
        // The arrow and circle bullets and the trade mark sign the layouts print.
        const QFontMetricsF fm(printFont(reportFont()), textDevice());
        // The failure message names the missing code point in hex.
        for (char16_t c : {u'\u27A2', u'\u25E6', u'\u2122'})
            QVERIFY2(fm.inFont(QChar(c)), qPrintable(QString::number(c, 16)));
    }

    // Even with an empty dataset the page header, title and footer print on exactly one page.
    void emptyMasterPrintsFrameOnOnePage()
    {
        TempDatabase db(kSchema);
        Queries q(db.connection());
        Report r;
        frame(r);
        ReportItem& intro = r.title()->addMemo(QStringLiteral("mBodyTest"), QRectF(0, 30, 624, 17), reportFont());
        // findText joins a memo's lines with a space, which is why the check below looks for the
        // two sentences as one string.
        intro.lines = QStringList{QStringLiteral("This list holds every item."), QStringLiteral("It is sorted by name.")};
        r.master().dataset = q.add(QStringLiteral("qryItems"), QStringLiteral("SELECT * FROM Items ORDER BY Name"));
        r.master().detail().addData(QStringLiteral("Name"), QRectF(0, 0, 300, 17), r.master().dataset,
                                    QStringLiteral("Name"), reportFont());
        r.prepare();
        const PreparedReport& p = r.prepared();
        QCOMPARE(p.pageCount(), 1);
        for (const char* text : {"Header text", "TITLE", "Footer text"})
            QCOMPARE(pagesOf(p, QString::fromLatin1(text)), QList<int>{1});
        QCOMPARE(pagesOf(p, QStringLiteral("This list holds every item. It is sorted by name.")), QList<int>{1});
        QCOMPARE(perPage(p, BandKind::Detail), QList<int>{0});
        // The footer stands on the bottom margin.
        QCOMPARE(findText(p, QStringLiteral("Footer text")).front().item->rect.top(), kBodyLimit);
    }

    // Page 1 holds 870 px under the title and later pages hold 900. At 100 px: 8, then 9, then the
    // remaining 3. At 300 px: 2, then 3. The exact cases show that a band ending exactly on the
    // footer line still fits.
    void bandsFitOrMoveWhole_data()
    {
        QTest::addColumn<bool>("title");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("expected");
        // The body is 900 px; the title takes 30 of page 1.
        QTest::newRow("100 px, title") << true << 100 << 20 << QList<int>{8, 9, 3};
        QTest::newRow("300 px, title") << true << 300 << 5 << QList<int>{2, 3};
        QTest::newRow("exactly half a page") << false << 450 << 3 << QList<int>{2, 1};
        QTest::newRow("exactly a page") << false << 900 << 2 << QList<int>{1, 1};
    }
    void bandsFitOrMoveWhole()
    {
        QFETCH(bool, title);
        QFETCH(int, height);
        QFETCH(int, rows);
        QFETCH(QList<int>, expected);
        TempDatabase db(kSchema);
        addItems(db, rows);
        Queries q(db.connection());
        Report r;
        frame(r, title);
        r.master().dataset = q.add(QStringLiteral("qryItems"), QStringLiteral("SELECT * FROM Items ORDER BY ItemID"));
        ReportBand& d = r.master().detail(QStringLiteral("Detail"), height);
        d.addData(QStringLiteral("Name"), QRectF(0, 0, 300, 17), r.master().dataset, QStringLiteral("Name"), reportFont());
        // The box spans the whole band, so any cut band would show up as a piece above 0 or reach
        // past the body.
        d.addBox(QStringLiteral("Frame"), QRectF(0, 0, 624, height));
        r.prepare();
        QCOMPARE(perPage(r.prepared(), BandKind::Detail), expected);
        for (const PreparedPage& p : r.prepared().pages)
            for (const PreparedItem& i : p.items)
                if (i.bandKind == BandKind::Detail) {
                    // The 0.01 allows for floating-point rounding of positions.
                    QVERIFY(i.rect.top() >= kBodyTop - 0.01);
                    QVERIFY(i.rect.bottom() <= kBodyLimit + 0.01);
                    QCOMPARE(i.piece, 0); // never cut
                }
    }

    void forceNewPageSparesTheFirstGroup_data()
    {
        QTest::addColumn<bool>("title");
        QTest::newRow("under the title") << true;
        QTest::newRow("no title band") << false;
    }
    void forceNewPageSparesTheFirstGroup()
    {
        QFETCH(bool, title);
        TempDatabase db(kSchema);
        // Six items at two per category give three groups, each forcing a new page.
        addItems(db, 6, 2);
        Queries q(db.connection());
        Report r;
        frame(r, title);
        Dataset* items = q.add(QStringLiteral("qryItems"), QStringLiteral("SELECT * FROM Items ORDER BY CatID, Name"));
        r.master().dataset = items;
        ReportGroup& g = r.master().addGroup(QStringLiteral("CatID"), QStringLiteral("GroupHeader"), 22);
        g.header->forceNewPage = true;
        g.header->addExpression(QStringLiteral("lblCat"), QRectF(0, 0, 300, 17),
                                [items] { return QStringLiteral("Category ") + items->value(QStringLiteral("CatID")).toString(); },
                                reportFont(11, true));
        r.master().detail().addData(QStringLiteral("Name"), QRectF(0, 0, 300, 17), items, QStringLiteral("Name"), reportFont());
        ReportBand& s = r.setSummary(QStringLiteral("Summary"), 22);
        s.forceNewPage = true;
        s.addLabel(QStringLiteral("lblEnd"), QRectF(0, 0, 300, 17), QStringLiteral("The end"), reportFont());
        r.prepare();
        const PreparedReport& p = r.prepared();
        // Three groups plus the forced summary make four pages. Only three forced breaks are
        // counted, because the first group stays on page 1 instead of leaving it blank.
        QCOMPARE(p.pageCount(), 4);
        QCOMPARE(pagesOf(p, QStringLiteral("Category 1")), QList<int>{1});
        QCOMPARE(pagesOf(p, QStringLiteral("Category 2")), QList<int>{2});
        QCOMPARE(pagesOf(p, QStringLiteral("Category 3")), QList<int>{3});
        QCOMPARE(pagesOf(p, QStringLiteral("Row 06")), QList<int>{3});
        QCOMPARE(pagesOf(p, QStringLiteral("The end")), QList<int>{4});
        QCOMPARE(int(p.forcedBreaks.size()), 3);
        // The first group begins right below the header (and title).
        QCOMPARE(findText(p, QStringLiteral("Category 1")).front().item->rect.top(), kBodyTop + (title ? kTitle : 0));
    }

    void subDetailsFollowTheirParentThreeDeep()
    {
        TempDatabase db(kSchema);
        db.exec(QStringLiteral("INSERT INTO Items (ItemID, Name) VALUES (1, 'A'), (2, 'B'), (3, 'C')"));
        db.exec(QStringLiteral("INSERT INTO Parts (PartID, ItemID, Part) VALUES (10, 1, 'A1'), (11, 1, 'A2'), (20, 3, 'C1')"));
        // BitID is left out and filled in by SQLite as the row id.
        db.exec(QStringLiteral("INSERT INTO Bits (PartID, Bit) VALUES (10, 'A1x'), (10, 'A1y'), (11, 'A2x'), (20, 'C1x')"));
        Queries q(db.connection());
        Dataset* items = q.add(QStringLiteral("qryItems"), QStringLiteral("SELECT * FROM Items ORDER BY Name"));
        // The :ItemID parameter is bound from the current row of items, through the data source
        // that Queries::add creates for a parent.
        Dataset* parts = q.add(QStringLiteral("qryParts"), QStringLiteral("SELECT * FROM Parts WHERE ItemID = :ItemID ORDER BY Part"), items);
        Dataset* bits = q.add(QStringLiteral("qryBits"), QStringLiteral("SELECT * FROM Bits WHERE PartID = :PartID ORDER BY Bit"), parts);
        Report r;
        frame(r);
        r.master().dataset = items;
        QStringList seen;
        ReportBand& d = r.master().detail();
        d.addData(QStringLiteral("Name"), QRectF(0, 0, 300, 17), items, QStringLiteral("Name"), reportFont());
        // A parent's handler already sees the rows of its sub-detail.
        d.beforePrint = [&](ReportBand&, bool&) {
            // Reading parts->recordCount() here checks that the sub-detail's query has already
            // been run for the current item.
            seen << items->value(QStringLiteral("Name")).toString() + QLatin1Char('=') + QString::number(parts->recordCount());
        };
        DataBand& sd = r.master().addSubDetail(parts);
        sd.setHeader(QStringLiteral("PartsHeader"), 20).addLabel(QStringLiteral("lblParts"), QRectF(0, 0, 200, 17), QStringLiteral("Parts:"), reportFont(9));
        sd.detail().addData(QStringLiteral("Part"), QRectF(20, 0, 300, 17), parts, QStringLiteral("Part"), reportFont());
        DataBand& sd2 = sd.addSubDetail(bits);
        sd2.detail().addData(QStringLiteral("Bit"), QRectF(40, 0, 300, 17), bits, QStringLiteral("Bit"), reportFont());
        r.prepare();
        // mid(2, 12) skips the two lines above the body (page header and title). B has no parts,
        // so neither its "Parts:" header nor any part line prints.
        const QStringList body = r.prepared().plainText().split(QLatin1Char('\n')).mid(2, 12);
        QCOMPARE(body, (QStringList{"A", "Parts:", "A1", "A1x", "A1y", "A2", "A2x", "B", "C", "Parts:", "C1", "C1x"}));
        QCOMPARE(seen, (QStringList{"A=2", "B=0", "C=1"}));
    }

    void groupFooterSeesTheGroupsLastRow()
    {
        TempDatabase db(kSchema);
        // Seven items at three per category: items 1 to 3, 4 to 6, and 7 on its own. So each
        // footer must show the last row of its group (03, 06, 07) and its record number.
        addItems(db, 7, 3);
        Queries q(db.connection());
        Dataset* items = q.add(QStringLiteral("qryItems"), QStringLiteral("SELECT * FROM Items ORDER BY CatID, Name"));
        Report r;
        frame(r);
        r.master().dataset = items;
        // A header height of 0: only the group footer has content here.
        ReportGroup& g = r.master().addGroup(QStringLiteral("CatID"), QStringLiteral("GroupHeader"), 0,
                                             QStringLiteral("GroupFooter"), 22);
        QList<int> records;
        g.footer->addExpression(QStringLiteral("lblLast"), QRectF(0, 0, 300, 17),
                                [items] { return QStringLiteral("last ") + items->value(QStringLiteral("Name")).toString(); },
                                reportFont());
        g.footer->afterPrint = [&](ReportBand&) { records << r.recordNumber(); };
        r.prepare();
        const QString text = r.prepared().plainText();
        QVERIFY(text.contains(QStringLiteral("last Row 03\n")));
        QVERIFY(text.contains(QStringLiteral("last Row 06\n")));
        QVERIFY(text.contains(QStringLiteral("last Row 07\n")));
        QCOMPARE(text.count(QStringLiteral("last ")), 3);
        QCOMPARE(records, (QList<int>{3, 6, 7}));
    }

    // The footer of record 3 does not fit on page 3: BeforePrint still sees
    // page 3, AfterPrint sees page 4. A block whose rich text runs over onto
    // page 4 ends there.
    void handlersSeeThePageBeforeAndAfterABreak_data()
    {
        // Each item starts a page. On page 3 the group needs header 30 + detail + footer 20 of the
        // 900 px body. At 800 that is 850 and fits; at 870 the footer starts at 900 and has to
        // move to page 4. Sixty paragraphs of notes push the detail itself onto page 4.
        QTest::addColumn<int>("thirdHeight");
        QTest::addColumn<bool>("longNotes");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("footer fits") << 800 << false << 3 << 3;
        QTest::newRow("footer spills") << 870 << false << 3 << 4;
        QTest::newRow("rich text spans 3-4") << 100 << true << 4 << 4;
    }
    void handlersSeeThePageBeforeAndAfterABreak()
    {
        QFETCH(int, thirdHeight);
        QFETCH(bool, longNotes);
        QFETCH(int, before);
        QFETCH(int, after);
        TempDatabase db(kSchema);
        addItems(db, 3);
        db.exec(QStringLiteral("UPDATE Items SET Height = 100"));
        db.exec(QStringLiteral("UPDATE Items SET Height = %1 WHERE ItemID = 3").arg(thirdHeight));
        Queries q(db.connection());
        Dataset* items = q.add(QStringLiteral("qryItems"), QStringLiteral("SELECT * FROM Items ORDER BY ItemID"));
        if (longNotes)
            db.exec(QStringLiteral("UPDATE Items SET Notes = '%1' WHERE ItemID = 3").arg(manyParagraphs(60)));
        Report r;
        frame(r);
        r.master().dataset = items;
        ReportGroup& g = r.master().addGroup(QStringLiteral("ItemID"), QStringLiteral("GroupHeader"), 30,
                                             QStringLiteral("GroupFooter"), 20);
        g.header->forceNewPage = true;
        ReportBand& d = r.master().detail(QStringLiteral("Detail"), 100);
        // The band's height is set from the row's Height column before each print, so one detail
        // layout can give each record its own size.
        d.beforePrint = [items](ReportBand& b, bool&) { b.height = items->value(QStringLiteral("Height")).toInt(); };
        d.addRich(QStringLiteral("Notes"), QRectF(0, 0, 624, 20), items, QStringLiteral("Notes"), reportFont());
        QList<int> seenBefore, seenAfter;
        g.footer->beforePrint = [&](ReportBand&, bool&) { seenBefore << r.pageNumber(); };
        g.footer->afterPrint = [&](ReportBand&) { seenAfter << r.pageNumber(); };
        r.prepare();
        QCOMPARE(seenBefore, (QList<int>{1, 2, before}));
        QCOMPARE(seenAfter, (QList<int>{1, 2, after}));
    }

    void richTextCutAtLinesLosesNone()
    {
        TempDatabase db(kSchema);
        db.exec(QStringLiteral("INSERT INTO Items (ItemID, Name, Notes) VALUES (1, 'Long', '%1')").arg(manyParagraphs(120)));
        Queries q(db.connection());
        Dataset* items = q.add(QStringLiteral("qryItems"), QStringLiteral("SELECT * FROM Items"));
        Report r;
        frame(r);
        r.master().dataset = items;
        ReportBand& d = r.master().detail(QStringLiteral("Detail"), 20);
        d.addLabel(QStringLiteral("lblNotes"), QRectF(0, 0, 150, 15), QStringLiteral("Notes:"), reportFont(9));
        d.addRich(QStringLiteral("Notes"), QRectF(160, 0, 464, 20), items, QStringLiteral("Notes"), reportFont());
        r.prepare();
        const PreparedReport& p = r.prepared();
        QVERIFY(p.pageCount() >= 3);

        // Every line of the document, once, in order, over the pages.
        auto doc = makeRichDocument(manyParagraphs(120), reportFont(), 464);
        QStringList expected;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            for (int i = 0; i < b.layout()->lineCount(); ++i)
                expected << b.text().mid(b.layout()->lineAt(i).textStart(), b.layout()->lineAt(i).textLength()).trimmed();
        QStringList printed;
        int lastPage = 0;
        for (size_t pg = 0; pg < p.pages.size(); ++pg)
            for (const PreparedItem& i : p.pages[pg].items)
                if (i.kind == PreparedKind::Rich) {
                    // Each rich slice must sit on the next page index, starting from 0, so there
                    // is exactly one slice on every page.
                    QCOMPARE(int(pg), lastPage++); // one slice per page, every page
                    QVERIFY(i.rect.top() >= kBodyTop - 0.01);
                    QVERIFY(i.rect.bottom() <= kBodyLimit + 0.01);
                    for (const RichLine& l : richLines(i))
                        printed << l.text;
                }
        QCOMPARE(printed, expected);
        // The label beside the rich text is not repeated on the pages the rich text continues
        // onto.
        QCOMPARE(pagesOf(p, QStringLiteral("Notes:")), QList<int>{1});
    }

    void bandsWithoutRichTextMoveRichOnesAreCut()
    {
        TempDatabase db(kSchema);
        db.exec(QStringLiteral("INSERT INTO Items (ItemID, Name, Notes) VALUES (1, 'Filler', NULL), (2, 'Rich', '%1')").arg(manyParagraphs(6)));
        Queries q(db.connection());
        Dataset* items = q.add(QStringLiteral("qryItems"), QStringLiteral("SELECT * FROM Items ORDER BY ItemID"));
        for (bool rich : {false, true}) {
            Report r;
            frame(r, false);
            r.master().dataset = items;
            ReportBand& d = r.master().detail(QStringLiteral("Detail"), 20);
            // The 850 px filler leaves 50 px of the 900 px body (no title here) for the second
            // record's band.
            d.beforePrint = [items](ReportBand& b, bool&) { b.height = items->value(QStringLiteral("ItemID")).toInt() == 1 ? 850 : 20; };
            d.addData(QStringLiteral("Name"), QRectF(0, 0, 300, 17), items, QStringLiteral("Name"), reportFont());
            if (rich)
                d.addRich(QStringLiteral("Notes"), QRectF(0, 20, 624, 0), items, QStringLiteral("Notes"), reportFont());
            else
                d.addMemo(QStringLiteral("mLines"), QRectF(0, 20, 624, 17), reportFont()).lines =
                    QStringList(6, QStringLiteral("A line"));
            r.prepare();
            // 50 px are left under the filler: the memo band moves whole,
            // the rich band starts there and goes on over the page.
            QCOMPARE(pagesOf(r.prepared(), QStringLiteral("Rich")), QList<int>{rich ? 1 : 2});
            // Both variants end on page 2.
            QCOMPARE(r.prepared().pageCount(), 2);
        }
    }

    // The wide caption wraps and grows taller. A label below it moves down by the same amount; the
    // one beside it keeps its top. For example, if the caption becomes 51 px tall, grow is 34 and
    // "below" lands at kBodyTop + 56.
    void stretchingItemsPushTheOnesBelow()
    {
        Report r;
        frame(r, false);
        ReportBand& d = r.master().detail(QStringLiteral("Detail"), 44);
        d.addLabel(QStringLiteral("lblWide"), QRectF(0, 0, 150, 17),
                   QStringLiteral("a caption that needs three lines in a narrow column"), reportFont());
        d.addLabel(QStringLiteral("lblBeside"), QRectF(160, 0, 150, 17), QStringLiteral("beside"), reportFont());
        d.addLabel(QStringLiteral("lblBelow"), QRectF(0, 22, 150, 17), QStringLiteral("below"), reportFont());
        r.prepare();
        const PreparedReport& p = r.prepared();
        const PreparedItem* wide = findText(p, QStringLiteral("a caption that needs three lines in a narrow column")).front().item;
        const double grow = wide->rect.height() - 17;
        QVERIFY(wide->lineCount() >= 3);
        QCOMPARE(wide->lines().join(QLatin1Char(' ')), QStringLiteral("a caption that needs three lines in a narrow column"));
        QCOMPARE(wide->text(), QStringLiteral("a caption that needs three lines in a narrow column"));
        QCOMPARE(findText(p, QStringLiteral("beside")).front().item->rect.top(), kBodyTop);
        QCOMPARE(findText(p, QStringLiteral("below")).front().item->rect.top(), kBodyTop + 22 + grow);
    }

    void longTextWrapsWithinTheColumn_data()
    {
        QTest::addColumn<QString>("name");
        // One unbroken word has to be split by characters; the repeated "Ledger " text breaks
        // between words.
        QTest::newRow("one word of 10,000 letters") << QString(10000, QLatin1Char('x'));
        QTest::newRow("10,000 characters of words") << QStringLiteral("Ledger ").repeated(1428).trimmed();
    }
    void longTextWrapsWithinTheColumn()
    {
        QFETCH(QString, name);
        TempDatabase db(kSchema);
        db.exec(QStringLiteral("INSERT INTO Items (ItemID, Name) VALUES (1, '%1')").arg(name));
        Queries q(db.connection());
        Dataset* items = q.add(QStringLiteral("qryItems"), QStringLiteral("SELECT * FROM Items"));
        Report r;
        frame(r);
        r.master().dataset = items;
        r.master().detail().addData(QStringLiteral("Name"), QRectF(200, 0, 424, 17), items, QStringLiteral("Name"), reportFont());
        r.prepare();
        QStringList lines;
        for (const PreparedPage& p : r.prepared().pages)
            for (const PreparedItem& i : p.items)
                if (i.bandKind == BandKind::Detail) {
                    // The whole text goes with the first part only.
                    QCOMPARE(i.text(), i.piece == 0 ? name : QString());
                    QCOMPARE(i.text().isNull(), i.piece > 0);
                    QCOMPARE(i.lineCount(), int(i.lines().size()));
                    // 96 is the 1 inch left margin at 96 px per inch, so 96 + 624 is the right
                    // edge of the body.
                    QVERIFY(i.rect.right() <= 96 + 624 + 0.01);
                    QVERIFY(i.rect.bottom() <= kBodyLimit + 0.01);
                    for (const QString& l : i.lines())
                        QVERIFY2(textWidth(i.font(), l) <= 424 + 0.5, qPrintable(l));
                    lines += i.lines();
                }
        QVERIFY(r.prepared().pageCount() >= 2);
        // Wrapping drops the space at each word break, so lines of words are rejoined with a space
        // and pieces of a single word with nothing.
        const QString joined = name.contains(QLatin1Char(' ')) ? lines.join(QLatin1Char(' ')) : lines.join(QString());
        QCOMPARE(joined, name);
    }

    // Empty lines stay lines of their own; an empty value prints none.
    void emptyLinesAndEmptyValues()
    {
        Report r;
        frame(r, false);
        ReportBand& d = r.master().detail(QStringLiteral("Detail"), 60);
        d.addMemo(QStringLiteral("mLines"), QRectF(0, 0, 300, 17), reportFont()).lines = {QString(), QStringLiteral("One"), QString(), QStringLiteral("Two")};
        d.addLabel(QStringLiteral("lblEmpty"), QRectF(0, 40, 300, 17), QString(), reportFont());
        r.prepare();
        const std::vector<PreparedItem>& items = r.prepared().pages.front().items;
        // Items are indexed in the order they were added to the band: 0 is the memo, 1 the empty
        // label.
        const auto memo = std::find_if(items.begin(), items.end(), [](const PreparedItem& i) { return i.bandKind == BandKind::Detail && i.item == 0; });
        const auto empty = std::find_if(items.begin(), items.end(), [](const PreparedItem& i) { return i.bandKind == BandKind::Detail && i.item == 1; });
        QVERIFY(memo != items.end() && empty != items.end());
        QCOMPARE(memo->lines(), (QStringList{QString(), QStringLiteral("One"), QString(), QStringLiteral("Two")}));
        QCOMPARE(memo->lineCount(), 4);
        // text() joins the lines with newlines and keeps the empty ones.
        QCOMPARE(memo->text(), QStringLiteral("\nOne\n\nTwo"));
        QCOMPARE(empty->lineCount(), 0);
        QVERIFY(empty->lines().isEmpty());
        QVERIFY(empty->text().isEmpty());
    }

    void memoLineCountFollowsTheWrapping()
    {
        // A band on its own, with no report, is enough for the static printedLineCount.
        ReportBand band(BandKind::Title, QStringLiteral("Title"), 20);
        ReportItem& memo = band.addMemo(QStringLiteral("mLines"), QRectF(0, 0, 200, 17), reportFont());
        memo.lines = {QStringLiteral("One"), QString(), QStringLiteral("a line long enough to wrap in a column this narrow")};
        // Two short lines plus a wrapped line of at least two give at least four.
        QVERIFY(Report::printedLineCount(memo) >= 4);
        memo.lines = {QStringLiteral("One"), QStringLiteral("Two")};
        QCOMPARE(Report::printedLineCount(memo), 2);
    }

    void pageSizeAndOrientationShapeThePages()
    {
        Report r;
        frame(r, false);
        r.setPageSize(QPageSize(QPageSize::A4), QPageLayout::Landscape);
        r.master().detail().addLabel(QStringLiteral("lblRight"), QRectF(0, 0, 100, 17), QStringLiteral("right"), reportFont()).bandAlign =
            BandAlign::Right;
        r.prepare();
        const PreparedPage& page = r.prepared().pages.front();
        // A4 landscape, 297 × 210 mm at 96 px per inch, comes to 1123 × 794 px.
        QCOMPARE(qRound(page.size.width()), 1123);
        QCOMPARE(qRound(page.size.height()), 794);
        QCOMPARE(page.layout.orientation(), QPageLayout::Landscape);
        const PreparedItem* right = findText(r.prepared(), QStringLiteral("right")).front().item;
        // A right-aligned item ends at the page width minus the 96 px right margin.
        QCOMPARE(qRound(right->rect.right()), qRound(page.size.width() - 96));
        QCOMPARE(qRound(findText(r.prepared(), QStringLiteral("Footer text")).front().item->rect.top()), qRound(794 - 48 - kFooter));
    }

    void childBandsPrintOnlyWithTheirBand()
    {
        TempDatabase db(kSchema);
        addItems(db, 3);
        Queries q(db.connection());
        Dataset* items = q.add(QStringLiteral("qryItems"), QStringLiteral("SELECT * FROM Items ORDER BY ItemID"));
        Report r;
        frame(r);
        r.master().dataset = items;
        ReportBand& d = r.master().detail();
        d.addData(QStringLiteral("Name"), QRectF(0, 0, 300, 17), items, QStringLiteral("Name"), reportFont());
        // Record 2's band is suppressed, and with it its child and grandchild; record 3 prints but
        // its child does not, and so neither does the grandchild.
        d.beforePrint = [items](ReportBand&, bool& print) { print = items->recNo() != 2; };
        ReportBand& child = d.addChild(QStringLiteral("ChildBand1"), 22);
        child.addExpression(QStringLiteral("lblChild"), QRectF(0, 0, 300, 17),
                            [items] { return QStringLiteral("child of ") + items->value(QStringLiteral("Name")).toString(); },
                            reportFont());
        child.beforePrint = [items](ReportBand&, bool& print) { print = items->recNo() != 3; };
        child.addChild(QStringLiteral("ChildBand2"), 22)
            .addLabel(QStringLiteral("lblGrandchild"), QRectF(0, 0, 300, 17), QStringLiteral("grandchild"), reportFont());
        r.prepare();
        const QString text = r.prepared().plainText();
        QVERIFY(text.contains(QStringLiteral("Row 01\nchild of Row 01\ngrandchild\nRow 03\nFooter text")));
        QVERIFY(!text.contains(QStringLiteral("Row 02")));
    }

    void emptySubDetailPrintsOnceOrNothing()
    {
        TempDatabase db(kSchema);
        db.exec(QStringLiteral("INSERT INTO Items (ItemID, Name) VALUES (1, 'Lonely')"));
        Queries q(db.connection());
        Dataset* items = q.add(QStringLiteral("qryItems"), QStringLiteral("SELECT * FROM Items"));
        Dataset* parts = q.add(QStringLiteral("qryParts"), QStringLiteral("SELECT * FROM Parts WHERE ItemID = :ItemID"), items);
        for (bool once : {false, true}) {
            Report r;
            frame(r);
            r.master().dataset = items;
            r.master().detail().addData(QStringLiteral("Name"), QRectF(0, 0, 300, 17), items, QStringLiteral("Name"), reportFont());
            DataBand& sd = r.master().addSubDetail(parts);
            // printIfEmpty prints the header and one detail for an item with no parts, which is
            // why "Part:" appears exactly once.
            sd.printIfEmpty = once;
            sd.setHeader(QStringLiteral("Header"), 20).addLabel(QStringLiteral("lblHead"), QRectF(0, 0, 200, 17), QStringLiteral("Parts:"), reportFont());
            ReportBand& line = sd.detail(QStringLiteral("SubDetail"), 20);
            line.addLabel(QStringLiteral("lblPart"), QRectF(0, 0, 100, 17), QStringLiteral("Part:"), reportFont());
            line.addData(QStringLiteral("Part"), QRectF(100, 0, 300, 17), parts, QStringLiteral("Part"), reportFont());
            r.prepare();
            const QString text = r.prepared().plainText();
            QCOMPARE(text.contains(QStringLiteral("Parts:")), once);
            QCOMPARE(text.count(QStringLiteral("Part:")), once ? 1 : 0);
            QCOMPARE(perPage(r.prepared(), BandKind::SubDetail), QList<int>{once ? 1 : 0});
        }
    }

    void preparingTwiceGivesTheSamePages()
    {
        TempDatabase db(kSchema);
        // Nine items at four per category give groups of 4, 4 and 1. Long notes on items 2 and 7
        // make rich child bands cut over pages.
        addItems(db, 9, 4);
        db.exec(QStringLiteral("UPDATE Items SET Notes = '%1' WHERE ItemID IN (2, 7)").arg(manyParagraphs(30)));
        // One part per item, named after it.
        db.exec(QStringLiteral("INSERT INTO Parts (ItemID, Part) SELECT ItemID, 'part of ' || Name FROM Items"));
        Queries q(db.connection());
        Dataset* items = q.add(QStringLiteral("qryItems"), QStringLiteral("SELECT * FROM Items ORDER BY CatID, Name"));
        Dataset* parts = q.add(QStringLiteral("qryParts"), QStringLiteral("SELECT * FROM Parts WHERE ItemID = :ItemID"), items);
        Report r;
        frame(r);
        r.master().dataset = items;
        ReportGroup& g = r.master().addGroup(QStringLiteral("CatID"), QStringLiteral("GroupHeader"), 22, QStringLiteral("GroupFooter"), 10);
        g.header->forceNewPage = true;
        g.footer->addRule(QStringLiteral("shpRule"), 4, 624, 2, Qt::darkBlue);
        ReportBand& d = r.master().detail();
        d.addData(QStringLiteral("Name"), QRectF(0, 0, 300, 17), items, QStringLiteral("Name"), reportFont());
        d.addChild(QStringLiteral("ChildBand1"), 20).addRich(QStringLiteral("Notes"), QRectF(40, 0, 584, 17), items, QStringLiteral("Notes"), reportFont());
        r.master().addSubDetail(parts).detail().addData(QStringLiteral("Part"), QRectF(20, 0, 300, 17), parts, QStringLiteral("Part"), reportFont());
        r.prepare();
        // describe() is a full snapshot of the pages; a second prepare must rebuild exactly the
        // same pages from the same data.
        const QString first = r.prepared().describe();
        r.prepare();
        QCOMPARE(r.prepared().describe(), first);
        QVERIFY(r.prepared().pageCount() >= 4);
    }

    void failingQueryLeavesNoPages()
    {
        TempDatabase db(kSchema);
        addItems(db, 2);
        Queries q(db.connection());
        Report r;
        frame(r);
        r.master().dataset = q.add(QStringLiteral("qryItems"), QStringLiteral("SELECT * FROM NoSuchTable"));
        r.master().detail();
        // The failing query's DatasetError leaves prepare, and prepared() is left empty rather
        // than holding a partial report.
        QVERIFY_THROWS_EXCEPTION(DatasetError, r.prepare());
        QVERIFY(r.prepared().isEmpty());
    }
};

QTEST_MAIN(TestBandEngine)
#include "tst_bandengine.moc"
