// Registers this deliverable's string table, figures and images, and its part
// window, when it loads.
#include "uPart1.h"
#include "uPartModules.h"

#include "resources/ModuleResources.h"

static const crix::ModuleRegistrar registrar("crix_part1");
static const TPartModuleRegistrar part(1, {[]() -> TfrmPart* { return frmPart1 = new TfrmPart1; },
                                            []() -> TfrmPart* { return frmPart1; }, [] { frmPart1 = nullptr; }});
