// Sound maps and the audio driver's status calls: creating and releasing
// maps, starting one with a single queue slot behind it, its exact end,
// stopping, the progress query and SC_Atten.
#include <algorithm>

#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/audio.h"
#include "runtime/devices/cdfm.h"
#include "runtime/devices/device_status.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/timer.h"

// Sound-map functions (D2.w of SS_SM).
constexpr u32 SM_CREAT = 0;
constexpr u32 SM_OUT = 1;
constexpr u32 SM_OFF = 2;
constexpr u32 SM_CLOSE = 3;
constexpr u32 SM_RELEASE = 4;
constexpr u32 SM_STAT = 1;  // getstat: progress

// The guest SoundMapHeader, 48 bytes, zero but for:
//
//   offset  width  field
//   0       u16    map id
//   10      u32    buffer address
//   14      u32    buffer size in bytes (groups x 128)
//   26      u16    number of sound groups
//   30      u8     coding byte
//
// Written once at creation and never read back.
//
// The guest SmStatusBlock given to SM_Out: u16 status at 0 (bit 0 of byte 1
// is set when the map is done), u16 signal at 2.

static u32 function_code() { return g_cpu.d[2] & 0xFFFF; }

static bool map_in_use(u32 id) { return id >= 1 && id < SOUND_MAP_COUNT && g_audio.maps[id].in_use; }

void audio_sm_complete(u32 status_block, u32 pid) {
    if (status_block == 0) return;
    mem_write8(status_block + 1, mem_read8(status_block + 1) | 1);
    const u32 signal = mem_read16(status_block + 2);
    if (signal) os9_queue_signal(pid, signal);
}

// The smallest t whose sample index reaches the end sample, counted in whole
// seconds and the rest, so that no product overflows.
s64 audio_next_sm_end() {
    const SoundMapPlayback& p = g_audio.playing;
    if (!p.active) return TIME_NEVER;
    const s64 end = p.start_sample + p.sample_count;
    if (end <= 0) return 0;
    return end / AUDIO_RATE * COUNTS_PER_SECOND + (end % AUDIO_RATE * COUNTS_PER_SECOND + (AUDIO_RATE - 1)) / AUDIO_RATE;
}

void audio_sm_end_event() {
    AudioState& a = g_audio;
    while (a.playing.active) {
        const s64 end = a.playing.start_sample + a.playing.sample_count;
        if (audio_now_sample() < end) return;
        audio_mix(end);
        const u32 status_block = a.playing.status_block;
        const u32 pid = a.playing.pid;
        a.playing.active = 0;
        if (a.queued.active) {
            a.playing.map_id = a.queued.map_id;
            a.playing.status_block = a.queued.status_block;
            a.playing.pid = a.queued.pid;
            a.queued.active = 0;
            // The queued map follows without a gap and goes on from the
            // decoder history the ended map left.
            audio_sm_decode(&a.playing, a.playing.map_id, 1);
            a.playing.start_sample = end;
            a.playing.active = 1;
            if (g_log_level >= LOG_TRACE)
                log_print(LOG_TRACE, "SM switch to %d at %lld", int(a.playing.map_id), static_cast<long long>(end));
        }
        audio_sm_complete(status_block, pid);
    }
}

void audio_sm_stop() {
    AudioState& a = g_audio;
    audio_mix(audio_now_sample());
    if (a.queued.active) {
        a.queued.active = 0;
        audio_sm_complete(a.queued.status_block, a.queued.pid);
    }
    if (a.playing.active) {
        a.playing.active = 0;
        audio_sm_complete(a.playing.status_block, a.playing.pid);
    }
}

// SM_Creat: the lowest free id, a zeroed header and buffer from the guest pool.
static u32 sm_create() {
    AudioState& a = g_audio;
    u32 id = 1;
    while (id < SOUND_MAP_COUNT && a.maps[id].in_use) id++;
    if (id == SOUND_MAP_COUNT) return E_TBLFUL;
    const u32 coding = g_cpu.d[3] & 0xFF;
    const u32 groups = g_cpu.d[4] & 0xFFFF;
    const u32 size = groups * SOUND_GROUP_SIZE;
    const u32 header = os9_mem_alloc(SOUND_MAP_HEADER_SIZE, nullptr);
    const u32 buffer = header ? os9_mem_alloc(size, nullptr) : 0;
    if (!header || !buffer) {
        // A pool that cannot hold the map gets nothing written to address 0:
        // what was taken goes back and the id stays free.
        os9_mem_free(header, SOUND_MAP_HEADER_SIZE);
        return E_MEMFUL;
    }
    a.maps[id] = SoundMapRecord{1, coding, groups, header, buffer};
    mem_write16(header + 0, id);
    mem_write32(header + 10, buffer);
    mem_write32(header + 14, size);
    mem_write16(header + 26, groups);
    mem_write8(header + 30, coding);
    g_cpu.a[0] = buffer;
    g_cpu.d[0] = id;
    if (g_log_level >= LOG_TRACE)
        log_print(LOG_TRACE, "SM_Creat coding %02x groups %d -> %d @%06x", coding, int(groups), int(id), buffer);
    return 0;
}

