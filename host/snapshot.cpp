#include "host/snapshot.h"

#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/audio.h"
#include "runtime/devices/cdfm.h"
#include "runtime/devices/video.h"
#include "runtime/os9/ext.h"
#include "runtime/os9/os9.h"

const StateSerializer SERIALIZER_ORDER[] = {
    cpu_serialize,    // registers and the guest memory in use
    os9_serialize,    // the kernel block
    video_serialize,  // display control, planes, cursor and pointer
    audio_serialize,  // audio device and mixer
    cdfm_serialize,   // open CD files, play and CD-DA state
    ext_serialize,    // driver extensions and their alarms
};
const int SERIALIZER_COUNT = sizeof SERIALIZER_ORDER / sizeof SERIALIZER_ORDER[0];

void state_save_machine(SerialStream* s) {
    state_stream_begin_save(s);
    for (StateSerializer serialize : SERIALIZER_ORDER) serialize(s);
}

int state_load_slot(SerialStream* s) {
    state_stream_begin_load(s);
    // Every section loads into its component's scratch and is checked; only
    // when all of them passed does the machine change, as a whole.
    s->deferring = 1;
    for (StateSerializer serialize : SERIALIZER_ORDER) {
        serialize(s);
        if (s->error) break;
    }
    if (!s->error) state_stream_run_commits(s);
    state_stream_end_load(s);
    return s->error ? -1 : 0;
}
