// The intro player's real-time play: the set-up (0xE0C0E), the signal
// handler (0xE0EAC) and the constructors of the play records it fills
// (0xE12D0, 0xE1386).
//
// The set-up makes (or takes over) the PlayControlBlock, attaches the
// first-picture and directory lists (video and data channel 16), plays the
// file's first record to fetch both, shows the first picture through plane
// B's LCT, reads the four items of the directory (the FCT's colour
// instructions, the sectors per picture, the number of pictures) and
// attaches the two ring lists that take turns at the pictures (video
// channel 15). The handler shows each full ring list through plane A's LCT
// and re-arms it (302), marks the end of the play and play errors (300) and
// the pointer stop (400).
//
// Mended here:
//   - a ring list's size in sectors, taken from the directory's table of
//     sectors per picture, is clamped to the 3 sectors its buffer holds
//     (unsigned, logged at level 1): a larger one let the play engine write
//     past the buffer into the lists and memory behind it;
//   - signal 300 also counts as the end of the play when the block's status
//     (as read on entry) shows a play finished without error (bit 0 set,
//     bit 7 clear): a play that ends at an unselected channel's end of
//     file, or past the file's last sector, leaves the submode of its last
//     selected sector, and its end went unseen (the main play stalled until
//     a button, a replay never ended). Phase 1 still marks nothing.
//
// Only the frames are known instruction by instruction; the other blocks
// are our reading of the routines.
#include "guest/modules/intro_player/player_steps.h"
#include "host/log.h"

namespace {

// PlayControlBlock and PlayControlList fields.
constexpr u32 PCB_STATUS = 0, PCB_SIGNAL = 2, PCB_RECORDS = 4, PCB_CHANNELS = 8, PCB_AUDIO = 12;
constexpr u32 PCB_VIDEO_LIST = 14, PCB_AUDIO_LIST = 18, PCB_DATA_LIST = 22;
constexpr u32 PCB_SIZE = 346, PCB_VIDEO_AT = 26, PCB_DATA_AT = 154, PCB_AUDIO_AT = 282;
constexpr u32 PCL_CONTROL = 0, PCL_SUBMODE = 2, PCL_CODING = 3, PCL_SIGNAL = 4, PCL_NEXT = 6, PCL_BUFFER = 10,
              PCL_SECTORS = 14, PCL_SPARE = 18, PCL_FILLED = 24;
constexpr u32 PCL_SIZE = 28, SECTOR_PAYLOAD = 2324;
constexpr u32 channel_entry(u32 channel) { return 4 * channel; }
// PlaneTableIds.
constexpr u32 IDS_FCT_A = 0, IDS_LCT_A = 8, IDS_LCT_B = 12;

constexpr u32 PLAY_CHANNELS = 0x00018001, PLAY_AUDIO = 0x8000;  // channels 0, 15, 16; audio of 15
constexpr u32 TYPE_A = 0x80, TYPE_B = 0x81;
constexpr u32 FIRST_SECTORS = 40, DIRECTORY_SECTORS = 1, RING_SECTORS = 3;
constexpr u32 PICTURE_CHANNEL = 16, RING_CHANNEL = 15;
constexpr u32 FIRST_FCT_INDEX = 21, FIRST_FCT_COUNT = 64, SECOND_FCT_INDEX = 86;
constexpr u32 DISPLAY_START = 0x40000000, ADDRESS_BITS = 0xFFFFFF;
constexpr u32 FACTOR_A_FULL = 0xDB00003F, FACTOR_INDEX = 4;

// The set-up's frame, from A5: D0, D1, A0, A1 saved; then its locals.
constexpr s32 SU_FILE = -16, SU_BLOCK = -12;
constexpr s32 SU_COUNT = -20, SU_N = -24, SU_ITEM2 = -28, SU_LIST = -32, SU_I = -36;
constexpr u32 SU_LOCALS = 20;
constexpr s32 SU_CURSOR_A = 8, SU_CURSOR_B = 12;

// The handler's frame: D0 (the signal), D1, A0, A1 saved; the status word
// as read on entry, and the pointer's buttons, x and y.
constexpr s32 SH_SIGNAL = -16, SH_STATUS = -18, SH_SUBMODE = -17, SH_BUTTONS = -24, SH_X = -28, SH_Y = -32;
constexpr u32 SH_LOCALS = 16;
constexpr u32 RESTART_CODE = 0x060A;

// The constructors' frames: D0, D1, A0 saved; the record (and the list's
// buffer) below.
constexpr s32 SAVED_D0_WORD = -10, SAVED_D1 = -8, RECORD = -16, BUFFER = -20;

// A ring list's size from the table of sectors per picture, clamped to its
// buffer's 3 sectors (unsigned).
void clamp_ring_size(u32 list) {
    log_print(LOG_NORMAL, "intro: ring list %06x asked for %u sectors; its buffer holds %u", list & 0xFFFFFF, D0,
              RING_SECTORS);
    D0 = test_l(RING_SECTORS);
}

}  // namespace

