// The CD play manager: one real-time play (SS_Play) at a time for the
// process. The start routine seeks the open disc file to its start sector,
// builds the PlayControlBlock, its 80-slot index block and, for every slot
// whose owner supplied buffers, a ring of three PlayControlLists, all from
// the private heap, then requests SS_Play. Two routines follow the play in
// signal context: the list-done routine recycles a filled list into the
// owner's next buffer and reports the filled one; the play routine reports
// trigger and record-end events and the end of the play, after which the
// manager is idle again and the completion routine (the game's own start)
// may start the next play.
//
// Slots: audio 0-15, video 16-47, data 48-79; a slot's type is
// ((slot >> 4) + 1) >> 1, its channel slot - the base table's first slot of
// that type (initialised data). Signal codes: base + slot for a slot's
// lists, base + 0x50 for the block.
//
// SS_Abort or a close stops the engine without completing the block: the
// manager then stays active and a further start is refused with 0x2C0C.
//
// Calls: the private heap 0x1160F0 / 0x1161A4, the fill 0x11BDF8, the posts
// 0x11B7B8 / 0x11B748 and the SS_Play binding 0x11C09C directly; the
// multiply 0x11E5E4, the seek 0x11EA6C and F$SigMask 0x11F0C0 through their
// far-call slots; the signal service's 0x11AE3A, 0x11B08E and 0x11B166.
#include "guest/main_data_area.h"

constexpr u32 PLAY_BAD_ARGUMENT = 0x2A01;  // ToolkitErrorCode: argument out of range
constexpr u32 PLAY_ALREADY_ACTIVE = 0x2C0C;
constexpr u32 PLAY_SIGNAL_GROUP = 81;      // the signal codes the manager asks for
constexpr u32 PLAY_CODE_OFFSET = 0x50;     // the block's code: base + 0x50
constexpr u32 PLAY_INDEX_BYTES = 4 * PLAY_SLOTS;
constexpr u32 PLAY_LIST_DONE = 0x115434;
constexpr u32 PLAY_ROUTINE = 0x115D5E;
constexpr u32 PLAY_BUFFER_FILLED = 0xFB010000;  // AppMessageCode: an owner buffer was filled
constexpr u32 PLAY_TRIGGER = 0xFB100000;
constexpr u32 PLAY_RECORD_END = 0xFB200000;
constexpr u32 PLAY_ENDED_AT_EOF = 0xFB020000;   // end of file with records left
constexpr u32 PLAY_ENDED = 0xFB040000;
constexpr u32 PLAY_ENDED_ERROR = 0xFB080000;
constexpr u32 PLAY_ENDED_0x060A = 0xFB400000;
constexpr u32 PLAY_ERROR_0x060A = 0x060A;
constexpr s32 PLAY_EVENT_ANY = 99;              // PlayEventNode kind: any slot type or the audio mask

static inline u32 play_slot_type(u32 slot) { return static_cast<u32>(((static_cast<s32>(slot) >> 4) + 1) >> 1); }
static inline u32 play_base(u32 type) { return mem_read32(A6 + DATA_PLAY_SLOT_BASES + 4 * type); }
static inline u32 play_table(s32 table, u32 slot) { return A6 + table + 4 * slot; }
static inline u32 play_flags(u32 slot) { return A6 + DATA_PLAY_SLOT_FLAGS + slot; }
static inline bool play_active() { return mem_read8(A6 + DATA_PLAY_ACTIVE) != 0; }
static inline u32 play_block() { return mem_read32(A6 + DATA_PLAY_BLOCK); }
static inline u32 play_ring_record(u32 offset) { return A6 + DATA_PLAY_SWITCH_RING + offset; }

// Pushes PlayNotify's stack arguments: mode, code, user, routine (routine on top).
static inline void play_push_notify(u32 routine, u32 user, u32 code, u32 mode) {
    push32(mode);
    push32(code);
    push32(user);
    push32(routine);
}

// ---------------------------------------------------------------------------
// Set-up, records, start and reset
// ---------------------------------------------------------------------------

// func_1151bc: set-up. Asks for the 81 signal codes, gives the whole group
// the list-done routine and the block's code the play routine (both called
// at once), resets; the reset's result, or -1 when a registration fails.
#define FUNC_1151BC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1151BC, 4, ESTIMATED)  /* frame, save; 81 codes: call 0x11AE3A */ \
    ENTRY(0x1151CA, 9, ESTIMATED)  /* base and play codes; the group's routine: call 0x11B08E */ \
    ENTRY(0x1151FA, 3, ESTIMATED)  /* drop the arguments; -1 -> 0x11522A */ \
    BLOCK(0x115200, 6, CHOSEN)     /* the play code's routine: call 0x11B166 */ \
    ENTRY(0x115218, 3, ESTIMATED)  /* drop the arguments; -1 -> 0x11522A */ \
    BLOCK(0x11521E, 1, CHOSEN)     /* reset: call 0x115F8C */ \
    ENTRY(0x115224, 1, ESTIMATED)  /* not active */ \
    BLOCK(0x11522A, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_1151bc, FUNC_1151BC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1151BC_BLOCKS);
AT(0x1151BC)
    link(A5, 0);
    movem_push_l(A7, reglist("d1/d4/a0"));
    D0 = PLAY_SIGNAL_GROUP;
    CALL(func_11ae3a, 0x1151CA);
AT(0x1151CA)
    mem_write16(A6 + DATA_PLAY_BASE_CODE, D0 & 0xFF00);
    mem_write16(A6 + DATA_PLAY_CODE, mem_read16(A6 + DATA_PLAY_BASE_CODE) | PLAY_CODE_OFFSET);
    push32(1);  // mode: at once
    push32(0);  // user value
    D0 = mem_read16(A6 + DATA_PLAY_BASE_CODE);
    D1 = PLAY_LIST_DONE;
    CALL(func_11b08e, 0x1151FA);
AT(0x1151FA)
    A7 += 8;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x11522A);
AT(0x115200)
    push32(1);
    push32(0);
    D0 = mem_read16(A6 + DATA_PLAY_CODE);
    D1 = PLAY_ROUTINE;
    CALL(func_11b166, 0x115218);
AT(0x115218)
    A7 += 8;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x11522A);
AT(0x11521E)
    CALL(func_115f8c, 0x115224);
AT(0x115224)
    mem_write8(A6 + DATA_PLAY_ACTIVE, 0);
AT(0x11522A)
    movem_pop_l(A7, reglist("d1/d4/a0"));
    unlk(A5);
    RTS();
}

// func_115232: D0 = signal code, D1 = record count, stack: channel mask,
// audio channel mask. A cleared 26-byte block and 320-byte index block from
// the private heap, the block's fields written; the block, or 0. Pointer
// variables at A5 - 4 (block) and A5 - 8 (index block); D4 = code, D5 =
// count.
#define FUNC_115232_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x115232, 6, ESTIMATED)  /* frame, keep code and count; 26 bytes: call 0x1160F0 */ \
    ENTRY(0x115254, 2, ESTIMATED)  /* -1 -> 0x1152E6 */ \
    BLOCK(0x11525A, 4, CHOSEN)     /* clear it: call 0x11BDF8 */ \
    ENTRY(0x115268, 4, ESTIMATED)  /* 320 bytes: call 0x1160F0 */ \
    ENTRY(0x115278, 2, ESTIMATED)  /* -1 -> 0x1152E6 */ \
    BLOCK(0x11527E, 4, CHOSEN)     /* clear it: call 0x11BDF8 */ \
    ENTRY(0x115290, 12, ESTIMATED) /* the fields; D0 = block; -> 0x1152E8 */ \
    BLOCK(0x1152E6, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x1152E8, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_115232, FUNC_115232_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_115232_BLOCKS);
AT(0x115232)
    link(A5, -8);
    movem_push_l(A7, reglist("d4-d7/a0-a1"));
    D4 = D0;
    D5 = D1;
    D0 = A5 - 4;
    D1 = PlayBlock::SIZE;
    CALL(func_1160f0, 0x115254);
AT(0x115254)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1152E6);
AT(0x11525A)
    push32(PlayBlock::SIZE);
    D0 = mem_read32(A5 - 4);
    D1 = 0;
    CALL(func_11bdf8, 0x115268);
AT(0x115268)
    A7 += 4;
    D0 = A5 - 8;
    D1 = PLAY_INDEX_BYTES;
    CALL(func_1160f0, 0x115278);
AT(0x115278)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1152E6);
AT(0x11527E)
    push32(PLAY_INDEX_BYTES);
    D0 = mem_read32(A5 - 8);
    D1 = 0;
    CALL(func_11bdf8, 0x115290);
AT(0x115290)
    A7 += 4;
    A0 = mem_read32(A5 - 4);
    mem_write16(A0 + PlayBlock::STATUS, 0);
    mem_write16(A0 + PlayBlock::SIGNAL, D4);
    mem_write32(A0 + PlayBlock::RECORDS, D5);
    mem_write32(A0 + PlayBlock::CHANNELS, mem_read32(A5 + 8));
    mem_write16(A0 + PlayBlock::AUDIO_MASK, mem_read16(A5 + 14));
    mem_write32(A0 + PlayBlock::VIDEO_LISTS, mem_read32(A5 - 8) + 4 * play_base(1));
    mem_write32(A0 + PlayBlock::AUDIO_LISTS, mem_read32(A5 - 8) + 4 * play_base(0));
    mem_write32(A0 + PlayBlock::DATA_LISTS, mem_read32(A5 - 8) + 4 * play_base(2));
    D0 = test_l(A0);
    GOTO(0x1152E8);
AT(0x1152E6)
    D0 = test_l(0);
AT(0x1152E8)
    movem_pop_l(A7, reglist("d4-d7/a0-a1"));
    unlk(A5);
    RTS();
}

