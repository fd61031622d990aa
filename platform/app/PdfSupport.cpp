/*
 * Keeps one process-wide flag, true at start, that only the test setter changes.
 */
#include "app/PdfSupport.h"

namespace crix {

namespace {
bool g_available = true;
}

bool PdfSupport::viewerAvailable()
{
    return g_available;
}

void PdfSupport::setViewerAvailableForTesting(bool available)
{
    g_available = available;
}

} // namespace crix