// The set-up (file, block or 0; plane A cursor, plane B cursor, unread):
// 0, or -1 at the first failure (nothing is undone). Frame: LINK A5,#0;
// D0, D1, A0 and A1 at A5-16 to A5-4; the stack check with D0 = -140; 20
// bytes of locals. A0 and A1 come back, D1 does not. The cursors are the
// argument slots themselves, whose addresses the constructors take.
#define FUNC_0E0C0E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E0C0E, 4)              /* frame, D0 = -140, the stack check */ \
    ENTRY(0x0E0C20, 3, ESTIMATED)   /* locals; a block given -> take it over */ \
    BLOCK(0x0E0C2A, 7, CHOSEN)      /* make one (300, 1; channels, audio, 0x80, &cursor A) */ \
    ENTRY(0x0E0C44, 4, CHOSEN)      /* drop 4; 0 -> fail */ \
    BLOCK(0x0E0C52, 2, CHOSEN)      /* saved count 0 -> count */ \
    BLOCK(0x0E0C58, 7, ESTIMATED)   /* signal 300, channels |= 0x18001, audio 0x8000, the count saved */ \
    BLOCK(0x0E0C72, 8, ESTIMATED)   /* count 1, static 0x26; the first-picture list (0, 40; 0, 0x81, &cursor B) */ \
    ENTRY(0x0E0C90, 3, CHOSEN)      /* drop 3; 0 -> fail */ \
    BLOCK(0x0E0C9A, 10, ESTIMATED)  /* video entry 16, static 0x32; the directory list (0, 1; 0, 0x81, &cursor B) */ \
    ENTRY(0x0E0CC0, 3, CHOSEN)      /* drop 3; 0 -> fail */ \
    BLOCK(0x0E0CCA, 6, ESTIMATED)   /* data entry 16, static 0x2A; sigmask(1) */ \
    ENTRY(0x0E0CE0, 4, CHOSEN)      /* lseek(file, 0; 0) */ \
    ENTRY(0x0E0CEE, 4, CHOSEN)      /* drop 1; SS_Play(file, block) */ \
    ENTRY(0x0E0CFC, 2, CHOSEN)      /* tsleep(0) */ \
    ENTRY(0x0E0D02, 14, ESTIMATED)  /* count := saved + 1; DC_WrLI LCT B, line, 0, the first picture */ \
    ENTRY(0x0E0D38, 6, CHOSEN)      /* drop 3; static 0x4F2 := 1; item 1 */ \
    ENTRY(0x0E0D4E, 2, CHOSEN)      /* 0 -> fail */ \
    BLOCK(0x0E0D54, 6, CHOSEN)      /* n := its first long; item 2 */ \
    ENTRY(0x0E0D6A, 2, CHOSEN)      /* kept; 0 -> fail */ \
    BLOCK(0x0E0D70, 4, CHOSEN)      /* item 3 */ \
    ENTRY(0x0E0D7E, 2, CHOSEN)      /* static 0x3A; 0 -> fail */ \
    BLOCK(0x0E0D84, 4, CHOSEN)      /* item 4 */ \
    ENTRY(0x0E0D92, 1, CHOSEN)      /* 0 -> fail */ \
    BLOCK(0x0E0D94, 10, ESTIMATED)  /* static 0x36; FCT block write (FCT A; 21, 64, item 2) */ \
    ENTRY(0x0E0DBA, 10, ESTIMATED)  /* drop 3; FCT block write (FCT A; 86, n - 64, item 2 + 256) */ \
    ENTRY(0x0E0DE0, 2, CHOSEN)      /* drop 3; i := 0 */ \
    ENTRY(0x0E0DE6, 6, CHOSEN)      /* a ring list (302, 3; 0, 0x80, &cursor A) */ \
    ENTRY(0x0E0DFC, 3, CHOSEN)      /* drop 3, kept; 0 -> fail */ \
    BLOCK(0x0E0E06, 6, ESTIMATED)   /* entry i of item 3; 3 or less -> sized */ \
    BLOCK(0x0E0E1C, 2, CHOSEN)      /* 3, logged */ \
    BLOCK(0x0E0E22, 4, CHOSEN)      /* its size; i not 0 -> chain */ \
    BLOCK(0x0E0E30, 6, CHOSEN)      /* video entry 15, static 0x2E -> step */ \
    BLOCK(0x0E0E46, 3, CHOSEN)      /* next of ring list 1 */ \
    BLOCK(0x0E0E50, 3, CHOSEN)      /* i + 1; below 2 -> the next ring list */ \
    BLOCK(0x0E0E5A, 5, CHOSEN)      /* next of ring list 2 := ring list 1; 0 */ \
    BLOCK(0x0E0E6C, 1, CHOSEN)      /* -1 */ \
    BLOCK(0x0E0E6E, 3, CHOSEN)      /* A0, A1 back, unlink, return */