// func_1152f8: D0 = signal code, D1 = buffer size in sectors, stack: user
// word. A cleared 28-byte list from the private heap with a buffer of
// sectors x 2324 bytes when the size is above 0; the list, or 0. Locals:
// A5 - 4 list, A5 - 8 buffer, A5 - 12 code, A5 - 16 sectors.
#define FUNC_1152F8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1152F8, 6, ESTIMATED)  /* frame, keep code and size; 28 bytes: call 0x1160F0 */ \
    ENTRY(0x115310, 2, ESTIMATED)  /* -1 -> 0x11539E */ \
    BLOCK(0x115316, 4, CHOSEN)     /* clear it: call 0x11BDF8 */ \
    ENTRY(0x115324, 3, ESTIMATED)  /* no buffer yet; size not above 0 -> 0x11534A */ \
    BLOCK(0x11532E, 3, CHOSEN)     /* size x 2324: call 0x11E5E4 */ \
    ENTRY(0x11533A, 3, ESTIMATED)  /* the buffer: call 0x1160F0 */ \
    ENTRY(0x115344, 2, ESTIMATED)  /* -1 -> 0x11539E */ \
    BLOCK(0x11534A, 12, CHOSEN)    /* the fields; D0 = list; -> 0x1153A0 */ \
    BLOCK(0x11539E, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x1153A0, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_1152f8, FUNC_1152F8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1152F8_BLOCKS);
AT(0x1152F8)
    link(A5, -16);
    movem_push_l(A7, reglist("a0-a1"));
    mem_write32(A5 - 12, D0);
    mem_write32(A5 - 16, D1);
    D0 = A5 - 4;
    D1 = PlayList::SIZE;
    CALL(func_1160f0, 0x115310);
AT(0x115310)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x11539E);
AT(0x115316)
    push32(PlayList::SIZE);
    D0 = mem_read32(A5 - 4);
    D1 = 0;
    CALL(func_11bdf8, 0x115324);
AT(0x115324)
    A7 += 4;
    mem_write32(A5 - 8, 0);
    test_l(mem_read32(A5 - 16));
    if (cc_le()) GOTO(0x11534A);
AT(0x11532E)
    D0 = mem_read32(A5 - 16);
    D1 = PLAY_SECTOR_BYTES;
    CALL_FAR(func_11e5e4, -9758, 0x11533A);
AT(0x11533A)
    D1 = D0;
    D0 = A5 - 8;
    CALL(func_1160f0, 0x115344);
AT(0x115344)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x11539E);
AT(0x11534A)
    A0 = mem_read32(A5 - 4);
    mem_write8(A0 + PlayList::CONTROL, 0);
    mem_write8(A0 + PlayList::SUBMODE, 0);
    mem_write8(A0 + PlayList::CODING, 0);
    mem_write16(A0 + PlayList::SIGNAL, mem_read32(A5 - 12));
    mem_write32(A0 + PlayList::NEXT, 0);
    mem_write32(A0 + PlayList::BUFFER, mem_read32(A5 - 8));
    mem_write32(A0 + PlayList::SECTORS, mem_read32(A5 - 16));
    mem_write32(A0 + PlayList::USER, mem_read32(A5 + 8));
    mem_write32(A0 + PlayList::FILLED, 0);
    D0 = test_l(A0);
    GOTO(0x1153A0);
AT(0x11539E)
    D0 = test_l(0);
AT(0x1153A0)
    movem_pop_l(A7, reglist("a0-a1"));
    unlk(A5);
    RTS();
}

// func_11563e: the start. D0 = path, D1 = start sector, stack: channel
// mask (A5 + 8), audio channel mask (+12), record count (+16), list channel
// mask (+20), completion routine (+24), completion data (+28), pre-start
// routine (+32). The SS_Play binding's result, or -1 (0x2C0C while a play
// is active; the seek's, the heap's errno; a list that cannot be built
// fails the start instead of being linked as 0). Locals: A5 - 4 the largest
// owner buffer M, A5 - 8 the path, A5 - 12 the slot's first list. D4 =
// slot, D5 = pass; A0, A1 records (the callees may change them).
#define FUNC_11563E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11563E, 4, ESTIMATED)  /* frame, save; active -> 0x1159A0 */ \
    BLOCK(0x115650, 5, CHOSEN)     /* keep the path; seek to sector << 11: call 0x11EA6C */ \
    ENTRY(0x11566E, 3, ESTIMATED)  /* drop the argument; -1 -> 0x1159AC */ \
    BLOCK(0x115674, 6, CHOSEN)     /* list mask, completion routine and data; M = 0; slot = 0 */ \
    ENTRY(0x115694, 6, ESTIMATED)  /* channel; its bit clear in the list mask -> 0x11571A */ \
    BLOCK(0x1156B6, 2, CHOSEN)     /* no owner list -> 0x11571A */ \
    BLOCK(0x1156C2, 3, CHOSEN)     /* last node's next = 0; walker = the first node */ \
    ENTRY(0x1156E2, 2, ESTIMATED)  /* walker 0 -> 0x115710 */ \
    BLOCK(0x1156E8, 2, CHOSEN)     /* its size not above M -> 0x1156F8 */ \
    BLOCK(0x1156F2, 1, CHOSEN)     /* M = its size */ \
    BLOCK(0x1156F8, 2, CHOSEN)     /* walker = next; -> 0x1156E2 */ \
    BLOCK(0x115710, 2, CHOSEN)     /* last node's next = the first: a ring */ \
    BLOCK(0x11571A, 3, CHOSEN)     /* slot + 1; below 80 -> 0x115694 */ \
    BLOCK(0x115724, 2, CHOSEN)     /* M not above 0 -> 0x115750 */ \
    BLOCK(0x11572A, 3, CHOSEN)     /* M x 2324: call 0x11E5E4 */ \
    ENTRY(0x11573C, 3, ESTIMATED)  /* the shared buffer: call 0x1160F0 */ \
    ENTRY(0x115748, 2, ESTIMATED)  /* -1 -> 0x1159AC */ \
    BLOCK(0x11574E, 1, CHOSEN)     /* -> 0x11577A */ \
    BLOCK(0x115750, 1, CHOSEN)     /* slot = 0 */ \
    ENTRY(0x115756, 2, ESTIMATED)  /* no owner list -> 0x115770 */ \
    BLOCK(0x115766, 1, CHOSEN)     /* flag bit 0 */ \
    BLOCK(0x115770, 3, CHOSEN)     /* slot + 1; below 80 -> 0x115756 */ \
    BLOCK(0x11577A, 5, CHOSEN)     /* the block: call 0x115232 */ \
    ENTRY(0x11578C, 4, ESTIMATED)  /* drop the arguments; current block; 0 -> 0x1159A8 */ \
    BLOCK(0x115796, 3, CHOSEN)     /* its first word 0; slot = 0 */ \
    ENTRY(0x1157A2, 2, ESTIMATED)  /* no owner list -> 0x115954 */ \
    BLOCK(0x1157AE, 2, CHOSEN)     /* audio slot -> 0x1157D0 */ \
    BLOCK(0x1157B8, 4, CHOSEN)     /* channel bit set in the audio mask -> 0x115954 */ \
    BLOCK(0x1157D0, 5, CHOSEN)     /* first list: call 0x1152F8 */ \
    ENTRY(0x1157EC, 3, ESTIMATED)  /* drop the argument; none -> 0x1159A8 */ \
    BLOCK(0x1157F2, 7, CHOSEN)     /* index entry = first, kept; second list: call 0x1152F8 */ \
    ENTRY(0x11580E, 3, ESTIMATED)  /* drop the argument; none -> 0x1159A8 */ \
    BLOCK(0x115814, 6, CHOSEN)     /* first's next = second; third list: call 0x1152F8 */ \
    ENTRY(0x115834, 3, ESTIMATED)  /* drop the argument; none -> 0x1159A8 */ \
    BLOCK(0x11583A, 9, CHOSEN)     /* link the ring; oldest = first; next and filling node = owner list; 3 passes */ \
    ENTRY(0x1158BC, 5, ESTIMATED)  /* list size = node's; own buffers clear -> 0x1158F0 */ \
    BLOCK(0x1158E6, 2, CHOSEN)     /* buffer = node's; -> 0x1158F8 */ \
    BLOCK(0x1158F0, 1, CHOSEN)     /* buffer = the shared buffer */ \
    BLOCK(0x1158F8, 4, CHOSEN)     /* oldest = list's next, next node = node's next; passes left -> 0x1158BC */ \
    BLOCK(0x115954, 3, CHOSEN)     /* slot + 1; below 80 -> 0x1157A2 */ \
    BLOCK(0x11595E, 2, CHOSEN)     /* no pre-start routine -> 0x115976 */ \
    BLOCK(0x115964, 2, CHOSEN)     /* D0 = block; call the pre-start routine */ \
    ENTRY(0x115972, 2, ESTIMATED)  /* not 0 -> 0x1159A8 */ \
    BLOCK(0x115976, 5, CHOSEN)     /* the play's event queues; SS_Play: call 0x11C09C */ \
    ENTRY(0x115992, 4, ESTIMATED)  /* active = result not -1; -> 0x1159AC */ \
    BLOCK(0x1159A0, 2, CHOSEN)     /* errno = 0x2C0C */ \
    BLOCK(0x1159A8, 1, CHOSEN)     /* D0 = -1 */ \
    BLOCK(0x1159AC, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11563e, FUNC_11563E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11563E_BLOCKS);
AT(0x11563E)
    link(A5, -12);
    movem_push_l(A7, reglist("d4-d5/a0-a1"));
    test_b(mem_read8(A6 + DATA_PLAY_ACTIVE));
    if (cc_ne()) GOTO(0x1159A0);
AT(0x115650)
    mem_write32(A5 - 8, D0);
    push32(0);  // from the start of the file
    D1 <<= 11;
    CALL_FAR(func_11ea6c, -9626, 0x11566E);
AT(0x11566E)
    A7 += 4;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1159AC);
AT(0x115674)
    mem_write32(A6 + DATA_PLAY_LIST_MASK, mem_read32(A5 + 20));
    mem_write32(A6 + DATA_PLAY_COMPLETION, mem_read32(A5 + 24));
    mem_write32(A6 + DATA_PLAY_COMPLETION_DATA, mem_read32(A5 + 28));
    mem_write32(A5 - 4, 0);
    D4 = 0;
AT(0x115694)
    D0 = D4 - play_base(play_slot_type(D4));
    D1 = mem_read32(A6 + DATA_PLAY_LIST_MASK);
    btst(D1, D0);
    if (cc_eq()) GOTO(0x11571A);
AT(0x1156B6)
    A0 = test_l(mem_read32(play_table(DATA_PLAY_OWNER_LISTS, D4)));
    if (cc_eq()) GOTO(0x11571A);
AT(0x1156C2)
    A1 = mem_read32(A0 + PlayBufferNode::LAST);
    mem_write32(A1 + PlayBufferNode::NEXT, 0);
    A1 = A0;
