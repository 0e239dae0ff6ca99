// The mixer: the rings of streamed audio, attenuation, mixing up to a sample
// index, the field pump and the audio snapshot section.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "host/audio_out.h"
#include "host/log.h"
#include "host/serial_stream.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/audio.h"
#include "runtime/os9/timer.h"

AudioState g_audio;

// The attenuation matrix as SC_Atten leaves it at start: straight stereo.
static const s32 ATTEN_DEFAULT[4] = {0, 255, 0, 255};

static void ring_reset(AudioRing& ring, u32 size) {
    ring.frames.assign(size_t(size) * 2, 0);
    ring.size = size;
    ring.read = 0;
    ring.write = 0;
}

// Everything at its start value, the rings and the field buffer allocated.
static void audio_reset(AudioState& a) {
    for (SoundMapRecord& rec : a.maps) rec = SoundMapRecord{};
    a.playing = SoundMapPlayback{};
    a.queued = SoundMapPlayback{};
    a.xa_history = AdpcmHistory{};
    a.sm_history = AdpcmHistory{};
    a.resampler = XaResampler{};
    ring_reset(a.xa_ring, XA_RING_FRAMES);
    ring_reset(a.cdda_ring, CDDA_RING_FRAMES);
    std::copy(ATTEN_DEFAULT, ATTEN_DEFAULT + 4, a.atten);
    a.mix_position = 0;
    a.field_frames.assign(size_t(FIELD_BUFFER_FRAMES) * 2, 0);
    a.field_count = 0;
}

void audio_init() {
    audio_reset(g_audio);
    g_timer_hooks.audio_next_sm_end = audio_next_sm_end;
    g_timer_hooks.audio_sm_end_event = audio_sm_end_event;
    g_timer_hooks.audio_field_pump = audio_field_pump;
    host_audio_open(int(AUDIO_RATE));
}

s64 audio_sample_of(s64 time) {
    return time / COUNTS_PER_SECOND * AUDIO_RATE + time % COUNTS_PER_SECOND * AUDIO_RATE / COUNTS_PER_SECOND;
}

s64 audio_now_sample() { return audio_sample_of(g_cpu.time); }

// ---------------------------------------------------------------------------
// Rings
// ---------------------------------------------------------------------------

u32 audio_ring_backlog(const AudioRing& ring) { return (ring.write - ring.read + ring.size) % ring.size; }

bool audio_ring_push(AudioRing& ring, s32 left, s32 right) {
    const u32 next = (ring.write + 1) % ring.size;
    if (next == ring.read) return false;
    ring.frames[2 * ring.write] = s16(left);
    ring.frames[2 * ring.write + 1] = s16(right);
    ring.write = next;
    return true;
}

// Takes the oldest frame, adding it to (*left, *right); false when empty.
static bool ring_take(AudioRing& ring, s32* left, s32* right) {
    if (ring.read == ring.write) return false;
    *left += ring.frames[2 * ring.read];
    *right += ring.frames[2 * ring.read + 1];
    ring.read = (ring.read + 1) % ring.size;
    return true;
}

// Drops the oldest frames beyond `backlog`.
static void ring_trim(AudioRing& ring, u32 backlog) {
    const u32 have = audio_ring_backlog(ring);
    if (have > backlog) ring.read = (ring.read + (have - backlog)) % ring.size;
}

// ---------------------------------------------------------------------------
// Mixing
// ---------------------------------------------------------------------------

// An attenuation value of 0-127 is a loss of that many dB; 128 and above
// silence the path. SC_Atten only sets 0-255; anything below 0 counts as 0.
static double atten_gain(s32 a) { return a < 128 ? std::pow(10.0, -double(std::max(a, 0)) / 20.0) : 0.0; }

static s16 clamp_truncate(double v) {
    if (v >= 32767.0) return 32767;
    if (v <= -32768.0) return -32768;
    if (v != v) return 0;  // NaN, which no finite gain makes
    return s16(v);  // toward zero
}

// Per sample index: the playing map's frame when the index lies in its range
// (the XA ring then waits), else the XA ring's oldest frame, else silence;
// plus the CD-DA ring's oldest frame; through the matrix into the field
// buffer, or dropped when 8,192 frames already wait (the sources are used up
// all the same).
void audio_mix(s64 target) {
    AudioState& a = g_audio;
    if (target <= a.mix_position) return;
    const double ll = atten_gain(a.atten[0]);
    const double lr = atten_gain(a.atten[1]);
    const double rr = atten_gain(a.atten[2]);
    const double rl = atten_gain(a.atten[3]);
    const SoundMapPlayback& map = a.playing;
    const s64 map_end = map.active ? map.start_sample + map.sample_count : 0;
    for (s64 s = a.mix_position; s < target; s++) {
        // With the field buffer full and both rings empty the rest of the
        // span changes nothing: a mix position far behind the counter costs
        // no more than the buffers hold.
        if (a.field_count >= FIELD_BUFFER_FRAMES && a.xa_ring.read == a.xa_ring.write &&
            a.cdda_ring.read == a.cdda_ring.write)
            break;
        s32 left = 0;
        s32 right = 0;
        if (map.active && s >= map.start_sample && s < map_end) {
            const size_t i = size_t(s - map.start_sample);
            left = map.samples[2 * i];
            right = map.samples[2 * i + 1];
        } else {
            ring_take(a.xa_ring, &left, &right);
        }
        ring_take(a.cdda_ring, &left, &right);
        if (a.field_count < FIELD_BUFFER_FRAMES) {
            s16* out = &a.field_frames[2 * size_t(a.field_count)];
            out[0] = clamp_truncate(left * ll + right * rl);
            out[1] = clamp_truncate(left * lr + right * rr);
            a.field_count++;
        }
    }
    a.mix_position = target;
}