GUEST_FUNCTION(func_0e0c0e, FUNC_0E0C0E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E0C0E_BLOCKS);
AT(0x0E0C0E)
    player_enter(reglist("d0-d1/a0-a1"), 140);
    CALL(func_0e0170, 0x0E0C20);
AT(0x0E0C20)
    A7 -= SU_LOCALS;
    test_l(frame_long(SU_BLOCK));
    if (cc_ne()) GOTO(0x0E0C58);
AT(0x0E0C2A)
    push_arguments({PLAY_CHANNELS, PLAY_AUDIO, TYPE_A, A5 + SU_CURSOR_A});
    D1 = 1;
    D0 = test_l(BUMPER_SIGNAL_PLAY);
    CALL(func_0e12d0, 0x0E0C44);
AT(0x0E0C44)
    A7 += 16;
    A0 = D0;
    test_l(D0);
    if (cc_eq()) GOTO(0x0E0E6C);
AT(0x0E0C52)
    set_frame_long(SU_COUNT, test_l(0));
    GOTO(0x0E0C72);
AT(0x0E0C58)
    A0 = frame_long(SU_BLOCK);
    mem_write16(A0 + PCB_SIGNAL, test_w(BUMPER_SIGNAL_PLAY));
    mem_write32(A0 + PCB_CHANNELS, test_l(mem_read32(A0 + PCB_CHANNELS) | PLAY_CHANNELS));
    mem_write16(A0 + PCB_AUDIO, test_w(PLAY_AUDIO));
    set_frame_long(SU_COUNT, test_l(mem_read32(A0 + PCB_RECORDS)));
AT(0x0E0C72)
    mem_write32(A0 + PCB_RECORDS, test_l(1));
    set_intro_static(INTRO_PLAY_BLOCK, A0);
    push_arguments({0, TYPE_B, A5 + SU_CURSOR_B});
    D1 = test_l(FIRST_SECTORS);
    D0 = test_l(0);
    CALL(func_0e1386, 0x0E0C90);
AT(0x0E0C90)
    A7 += 12;
    test_l(D0);
    if (cc_eq()) GOTO(0x0E0E6C);
AT(0x0E0C9A)
    A0 = intro_static(INTRO_PLAY_BLOCK);
    A0 = mem_read32(A0 + PCB_VIDEO_LIST);
    mem_write32(A0 + channel_entry(PICTURE_CHANNEL), test_l(D0));
    set_intro_static(INTRO_FIRST_LIST, D0);
    push_arguments({0, TYPE_B, A5 + SU_CURSOR_B});
    D1 = test_l(DIRECTORY_SECTORS);
    D0 = test_l(0);
    CALL(func_0e1386, 0x0E0CC0);
AT(0x0E0CC0)
    A7 += 12;
    test_l(D0);
    if (cc_eq()) GOTO(0x0E0E6C);
AT(0x0E0CCA)
    A0 = intro_static(INTRO_PLAY_BLOCK);
    A0 = mem_read32(A0 + PCB_DATA_LIST);
    mem_write32(A0 + channel_entry(PICTURE_CHANNEL), test_l(D0));
    set_intro_static(INTRO_DIRECTORY_LIST, D0);
    D0 = 1;
    CALL(func_0e2c54, 0x0E0CE0);
AT(0x0E0CE0)
    push_arguments({0});
    D1 = 0;
    D0 = test_l(frame_long(SU_FILE));
    CALL_PTR(INTRO_LSEEK, 0x0E0CEE);
AT(0x0E0CEE)
    A7 += 4;
    D1 = test_l(intro_static(INTRO_PLAY_BLOCK));
    D0 = test_l(frame_long(SU_FILE));
    CALL_PTR(INTRO_SS_PLAY, 0x0E0CFC);
AT(0x0E0CFC)
    D0 = test_l(0);
    CALL_PTR(INTRO_TSLEEP, 0x0E0D02);
AT(0x0E0D02)
    A0 = intro_static(INTRO_PLAY_BLOCK);
    mem_write32(A0 + PCB_RECORDS, add_l(frame_long(SU_COUNT), 1));
    A0 = intro_static(INTRO_FIRST_LIST);
    D0 = test_l((mem_read32(A0 + PCL_BUFFER) & ADDRESS_BITS) | DISPLAY_START);
    push_arguments({intro_static(INTRO_PICTURE_LINE), 0, D0});
    A0 = intro_static(INTRO_PLANE_IDS);
    D1 = test_l(mem_read32(A0 + IDS_LCT_B));
    D0 = test_l(intro_static(INTRO_VIDEO_PATH));
    CALL(func_0e1882, 0x0E0D38);
AT(0x0E0D38)
    A7 += 12;
    set_intro_static(INTRO_FIRST_SHOWN, 1);
    A0 = intro_static(INTRO_DIRECTORY_LIST);
    D0 = test_l(mem_read32(A0 + PCL_BUFFER));
    D1 = INTRO_ITEM_NAMES[0];
    CALL(func_0e043a, 0x0E0D4E);
