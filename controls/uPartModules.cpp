/*
 * Keeps the three functions each part's library registered, and loads that library the first time
 * a part is asked for. Every lookup checks the part number and whether create was registered, so
 * an unloaded or out-of-range part gives nullptr or does nothing. load is the only step that may
 * throw.
 */
#include "uPartModules.h"

#include "uPartTable.h"

#include "core/Libraries.h"
#include "core/CrixError.h"

#include <array>

namespace partmodules {

namespace {
// Six slots, so the part number 1..5 indexes the array directly; slot 0 stays empty.
std::array<TPartModule, 6>& modules()
{
    static std::array<TPartModule, 6> m;
    return m;
}

bool valid(int part)
{
    return part >= 1 && part <= 5;
}
} // namespace

void registerPart(int part, TPartModule module)
{
    if (valid(part))
        modules()[part] = std::move(module);
}

bool isLoaded(int part)
{
    return valid(part) && modules()[part].create != nullptr;
}

void load(int part)
{
    if (!valid(part) || isLoaded(part))
        return;
    // Loading the library runs its registrar.
    const QString what =
        QStringLiteral("\"%1\"").arg(QString::fromUtf8(partInfo(part).buttonHint).section(QLatin1Char('|'), 0, 0));
    // For part 3 the library is crix_part3; its registrar must fill the slot, or the check below
    // throws.
    const QString library = QStringLiteral("crix_part%1").arg(part);
    crix::loadLibrary(library, what);
    if (!isLoaded(part))
        throw crix::Error(crix::libraryLoadFailure(what, QStringLiteral("lib%1.so holds no part window").arg(library)));
}

TfrmPart* window(int part)
{
    return isLoaded(part) ? modules()[part].window() : nullptr;
}

TfrmPart* create(int part)
{
    load(part);
    return isLoaded(part) ? modules()[part].create() : nullptr;
}

void forget(int part)
{
    if (isLoaded(part))
        modules()[part].forget();
}

} // namespace partmodules
