// Audio output (wave-out) and the WAV recording.
#pragma once

// --wav: opens the WAV recording at `path` at once.
void host_wav_open(const char* path);
