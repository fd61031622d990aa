#pragma once
// Where the spelling dictionaries are. The main dictionary is a Hunspell pair
// (<language>.aff and <language>.dic), looked for first in the program's own
// dictionaries folder and then in the system's; the Dictionary setting picks
// its language. The custom dictionary CRIX.dic ships in the program's folder
// (read only), and the words a user adds go to a word list of their own in
// their data folder.

#include <QString>
#include <QStringList>

namespace crix::dictionaries {

// The language of a Dictionary value: 0 US English, 1 UK English, 2 Spanish,
// 3 French, 4 German; any other value UK English.
QString language(int dictionary);

// The Dictionary setting. When it is missing or not a whole number, 1 is
// written back and returned; any other value is returned as stored (a value
// outside 0..4 stays in the settings and means UK English).
int readSetting();

// The folders searched for a main dictionary, in order: programLocation +
// "dictionaries/", then the system's Hunspell folders.
QStringList folders(const QString& programLocation);

// The .dic file of the language in the first folder holding both its .aff and
// its .dic; "" when there is none.
QString find(const QString& language, const QStringList& folders);

// The shipped custom dictionary: programLocation + "dictionaries/CRIX.dic".
QString customPath(const QString& programLocation);

// The user's own word list, in their data folder.
QString userWordListPath();

// Test seam: the system folders searched after the program's (an empty list
// restores the real ones).
void setSystemFoldersForTesting(const QStringList& folders);

} // namespace crix::dictionaries
