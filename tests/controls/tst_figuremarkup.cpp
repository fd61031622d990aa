// The figure markup of page texts and the text-page loader of the part
// windows: the figure table by layout, the caption paragraphs, the text
// around the table, the page label and a figure that cannot be loaded.

#include "FigureMarkup.h"
#include "TestSupport.h"
#include "uPart1.h"
#include "uPartWindow.h"

#include "core/CrixError.h"
#include "resources/ModuleResources.h"
#include "richviews/RichView.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>
#include <memory>

using namespace crix;

namespace {

// Only the direct child frames of the root frame are searched, and the first one that is a table
// is returned. A table nested inside another frame is not found, and null is returned when there
// is none.
QTextTable* firstTable(QTextDocument* doc)
{
    for (QTextFrame* f : doc->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            return t;
    return nullptr;
}

// The paragraphs of one cell, and whether the cell holds a picture.
struct Cell {
    QStringList paragraphs;
    bool picture = false;
};

// Reads only row 0. It walks the blocks from the cell's first cursor position while each block
// starts at or before the cell's last position, and yields one string per block. Image fragments
// are left out of the text and set picture instead, so an empty paragraph still counts as an
// entry.
Cell cellAt(QTextTable* table, int column)
{
    Cell out;
    const QTextTableCell cell = table->cellAt(0, column);
    for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid() && b.position() <= cell.lastPosition();
         b = b.next()) {
        QString text;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (frag.charFormat().isImageFormat())
                out.picture = true;
            else
                text += frag.text();
        }
        out.paragraphs << text;
    }
    return out;
}

// The window and page view names take the part number, so part 2 gives frmPart2 and rvPart2.
// textPages holds every index from 0 to lastPage inclusive, so a lastPage of 30 adds 31 entries.
TPartConstants pageConstants(int part, const QString& module, int lastPage)
{
    TPartConstants c;
    c.part = part;
    c.module = module;
    c.windowName = QStringLiteral("frmPart%1").arg(part);
    c.pageViewName = QStringLiteral("rvPart%1").arg(part);
    c.lastPage = lastPage;
    for (int i = 0; i <= lastPage; ++i)
        c.textPages.insert(i);
    return c;
}

} // namespace

