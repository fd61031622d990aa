/*
 * Shows help topics, one HTML file per context beside the help file, in a single help window built
 * on first use and rebuilt after it is closed. F1 anywhere in the application goes through an
 * application-wide filter, which looks up the context of the focused widget or its ancestors and
 * falls back to a registered callback. A test handler, when set, takes every topic instead of the
 * window.
 */
#include "help/Help.h"

#include "app/Colours.h"
#include "app/Guard.h"
#include "app/Screens.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace crix {

namespace {
// Shared by topicPath() and showContext(); empty until setHelpFile() is called.
QString g_helpFile;
std::function<void(int)> g_handler;
std::function<int()> g_fallback;
// Goes null when the window is closed, because it deletes itself on close, so the next topic
// builds a fresh window.
QPointer<QWidget> g_window;

class F1Filter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            // Runs through guarded() so that a failure while showing help does not escape from the
            // event filter.
            guarded([watched] {
                QWidget* w = QApplication::focusWidget();
                if (!w)
                    w = qobject_cast<QWidget*>(watched);
                int context = nearestHelpContext(w);
                // Nothing with a topic has the focus (the window that had it
                // was just closed): the topic of what is on screen.
                if (context <= 0 && g_fallback)
                    context = g_fallback();
                Help::showContext(context);
            });
            // F1 is consumed here, so the focused widget never receives it.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Returns the existing help window, or creates, places and remembers a new one.
QWidget* helpWindow()
{
    if (!g_window) {
        auto* w = new QWidget(nullptr, Qt::Window);
        w->setObjectName(QStringLiteral("frmHelp"));
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowTitle(QStringLiteral("CRIX Help"));
        // The topics are written in colours for white.
        useWhitePalette(w);
        auto* browser = new QTextBrowser(w);
        browser->setObjectName(QStringLiteral("rvHelpTopic"));
        browser->setOpenExternalLinks(true);
        auto* layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser);
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), w);
        close->setContext(Qt::WindowShortcut);
        QObject::connect(close, &QShortcut::activated, w, &QWidget::close);
        // It opens on the right of the screen the user works on, beside the
        // navigation tree and the page rather than over them.
        const QWidget* active = QApplication::activeWindow();
        const QRect area = availableGeometryAt(active ? active->geometry().center() : availableGeometry().center());
        QRect wanted(0, 0, 560, 480);
        // With no screen area known, the window keeps its requested 560 by 480 size at the origin
        // and placeWindow() decides from there.
        if (!area.isEmpty())
            wanted.moveTopRight(QPoint(area.right() - 24, area.top() + 60));
        placeWindow(w, wanted, wanted.center());
        g_window = w;
    }
    return g_window;
}
} // namespace

void Help::setHelpFile(const QString& path)
{
    g_helpFile = path;
}

QString Help::helpFile()
{
    return g_helpFile;
}

QString Help::topicPath(int context)
{
    const QString folder = QFileInfo(g_helpFile).path();
    // The topic's name is the context number: with a help file in folder h, context 42 gives
    // h/42.html.
    return folder + QStringLiteral("/%1.html").arg(context);
}

void Help::showContext(int context)
{
    // A test handler takes the topic instead, and no window is created.
    if (g_handler) {
        g_handler(context);
        return;
    }
    QWidget* w = helpWindow();
    auto* browser = w->findChild<QTextBrowser*>(QStringLiteral("rvHelpTopic"));
    const QString path = topicPath(context);
    // A missing topic still opens the window, with text naming the context and the folder
    // searched.
    if (QFile::exists(path)) {
        browser->setSource(QUrl::fromLocalFile(path));
    } else {
        browser->setPlainText(QStringLiteral("The help topic %1 could not be found in the help folder:\n%2")
                                  .arg(context)
                                  .arg(QFileInfo(path).path()));
    }
    w->show();
    w->raise();
    w->activateWindow();
}

void Help::installF1Handler()
{
    // Static, so the filter is installed once per process; a call made before the application
    // object exists does nothing, and a later call installs it.
    static F1Filter* filter = nullptr;
    if (!filter && qApp) {
        filter = new F1Filter(qApp);
        qApp->installEventFilter(filter);
    }
}

void Help::setFallbackContext(std::function<int()> fallback)
{
    g_fallback = std::move(fallback);
}

void Help::setHandlerForTesting(std::function<void(int)> handler)
{
    g_handler = std::move(handler);
}

void setHelpContext(QWidget* widget, int context)
{
    widget->setProperty("helpContext", context);
}

int helpContext(const QWidget* widget)
{
    // A widget without the property yields an invalid variant, which reads as 0.
    return widget ? widget->property("helpContext").toInt() : 0;
}

int nearestHelpContext(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const int c = helpContext(w);
        // Only positive contexts count; 0 or a negative value passes on to the parent.
        if (c > 0)
            return c;
    }
    return 0;
}

} // namespace crix
