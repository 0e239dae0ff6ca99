// The intro player's playback sequence (0xE064E) and its fade-out on a
// pointer stop (0xE0AE0).
//
// The playback sequence programs the planes, installs the signal handler
// (func_0e0eac), gets the two plane memory blocks, opens the real-time file
// (the name at 0xE106E), lets the play set-up fetch the first picture and
// the item directory, starts the main play and runs its phase loop until
// the finished flag is set: phase 2 waits for the pictures (the handler
// shows them), 3 cross-fades plane A into plane B, 4 shows plane B, 5 fades
// plane B out at the end of the play; a pointer button (the abort flag)
// calls the fade-out once per pass. After the loop a stopped intro may
// replay the rest of the file silently from sector p7; then the blocks are
// given back, the line-control cells turned back into no-ops, the file
// closed and the status returned.
//
// Frame: LINK A5,#0; D0 (the video path), D1 (p0) and A0 at A5-12, A5-8 and
// A5-4; the stack check with D0 = -124; 44 bytes of locals: A5-28 to A5-13
// the PlaneTableIds record (p0-p3), A5-32 its address, A5-36 and A5-40 the
// plane A and B blocks, A5-44 the file name, A5-48 the file's path, A5-52
// the fade level. p1-p9 are the stack longs at A5+8 to A5+40.
//
// Mended here:
//   - a failed play set-up closes the real-time file before the 0x999
//     return: the play it started would go on filling lists carved from the
//     caller's plane buffers after the intro has ended;
//   - phase 4 with the end of the play marked and no abort goes on as
//     phase 5: an end that the handler marked while this routine was
//     writing phase 3 or 4 is not lost (plane B would stay until a button);
//   - the replay clears the finished flag before its SS_Play and its wait
//     ends on the finished flag as well as on the end of the play: a play
//     error that the handler reports through the finished flag alone would
//     leave it asleep for ever.
//
// Only the frames and the fade-out's three continuations (0xE0B08, 0xE0B1A,
// 0xE0B4A, reached through the table at 0xE0B6C) are known instruction by
// instruction; the other blocks are our reading of the routines.
#include "guest/modules/intro_player/player_steps.h"

namespace {

// The playback sequence's frame, from A5.
constexpr s32 VIDEO = -12, P0 = -8;
constexpr s32 IDS = -28, IDS_ADDRESS = -32, BLOCK_A = -36, BLOCK_B = -40, FILE_NAME = -44, FILE = -48, LEVEL = -52;
constexpr u32 LOCALS = 44;
// p1-p9 above the return address.
constexpr s32 param(int n) { return 8 + 4 * (n - 1); }

// PlaneTableIds record: FCT A, FCT B, LCT A, LCT B.
constexpr u32 IDS_FCT_A = 0, IDS_FCT_B = 4, IDS_LCT_A = 8, IDS_LCT_B = 12;
// PlayControlBlock fields.
constexpr u32 PCB_SIGNAL = 2, PCB_RECORDS = 4, PCB_CHANNELS = 8, PCB_AUDIO = 12;
constexpr u32 REPLAY_DROPPED = 0x18000;  // channels 15 and 16

constexpr u32 PICTURE_LINE_MIN_HEIGHT = 480, LINK_HEIGHT = 560, OFFSET_LINE = 40;
constexpr u32 BLOCK_A_SIZE = 0x3810, BLOCK_B_SIZE = 0x17470, TYPE_A = 0x80, TYPE_B = 0x81;
constexpr u32 READ_MODE = 1;
constexpr u32 SIGNAL_HANDLER = 0xE0EAC;
constexpr u32 NOOP = 0x10000000;
constexpr u32 FACTOR_A = 0xDB000000, FACTOR_B = 0xDC000000, FACTOR_INDEX = 4;
constexpr u32 FADE_TICKS = 4;

u32 ids(u32 field) { return mem_read32(A5 + static_cast<u32>(IDS) + field); }
// DC_WrFI (video path, FCT, index 4, instruction) as the loop calls it:
// the arguments pushed, the path from the saved D0.
void factor_call(u32 fct_field, u32 instruction) {
    push_arguments({FACTOR_INDEX, instruction});
    D1 = test_l(ids(fct_field));
    D0 = test_l(frame_long(VIDEO));
}
// DC_WrLI (video path, LCT, line, column, the no-op) of the clean-up.
void noop_call(u32 lct_field, u32 line, u32 column) {
    push_arguments({line, column, NOOP});
    D1 = test_l(ids(lct_field));
    D0 = test_l(frame_long(VIDEO));
}

}  // namespace

