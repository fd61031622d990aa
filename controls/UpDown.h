#pragma once
// A pair of small arrow buttons beside an edit box that steps a position
// within a range, like the spin buttons of a number field, but not tied to
// the edit box: the page decides what a step does with the box (the site
// counts of the emergency operating sites).

#include <QWidget>

class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QWidget* parent = nullptr, const QString& name = QString());

    void setRange(int minimum, int maximum);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    // Kept inside the range.
    void setPosition(int position);
    int position() const { return m_position; }

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

signals:
    // A button was clicked and the position stepped (it may have stayed at
    // the end of the range); the new position.
    void clicked(int position);

private:
    void step(int delta);

    QToolButton* m_up;
    QToolButton* m_down;
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
};