class TestFigureMarkup : public QObject {
    Q_OBJECT
private slots:
    // Page 2405 names a figure absent from its module. Page 2406 is the "layout not a digit" case
    // of the broken-figure test.
    void initTestCase()
    {
        // Pages of a module of this test; its figures do not exist.
        ModuleResources::registerMemoryModule(
            QStringLiteral("test_pages"),
            {{2400, QStringLiteral("{\\rtf1 Front page}")},
             {2430, QStringLiteral("{\\rtf1 Last page}")},
             {2405, QStringLiteral("{\\rtf1 Before ||FIG09990||A caption|~|after}")},
             {2406, QStringLiteral("{\\rtf1 Before ||FIG01009||A caption|~|after}")}});
        // Page texts of part 1, whose module holds real figures.
        ModuleResources::registerMemoryModule(
            QStringLiteral("crix_part1"),
            {{1401, QStringLiteral("{\\rtf1 Before text\\par ||FIG01000||Caption one|~|After text\\par}")},
             {1402, QStringLiteral("{\\rtf1 Before text\\par ||FIG01001||First~~parSecond|~|After text\\par}")},
             {1403, QStringLiteral("{\\rtf1 Before text\\par ||FIG01002||Tail text\\par}")}});
        // Part 1's library holds the figures; naming its window keeps it linked.
        QVERIFY(!frmPart1);
        // All three part-1 pages parse to the figure name FIG0100, so that figure must exist for
        // the table tests to find a picture.
        QVERIFY(ModuleResources::hasFigure(QStringLiteral("crix_part1"), QStringLiteral("FIG0100")));
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("paragraphs");
        // Without a marker, found is false, the whole text goes to after, and the caption
        // paragraphs are a single empty string.
        QTest::newRow("no marker") << "{\\rtf1 plain}" << false << "" << "" << "" << "" << "{\\rtf1 plain}"
                                   << QStringList{""};
        // The eight marker characters split into a seven-character name and a one-character
        // layout, so FIG01040 gives the name FIG0104 and the layout 0.
        QTest::newRow("layout 0") << "{\\rtf1 A||FIG01040||Cap|~|tail}" << true << "{\\rtf1 A" << "FIG0104" << "0"
                                  << "Cap" << "tail}" << QStringList{"Cap"};
        // Each "~~par" ends a paragraph and adds an empty one, so "First~~parSecond" gives First,
        // an empty paragraph, then Second.
        QTest::newRow("layout 1, one ~~par") << "x||FIG01001||First~~parSecond|~|}" << true << "x" << "FIG0100" << "1"
                                             << "First~~parSecond" << "}"
                                             << QStringList{"First", "", "Second"};
        QTest::newRow("two ~~par") << "||FIG01001||a~~parb~~parc|~|" << true << "" << "FIG0100" << "1"
                                   << "a~~parb~~parc" << "" << QStringList{"a", "", "b", "", "c"};
        // Without a closing |~| the caption is empty, and everything after the marker's closing ||
        // becomes after.
        QTest::newRow("layout 2, no |~|") << "x||FIG01002||}{\\rtf1 tail}" << true << "x" << "FIG0100" << "2" << ""
                                          << "}{\\rtf1 tail}" << QStringList{""};
        QTest::newRow("no |~|: everything after the marker is the tail")
            << "x||FIG01000||cap}" << true << "x" << "FIG0100" << "0" << "" << "cap}" << QStringList{""};
        // Only the first marker is parsed. The second stays inside after as plain text.
        QTest::newRow("second marker stays text")
            << "a||FIG01000||c|~|b||FIG01011||d|~|e" << true << "a" << "FIG0100" << "0" << "c"
            << "b||FIG01011||d|~|e" << QStringList{"c"};
        // A truncated marker still counts as found, with whatever remains as the name and a null
        // layout.
        QTest::newRow("marker cut short") << "a||FIG01" << true << "a" << "FIG01" << "" << "" << "" << QStringList{""};
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, layout);
        const FigureMarkup m = FigureMarkup::parse(text);
        QTEST(m.found, "found");
        QTEST(m.before, "before");
        QTEST(m.name, "name");
        // The cut-short row has a null layout. It is mapped to a null QString here so that it
        // compares equal to the empty column value.
        QCOMPARE(m.layout.isNull() ? QString() : QString(m.layout), layout);
        QTEST(m.caption, "caption");
        QTEST(m.after, "after");
        QTEST(m.captionParagraphs(), "paragraphs");
    }

    void figureTable_data()
    {
        QTest::addColumn<int>("pageId");
        QTest::addColumn<int>("pictureColumn");
        QTest::addColumn<QStringList>("caption");
        QTest::addColumn<QString>("tail");
        // Layout 0 puts the caption in column 0 and the picture in column 1. Layouts 1 and 2 put
        // the picture in column 0.
        QTest::newRow("layout 0: caption left") << 1401 << 1 << QStringList{"Caption one"} << "After text";
        QTest::newRow("layout 1: picture left, three paragraphs")
            << 1402 << 0 << QStringList{"First", "", "Second"} << "After text";
        // Layout 2 has no caption, so its caption cell holds one empty paragraph.
        QTest::newRow("layout 2: picture alone, tail below") << 1403 << 0 << QStringList{""} << "Tail text";
    }
    void figureTable()
    {
        QFETCH(int, pageId);
        QFETCH(int, pictureColumn);
        QFETCH(QString, tail);
        // Each row gets its own IsolatedSettings, filled from installedSettings for its folder,
        // before the window is built.
        test::IsolatedSettings iso;
        iso.set(test::installedSettings(iso.folder()));
        TfrmPart w(pageConstants(1, QStringLiteral("crix_part1"), 57));
        w.LoadPage(pageId);
        QTextDocument* doc = w.rvPage->document();
        QTextTable* table = firstTable(doc);
        QVERIFY(table);
        QCOMPARE(table->rows(), 1);
        QCOMPARE(table->columns(), 2);
        const Cell picture = cellAt(table, pictureColumn);
        // With two columns, the caption is whichever column does not hold the picture.
        const Cell caption = cellAt(table, 1 - pictureColumn);
        QVERIFY(picture.picture);
        QVERIFY(!caption.picture);
        QTEST(caption.paragraphs, "caption");
        const QString all = doc->toPlainText();
        // The page text must come before the table and the tail after it. The next check confirms
        // that none of the marker's || delimiters is left in the document.
        QVERIFY(all.indexOf(QLatin1String("Before text")) < table->firstPosition());
        QVERIFY(all.indexOf(tail) > table->lastPosition());
        QVERIFY(!all.contains(QLatin1String("||")));
    }

    void pageLabel_data()
    {
        QTest::addColumn<int>("pageId");
        QTest::addColumn<QString>("label");
        QTest::newRow("front page") << 2400 << "";
        // With lastPage 30, page 2430 is the last page and its label reads "Page 30 of 30". The
        // front page 2400 shows an empty label.
        QTest::newRow("last page") << 2430 << "Page 30 of 30";
    }
    void pageLabel()
    {
        QFETCH(int, pageId);
        test::IsolatedSettings iso;
        iso.set(test::installedSettings(iso.folder()));
        TfrmPart w(pageConstants(2, QStringLiteral("test_pages"), 30));
        w.LoadPage(pageId);
        QTEST(w.lblPageNo->text(), "label");
        // The page count is kept as the text "30", not as a number.
        QCOMPARE(w.FPageCount, QStringLiteral("30"));
    }

    void brokenFigureRaisesAndClearsThePage_data()
    {
        QTest::addColumn<int>("pageId");
        QTest::newRow("missing picture") << 2405;
        QTest::newRow("layout not a digit") << 2406;
    }
    void brokenFigureRaisesAndClearsThePage()
    {
        QFETCH(int, pageId);
        test::IsolatedSettings iso;
        iso.set(test::installedSettings(iso.folder()));
        TfrmPart w(pageConstants(2, QStringLiteral("test_pages"), 30));
        // A good page is loaded first, so the later check shows that the failing load clears it
        // rather than leaving the old text in place.
        w.LoadPage(2430);
        QVERIFY(w.rvPage->toPlainText().contains(QLatin1String("Last page")));
        // Either broken figure must raise ResourceError out of LoadPage. The page view is then
        // expected to be fully empty.
        QVERIFY_THROWS_EXCEPTION(ResourceError, w.LoadPage(pageId));
        QCOMPARE(w.rvPage->toPlainText(), QString());
    }
};

QTEST_MAIN(TestFigureMarkup)
#include "tst_figuremarkup.moc"