void audio_field_pump() {
    AudioState& a = g_audio;
    audio_sm_end_event();
    ring_trim(a.xa_ring, RING_BACKLOG_MAX);
    ring_trim(a.cdda_ring, RING_BACKLOG_MAX);
    audio_mix(audio_now_sample());
    if (g_field_audio_out) host_audio_submit(a.field_frames.data(), int(a.field_count));
    a.field_count = 0;
}

// ---------------------------------------------------------------------------
// Snapshot
// ---------------------------------------------------------------------------

// The audio section, little-endian, in this order:
//
//   XA ring        u32 backlog n, then n frames from the oldest (4 bytes each)
//   CD-DA ring     the same
//   resampler      f64 position, s16 last left, s16 last right, 4 zero bytes
//   XA history     4 x s32
//   map table      32 records of 5 x u32 (record 0 included)
//   playing map    48 bytes (below), then its sample_count frames
//   queued map     48 bytes
//   map history    4 x s32
//   mix position   s64
//   attenuation    4 x s32
//   field buffer   u32 count, then count frames
//
// A playback record, 48 bytes:
//
//   0 active  4 map id  8 status block  12 zero  16 8 bytes of no meaning
//   24 sample count (s32)  28 zero  32 start sample (s64)  40 pid  44 zero
//
// A load fills a scratch state first and checks every field against what
// the device itself can hold (check_section); only a section that passes
// replaces the live device. The counts that size arrays are checked as they
// are read, before anything is allocated.

