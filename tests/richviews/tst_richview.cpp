// The read-only page view: its style presets, line spacing, the figure table
// between the two parts of a page text, and hyperlink activation.
#include "richtext/RichTextDump.h"
#include "TestSupport.h"
#include "app/Colours.h"
#include "richviews/RichView.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

using namespace crix;

namespace {

const QString kHead = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}}"
                                     "{\\colortbl;\\red128\\green128\\blue128;}\\pard\\f0\\fs18\\cf1 Look at the picture:\\par ");
const QString kTail = QStringLiteral("It shows the call tree.\\par}");

QTextTable* onlyTable(QTextDocument* doc)
{
    QTextTable* found = nullptr;
    for (QTextFrame* f : doc->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            found = t;
    return found;
}

QString cellText(QTextTable* t, int col)
{
    QTextTableCell cell = t->cellAt(0, col);
    QTextCursor c = cell.firstCursorPosition();
    c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return c.selection().toPlainText();
}

} // namespace

class TestRichView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    }

    void stylePresets()
    {
        using TS = RichView::TextStyle;
        const QStringList names{QStringLiteral("Normal text"), QStringLiteral("Bold"), QStringLiteral("Italic"),
                                QStringLiteral("Bolditalic"), QStringLiteral("Hyperlink"), QStringLiteral("PurpleHelp")};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(RichView::textStyleName(TS(i)), names[i]);
        const QTextCharFormat normal = RichView::textStyle(TS::Normal);
        QCOMPARE(normal.fontFamilies().toStringList(), QStringList{QStringLiteral("Verdana")});
        QCOMPARE(normal.fontPointSize(), 9.0);
        QCOMPARE(normal.foreground().color(), greyText());
        QVERIFY(RichView::textStyle(TS::Bold).fontWeight() == QFont::Bold);
        QVERIFY(RichView::textStyle(TS::Italic).fontItalic());
        QVERIFY(RichView::textStyle(TS::BoldItalic).fontItalic());
        QVERIFY(RichView::textStyle(TS::BoldItalic).fontWeight() == QFont::Bold);
        QVERIFY(RichView::textStyle(TS::Hyperlink).fontUnderline());
        QVERIFY(RichView::textStyle(TS::Hyperlink).isAnchor());
        const QTextCharFormat purple = RichView::textStyle(TS::PurpleHelp);
        QCOMPARE(purple.fontPointSize(), 12.0);
        QVERIFY(purple.fontWeight() == QFont::Bold);
        QCOMPARE(purple.foreground().color(), QColor(255, 0, 255));

        using PS = RichView::ParaStyle;
        QCOMPARE(RichView::paraStyleName(PS::LeftAlign), QStringLiteral("Left Align"));
        QCOMPARE(RichView::paraStyleName(PS::Centred), QStringLiteral("Centred"));
        QCOMPARE(RichView::paraStyleName(PS::RightAligned), QStringLiteral("Right Aligned"));
        QCOMPARE(RichView::paraStyle(PS::LeftAlign).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(RichView::paraStyle(PS::Centred).alignment(), Qt::AlignHCenter);
        QCOMPARE(RichView::paraStyle(PS::RightAligned).alignment(), Qt::AlignRight);
        for (PS s : {PS::LeftAlign, PS::Centred, PS::RightAligned}) {
            QCOMPARE(RichView::paraStyle(s).lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
            QCOMPARE(RichView::paraStyle(s).lineHeight(), 85.0);
        }

        RichView view;
        QVERIFY(view.isReadOnly());
        QCOMPARE(view.document()->defaultFont().family(), QStringLiteral("Verdana"));
        QCOMPARE(view.document()->defaultFont().pointSizeF(), 9.0);
    }

    void lineSpacing()
    {
        RichView view;
        QVERIFY(view.appendRtf(QStringLiteral("{\\rtf1 one\\par\\sl480\\slmult1 double\\par}")));
        view.format();
        QCOMPARE(view.document()->begin().blockFormat().lineHeight(), 85.0);
        QCOMPARE(view.document()->begin().next().blockFormat().lineHeight(), 200.0);
    }

    // The reduced line spacing never cuts a glyph: what is drawn after a
    // paragraph (the next paragraph's highlight, the white cells of a figure
    // table) leaves its last line's descenders alone. The probe counts the
    // pixels of the paragraph's own red with and without what follows it.
    void noGlyphCovered_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<bool>("table");
        // The last: a small paragraph ending in a large run, which the room
        // below is for.
        const QList<std::pair<const char*, const char*>> runs = {
            {"\\fs16", ""}, {"\\fs18", ""}, {"\\fs24", ""}, {"\\fs24\\b", ""}, {"\\fs32", ""}, {"\\fs16", "{\\fs40  gjy}"}};
        for (const auto& [font, tail] : runs) {
            QTest::newRow(qPrintable(QStringLiteral("%1%2 then a figure table").arg(font, tail))) << font << tail << true;
            QTest::newRow(qPrintable(QStringLiteral("%1%2 then highlighted text").arg(font, tail))) << font << tail << false;
        }
    }
    void noGlyphCovered()
    {
        QFETCH(QString, font);
        QFETCH(QString, tail);
        QFETCH(bool, table);
        const QString paragraph = QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Verdana;}}{\\colortbl;\\red255\\green0\\blue0;"
                                                 "\\red255\\green255\\blue0;}\\pard\\f0%1\\cf1 Quickly copy your gypsy jig: "
                                                 "quay, pygmy, jumpy.%2\\par ")
                                      .arg(font, tail);
        const QString after = table ? QStringLiteral("}") : QStringLiteral("\\plain\\f0\\highlight2 Yes\\par}");
        auto redPixels = [&](bool follower) {
            RichView view; // loaded before it is shown, so before any layout
            view.resize(260, 240);
            view.appendRtf(paragraph);
            if (follower && table) {
                QImage picture(30, 30, QImage::Format_RGB32);
                picture.fill(Qt::blue);
                view.appendFigureTable(picture, QStringLiteral("FIG0001"), true, {QStringLiteral("Caption")});
            }
            view.appendRtf(follower ? after : QStringLiteral("}"));
            view.format();
            view.show();
            const QImage shot = view.viewport()->grab().toImage();
            int red = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    red += c.red() - c.green() > 60 && c.red() - c.blue() > 60 ? 1 : 0;
                }
            return red;
        };
        const int alone = redPixels(false);
        QVERIFY(alone > 100);
        QCOMPARE(redPixels(true), alone);
    }

    // A picture in a reduced-spacing paragraph keeps its full height: the text
    // after the figure table starts below it, not across it.
    void pictureNotOverdrawn()
    {
        RichView view;
        view.resize(400, 300);
        view.show();
        QImage picture(60, 90, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(!view.appendRtf(QStringLiteral("{\\rtf1 Before\\par ")));
        view.appendFigureTable(picture, QStringLiteral("FIG0002"), true, {QStringLiteral("Caption")});
        QVERIFY(view.appendRtf(QStringLiteral("Text below the picture, Text below the picture.\\par}")));
        view.format();
        const QImage shot = view.viewport()->grab().toImage();
        int blue = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                blue += shot.pixelColor(x, y) == QColor(Qt::blue) ? 1 : 0;
        QCOMPARE(blue, 60 * 90);
        // Formatting again adds nothing more.
        const QSizeF size = view.document()->size();
        view.format();
        QCOMPARE(view.document()->size(), size);
    }

    // A page text with a figure: the text before the marker (its groups left
    // open), the table, the rest of the text.
    void figurePage_data()
    {
        QTest::addColumn<bool>("pictureLeft");
        QTest::addColumn<QStringList>("caption");
        QTest::newRow("caption left, picture right") << false
                                                     << QStringList{QStringLiteral("The call tree"), QString(),
                                                                    QStringLiteral("Start at the top.")};
        QTest::newRow("picture left, caption right") << true << QStringList{QStringLiteral("One paragraph")};
        QTest::newRow("picture alone") << true << QStringList();
    }
    void figurePage()
    {
        QFETCH(bool, pictureLeft);
        QFETCH(QStringList, caption);
        RichView view;
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(!view.appendRtf(kHead));
        view.appendFigureTable(picture, QStringLiteral("FIG0104"), pictureLeft, caption);
        QVERIFY(view.appendRtf(kTail));
        // The appends leave the spacing and the room below every paragraph and
        // around the table as format() wants them: it changes nothing, so the
        // page is not laid out (and shaped) a second time.
        const QSignalSpy changes(view.document(), &QTextDocument::contentsChange);
        view.format();
        QCOMPARE(changes.count(), 0);

        QTextTable* t = onlyTable(view.document());
        QVERIFY(t);
        QCOMPARE(t->rows(), 1);
        QCOMPARE(t->columns(), 2);
        const QTextTableFormat tf = t->format();
        QCOMPARE(tf.border(), 0.0);
        QCOMPARE(tf.cellPadding(), 1.0);
        QCOMPARE(tf.cellSpacing(), 0.0);
        const int picCol = pictureLeft ? 0 : 1;
        const QList<QTextLength> widths = tf.columnWidthConstraints();
        QCOMPARE(widths.size(), 2);
        QCOMPARE(widths[picCol].type(), QTextLength::FixedLength);
        QCOMPARE(widths[picCol].rawValue(), 40.0 + 2 * tf.cellPadding()); // the picture and the padding around it
        QCOMPARE(widths[1 - picCol].type(), QTextLength::VariableLength);
        for (int col = 0; col < 2; ++col) {
            const QTextCharFormat cf = t->cellAt(0, col).format();
            QCOMPARE(cf.verticalAlignment(), QTextCharFormat::AlignMiddle);
            QCOMPARE(cf.background().color(), QColor(Qt::white));
        }
        // The picture is the only thing in its cell, centred.
        const QTextBlock picBlock = t->cellAt(0, picCol).firstCursorPosition().block();
        QCOMPARE(picBlock.text(), QString(QChar::ObjectReplacementCharacter));
        QCOMPARE(picBlock.blockFormat().alignment(), Qt::AlignHCenter);
        const QTextImageFormat img = picBlock.begin().fragment().charFormat().toImageFormat();
        QCOMPARE(img.name(), QStringLiteral("fig:FIG0104"));
        QVERIFY(!view.document()->resource(QTextDocument::ImageResource, QUrl(img.name())).isNull());
        QCOMPARE(cellText(t, 1 - picCol), caption.join(QLatin1Char('\n')));

        // The text before the table, and after it in the same font.
        const QString all = view.document()->toPlainText();
        QVERIFY(all.startsWith(QLatin1String("Look at the picture:")));
        QVERIFY(all.endsWith(QLatin1String("It shows the call tree.")));
        const QTextBlock last = view.document()->lastBlock();
        // (The room below its last line is noGlyphCovered's business.)
        QCOMPARE(test::dumpBlock(last, *view.document()).remove(QRegularExpression(QStringLiteral("sa=\\d+,"))),
                 QStringLiteral("|sl=85% [pt=9,fg=#808080]It shows the call tree."));
    }

    // Clearing the view ends a pending text: a stray brace later is no
    // continuation of it.
    void clearEndsPendingText()
    {
        RichView view;
        QVERIFY(!view.appendRtf(QStringLiteral("{\\rtf1 {")));
        view.clear();
        QVERIFY(!view.appendRtf(QStringLiteral("}}")));
        QVERIFY(view.appendRtf(QStringLiteral("Plain words")));
        QCOMPARE(view.toPlainText(), QStringLiteral("Plain words"));
    }

    void linkActivation_data()
    {
        QTest::addColumn<QString>("href");
        QTest::newRow("web") << QStringLiteral("https://example.com/plan");
        QTest::newRow("page name with a space") << QStringLiteral("Page 12");
        QTest::newRow("percent sign") << QStringLiteral("50%");
    }
    void linkActivation()
    {
        QFETCH(QString, href);
        RichView view;
        view.resize(400, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.appendRtf(QStringLiteral("{\\rtf1 Go to {\\field{\\*\\fldinst HYPERLINK \"%1\"}{\\fldrslt{\\ul the link}}} now.}")
                                   .arg(href)));
        QSignalSpy spy(&view, &RichView::linkClicked);
        QTextCursor c(view.document());
        c.setPosition(8);
        const QPoint at = view.cursorRect(c).center() + QPoint(2, 0);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), href);
        // A click beside the link activates nothing.
        c.setPosition(1);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cursorRect(c).center());
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_MAIN(TestRichView)
#include "tst_richview.moc"
