// Registers this deliverable's string table, figures and images, and its part
// window, when it loads.
#include "uPart2.h"
#include "uPartModules.h"

#include "resources/ModuleResources.h"

static const crix::ModuleRegistrar registrar(CRIX_MODULE);
static const TPartModuleRegistrar part(2, {[]() -> TfrmPart* { return frmPart2 = new TfrmPart2; },
                                           []() -> TfrmPart* { return frmPart2; }, [] { frmPart2 = nullptr; }});