AT(0x0E0D4E)
    test_l(D0);
    if (cc_eq()) GOTO(0x0E0E6C);
AT(0x0E0D54)
    A0 = D0;
    set_frame_long(SU_N, test_l(mem_read32(A0)));
    A0 = intro_static(INTRO_DIRECTORY_LIST);
    D0 = test_l(mem_read32(A0 + PCL_BUFFER));
    D1 = INTRO_ITEM_NAMES[1];
    CALL(func_0e043a, 0x0E0D6A);
AT(0x0E0D6A)
    set_frame_long(SU_ITEM2, test_l(D0));
    if (cc_eq()) GOTO(0x0E0E6C);
AT(0x0E0D70)
    A0 = intro_static(INTRO_DIRECTORY_LIST);
    D0 = test_l(mem_read32(A0 + PCL_BUFFER));
    D1 = INTRO_ITEM_NAMES[2];
    CALL(func_0e043a, 0x0E0D7E);
AT(0x0E0D7E)
    set_intro_static(INTRO_SECTOR_TABLE, D0);
    if (cc_eq()) GOTO(0x0E0E6C);
AT(0x0E0D84)
    A0 = intro_static(INTRO_DIRECTORY_LIST);
    D0 = test_l(mem_read32(A0 + PCL_BUFFER));
    D1 = INTRO_ITEM_NAMES[3];
    CALL(func_0e043a, 0x0E0D92);
AT(0x0E0D92)
    test_l(D0);
    if (cc_eq()) GOTO(0x0E0E6C);
AT(0x0E0D94)
    A0 = D0;
    set_intro_static(INTRO_PICTURE_COUNT, mem_read32(A0));
    push_arguments({FIRST_FCT_INDEX, FIRST_FCT_COUNT, frame_long(SU_ITEM2)});
    A0 = intro_static(INTRO_PLANE_IDS);
    D1 = test_l(mem_read32(A0 + IDS_FCT_A));
    D0 = test_l(intro_static(INTRO_VIDEO_PATH));
    CALL(func_0e1900, 0x0E0DBA);
AT(0x0E0DBA)
    A7 += 12;
    push_arguments({SECOND_FCT_INDEX, sub_l(frame_long(SU_N), FIRST_FCT_COUNT), frame_long(SU_ITEM2) + 4 * FIRST_FCT_COUNT});
    A0 = intro_static(INTRO_PLANE_IDS);
    D1 = test_l(mem_read32(A0 + IDS_FCT_A));
    D0 = test_l(intro_static(INTRO_VIDEO_PATH));
    CALL(func_0e1900, 0x0E0DE0);
AT(0x0E0DE0)
    A7 += 12;
    set_frame_long(SU_I, test_l(0));
AT(0x0E0DE6)
    push_arguments({0, TYPE_A, A5 + SU_CURSOR_A});
    D1 = test_l(RING_SECTORS);
    D0 = test_l(BUMPER_SIGNAL_RING);
    CALL(func_0e1386, 0x0E0DFC);
AT(0x0E0DFC)
    A7 += 12;
    set_frame_long(SU_LIST, test_l(D0));
    if (cc_eq()) GOTO(0x0E0E6C);
AT(0x0E0E06)
    D0 = lsl_l(frame_long(SU_I), 2);
    A0 = intro_static(INTRO_SECTOR_TABLE);
    D0 = test_l(mem_read32(A0 + D0));
    cmp_l(D0, RING_SECTORS);
    if (cc_ls()) GOTO(0x0E0E22);
AT(0x0E0E1C)
    clamp_ring_size(frame_long(SU_LIST));
AT(0x0E0E22)
    A0 = frame_long(SU_LIST);
    mem_write32(A0 + PCL_SECTORS, test_l(D0));
    test_l(frame_long(SU_I));
    if (cc_ne()) GOTO(0x0E0E46);
AT(0x0E0E30)
    A0 = intro_static(INTRO_PLAY_BLOCK);
    A0 = mem_read32(A0 + PCB_VIDEO_LIST);
    mem_write32(A0 + channel_entry(RING_CHANNEL), test_l(frame_long(SU_LIST)));
    set_intro_static(INTRO_RING_LIST, frame_long(SU_LIST));
    GOTO(0x0E0E50);
AT(0x0E0E46)
    A0 = intro_static(INTRO_RING_LIST);
    mem_write32(A0 + PCL_NEXT, test_l(frame_long(SU_LIST)));
AT(0x0E0E50)
    set_frame_long(SU_I, add_l(frame_long(SU_I), 1));
    cmp_l(frame_long(SU_I), 2);
    if (cc_lt()) LOOP(0x0E0DE6);
AT(0x0E0E5A)
    A0 = frame_long(SU_LIST);
    mem_write32(A0 + PCL_NEXT, test_l(intro_static(INTRO_RING_LIST)));
    D0 = test_l(0);
    GOTO(0x0E0E6E);
AT(0x0E0E6C)
    D0 = test_l(0xFFFFFFFF);