#define FUNC_0E064E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E064E, 4)              /* frame, D0 = -124, the stack check */ \
    ENTRY(0x0E065C, 12, ESTIMATED)  /* locals, the record, statics 0x1E, 0x22; p5 0 -> line 0 */ \
    BLOCK(0x0E068A, 2, CHOSEN)      /* line 40 */ \
    BLOCK(0x0E0690, 1, CHOSEN)      /* line 0 */ \
    BLOCK(0x0E0692, 3, CHOSEN)      /* static 0x42 := line; p4 at least 480 -> display set-up */ \
    BLOCK(0x0E069C, 2, CHOSEN)      /* 0x998 */ \
    BLOCK(0x0E06A2, 6, CHOSEN)      /* display set-up (path, record; p4, p5, line) */ \
    ENTRY(0x0E06B8, 4, CHOSEN)      /* drop 3; not -1 -> intercept */ \
    BLOCK(0x0E06C6, 2, CHOSEN)      /* 0x999 */ \
    BLOCK(0x0E06CC, 2, CHOSEN)      /* intercept(the handler) */ \
    ENTRY(0x0E06D2, 2, CHOSEN)      /* p8 0 -> allocate */ \
    BLOCK(0x0E06D8, 2, CHOSEN)      /* block A := p8 */ \
    BLOCK(0x0E06DE, 3, CHOSEN)      /* allocate 0x3810 of type 0x80 */ \
    ENTRY(0x0E06E8, 3, CHOSEN)      /* keep block A; p9 0 -> allocate */ \
    BLOCK(0x0E06F2, 2, CHOSEN)      /* block B := p9 */ \
    BLOCK(0x0E06F8, 3, CHOSEN)      /* allocate 0x17470 of type 0x81 */ \
    ENTRY(0x0E0702, 4, CHOSEN)      /* keep block B; both there -> open */ \
    BLOCK(0x0E0710, 2, CHOSEN)      /* 0x994 */ \
    BLOCK(0x0E0716, 4, CHOSEN)      /* open(0xE106E, 1) */ \
    ENTRY(0x0E0724, 3, CHOSEN)      /* the path kept; not -1 -> seek */ \
    BLOCK(0x0E072E, 2, CHOSEN)      /* 0x995 */ \
    BLOCK(0x0E0734, 4, CHOSEN)      /* lseek(file, 0; 0) */ \
    ENTRY(0x0E0742, 6, CHOSEN)      /* drop 1; play set-up (file, p6; block A, block B, p5) */ \
    ENTRY(0x0E0758, 3, CHOSEN)      /* drop 3; not -1 -> play */ \
    BLOCK(0x0E0762, 2, CHOSEN)      /* close(file) */ \
    ENTRY(0x0E0768, 2, CHOSEN)      /* 0x999 */ \
    BLOCK(0x0E076E, 2, CHOSEN)      /* sigmask(1) */ \
    ENTRY(0x0E0774, 3, CHOSEN)      /* SS_Play(file, block) */ \
    ENTRY(0x0E077E, 6, CHOSEN)      /* phase 2, level 0; the pointer signal 400 */ \
    ENTRY(0x0E0794, 2, CHOSEN)      /* finished -> after the loop */ \
    BLOCK(0x0E079A, 3, CHOSEN)      /* the phase above 255 -> no step */ \
    BLOCK(0x0E07A4, 9, ESTIMATED)   /* its low byte: 2, 3, 4, 5, else no step */ \
    BLOCK(0x0E07C6, 2, CHOSEN)      /* phase 2: sigmask(1) */ \
    ENTRY(0x0E07CC, 2, CHOSEN)      /* no abort -> sleep until a signal */ \
    BLOCK(0x0E07D2, 2, CHOSEN)      /* 4 ticks */ \
    BLOCK(0x0E07D8, 1, CHOSEN)      /* 0 ticks */ \
    BLOCK(0x0E07DA, 1, CHOSEN)      /* tsleep */ \
    ENTRY(0x0E07DC, 4, CHOSEN)      /* pictures - 1 not the shown -> abort test */ \
    BLOCK(0x0E07EA, 3, CHOSEN)      /* phase 3 */ \
    BLOCK(0x0E07F4, 2, CHOSEN)      /* phase 3: tsleep(4) */ \
    ENTRY(0x0E07FA, 4, CHOSEN)      /* no first picture or an abort -> abort test */ \
    BLOCK(0x0E0808, 7, ESTIMATED)   /* DC_WrFI FCT B: B factor = level */ \
    ENTRY(0x0E0822, 8, ESTIMATED)   /* DC_WrFI FCT A: A factor = 63 - level */ \
    ENTRY(0x0E0840, 4, CHOSEN)      /* level + 1; not above 63 -> abort test */ \
    BLOCK(0x0E084E, 4, CHOSEN)      /* phase 4, level 63 */ \
    BLOCK(0x0E085C, 4, CHOSEN)      /* phase 4: no end, or an abort -> abort test */ \
    BLOCK(0x0E086A, 2, CHOSEN)      /* phase 5 (the end marked during phase 3 or 4) */ \
    BLOCK(0x0E0870, 2, CHOSEN)      /* phase 5: tsleep(4) */ \
    ENTRY(0x0E0876, 7, ESTIMATED)   /* DC_WrFI FCT B: B factor = level */ \
    ENTRY(0x0E0890, 2, CHOSEN)      /* level - 2; above 0 -> abort test */ \
    BLOCK(0x0E0896, 6, ESTIMATED)   /* DC_WrFI FCT B: factor 0 */ \
    ENTRY(0x0E08AC, 4, CHOSEN)      /* static 0x4EE := 0, finished := 1 */ \
    BLOCK(0x0E08BA, 2, CHOSEN)      /* no abort -> loop */ \
    BLOCK(0x0E08C0, 2, CHOSEN)      /* the fade-out (level) */ \
    ENTRY(0x0E08C6, 1, CHOSEN)      /* -> loop */ \
    BLOCK(0x0E08C8, 4, CHOSEN)      /* no abort, or the end of the play -> release */ \
    BLOCK(0x0E08D6, 2, CHOSEN)      /* SS_Abort(file) */ \
    ENTRY(0x0E08DC, 2, CHOSEN)      /* p7 not above 0 -> release */ \
    BLOCK(0x0E08E2, 5, CHOSEN)      /* signal 300; the record count 1 or less -> masks */ \
    BLOCK(0x0E08F4, 1, CHOSEN)      /* record count - 1 */ \
    BLOCK(0x0E08F6, 5, CHOSEN)      /* channels 15, 16 dropped, no audio, finished := 0; SS_Pos(file) */ \
    ENTRY(0x0E0908, 2, CHOSEN)      /* not negative -> sector */ \
    BLOCK(0x0E090E, 1, CHOSEN)      /* + 2047 */ \
    BLOCK(0x0E0910, 4, CHOSEN)      /* sector := position >> 11; not below p7 -> play */ \
    BLOCK(0x0E091E, 6, CHOSEN)      /* lseek(file, p7 << 11; 0) */ \
    ENTRY(0x0E0934, 1, CHOSEN)      /* drop 1 */ \
    BLOCK(0x0E0936, 3, CHOSEN)      /* SS_Play(file, block) */ \
    ENTRY(0x0E0940, 4, CHOSEN)      /* the end or finished -> release */ \
    BLOCK(0x0E094E, 2, CHOSEN)      /* sleep(0) */ \
    ENTRY(0x0E0954, 1, CHOSEN)      /* -> wait */ \
    BLOCK(0x0E0956, 6, CHOSEN)      /* release (p6, p8; p9, block A, block B) */ \
    ENTRY(0x0E096C, 7, ESTIMATED)   /* drop 3; no-op at LCT A, line, column 0 */ \
    ENTRY(0x0E0986, 7, ESTIMATED)   /* no-op at LCT B, line, column 1 */ \
    ENTRY(0x0E09A0, 7, ESTIMATED)   /* no-op at LCT A, line, column 1 */ \
    ENTRY(0x0E09BA, 5, CHOSEN)      /* p5 0 or p4 560 or more -> the last */ \
    BLOCK(0x0E09CC, 7, ESTIMATED)   /* no-op at LCT A, p4 - 2, column 7 */ \
    ENTRY(0x0E09E6, 7, ESTIMATED)   /* no-op at LCT B, p4 - 2, column 7 */ \
    ENTRY(0x0E0A00, 1, CHOSEN)      /* drop 3 */ \
    BLOCK(0x0E0A02, 6, ESTIMATED)   /* no-op at LCT A, 478, column 1 */ \
    ENTRY(0x0E0A18, 3, CHOSEN)      /* drop 3; close(file) */ \
    ENTRY(0x0E0A22, 3, CHOSEN)      /* no error bit -> abort */ \
    BLOCK(0x0E0A2C, 2, CHOSEN)      /* 0x990 */ \
    BLOCK(0x0E0A32, 2, CHOSEN)      /* no abort -> 0 */ \
    BLOCK(0x0E0A38, 2, CHOSEN)      /* 0x99A */ \
    BLOCK(0x0E0A3E, 1, CHOSEN)      /* 0 */ \
    BLOCK(0x0E0A40, 3, CHOSEN)      /* A0 back, unlink, return */
