// The program: prepares the user's settings and data, then shows the main
// window and runs the event loop.

#include "uAppException.h"
#include "uMain.h"
#include "crixSpeedButton.h"
#include "OrganizationName.h"

#include "app/CrixApplication.h"
#include "core/Allocator.h"
#include "core/MessageDlg.h"
#include "dialogs/MessageDialog.h"
#include "firststart/FirstStart.h"
#include "resources/ModuleResources.h"
#include "settings/Settings.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {
// The smoke test asks the program to photograph its first page and quit.
void armSmokeScreenshot(TfrmMainCRIX* w)
{
    const QString target = qEnvironmentVariable("CRIX_SMOKE_SCREENSHOT");
    if (target.isEmpty())
        return;
    QObject::connect(w, &TfrmMainCRIX::pageShown, w, [w, target](int part, int pageId) {
        std::printf("smoke: page loaded %d %d\n", part, pageId);
        int buttons = 0;
        for (int p = 1; p <= 5; ++p)
            buttons += w->partButton(p) && w->partButton(p)->isVisible() ? 1 : 0;
        std::printf("smoke: part buttons %d\n", buttons);
        std::fflush(stdout);
        QTimer::singleShot(300, w, [w, target] {
            w->grab().save(target);
            qApp->quit();
        });
    }, Qt::SingleShotConnection);
}
// The start-up benchmark asks the program to quit once its first page is on
// screen; it reads the steady clock of that moment, and the processor time
// spent until then, from the output, so the time the program takes to end is
// not counted. The moment is the end of the first paint of the window with
// the page in it (a paint is asked for as the page is shown; the window may
// not be on screen yet then, and is painted when it is).
class FirstPagePainted : public QObject {
public:
    explicit FirstPagePainted(TfrmMainCRIX* w) : QObject(w), m_window(w)
    {
        QObject::connect(w, &TfrmMainCRIX::pageShown, this, [this](int part, int pageId) {
            m_part = part;
            m_page = pageId;
            m_window->installEventFilter(this);
            m_window->update();
        }, Qt::SingleShotConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            m_window->removeEventFilter(this);
            // The window's children are painted after it, in the same pass.
            QTimer::singleShot(0, this, [this] {
                timespec cpu{};
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
                std::printf("painted %lld part %d page %d cpu %lld\n",
                            static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()),
                            m_part, m_page, static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    TfrmMainCRIX* m_window;
    int m_part = 0;
    int m_page = 0;
};

void armQuitOnFirstPage(TfrmMainCRIX* w)
{
    if (!qEnvironmentVariableIsEmpty("CRIX_QUIT_ON_FIRST_PAGE"))
        new FirstPagePainted(w);
}

// The icon of every window of the program, in the sizes compiled in (the
// window manager picks the one it shows).
QIcon programIcon()
{
    QIcon icon;
    for (int size : {CRIX_WINDOW_ICON_SIZES}) {
        const QImage img = crix::ModuleResources::image(QStringLiteral("crix"), QStringLiteral("crixIcon%1").arg(size));
        if (!img.isNull())
            icon.addPixmap(QPixmap::fromImage(img));
    }
    return icon;
}

// The start tests read the program's messages from its output: each is
// written there on one line and closed unanswered (None, taken as No or OK).
void armSmokeMessages()
{
    if (qEnvironmentVariableIsEmpty("CRIX_SMOKE_MESSAGES"))
        return;
    crix::setMessageHandler([](const crix::MessageRecord& m) {
        std::printf("smoke: message %s\n", qPrintable(crix::displayText(m.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        std::fflush(stdout);
        return crix::MsgResult::None;
    });
}
} // namespace

int main(int argc, char** argv)
{
    // Before anything has grown the heap.
    crix::tuneAllocator();
    crix::CrixApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("CRIX"));
    app.setOrganizationName(QStringLiteral("Harbex"));
    app.setApplicationDisplayName(QStringLiteral("CRIX 3"));
    // The desktop's menu entry (share/applications/crix.desktop) and the
    // window it starts belong together.
    app.setDesktopFileName(QStringLiteral("crix"));
    app.setWindowIcon(programIcon());

    armSmokeMessages();
    // Errors before the main window exists are recorded too.
    crix::CrixApplication::setExceptionHandler(TAppException([] {
        return TAppErrorContext{crix::Settings().value(crix::setting::ProgramLocation), 0, 0};
    }).handler());

    // What the first start could not do is told by the main window, in one
    // message with whatever else its own start-up finds.
    const crix::FirstStartResult first =
        crix::FirstStart::run(crix::FirstStart::programFolderFor(QCoreApplication::applicationDirPath()));

    TfrmMainCRIX w;
    // The organisation's name is asked once, over the main window with its
    // first page on screen. The smoke test answers it itself.
    QObject::connect(&w, &TfrmMainCRIX::pageShown, &w, [&w, filled = first.filled] {
        const QString smoke = qEnvironmentVariable("CRIX_SMOKE_ORGANIZATION");
        crix::OrganizationQuestion ask = crix::askOrganizationName;
        if (!smoke.isEmpty())
            ask = [smoke](QWidget*) {
                std::printf("smoke: organization asked\n");
                std::fflush(stdout);
                return std::optional<QString>(smoke);
            };
        if (smoke.isEmpty())
            QTimer::singleShot(0, &w, [&w, filled, ask] { crix::settleOrganizationName(filled, &w, ask); });
        else
            crix::settleOrganizationName(filled, &w, ask);
    }, Qt::SingleShotConnection);
    armSmokeScreenshot(&w);
    armQuitOnFirstPage(&w);
    w.show();
    return app.exec();
}