AT(0x0E0E6E)
    return library_leave(reglist("a0-a1"));
}

// The signal handler (signal): 300 the play control block, 302 a full ring
// list, 400 the pointer; any other number, or one above 0xFFFF, changes
// nothing. Frame: LINK A5,#0; D0 (the signal), D1, A0 and A1 at A5-16 to
// A5-4; the stack check with D0 = -96; 16 bytes of locals: the block's
// status and submode bytes as one word at A5-18 (read once, on entry), the
// pointer's buttons, x and y at A5-24, A5-28 and A5-32. D1, A0 and A1 come
// back.
#define FUNC_0E0EAC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E0EAC, 4)              /* frame, D0 = -96, the stack check */ \
    ENTRY(0x0E0EBA, 5, ESTIMATED)   /* locals, the status word; above 0xFFFF -> return */ \
    BLOCK(0x0E0ECA, 7, ESTIMATED)   /* 300, 302, 400, else return */ \
    BLOCK(0x0E0EE2, 2, CHOSEN)      /* 300: no end of record -> end of file */ \
    BLOCK(0x0E0EE8, 3, CHOSEN)      /* record count 0 -> ended */ \
    BLOCK(0x0E0EF2, 2, CHOSEN)      /* end of file -> ended */ \
    BLOCK(0x0E0EF8, 4, CHOSEN)      /* status not finished without error -> error test */ \
    BLOCK(0x0E0F04, 3, CHOSEN)      /* phase 1 -> error test */ \
    BLOCK(0x0E0F0E, 2, CHOSEN)      /* an abort -> the end flag */ \
    BLOCK(0x0E0F14, 2, CHOSEN)      /* phase 5 */ \
    BLOCK(0x0E0F1A, 2, CHOSEN)      /* end of play */ \
    BLOCK(0x0E0F20, 2, CHOSEN)      /* no error bit -> return */ \
    BLOCK(0x0E0F26, 3, CHOSEN)      /* signal word not 0x060A -> the end flag */ \
    BLOCK(0x0E0F30, 3, CHOSEN)      /* signal 300, status word 0 -> finished */ \
    BLOCK(0x0E0F3A, 2, CHOSEN)      /* end of play */ \
    BLOCK(0x0E0F40, 3, CHOSEN)      /* finished -> return */ \
    BLOCK(0x0E0F4A, 12, ESTIMATED)  /* 302: DC_WrLI LCT A, line, 0, the ring list's buffer */ \
    ENTRY(0x0E0F72, 3, CHOSEN)      /* drop 3; pictures shown not 0 -> size */ \
    BLOCK(0x0E0F7C, 7, ESTIMATED)   /* DC_WrFI FCT A, 4, 0xDB00003F */ \
    ENTRY(0x0E0F94, 1, CHOSEN)      /* drop 2 */ \
    BLOCK(0x0E0F96, 4, CHOSEN)      /* shown + 2 not below the pictures -> count */ \
    BLOCK(0x0E0FA2, 6, ESTIMATED)   /* entry shown + 2 of item 3; 3 or less -> sized */ \
    BLOCK(0x0E0FB6, 2, CHOSEN)      /* 3, logged */ \
    BLOCK(0x0E0FBC, 2, CHOSEN)      /* the list's size */ \
    BLOCK(0x0E0FC2, 8, ESTIMATED)   /* shown + 1; re-arm the list; the next is current -> return */ \
    BLOCK(0x0E0FDC, 7, ESTIMATED)   /* 400: SS_PT read (path, &buttons; &x, &y) */ \
    ENTRY(0x0E0FF4, 4, CHOSEN)      /* drop 2; no button -> re-arm */ \
    BLOCK(0x0E1000, 3, CHOSEN)      /* abort := 1 -> return */ \
    BLOCK(0x0E100A, 4, CHOSEN)      /* the pointer signal 400 again */ \
    ENTRY(0x0E1016, 3, CHOSEN)      /* D1, A0, A1 back, unlink, return */
GUEST_FUNCTION(func_0e0eac, FUNC_0E0EAC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E0EAC_BLOCKS);
AT(0x0E0EAC)
    player_enter(reglist("d0-d1/a0-a1"), 96);
    CALL(func_0e0170, 0x0E0EBA);
AT(0x0E0EBA)
    A7 -= SH_LOCALS;
    A0 = intro_static(INTRO_PLAY_BLOCK);
    mem_write16(A5 + SH_STATUS, test_w(mem_read16(A0 + PCB_STATUS)));
    D0 = test_l(frame_long(SH_SIGNAL));
    cmp_l(D0, 0xFFFF);
    if (cc_hi()) GOTO(0x0E1016);
AT(0x0E0ECA)
    cmp_w(D0, BUMPER_SIGNAL_PLAY);
    if (cc_eq()) GOTO(0x0E0EE2);
    cmp_w(D0, BUMPER_SIGNAL_RING);
    if (cc_eq()) GOTO(0x0E0F4A);
    cmp_w(D0, BUMPER_SIGNAL_POINTER);
    if (cc_eq()) GOTO(0x0E0FDC);
    GOTO(0x0E1016);