GUEST_FUNCTION(func_0e064e, FUNC_0E064E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E064E_BLOCKS);
AT(0x0E064E)
    player_enter(reglist("d0-d1/a0"), 124);
    CALL(func_0e0170, 0x0E065C);
AT(0x0E065C)
    A7 -= LOCALS;
    set_frame_long(IDS + IDS_FCT_A, test_l(frame_long(P0)));
    set_frame_long(IDS + IDS_FCT_B, test_l(frame_long(param(1))));
    set_frame_long(IDS + IDS_LCT_A, test_l(frame_long(param(2))));
    set_frame_long(IDS + IDS_LCT_B, test_l(frame_long(param(3))));
    set_intro_static(INTRO_VIDEO_PATH, frame_long(VIDEO));
    A0 = A5 + static_cast<u32>(IDS);
    set_frame_long(IDS_ADDRESS, test_l(A0));
    set_intro_static(INTRO_PLANE_IDS, A0);
    test_l(frame_long(param(5)));
    if (cc_eq()) GOTO(0x0E0690);
AT(0x0E068A)
    D0 = test_l(OFFSET_LINE);
    GOTO(0x0E0692);
AT(0x0E0690)
    D0 = test_l(0);
AT(0x0E0692)
    set_intro_static(INTRO_PICTURE_LINE, D0);
    cmp_l(frame_long(param(4)), PICTURE_LINE_MIN_HEIGHT);
    if (cc_ge()) GOTO(0x0E06A2);
