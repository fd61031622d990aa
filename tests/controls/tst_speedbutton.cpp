/*
 * Behaviour tests of TcrixSpeedButton: which glyph image it draws in each state, the dithered face
 * of a down flat button, hover states and caption colours, grouping by group index within one
 * parent, and the rules for clicks, double clicks and accelerators. Helpers build glyphs of up to
 * four coloured squares on a key colour, send enter, leave and mouse events straight to a button
 * with sendEvent, and read pixels from a fresh grab(). Panel supplies a known background, so
 * keyed-out and transparent areas can be checked against ParentColour. partButtonsUnderRealMouse
 * alone shows the window and uses real QTest mouse input.
 */
#include "crixSpeedButton.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Glyph pixels of this colour are expected to be drawn transparent, letting the parent show
// through.
const QColor KeyColour(0x80, 0x80, 0x00);  // glyph background, keyed out
const QColor ParentColour(0x12, 0x34, 0x56); // what shows through
// One colour per image; going by the tests, index 0 is shown when up, 1 when disabled, 2 under the
// mouse and 3 when held down under the mouse.
const QColor SliceColours[4] = {QColor(0xC0, 0x00, 0x00), QColor(0x60, 0x60, 0x60), QColor(0x00, 0x00, 0xC0),
                                QColor(0xC0, 0xC0, 0x00)};

// A glyph of `count` square images of side `side`: each a coloured square on
// the key colour, with a key-coloured border two pixels wide.
QImage makeGlyph(int count, int side = 22)
{
    // Width is side times count, e.g. count 3 at side 22 gives 66×22, which the button reads as
    // three images.
    QImage img(side * count, side, QImage::Format_RGB32);
    img.fill(KeyColour);
    QPainter p(&img);
    for (int i = 0; i < count; ++i)
        p.fillRect(i * side + 2, 2, side - 4, side - 4, SliceColours[i]);
    return img;
}

void sendEnter(QWidget* w)
{
    // Sent directly, so the button sees the mouse enter without any real pointer moving.
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(w, &e);
}

void sendLeave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint pos)
{
    // Press and move report the left button held; release reports none held, matching the buttons
    // that remain down after the event.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, pos, w->mapToGlobal(QPointF(pos)), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A press and release at pos, with the mouse entering first as a real
// click would.
void clickAt(QWidget* w, QPoint pos = QPoint(5, 5))
{
    // Without the enter first, the button would not count the mouse as over it during the press.
    sendEnter(w);
    sendMouse(w, QEvent::MouseButtonPress, pos);
    sendMouse(w, QEvent::MouseButtonRelease, pos);
}

QColor pixelAt(QWidget* w, int x, int y)
{
    // Each call paints the widget anew, so it reflects the button's current state.
    return w->grab().toImage().pixelColor(x, y);
}

// Palette colours may carry another colour model; compare the plain RGB.
QRgb sys(QWidget* w, QPalette::ColorRole role)
{
    return w->palette().color(QPalette::Active, role).rgb();
}

bool hasPixel(const QImage& img, const QColor& c)
{
    // Scans row by row and stops at the first match; the result is false only when no pixel has
    // that colour.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == c)
                return true;
    return false;
}

// A panel with a known background, holding the buttons under test.
struct Panel {
    QWidget widget;
    Panel()
    {
        QPalette pal = widget.palette();
        pal.setColor(QPalette::Window, ParentColour);
        widget.setPalette(pal);
        // Auto-fill makes ParentColour actually painted, so it shows wherever a button draws
        // nothing.
        widget.setAutoFillBackground(true);
        // 200×60 leaves room for buttons at x 0, 30 and 60 side by side.
        widget.resize(200, 60);
    }
    TcrixSpeedButton* button(int group = 0, int x = 0)
    {
        // The panel's widget owns each button, so buttons go when the Panel goes.
        auto* b = new TcrixSpeedButton(&widget);
        b->move(x, 0);
        // Group 0 means no group: downNeedsGroup shows such a button cannot stay down.
        b->setGroupIndex(group);
        return b;
    }
};

} // namespace

