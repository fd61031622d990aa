#pragma once
// The program's own libraries that are not needed to show the first page (the
// parts other than the one shown, the media player of the narration, printing,
// the spell checker's Hunspell) are opened when first used rather than at
// start: the dynamic loader then maps and relocates only what the first page
// needs. Safe on any thread.

#include <QFunctionPointer>
#include <QString>

namespace crix {

// Opens lib<name>.so from the folder the program's libraries are in (the
// folder of this library). A library already loaded, by the program's own
// link or by an earlier call, is not opened again. Throws Error, naming what
// could not be loaded, when the file is missing or cannot be loaded.
void loadLibrary(const QString& name, const QString& what);

// The function exported under symbol by lib<name>.so, loading it first;
// throws as loadLibrary does, and when the library has no such function.
QFunctionPointer resolveFunction(const QString& name, const char* symbol, const QString& what);

// The message of a library that could not be loaded.
QString libraryLoadFailure(const QString& what, const QString& detail);

// The folder of the program's libraries.
QString libraryFolder();

// Test seam: where the libraries are looked for instead (an empty folder
// restores the program's own).
void setLibraryFolderForTesting(const QString& folder);

} // namespace crix