AT(0x0E069C)
    D0 = test_l(BUMPER_LOW_DISPLAY);
    GOTO(0x0E0A40);
AT(0x0E06A2)
    push_arguments({frame_long(param(4)), frame_long(param(5)), intro_static(INTRO_PICTURE_LINE)});
    D1 = test_l(frame_long(IDS_ADDRESS));
    D0 = test_l(frame_long(VIDEO));
    CALL(func_0e109a, 0x0E06B8);
AT(0x0E06B8)
    A7 += 12;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x0E06CC);
AT(0x0E06C6)
    D0 = test_l(BUMPER_SET_UP_FAILED);
    GOTO(0x0E0A40);
AT(0x0E06CC)
    D0 = test_l(SIGNAL_HANDLER);
    CALL(func_0e2c2c, 0x0E06D2);
AT(0x0E06D2)
    test_l(frame_long(param(8)));
    if (cc_eq()) GOTO(0x0E06DE);
AT(0x0E06D8)
    D0 = test_l(frame_long(param(8)));
    GOTO(0x0E06E8);
AT(0x0E06DE)
    D0 = BLOCK_A_SIZE;
    D1 = TYPE_A;
    CALL(func_0e1440, 0x0E06E8);
AT(0x0E06E8)
    set_frame_long(BLOCK_A, test_l(D0));
    test_l(frame_long(param(9)));
    if (cc_eq()) GOTO(0x0E06F8);
AT(0x0E06F2)
    D0 = test_l(frame_long(param(9)));
    GOTO(0x0E0702);
AT(0x0E06F8)
    D0 = BLOCK_B_SIZE;
    D1 = TYPE_B;
    CALL(func_0e1440, 0x0E0702);
AT(0x0E0702)
    set_frame_long(BLOCK_B, test_l(D0));
    test_l(frame_long(BLOCK_A));
    if (cc_eq()) GOTO(0x0E0710);
    test_l(frame_long(BLOCK_B));
    if (cc_ne()) GOTO(0x0E0716);
AT(0x0E0710)
    D0 = test_l(BUMPER_NO_MEMORY);
    GOTO(0x0E0A40);
AT(0x0E0716)
    set_frame_long(FILE_NAME, test_l(INTRO_PLAY_FILE_NAME));
    D0 = test_l(frame_long(FILE_NAME));
    D1 = READ_MODE;
    CALL_PTR(INTRO_OPEN, 0x0E0724);
AT(0x0E0724)
    set_frame_long(FILE, test_l(D0));
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x0E0734);
AT(0x0E072E)
    D0 = test_l(BUMPER_NO_FILE);
    GOTO(0x0E0A40);
AT(0x0E0734)
    push_arguments({0});
    D1 = 0;
    D0 = test_l(frame_long(FILE));
    CALL_PTR(INTRO_LSEEK, 0x0E0742);
AT(0x0E0742)
    A7 += 4;
    push_arguments({frame_long(BLOCK_A), frame_long(BLOCK_B), frame_long(param(5))});
    D1 = test_l(frame_long(param(6)));
    D0 = test_l(frame_long(FILE));
    CALL(func_0e0c0e, 0x0E0758);
AT(0x0E0758)
    A7 += 12;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x0E076E);
AT(0x0E0762)
    D0 = test_l(frame_long(FILE));
    CALL_PTR(INTRO_CLOSE, 0x0E0768);
AT(0x0E0768)
    D0 = test_l(BUMPER_SET_UP_FAILED);
    GOTO(0x0E0A40);
AT(0x0E076E)
    D0 = 1;
    CALL(func_0e2c54, 0x0E0774);
