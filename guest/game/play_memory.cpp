// Coloured memory and the play records built in it: a block of a memory
// type prefixed with its size, a PlayControlBlock with its three
// ChannelIndexLists in one cleared 346-byte area, and a PlayControlList with
// the sector buffer it describes (2324-byte Form 2 payloads). The last two
// take either a memory type (fresh blocks) or a carve pointer: the address
// of a u32 pointing into memory the caller owns, from which the records are
// cut one after the other. Nothing in the game calls the two builders (its
// CD play runs through the toolkit's play manager).
//
// Calls: F$SRqCMem 0x11F03C, memset 0x11E52E and the multiply 0x11E5E4
// through their far-call slots.
#include "guest/game/top_level.h"

namespace {
constexpr u32 PLAY_BLOCK_AREA = 346;   // the block and its lists
constexpr u32 PLAY_LIST_SIZE = 28;
constexpr u32 SECTOR_PAYLOAD = 2324;
constexpr u32 VIDEO_LIST = 26, DATA_LIST = 154, AUDIO_LIST = 282;  // the ChannelIndexLists in the area
// The block builder's locals, below its ten saved registers.
constexpr s32 BUILD_BLOCK = -44, BUILD_SIZE = -48;
constexpr u32 BUILD_LOCALS = 12;
constexpr u16 BUILD_SAVED = reglist("d0-d1/d4-d7/a0/a2-a4");
constexpr u16 BUILD_RESTORED = reglist("d4-d7/a0/a2-a4");
constexpr u16 LIST_SAVED = reglist("d0-d2/a0/a2-a3");
constexpr u16 LIST_RESTORED = reglist("d2/a0/a2-a3");
}  // namespace

// func_101d36: coloured memory. D0 = size, D1 = memory type. The caller's
// area (block + 4; the block's first long is its size S = (size + 19) &
// -16), or 0. S replaces the saved D0.
#define FUNC_101D36_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x101D36, 9, ESTIMATED)  /* frame, local; S; request it: call slot -9728 */ \
    ENTRY(0x101D5A, 3, ESTIMATED)  /* keep it; not -1 -> 0x101D66 */ \
    ENTRY(0x101D62, 2, ESTIMATED)  /* D0 = 0; -> 0x101D70 */ \
    ENTRY(0x101D66, 4, ESTIMATED)  /* S at the block; D0 = block + 4 */ \
    ENTRY(0x101D70, 4, ESTIMATED)  /* drop the local, restore A0, unlink, return */
GUEST_FUNCTION(func_101d36, FUNC_101D36_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_101D36_BLOCKS);
AT(0x101D36)
    game_enter();
    A7 -= 4;
    D0 = 19;
    D0 += mem_read32(A5 - 12);
    D1 = 0xFFFFFFF0;
    D0 &= D1;
    mem_write32(A5 - 12, D0);
    D1 = mem_read32(A5 - 8);
    CALL_FAR(func_11f03c, -9728, 0x101D5A);
AT(0x101D5A)
    mem_write32(A5 - 16, D0);
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x101D66);
AT(0x101D62)
    D0 = 0;
    GOTO(0x101D70);
AT(0x101D66)
    A0 = mem_read32(A5 - 16);
    mem_write32(A0, mem_read32(A5 - 12));
    mem_write32(A5 - 16, mem_read32(A5 - 16) + 4);
    D0 = mem_read32(A5 - 16);
AT(0x101D70)
    A7 += 4;
    game_leave_a0();
    RTS();
}

// func_101d7c: a PlayControlBlock. D0 = signal, D1 = records; stack:
// channel mask, audio channel mask, memory type, carve pointer's address.
// The block, or 0. D4-D7 = the first four arguments, A2 = the block, A3 /
// A4 = the video / audio lists.
#define FUNC_101D7C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x101D7C, 11, ESTIMATED)  /* frame, locals; arguments; size 346; carving -> 0x101DB8 */ \
    ENTRY(0x101DA4, 3, ESTIMATED)   /* coloured memory: call 0x101D36 */ \
    ENTRY(0x101DB0, 2, ESTIMATED)   /* keep it; not 0 -> 0x101DC8 */ \
    ENTRY(0x101DB4, 2, ESTIMATED)   /* D0 = 0; -> 0x101E1A */ \
    ENTRY(0x101DB8, 4, ESTIMATED)   /* the block from the carve pointer, which moves on */ \
    ENTRY(0x101DC8, 4, ESTIMATED)   /* clear it: call slot -9734 */ \
    ENTRY(0x101DD6, 16, ESTIMATED)  /* drop; the header; D0 = the block */ \
    ENTRY(0x101E1A, 4, ESTIMATED)   /* drop the locals, restore D4-D7/A0/A2-A4, unlink, return */
