// Disc I/O for the scene engine and the mode switch: a data file read into
// the graphics buffer (with a sound file into a sound map when asked), the
// level's sound maps released, and the two music tracks started as CD-DA
// streams on the CD path.
#include <algorithm>
#include <string>

#include "guest/game/top_level.h"
#include "host/log.h"

namespace {

constexpr u32 DATA_FILE_REQUEST = 150000;  // what the read asks for
constexpr u32 GRAPHICS_BUFFER_END = 0x222E0;  // bytes of the graphics buffer
constexpr u32 LOCAL_PATH = 16;   // A5 - 16
constexpr u32 LOCAL_COUNT = 20;  // A5 - 20
constexpr u32 FIRST_LEVEL_SLOT = 3;

struct MusicTrack {
    u32 name;     // the music file
    u32 sectors;  // what SS_CDDA plays
    u32 kind;     // DATA_MUSIC_KIND afterwards
};
constexpr MusicTrack TRACK_1 = {0x101904, 0x3B51, 1};
constexpr MusicTrack TRACK_2 = {0x101914, 0x3059, 3};

std::string guest_text(u32 at) {
    std::string s;
    for (u32 n = 0; n < 64 && mem_read8(at + n); n++) s += static_cast<char>(mem_read8(at + n));
    return s;
}

// The read's request: 150000 bytes, but never past the end of the graphics
// buffer (the file lands at the load pointer). The game asked for 150000
// bytes of a 0x222E0-byte buffer, so a long file overwrote what follows it.
u32 data_file_request() {
    const u32 end = mem_read32(A6 + DATA_GRAPHICS_BUFFER) + GRAPHICS_BUFFER_END;
    const s32 room = static_cast<s32>(end - mem_read32(A6 + DATA_LOAD_POINTER));
    const u32 count = room <= 0 ? 0 : std::min(static_cast<u32>(room), DATA_FILE_REQUEST);
    if (count < DATA_FILE_REQUEST)
        log_print(LOG_NORMAL, "data file %s: read cut to %u bytes, the room left in the graphics buffer",
                  guest_text(mem_read32(A6 + DATA_LOAD_REQUEST)).c_str(), count);
    return count;
}

// The music starters' steps: the open, then SS_CDDA of the track.
void track_open(const MusicTrack& t) {
    game_enter();
    A7 -= 8;
    A0 = t.name;
    D0 = A0;
    D1 = 1;
}
void track_play(const MusicTrack& t) {
    mem_write32(A6 + DATA_PATHS_CD, D0);
    mem_write16(A6 + DATA_MUSIC_STATUS + 2, 0);
    mem_write16(A6 + DATA_MUSIC_STATUS, 0);
    push32(A6 + DATA_MUSIC_STATUS);
    D1 = t.sectors;
    D0 = mem_read32(A6 + DATA_PATHS_CD);
}
void track_started(const MusicTrack& t) {
    A7 += 4;
    mem_write32(A5 - 16, D0);
    D0 = t.kind;
    mem_write32(A6 + DATA_MUSIC_KIND, D0);
    game_leave_d1_a0();
}

}  // namespace

// func_10157c: unless music plays, reads the data file named at
// DATA_LOAD_REQUEST to the load pointer and advances it; a failed read shows
// the notice (which does not return). With a sound slot, loads the sound
// file into a new sound map and keeps its id (or -1) there. Clears
// DATA_PICTURE_LOADED.
#define FUNC_10157C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10157C, 5, ESTIMATED)  /* frame, locals; music plays -> 0x101606 */ \
    ENTRY(0x10158E, 3, ESTIMATED)  /* open the data file: call slot -9998 */ \
    ENTRY(0x101598, 6, ESTIMATED)  /* keep the path; read: call slot -9944 */ \
    ENTRY(0x1015AE, 3, ESTIMATED)  /* drop, keep the count; read -> 0x1015B8 */ \
    ENTRY(0x1015B4, 1, ESTIMATED)  /* notice: call 0x10177E */ \
    ENTRY(0x1015B8, 3, ESTIMATED)  /* advance the load pointer; close: call slot -10082 */ \
    ENTRY(0x1015C6, 2, ESTIMATED)  /* no sound slot -> 0x101602 */ \
    ENTRY(0x1015CC, 4, ESTIMATED)  /* sound file: call slot -10118 */ \
    ENTRY(0x1015DA, 6, ESTIMATED)  /* drop, keep the id; loaded -> 0x101602 */ \
    ENTRY(0x1015F0, 4, ESTIMATED)  /* the slot keeps -1 */ \
    ENTRY(0x101602, 1, ESTIMATED)  /* picture gone */ \
    ENTRY(0x101606, 3, ESTIMATED)  /* restore D1 and A0, return */
GUEST_FUNCTION(func_10157c, FUNC_10157C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10157C_BLOCKS);
AT(0x10157C)
    game_enter();
    A7 -= 8;
    test_l(mem_read32(A6 + DATA_MUSIC_KIND));
    if (cc_ne()) GOTO(0x101606);
AT(0x10158E)
    D0 = mem_read32(A6 + DATA_LOAD_REQUEST);
    D1 = 1;
    CALL_FAR(func_11e908, -9998, 0x101598);
AT(0x101598)
    mem_write32(A5 - LOCAL_PATH, D0);
    push32(data_file_request());
    D1 = mem_read32(A6 + DATA_LOAD_POINTER);
    D0 = mem_read32(A5 - LOCAL_PATH);
    CALL_FAR(func_11ea02, -9944, 0x1015AE);
