#include "hints/Hints.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace crix {

namespace {

const char* const kHintProperty = "crixHint";
const char* const kShowHintProperty = "crixShowHint";

// Swallows tool-tip requests inside widgets whose tool tips are switched off.
// It only touches tool tips: the status line is fed from enter and leave
// events, which pass untouched.
class ToolTipGate : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip && watched->isWidgetType() && !showsHint(static_cast<QWidget*>(watched))) {
            QToolTip::hideText();
            return true;
        }
        return false;
    }
};

void installToolTipGate()
{
    static QPointer<ToolTipGate> gate;
    if (gate || !qApp)
        return;
    gate = new ToolTipGate(qApp);
    qApp->installEventFilter(gate);
}

} // namespace

QString shortHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

QString longHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void setHint(QWidget* widget, const QString& hint)
{
    if (!widget)
        return;
    widget->setProperty(kHintProperty, hint);
    widget->setToolTip(shortHint(hint));
    // A button drawn with a symbol ("9" in the arrow font) or a picture only
    // is named by its hint for a screen reader; a button with a word keeps it.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        const QString text = button->text();
        const bool worded = text.size() > 1 && std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
        if (!worded)
            button->setAccessibleName(shortHint(hint));
    }
}

QString hint(const QWidget* widget)
{
    return widget ? widget->property(kHintProperty).toString() : QString();
}

QString nearestHint(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QString h = hint(w);
        if (!h.isEmpty())
            return h;
    }
    return {};
}

void setShowHint(QWidget* widget, bool show)
{
    if (!widget)
        return;
    widget->setProperty(kShowHintProperty, show);
    if (!show)
        installToolTipGate();
}

bool showsHint(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kShowHintProperty);
        if (v.isValid())
            return v.toBool();
    }
    return true;
}

HintHandler::HintHandler(Sink sink, QObject* parent) : QObject(parent), m_sink(std::move(sink)) {}

bool HintHandler::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Enter || type == QEvent::Leave) && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Entering a widget puts the mouse over it; leaving one puts it over
        // the parent, unless an enter follows. Qt sends a whole chain of leave
        // and enter events for one move, so the outcome is settled once, after
        // the chain: the status line changes once and only when the hint does.
        m_target = type == QEvent::Enter ? w : (w->isWindow() ? nullptr : w->parentWidget());
        if (!m_pending) {
            m_pending = true;
            QMetaObject::invokeMethod(this, &HintHandler::settle, Qt::QueuedConnection);
        }
    }
    return false;
}

void HintHandler::settle()
{
    m_pending = false;
    const QString h = nearestHint(m_target);
    if (h == m_current)
        return;
    m_current = h;
    if (m_sink)
        m_sink(longHint(h));
}

} // namespace crix
