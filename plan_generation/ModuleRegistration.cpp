// Registers this deliverable's string table, figures and images when it loads.
#include "resources/ModuleResources.h"

static const crix::ModuleRegistrar registrar("crix_part3");
