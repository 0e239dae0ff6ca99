// STAND-IN until the audio device lands: no sound maps, no mixing, no output;
// the snapshot section is empty.
#include "runtime/devices/audio.h"

void audio_init() {}

void audio_serialize(SerialStream*) {}