AT(0x1156E2)
    test_l(A1);
    if (cc_eq()) GOTO(0x115710);
AT(0x1156E8)
    cmp_l(mem_read32(A1 + PlayBufferNode::SECTORS), mem_read32(A5 - 4));
    if (cc_le()) GOTO(0x1156F8);
AT(0x1156F2)
    mem_write32(A5 - 4, mem_read32(A1 + PlayBufferNode::SECTORS));
AT(0x1156F8)
    A1 = mem_read32(A1 + PlayBufferNode::NEXT);
    LOOP(0x1156E2);
AT(0x115710)
    A1 = mem_read32(A0 + PlayBufferNode::LAST);
    mem_write32(A1 + PlayBufferNode::NEXT, A0);
AT(0x11571A)
    D4 += 1;
    cmp_l(D4, PLAY_SLOTS);
    if (cc_lt()) LOOP(0x115694);
AT(0x115724)
    test_l(mem_read32(A5 - 4));
    if (cc_le()) GOTO(0x115750);
AT(0x11572A)
    D0 = mem_read32(A5 - 4);
    D1 = PLAY_SECTOR_BYTES;
    CALL_FAR(func_11e5e4, -9758, 0x11573C);
AT(0x11573C)
    D1 = D0;
    D0 = A6 + DATA_PLAY_SHARED_BUFFER;
    CALL(func_1160f0, 0x115748);
AT(0x115748)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1159AC);
AT(0x11574E)
    GOTO(0x11577A);
AT(0x115750)
    D4 = 0;
AT(0x115756)
    test_l(mem_read32(play_table(DATA_PLAY_OWNER_LISTS, D4)));
    if (cc_eq()) GOTO(0x115770);
AT(0x115766)
    mem_write8(play_flags(D4), bset(mem_read8(play_flags(D4)), 0));
AT(0x115770)
    D4 += 1;
    cmp_l(D4, PLAY_SLOTS);
    if (cc_lt()) LOOP(0x115756);
AT(0x11577A)
    push32(mem_read32(A5 + 12));
    push32(mem_read32(A5 + 8));
    D0 = mem_read16(A6 + DATA_PLAY_CODE);
    D1 = mem_read32(A5 + 16);
    CALL(func_115232, 0x11578C);
AT(0x11578C)
    A7 += 8;
    mem_write32(A6 + DATA_PLAY_BLOCK, test_l(D0));
    if (cc_eq()) GOTO(0x1159A8);
AT(0x115796)
    A0 = D0;
    mem_write16(A0, 0);
    D4 = 0;
AT(0x1157A2)
    test_l(mem_read32(play_table(DATA_PLAY_OWNER_LISTS, D4)));
    if (cc_eq()) GOTO(0x115954);
AT(0x1157AE)
    test_l(play_slot_type(D4));
    if (cc_eq()) GOTO(0x1157D0);
AT(0x1157B8)
    D0 = D4 - play_base(play_slot_type(D4));
    D1 = mem_read32(A5 + 12);
    btst(D1, D0);
    if (cc_ne()) GOTO(0x115954);
AT(0x1157D0)
    push32(0);
    D0 = mem_read16(A6 + DATA_PLAY_BASE_CODE) + D4;
    D1 = 0;
    CALL(func_1152f8, 0x1157EC);
AT(0x1157EC)
    A7 += 4;
    test_l(D0);
    if (cc_eq()) GOTO(0x1159A8);
AT(0x1157F2)
    A0 = mem_read32(play_block() + PlayBlock::AUDIO_LISTS);
    mem_write32(A0 + 4 * D4, D0);
    mem_write32(A5 - 12, D0);
    push32(0);
    D0 = mem_read16(A6 + DATA_PLAY_BASE_CODE) + D4;
    D1 = 0;
    CALL(func_1152f8, 0x11580E);
AT(0x11580E)
    A7 += 4;
    test_l(D0);
    if (cc_eq()) GOTO(0x1159A8);
AT(0x115814)
    A1 = mem_read32(A5 - 12);
    mem_write32(A1 + PlayList::NEXT, D0);
    push32(0);
    D0 = mem_read16(A6 + DATA_PLAY_BASE_CODE) + D4;
    D1 = 0;
    CALL(func_1152f8, 0x115834);
AT(0x115834)
    A7 += 4;
    test_l(D0);
    if (cc_eq()) GOTO(0x1159A8);
AT(0x11583A)
    A1 = mem_read32(A5 - 12);
    mem_write32(mem_read32(A1 + PlayList::NEXT) + PlayList::NEXT, D0);
    mem_write32(D0 + PlayList::NEXT, A1);
    mem_write32(play_table(DATA_PLAY_OLDEST_LIST, D4), A1);
    mem_write32(play_table(DATA_PLAY_NEXT_NODE, D4), mem_read32(play_table(DATA_PLAY_OWNER_LISTS, D4)));
    mem_write32(play_table(DATA_PLAY_FILL_NODE, D4), mem_read32(play_table(DATA_PLAY_OWNER_LISTS, D4)));
    D5 = 3;
AT(0x1158BC)
    A1 = mem_read32(play_table(DATA_PLAY_NEXT_NODE, D4));
    A0 = mem_read32(play_table(DATA_PLAY_OLDEST_LIST, D4));
    mem_write32(A0 + PlayList::SECTORS, mem_read32(A1 + PlayBufferNode::SECTORS));
    btst(mem_read8(play_flags(D4)), 0);
    if (cc_eq()) GOTO(0x1158F0);
AT(0x1158E6)
    mem_write32(A0 + PlayList::BUFFER, mem_read32(A1 + PlayBufferNode::BUFFER));
    GOTO(0x1158F8);
AT(0x1158F0)
    mem_write32(A0 + PlayList::BUFFER, mem_read32(A6 + DATA_PLAY_SHARED_BUFFER));
AT(0x1158F8)
    mem_write32(play_table(DATA_PLAY_OLDEST_LIST, D4), mem_read32(A0 + PlayList::NEXT));
    mem_write32(play_table(DATA_PLAY_NEXT_NODE, D4), mem_read32(A1 + PlayBufferNode::NEXT));
    D5 = sub_l(D5, 1);
    if (cc_ne()) LOOP(0x1158BC);
AT(0x115954)
    D4 += 1;
    cmp_l(D4, PLAY_SLOTS);
    if (cc_lt()) LOOP(0x1157A2);
AT(0x11595E)
    test_l(mem_read32(A5 + 32));
    if (cc_eq()) GOTO(0x115976);
AT(0x115964)
    D0 = play_block();
    CALL_PTR(mem_read32(A5 + 32), 0x115972);
AT(0x115972)
    test_l(D0);
    if (cc_ne()) GOTO(0x1159A8);
AT(0x115976)
    mem_write32(A6 + DATA_PLAY_RECORD_ENDS, mem_read32(A6 + DATA_PLAY_OWNER_RECORD_ENDS));
    mem_write32(A6 + DATA_PLAY_TRIGGERS, mem_read32(A6 + DATA_PLAY_OWNER_TRIGGERS));
    D0 = mem_read32(A5 - 8);
    D1 = play_block();
    CALL(func_11c09c, 0x115992);
AT(0x115992)
    cmp_l(D0, 0xFFFFFFFF);
    mem_write8(A6 + DATA_PLAY_ACTIVE, cc_ne() ? 1 : 0);
    test_l(D0);
    GOTO(0x1159AC);
AT(0x1159A0)
    guest_set_errno(PLAY_ALREADY_ACTIVE);
AT(0x1159A8)
    D0 = test_l(0xFFFFFFFF);
AT(0x1159AC)
    movem_pop_l(A7, reglist("d4-d5/a0-a1"));
    unlk(A5);
    RTS();
}

// func_115f8c: reset, refused (-1, errno kept) while a play is active.
// Empties the switch ring, frees every slot's three lists, the block with
// its index block and the shared buffer; 0. D4 = slot, A0 = records.
#define FUNC_115F8C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x115F8C, 4, ESTIMATED)  /* frame, save; active -> 0x11603E */ \
    BLOCK(0x115F9A, 3, CHOSEN)     /* ring indices 0; slot = 0 */ \
    ENTRY(0x115FAE, 2, ESTIMATED)  /* no oldest list -> 0x116002 */ \
    BLOCK(0x115FBA, 3, CHOSEN)     /* free the list two on: call 0x1161A4 */ \
    ENTRY(0x115FD4, 3, ESTIMATED)  /* free the next one: call 0x1161A4 */ \
    ENTRY(0x115FE8, 2, ESTIMATED)  /* free the list itself: call 0x1161A4 */ \
    ENTRY(0x115FF8, 1, ESTIMATED)  /* oldest = 0 */ \
    BLOCK(0x116002, 3, CHOSEN)     /* slot + 1; below 80 -> 0x115FAE */ \
    BLOCK(0x11600C, 2, CHOSEN)     /* no block -> 0x11602C */ \
    BLOCK(0x116012, 3, CHOSEN)     /* free the index block: call 0x1161A4 */ \
    ENTRY(0x11601E, 2, ESTIMATED)  /* free the block: call 0x1161A4 */ \
    ENTRY(0x116026, 1, ESTIMATED)  /* current block = 0 */ \
    BLOCK(0x11602C, 2, CHOSEN)     /* no shared buffer -> 0x11603C */ \
    BLOCK(0x116030, 2, CHOSEN)     /* free it: call 0x1161A4 */ \
    ENTRY(0x116038, 1, ESTIMATED)  /* shared buffer = 0 */ \
    BLOCK(0x11603C, 2, CHOSEN)     /* D0 = 0; -> 0x116040 */ \
    BLOCK(0x11603E, 1, CHOSEN)     /* D0 = -1 */ \
    BLOCK(0x116040, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_115f8c, FUNC_115F8C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_115F8C_BLOCKS);
AT(0x115F8C)
    link(A5, 0);
    movem_push_l(A7, reglist("d4/a0"));
    test_b(mem_read8(A6 + DATA_PLAY_ACTIVE));
    if (cc_ne()) GOTO(0x11603E);
AT(0x115F9A)
    mem_write32(A6 + DATA_PLAY_RING_READ, 0);
    mem_write32(A6 + DATA_PLAY_RING_WRITE, 0);
    D4 = 0;
AT(0x115FAE)
    A0 = test_l(mem_read32(play_table(DATA_PLAY_OLDEST_LIST, D4)));
    if (cc_eq()) GOTO(0x116002);
