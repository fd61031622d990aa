#pragma once
// A two-lamp indicator for the status strip: the left lamp lights lime for
// reading, the right one red for writing.

#include <QWidget>

class TReadWriteLED : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool ReadLED READ readLED WRITE setReadLED)
    Q_PROPERTY(bool WriteLED READ writeLED WRITE setWriteLED)

public:
    static constexpr int DefaultWidth = 50;
    static constexpr int DefaultHeight = 23;

    explicit TReadWriteLED(QWidget* parent = nullptr);

    bool readLED() const { return m_read; }
    void setReadLED(bool value);
    bool writeLED() const { return m_write; }
    void setWriteLED(bool value);

    QSize sizeHint() const override { return {DefaultWidth, DefaultHeight}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_read = false;
    bool m_write = false;
};
