#include "docking/DockPanel.h"

#include "app/Screens.h"

#include <QPainter>
#include <QVBoxLayout>

namespace crix {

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
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawText(rect(), Qt::AlignCenter, m_caption);
}

} // namespace crix