AT(0x115FBA)
    D0 = mem_read32(mem_read32(A0 + PlayList::NEXT) + PlayList::NEXT);
    CALL(func_1161a4, 0x115FD4);
AT(0x115FD4)
    A0 = mem_read32(play_table(DATA_PLAY_OLDEST_LIST, D4));
    D0 = mem_read32(A0 + PlayList::NEXT);
    CALL(func_1161a4, 0x115FE8);
AT(0x115FE8)
    D0 = mem_read32(play_table(DATA_PLAY_OLDEST_LIST, D4));
    CALL(func_1161a4, 0x115FF8);
AT(0x115FF8)
    mem_write32(play_table(DATA_PLAY_OLDEST_LIST, D4), 0);
AT(0x116002)
    D4 += 1;
    cmp_l(D4, PLAY_SLOTS);
    if (cc_lt()) LOOP(0x115FAE);
AT(0x11600C)
    A0 = test_l(play_block());
    if (cc_eq()) GOTO(0x11602C);
AT(0x116012)
    D0 = mem_read32(A0 + PlayBlock::AUDIO_LISTS);
    CALL(func_1161a4, 0x11601E);
AT(0x11601E)
    D0 = play_block();
    CALL(func_1161a4, 0x116026);
AT(0x116026)
    mem_write32(A6 + DATA_PLAY_BLOCK, 0);
AT(0x11602C)
    test_l(mem_read32(A6 + DATA_PLAY_SHARED_BUFFER));
    if (cc_eq()) GOTO(0x11603C);
AT(0x116030)
    D0 = mem_read32(A6 + DATA_PLAY_SHARED_BUFFER);
    CALL(func_1161a4, 0x116038);
AT(0x116038)
    mem_write32(A6 + DATA_PLAY_SHARED_BUFFER, 0);
AT(0x11603C)
    D0 = test_l(0);
    GOTO(0x116040);
AT(0x11603E)
    D0 = test_l(0xFFFFFFFF);
AT(0x116040)
    movem_pop_l(A7, reglist("d4/a0"));
    unlk(A5);
    RTS();
}

// ---------------------------------------------------------------------------
// Following the play: the signal routines and the owner's notifications
// ---------------------------------------------------------------------------

// func_115434: the list-done routine, D0 = signal code (base + slot).
// Applies a pending switch for the channel; a full oldest list is re-armed
// with the next owner buffer (or the shared buffer) and, when it was on an
// owner buffer, the filled node reported; the slot's pointers move on.
// Locals: A5 - 4 slot, A5 - 8 type, A5 - 12 own buffer; A0 = list, A1 =
// node.
#define FUNC_115434_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x115434, 8, ESTIMATED)  /* frame; slot and type; type below 0 -> 0x115600 */ \
    BLOCK(0x11546C, 2, CHOSEN)     /* type above 2 -> 0x115600 */ \
    BLOCK(0x115472, 4, CHOSEN)     /* a pending switch: call 0x115A2E */ \
    ENTRY(0x11548A, 3, ESTIMATED)  /* A0 = oldest list; control bit 7 clear -> 0x1154B4 */ \
    BLOCK(0x11549C, 2, CHOSEN)     /* D0 = filling node; call 0x116048 */ \
    ENTRY(0x1154B4, 3, ESTIMATED)  /* A0 = oldest list; not full -> 0x1155E8 */ \
    BLOCK(0x1154C0, 3, CHOSEN)     /* own = buffer is not the shared one */ \
    BLOCK(0x1154D2, 3, CHOSEN)     /* A1 = next node; own buffers -> 0x1154F0 */ \
    BLOCK(0x1154E6, 2, CHOSEN)     /* buffer = shared; -> 0x1154F6 */ \
    BLOCK(0x1154F0, 1, CHOSEN)     /* buffer = node's */ \
    BLOCK(0x1154F6, 5, CHOSEN)     /* size, count 0, control 0; not own -> 0x1155D6 */ \
    BLOCK(0x115510, 7, CHOSEN)     /* the filled node: notify, call 0x116054 */ \
    ENTRY(0x1155D2, 1, ESTIMATED)  /* drop the arguments */ \
    BLOCK(0x1155D6, 4, CHOSEN)     /* filling and next node move on; oldest = list's next; -> 0x115600 */ \
    BLOCK(0x1155E8, 2, CHOSEN)     /* oldest = list's next */ \
    BLOCK(0x115600, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_115434, FUNC_115434_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_115434_BLOCKS);
AT(0x115434)
    link(A5, -12);
    movem_push_l(A7, reglist("a0-a1"));
    D0 = (D0 & 0xFFFF) - mem_read16(A6 + DATA_PLAY_BASE_CODE);
    mem_write32(A5 - 4, D0);
    mem_write32(A5 - 8, play_slot_type(D0));
    test_l(mem_read32(A5 - 8));
    if (cc_mi()) GOTO(0x115600);
AT(0x11546C)
    cmp_l(mem_read32(A5 - 8), 2);
    if (cc_gt()) GOTO(0x115600);
AT(0x115472)
    D1 = mem_read32(A5 - 8);
    D0 = mem_read32(A5 - 4) - play_base(D1);
    CALL(func_115a2e, 0x11548A);
AT(0x11548A)
    A0 = mem_read32(play_table(DATA_PLAY_OLDEST_LIST, mem_read32(A5 - 4)));
    btst(mem_read8(A0 + PlayList::CONTROL), 7);
    if (cc_eq()) GOTO(0x1154B4);
AT(0x11549C)
    D0 = mem_read32(play_table(DATA_PLAY_FILL_NODE, mem_read32(A5 - 4)));
    CALL(func_116048, 0x1154B4);
AT(0x1154B4)
    A0 = mem_read32(play_table(DATA_PLAY_OLDEST_LIST, mem_read32(A5 - 4)));
    btst(mem_read8(A0 + PlayList::CONTROL), 0);
    if (cc_eq()) GOTO(0x1155E8);
AT(0x1154C0)
    mem_write32(A5 - 12, mem_read32(A0 + PlayList::BUFFER) != mem_read32(A6 + DATA_PLAY_SHARED_BUFFER));
AT(0x1154D2)
    A1 = mem_read32(play_table(DATA_PLAY_NEXT_NODE, mem_read32(A5 - 4)));
    btst(mem_read8(play_flags(mem_read32(A5 - 4))), 0);
    if (cc_ne()) GOTO(0x1154F0);
AT(0x1154E6)
    mem_write32(A0 + PlayList::BUFFER, mem_read32(A6 + DATA_PLAY_SHARED_BUFFER));
    GOTO(0x1154F6);
AT(0x1154F0)
    mem_write32(A0 + PlayList::BUFFER, mem_read32(A1 + PlayBufferNode::BUFFER));
AT(0x1154F6)
    mem_write32(A0 + PlayList::SECTORS, mem_read32(A1 + PlayBufferNode::SECTORS));
    mem_write32(A0 + PlayList::FILLED, 0);
    mem_write8(A0 + PlayList::CONTROL, 0);
    test_l(mem_read32(A5 - 12));
    if (cc_eq()) GOTO(0x1155D6);
AT(0x115510)
    A1 = mem_read32(play_table(DATA_PLAY_FILL_NODE, mem_read32(A5 - 4)));
    play_push_notify(mem_read32(A1 + PlayBufferNode::ROUTINE), mem_read32(A1 + PlayBufferNode::USER),
                     PLAY_BUFFER_FILLED, sext_b(mem_read8(A1 + PlayBufferNode::MODE)));
    D0 = A1;
    CALL(func_116054, 0x1155D2);
AT(0x1155D2)
    A7 += 16;
AT(0x1155D6)
    A0 = mem_read32(play_table(DATA_PLAY_OLDEST_LIST, mem_read32(A5 - 4)));
    A1 = mem_read32(play_table(DATA_PLAY_FILL_NODE, mem_read32(A5 - 4)));
    mem_write32(play_table(DATA_PLAY_FILL_NODE, mem_read32(A5 - 4)), mem_read32(A1 + PlayBufferNode::NEXT));
    A1 = mem_read32(play_table(DATA_PLAY_NEXT_NODE, mem_read32(A5 - 4)));
    mem_write32(play_table(DATA_PLAY_NEXT_NODE, mem_read32(A5 - 4)), mem_read32(A1 + PlayBufferNode::NEXT));
    mem_write32(play_table(DATA_PLAY_OLDEST_LIST, mem_read32(A5 - 4)), mem_read32(A0 + PlayList::NEXT));
    GOTO(0x115600);
AT(0x1155E8)
    mem_write32(play_table(DATA_PLAY_OLDEST_LIST, mem_read32(A5 - 4)), mem_read32(A0 + PlayList::NEXT));
AT(0x115600)
    movem_pop_l(A7, reglist("a0-a1"));
    unlk(A5);
    RTS();
}

// The flag byte bit 0 of slot base[type] + channel (type 0-2).
static inline bool play_slot_own(u32 type, u32 channel) {
    return (mem_read8(play_flags(play_base(type) + channel)) & PLAY_SLOT_OWN_BUFFERS) != 0;
}