AT(0x0E0774)
    D1 = test_l(intro_static(INTRO_PLAY_BLOCK));
    D0 = test_l(frame_long(FILE));
    CALL_PTR(INTRO_SS_PLAY, 0x0E077E);
AT(0x0E077E)
    set_intro_static(INTRO_PHASE, 2);
    set_frame_long(LEVEL, test_l(0));
    D1 = test_l(BUMPER_SIGNAL_POINTER);
    D0 = test_l(intro_static(INTRO_VIDEO_PATH));
    CALL(func_0e1956, 0x0E0794);
AT(0x0E0794)
    test_static(INTRO_FINISHED);
    if (cc_ne()) GOTO(0x0E08C8);
AT(0x0E079A)
    D0 = test_l(intro_static(INTRO_PHASE));
    cmp_l(D0, 255);
    if (cc_hi()) GOTO(0x0E08BA);
AT(0x0E07A4)
    cmp_b(D0, 2);
    if (cc_eq()) GOTO(0x0E07C6);
    cmp_b(D0, 3);
    if (cc_eq()) GOTO(0x0E07F4);
    cmp_b(D0, 4);
    if (cc_eq()) GOTO(0x0E085C);
    cmp_b(D0, 5);
    if (cc_eq()) GOTO(0x0E0870);
    GOTO(0x0E08BA);
AT(0x0E07C6)
    D0 = 1;
    CALL(func_0e2c54, 0x0E07CC);
AT(0x0E07CC)
    test_static(INTRO_ABORT);
    if (cc_eq()) GOTO(0x0E07D8);
AT(0x0E07D2)
    D0 = test_l(FADE_TICKS);
    GOTO(0x0E07DA);
AT(0x0E07D8)
    D0 = test_l(0);
AT(0x0E07DA)
    CALL_PTR(INTRO_TSLEEP, 0x0E07DC);
AT(0x0E07DC)
    D0 = sub_l(intro_static(INTRO_PICTURE_COUNT), 1);
    cmp_l(D0, intro_static(INTRO_PICTURES_SHOWN));
    if (cc_ne()) GOTO(0x0E08BA);
AT(0x0E07EA)
    set_intro_static(INTRO_PHASE, 3);
    GOTO(0x0E08BA);
AT(0x0E07F4)
    D0 = test_l(FADE_TICKS);
    CALL_PTR(INTRO_TSLEEP, 0x0E07FA);
AT(0x0E07FA)
    test_static(INTRO_FIRST_SHOWN);
    if (cc_eq()) GOTO(0x0E08BA);
    test_static(INTRO_ABORT);
    if (cc_ne()) GOTO(0x0E08BA);
AT(0x0E0808)
    factor_call(IDS_FCT_B, FACTOR_B | (frame_long(LEVEL) & 63));
    CALL(func_0e188e, 0x0E0822);
AT(0x0E0822)
    A7 += 8;
    factor_call(IDS_FCT_A, FACTOR_A | ((63 - frame_long(LEVEL)) & 63));
    CALL(func_0e188e, 0x0E0840);
AT(0x0E0840)
    A7 += 8;
    set_frame_long(LEVEL, test_l(add_l(frame_long(LEVEL), 1)));
    cmp_l(frame_long(LEVEL), 63);
    if (cc_le()) GOTO(0x0E08BA);
AT(0x0E084E)
    set_intro_static(INTRO_PHASE, 4);
    set_frame_long(LEVEL, test_l(63));
    GOTO(0x0E08BA);
AT(0x0E085C)
    test_static(INTRO_PLAY_END);
    if (cc_eq()) GOTO(0x0E08BA);
    test_static(INTRO_ABORT);
    if (cc_ne()) GOTO(0x0E08BA);
AT(0x0E086A)
    set_intro_static(INTRO_PHASE, 5);
AT(0x0E0870)
    D0 = test_l(FADE_TICKS);
    CALL_PTR(INTRO_TSLEEP, 0x0E0876);
AT(0x0E0876)
    factor_call(IDS_FCT_B, FACTOR_B | (frame_long(LEVEL) & 63));
    CALL(func_0e188e, 0x0E0890);
AT(0x0E0890)
    A7 += 8;
    set_frame_long(LEVEL, test_l(sub_l(frame_long(LEVEL), 2)));
    if (cc_gt()) GOTO(0x0E08BA);
AT(0x0E0896)
    factor_call(IDS_FCT_B, FACTOR_B);
    CALL(func_0e188e, 0x0E08AC);
AT(0x0E08AC)
    A7 += 8;
    set_intro_static(INTRO_FINISHED_CLEAR, 0);
    set_intro_static(INTRO_FINISHED, 1);
AT(0x0E08BA)
    test_static(INTRO_ABORT);
    if (cc_eq()) LOOP(0x0E0794);
