/*
 * Sets glibc's mmap and trim limits once, unless environment variables already set them, and
 * reports in words which limits hold. On other C libraries, tuning and trimming do nothing.
 */
#include "core/Allocator.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace crix {

namespace {

constexpr int kTrimThreshold = 64 << 20;
constexpr int kMmapThreshold = 32 << 20;

bool setFromOutside()
{
    return std::getenv("MALLOC_TRIM_THRESHOLD_") || std::getenv("MALLOC_MMAP_THRESHOLD_")
        || std::getenv("GLIBC_TUNABLES");
}

bool g_tuned = false;

} // namespace

void tuneAllocator()
{
#if defined(__GLIBC__)
    if (g_tuned || setFromOutside())
        return;
    // Setting either stops glibc moving both limits with what was freed.
    g_tuned = mallopt(M_MMAP_THRESHOLD, kMmapThreshold) == 1 && mallopt(M_TRIM_THRESHOLD, kTrimThreshold) == 1;
#endif
}

QString allocatorSettings()
{
    if (g_tuned)
        return QStringLiteral("the program's own: heap trimmed above %1 MB free, blocks of %2 MB and more mapped")
            .arg(kTrimThreshold >> 20)
            .arg(kMmapThreshold >> 20);
    if (setFromOutside())
        return QStringLiteral("set by the environment");
    return QStringLiteral("the C library's defaults");
}

void releaseFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace crix