// func_115d5e: the play routine. Returns at once without a current block
// (the engine signals twice when an end-of-file sector also ends a record:
// the first run already ended the play). Else from copies of the block's
// status, submode, error word and count: a trigger reports the next
// trigger node; an end of record takes the next record-end node and reports
// it when its test hits; an ended play makes the manager idle and posts
// the end code to the completion routine (calling it when the post fails).
// Locals: A5 - 4 status, A5 - 8 submode, A5 - 12 error word, A5 - 16
// count, A5 - 20 channel, A5 - 24 kind; D2 = hit, then the end code; A0 =
// block, then the node.
#define FUNC_115D5E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x115D5E, 4, ESTIMATED)  /* frame, save; no current block -> 0x115F7E */ \
    BLOCK(0x115D70, 6, CHOSEN)     /* copies; no trigger -> 0x115DD0 */ \
    BLOCK(0x115D9A, 2, CHOSEN)     /* no trigger node -> 0x115DD0 */ \
    BLOCK(0x115DA2, 7, CHOSEN)     /* notify: call 0x116054 */ \
    ENTRY(0x115DC4, 2, ESTIMATED)  /* drop the arguments; trigger queue = node's next */ \
    BLOCK(0x115DD0, 2, CHOSEN)     /* no end of record -> 0x115EF4 */ \
    BLOCK(0x115DDA, 2, CHOSEN)     /* no record-end node -> 0x115EF4 */ \
    BLOCK(0x115DE2, 5, CHOSEN)     /* node, channel, kind; hit = 0; -> 0x115E8A */ \
    ENTRY(0x115E0C, 5, ESTIMATED)  /* kinds 0-2: the slot's flag bit 0; -> 0x115EA6 */ \
    ENTRY(0x115E2E, 4, ESTIMATED)  /* kind 3: the channel's bit in the audio mask; -> 0x115EA6 */ \
    ENTRY(0x115E66, 6, ESTIMATED)  /* kind 99: any of the three slots' bit 0 -> 0x115E84 */ \
    BLOCK(0x115E80, 1, CHOSEN)     /* else the audio mask test: -> 0x115E2E */ \
    BLOCK(0x115E84, 2, CHOSEN)     /* hit = 1; -> 0x115EA6 */ \
    BLOCK(0x115E8A, 2, CHOSEN)     /* kind below 0 -> 0x115EEC */ \
    BLOCK(0x115E90, 2, CHOSEN)     /* kind at most 2 -> 0x115E0C */ \
    BLOCK(0x115E96, 2, CHOSEN)     /* kind 3 -> 0x115E2E */ \
    BLOCK(0x115E9C, 2, CHOSEN)     /* kind 99 -> 0x115E66 */ \
    BLOCK(0x115EA2, 1, CHOSEN)     /* -> 0x115EEC */ \
    BLOCK(0x115EA6, 1, CHOSEN)     /* no hit -> 0x115EEC */ \
    BLOCK(0x115EAA, 7, CHOSEN)     /* notify: call 0x116054 */ \
    ENTRY(0x115EE8, 1, ESTIMATED)  /* drop the arguments */ \
    BLOCK(0x115EEC, 2, CHOSEN)     /* record-end queue = node's next */ \
    BLOCK(0x115EF4, 2, CHOSEN)     /* not ended -> 0x115F7E */ \
    BLOCK(0x115EFA, 2, CHOSEN)     /* not active; reset: call 0x115F8C */ \
    ENTRY(0x115F0C, 2, ESTIMATED)  /* no error -> 0x115F2A */ \
    BLOCK(0x115F14, 2, CHOSEN)     /* error word not 0x060A -> 0x115F24 */ \
    BLOCK(0x115F1C, 2, CHOSEN)     /* 0xFB400000; -> 0x115F40 */ \
    BLOCK(0x115F24, 2, CHOSEN)     /* 0xFB080000; -> 0x115F40 */ \
    BLOCK(0x115F2A, 2, CHOSEN)     /* no end of file -> 0x115F3A */ \
    BLOCK(0x115F30, 2, CHOSEN)     /* no records left -> 0x115F3A */ \
    BLOCK(0x115F36, 2, CHOSEN)     /* 0xFB020000; -> 0x115F40 */ \
    BLOCK(0x115F3A, 1, CHOSEN)     /* 0xFB040000 */ \
    BLOCK(0x115F40, 2, CHOSEN)     /* no completion routine -> 0x115F7E */ \
    BLOCK(0x115F48, 4, CHOSEN)     /* post: call 0x11B7B8 */ \
    ENTRY(0x115F68, 3, ESTIMATED)  /* drop the data; posted -> 0x115F7E */ \
    BLOCK(0x115F70, 3, CHOSEN)     /* call the completion routine */ \
    ENTRY(0x115F7E, 3, ESTIMATED)  /* restore, unlink, return */
GUEST_FUNCTION(func_115d5e, FUNC_115D5E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_115D5E_BLOCKS);
AT(0x115D5E)
    link(A5, -24);
    movem_push_l(A7, reglist("d2/a0-a1"));
    A0 = test_l(play_block());
    if (cc_eq()) GOTO(0x115F7E);
AT(0x115D70)
    mem_write32(A5 - 4, mem_read8(A0 + PlayBlock::STATUS));
    mem_write32(A5 - 8, mem_read8(A0 + PlayBlock::SUBMODE));
    mem_write32(A5 - 12, sext_w(mem_read16(A0 + PlayBlock::SIGNAL)));
    mem_write32(A5 - 16, mem_read32(A0 + PlayBlock::RECORDS));
    btst(mem_read8(A5 - 5), 4);
    if (cc_eq()) GOTO(0x115DD0);
AT(0x115D9A)
    A0 = test_l(mem_read32(A6 + DATA_PLAY_TRIGGERS));
    if (cc_eq()) GOTO(0x115DD0);
AT(0x115DA2)
    play_push_notify(mem_read32(A0 + PlayEventNode::ROUTINE), mem_read32(A0 + PlayEventNode::USER), PLAY_TRIGGER,
                     sext_b(mem_read8(A0 + PlayEventNode::MODE)));
    D0 = A0;
    CALL(func_116054, 0x115DC4);
AT(0x115DC4)
    A7 += 16;
    mem_write32(A6 + DATA_PLAY_TRIGGERS, mem_read32(A0 + PlayEventNode::NEXT));
AT(0x115DD0)
    btst(mem_read8(A5 - 5), 0);
    if (cc_eq()) GOTO(0x115EF4);
AT(0x115DDA)
    A0 = test_l(mem_read32(A6 + DATA_PLAY_RECORD_ENDS));
    if (cc_eq()) GOTO(0x115EF4);
AT(0x115DE2)
    mem_write32(A5 - 20, mem_read32(A0 + PlayEventNode::CHANNEL));
    mem_write32(A5 - 24, sext_b(mem_read8(A0 + PlayEventNode::KIND)));
    D2 = 0;
    GOTO(0x115E8A);
AT(0x115E0C)
    D2 = play_slot_own(mem_read32(A5 - 24), mem_read32(A5 - 20)) ? 1 : 0;
    GOTO(0x115EA6);
AT(0x115E2E)
    D0 = mem_read16(play_block() + PlayBlock::AUDIO_MASK);
    btst(D0, mem_read32(A5 - 20));
    D2 = g_cpu.z ? 0 : 1;
    GOTO(0x115EA6);
AT(0x115E66)
    D0 = play_slot_own(1, mem_read32(A5 - 20)) || play_slot_own(0, mem_read32(A5 - 20)) ||
         play_slot_own(2, mem_read32(A5 - 20));
    test_l(D0);
    if (cc_ne()) GOTO(0x115E84);
AT(0x115E80)
    LOOP(0x115E2E);
AT(0x115E84)
    D2 = 1;
    GOTO(0x115EA6);
AT(0x115E8A)
    test_l(mem_read32(A5 - 24));
    if (cc_mi()) GOTO(0x115EEC);
AT(0x115E90)
    cmp_l(mem_read32(A5 - 24), 2);
    if (cc_le()) LOOP(0x115E0C);
AT(0x115E96)
    cmp_l(mem_read32(A5 - 24), 3);
    if (cc_eq()) LOOP(0x115E2E);
AT(0x115E9C)
    cmp_l(mem_read32(A5 - 24), static_cast<u32>(PLAY_EVENT_ANY));
    if (cc_eq()) LOOP(0x115E66);
AT(0x115EA2)
    GOTO(0x115EEC);
AT(0x115EA6)
    test_l(D2);
    if (cc_eq()) GOTO(0x115EEC);
AT(0x115EAA)
    play_push_notify(mem_read32(A0 + PlayEventNode::ROUTINE), mem_read32(A0 + PlayEventNode::USER), PLAY_RECORD_END,
                     sext_b(mem_read8(A0 + PlayEventNode::MODE)));
    D0 = A0;
    CALL(func_116054, 0x115EE8);
AT(0x115EE8)
    A7 += 16;
AT(0x115EEC)
    mem_write32(A6 + DATA_PLAY_RECORD_ENDS, mem_read32(A0 + PlayEventNode::NEXT));
AT(0x115EF4)
    btst(mem_read8(A5 - 1), 0);
    if (cc_eq()) GOTO(0x115F7E);
AT(0x115EFA)
    mem_write8(A6 + DATA_PLAY_ACTIVE, 0);
    CALL(func_115f8c, 0x115F0C);
AT(0x115F0C)
    btst(mem_read8(A5 - 1), 7);
    if (cc_eq()) GOTO(0x115F2A);
AT(0x115F14)
    cmp_l(mem_read32(A5 - 12), PLAY_ERROR_0x060A);
    if (cc_ne()) GOTO(0x115F24);
AT(0x115F1C)
    D2 = PLAY_ENDED_0x060A;
    GOTO(0x115F40);
AT(0x115F24)
    D2 = PLAY_ENDED_ERROR;
    GOTO(0x115F40);
AT(0x115F2A)
    btst(mem_read8(A5 - 5), 7);
    if (cc_eq()) GOTO(0x115F3A);
AT(0x115F30)
    test_l(mem_read32(A5 - 16));
    if (cc_eq()) GOTO(0x115F3A);
AT(0x115F36)
    D2 = PLAY_ENDED_AT_EOF;
    GOTO(0x115F40);
AT(0x115F3A)
    D2 = PLAY_ENDED;
AT(0x115F40)
    test_l(mem_read32(A6 + DATA_PLAY_COMPLETION));
    if (cc_eq()) GOTO(0x115F7E);
AT(0x115F48)
    push32(mem_read32(A6 + DATA_PLAY_COMPLETION_DATA));
    D0 = D2;
    D1 = mem_read32(A6 + DATA_PLAY_COMPLETION);
    CALL(func_11b7b8, 0x115F68);
AT(0x115F68)
    A7 += 4;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x115F7E);
AT(0x115F70)
    D0 = D2;
    D1 = mem_read32(A6 + DATA_PLAY_COMPLETION_DATA);
    CALL_PTR(mem_read32(A6 + DATA_PLAY_COMPLETION), 0x115F7E);
AT(0x115F7E)
    movem_pop_l(A7, reglist("d2/a0-a1"));
    unlk(A5);
    RTS();
}

// func_116048: the empty routine.
#define FUNC_116048_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x116048, 1, ESTIMATED)  /* return */
GUEST_FUNCTION(func_116048, FUNC_116048_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_116048_BLOCKS);
AT(0x116048)
    RTS();
}

