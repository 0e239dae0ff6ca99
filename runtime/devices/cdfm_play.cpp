// The real-time play engine's status calls. SS_Abort is complete; SS_Play and
// SS_CDDA are stand-ins that answer like an unserved code until the play
// engine lands here.
#include "host/log.h"
#include "runtime/devices/cdfm.h"
#include "runtime/os9/errors.h"

u32 cdfm_ss_play(u32) {
    log_print(LOG_NORMAL, "cdfm: unknown setstat %x", SS_PLAY);
    return E_UNKSVC;
}

u32 cdfm_ss_cdda(u32) {
    log_print(LOG_NORMAL, "cdfm: unknown setstat %x", SS_CDDA);
    return E_UNKSVC;
}

void cdfm_ss_abort(u32 handle) {
    if (g_cdfm.play.active) {
        if (g_log_level >= LOG_TRACE) log_print(LOG_TRACE, "SS_Abort");
        g_cdfm.play.active = 0;
    }
    if (g_cdfm.cdda.active && g_cdfm.cdda.handle == handle) g_cdfm.cdda.active = 0;
}