namespace {

AudioState s_scratch;  // the load target, reused so run-ahead loads do not allocate
u32 s_zero_words;      // load: OR of the section's zero words (resampler, playback records)

// How far (4 s of samples, as TIME_LOAD_WINDOW is of time) a loaded mix
// position may lie from the loaded time counter's sample index.
constexpr s64 SAMPLE_LOAD_WINDOW = TIME_LOAD_WINDOW * AUDIO_RATE / COUNTS_PER_SECOND;

void zero_io(SerialStream* s) {
    u32 zero = 0;
    state_io(s, zero);
    if (state_is_loading(s)) s_zero_words |= zero;
}

void ring_io(SerialStream* s, AudioRing& ring) {
    u32 n = state_is_loading(s) ? 0 : audio_ring_backlog(ring);
    state_io(s, n);
    if (state_is_loading(s)) {
        if (n >= ring.size) {
            s->error = 1;
            return;
        }
        state_stream_io(s, ring.frames.data(), u64(n) * 4);
        ring.read = 0;
        ring.write = n;
        return;
    }
    // Oldest first: the part up to the end of the array, then the wrapped part.
    const u32 first = std::min(n, ring.size - ring.read);
    state_stream_io(s, &ring.frames[2 * size_t(ring.read)], u64(first) * 4);
    state_stream_io(s, ring.frames.data(), u64(n - first) * 4);
}

void playback_io(SerialStream* s, SoundMapPlayback& map) {
    u64 no_meaning = 0;
    state_io(s, map.active);
    state_io(s, map.map_id);
    state_io(s, map.status_block);
    zero_io(s);
    state_io(s, no_meaning);
    state_io(s, map.sample_count);
    zero_io(s);
    state_io(s, map.start_sample);
    state_io(s, map.pid);
    zero_io(s);
}

void history_io(SerialStream* s, AdpcmHistory& h) {
    state_io(s, h.left1);
    state_io(s, h.right1);
    state_io(s, h.left2);
    state_io(s, h.right2);
}

void section_io(SerialStream* s, AudioState& a) {
    const bool loading = state_is_loading(s);
    ring_io(s, a.xa_ring);
    ring_io(s, a.cdda_ring);

    state_io(s, a.resampler.position);
    state_io(s, a.resampler.last_left);
    state_io(s, a.resampler.last_right);
    zero_io(s);
    history_io(s, a.xa_history);

    for (SoundMapRecord& rec : a.maps) {
        state_io(s, rec.in_use);
        state_io(s, rec.coding);
        state_io(s, rec.groups);
        state_io(s, rec.header);
        state_io(s, rec.buffer);
    }

    playback_io(s, a.playing);
    if (loading) {
        if (s->error || a.playing.sample_count < 0 || a.playing.sample_count > SOUND_MAP_FRAMES_MAX) {
            s->error = 1;
            return;
        }
        a.playing.samples.assign((size_t(a.playing.sample_count) + 1) * 2, 0);
    }
    state_stream_io(s, a.playing.samples.data(), u64(a.playing.sample_count) * 4);

    // Only the playing map's samples are ever used; the queued map's stay as they are.
    playback_io(s, a.queued);

    history_io(s, a.sm_history);
    state_io(s, a.mix_position);
    for (s32& v : a.atten) state_io(s, v);

    state_io(s, a.field_count);
    if (loading && a.field_count > FIELD_BUFFER_FRAMES) {
        s->error = 1;
        return;
    }
    state_stream_io(s, a.field_frames.data(), u64(a.field_count) * 4);
}

bool is_s16(s32 v) { return v >= -32768 && v <= 32767; }

bool history_ok(const AdpcmHistory& h) { return is_s16(h.left1) && is_s16(h.right1) && is_s16(h.left2) && is_s16(h.right2); }

bool near(s64 value, s64 centre, s64 span) { return value >= centre - span && value <= centre + span; }

// Why a loaded section cannot be what the device holds, or null. `now` is
// the sample index of the loaded time counter.
const char* check_section(const AudioState& a, s64 now) {
    if (s_zero_words != 0) return "reserved word";
    // The carried position stays below one step of the input.
    const double position = a.resampler.position;
    if (!(position >= 0.0 && position < 1.0)) return "resampler position";
    if (!history_ok(a.xa_history) || !history_ok(a.sm_history)) return "ADPCM history";

    // Map records: in use with a coding byte, a 16-bit group count and
    // guest addresses, or wholly zero (record 0 always).
    for (u32 id = 0; id < SOUND_MAP_COUNT; id++) {
        const SoundMapRecord& r = a.maps[id];
        if (r.in_use > 1 || (id == 0 && r.in_use)) return "sound map record";
        if (!r.in_use && (r.coding | r.groups | r.header | r.buffer) != 0) return "sound map record";
        if (r.coding > 0xFF || r.groups > 0xFFFF || r.header >= GUEST_RAM_SIZE || r.buffer >= GUEST_RAM_SIZE)
            return "sound map record";
    }

    // The playing map is a map in use, decoded whole, started within reach
    // of the counter; the queued one is a map in use behind a playing one,
    // and never decoded.
    const SoundMapPlayback& p = a.playing;
    const SoundMapPlayback& q = a.queued;
    if (p.active > 1 || q.active > 1 || p.map_id >= SOUND_MAP_COUNT || q.map_id >= SOUND_MAP_COUNT)
        return "playing map";
    if (!near(p.start_sample, 0, TIME_LOAD_LIMIT - 1)) return "playing map start";
    if (p.active) {
        const SoundMapRecord& r = a.maps[p.map_id];
        if (!r.in_use || p.sample_count != audio_sm_frame_count(r.groups, r.coding)) return "playing map";
        // A map starts at the sample of its SM_Out or where the one before ended.
        if (p.start_sample < 0 || !near(p.start_sample, now, SOUND_MAP_FRAMES_MAX + SAMPLE_LOAD_WINDOW))
            return "playing map start";
    }
    if (q.sample_count != 0 || q.start_sample != 0 || (q.active && (!p.active || !a.maps[q.map_id].in_use)))
        return "queued map";

    if (!near(a.mix_position, now, SAMPLE_LOAD_WINDOW)) return "mix position";
    for (s32 v : a.atten)
        if (v < 0 || v > 255) return "attenuation";
    return nullptr;
}

}  // namespace

void audio_serialize(SerialStream* s) {
    // A device that was never started is saved (or replaced) as a fresh one.
    if (g_audio.xa_ring.size == 0) audio_reset(g_audio);
    if (!state_is_loading(s)) {
        section_io(s, g_audio);
        return;
    }
    AudioState& scratch = s_scratch;
    if (scratch.xa_ring.size != XA_RING_FRAMES || scratch.cdda_ring.size != CDDA_RING_FRAMES ||
        scratch.field_frames.size() != size_t(FIELD_BUFFER_FRAMES) * 2)
        audio_reset(scratch);
    s_zero_words = 0;
    section_io(s, scratch);
    if (s->error) return;
    const s64 now = audio_sample_of(cpu_loaded_time());
    if (const char* fault = check_section(scratch, now)) {
        log_print(LOG_NORMAL, "audio state refused: bad %s", fault);
        s->error = 1;
        return;
    }
    // The checked copy replaces the device once every section has passed.
    state_stream_commit(s, [] { std::swap(g_audio, s_scratch); });
}
