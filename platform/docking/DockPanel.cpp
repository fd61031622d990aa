#include "docking/DockPanel.h"

#include "app/Colours.h"

#include "app/Screens.h"
#include "messages/DelayTimer.h"

#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace crix {

namespace {

// Keeps a floating window wholly on the screen it was dropped on. The window
// manager moves it where the pointer lets go, which can leave its title bar
// and its buttons past the screen's edge; once it has come to rest it is
// moved back, and cut down if it is larger than the screen.
class FloatKeeper : public QObject {
public:
    explicit FloatKeeper(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("FloatKeeper"));
        m_rest.setInterval(300);
        connect(&m_rest, &DelayTimer::timeout, this, [this] { keep(); });
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize
                                    || event->type() == QEvent::Show))
            m_rest.start();
        return false;
    }

private:
    void keep()
    {
        if (!m_window || !m_window->isWindow() || !m_window->isVisible())
            return;
        // The screen of the drop is where the pointer let go, while it is
        // still on the window; else the one that holds most of the window.
        const QRect frame = m_window->frameGeometry();
        QPoint drop = QCursor::pos();
        if (!frame.contains(drop))
            drop = frame.center();
        placeWindow(m_window, m_window->geometry(), drop);
    }

    QPointer<QWidget> m_window;
    DelayTimer m_rest;
};

} // namespace

DockPanel::DockPanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFocusPolicy(Qt::TabFocus);
}

void DockPanel::dock(QWidget* window)
{
    if (!window)
        return;
    delete window->findChild<QObject*>(QStringLiteral("FloatKeeper"), Qt::FindDirectChildrenOnly);
    if (window->parentWidget() != this) {
        const bool wasVisible = window->isVisible();
        window->setParent(this, Qt::Widget);
        layout()->addWidget(window);
        if (wasVisible)
            window->show();
    }
    window->show();
}

QWidget* DockPanel::dockedWindow() const
{
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // A closed window waiting for its deletion is hidden: it no longer
        // counts as docked.
        if (w && !w->isWindow() && !w->isHidden())
            return w;
    }
    return nullptr;
}

void DockPanel::undock(QWidget* window, const QPoint& dropPoint)
{
    if (!isDocked(window))
        return;
    const QRect global(window->mapToGlobal(QPoint(0, 0)), window->size());
    window->setParent(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    // On the screen where it was dropped, wholly inside what that screen
    // shows, title bar included.
    placeWindow(window, global, dropPoint);
    if (!window->findChild<QObject*>(QStringLiteral("FloatKeeper"), Qt::FindDirectChildrenOnly))
        new FloatKeeper(window);
    window->show();
}

void DockPanel::undock(QWidget* window)
{
    if (window)
        undock(window, window->mapToGlobal(window->rect().center()));
}

bool DockPanel::isDocked(const QWidget* window)
{
    return window && qobject_cast<const DockPanel*>(window->parentWidget()) && !window->isWindow();
}

void DockPanel::setCaption(const QString& caption)
{
    if (m_caption != caption) {
        m_caption = caption;
        update();
    }
}

void DockPanel::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_caption.isEmpty() || dockedWindow())
        return;
    QPainter p(this);
    p.setPen(greyText());
    p.drawText(rect(), Qt::AlignCenter, m_caption);
}

} // namespace crix