AT(0x0E08C0)
    D0 = test_l(frame_long(LEVEL));
    CALL(func_0e0ae0, 0x0E08C6);
AT(0x0E08C6)
    LOOP(0x0E0794);
AT(0x0E08C8)
    test_static(INTRO_ABORT);
    if (cc_eq()) GOTO(0x0E0956);
    test_static(INTRO_PLAY_END);
    if (cc_ne()) GOTO(0x0E0956);
AT(0x0E08D6)
    D0 = test_l(frame_long(FILE));
    CALL_PTR(INTRO_SS_ABORT, 0x0E08DC);
AT(0x0E08DC)
    test_l(frame_long(param(7)));
    if (cc_le()) GOTO(0x0E0956);
AT(0x0E08E2)
    A0 = intro_static(INTRO_PLAY_BLOCK);
    mem_write16(A0 + PCB_SIGNAL, test_w(BUMPER_SIGNAL_PLAY));
    D0 = test_l(mem_read32(A0 + PCB_RECORDS));
    cmp_l(D0, 1);
    if (cc_le()) GOTO(0x0E08F6);
AT(0x0E08F4)
    mem_write32(A0 + PCB_RECORDS, sub_l(mem_read32(A0 + PCB_RECORDS), 1));
AT(0x0E08F6)
    mem_write32(A0 + PCB_CHANNELS, test_l(mem_read32(A0 + PCB_CHANNELS) ^ REPLAY_DROPPED));
    mem_write16(A0 + PCB_AUDIO, test_w(0));
    set_intro_static(INTRO_FINISHED, 0);
    D0 = test_l(frame_long(FILE));
    CALL_PTR(INTRO_SS_POS, 0x0E0908);
AT(0x0E0908)
    D1 = test_l(D0);
    if (cc_pl()) GOTO(0x0E0910);
AT(0x0E090E)
    D1 = add_l(D1, 2047);
AT(0x0E0910)
    D0 = 11;
    D1 = asr_l(D1, D0);
    cmp_l(D1, frame_long(param(7)));
    if (cc_ge()) GOTO(0x0E0936);
AT(0x0E091E)
    push_arguments({0});
    D1 = test_l(frame_long(param(7)));
    D0 = 11;
    D1 = lsl_l(D1, D0);
    D0 = test_l(frame_long(FILE));
    CALL_PTR(INTRO_LSEEK, 0x0E0934);
AT(0x0E0934)
    A7 += 4;
AT(0x0E0936)
    D1 = test_l(intro_static(INTRO_PLAY_BLOCK));
    D0 = test_l(frame_long(FILE));
    CALL_PTR(INTRO_SS_PLAY, 0x0E0940);
AT(0x0E0940)
    test_static(INTRO_PLAY_END);
    if (cc_ne()) GOTO(0x0E0956);
    test_static(INTRO_FINISHED);
    if (cc_ne()) GOTO(0x0E0956);
AT(0x0E094E)
    D0 = test_l(0);
    CALL_PTR(INTRO_SLEEP, 0x0E0954);
AT(0x0E0954)
    LOOP(0x0E0940);
AT(0x0E0956)
    push_arguments({frame_long(param(9)), frame_long(BLOCK_A), frame_long(BLOCK_B)});
    D1 = test_l(frame_long(param(8)));
    D0 = test_l(frame_long(param(6)));
    CALL(func_0e103c, 0x0E096C);
AT(0x0E096C)
    A7 += 12;
    noop_call(IDS_LCT_A, intro_static(INTRO_PICTURE_LINE), 0);
    CALL(func_0e1882, 0x0E0986);
AT(0x0E0986)
    A7 += 12;
    noop_call(IDS_LCT_B, intro_static(INTRO_PICTURE_LINE), 1);
    CALL(func_0e1882, 0x0E09A0);
AT(0x0E09A0)
    A7 += 12;
    noop_call(IDS_LCT_A, intro_static(INTRO_PICTURE_LINE), 1);
    CALL(func_0e1882, 0x0E09BA);
AT(0x0E09BA)
    A7 += 12;
    test_l(frame_long(param(5)));
    if (cc_eq()) GOTO(0x0E0A02);
    cmp_l(frame_long(param(4)), LINK_HEIGHT);
    if (cc_ge()) GOTO(0x0E0A02);
AT(0x0E09CC)
    noop_call(IDS_LCT_A, frame_long(param(4)) - 2, 7);
    CALL(func_0e1882, 0x0E09E6);
AT(0x0E09E6)
    A7 += 12;
    noop_call(IDS_LCT_B, frame_long(param(4)) - 2, 7);
    CALL(func_0e1882, 0x0E0A00);
AT(0x0E0A00)
    A7 += 12;
