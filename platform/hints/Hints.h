#pragma once
// Hints: every control may carry a hint "short|long". The short part is its
// tool tip, the long part is what the status line shows while the mouse is over
// it. A hint without "|" is both. Tool tips can be switched off for a window
// and everything in it (the "Show Tooltips" option); the status line keeps
// following the mouse regardless.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace crix {

// The part before the first "|"; the whole hint when it has none.
QString shortHint(const QString& hint);
// The part after the first "|"; the whole hint when it has none.
QString longHint(const QString& hint);

// Gives the widget its hint: the tool tip becomes the short part.
void setHint(QWidget* widget, const QString& hint);
QString hint(const QWidget* widget);
// The hint of the widget or of its nearest ancestor that has one; "" if none.
QString nearestHint(const QWidget* widget);

// Tool tips on or off for the widget and its children (children follow their
// nearest ancestor on which this was called; the default is on).
void setShowHint(QWidget* widget, bool show);
bool showsHint(const QWidget* widget);

// Follows the mouse over the application's widgets and hands the long part of
// the current hint to the sink whenever the current hint changes (the hint of
// the widget under the mouse, or of its nearest ancestor that has one; "" over
// a widget without). Install it on the application. The sink is called once
// the events of one mouse move have been delivered (a queued call), so a
// status text written meanwhile is overwritten only by a real change of hint.
class HintHandler : public QObject {
    Q_OBJECT
public:
    using Sink = std::function<void(const QString&)>;
    explicit HintHandler(Sink sink, QObject* parent = nullptr);
    // The application's current hint, whole.
    QString currentHint() const { return m_current; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void settle();

    Sink m_sink;
    QString m_current;
    bool m_pending = false;
    QPointer<QWidget> m_target;
};

} // namespace crix
