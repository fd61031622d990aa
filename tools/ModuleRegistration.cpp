// Registers this deliverable's string table, figures and images, and its part
// window, when it loads.
#include "uPart5.h"
#include "uPartModules.h"

#include "resources/ModuleResources.h"

static const crix::ModuleRegistrar registrar("crix_part5");
static const TPartModuleRegistrar part(5, {[]() -> TfrmPart* { return frmPart5 = new TfrmPart5; },
                                            []() -> TfrmPart* { return frmPart5; }, [] { frmPart5 = nullptr; }});