AT(0x0E0EE2)
    btst(mem_read8(A5 + SH_SUBMODE), 0);
    if (cc_eq()) GOTO(0x0E0EF2);
AT(0x0E0EE8)
    A0 = intro_static(INTRO_PLAY_BLOCK);
    test_l(mem_read32(A0 + PCB_RECORDS));
    if (cc_eq()) GOTO(0x0E0F04);
AT(0x0E0EF2)
    btst(mem_read8(A5 + SH_SUBMODE), 7);
    if (cc_ne()) GOTO(0x0E0F04);
AT(0x0E0EF8)
    D0 = mem_read8(A5 + SH_STATUS);
    set_b(D0, test_b(D0 & 0x81));
    cmp_b(D0, 0x01);
    if (cc_ne()) GOTO(0x0E0F20);
AT(0x0E0F04)
    cmp_l(intro_static(INTRO_PHASE), 1);
    if (cc_eq()) GOTO(0x0E0F20);
AT(0x0E0F0E)
    test_static(INTRO_ABORT);
    if (cc_ne()) GOTO(0x0E0F1A);
AT(0x0E0F14)
    set_intro_static(INTRO_PHASE, 5);
AT(0x0E0F1A)
    set_intro_static(INTRO_PLAY_END, 1);
AT(0x0E0F20)
    btst(mem_read8(A5 + SH_STATUS), 7);
    if (cc_eq()) GOTO(0x0E1016);
AT(0x0E0F26)
    A0 = intro_static(INTRO_PLAY_BLOCK);
    cmp_w(mem_read16(A0 + PCB_SIGNAL), RESTART_CODE);
    if (cc_ne()) GOTO(0x0E0F3A);
AT(0x0E0F30)
    mem_write16(A0 + PCB_SIGNAL, test_w(BUMPER_SIGNAL_PLAY));
    mem_write16(A0 + PCB_STATUS, test_w(0));
    GOTO(0x0E0F40);
AT(0x0E0F3A)
    set_intro_static(INTRO_PLAY_END, 1);
AT(0x0E0F40)
    set_intro_static(INTRO_FINISHED, 1);
    GOTO(0x0E1016);
AT(0x0E0F4A)
    A0 = intro_static(INTRO_RING_LIST);
    D0 = test_l((mem_read32(A0 + PCL_BUFFER) & ADDRESS_BITS) | DISPLAY_START);
    push_arguments({intro_static(INTRO_PICTURE_LINE), 0, D0});
    A0 = intro_static(INTRO_PLANE_IDS);
    D1 = test_l(mem_read32(A0 + IDS_LCT_A));
    D0 = test_l(intro_static(INTRO_VIDEO_PATH));
    CALL(func_0e1882, 0x0E0F72);
AT(0x0E0F72)
    A7 += 12;
    test_static(INTRO_PICTURES_SHOWN);
    if (cc_ne()) GOTO(0x0E0F96);
AT(0x0E0F7C)
    push_arguments({FACTOR_INDEX, FACTOR_A_FULL});
    A0 = intro_static(INTRO_PLANE_IDS);
    D1 = test_l(mem_read32(A0 + IDS_FCT_A));
    D0 = test_l(intro_static(INTRO_VIDEO_PATH));
    CALL(func_0e188e, 0x0E0F94);
AT(0x0E0F94)
    A7 += 8;
AT(0x0E0F96)
    D0 = add_l(intro_static(INTRO_PICTURES_SHOWN), 2);
    cmp_l(D0, intro_static(INTRO_PICTURE_COUNT));
    if (cc_ge()) GOTO(0x0E0FC2);
AT(0x0E0FA2)
    D0 = lsl_l(D0, 2);
    A0 = intro_static(INTRO_SECTOR_TABLE);
    D0 = test_l(mem_read32(A0 + D0));
    cmp_l(D0, RING_SECTORS);
    if (cc_ls()) GOTO(0x0E0FBC);
AT(0x0E0FB6)
    clamp_ring_size(intro_static(INTRO_RING_LIST));
AT(0x0E0FBC)
    A0 = intro_static(INTRO_RING_LIST);
    mem_write32(A0 + PCL_SECTORS, test_l(D0));
AT(0x0E0FC2)
    set_intro_static(INTRO_PICTURES_SHOWN, add_l(intro_static(INTRO_PICTURES_SHOWN), 1));
    A0 = intro_static(INTRO_RING_LIST);
    mem_write8(A0 + PCL_CONTROL, test_b(0));
    mem_write32(A0 + PCL_FILLED, test_l(0));
    set_intro_static(INTRO_RING_LIST, mem_read32(A0 + PCL_NEXT));
    GOTO(0x0E1016);
