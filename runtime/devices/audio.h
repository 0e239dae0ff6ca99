// The audio device: sound maps and the driver calls (audio_maps.cpp), CD-i
// ADPCM decoding and resampling to 44.1 kHz (audio_adpcm.cpp), and the mixer
// with its rings, attenuation, field pump and snapshot (audio_mixer.cpp).
//
// Everything is counted in 44.1 kHz sample indices from guest time 0: the
// index of time-counter value t is t * 44100 / 4000000 (integer division).
// The mixer is driven by guest time, never by the host's sound card: whoever
// changes what is heard first mixes up to now, and once per video field the
// pump mixes to the field's end and hands the frames to the host.
//
// The status calls audio_getstat and audio_setstat are declared with the
// other devices' in device_status.h.
#pragma once

#include "runtime/os9/errors.h"
#include <vector>

#include "runtime/cpu/types.h"

struct SerialStream;

// ---------------------------------------------------------------------------
// Sizes and rates
// ---------------------------------------------------------------------------

constexpr s64 AUDIO_RATE = 44'100;                 // output frames per second
constexpr u32 SOUND_MAP_COUNT = 32;                // records 0-31; ids 1-31 are handed out
constexpr u32 SOUND_MAP_HEADER_SIZE = 48;          // the guest SoundMapHeader
constexpr u32 SOUND_GROUP_SIZE = 128;              // bytes of one ADPCM sound group
constexpr u32 XA_SECTOR_GROUPS = 18;               // sound groups of a real-time audio sector
constexpr u32 XA_SECTOR_DATA = 24;                 // raw-sector offset of the first group
constexpr u32 XA_SECTOR_CODING = 19;               // raw-sector offset of the coding byte
constexpr u32 CDDA_SECTOR_FRAMES = 588;            // frames of a 2352-byte CD-DA sector
constexpr u32 GROUP_FRAMES_MAX = 224;              // frames of a 4-bit mono group, the most
constexpr u32 XA_RING_FRAMES = 176'400;            // 4 s of real-time ADPCM audio
constexpr u32 CDDA_RING_FRAMES = 88'200;           // 2 s of CD-DA
constexpr u32 RING_BACKLOG_MAX = 22'050;           // a field pump cuts each ring to 0.5 s
constexpr u32 FIELD_BUFFER_FRAMES = 8'192;         // frames mixed between two field pumps, at most
// The most frames a sound map decodes to: 65,535 groups of 4-bit mono at
// 18.9 kHz, 224 frames each, times 44.1 / 18.9.
constexpr s64 SOUND_MAP_FRAMES_MAX = s64(0xFFFF) * GROUP_FRAMES_MAX * 7 / 3;

// OS-9 errors the driver answers (runtime/os9/errors.h): E_BADID for a map
// id outside 1-31 or not in use, E_TBLFUL when every id is in use, E_NOTPLAY
// when nothing plays, E_MEMFUL when the guest pool cannot hold a new map,
// E_UNKSVC for a status code the driver does not serve.

// ---------------------------------------------------------------------------
// State records
// ---------------------------------------------------------------------------

// One entry of the sound-map table, indexed by map id (record 0 is never used).
struct SoundMapRecord {
    u32 in_use;   // 1 from SM_Creat until release
    u32 coding;   // the coding byte given to SM_Creat
    u32 groups;   // number of 128-byte sound groups
    u32 header;   // guest address of its 48-byte SoundMapHeader
    u32 buffer;   // guest address of its sample buffer (groups x 128 bytes)
};

// The playing map, or the one queued behind it.
struct SoundMapPlayback {
    u32 active;                // 1 while playing (or queued)
    u32 map_id;                // 1-31
    u32 status_block;          // guest SmStatusBlock, 0 for none
    std::vector<s16> samples;  // decoded 44.1 kHz frames, left and right interleaved (playing map only)
    s32 sample_count;          // frames decoded
    s64 start_sample;          // sample index at which the first frame plays
    u32 pid;                   // the process that issued SM_Out; completion signals go to it
};

// The ADPCM filter memory of one stream.
struct AdpcmHistory {
    s32 left1;   // left channel's previous sample
    s32 right1;  // right channel's previous sample
    s32 left2;   // left channel's sample before that
    s32 right2;  // right channel's sample before that
};

// The real-time stream's interpolation state, carried from sector to sector.
struct XaResampler {
    double position;  // output position into the next sector's input, in input frames
    s16 last_left;    // last left input sample of the previous sector
    s16 last_right;   // last right input sample of the previous sector
};