// func_116054: PlayNotify. D0 = data, stack: routine (A5 + 8), user (+12,
// not used), code (+16), mode (+20). Routine 0: nothing, D0 unchanged.
// Mode 0 posts {code, routine, data}, mode 2 posts it from signal context,
// any other calls the routine with D0 = code, D1 = data; their D0.
#define FUNC_116054_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x116054, 4, ESTIMATED)  /* frame, save D1/A0; routine 0 -> 0x1160A4 */ \
    BLOCK(0x116060, 1, CHOSEN)     /* -> 0x116094 */ \
    ENTRY(0x116064, 4, ESTIMATED)  /* post: call 0x11B7B8 */ \
    ENTRY(0x116072, 2, ESTIMATED)  /* drop the data; -> 0x1160A4 */ \
    ENTRY(0x116074, 4, ESTIMATED)  /* post from signal context: call 0x11B748 */ \
    ENTRY(0x116082, 2, ESTIMATED)  /* drop the data; -> 0x1160A4 */ \
    ENTRY(0x116086, 3, ESTIMATED)  /* call the routine */ \
    ENTRY(0x116092, 1, ESTIMATED)  /* -> 0x1160A4 */ \
    BLOCK(0x116094, 2, CHOSEN)     /* mode 0 -> 0x116064 */ \
    BLOCK(0x11609A, 2, CHOSEN)     /* mode 2 -> 0x116074 */ \
    BLOCK(0x1160A0, 1, CHOSEN)     /* -> 0x116086 */ \
    BLOCK(0x1160A4, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_116054, FUNC_116054_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_116054_BLOCKS);
AT(0x116054)
    link(A5, -4);
    movem_push_l(A7, reglist("d1/a0"));
    mem_write32(A5 - 4, D0);
    test_l(mem_read32(A5 + 8));
    if (cc_eq()) GOTO(0x1160A4);
AT(0x116060)
    GOTO(0x116094);
AT(0x116064)
    push32(mem_read32(A5 - 4));
    D0 = mem_read32(A5 + 16);
    D1 = mem_read32(A5 + 8);
    CALL(func_11b7b8, 0x116072);
AT(0x116072)
    A7 += 4;
    GOTO(0x1160A4);
AT(0x116074)
    push32(mem_read32(A5 - 4));
    D0 = mem_read32(A5 + 16);
    D1 = mem_read32(A5 + 8);
    CALL(func_11b748, 0x116082);
AT(0x116082)
    A7 += 4;
    GOTO(0x1160A4);
AT(0x116086)
    D0 = mem_read32(A5 + 16);
    D1 = mem_read32(A5 - 4);
    CALL_PTR(mem_read32(A5 + 8), 0x116092);
AT(0x116092)
    GOTO(0x1160A4);
AT(0x116094)
    test_l(mem_read32(A5 + 20));
    if (cc_eq()) LOOP(0x116064);
AT(0x11609A)
    cmp_l(mem_read32(A5 + 20), 2);
    if (cc_eq()) LOOP(0x116074);
AT(0x1160A0)
    LOOP(0x116086);
AT(0x1160A4)
    movem_pop_l(A7, reglist("d1/a0"));
    unlk(A5);
    RTS();
}

// ---------------------------------------------------------------------------
// Channel switching
// ---------------------------------------------------------------------------

// func_1153aa: D0 = channel, D1 = type byte, stack: flag. Before a play:
// flag 0 sets, any other clears bit 1 of the slot's flag byte; 0, or -1
// with errno 0x2C0C (a play is active) or 0x2A01 (a channel outside 0-31,
// a type outside 0-2). Locals none; D4 = channel, D5 = type, D6 = slot.
#define FUNC_1153AA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1153AA, 6, ESTIMATED)  /* frame, save; active -> 0x115410 */ \
    BLOCK(0x1153BC, 2, CHOSEN)     /* channel below 0 -> 0x11541A */ \
    BLOCK(0x1153C0, 2, CHOSEN)     /* channel above 31 -> 0x11541A */ \
    BLOCK(0x1153C8, 2, CHOSEN)     /* type below 0 -> 0x11541A */ \
    BLOCK(0x1153CE, 2, CHOSEN)     /* type above 2 -> 0x11541A */ \
    BLOCK(0x1153D4, 5, CHOSEN)     /* slot; flag not 0 -> 0x115404 */ \
    BLOCK(0x1153F8, 2, CHOSEN)     /* set bit 1; -> 0x11540A */ \
    BLOCK(0x115404, 1, CHOSEN)     /* clear bit 1 */ \
    BLOCK(0x11540A, 2, CHOSEN)     /* D0 = 0; -> 0x115426 */ \
    BLOCK(0x115410, 2, CHOSEN)     /* errno = 0x2C0C; -> 0x115420 */ \
    BLOCK(0x11541A, 1, CHOSEN)     /* errno = 0x2A01 */ \
    BLOCK(0x115420, 1, CHOSEN)     /* D0 = -1 */ \
    BLOCK(0x115426, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_1153aa, FUNC_1153AA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1153AA_BLOCKS);
AT(0x1153AA)
    link(A5, 0);
    movem_push_l(A7, reglist("d4-d6/a0"));
    D4 = D0;
    D5 = sext_b(D1);
    test_b(mem_read8(A6 + DATA_PLAY_ACTIVE));
    if (cc_ne()) GOTO(0x115410);
AT(0x1153BC)
    test_l(D4);
    if (cc_mi()) GOTO(0x11541A);
AT(0x1153C0)
    cmp_l(D4, 31);
    if (cc_gt()) GOTO(0x11541A);
AT(0x1153C8)
    test_l(D5);
    if (cc_mi()) GOTO(0x11541A);
AT(0x1153CE)
    cmp_l(D5, 2);
    if (cc_gt()) GOTO(0x11541A);
AT(0x1153D4)
    D6 = play_base(D5) + D4;
    A0 = play_flags(D6);
    test_b(mem_read8(A5 + 11));
    if (cc_ne()) GOTO(0x115404);
AT(0x1153F8)
    mem_write8(A0, bset(mem_read8(A0), 1));
    GOTO(0x11540A);
AT(0x115404)
    mem_write8(A0, bclr(mem_read8(A0), 1));
AT(0x11540A)
    D0 = test_l(0);
    GOTO(0x115426);
AT(0x115410)
    guest_set_errno(PLAY_ALREADY_ACTIVE);
    GOTO(0x115420);
AT(0x11541A)
    guest_set_errno(PLAY_BAD_ARGUMENT);
AT(0x115420)
    D0 = test_l(0xFFFFFFFF);
AT(0x115426)
    movem_pop_l(A7, reglist("d4-d6/a0"));
    unlk(A5);
    RTS();
}

// func_1159ba: D0 = channel, D1 = type byte, stack: action. Appends a
// ChannelSwitchRequest to the ring; 0, or -1 when it is full (31 held).
// Locals: A5 - 4 channel, A5 - 8 type, A5 - 12 the next write index.
#define FUNC_1159BA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1159BA, 6, ESTIMATED)  /* frame; next = write + 1; at most 31 -> 0x1159D6 */ \
    BLOCK(0x1159D4, 1, CHOSEN)     /* next = 0 */ \
    BLOCK(0x1159D6, 3, CHOSEN)     /* next is the read index -> 0x115A1C */ \
    BLOCK(0x1159DE, 3, CHOSEN)     /* write x 6: call 0x11E5E4 */ \
    ENTRY(0x1159EA, 4, ESTIMATED)  /* +0 = channel; write x 6: call 0x11E5E4 */ \
    ENTRY(0x1159FE, 4, ESTIMATED)  /* +4 = type; write x 6: call 0x11E5E4 */ \
    ENTRY(0x115A12, 4, ESTIMATED)  /* +5 = action; write = next; D0 = 0; -> 0x115A20 */ \
    BLOCK(0x115A1C, 1, CHOSEN)     /* D0 = -1 */ \
    BLOCK(0x115A20, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_1159ba, FUNC_1159BA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1159BA_BLOCKS);
AT(0x1159BA)
    link(A5, -12);
    push32(A0);
    mem_write32(A5 - 4, D0);
    mem_write32(A5 - 8, D1);
    D0 = mem_read32(A6 + DATA_PLAY_RING_WRITE) + 1;
    mem_write32(A5 - 12, D0);
    cmp_l(D0, PLAY_SWITCH_RING_SIZE - 1);
    if (cc_le()) GOTO(0x1159D6);
AT(0x1159D4)
    mem_write32(A5 - 12, 0);
AT(0x1159D6)
    cmp_l(mem_read32(A5 - 12), mem_read32(A6 + DATA_PLAY_RING_READ));
    if (cc_eq()) GOTO(0x115A1C);
AT(0x1159DE)
    D0 = mem_read32(A6 + DATA_PLAY_RING_WRITE);
    D1 = 6;
    CALL_FAR(func_11e5e4, -9758, 0x1159EA);
AT(0x1159EA)
    mem_write32(play_ring_record(D0), mem_read32(A5 - 4));
    D0 = mem_read32(A6 + DATA_PLAY_RING_WRITE);
    D1 = 6;
    CALL_FAR(func_11e5e4, -9758, 0x1159FE);
AT(0x1159FE)
    mem_write8(play_ring_record(D0) + 4, mem_read8(A5 - 5));
    D0 = mem_read32(A6 + DATA_PLAY_RING_WRITE);
    D1 = 6;
    CALL_FAR(func_11e5e4, -9758, 0x115A12);
AT(0x115A12)
    mem_write8(play_ring_record(D0) + 5, mem_read8(A5 + 11));
    mem_write32(A6 + DATA_PLAY_RING_WRITE, mem_read32(A5 - 12));
    D0 = test_l(0);
    GOTO(0x115A20);
AT(0x115A1C)
    D0 = test_l(0xFFFFFFFF);
AT(0x115A20)
    A0 = pop32();
    unlk(A5);
    RTS();
}

