/*
 * Pixel checks of TReadWriteLED: a new indicator is 50×23 with both lamps off, the case and bevel
 * are drawn in black, white and gray, the read lamp lights lime on the left and the write lamp red
 * on the right, and lamp positions do not change when the widget grows. paintedLED puts the
 * indicator on a panel with a known window colour, sets both lamps and grabs the result; each test
 * then compares single pixels with the named colours.
 */
#include "ReadWriteLED.h"

#include <QtTest>

namespace {

// Differs from every colour the indicator paints, so a probe can tell untouched pixels from
// painted ones.
const QRgb Parent = qRgb(0x12, 0x34, 0x56);
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(0xFF, 0xFF, 0xFF);
const QRgb Gray = qRgb(0x80, 0x80, 0x80);
const QRgb Lime = qRgb(0x00, 0xFF, 0x00);
const QRgb Red = qRgb(0xFF, 0x00, 0x00);

// The indicator is owned by the panel and goes with it when the function returns; the image is
// taken while both still exist.
QImage paintedLED(bool read, bool write)
{
    QWidget panel;
    QPalette pal = panel.palette();
    pal.setColor(QPalette::Window, QColor(Parent));
    panel.setPalette(pal);
    // Without auto-fill the Parent colour would not show where the indicator leaves pixels
    // unpainted.
    panel.setAutoFillBackground(true);
    auto* led = new TReadWriteLED(&panel);
    led->setReadLED(read);
    led->setWriteLED(write);
    return led->grab().toImage();
}

} // namespace

class TestReadWriteLED : public QObject {
    Q_OBJECT
private slots:
    void newIndicator()
    {
        TReadWriteLED led;
        QCOMPARE(led.size(), QSize(50, 23));
        QVERIFY(!led.readLED());
        QVERIFY(!led.writeLED());
    }

    void caseAndBevel()
    {
        const QImage img = paintedLED(false, false);
        struct Probe {
            int x, y;
            QRgb colour;
        };
        // The widget spans x 0..49 and y 0..22, so {49, 22} is the bottom-right corner of the
        // outermost ring.
        const Probe probes[] = {
            {0, 0, Parent},   {49, 22, Parent}, {49, 10, Parent}, {10, 22, Parent}, // outermost ring left alone
            {1, 1, Black},    {48, 1, Black},   {1, 21, Black},   {48, 21, Black},  // case outline
            {2, 2, White},    {47, 21 - 1, Gray}, {2, 20, Gray},  {47, 2, Gray},    // outer bevel, right and bottom
            {47, 1, Black},   {1, 20, Black},                                       // bevel ends short of the outline
            {3, 18, Gray},    {3, 3, Gray},     {45, 3, Gray},    {46, 3, White},   {3, 19, White},
            {4, 17, Gray},    {44, 4, Gray},    {45, 4, White},   {4, 18, White},
            {5, 16, Gray},    {43, 5, Gray},    {44, 5, White},   {5, 17, White},
            {45, 10, White},  {44, 17, White},  {44, 19, White},
            {6, 6, Black},    {43, 16, Black},  {25, 10, Black},  {44, 16, White},  {6, 17, White}, // dark lamp window
        };
        // On failure the message gives the actual pixel in hex next to its position.
        for (const Probe& p : probes)
            QVERIFY2(img.pixel(p.x, p.y) == p.colour,
                     qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(p.x).arg(p.y).arg(img.pixel(p.x, p.y), 0, 16)));
    }

    void lamps_data()
    {
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("write");
        QTest::newRow("both dark") << false << false;
        QTest::newRow("read") << true << false;
        QTest::newRow("write") << false << true;
        QTest::newRow("both") << true << true;
    }
    void lamps()
    {
        QFETCH(bool, read);
        QFETCH(bool, write);
        const QImage img = paintedLED(read, write);
        // The corners (6,6), (24,16) and the middle (15,11) of the left lamp: lime when read is
        // on, black otherwise.
        for (QPoint p : {QPoint(6, 6), QPoint(24, 16), QPoint(15, 11)})
            QCOMPARE(img.pixel(p), read ? Lime : Black);
        // The same three positions for the right lamp, from x 25 to 43, red when write is on.
        for (QPoint p : {QPoint(25, 6), QPoint(43, 16), QPoint(34, 11)})
            QCOMPARE(img.pixel(p), write ? Red : Black);
        // The lamps stay inside the window.
        QCOMPARE(img.pixel(5, 6), Gray);
        QCOMPARE(img.pixel(44, 16), White);
        // The row just below the lamps, at y 17, must already be the white of the bevel.
        QCOMPARE(img.pixel(24, 17), White);
    }

    // At 80×30 the write lamp still ends at x 43, as it does at 50×23; the area the larger widget
    // adds stays black.
    void lampsDoNotFollowTheSize()
    {
        QWidget panel;
        auto* led = new TReadWriteLED(&panel);
        led->resize(80, 30);
        led->setWriteLED(true);
        const QImage img = led->grab().toImage();
        QCOMPARE(img.pixel(43, 16), Red);
        QCOMPARE(img.pixel(44, 16), Black); // the larger window stays dark
        QCOMPARE(img.pixel(73, 23), Black);
    }
};

QTEST_MAIN(TestReadWriteLED)
#include "tst_readwriteled.moc"