// A ring of stereo frames; full at size - 1 frames.
struct AudioRing {
    std::vector<s16> frames;  // size x 2 samples, left then right
    u32 size;                 // frames of room, one of which always stays free
    u32 read;                 // next frame to take
    u32 write;                // next frame to fill
};

struct AudioState {
    SoundMapRecord maps[SOUND_MAP_COUNT];  // by map id
    SoundMapPlayback playing;              // the map being heard
    SoundMapPlayback queued;               // the one queue slot behind it
    AdpcmHistory xa_history;               // the real-time sector stream's; never reset
    AdpcmHistory sm_history;               // the sound maps'; cleared when a map starts fresh
    XaResampler resampler;                 // the real-time stream's
    AudioRing xa_ring;                     // real-time ADPCM audio waiting to be mixed
    AudioRing cdda_ring;                   // CD-DA waiting to be mixed
    s32 atten[4];                          // 0-255: left->left, left->right, right->right, right->left
    s64 mix_position;                      // sample index of the next frame to mix
    std::vector<s16> field_frames;         // FIELD_BUFFER_FRAMES x 2 samples mixed since the last pump
    u32 field_count;                       // frames waiting in field_frames
};
extern AudioState g_audio;

// ---------------------------------------------------------------------------
// audio_mixer.cpp
// ---------------------------------------------------------------------------

// Puts the device into its start state (rings allocated and empty, no maps,
// straight-stereo attenuation), plugs its events into the timer service and
// opens the host's audio output at 44,100 Hz.
void audio_init();

// The sample index of time-counter value `time` (0 or more): the product
// time x 44,100 is never formed, since it would overflow long before the
// counter's limit.
s64 audio_sample_of(s64 time);
// The sample index of the current time counter.
s64 audio_now_sample();

// Mixes every sample index from the mix position up to `target` (exclusive)
// into the field buffer.
void audio_mix(s64 target);

// The video field's audio step: map ends, ring trims, mix to now, hand-over
// (with AUDIO OUT on) and reset of the field buffer.
void audio_field_pump();

// The audio section of a snapshot. A damaged section sets the stream's error
// flag and leaves the device as it was.
void audio_serialize(SerialStream* s);

// Appends one frame to a ring; false (and nothing stored) when it is full.
bool audio_ring_push(AudioRing& ring, s32 left, s32 right);
// Frames waiting in a ring.
u32 audio_ring_backlog(const AudioRing& ring);

// ---------------------------------------------------------------------------
// audio_adpcm.cpp
// ---------------------------------------------------------------------------

// Decodes one 128-byte sound group with `coding`; writes the frames to both
// arrays (each room for GROUP_FRAMES_MAX) and returns how many: 224 for 4-bit
// mono, 112 for 8-bit mono or 4-bit stereo, 56 for 8-bit stereo.
int audio_adpcm_decode_group(const u8* group, u32 coding, AdpcmHistory* history, s16* left_out,
                             s16* right_out);

// One real-time ADPCM audio sector (2352 raw bytes): decoded, resampled to
// 44.1 kHz continuing from the sector before, and appended to the XA ring.
void audio_xa_sector(const u8* sector);

// One CD-DA sector (2352 bytes, 588 little-endian stereo frames): appended to
// the CD-DA ring.
void audio_cdda_sector(const u8* sector);

// Decodes sound map `map_id` from guest memory into `map`'s samples;
// `continue_history` 0 starts the sound maps' ADPCM history afresh.
void audio_sm_decode(SoundMapPlayback* map, u32 map_id, int continue_history);

// The 44.1 kHz frames a map of `groups` sound groups with `coding` decodes to.
s64 audio_sm_frame_count(u32 groups, u32 coding);

// ---------------------------------------------------------------------------
// audio_maps.cpp
// ---------------------------------------------------------------------------

// Marks a map done: bit 0 of byte 1 of the status block (when not 0) and its
// signal, when not 0, to `pid`.
void audio_sm_complete(u32 status_block, u32 pid);

// Guest time at which the playing map's last frame has played; TIME_NEVER
// when nothing plays.
s64 audio_next_sm_end();

// Handles the map ends that are due: the last frames mixed, the queued map
// started without a gap, the ended map completed.
void audio_sm_end_event();

// Stops sound-map output: mixes to now, completes the queued and the playing map.
void audio_sm_stop();
