#pragma once
// The small rules of the settings pages that need no window: the tool-bar
// modes, the stored dictionary, where a dictionary's files are, and how a
// typed folder is stored.

#include <QString>
#include <QStringList>

class QAbstractButton;

namespace tools {

// The texts above the backup and restore edits.
extern const QString kBackupMemo;
extern const QString kRestoreMemo;

// Mode 1 (changes pending): Edit and the page's action off, Undo and Save
// on; mode 2 (idle) the other way round; any other mode changes nothing.
// action may be null.
void updateSettingsBar(int mode, QAbstractButton* edit, QAbstractButton* undo, QAbstractButton* save,
                       QAbstractButton* action);

// The Dictionary setting as the list shows it: 0..4; a value that is not a
// whole number is written back as 1, one outside 0..4 shows as 1 (UK English).
int storedDictionary();

// True when the spell checker would find the entry's dictionary (0 US English
// .. 4 German): its .aff and .dic in one of the folders it searches.
bool dictionaryAvailable(int entry, const QString& programLocation);

// A folder as it is stored: "" stays "", anything else is cleaned and ends
// with "/" (relative folders are taken from the home folder).
QString normalisedFolder(const QString& typed);

// The file that stands where the folder, or one of the folders above it,
// would have to be (so the folder can be neither used nor created); "" when
// there is none.
QString fileInTheWay(const QString& folder);

} // namespace tools