GUEST_FUNCTION(func_101d7c, FUNC_101D7C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_101D7C_BLOCKS);
AT(0x101D7C)
    link(A5, 0);
    movem_push_l(A7, BUILD_SAVED);
    A7 -= BUILD_LOCALS;
    D4 = D0;
    D5 = D1;
    D6 = mem_read32(A5 + 8);
    D7 = mem_read32(A5 + 12);
    mem_write32(A5 + BUILD_SIZE, PLAY_BLOCK_AREA);
    A0 = mem_read32(A5 + 20);
    test_l(mem_read32(A0));
    if (cc_ne()) GOTO(0x101DB8);
AT(0x101DA4)
    D1 = mem_read32(A5 + 16);
    D0 = mem_read32(A5 + BUILD_SIZE);
    CALL(func_101d36, 0x101DB0);
AT(0x101DB0)
    mem_write32(A5 + BUILD_BLOCK, test_l(D0));
    if (cc_ne()) GOTO(0x101DC8);
AT(0x101DB4)
    D0 = 0;
    GOTO(0x101E1A);
AT(0x101DB8)
    A0 = mem_read32(A5 + 20);
    mem_write32(A5 + BUILD_BLOCK, mem_read32(A0));
    mem_write32(A0, mem_read32(A0) + mem_read32(A5 + BUILD_SIZE));
AT(0x101DC8)
    push32(PLAY_BLOCK_AREA);
    D1 = 0;
    D0 = mem_read32(A5 + BUILD_BLOCK);
    CALL_FAR(func_11e52e, -9734, 0x101DD6);
AT(0x101DD6)
    A7 += 4;
    A2 = mem_read32(A5 + BUILD_BLOCK);
    A3 = A2 + VIDEO_LIST;
    A4 = A2 + AUDIO_LIST;
    mem_write16(A2 + PlayBlock::STATUS, 0);
    mem_write16(A2 + PlayBlock::SIGNAL, D4);
    mem_write32(A2 + PlayBlock::RECORDS, D5);
    mem_write32(A2 + PlayBlock::CHANNELS, D6);
    mem_write16(A2 + PlayBlock::AUDIO_MASK, D7);
    mem_write32(A2 + PlayBlock::VIDEO_LISTS, A3);
    mem_write32(A2 + PlayBlock::AUDIO_LISTS, A4);
    mem_write32(A2 + PlayBlock::DATA_LISTS, A2 + DATA_LIST);
    D0 = A2;
AT(0x101E1A)
    A7 += BUILD_LOCALS;
    movem_load_l(A5 - 4 * 8, BUILD_RESTORED);
    unlk(A5);
    RTS();
}