// func_115a2e: D0 = channel, D1 = type byte. When the request at the
// ring's head is for this channel and type, carries it out now (channel on
// or off with the now-flag) and takes it off; 0. Locals: A5 - 4 channel,
// A5 - 8 type; D2 = the request's channel.
#define FUNC_115A2E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x115A2E, 5, ESTIMATED)  /* frame, save; ring empty -> 0x115B04 */ \
    BLOCK(0x115A40, 3, CHOSEN)     /* read x 6: call 0x11E5E4 */ \
    ENTRY(0x115A4C, 3, ESTIMATED)  /* type differs -> 0x115B04 */ \
    BLOCK(0x115A5A, 3, CHOSEN)     /* read x 6: call 0x11E5E4 */ \
    ENTRY(0x115A66, 3, ESTIMATED)  /* channel differs -> 0x115B04 */ \
    BLOCK(0x115A72, 3, CHOSEN)     /* read x 6: call 0x11E5E4 */ \
    ENTRY(0x115A7E, 3, ESTIMATED)  /* action not 0 -> 0x115AC0 */ \
    BLOCK(0x115A8A, 3, CHOSEN)     /* read x 6: call 0x11E5E4 */ \
    ENTRY(0x115A96, 4, ESTIMATED)  /* D2 = channel; read x 6: call 0x11E5E4 */ \
    ENTRY(0x115AB0, 4, ESTIMATED)  /* type, now-flag 1; on: call 0x115B12 */ \
    ENTRY(0x115ABC, 2, ESTIMATED)  /* drop the flag; -> 0x115AF8 */ \
    BLOCK(0x115AC0, 3, CHOSEN)     /* read x 6: call 0x11E5E4 */ \
    ENTRY(0x115ACC, 4, ESTIMATED)  /* D2 = channel; read x 6: call 0x11E5E4 */ \
    ENTRY(0x115AE6, 4, ESTIMATED)  /* type, now-flag 1; off: call 0x115C48 */ \
    ENTRY(0x115AF4, 1, ESTIMATED)  /* drop the flag */ \
    BLOCK(0x115AF8, 3, CHOSEN)     /* read + 1; at most 31 -> 0x115B00 */ \
    BLOCK(0x115AFE, 1, CHOSEN)     /* 0 */ \
    BLOCK(0x115B00, 1, CHOSEN)     /* read = it */ \
    BLOCK(0x115B04, 4, CHOSEN)     /* D0 = 0, restore, unlink, return */
GUEST_FUNCTION(func_115a2e, FUNC_115A2E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_115A2E_BLOCKS);
AT(0x115A2E)
    link(A5, -8);
    movem_push_l(A7, reglist("d2/a0"));
    mem_write32(A5 - 4, D0);
    mem_write32(A5 - 8, D1);
    cmp_l(mem_read32(A6 + DATA_PLAY_RING_READ), mem_read32(A6 + DATA_PLAY_RING_WRITE));
    if (cc_eq()) GOTO(0x115B04);
AT(0x115A40)
    D0 = mem_read32(A6 + DATA_PLAY_RING_READ);
    D1 = 6;
    CALL_FAR(func_11e5e4, -9758, 0x115A4C);
AT(0x115A4C)
    A0 = play_ring_record(D0);
    cmp_b(mem_read8(A0 + 4), mem_read8(A5 - 5));
    if (cc_ne()) GOTO(0x115B04);
AT(0x115A5A)
    D0 = mem_read32(A6 + DATA_PLAY_RING_READ);
    D1 = 6;
    CALL_FAR(func_11e5e4, -9758, 0x115A66);
AT(0x115A66)
    A0 = play_ring_record(D0);
    cmp_l(mem_read32(A0), mem_read32(A5 - 4));
    if (cc_ne()) GOTO(0x115B04);
AT(0x115A72)
    D0 = mem_read32(A6 + DATA_PLAY_RING_READ);
    D1 = 6;
    CALL_FAR(func_11e5e4, -9758, 0x115A7E);
AT(0x115A7E)
    A0 = play_ring_record(D0);
    test_b(mem_read8(A0 + 5));
    if (cc_ne()) GOTO(0x115AC0);
AT(0x115A8A)
    D0 = mem_read32(A6 + DATA_PLAY_RING_READ);
    D1 = 6;
    CALL_FAR(func_11e5e4, -9758, 0x115A96);
AT(0x115A96)
    D2 = mem_read32(play_ring_record(D0));
    D0 = mem_read32(A6 + DATA_PLAY_RING_READ);
    D1 = 6;
    CALL_FAR(func_11e5e4, -9758, 0x115AB0);
AT(0x115AB0)
    D1 = sext_b(mem_read8(play_ring_record(D0) + 4));
    D0 = D2;
    push32(1);
    CALL(func_115b12, 0x115ABC);
AT(0x115ABC)
    A7 += 4;
    GOTO(0x115AF8);
AT(0x115AC0)
    D0 = mem_read32(A6 + DATA_PLAY_RING_READ);
    D1 = 6;
    CALL_FAR(func_11e5e4, -9758, 0x115ACC);
AT(0x115ACC)
    D2 = mem_read32(play_ring_record(D0));
    D0 = mem_read32(A6 + DATA_PLAY_RING_READ);
    D1 = 6;
    CALL_FAR(func_11e5e4, -9758, 0x115AE6);
AT(0x115AE6)
    D1 = sext_b(mem_read8(play_ring_record(D0) + 4));
    D0 = D2;
    push32(1);
    CALL(func_115c48, 0x115AF4);
AT(0x115AF4)
    A7 += 4;
AT(0x115AF8)
    D0 = mem_read32(A6 + DATA_PLAY_RING_READ) + 1;
    cmp_l(D0, PLAY_SWITCH_RING_SIZE - 1);
    if (cc_le()) GOTO(0x115B00);
AT(0x115AFE)
    D0 = 0;
AT(0x115B00)
    mem_write32(A6 + DATA_PLAY_RING_READ, D0);
AT(0x115B04)
    D0 = test_l(0);
    movem_pop_l(A7, reglist("d2/a0"));
    unlk(A5);
    RTS();
}

// The two switches share their frame: LINK A5,#-12 and the saved
// registers; A5 - 4 channel, A5 - 8 type (the byte sign-extended), A5 - 12
// the slot base[type] + channel.
static inline void switch_enter(u16 saved) {
    link(A5, -12);
    movem_push_l(A7, saved);
    mem_write32(A5 - 4, D0);
    mem_write32(A5 - 8, sext_b(D1));
    mem_write32(A5 - 12, play_base(mem_read32(A5 - 8)) + D0);
}
static inline u32 switch_channel() { return mem_read32(A5 - 4); }
static inline u32 switch_type() { return mem_read32(A5 - 8); }
static inline u32 switch_slot() { return mem_read32(A5 - 12); }
// During a play, a channel outside the list channel mask (Z set).
static inline void switch_test_list_mask() {
    D1 = mem_read32(A6 + DATA_PLAY_LIST_MASK);
    btst(D1, switch_channel());
}

// func_115b12: channel on. D0 = channel, D1 = type byte 0-3, stack:
// now-flag. Type 3 sets the channel's bit in the current block's audio
// mask (-1 without a block). During a play without the now-flag the switch
// is queued (0 whatever the ring says); else the slot's lists take the
// owner's buffers: flag bit 0 set and, with bit 1 during a play, its next
// two lists re-pointed at once (-1 when the slot has no lists), under a
// raised signal mask. A type outside 0-3 is refused with 0x2A01 before it
// could be queued; a channel outside the list mask during a play gives -1.
#define FUNC_115B12_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x115B12, 8, ESTIMATED)  /* frame, channel, type, slot; not active -> 0x115B4A */ \
    BLOCK(0x115B3A, 2, CHOSEN)     /* channel in the list mask -> 0x115B4A */ \
    BLOCK(0x115B44, 2, CHOSEN)     /* D0 = -1; -> 0x115C42 */ \
    BLOCK(0x115B4A, 2, CHOSEN)     /* type not 3 -> 0x115B6C */ \
    BLOCK(0x115B50, 2, CHOSEN)     /* no current block -> 0x115C40 */ \
    BLOCK(0x115B56, 4, CHOSEN)     /* audio mask bit on; D0 = 0; -> 0x115C42 */ \
    BLOCK(0x115B6C, 2, CHOSEN)     /* type below 0 -> 0x115C3E */ \
    BLOCK(0x115B70, 2, CHOSEN)     /* type above 2 -> 0x115C3E */ \
    BLOCK(0x115B74, 2, CHOSEN)     /* now-flag set -> 0x115B8A */ \
    BLOCK(0x115B78, 2, CHOSEN)     /* not active -> 0x115B8A */ \
    BLOCK(0x115B7C, 4, CHOSEN)     /* queue action 0: call 0x1159BA */ \
    ENTRY(0x115B84, 3, ESTIMATED)  /* drop the argument; D0 = 0; -> 0x115C42 */ \
    BLOCK(0x115B8A, 2, CHOSEN)     /* flag bit 0 set -> 0x115C3A */ \
    BLOCK(0x115B96, 2, CHOSEN)     /* bit 1 clear -> 0x115BB4 */ \
    BLOCK(0x115B9C, 2, CHOSEN)     /* not active -> 0x115BB4 */ \
    BLOCK(0x115BA2, 2, CHOSEN)     /* the slot has no lists -> 0x115C40 */ \
    BLOCK(0x115BB4, 2, CHOSEN)     /* F$SigMask(1): call 0x11F0C0 */ \
    ENTRY(0x115BC0, 2, ESTIMATED)  /* bit 1 clear -> 0x115C1C */ \
    BLOCK(0x115BCA, 2, CHOSEN)     /* not active -> 0x115C1C */ \
    BLOCK(0x115BD0, 8, CHOSEN)     /* the next two lists get the next two owner buffers */ \
    BLOCK(0x115C1C, 3, CHOSEN)     /* set flag bit 0; F$SigMask(-1): call 0x11F0C0 */ \
    ENTRY(0x115C3A, 2, ESTIMATED)  /* D0 = 0; -> 0x115C42 */ \
    BLOCK(0x115C3E, 1, CHOSEN)     /* errno = 0x2A01 */ \
    BLOCK(0x115C40, 1, CHOSEN)     /* D0 = -1 */ \
    BLOCK(0x115C42, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_115b12, FUNC_115B12_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_115B12_BLOCKS);
AT(0x115B12)
    switch_enter(reglist("a0-a1"));
    test_b(mem_read8(A6 + DATA_PLAY_ACTIVE));
    if (cc_eq()) GOTO(0x115B4A);
AT(0x115B3A)
    switch_test_list_mask();
    if (cc_ne()) GOTO(0x115B4A);
AT(0x115B44)
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x115C42);
AT(0x115B4A)
    cmp_l(switch_type(), 3);
    if (cc_ne()) GOTO(0x115B6C);
AT(0x115B50)
    A0 = test_l(play_block());
    if (cc_eq()) GOTO(0x115C40);