AT(0x0E0FDC)
    push_arguments({A5 + SH_X, A5 + SH_Y});
    D1 = A5 + SH_BUTTONS;
    D0 = test_l(intro_static(INTRO_VIDEO_PATH));
    CALL(func_0e1916, 0x0E0FF4);
AT(0x0E0FF4)
    A7 += 8;
    D0 = test_l(frame_long(SH_BUTTONS) & 3);
    if (cc_eq()) GOTO(0x0E100A);
AT(0x0E1000)
    set_intro_static(INTRO_ABORT, 1);
    GOTO(0x0E1016);
AT(0x0E100A)
    D1 = test_l(BUMPER_SIGNAL_POINTER);
    D0 = test_l(intro_static(INTRO_VIDEO_PATH));
    CALL(func_0e1956, 0x0E1016);
AT(0x0E1016)
    return library_leave(reglist("d1/a0-a1"));
}

// The play control block (signal, record count; channel mask, audio
// channel mask, memory type, &cursor): 346 bytes cleared, at the cursor
// (which moves on) or allocated when it is 0; the three channel lists lie
// in it video, data, audio. The record, or 0 when the allocation failed.
// Frame: LINK A5,#0; D0, D1, A0 at A5-12 to A5-4; the stack check with
// D0 = -84; the record at A5-16. A0 comes back, D1 does not.
#define FUNC_0E12D0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E12D0, 4)              /* frame, D0 = -84, the stack check */ \
    ENTRY(0x0E12DE, 3, ESTIMATED)   /* a local; the cursor not 0 -> take it there */ \
    BLOCK(0x0E12EA, 3, CHOSEN)      /* allocate 346 of the type */ \
    ENTRY(0x0E12F6, 2, CHOSEN)      /* kept; not 0 -> clear */ \
    BLOCK(0x0E12FE, 2, CHOSEN)      /* 0 */ \
    BLOCK(0x0E1306, 3, CHOSEN)      /* at the cursor, which moves by 346 */ \
    BLOCK(0x0E1312, 5, CHOSEN)      /* memset(record, 0; 346) */ \
    ENTRY(0x0E1326, 15, ESTIMATED)  /* drop 1; the fields */ \
    BLOCK(0x0E1362, 3, CHOSEN)      /* A0 back, unlink, return */
GUEST_FUNCTION(func_0e12d0, FUNC_0E12D0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E12D0_BLOCKS);
AT(0x0E12D0)
    player_enter(reglist("d0-d1/a0"), 84);
    CALL(func_0e0170, 0x0E12DE);
AT(0x0E12DE)
    A7 -= 4;
    A0 = frame_long(20);
    test_l(mem_read32(A0));
    if (cc_ne()) GOTO(0x0E1306);
AT(0x0E12EA)
    D0 = test_l(PCB_SIZE);
    D1 = test_l(frame_long(16));
    CALL(func_0e1440, 0x0E12F6);
AT(0x0E12F6)
    set_frame_long(RECORD, test_l(D0));
    if (cc_ne()) GOTO(0x0E1312);
AT(0x0E12FE)
    D0 = test_l(0);
    GOTO(0x0E1362);
AT(0x0E1306)
    set_frame_long(RECORD, test_l(mem_read32(A0)));
    mem_write32(A0, add_l(mem_read32(A0), PCB_SIZE));
AT(0x0E1312)
    push_arguments({PCB_SIZE});
    D1 = 0;
    D0 = test_l(frame_long(RECORD));
    CALL_PTR(INTRO_MEMSET, 0x0E1326);
AT(0x0E1326)
    A7 += 4;
    A0 = frame_long(RECORD);
    mem_write8(A0 + PCB_STATUS, test_b(0));
    mem_write8(A0 + PCB_STATUS + 1, test_b(0));
    mem_write16(A0 + PCB_SIGNAL, test_w(mem_read16(A5 + SAVED_D0_WORD)));
    mem_write32(A0 + PCB_RECORDS, test_l(frame_long(SAVED_D1)));
    mem_write32(A0 + PCB_CHANNELS, test_l(frame_long(8)));
    mem_write16(A0 + PCB_AUDIO, test_w(mem_read16(A5 + 14)));
    D0 = test_l(A0 + PCB_VIDEO_AT);
    mem_write32(A0 + PCB_VIDEO_LIST, D0);
    D0 = test_l(A0 + PCB_AUDIO_AT);
    mem_write32(A0 + PCB_AUDIO_LIST, D0);
    D0 = test_l(A0 + PCB_DATA_AT);
    mem_write32(A0 + PCB_DATA_LIST, D0);
    D0 = test_l(A0);
AT(0x0E1362)
    return library_leave(reglist("a0"));
}

