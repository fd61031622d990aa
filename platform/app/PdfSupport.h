#pragma once
// Whether PDF documents can be shown inside the program. The viewer is built
// in, so it is available unless a test says otherwise.

namespace crix {

class PdfSupport {
public:
    static bool viewerAvailable();
    static void setViewerAvailableForTesting(bool available);
};

} // namespace crix
