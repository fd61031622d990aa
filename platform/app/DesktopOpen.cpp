#include "app/DesktopOpen.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>

namespace crix {

void openWithDesktop(const QString& path, QObject* context, std::function<void()> failed)
{
    // The opener may outlive the window that asked (a viewer it started in
    // the foreground); the application keeps it until it ends.
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QPointer<QObject> asker(context);
    auto tell = [asker, failed = std::move(failed)] {
        if (asker && failed)
            failed();
    };
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, tell](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        opener->deleteLater();
        tell();
    }, Qt::QueuedConnection); // told after the caller has finished, as a late failure is
    QObject::connect(opener, &QProcess::finished, opener, [opener, tell](int code, QProcess::ExitStatus status) {
        opener->deleteLater();
        // An opener killed as the program closes has not failed to open.
        if (status == QProcess::NormalExit && code != 0)
            tell();
    });
    opener->start(QStringLiteral("xdg-open"), {path});
}

} // namespace crix
