// Registers this deliverable's string table, figures and images, and its part
// window, when it loads.
#include "uPart3.h"
#include "uPartModules.h"

#include "resources/ModuleResources.h"

static const crix::ModuleRegistrar registrar("crix_part3");
static const TPartModuleRegistrar part(3, {[]() -> TfrmPart* { return frmPart3 = new TfrmPart3; },
                                            []() -> TfrmPart* { return frmPart3; }, [] { frmPart3 = nullptr; }});
