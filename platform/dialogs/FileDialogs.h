#pragma once
// The file-open and file-save dialogs of the desktop, behind functions a test
// can replace:
// a test scripts the answer (a path, or "" for Cancel) and sees what would
// have been asked.

#include <QString>
#include <functional>

class QWidget;

namespace crix {

struct OpenFileRequest {
    QString title;
    QString filter;        // "Adobe PDF Files (*.pdf)"
    QString defaultSuffix; // added to a typed name without one
    QString start;         // folder (or file) the dialog opens at; "" for the last one used
};

// Shows the dialog: the chosen file, which exists, with its full path; ""
// when the user cancelled.
QString chooseOpenFile(QWidget* parent, const OpenFileRequest& request);

using OpenFileChooser = std::function<QString(QWidget* parent, const OpenFileRequest& request)>;
// Every chooseOpenFile() goes to the chooser instead of the screen; an empty
// chooser brings the dialog back.
void setOpenFileChooserForTesting(OpenFileChooser chooser);

struct SaveFileRequest {
    QString title;
    QString filter;        // "Adobe PDF Files (*.pdf)"
    QString defaultSuffix; // added to a typed name without one
    QString start;         // folder (or file) the dialog opens at
};

// Shows the save dialog, which asks before it overwrites a file and accepts
// only a file in an existing folder: the chosen file with its full path; ""
// when the user cancelled.
QString chooseSaveFile(QWidget* parent, const SaveFileRequest& request);

using SaveFileChooser = std::function<QString(QWidget* parent, const SaveFileRequest& request)>;
void setSaveFileChooserForTesting(SaveFileChooser chooser);

} // namespace crix
