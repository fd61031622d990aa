// Registers this deliverable's string table, figures and images, and its part
// window, when it loads.
#include "uPart4.h"
#include "uPartModules.h"

#include "resources/ModuleResources.h"

static const crix::ModuleRegistrar registrar("crix_part4");
static const TPartModuleRegistrar part(4, {[]() -> TfrmPart* { return frmPart4 = new TfrmPart4; },
                                            []() -> TfrmPart* { return frmPart4; }, [] { frmPart4 = nullptr; }});
