#pragma once
// A six-step volume slider with a loudspeaker symbol. Every change of its
// value sets this program's wave output volume (crix::WaveOut) and emits
// changed(); creating the control leaves the output alone.

#include <QRect>
#include <QWidget>

class TVolumeControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Volume READ volume WRITE setVolume NOTIFY changed)

public:
    static constexpr int DefaultWidth = 75;
    static constexpr int DefaultHeight = 18;
    static constexpr int DefaultVolume = 3;
    static constexpr int MaxVolume = 5;
    // Output volume per step, on a 0..65535 scale.
    static constexpr int OutputPerStep = 12500;

    explicit TVolumeControl(QWidget* parent = nullptr);

    int volume() const { return m_volume; }
    // The step shown, 0 (silent) .. 5. Setting the same value does nothing.
    void setVolume(int value);

    // Sets this program's output volume, per channel 0..65535.
    void setWaveVolume(quint16 left, quint16 right);

    // Where the knob of the current step is drawn; empty for a value outside
    // 0..5. Used for hit tests, so it holds before the first paint too.
    QRect knobRect() const;

    QSize sizeHint() const override { return {DefaultWidth, DefaultHeight}; }

signals:
    void changed();

protected:
    virtual void change();
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int m_volume = DefaultVolume;
    bool m_dragging = false;
    quint16 m_leftVolume = 0;
    quint16 m_rightVolume = 0;
};
