// The audio device: sound maps, ADPCM decoding, the mixer and the field pump.
#pragma once

struct SerialStream;

// Allocates the mixer's rings and opens the host's audio output.
void audio_init();

// The audio section of a snapshot.
void audio_serialize(SerialStream* s);