AT(0x1015AE)
    A7 += 4;
    mem_write32(A5 - LOCAL_COUNT, test_l(D0));
    if (cc_ge()) GOTO(0x1015B8);
AT(0x1015B4)
    CALL(func_10177e, 0x1015B8);
AT(0x1015B8)
    mem_write32(A6 + DATA_LOAD_POINTER, mem_read32(A6 + DATA_LOAD_POINTER) + mem_read32(A5 - LOCAL_COUNT));
    D0 = mem_read32(A5 - LOCAL_PATH);
    CALL_FAR(func_11e91e, -10082, 0x1015C6);
AT(0x1015C6)
    test_l(mem_read32(A6 + DATA_LOAD_REQUEST + 8));
    if (cc_eq()) GOTO(0x101602);
AT(0x1015CC)
    push32(0);
    D1 = mem_read32(A6 + DATA_LOAD_REQUEST + 4);
    D0 = mem_read32(A6 + DATA_PATHS_AUDIO);
    CALL_FAR(func_1143ca, -10118, 0x1015DA);
AT(0x1015DA)
    A7 += 4;
    A0 = A6 + DATA_SOUND_IDS + 4 * mem_read32(A6 + DATA_LOAD_REQUEST + 8);
    mem_write32(A0, D0);
    D1 = 0xFFFFFFFF;
    cmp_l(D0, D1);
    if (cc_ne()) GOTO(0x101602);
AT(0x1015F0)
    A0 = A6 + DATA_SOUND_IDS + 4 * mem_read32(A6 + DATA_LOAD_REQUEST + 8);
    mem_write32(A0, D1);
AT(0x101602)
    mem_write16(A6 + DATA_PICTURE_LOADED, 0);
AT(0x101606)
    game_leave_d1_a0();
    RTS();
}

// func_101612: releases the sound maps of slots 3-9 that are not 0 (the ids
// stay in the table).
#define FUNC_101612_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x101612, 4, ESTIMATED)  /* frame, slot 3; -> 0x101646 */ \
    ENTRY(0x101622, 4, ESTIMATED)  /* slot empty -> 0x101644 */ \
    ENTRY(0x101630, 5, ESTIMATED)  /* release it: call slot -9926 */ \
    ENTRY(0x101644, 1, ESTIMATED)  /* next slot */ \
    ENTRY(0x101646, 2, ESTIMATED)  /* below 10 -> 0x101622 */ \
    ENTRY(0x10164C, 4, ESTIMATED)  /* drop, restore D1 and A0, return */
GUEST_FUNCTION(func_101612, FUNC_101612_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_101612_BLOCKS);
AT(0x101612)
    game_enter();
    A7 -= 4;
    mem_write32(A5 - 16, FIRST_LEVEL_SLOT);
    GOTO(0x101646);
AT(0x101622)
    A0 = A6 + DATA_SOUND_IDS + 4 * mem_read32(A5 - 16);
    test_l(mem_read32(A0));
    if (cc_eq()) GOTO(0x101644);
AT(0x101630)
    A0 = A6 + DATA_SOUND_IDS + 4 * mem_read32(A5 - 16);
    D1 = mem_read32(A0);
    D0 = mem_read32(A6 + DATA_PATHS_AUDIO);
    CALL_FAR(func_11c258, -9926, 0x101644);
AT(0x101644)
    mem_write32(A5 - 16, mem_read32(A5 - 16) + 1);
AT(0x101646)
    cmp_l(mem_read32(A5 - 16), SOUND_ID_SLOTS);
    if (cc_lt()) LOOP(0x101622);
AT(0x10164C)
    A7 += 4;
    game_leave_d1_a0();
    RTS();
}

// func_1016ea: music track 1 from its start. Result: the music kind, 1.
#define FUNC_1016EA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1016EA, 5, ESTIMATED)  /* frame, locals; open the track: call slot -9998 */ \
    ENTRY(0x101700, 7, ESTIMATED)  /* the CD path, status cleared; SS_CDDA: call slot -9908 */ \
    ENTRY(0x10171E, 6, ESTIMATED)  /* drop; kind 1; restore D1 and A0, return */
GUEST_FUNCTION(func_1016ea, FUNC_1016EA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1016EA_BLOCKS);
AT(0x1016EA)
    track_open(TRACK_1);
    CALL_FAR(func_11e908, -9998, 0x101700);
AT(0x101700)
    track_play(TRACK_1);
    CALL_FAR(func_11c0b2, -9908, 0x10171E);
AT(0x10171E)
    track_started(TRACK_1);
    RTS();
}

// func_101734: music track 2 from its start. Result: the music kind, 3.
#define FUNC_101734_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x101734, 5, ESTIMATED)  /* frame, locals; open the track: call slot -9998 */ \
    ENTRY(0x10174A, 7, ESTIMATED)  /* the CD path, status cleared; SS_CDDA: call slot -9908 */ \
    ENTRY(0x101768, 6, ESTIMATED)  /* drop; kind 3; restore D1 and A0, return */
GUEST_FUNCTION(func_101734, FUNC_101734_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_101734_BLOCKS);
AT(0x101734)
    track_open(TRACK_2);
    CALL_FAR(func_11e908, -9998, 0x10174A);
AT(0x10174A)
    track_play(TRACK_2);
    CALL_FAR(func_11c0b2, -9908, 0x101768);
AT(0x101768)
    track_started(TRACK_2);
    RTS();
}
