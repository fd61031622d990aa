/*
 * Shows the "Reloading Document" dialog and advances its bar on a timer until it closes itself.
 * The constructor builds the label and bar and starts the timer at once. TimerTimer adds kStep to
 * its own counter and closes the dialog once the counter passes kCloseAbove. showEvent centres the
 * window. The static helpers give the shared look, and reloadBehind runs a reload and then shows
 * the dialog modally.
 */
#include "uProgressBar3.h"

#include "hints/Hints.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Zero means new dialogs use kInterval. It is read only in the constructor, so a change applies to
// dialogs created afterwards.
int g_testInterval = 0;
}

TfrmProgressBar3::TfrmProgressBar3(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmProgressBar3"));
    setWindowTitle(QStringLiteral("Reloading Document"));
    setModal(true);
    applyProgressLook(this);

    lblReport = new QLabel(QStringLiteral("Reloading document . . . "), this);
    lblReport->setObjectName(QStringLiteral("lblReport"));
    lblReport->setTextFormat(Qt::PlainText); // ampersands shown as typed
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(m_position);
    ProgressBar->setTextVisible(false);
    ProgressBar->setCursor(Qt::WaitCursor);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(4);
    layout->addWidget(lblReport);
    layout->addWidget(ProgressBar);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(g_testInterval > 0 ? g_testInterval : kInterval);
    connect(Timer, &QTimer::timeout, this, &TfrmProgressBar3::TimerTimer);
    Timer->start();
}

void TfrmProgressBar3::TimerTimer()
{
    m_position += kStep;
    // Only the displayed value is clamped to the bar's maximum of 100, while m_position keeps its
    // own unclamped count.
    ProgressBar->setValue(std::min(m_position, ProgressBar->maximum()));
    // For a dialog running under exec, close() ends that modal loop and returns control to
    // reloadBehind.
    if (m_position > kCloseAbove)
        close();
}

void TfrmProgressBar3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centring happens after the base show, so the window already has its fixed 572 x 46 size.
    centreOnScreen(this);
}

void TfrmProgressBar3::applyProgressLook(QDialog* window)
{
    window->setFixedSize(572, 46);
    window->setCursor(Qt::WaitCursor);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(8);
    window->setFont(f);
    crix::setHint(window, QStringLiteral("Cancel|Cancel current report task."));
}

void TfrmProgressBar3::centreOnScreen(QWidget* window)
{
    // Falls back to the primary screen when the window has no screen yet; with neither, the window
    // is left where it is.
    if (QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // For an available area from (0,0) to 1919 x 1039, the centre is (959,519); subtracting
        // (286,23) moves the window to (673,496).
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
    }
}

void TfrmProgressBar3::reloadBehind(QWidget* owner, const std::function<void()>& reload)
{
    // The dialog is a child of owner, so the QPointer turns null if owner destroys it during
    // reload. The guard deletes it on every exit, including exceptions, and deleting a null
    // pointer does nothing.
    QPointer<TfrmProgressBar3> progress = new TfrmProgressBar3(owner);
    const auto release = qScopeGuard([&progress] { delete progress.data(); });
    QPointer<QWidget> self(owner);
    // Ticks reach TimerTimer only while an event loop runs, for example the nested loop of a
    // message shown during the reload.
    reload();
    // If reload destroyed the owner or the dialog, exec is skipped.
    if (self && progress)
        progress->exec();
}

void TfrmProgressBar3::setIntervalForTesting(int ms)
{
    g_testInterval = ms;
}
