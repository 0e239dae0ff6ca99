// The module files, besides the main module, whose translations were made for
// fixed guest addresses. Every other module file goes to the guest heap.
#include "runtime/os9/modules.h"

const KnownModuleTable KNOWN_MODULES = {{
    // file name       load address                  room up to the next fixed region
    {"CMDS/cdi_bp",    GUEST_DISPLAY_SERVICES_BASE,  GUEST_MAIN_MODULE_BASE - GUEST_DISPLAY_SERVICES_BASE},
    {"cdi_bumper",     GUEST_INTRO_PLAYER_BASE,      GUEST_DISPLAY_SERVICES_BASE - GUEST_INTRO_PLAYER_BASE},
    {nullptr,          0,                            0},
}};
