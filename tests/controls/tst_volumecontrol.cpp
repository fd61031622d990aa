/*
 * Drives a six-step volume widget from outside and checks what it writes, paints and signals.
 * FakeWaveOut stands in for the audio output and records every (left, right) pair the control
 * writes. sendMouse feeds synthetic press, move and release events straight to the widget. Pixel
 * probes on grab() images check the loudspeaker, arcs, groove and knob against exact colours or
 * the palette's button face. The last two tests bind a real QAudioOutput to see the written volume
 * scaled into its 0..1 range.
 */
#include "VolumeControl.h"
#include "media/AudioOutputWaveOut.h"
#include "audio/WaveOut.h"

#include <QAudioOutput>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

// img.pixel comparisons are exact QRgb equality, so these must be the very colours the control
// paints with, with no blending or theme colour.
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(0xFF, 0xFF, 0xFF);
const QRgb Gray = qRgb(0x80, 0x80, 0x80);
const QRgb Silver = qRgb(0xC0, 0xC0, 0xC0);

// Records the volumes the control sets, in place of the audio output.
struct FakeWaveOut final : crix::WaveOut {
    // Each setVolume call is appended in order, and tests compare the whole list, so a repeated or
    // extra write shows up as a failure.
    QList<QPair<int, int>> calls;
    // Registers itself as the sink the control writes to; every test that counts writes creates it
    // before the control.
    FakeWaveOut() { setSink(this); }
    void setVolume(quint16 left, quint16 right) override { calls.append({left, right}); }
};

void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    // Press reports the button as both trigger and held; move reports no trigger but the button
    // held, as in a drag; release reports the trigger with nothing held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
            ? (type == QEvent::MouseMove ? Qt::MouseButtons(button) : Qt::NoButton)
            : Qt::MouseButtons(button);
    // The event is delivered synchronously through sendEvent, so the control's state can be
    // checked on the very next line.
    QMouseEvent e(type, pos, w->mapToGlobal(QPointF(pos)), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The unpainted background colour, read from the palette rather than fixed, so the "nothing drawn
// here" probes do not depend on the platform theme.
QRgb face(QWidget* w)
{
    return w->palette().color(QPalette::Active, QPalette::Button).rgb();
}

// Left edge of the knob per step.
const int KnobLeft[] = {21, 31, 38, 45, 52, 60};

} // namespace

class TestVolumeControl : public QObject {
    Q_OBJECT
private slots:
    void newControlLeavesTheOutputAlone()
    {
        FakeWaveOut sink;
        TVolumeControl c;
        // The control starts at step 3, and grab() forces a paint: neither construction nor
        // painting may write a volume.
        QCOMPARE(c.size(), QSize(75, 18));
        QCOMPARE(c.volume(), 3);
        c.grab();
        QVERIFY(sink.calls.isEmpty());
    }

    void setVolumeSetsBothChannels()
    {
        FakeWaveOut sink;
        TVolumeControl c;
        QSignalSpy changes(&c, &TVolumeControl::changed);
        // The second 5 repeats the current value and must neither write nor signal, giving three
        // writes for four calls. Each step is worth 12500 on both channels, so 5 gives 62500 and 1
        // gives 12500.
        c.setVolume(5);
        c.setVolume(5);
        c.setVolume(0);
        c.setVolume(1);
        const QList<QPair<int, int>> expected {{62500, 62500}, {0, 0}, {12500, 12500}};
        QCOMPARE(sink.calls, expected);
        QCOMPARE(changes.count(), 3);
    }

