#pragma once
// What the tools window asks of the desktop, each behind a function a test
// can replace: the folder and file choosers and the clock that names backups.

#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

namespace tools {

// A chooser returns the chosen folder or file, "" when the user cancelled.
using Chooser = std::function<QString(QWidget* parent, const QString& caption, const QString& start)>;

// The folder dialog; the folder comes back without a trailing "/".
QString chooseFolder(QWidget* parent, const QString& caption, const QString& start);
// The dialog that picks a backup file of the plan database (it must exist).
QString chooseBackupFile(QWidget* parent, const QString& caption, const QString& start);
QDateTime now();

void setFolderChooserForTesting(Chooser chooser);
void setFileChooserForTesting(Chooser chooser);
void setClockForTesting(std::function<QDateTime()> clock);

} // namespace tools
