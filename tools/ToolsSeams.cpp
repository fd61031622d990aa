/*
 * Routes the tools window's folder dialog, backup-file dialog and clock through replaceable
 * functions held in function-local statics. Each public call uses the replacement when one is set
 * and otherwise falls back to QFileDialog or the system clock. Passing an empty function to a
 * setter restores the default.
 */
#include "ToolsSeams.h"

#include <QDir>
#include <QFileDialog>

namespace tools {

namespace {

Chooser& folderChooser()
{
    static Chooser c;
    return c;
}

Chooser& fileChooser()
{
    static Chooser c;
    return c;
}

std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> c;
    return c;
}

} // namespace

QString chooseFolder(QWidget* parent, const QString& caption, const QString& start)
{
    // A replacement gets the same arguments, and its result is returned as it is, without the path
    // cleanup below.
    if (folderChooser())
        return folderChooser()(parent, caption, start);
    const QString folder = QFileDialog::getExistingDirectory(parent, caption, start);
    // The dialog gives the root as "/", every other folder without a slash.
    return folder.isEmpty() || folder == QLatin1String("/") ? folder : QDir::cleanPath(folder);
}

QString chooseBackupFile(QWidget* parent, const QString& caption, const QString& start)
{
    if (fileChooser())
        return fileChooser()(parent, caption, start);
    QFileDialog dialog(parent, caption, start);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("CRIX database backups (*.mdb)"), QStringLiteral("All files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("mdb"));
    dialog.setOption(QFileDialog::ReadOnly, false);
    // Only an existing file can be chosen; cancelling, or accepting with nothing selected, returns
    // "".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QDateTime now()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

void setFolderChooserForTesting(Chooser chooser)
{
    folderChooser() = std::move(chooser);
}

void setFileChooserForTesting(Chooser chooser)
{
    fileChooser() = std::move(chooser);
}

void setClockForTesting(std::function<QDateTime()> clock_)
{
    clock() = std::move(clock_);
}

} // namespace tools