AT(0x115B56)
    D0 = mem_read16(A0 + PlayBlock::AUDIO_MASK);
    D0 = bset(D0, switch_channel());
    mem_write16(A0 + PlayBlock::AUDIO_MASK, D0);
    D0 = test_l(0);
    GOTO(0x115C42);
AT(0x115B6C)
    test_l(switch_type());
    if (cc_mi()) GOTO(0x115C3E);
AT(0x115B70)
    cmp_l(switch_type(), 2);
    if (cc_gt()) GOTO(0x115C3E);
AT(0x115B74)
    test_l(mem_read32(A5 + 8));
    if (cc_ne()) GOTO(0x115B8A);
AT(0x115B78)
    test_b(mem_read8(A6 + DATA_PLAY_ACTIVE));
    if (cc_eq()) GOTO(0x115B8A);
AT(0x115B7C)
    push32(0);
    D0 = switch_channel();
    D1 = switch_type();
    CALL(func_1159ba, 0x115B84);
AT(0x115B84)
    A7 += 4;
    D0 = test_l(0);
    GOTO(0x115C42);
AT(0x115B8A)
    btst(mem_read8(play_flags(switch_slot())), 0);
    if (cc_ne()) GOTO(0x115C3A);
AT(0x115B96)
    btst(mem_read8(play_flags(switch_slot())), 1);
    if (cc_eq()) GOTO(0x115BB4);
AT(0x115B9C)
    test_b(mem_read8(A6 + DATA_PLAY_ACTIVE));
    if (cc_eq()) GOTO(0x115BB4);
AT(0x115BA2)
    test_l(mem_read32(play_table(DATA_PLAY_OLDEST_LIST, switch_slot())));
    if (cc_eq()) GOTO(0x115C40);
AT(0x115BB4)
    D0 = 1;
    CALL_FAR(func_11f0c0, -9596, 0x115BC0);
AT(0x115BC0)
    btst(mem_read8(play_flags(switch_slot())), 1);
    if (cc_eq()) GOTO(0x115C1C);
AT(0x115BCA)
    test_b(mem_read8(A6 + DATA_PLAY_ACTIVE));
    if (cc_eq()) GOTO(0x115C1C);
AT(0x115BD0)
    A0 = mem_read32(mem_read32(play_table(DATA_PLAY_OLDEST_LIST, switch_slot())) + PlayList::NEXT);
    A1 = mem_read32(mem_read32(play_table(DATA_PLAY_FILL_NODE, switch_slot())) + PlayBufferNode::NEXT);
    mem_write32(A0 + PlayList::BUFFER, mem_read32(A1 + PlayBufferNode::BUFFER));
    A0 = mem_read32(A0 + PlayList::NEXT);
    A1 = mem_read32(A1 + PlayBufferNode::NEXT);
    mem_write32(A0 + PlayList::BUFFER, mem_read32(A1 + PlayBufferNode::BUFFER));
AT(0x115C1C)
    mem_write8(play_flags(switch_slot()), bset(mem_read8(play_flags(switch_slot())), 0));
    D0 = 0xFFFFFFFF;
    CALL_FAR(func_11f0c0, -9596, 0x115C3A);
AT(0x115C3A)
    D0 = test_l(0);
    GOTO(0x115C42);
AT(0x115C3E)
    guest_set_errno(PLAY_BAD_ARGUMENT);
AT(0x115C40)
    D0 = test_l(0xFFFFFFFF);
AT(0x115C42)
    movem_pop_l(A7, reglist("a0-a1"));
    unlk(A5);
    RTS();
}

// func_115c48: channel off, the twin of func_115b12: type 3 clears the
// mask bit; the deferral queues action 1; the slot's lists go back to the
// shared buffer (flag bit 0 cleared; with bit 1 during a play the next two
// lists at once).
#define FUNC_115C48_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x115C48, 8, ESTIMATED)  /* frame, channel, type, slot; not active -> 0x115C80 */ \
    BLOCK(0x115C70, 2, CHOSEN)     /* channel in the list mask -> 0x115C80 */ \
    BLOCK(0x115C7A, 2, CHOSEN)     /* D0 = -1; -> 0x115D58 */ \
    BLOCK(0x115C80, 2, CHOSEN)     /* type not 3 -> 0x115CA6 */ \
    BLOCK(0x115C86, 2, CHOSEN)     /* no current block -> 0x115D56 */ \
    BLOCK(0x115C8C, 4, CHOSEN)     /* audio mask bit off; D0 = 0; -> 0x115D58 */ \
    BLOCK(0x115CA6, 2, CHOSEN)     /* type below 0 -> 0x115D54 */ \
    BLOCK(0x115CAA, 2, CHOSEN)     /* type above 2 -> 0x115D54 */ \
    BLOCK(0x115CAE, 2, CHOSEN)     /* now-flag set -> 0x115CC4 */ \
    BLOCK(0x115CB2, 2, CHOSEN)     /* not active -> 0x115CC4 */ \
    BLOCK(0x115CB6, 4, CHOSEN)     /* queue action 1: call 0x1159BA */ \
    ENTRY(0x115CBE, 3, ESTIMATED)  /* drop the argument; D0 = 0; -> 0x115D58 */ \
    BLOCK(0x115CC4, 2, CHOSEN)     /* flag bit 0 clear -> 0x115D50 */ \
    BLOCK(0x115CD0, 2, CHOSEN)     /* bit 1 clear -> 0x115CEA */ \
    BLOCK(0x115CD6, 2, CHOSEN)     /* not active -> 0x115CEA */ \
    BLOCK(0x115CDC, 2, CHOSEN)     /* the slot has no lists -> 0x115D56 */ \
    BLOCK(0x115CEA, 2, CHOSEN)     /* F$SigMask(1): call 0x11F0C0 */ \
    ENTRY(0x115CF6, 2, ESTIMATED)  /* bit 1 clear -> 0x115D3A */ \
    BLOCK(0x115D00, 2, CHOSEN)     /* not active -> 0x115D3A */ \
    BLOCK(0x115D06, 6, CHOSEN)     /* the next two lists get the shared buffer */ \
    BLOCK(0x115D3A, 3, CHOSEN)     /* clear flag bit 0; F$SigMask(-1): call 0x11F0C0 */ \
    ENTRY(0x115D50, 2, ESTIMATED)  /* D0 = 0; -> 0x115D58 */ \
    BLOCK(0x115D54, 1, CHOSEN)     /* errno = 0x2A01 */ \
    BLOCK(0x115D56, 1, CHOSEN)     /* D0 = -1 */ \
    BLOCK(0x115D58, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_115c48, FUNC_115C48_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_115C48_BLOCKS);
AT(0x115C48)
    switch_enter(reglist("a0"));
    test_b(mem_read8(A6 + DATA_PLAY_ACTIVE));
    if (cc_eq()) GOTO(0x115C80);
AT(0x115C70)
    switch_test_list_mask();
    if (cc_ne()) GOTO(0x115C80);
AT(0x115C7A)
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x115D58);
AT(0x115C80)
    cmp_l(switch_type(), 3);
    if (cc_ne()) GOTO(0x115CA6);
AT(0x115C86)
    A0 = test_l(play_block());
    if (cc_eq()) GOTO(0x115D56);
AT(0x115C8C)
    D0 = mem_read16(A0 + PlayBlock::AUDIO_MASK);
    D0 = bclr(D0, switch_channel());
    mem_write16(A0 + PlayBlock::AUDIO_MASK, D0);
    D0 = test_l(0);
    GOTO(0x115D58);
AT(0x115CA6)
    test_l(switch_type());
    if (cc_mi()) GOTO(0x115D54);
AT(0x115CAA)
    cmp_l(switch_type(), 2);
    if (cc_gt()) GOTO(0x115D54);
AT(0x115CAE)
    test_l(mem_read32(A5 + 8));
    if (cc_ne()) GOTO(0x115CC4);
AT(0x115CB2)
    test_b(mem_read8(A6 + DATA_PLAY_ACTIVE));
    if (cc_eq()) GOTO(0x115CC4);
AT(0x115CB6)
    push32(1);
    D0 = switch_channel();
    D1 = switch_type();
    CALL(func_1159ba, 0x115CBE);
AT(0x115CBE)
    A7 += 4;
    D0 = test_l(0);
    GOTO(0x115D58);
AT(0x115CC4)
    btst(mem_read8(play_flags(switch_slot())), 0);
    if (cc_eq()) GOTO(0x115D50);
AT(0x115CD0)
    btst(mem_read8(play_flags(switch_slot())), 1);
    if (cc_eq()) GOTO(0x115CEA);
AT(0x115CD6)
    test_b(mem_read8(A6 + DATA_PLAY_ACTIVE));
    if (cc_eq()) GOTO(0x115CEA);
AT(0x115CDC)
    test_l(mem_read32(play_table(DATA_PLAY_OLDEST_LIST, switch_slot())));
    if (cc_eq()) GOTO(0x115D56);
AT(0x115CEA)
    D0 = 1;
    CALL_FAR(func_11f0c0, -9596, 0x115CF6);
AT(0x115CF6)
    btst(mem_read8(play_flags(switch_slot())), 1);
    if (cc_eq()) GOTO(0x115D3A);
AT(0x115D00)
    test_b(mem_read8(A6 + DATA_PLAY_ACTIVE));
    if (cc_eq()) GOTO(0x115D3A);
AT(0x115D06)
    A0 = mem_read32(mem_read32(play_table(DATA_PLAY_OLDEST_LIST, switch_slot())) + PlayList::NEXT);
    mem_write32(mem_read32(A0 + PlayList::NEXT) + PlayList::BUFFER, mem_read32(A6 + DATA_PLAY_SHARED_BUFFER));
    mem_write32(A0 + PlayList::BUFFER, mem_read32(A6 + DATA_PLAY_SHARED_BUFFER));
AT(0x115D3A)
    mem_write8(play_flags(switch_slot()), bclr(mem_read8(play_flags(switch_slot())), 0));
    D0 = 0xFFFFFFFF;
    CALL_FAR(func_11f0c0, -9596, 0x115D50);
AT(0x115D50)
    D0 = test_l(0);
    GOTO(0x115D58);
AT(0x115D54)
    guest_set_errno(PLAY_BAD_ARGUMENT);
AT(0x115D56)
    D0 = test_l(0xFFFFFFFF);
AT(0x115D58)
    movem_pop_l(A7, reglist("a0"));
    unlk(A5);
    RTS();
}
