/*
 * Loads the program's own shared libraries from one folder, by default the folder of the binary
 * holding this code, found through dladdr. Each library stays loaded for good, and any failure
 * throws Error with the library-load message.
 */
#include "core/Libraries.h"

#include "core/CrixError.h"

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace crix {

namespace {

QString& folderForTesting()
{
    static QString folder;
    return folder;
}

void openLibrary(QLibrary& lib, const QString& what)
{
    // Loaded for good, its symbols visible to the libraries it loads in turn
    // (the error classes and type information they share with the program).
    lib.setLoadHints(QLibrary::ExportExternalSymbolsHint | QLibrary::PreventUnloadHint);
    if (!lib.load())
        throw Error(libraryLoadFailure(what, lib.errorString()));
}

} // namespace

QString libraryLoadFailure(const QString& what, const QString& detail)
{
    // The parts are separated by \r: what could not be loaded, the advice, then the loader's
    // detail in brackets.
    return QStringLiteral("CRIX could not load %1.\rThe program's files may be incomplete: install CRIX again.\r(%2)")
        .arg(what, detail);
}

QString libraryFolder()
{
    // A test folder, when set, replaces the lookup.
    if (!folderForTesting().isEmpty())
        return folderForTesting();
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&libraryFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

void setLibraryFolderForTesting(const QString& folder)
{
    folderForTesting() = folder;
}

void loadLibrary(const QString& name, const QString& what)
{
    QLibrary lib(libraryFolder() + QStringLiteral("/lib") + name + QStringLiteral(".so"));
    openLibrary(lib, what);
}

QFunctionPointer resolveFunction(const QString& name, const char* symbol, const QString& what)
{
    QLibrary lib(libraryFolder() + QStringLiteral("/lib") + name + QStringLiteral(".so"));
    openLibrary(lib, what);
    QFunctionPointer f = lib.resolve(symbol);
    // A symbol the library lacks throws the same message, with the resolver's error as the detail.
    if (!f)
        throw Error(libraryLoadFailure(what, lib.errorString()));
    return f;
}

} // namespace crix