// A play list (signal, sectors; the value for +18, memory type, &cursor):
// the 28-byte record and a buffer of sectors x 2,324 bytes behind it (none
// for 0 sectors or fewer), each at the cursor (which moves on) or
// allocated when it is 0. The list, or 0 when an allocation failed (the
// record stays taken). Frame: LINK A5,#0; D0, D1, A0 at A5-12 to A5-4; the
// stack check with D0 = -68; the list at A5-16, the buffer at A5-20. A0
// comes back, D1 does not.
#define FUNC_0E1386_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1386, 4)              /* frame, D0 = -68, the stack check */ \
    ENTRY(0x0E1394, 3, ESTIMATED)   /* locals; the cursor not 0 -> take the record there */ \
    BLOCK(0x0E139E, 3, CHOSEN)      /* allocate 28 of the type */ \
    ENTRY(0x0E13A8, 2, CHOSEN)      /* kept; not 0 -> buffer */ \
    BLOCK(0x0E13AE, 2, CHOSEN)      /* 0 */ \
    BLOCK(0x0E13B4, 2, CHOSEN)      /* at the cursor, which moves by 28 */ \
    BLOCK(0x0E13BA, 3, CHOSEN)      /* no buffer yet; sectors 0 or fewer -> fields */ \
    BLOCK(0x0E13C4, 3, CHOSEN)      /* sectors x 2324 */ \
    ENTRY(0x0E13CE, 4, CHOSEN)      /* the size kept; the cursor not 0 -> take it there */ \
    BLOCK(0x0E13DC, 3, CHOSEN)      /* allocate the size of the type */ \
    ENTRY(0x0E13E6, 2, CHOSEN)      /* kept; not 0 -> fields */ \
    BLOCK(0x0E13EC, 2, CHOSEN)      /* 0 */ \
    BLOCK(0x0E13F2, 4, CHOSEN)      /* at the cursor, which moves by the size */ \
    BLOCK(0x0E1400, 11, ESTIMATED)  /* the fields; the list */ \
    BLOCK(0x0E1428, 3, CHOSEN)      /* A0 back, unlink, return */
GUEST_FUNCTION(func_0e1386, FUNC_0E1386_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1386_BLOCKS);
AT(0x0E1386)
    player_enter(reglist("d0-d1/a0"), 68);
    CALL(func_0e0170, 0x0E1394);
AT(0x0E1394)
    A7 -= 8;
    A0 = frame_long(16);
    test_l(mem_read32(A0));
    if (cc_ne()) GOTO(0x0E13B4);
AT(0x0E139E)
    D0 = test_l(PCL_SIZE);
    D1 = test_l(frame_long(12));
    CALL(func_0e1440, 0x0E13A8);
AT(0x0E13A8)
    set_frame_long(RECORD, test_l(D0));
    if (cc_ne()) GOTO(0x0E13BA);
AT(0x0E13AE)
    D0 = test_l(0);
    GOTO(0x0E1428);
AT(0x0E13B4)
    set_frame_long(RECORD, test_l(mem_read32(A0)));
    mem_write32(A0, add_l(mem_read32(A0), PCL_SIZE));
AT(0x0E13BA)
    set_frame_long(BUFFER, test_l(0));
    test_l(frame_long(SAVED_D1));
    if (cc_le()) GOTO(0x0E1400);
AT(0x0E13C4)
    D0 = test_l(frame_long(SAVED_D1));
    D1 = test_l(SECTOR_PAYLOAD);
    CALL_PTR(INTRO_MULTIPLY, 0x0E13CE);
AT(0x0E13CE)
    set_frame_long(BUFFER, test_l(D0));
    A0 = frame_long(16);
    test_l(mem_read32(A0));
    if (cc_ne()) GOTO(0x0E13F2);
AT(0x0E13DC)
    D0 = test_l(frame_long(BUFFER));
    D1 = test_l(frame_long(12));
    CALL(func_0e1440, 0x0E13E6);
AT(0x0E13E6)
    set_frame_long(BUFFER, test_l(D0));
    if (cc_ne()) GOTO(0x0E1400);
AT(0x0E13EC)
    D0 = test_l(0);
    GOTO(0x0E1428);
AT(0x0E13F2)
    D0 = test_l(mem_read32(A0));
    D1 = test_l(frame_long(BUFFER));
    mem_write32(A0, add_l(mem_read32(A0), D1));
    set_frame_long(BUFFER, test_l(D0));
AT(0x0E1400)
    A0 = frame_long(RECORD);
    mem_write8(A0 + PCL_CONTROL, test_b(0));
    mem_write8(A0 + PCL_SUBMODE, test_b(0));
    mem_write8(A0 + PCL_CODING, test_b(0));
    mem_write16(A0 + PCL_SIGNAL, test_w(mem_read16(A5 + SAVED_D0_WORD)));
    mem_write32(A0 + PCL_NEXT, test_l(0));
    mem_write32(A0 + PCL_BUFFER, test_l(frame_long(BUFFER)));
    mem_write32(A0 + PCL_SECTORS, test_l(frame_long(SAVED_D1)));
    mem_write32(A0 + PCL_SPARE, test_l(frame_long(8)));
    mem_write32(A0 + PCL_FILLED, test_l(0));
    D0 = test_l(A0);
AT(0x0E1428)
    return library_leave(reglist("a0"));
}
