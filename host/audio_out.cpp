// STAND-IN until audio output lands: there is no sound to record, so --wav
// opens nothing.
#include "host/audio_out.h"

void host_wav_open(const char*) {}