class TestSpeedButton : public QObject {
    Q_OBJECT
private slots:
    void newButton()
    {
        TcrixSpeedButton b;
        QCOMPARE(b.size(), QSize(23, 22));
        QCOMPARE(b.state(), TcrixSpeedButton::bsUp);
        QCOMPARE(b.margin(), -1);
        QCOMPARE(b.spacing(), 4);
        QCOMPARE(b.mainFontColor(), QColor(0x80, 0x80, 0x80));
        QCOMPARE(b.mouseOverColor(), QColor(0x00, 0xFF, 0x00));
        QVERIFY(b.isTransparent());
        QVERIFY(!b.isFlat());
        QVERIFY(!b.isDown());
        QCOMPARE(b.numGlyphs(), 1);
        QCOMPARE(b.focusPolicy(), Qt::NoFocus);
    }

    // Images are counted only when width over height is a whole number from 1 to 4; 110/22 is 5
    // and 50/22 is not whole, so both fall back to 1, as does 11/22.
    void numGlyphsFromShape_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("expected");
        QTest::newRow("one square") << QSize(22, 22) << 1;
        QTest::newRow("ratio 2") << QSize(44, 22) << 2;
        QTest::newRow("ratio 3") << QSize(66, 22) << 3;
        QTest::newRow("ratio 4") << QSize(88, 22) << 4;
        QTest::newRow("ratio 5") << QSize(110, 22) << 1;
        QTest::newRow("not a whole ratio") << QSize(50, 22) << 1;
        QTest::newRow("narrower than high") << QSize(11, 22) << 1;
    }
    void numGlyphsFromShape()
    {
        QFETCH(QSize, size);
        QFETCH(int, expected);
        TcrixSpeedButton b;
        b.setGlyph(makeGlyph(4)); // a stale count must not survive a new glyph
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::white);
        b.setGlyph(img);
        QCOMPARE(b.numGlyphs(), expected);
    }

    // With fewer than three images there is no hover image, and the up image, slice 0, stays under
    // the mouse.
    void hoverShowsThirdImage_data()
    {
        QTest::addColumn<int>("images");
        QTest::addColumn<int>("hoverSlice");
        QTest::newRow("four images") << 4 << 2;
        QTest::newRow("three images") << 3 << 2;
        QTest::newRow("two images") << 2 << 0;
        QTest::newRow("one image") << 1 << 0;
    }
    void hoverShowsThirdImage()
    {
        QFETCH(int, images);
        QFETCH(int, hoverSlice);
        // Flat and raised buttons are expected to behave the same on hover.
        for (bool flat : {true, false}) {
            Panel panel;
            auto* b = panel.button();
            b->setFlat(flat);
            b->setGlyph(makeGlyph(images));
            QCOMPARE(pixelAt(b, 5, 5), SliceColours[0]);
            sendEnter(b);
            // Hovering alone puts the button in bsDown, with no press.
            QCOMPARE(b->state(), TcrixSpeedButton::bsDown);
            QCOMPARE(pixelAt(b, 5, 5), SliceColours[hoverSlice]);
            sendLeave(b);
            QCOMPARE(b->state(), TcrixSpeedButton::bsUp);
            QCOMPARE(pixelAt(b, 5, 5), SliceColours[0]);
        }
    }

    void glyphKeyColourShowsParent()
    {
        Panel panel;
        auto* b = panel.button();
        b->setFlat(true);
        b->setGlyph(makeGlyph(4));
        // (1,1) lies in the glyph's key-coloured border, so while transparent the parent shows
        // there.
        QCOMPARE(pixelAt(b, 1, 1), ParentColour);
        b->setTransparent(false);
        // Once the button is no longer transparent, the key colour shows the palette's button face
        // instead.
        QCOMPARE(pixelAt(b, 1, 1).rgb(), sys(b, QPalette::Button));
    }

    void captionColourFollowsMouse()
    {
        // Also while the button is down: only the caption colour changes then.
        Panel panel;
        // Group 1, so setDown(true) holds and the state becomes bsExclusive.
        auto* b = panel.button(1);
        QFont f = b->font();
        f.setPixelSize(18);
        f.setBold(true);
        // Without antialiasing the caption pixels are exactly the chosen colours, so hasPixel can
        // find them.
        f.setStyleStrategy(QFont::NoAntialias);
        b->setFont(f);
        b->setFlat(true);
        b->setCaption(QStringLiteral("1"));
        const QColor main(0x80, 0x00, 0x00), over(0xFF, 0x80, 0x00);
        b->setMainFontColor(main);
        b->setMouseOverColor(over);
        b->setDown(true);
        QCOMPARE(b->state(), TcrixSpeedButton::bsExclusive);

        sendEnter(b);
        QCOMPARE(b->fontColor(), over);
        QVERIFY(hasPixel(b->grab().toImage(), over));
        QCOMPARE(b->state(), TcrixSpeedButton::bsExclusive);
        sendLeave(b);
        QCOMPARE(b->fontColor(), main);
        QImage img = b->grab().toImage();
        QVERIFY(hasPixel(img, main));
        // No pixel keeps the hover colour after the leave, so the whole caption is redrawn.
        QVERIFY(!hasPixel(img, over));
        QCOMPARE(b->state(), TcrixSpeedButton::bsExclusive);
        QVERIFY(b->isDown());
    }

    void captionStartsInTheFontColour()
    {
        // A part button whose font colour differs from its MainFontColor shows
        // the font colour until the mouse first leaves it.
        Panel panel;
        auto* b = panel.button(1);
        const QColor font(255, 156, 0), main(255, 128, 0);
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, font);
        b->setPalette(pal);
        b->setMainFontColor(main);
        // Until the first leave the caption keeps the palette's ButtonText colour rather than
        // MainFontColor.
        QCOMPARE(b->fontColor(), font);
        sendEnter(b);
        sendLeave(b);
        QCOMPARE(b->fontColor(), main);
    }

    void disabledButtonIgnoresHover()
    {
        Panel panel;
        auto* b = panel.button();
        b->setGlyph(makeGlyph(4));
        b->setFontColor(Qt::black);
        b->setEnabled(false);
        sendEnter(b);
        QCOMPARE(b->fontColor(), QColor(Qt::black));
        // A disabled button shows image 1 even with the mouse over it, and its font colour does
        // not change.
        QCOMPARE(pixelAt(b, 5, 5), SliceColours[1]);
        QCOMPARE(b->state(), TcrixSpeedButton::bsDisabled);
    }

    void flatDownButtonDithersOnlyWhileMouseElsewhere()
    {
        Panel panel;
        auto* b = panel.button(1);
        b->setFlat(true);
        b->setDown(true);
        // The test needs face and light to differ, or the checkerboard could not be told apart
        // from a plain face.
        const QRgb face = sys(b, QPalette::Button);
        const QRgb light = sys(b, QPalette::Light);
        QVERIFY(face != light);

        QImage img = b->grab().toImage();
        // The dither covers the client area (one pixel in from each side) in
        // a checkerboard of the face and highlight colours.
        for (int y = 1; y < 21; ++y)
            for (int x = 1; x < 22; ++x)
                QCOMPARE(img.pixel(x, y), (x + y) % 2 == 0 ? light : face);
        // The corner (0,0) lies outside the client area, so the parent shows there.
        QCOMPARE(img.pixelColor(0, 0), ParentColour);

        sendEnter(b);
        img = b->grab().toImage();
        // Under the mouse there is no dither: both (5,5) and (6,5) show the parent.
        QCOMPARE(img.pixelColor(5, 5), ParentColour);
        QCOMPARE(img.pixelColor(6, 5), ParentColour);

        sendLeave(b);
        img = b->grab().toImage();
        // After the leave the dither returns: 5+5 is even, giving light, and 6+5 is odd, giving
        // face.
        QCOMPARE(img.pixel(5, 5), light);
        QCOMPARE(img.pixel(6, 5), face);
    }

    void ditherShowsUnderGlyph()
    {
        Panel panel;
        auto* b = panel.button(1);
        b->setFlat(true);
        b->setGlyph(makeGlyph(3)); // no exclusive image: the up image is used
        b->setDown(true);
        const QImage img = b->grab().toImage();
        QCOMPARE(img.pixelColor(5, 5), SliceColours[0]);
        // The dither shows through the key colour: (1,1) has an even sum and is light, (2,1) an
        // odd sum and is face.
        QCOMPARE(img.pixel(1, 1), sys(b, QPalette::Light)); // in the glyph's keyed border
        QCOMPARE(img.pixel(2, 1), sys(b, QPalette::Button));
    }

    void groupWithoutAllowAllUp()
    {
        Panel panel;
        auto* b1 = panel.button(1, 0);
        auto* b2 = panel.button(1, 30);
        auto* other = panel.button(2, 60);
        // A down button in group 2 shows that changes in group 1 leave other groups alone.
        other->setDown(true);
        QSignalSpy clicks1(b1, &QAbstractButton::clicked);
        QSignalSpy clicks2(b2, &QAbstractButton::clicked);

        clickAt(b1);
        QVERIFY(b1->isDown());
        QCOMPARE(clicks1.count(), 1);

        // Clicking the down button keeps it down and still runs the handler.
        clickAt(b1);
        QVERIFY(b1->isDown());
        QCOMPARE(b1->state(), TcrixSpeedButton::bsExclusive);
        QCOMPARE(clicks1.count(), 2);

        clickAt(b2);
        QVERIFY(b2->isDown());
        QVERIFY(!b1->isDown());
        QCOMPARE(b1->state(), TcrixSpeedButton::bsUp);
        QCOMPARE(clicks2.count(), 1);

        // setDown in code releases the others of the group, and only those.
        b1->setDown(true);
        QVERIFY(b1->isDown());
        QVERIFY(!b2->isDown());
        QVERIFY(other->isDown());
        // setDown in code does not emit clicked; the count stays at the two real clicks.
        QCOMPARE(clicks1.count(), 2);
        b1->setDown(false);
        // Without AllowAllUp a group keeps one button down, so setDown(false) is ignored.
        QVERIFY(b1->isDown());
    }

    void partButtonsUnderRealMouse()
    {
        // The same group behaviour with the mouse events as the window system
        // delivers them, enter and leave included.
        Panel panel;
        TcrixSpeedButton* b[2] = {panel.button(1, 0), panel.button(1, 40)};
        for (auto* x : b) {
            x->setFlat(true);
            x->setGlyph(makeGlyph(4));
        }
        panel.widget.show();
        // QTest's mouse input reaches the button only once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&panel.widget));
        QSignalSpy clicks(b[0], &QAbstractButton::clicked);

        QTest::mouseMove(b[0], QPoint(5, 5));
        // Real pointer moves arrive through the event loop, hence QTRY rather than a single check.
        QTRY_COMPARE(b[0]->state(), TcrixSpeedButton::bsDown);
        QCOMPARE(b[0]->fontColor(), b[0]->mouseOverColor());
        QTest::mouseClick(b[0], Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(b[0], Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(clicks.count(), 2);
        QVERIFY(b[0]->isDown());
        // Down and under the mouse shows image 3, with the parent, not the dither, at (1,1).
        QCOMPARE(pixelAt(b[0], 5, 5), SliceColours[3]);
        QCOMPARE(pixelAt(b[0], 1, 1), ParentColour); // no dither under the mouse

        QTest::mouseMove(b[1], QPoint(5, 5));
        QTRY_COMPARE(b[0]->fontColor(), b[0]->mainFontColor());
        QCOMPARE(b[1]->state(), TcrixSpeedButton::bsDown);
        // Once the mouse has left b[0], its dither is back, with light at (1,1), since 1+1 is
        // even.
        QCOMPARE(pixelAt(b[0], 1, 1).rgb(), sys(b[0], QPalette::Light));
        QTest::mouseClick(b[1], Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(b[1]->isDown());
        QVERIFY(!b[0]->isDown());
        // Released by the click on b[1], b[0] shows its up image.
        QCOMPARE(pixelAt(b[0], 5, 5), SliceColours[0]);

        QTest::mouseMove(&panel.widget, QPoint(150, 50));
        QTRY_COMPARE(b[1]->fontColor(), b[1]->mainFontColor());
        QCOMPARE(b[1]->state(), TcrixSpeedButton::bsExclusive);
        // The spy watches b[0] only, so the click on b[1] leaves its count at 2.
        QCOMPARE(clicks.count(), 2);
    }

    void doubleClickWhileDown()
    {
        Panel panel;
        auto* b = panel.button(1);
        QSignalSpy dbl(b, &TcrixSpeedButton::dblClicked);
        // A double click on an up button with a group puts it down without emitting dblClicked.
        sendMouse(b, QEvent::MouseButtonDblClick, QPoint(5, 5));
        sendMouse(b, QEvent::MouseButtonRelease, QPoint(5, 5));
        QCOMPARE(dbl.count(), 0);
        QVERIFY(b->isDown());
        // Once the button is down, the next double click emits dblClicked.
        sendMouse(b, QEvent::MouseButtonDblClick, QPoint(5, 5));
        QCOMPARE(dbl.count(), 1);
    }

    void groupWithAllowAllUp()
    {
        Panel panel;
        auto* b1 = panel.button(1, 0);
        auto* b2 = panel.button(1, 30);
        b1->setAllowAllUp(true);
        // Setting AllowAllUp on one button is expected to set it for every button of the group.
        QVERIFY(b2->allowAllUp()); // the group agrees
        clickAt(b1);
        QVERIFY(b1->isDown());
        clickAt(b1);
        QVERIFY(!b1->isDown());
        QVERIFY(!b2->isDown());
    }

    void downNeedsGroup()
    {
        Panel panel;
        auto* b = panel.button(0);
        b->setDown(true);
        // Group 0 rejects setDown(true).
        QVERIFY(!b->isDown());
        b->setGroupIndex(3);
        b->setDown(true);
        QVERIFY(b->isDown());
        b->setGroupIndex(0);
        // Moving back to group 0 releases a down button, and its state returns to bsUp.
        QVERIFY(!b->isDown());
        QCOMPARE(b->state(), TcrixSpeedButton::bsUp);
    }

    // The same group index under two different parents forms two separate groups, so both buttons
    // stay down.
    void groupIsPerParent()
    {
        Panel a, c;
        auto* b1 = a.button(1);
        auto* b2 = c.button(1);
        b1->setDown(true);
        b2->setDown(true);
        QVERIFY(b1->isDown());
        QVERIFY(b2->isDown());
    }

    void clickOnReleaseInsideOnly()
    {
        Panel panel;
        auto* b = panel.button();
        b->setGlyph(makeGlyph(4));
        QSignalSpy clicks(b, &QAbstractButton::clicked);
        sendEnter(b);
        sendMouse(b, QEvent::MouseButtonPress, QPoint(5, 5));
        QCOMPARE(b->state(), TcrixSpeedButton::bsDown);
        // Dragging outside while pressed shows the up state; dragging back shows down again.
        sendMouse(b, QEvent::MouseMove, QPoint(40, 5));
        QCOMPARE(b->state(), TcrixSpeedButton::bsUp);
        sendMouse(b, QEvent::MouseMove, QPoint(6, 6));
        QCOMPARE(b->state(), TcrixSpeedButton::bsDown);
        // Releasing outside emits no click and leaves the button up.
        sendMouse(b, QEvent::MouseButtonRelease, QPoint(40, 5));
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(b->state(), TcrixSpeedButton::bsUp);

        // A press and release inside emit one click; with no group the button does not stay down.
        sendMouse(b, QEvent::MouseButtonPress, QPoint(5, 5));
        sendMouse(b, QEvent::MouseButtonRelease, QPoint(5, 5));
        QCOMPARE(clicks.count(), 1);
        QVERIFY(!b->isDown());
    }

    // After a click the mouse is still over the button, so it keeps bsDown, the hover image (slice
    // 2) and the hover font colour.
    void flatButtonKeepsHoverFaceAfterClick()
    {
        Panel panel;
        auto* b = panel.button();
        b->setFlat(true);
        b->setGlyph(makeGlyph(4));
        clickAt(b);
        QCOMPARE(b->state(), TcrixSpeedButton::bsDown);
        QCOMPARE(pixelAt(b, 5, 5), SliceColours[2]);
        QCOMPARE(b->fontColor(), b->mouseOverColor());
    }

    void clickInCodeRunsHandlerEvenWhenDisabled()
    {
        TcrixSpeedButton b;
        QSignalSpy clicks(&b, &QAbstractButton::clicked);
        b.click();
        b.setEnabled(false);
        // click() in code emits clicked even while disabled, unlike the accelerator.
        b.click();
        QCOMPARE(clicks.count(), 2);
    }

    void disabledOneImageGlyphIsEmbossed()
    {
        Panel panel;
        auto* b = panel.button();
        b->setFlat(true);
        b->setGlyph(makeGlyph(1));
        b->setEnabled(false);
        const QRgb light = sys(b, QPalette::Light);
        const QRgb shadow = sys(b, QPalette::Dark);
        const QImage img = b->grab().toImage();
        QCOMPARE(img.pixel(2, 2), shadow);
        QCOMPARE(img.pixel(19, 19), shadow);
        // The coloured square spans 2..19, so (20,20) is covered only by the light copy shifted
        // one pixel down and right.
        QCOMPARE(img.pixel(20, 20), light); // the highlight copy, one pixel down and right
        // (20,2) lies outside both copies: x 20 is past the shadow copy, and y 2 is above the
        // light copy, which starts at y 3.
        QCOMPARE(img.pixelColor(20, 2), ParentColour);
        QCOMPARE(img.pixelColor(1, 1), ParentColour);

        b->setEnabled(true);
        QCOMPARE(pixelAt(b, 2, 2), SliceColours[0]);
    }

    void reenabledDownButtonIsExclusive()
    {
        Panel panel;
        auto* b = panel.button(1);
        b->setDown(true);
        b->setEnabled(false);
        QCOMPARE(b->state(), TcrixSpeedButton::bsDisabled);
        b->setEnabled(true);
        // Re-enabling a button that is down brings back bsExclusive, not bsUp.
        QCOMPARE(b->state(), TcrixSpeedButton::bsExclusive);
    }

    void marginAndSpacingDoNotMoveTheFace()
    {
        Panel panel;
        auto* b = panel.button();
        b->resize(60, 30);
        b->setGlyph(makeGlyph(4));
        b->setCaption(QStringLiteral("Go"));
        const QImage before = b->grab().toImage();
        b->setMargin(6);
        b->setSpacing(12);
        QCOMPARE(b->grab().toImage(), before);
        // A margin below -1 is rejected and the old value kept; -1 itself is accepted.
        b->setMargin(-2);
        QCOMPARE(b->margin(), 6);
        b->setMargin(-1);
        QCOMPARE(b->margin(), -1);
    }

    void captionIsCentred()
    {
        Panel panel;
        auto* b = panel.button();
        b->setFlat(true);
        b->resize(61, 41);
        QFont f = b->font();
        f.setPixelSize(20);
        f.setStyleStrategy(QFont::NoAntialias);
        b->setFont(f);
        b->setFontColor(Qt::black);
        b->setCaption(QStringLiteral("&X"));
        QCOMPARE(b->text(), QStringLiteral("&X"));
        const QImage img = b->grab().toImage();
        int left = img.width(), right = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == Qt::black) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY(right >= 0);
        // The midpoint of the black pixels must be within 2 of the centre column, 30 for a width
        // of 61.
        QVERIFY(qAbs((left + right) / 2 - img.width() / 2) <= 2);
    }

    void acceleratorClicks()
    {
        Panel panel;
        auto* b = panel.button();
        b->setCaption(QStringLiteral("&Go"));
        QSignalSpy clicks(b, &QAbstractButton::clicked);
        panel.widget.show();
        panel.widget.activateWindow();
        // The Alt+G shortcut only reaches an active window, so the test waits for that first.
        QVERIFY(QTest::qWaitForWindowActive(&panel.widget));
        QTest::keyClick(&panel.widget, Qt::Key_G, Qt::AltModifier);
        QCOMPARE(clicks.count(), 1);
        // Once disabled, the button no longer responds to its accelerator.
        b->setEnabled(false);
        QTest::keyClick(&panel.widget, Qt::Key_G, Qt::AltModifier);
        QCOMPARE(clicks.count(), 1);
    }
};

QTEST_MAIN(TestSpeedButton)
#include "tst_speedbutton.moc"