// func_101e28: a PlayControlList and its sector buffer. D0 = signal, D1 =
// sectors (signed); stack: the value for +18, memory type, carve pointer's
// address. The list, or 0 (an allocated list stays when its buffer cannot
// be had). A2 = the list, D2 = the buffer, A3 = the carve pointer's address.
#define FUNC_101E28_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x101E28, 5, ESTIMATED)  /* frame; A3; carving -> 0x101E4A */ \
    ENTRY(0x101E38, 3, ESTIMATED)  /* coloured memory for the list: call 0x101D36 */ \
    ENTRY(0x101E42, 2, ESTIMATED)  /* A2 = it; not 0 -> 0x101E58 */ \
    ENTRY(0x101E48, 1, ESTIMATED)  /* D0 = 0; -> 0x101ED0 */ \
    ENTRY(0x101E4A, 3, ESTIMATED)  /* the list from the carve pointer, which moves on */ \
    ENTRY(0x101E58, 3, ESTIMATED)  /* no buffer; sectors not positive -> 0x101EA6 */ \
    ENTRY(0x101E60, 2, ESTIMATED)  /* carving -> 0x101E8C */ \
    ENTRY(0x101E68, 4, ESTIMATED)  /* sectors x 2324: call slot -9758 */ \
    ENTRY(0x101E7C, 2, ESTIMATED)  /* coloured memory for the buffer: call 0x101D36 */ \
    ENTRY(0x101E82, 2, ESTIMATED)  /* D2 = it; not 0 -> 0x101EA6 */ \
    ENTRY(0x101E88, 2, ESTIMATED)  /* D0 = 0; -> 0x101ED0 */ \
    ENTRY(0x101E8C, 5, ESTIMATED)  /* the buffer from the carve pointer; sectors x 2324: call slot -9758 */ \
    ENTRY(0x101EA0, 1, ESTIMATED)  /* the carve pointer moves on */ \
    ENTRY(0x101EA6, 11, ESTIMATED) /* the list's fields; D0 = the list */ \
    ENTRY(0x101ED0, 3, ESTIMATED)  /* restore D2/A0/A2-A3, unlink, return */
GUEST_FUNCTION(func_101e28, FUNC_101E28_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_101E28_BLOCKS);
AT(0x101E28)
    link(A5, 0);
    movem_push_l(A7, LIST_SAVED);
    A3 = mem_read32(A5 + 16);
    test_l(mem_read32(A3));
    if (cc_ne()) GOTO(0x101E4A);
AT(0x101E38)
    D1 = mem_read32(A5 + 12);
    D0 = PLAY_LIST_SIZE;
    CALL(func_101d36, 0x101E42);
AT(0x101E42)
    A2 = test_l(D0);
    if (cc_ne()) GOTO(0x101E58);
AT(0x101E48)
    D0 = 0;
    GOTO(0x101ED0);
AT(0x101E4A)
    A2 = mem_read32(A3);
    mem_write32(A3, mem_read32(A3) + PLAY_LIST_SIZE);
AT(0x101E58)
    D2 = 0;
    test_l(mem_read32(A5 - 20));
    if (cc_le()) GOTO(0x101EA6);
AT(0x101E60)
    test_l(mem_read32(A3));
    if (cc_ne()) GOTO(0x101E8C);
AT(0x101E68)
    D1 = SECTOR_PAYLOAD;
    D0 = mem_read32(A5 - 20);
    CALL_FAR(func_11e5e4, -9758, 0x101E7C);
AT(0x101E7C)
    D1 = mem_read32(A5 + 12);
    CALL(func_101d36, 0x101E82);
AT(0x101E82)
    D2 = test_l(D0);
    if (cc_ne()) GOTO(0x101EA6);
AT(0x101E88)
    D0 = 0;
    GOTO(0x101ED0);
AT(0x101E8C)
    D2 = mem_read32(A3);
    D1 = SECTOR_PAYLOAD;
    D0 = mem_read32(A5 - 20);
    CALL_FAR(func_11e5e4, -9758, 0x101EA0);
AT(0x101EA0)
    mem_write32(A3, mem_read32(A3) + D0);
AT(0x101EA6)
    mem_write8(A2 + PlayList::CONTROL, 0);
    mem_write8(A2 + PlayList::SUBMODE, 0);
    mem_write8(A2 + PlayList::CODING, 0);
    mem_write16(A2 + PlayList::SIGNAL, mem_read32(A5 - 24));
    mem_write32(A2 + PlayList::NEXT, 0);
    mem_write32(A2 + PlayList::BUFFER, D2);
    mem_write32(A2 + PlayList::SECTORS, mem_read32(A5 - 20));
    mem_write32(A2 + PlayList::USER, mem_read32(A5 + 8));
    mem_write32(A2 + PlayList::FILLED, 0);
    D0 = A2;
AT(0x101ED0)
    movem_load_l(A5 - 16, LIST_RESTORED);
    unlk(A5);
    RTS();
}