    // The half-way points 13, 25, 37, 49 and 61 are 12 pixels apart, and a tie goes to the even
    // neighbour. For example, 25 lies between steps 1 and 2 and gives 2, while 37 lies between 2
    // and 3 and also gives 2.
    void dragMapping_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("step");
        // Half-way positions go to the even step.
        QTest::newRow("13 half of 0..1") << 13 << 0;
        QTest::newRow("25 half of 1..2") << 25 << 2;
        QTest::newRow("37 half of 2..3") << 37 << 2;
        QTest::newRow("49 half of 3..4") << 49 << 4;
        QTest::newRow("61 half of 4..5") << 61 << 4;
        QTest::newRow("31 on step 2") << 31 << 2;
        QTest::newRow("20 just past half") << 20 << 1;
        QTest::newRow("far right") << 400 << 5;
        QTest::newRow("right edge") << 74 << 5;
        QTest::newRow("far left") << -300 << 0;
        QTest::newRow("left edge") << 0 << 0;
        // 44 stays on step 3, the starting value, which the test below treats as a non-change.
        QTest::newRow("same step") << 44 << 3;
    }
    void dragMapping()
    {
        QFETCH(int, x);
        QFETCH(int, step);
        FakeWaveOut sink;
        TVolumeControl c; // never painted: the knob is found from the value
        QSignalSpy changes(&c, &TVolumeControl::changed);
        // At the default step 3 the knob rect is (45,4)-(57,16), so the press at (50,10) grabs the
        // knob and starts a drag.
        sendMouse(&c, QEvent::MouseButtonPress, QPoint(50, 10));
        sendMouse(&c, QEvent::MouseMove, QPoint(x, 10));
        QCOMPARE(c.volume(), step);
        // Step 3 equals the starting volume, so the drag must not write or signal at all.
        if (step == 3) {
            QVERIFY(sink.calls.isEmpty());
            QCOMPARE(changes.count(), 0);
        } else {
            const QList<QPair<int, int>> expected {{step * 12500, step * 12500}};
            QCOMPARE(sink.calls, expected);
            QCOMPARE(changes.count(), 1);
        }
    }

    void dragAcrossTheGrooveStepsEveryChange()
    {
        FakeWaveOut sink;
        TVolumeControl c;
        QSignalSpy changes(&c, &TVolumeControl::changed);
        sendMouse(&c, QEvent::MouseButtonPress, QPoint(50, 10));
        // Pixel-by-pixel moves cross each step boundary once. Going right gives 4 and then 5, and
        // past x=74 the value stays clamped at 5.
        for (int x = 50; x <= 90; ++x)
            sendMouse(&c, QEvent::MouseMove, QPoint(x, 10));
        QCOMPARE(c.volume(), 5);
        // Going back down to -10 passes 4, 3, 2, 1 and 0, making seven writes in total with no
        // repeats.
        for (int x = 90; x >= -10; --x)
            sendMouse(&c, QEvent::MouseMove, QPoint(x, 10));
        QCOMPARE(c.volume(), 0);
        const QList<QPair<int, int>> expected {{50000, 50000}, {62500, 62500}, {50000, 50000}, {37500, 37500},
                                               {25000, 25000}, {12500, 12500}, {0, 0}};
        QCOMPARE(sink.calls, expected);
        QCOMPARE(changes.count(), 7);

        // After release, the move below still reports the left button held, yet the volume must
        // stay at 0. The drag therefore ends with the release, not with what the move event
        // reports.
        sendMouse(&c, QEvent::MouseButtonRelease, QPoint(0, 10));
        sendMouse(&c, QEvent::MouseMove, QPoint(70, 10));
        QCOMPARE(c.volume(), 0);
    }

    void pressOutsideTheKnobChangesNothing_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<int>("button");
        QTest::newRow("groove left of knob") << QPoint(30, 10) << int(Qt::LeftButton);
        QTest::newRow("groove right of knob") << QPoint(65, 10) << int(Qt::LeftButton);
        // The step-3 knob rect ends at x=57, so 58 is the first column outside it.
        QTest::newRow("just right of the fill") << QPoint(58, 10) << int(Qt::LeftButton);
        QTest::newRow("above the knob") << QPoint(50, 3) << int(Qt::LeftButton);
        // The knob is painted down to row 17, but its rect ends at row 16, so this bottom line is
        // not part of the grab area.
        QTest::newRow("knob's bottom line") << QPoint(50, 17) << int(Qt::LeftButton);
        QTest::newRow("loudspeaker") << QPoint(5, 10) << int(Qt::LeftButton);
        QTest::newRow("right button on the knob") << QPoint(50, 10) << int(Qt::RightButton);
    }
    void pressOutsideTheKnobChangesNothing()
    {
        QFETCH(QPoint, press);
        QFETCH(int, button);
        FakeWaveOut sink;
        TVolumeControl c;
        QSignalSpy changes(&c, &TVolumeControl::changed);
        sendMouse(&c, QEvent::MouseButtonPress, press, Qt::MouseButton(button));
        // Moves sweep right in 3-pixel steps. A press that wrongly started a drag would therefore
        // change the volume, write it and signal.
        for (int x = press.x(); x < 90; x += 3)
            sendMouse(&c, QEvent::MouseMove, QPoint(x, 10), Qt::MouseButton(button));
        QCOMPARE(c.volume(), 3);
        QVERIFY(sink.calls.isEmpty());
        QCOMPARE(changes.count(), 0);
    }

    void handCursorOverTheKnob()
    {
        TVolumeControl c;
        sendMouse(&c, QEvent::MouseMove, QPoint(50, 10), Qt::NoButton);
        QCOMPARE(c.cursor().shape(), Qt::PointingHandCursor);
        sendMouse(&c, QEvent::MouseMove, QPoint(30, 10), Qt::NoButton);
        QCOMPARE(c.cursor().shape(), Qt::ArrowCursor);
        // At step 0 the knob spans x 21..35, so the same x=30 that was off the knob at step 3 is
        // now on it.
        c.setVolume(0);
        sendMouse(&c, QEvent::MouseMove, QPoint(30, 10), Qt::NoButton);
        QCOMPARE(c.cursor().shape(), Qt::PointingHandCursor);
    }

    // Number of arcs drawn beside the loudspeaker: none when silent, one at step 1, two for steps
    // 2 to 4, and three at step 5.
    void soundWaves_data()
    {
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("waves");
        QTest::newRow("silent") << 0 << 0;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("3") << 3 << 2;
        QTest::newRow("4") << 4 << 2;
        QTest::newRow("5") << 5 << 3;
    }
    void soundWaves()
    {
        QFETCH(int, volume);
        QFETCH(int, waves);
        TVolumeControl c;
        c.setVolume(volume);
        const QImage img = c.grab().toImage();
        // The probes expecting bg sit between and beside the arcs, so they also catch arcs drawn
        // too thick or in the wrong place.
        const QRgb bg = face(&c);
        // The loudspeaker is always there.
        QCOMPARE(img.pixel(2, 8), Black);
        QCOMPARE(img.pixel(9, 12), Black);
        QCOMPARE(img.pixel(9, 5), Black);
        QCOMPARE(img.pixel(9, 15), Black);
        QCOMPARE(img.pixel(9, 16), bg);
        QCOMPARE(img.pixel(8, 4), bg);
        QCOMPARE(img.pixel(6, 6), bg);
        QCOMPARE(img.pixel(6, 13), Black);
        QCOMPARE(img.pixel(6, 14), bg);
        QCOMPARE(img.pixel(10, 10), bg);
        // Small arc.
        QCOMPARE(img.pixel(11, 7), waves >= 1 ? Silver : bg);
        QCOMPARE(img.pixel(11, 13), waves >= 1 ? Silver : bg);
        QCOMPARE(img.pixel(11, 9), bg);
        QCOMPARE(img.pixel(11, 14), bg);
        QCOMPARE(img.pixel(12, 11), waves >= 1 ? Gray : bg);
        // Middle arc.
        QCOMPARE(img.pixel(12, 6), waves >= 2 ? Gray : bg);
        QCOMPARE(img.pixel(12, 14), waves >= 2 ? Gray : bg);
        QCOMPARE(img.pixel(12, 12), bg);
        QCOMPARE(img.pixel(14, 8), waves >= 2 ? Gray : bg);
        QCOMPARE(img.pixel(14, 12), waves >= 2 ? Gray : bg);
        QCOMPARE(img.pixel(14, 13), bg);
        // Large arc.
        QCOMPARE(img.pixel(13, 4), waves >= 3 ? Gray : bg);
        QCOMPARE(img.pixel(13, 16), waves >= 3 ? Gray : bg);
        QCOMPARE(img.pixel(15, 7), waves >= 3 ? Gray : bg);
        QCOMPARE(img.pixel(15, 8), bg);
        QCOMPARE(img.pixel(16, 7), waves >= 3 ? Gray : bg);
        QCOMPARE(img.pixel(16, 13), waves >= 3 ? Gray : bg);
        QCOMPARE(img.pixel(16, 14), bg);
        QCOMPARE(img.pixel(17, 10), bg);
    }

    void knobPositions_data()
    {
        QTest::addColumn<int>("volume");
        for (int v = 0; v <= 5; ++v)
            QTest::newRow(qPrintable(QString::number(v))) << v;
    }
    void knobPositions()
    {
        QFETCH(int, volume);
        TVolumeControl c;
        c.setVolume(volume);
        const QImage img = c.grab().toImage();
        const QRgb bg = face(&c);
        // For step 3, x0 is 45: the painted knob spans x 44..59 and rows 3..17, wider than
        // knobRect's 45..57 and 4..16.
        const int x0 = KnobLeft[volume];
        QCOMPARE(c.knobRect(), QRect(QPoint(x0, 4), QPoint(QList<int>{35, 43, 50, 57, 64, 72}[volume], 16)));
        QCOMPARE(img.pixel(x0, 10), Silver);
        QCOMPARE(img.pixel(x0 + 6, 10), Silver);
        QCOMPARE(img.pixel(x0 - 1, 10), White);
        QCOMPARE(img.pixel(x0 - 1, 3), White);
        QCOMPARE(img.pixel(x0 - 1, 17), White);
        QCOMPARE(img.pixel(x0 + 12, 3), White);
        QCOMPARE(img.pixel(x0 + 13, 3), White);
        QCOMPARE(img.pixel(x0 + 13, 10), Gray);
        QCOMPARE(img.pixel(x0 + 13, 17), Gray);
        QCOMPARE(img.pixel(x0, 17), Gray);
        QCOMPARE(img.pixel(x0 + 14, 3), Black);
        QCOMPARE(img.pixel(x0 + 14, 17), Black);
        QCOMPARE(img.pixel(x0 + 14, 2), bg);
        QCOMPARE(img.pixel(x0 + 6, 2), bg);
        // No knob anywhere else on the groove.
        for (int other = 0; other <= 5; ++other) {
            // Checks the centre column of each other knob position. Centres that fall inside this
            // knob's painted span are skipped; for example, at step 3 the step-4 centre is 58,
            // which lies within 44..59.
            const int centre = KnobLeft[other] + 6;
            if (centre < x0 - 1 || centre > x0 + 14)
                QCOMPARE(img.pixel(centre, 10), bg);
        }
    }

    void groove()
    {
        TVolumeControl c;
        c.setVolume(0); // keep the knob clear of the right end
        const QImage img = c.grab().toImage();
        const QRgb bg = face(&c);
        // The groove's top edge is grey on row 5 and black on row 6, with a silver right column at
        // x=73 and a silver bottom row 15. Its inside and the column at x=74 stay bg.
        QCOMPARE(img.pixel(40, 5), Gray);
        QCOMPARE(img.pixel(73, 5), Gray);
        QCOMPARE(img.pixel(74, 5), bg);
        QCOMPARE(img.pixel(40, 6), Black);
        QCOMPARE(img.pixel(72, 6), Black);
        QCOMPARE(img.pixel(73, 6), Silver);
        QCOMPARE(img.pixel(73, 14), Silver);
        QCOMPARE(img.pixel(73, 15), Silver);
        QCOMPARE(img.pixel(40, 15), Silver);
        QCOMPARE(img.pixel(40, 14), bg);
        QCOMPARE(img.pixel(40, 10), bg);
        QCOMPARE(img.pixel(74, 10), bg);
        QCOMPARE(img.pixel(73, 16), bg);
    }

    void outOfRangeValuePaintsNoKnob()
    {
        FakeWaveOut sink;
        TVolumeControl c;
        // The write equals step 5's (62500), yet knobRect is empty and no knob centre is painted.
        // The control therefore does not paint 7 as if it were 5.
        c.setVolume(7);
        QVERIFY(c.knobRect().isEmpty());
        const QList<QPair<int, int>> expected {{62500, 62500}};
        QCOMPARE(sink.calls, expected);
        const QImage img = c.grab().toImage();
        for (int x0 : KnobLeft)
            QCOMPARE(img.pixel(x0 + 6, 10), face(&c));
        // A value below range writes silence on both channels.
        c.setVolume(-1);
        QCOMPARE(sink.calls.last(), (QPair<int, int>(0, 0)));
    }

    void boundAudioOutputFollowsTheControl()
    {
        QAudioOutput audio;
        {
            crix::AudioOutputWaveOut out(&audio);
            crix::WaveOut::setSink(&out);
            TVolumeControl c;
            c.setVolume(5);
            // The written 16-bit value is divided by 65535 to give QAudioOutput's 0..1 volume.
            QCOMPARE(audio.volume(), 62500.0f / 65535.0f);
            c.setVolume(0);
            QCOMPARE(audio.volume(), 0.0f);
        }
        // The sink unbound itself: changes go nowhere now.
        TVolumeControl c;
        c.setVolume(4);
        // Once the bound output is destroyed, a new control's write must not reach the old
        // QAudioOutput, which keeps its last value of 0.
        QCOMPARE(audio.volume(), 0.0f);
    }

    // The narration makes its audio output only when it first plays: the
    // output starts at the volume set before it existed.
    void audioOutputMadeLaterStartsAtTheLastVolume()
    {
        crix::AudioOutputWaveOut out;
        crix::WaveOut::setSink(&out);
        TVolumeControl c;
        c.setVolume(2);
        QAudioOutput audio;
        // Binding the output after the write must apply the last volume at once: step 2 gives
        // 25000 / 65535.
        out.setOutput(&audio);
        QCOMPARE(audio.volume(), 25000.0f / 65535.0f);
        // Step 6 writes the same 62500 as step 5 does.
        c.setVolume(6);
        QCOMPARE(audio.volume(), 62500.0f / 65535.0f);
    }
};

// QTEST_MAIN creates a full application object, which widgets and grab() need.
QTEST_MAIN(TestVolumeControl)
#include "tst_volumecontrol.moc"