AT(0x0E0A02)
    noop_call(IDS_LCT_A, 478, 1);
    CALL(func_0e1882, 0x0E0A18);
AT(0x0E0A18)
    A7 += 12;
    D0 = test_l(frame_long(FILE));
    CALL_PTR(INTRO_CLOSE, 0x0E0A22);
AT(0x0E0A22)
    A0 = intro_static(INTRO_PLAY_BLOCK);
    btst(mem_read8(A0), 7);
    if (cc_eq()) GOTO(0x0E0A32);
AT(0x0E0A2C)
    D0 = test_l(BUMPER_PLAY_ERROR);
    GOTO(0x0E0A40);
AT(0x0E0A32)
    test_static(INTRO_ABORT);
    if (cc_eq()) GOTO(0x0E0A3E);
AT(0x0E0A38)
    D0 = test_l(BUMPER_STOPPED);
    GOTO(0x0E0A40);
AT(0x0E0A3E)
    D0 = test_l(BUMPER_OK);
AT(0x0E0A40)
    return library_leave(reglist("a0"));
}

// The fade-out (level): on its first call (the set-up flag 0x50A from the
// module's data) it mutes the play's audio and, through the table at
// 0xE0B6C indexed by the phase - 2, takes the planes' factors from the
// phase; every call lowers each factor still above 0 by 6 and writes it;
// both planes dark set the finished flag. Frame: LINK A5,#0; D0 (the
// level), D1 and A0 at A5-12, A5-8 and A5-4; the stack check with D0 = -76.
// D1 and A0 come back.
#define FUNC_0E0AE0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E0AE0, 4)             /* frame, D0 = -76, the stack check */ \
    ENTRY(0x0E0AEE, 2, ESTIMATED)  /* no set-up pending -> plane A */ \
    BLOCK(0x0E0AF6, 4, CHOSEN)     /* audio mask 0, set-up done -> the table */ \
    ENTRY(0x0E0B08, 2, ESTIMATED)  /* plane A only: no picture shown -> plane A */ \
    BLOCK(0x0E0B0E, 4, ESTIMATED)  /* A factor 63, A dark 0 -> plane A */ \
    ENTRY(0x0E0B1A, 7, ESTIMATED)  /* cross-fade: A 63 - level, B level, both not dark; B factor not 0 -> */ \
    BLOCK(0x0E0B32, 2, CHOSEN)     /* B dark */ \
    BLOCK(0x0E0B38, 2, CHOSEN)     /* A factor not 0 -> plane A */ \
    BLOCK(0x0E0B3E, 3, CHOSEN)     /* A dark -> plane A */ \
    ENTRY(0x0E0B4A, 3, ESTIMATED)  /* plane B only: B not dark, B factor = level -> plane A */ \
    BLOCK(0x0E0B56, 7, ESTIMATED)  /* the phase - 2 above 3 -> plane A; the jump through 0xE0B6C */ \
    BLOCK(0x0E0B74, 2, CHOSEN)     /* plane A: its factor not above 0 -> plane B */ \
    BLOCK(0x0E0B7C, 1, CHOSEN)     /* - 6; still above 0 -> write */ \
    BLOCK(0x0E0B80, 2, CHOSEN)     /* 0, A dark */ \
    BLOCK(0x0E0B88, 7, ESTIMATED)  /* DC_WrFI FCT A 0xDB000000 | factor */ \
    ENTRY(0x0E0BA4, 1, CHOSEN)     /* drop 2 */ \
    BLOCK(0x0E0BA8, 2, CHOSEN)     /* plane B: its factor not above 0 -> both */ \
    BLOCK(0x0E0BB0, 1, CHOSEN)     /* - 6; still above 0 -> write */ \
    BLOCK(0x0E0BB4, 2, CHOSEN)     /* 0, B dark */ \
    BLOCK(0x0E0BBC, 7, ESTIMATED)  /* DC_WrFI FCT B 0xDC000000 | factor */ \
    ENTRY(0x0E0BD8, 1, CHOSEN)     /* drop 2 */ \
    BLOCK(0x0E0BDC, 4, CHOSEN)     /* A or B not dark -> return */ \
    BLOCK(0x0E0BEC, 3, CHOSEN)     /* static 0x4EE := 0, finished := 1 */ \
    BLOCK(0x0E0BF8, 3, CHOSEN)     /* D1, A0 back, unlink, return */
GUEST_FUNCTION(func_0e0ae0, FUNC_0E0AE0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E0AE0_BLOCKS);
AT(0x0E0AE0)
    player_enter(reglist("d0-d1/a0"), 76);
    CALL(func_0e0170, 0x0E0AEE);
AT(0x0E0AEE)
    test_static(INTRO_FADE_SETUP);
    if (cc_eq()) GOTO(0x0E0B74);
