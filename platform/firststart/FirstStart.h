#pragma once
// There is no installer: at every start, before the main window exists, the
// program fills in each setting the user lacks with its packaged default from
// the table of settings (never overwriting a value), creates the data, report,
// backup and update folders, and puts the delivered plan database in place when there
// is none. Running at every start also repairs later gaps. What cannot be done
// is told to the user once (UserNotices); settings that cannot be saved stay
// in memory for the session.
//
// The program's own folder is worked out from the running program at every
// start, so a program that was moved, rebuilt elsewhere or installed again
// finds its help, appendices and narration: ProgramLocation, and the settings
// that were left at their default under it (MP3Location), follow it. A stored
// folder is kept only where it holds the program's files and the running
// program's folder does not.

#include <QString>
#include <QStringList>

namespace crix {

struct FirstStartResult {
    QStringList filled;   // names of the settings that were missing
    QStringList moved;    // names of the settings that followed the program to its folder
    QStringList problems; // what could not be done, in words for the user (also in UserNotices)
};

class FirstStart {
public:
    // programFolder: the program's data folder (help/, database/), ending
    // with "/".
    static FirstStartResult run(const QString& programFolder);
    // The program's data folder of the program binary in binFolder.
    static QString programFolderFor(const QString& binFolder);
    // Expands the placeholders of a defaults value.
    static QString expand(const QString& value, const QString& programFolder);
    // True when folder holds the program's data files (its help and its
    // delivered plan database).
    static bool holdsProgramFiles(const QString& folder);
};

} // namespace crix