// SM_Out: start the map now, or queue it behind the one playing (pushing out
// and completing an older queued map).
static u32 sm_out() {
    AudioState& a = g_audio;
    const u32 id = g_cpu.d[3] & 0xFFFF;
    if (!map_in_use(id)) return E_BADID;
    const u32 status_block = g_cpu.a[0];
    if (status_block) mem_write16(status_block, 0);
    const u32 pid = os9_current_pid();
    if (a.playing.active) {
        if (a.queued.active) audio_sm_complete(a.queued.status_block, a.queued.pid);
        a.queued.active = 1;
        a.queued.map_id = id;
        a.queued.status_block = status_block;
        a.queued.pid = pid;
        if (g_log_level >= LOG_TRACE) log_print(LOG_TRACE, "SM_Out %d queued", int(id));
        return 0;
    }
    const s64 now = audio_now_sample();
    audio_mix(now);
    a.playing.map_id = id;
    a.playing.status_block = status_block;
    a.playing.pid = pid;
    audio_sm_decode(&a.playing, id, 0);
    a.playing.start_sample = now;
    a.playing.active = 1;
    if (g_log_level >= LOG_TRACE)
        log_print(LOG_TRACE, "SM_Out %d start (%d samples)", int(id), int(a.playing.sample_count));
    // The run loop stops exactly at the map's end, so it is handled on time.
    g_cpu.deadline = std::min(g_cpu.deadline, audio_next_sm_end());
    return 0;
}

static void sm_release(u32 id) {
    AudioState& a = g_audio;
    if (!map_in_use(id)) return;
    if ((a.playing.active && a.playing.map_id == id) || (a.queued.active && a.queued.map_id == id)) audio_sm_stop();
    SoundMapRecord& rec = a.maps[id];
    // A map of no groups still took the pool's smallest block.
    os9_mem_free(rec.buffer, std::max(rec.groups * SOUND_GROUP_SIZE, 1u));
    os9_mem_free(rec.header, SOUND_MAP_HEADER_SIZE);
    rec = SoundMapRecord{};
}

// SC_Atten: D3 holds the four path values, applied from the current sample on.
//
//   bits 24-31 left -> right   bits 16-23 left -> left
//   bits 8-15  right -> left   bits 0-7   right -> right
static void sc_atten() {
    AudioState& a = g_audio;
    audio_mix(audio_now_sample());
    const u32 d3 = g_cpu.d[3];
    a.atten[0] = s32((d3 >> 16) & 0xFF);
    a.atten[1] = s32((d3 >> 24) & 0xFF);
    a.atten[2] = s32(d3 & 0xFF);
    a.atten[3] = s32((d3 >> 8) & 0xFF);
    if (g_log_level >= LOG_TRACE) log_print(LOG_TRACE, "SC_Atten %08x", d3);
}

u32 audio_setstat(u16 code) {
    const u32 fn = function_code();
    switch (code) {
    case SS_SM:
        switch (fn) {
        case SM_CREAT:
            return sm_create();
        case SM_OUT:
            return sm_out();
        case SM_OFF:
            audio_sm_stop();
            return 0;
        case SM_CLOSE:
        case SM_RELEASE:
            sm_release(g_cpu.d[3] & 0xFFFF);
            return 0;
        default:
            log_print(LOG_NORMAL, "SM function %x not implemented", fn);
            return 0;
        }
    case SS_SD:
        log_print(LOG_NORMAL, "SD function %x not implemented", fn);
        return 0;
    case SS_SC:
        sc_atten();
        return 0;
    case SS_ABORT:
        audio_sm_stop();
        return 0;
    default:
        log_print(LOG_NORMAL, "audio setstat %x fn %x", code, fn);
        return E_UNKSVC;
    }
}

// Progress: elapsed and total time of the playing map in 1/75 s, then 0.
static u32 sm_progress() {
    const SoundMapPlayback& p = g_audio.playing;
    const u32 at = g_cpu.a[0];
    u32 elapsed = 0;
    u32 total = 0;
    if (p.active) {
        elapsed = u32((audio_now_sample() - p.start_sample) * 75 / AUDIO_RATE);
        total = u32(s64(p.sample_count) * 75 / AUDIO_RATE);
    }
    mem_write16(at, elapsed);
    mem_write16(at + 2, total);
    mem_write16(at + 4, 0);
    return p.active ? 0 : E_NOTPLAY;
}

u32 audio_getstat(u16 code) {
    const u32 fn = function_code();
    if (code == SS_SM && fn == SM_CREAT) {
        const u32 id = g_cpu.d[3] & 0xFFFF;
        if (!map_in_use(id)) return E_BADID;
        g_cpu.a[0] = g_audio.maps[id].header;
        return 0;
    }
    if (code == SS_SM && fn == SM_STAT) return sm_progress();
    log_print(LOG_NORMAL, "audio getstat %x fn %x", code, fn);
    return E_UNKSVC;
}