AT(0x0E0AF6)
    A0 = intro_static(INTRO_PLAY_BLOCK);
    mem_write16(A0 + PCB_AUDIO, test_w(0));
    set_intro_static(INTRO_FADE_SETUP, 0);
    GOTO(0x0E0B56);
AT(0x0E0B08)
    test_static(INTRO_PICTURES_SHOWN);
    if (cc_le()) GOTO(0x0E0B74);
AT(0x0E0B0E)
    set_intro_static(INTRO_A_FACTOR, 63);
    set_intro_static(INTRO_A_DARK, 0);
    GOTO(0x0E0B74);
AT(0x0E0B1A)
    D0 = test_l(sub_l(63, frame_long(-12)));
    set_intro_static(INTRO_A_FACTOR, D0);
    set_intro_static(INTRO_B_FACTOR, frame_long(-12));
    set_intro_static(INTRO_B_DARK, 0);
    set_intro_static(INTRO_A_DARK, 0);
    test_static(INTRO_B_FACTOR);
    if (cc_ne()) GOTO(0x0E0B38);
AT(0x0E0B32)
    set_intro_static(INTRO_B_DARK, 1);
AT(0x0E0B38)
    test_static(INTRO_A_FACTOR);
    if (cc_ne()) GOTO(0x0E0B74);
AT(0x0E0B3E)
    set_intro_static(INTRO_A_DARK, 1);
    GOTO(0x0E0B74);
AT(0x0E0B4A)
    set_intro_static(INTRO_B_DARK, 0);
    set_intro_static(INTRO_B_FACTOR, frame_long(-12));
    GOTO(0x0E0B74);
AT(0x0E0B56)
    D0 = sub_l(intro_static(INTRO_PHASE), 2);
    cmp_l(D0, 3);
    if (cc_hi()) GOTO(0x0E0B74);
    D0 = INTRO_FADE_TABLE + sext_w(mem_read16(INTRO_FADE_TABLE + 2 * D0));
    switch (D0 & 0xFFFFFF) {
    case 0x0E0B08: LOOP(0x0E0B08);
    case 0x0E0B1A: LOOP(0x0E0B1A);
    case 0x0E0B4A: LOOP(0x0E0B4A);
    default: LOOP_OUT(D0);
    }
AT(0x0E0B74)
    test_static(INTRO_A_FACTOR);
    if (cc_le()) GOTO(0x0E0BA8);
AT(0x0E0B7C)
    set_intro_static(INTRO_A_FACTOR, sub_l(intro_static(INTRO_A_FACTOR), 6));
    if (cc_gt()) GOTO(0x0E0B88);
AT(0x0E0B80)
    set_intro_static(INTRO_A_FACTOR, 0);
    set_intro_static(INTRO_A_DARK, 1);
AT(0x0E0B88)
    push_arguments({FACTOR_INDEX, FACTOR_A | (intro_static(INTRO_A_FACTOR) & 63)});
    A0 = intro_static(INTRO_PLANE_IDS);
    D1 = test_l(mem_read32(A0 + IDS_FCT_A));
    D0 = test_l(intro_static(INTRO_VIDEO_PATH));
    CALL(func_0e188e, 0x0E0BA4);
AT(0x0E0BA4)
    A7 += 8;
AT(0x0E0BA8)
    test_static(INTRO_B_FACTOR);
    if (cc_le()) GOTO(0x0E0BDC);
AT(0x0E0BB0)
    set_intro_static(INTRO_B_FACTOR, sub_l(intro_static(INTRO_B_FACTOR), 6));
    if (cc_gt()) GOTO(0x0E0BBC);
AT(0x0E0BB4)
    set_intro_static(INTRO_B_FACTOR, 0);
    set_intro_static(INTRO_B_DARK, 1);
AT(0x0E0BBC)
    push_arguments({FACTOR_INDEX, FACTOR_B | (intro_static(INTRO_B_FACTOR) & 63)});
    A0 = intro_static(INTRO_PLANE_IDS);
    D1 = test_l(mem_read32(A0 + IDS_FCT_B));
    D0 = test_l(intro_static(INTRO_VIDEO_PATH));
    CALL(func_0e188e, 0x0E0BD8);
AT(0x0E0BD8)
    A7 += 8;
AT(0x0E0BDC)
    test_static(INTRO_A_DARK);
    if (cc_eq()) GOTO(0x0E0BF8);
    test_static(INTRO_B_DARK);
    if (cc_eq()) GOTO(0x0E0BF8);
AT(0x0E0BEC)
    set_intro_static(INTRO_FINISHED_CLEAR, 0);
    set_intro_static(INTRO_FINISHED, 1);
AT(0x0E0BF8)
    return library_leave(reglist("d1/a0"));
}
