// The intro player's item directory lookup (0xE042C-0xE064D): the
// BumperItemDirectory that the real-time file carries in its first data
// sector (channel 16), searched by key: a magic 0xBABEFACE, n entries of 10
// bytes sorted by key (the key, the item's offset, a 16-bit value), a key
// kind (0 numbers, else names) and r relocations, which the first lookup
// applies (and sets r to 0).
//
//   +0 magic  +4 n  +8 r  +12 key kind  +16 entries  +16 + 10n relocations
//
// The search (numbers and names alike) starts at n / 2 and moves by steps
// that halve down to 1; after three steps of 1 the next probe is the last,
// so a table of up to 13 entries finds every key present and a larger one
// may miss some (entry 0 of 14). That is the module's search, kept.
//
// The translation of func_0e042c starts 14 bytes before the lookup: its
// first six entries are bytes that are not code, and the rest are the
// lookup's blocks from 0xE0450 on, which the entry table gives to it (a
// resumption of the lookup through the run loop continues there); the
// lookup carries them as a copy.
//
// Only the frames are known instruction by instruction; the other blocks
// are our reading of the routines.
#include "guest/guest_tail.h"
#include "guest/modules/intro_player/player_steps.h"

namespace {

constexpr u32 DIRECTORY_MAGIC = 0xBABEFACE;
constexpr u32 DIR_COUNT = 4, DIR_RELOCATIONS = 8, DIR_KIND = 12, DIR_ENTRIES = 16;
constexpr u32 ENTRY_SIZE = 10, ENTRY_ITEM = 4, ENTRY_VALUE = 8;
// The lookups' frames: D0 (the base), D1 (the key), A0 saved.
constexpr s32 BASE = -12, KEY = -8;
// The lookup's locals: the relocation index and the relocation table.
constexpr s32 LK_I = -16, LK_TABLE = -20;
// The searches' locals: the index, the step, the tail count, the entry.
constexpr s32 SR_I = -16, SR_STEP = -20, SR_TAIL = -24, SR_ENTRY = -28, SR_ORDER = -32;

// D0 := x / 2, signed, truncated toward 0 (a negative x has 1 added before
// the arithmetic shift).
void half(u32 x) {
    D0 = test_l(x);
    if (cc_mi()) D0 = add_l(D0, 1);
    D0 = asr_l(D0, 1);
}

}  // namespace

// 0x0E0450, func_0e042c: locals; magic wrong -> 0
#define TAIL_0E0450 (0x0E0450, 4, ENTRY, ESTIMATED, \
    A7 -= 8;                                    \
    A0 = frame_long(BASE);                      \
    cmp_l(mem_read32(A0), DIRECTORY_MAGIC);     \
    if (cc_eq()) GOTO(0x0E0462);)

// 0x0E045E, func_0e042c: 0 -> return
#define TAIL_0E045E (0x0E045E, 2, BLOCK, CHOSEN, \
    D0 = test_l(0);                             \
    GOTO(0x0E04B8);)

// 0x0E0462, func_0e042c: no relocations left -> search
#define TAIL_0E0462 (0x0E0462, 2, BLOCK, CHOSEN, \
    test_l(mem_read32(A0 + DIR_RELOCATIONS));   \
    if (cc_eq()) GOTO(0x0E049A);)

// 0x0E0468, func_0e042c: n x 10
#define TAIL_0E0468 (0x0E0468, 3, BLOCK, CHOSEN, \
    D0 = test_l(mem_read32(A0 + DIR_COUNT));    \
    D1 = test_l(ENTRY_SIZE);                    \
    CALL_PTR(INTRO_MULTIPLY, 0x0E0470);)

// 0x0E0470, func_0e042c: the table := base + 16 + 10n, i := 0 -> test
#define TAIL_0E0470 (0x0E0470, 5, ENTRY, ESTIMATED, \
    D0 = add_l(D0, frame_long(BASE));               \
    D0 = add_l(D0, DIR_ENTRIES);                    \
    set_frame_long(LK_TABLE, test_l(D0));                   \
    set_frame_long(LK_I, test_l(0));                        \
    GOTO(0x0E048A);)

// 0x0E047E, func_0e042c: base + relocation i gets the base added; i + 1
#define TAIL_0E047E (0x0E047E, 6, ENTRY, ESTIMATED, \
    D0 = lsl_l(frame_long(LK_I), 2);                \
    A0 = frame_long(LK_TABLE);                      \
    A0 = frame_long(BASE) + mem_read32(A0 + D0);    \
    D1 = test_l(frame_long(BASE));                  \
    mem_write32(A0, add_l(mem_read32(A0), D1));     \
    set_frame_long(LK_I, test_l(add_l(frame_long(LK_I), 1)));)

// 0x0E048A, func_0e042c: i below r -> 0x0E047E (backward)
#define TAIL_0E048A (0x0E048A, 4, BLOCK, CHOSEN,   \
    A0 = frame_long(BASE);                         \
    D0 = test_l(frame_long(LK_I));                 \
    cmp_l(D0, mem_read32(A0 + DIR_RELOCATIONS));   \
    if (cc_lt()) LOOP(0x0E047E);)

// 0x0E0494, func_0e042c: r := 0
#define TAIL_0E0494 (0x0E0494, 1, BLOCK, CHOSEN, \
    mem_write32(A0 + DIR_RELOCATIONS, test_l(0));)

// 0x0E049A, func_0e042c: names -> 0x0E04A8; numbers: search (base, key)
#define TAIL_0E049A (0x0E049A, 5, BLOCK, CHOSEN,   \
    A0 = frame_long(BASE);                         \
    D1 = test_l(frame_long(KEY));                  \
    D0 = test_l(frame_long(BASE));                 \
    test_l(mem_read32(A0 + DIR_KIND));             \
    if (cc_ne()) GOTO(0x0E04A8);                   \
    CALL(func_0e051a, 0x0E04AC);)

// 0x0E04A8, func_0e042c: search names (base, key)
#define TAIL_0E04A8 (0x0E04A8, 1, BLOCK, CHOSEN, \
    CALL(func_0e05a6, 0x0E04AC);)

// 0x0E04AC, func_0e042c: no entry -> return 0
#define TAIL_0E04AC (0x0E04AC, 1, ENTRY, CHOSEN, \
    test_l(D0);                                 \
    if (cc_eq()) GOTO(0x0E04B8);)

// 0x0E04B0, func_0e042c: base + the entry's item offset
#define TAIL_0E04B0 (0x0E04B0, 3, BLOCK, CHOSEN, \
    A0 = D0;                                    \
    D0 = test_l(mem_read32(A0 + ENTRY_ITEM));   \
    D0 = add_l(D0, frame_long(BASE));)

// 0x0E04B8, func_0e042c: A0 back, unlink, return
#define TAIL_0E04B8 (0x0E04B8, 3, BLOCK, CHOSEN, \
    return library_leave(reglist("a0"));)

// func_0e042c: six entries over bytes that are not code (nothing calls or
// reaches them: entering one is a bad entry), then the lookup's blocks from
// 0xE0450, which it serves.
#define FUNC_0E042C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E042C, 1, ESTIMATED)  /* not code */ \
    ENTRY(0x0E042E, 1, ESTIMATED)  /* not code */ \
    ENTRY(0x0E0430, 1, ESTIMATED)  /* not code */ \
    ENTRY(0x0E0432, 1, ESTIMATED)  /* not code */ \
    ENTRY(0x0E0434, 1, ESTIMATED)  /* not code */ \
    ENTRY(0x0E0436, 1, ESTIMATED)  /* not code */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0E0450, TAIL_0E045E, TAIL_0E0462, TAIL_0E0468, TAIL_0E0470, TAIL_0E047E, TAIL_0E048A, TAIL_0E0494, TAIL_0E049A, TAIL_0E04A8, TAIL_0E04AC, TAIL_0E04B0, TAIL_0E04B8)
GUEST_FUNCTION(func_0e042c, FUNC_0E042C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E042C_BLOCKS);
AT(0x0E042C)
    cpu_bad_entry(entry, 0x0E042C);
AT(0x0E042E)
    cpu_bad_entry(entry, 0x0E042C);
AT(0x0E0430)
    cpu_bad_entry(entry, 0x0E042C);
AT(0x0E0432)
    cpu_bad_entry(entry, 0x0E042C);
AT(0x0E0434)
    cpu_bad_entry(entry, 0x0E042C);
AT(0x0E0436)
    cpu_bad_entry(entry, 0x0E042C);
TAIL_BLOCKS(TAIL_0E0450, TAIL_0E045E, TAIL_0E0462, TAIL_0E0468, TAIL_0E0470, TAIL_0E047E, TAIL_0E048A, TAIL_0E0494, TAIL_0E049A, TAIL_0E04A8, TAIL_0E04AC, TAIL_0E04B0, TAIL_0E04B8)
}

// The lookup (directory, key): the item's address (base + its offset), or
// 0 for a wrong magic or no entry. The first lookup relocates the
// directory. Frame: LINK A5,#0; D0, D1, A0 at A5-12 to A5-4; the stack
// check with D0 = -68; the relocation index and table at A5-16 and A5-20.
// A0 comes back, D1 does not.
#define FUNC_0E043A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E043A, 4)  /* frame, D0 = -68, the stack check */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E0450, TAIL_0E045E, TAIL_0E0462, TAIL_0E0468, TAIL_0E0470, TAIL_0E047E, TAIL_0E048A, TAIL_0E0494, TAIL_0E049A, TAIL_0E04A8, TAIL_0E04AC, TAIL_0E04B0, TAIL_0E04B8)
GUEST_FUNCTION(func_0e043a, FUNC_0E043A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E043A_BLOCKS);
AT(0x0E043A)
    player_enter(reglist("d0-d1/a0"), 68);
    CALL(func_0e0170, 0x0E0450);
TAIL_BLOCKS(TAIL_0E0450, TAIL_0E045E, TAIL_0E0462, TAIL_0E0468, TAIL_0E0470, TAIL_0E047E, TAIL_0E048A, TAIL_0E0494, TAIL_0E049A, TAIL_0E04A8, TAIL_0E04AC, TAIL_0E04B0, TAIL_0E04B8)
}

// The entry's value (directory, key): its 16-bit value sign-extended, or 0
// for a wrong magic or no entry; nothing relocated. Frame as the lookup's.
#define FUNC_0E04C6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E04C6, 4)             /* frame, D0 = -68, the stack check */ \
    ENTRY(0x0E04D4, 3, ESTIMATED)  /* magic right -> search */ \
    BLOCK(0x0E04DE, 2, CHOSEN)     /* 0 -> return */ \
    BLOCK(0x0E04E4, 5, CHOSEN)     /* names -> names; numbers: search (base, key) */ \
    BLOCK(0x0E04F6, 1, CHOSEN)     /* search names (base, key) */ \
    ENTRY(0x0E04F8, 1, CHOSEN)     /* no entry -> return 0 */ \
    BLOCK(0x0E04FA, 3, CHOSEN)     /* the value, sign-extended */ \
    BLOCK(0x0E0504, 3, CHOSEN)     /* A0 back, unlink, return */
GUEST_FUNCTION(func_0e04c6, FUNC_0E04C6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E04C6_BLOCKS);
AT(0x0E04C6)
    player_enter(reglist("d0-d1/a0"), 68);
    CALL(func_0e0170, 0x0E04D4);
AT(0x0E04D4)
    A0 = frame_long(BASE);
    cmp_l(mem_read32(A0), DIRECTORY_MAGIC);
    if (cc_eq()) GOTO(0x0E04E4);
AT(0x0E04DE)
    D0 = test_l(0);
    GOTO(0x0E0504);
AT(0x0E04E4)
    D1 = test_l(frame_long(KEY));
    D0 = test_l(frame_long(BASE));
    test_l(mem_read32(A0 + DIR_KIND));
    if (cc_ne()) GOTO(0x0E04F6);
    CALL(func_0e051a, 0x0E04F8);
AT(0x0E04F6)
    CALL(func_0e05a6, 0x0E04F8);
AT(0x0E04F8)
    test_l(D0);
    if (cc_eq()) GOTO(0x0E0504);
AT(0x0E04FA)
    A0 = D0;
    D0 = test_l(sext_w(mem_read16(A0 + ENTRY_VALUE)));
AT(0x0E0504)
    return library_leave(reglist("a0"));
}

// The search by number (directory, key): the address of the entry whose
// key equals the key (signed 32-bit keys, ascending), or 0. Frame: LINK
// A5,#0; D0, D1, A0 at A5-12 to A5-4; the stack check with D0 = -64; the
// index, the step, the tail count and the entry at A5-16 to A5-28. A0
// comes back, D1 does not.
#define FUNC_0E051A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E051A, 4)             /* frame, D0 = -64, the stack check */ \
    ENTRY(0x0E0528, 8, ESTIMATED)  /* locals; i := n / 2, step := i / 2; not 0 -> tail */ \
    BLOCK(0x0E053E, 1, CHOSEN)     /* step 1 */ \
    BLOCK(0x0E0540, 1, CHOSEN)     /* tail := 0 */ \
    ENTRY(0x0E0542, 4, CHOSEN)     /* i below 0 or not below n -> 0 */ \
    BLOCK(0x0E054C, 3, CHOSEN)     /* i x 10 */ \
    ENTRY(0x0E0554, 6, CHOSEN)     /* the entry; its key the key -> found */ \
    BLOCK(0x0E0564, 3, CHOSEN)     /* tail 3 -> 0 */ \
    BLOCK(0x0E056C, 3, CHOSEN)     /* the key not below the entry's -> up */ \
    BLOCK(0x0E0574, 2, CHOSEN)     /* i - step -> next */ \
    BLOCK(0x0E0578, 1, CHOSEN)     /* i + step */ \
    BLOCK(0x0E057A, 2, CHOSEN)     /* step 2 or more -> halve */ \
    BLOCK(0x0E057E, 2, CHOSEN)     /* tail + 1 -> probe (backward) */ \
    BLOCK(0x0E0582, 3, CHOSEN)     /* step / 2 -> probe (backward) */ \
    BLOCK(0x0E058A, 2, CHOSEN)     /* the entry -> return */ \
    BLOCK(0x0E058E, 1, CHOSEN)     /* 0 */ \
    BLOCK(0x0E0590, 3, CHOSEN)     /* A0 back, unlink, return */
GUEST_FUNCTION(func_0e051a, FUNC_0E051A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E051A_BLOCKS);
AT(0x0E051A)
    player_enter(reglist("d0-d1/a0"), 64);
    CALL(func_0e0170, 0x0E0528);
AT(0x0E0528)
    A7 -= 16;
    A0 = frame_long(BASE);
    half(mem_read32(A0 + DIR_COUNT));
    set_frame_long(SR_I, test_l(D0));
    half(D0);
    set_frame_long(SR_STEP, test_l(D0));
    if (cc_ne()) GOTO(0x0E0540);
AT(0x0E053E)
    set_frame_long(SR_STEP, test_l(1));
AT(0x0E0540)
    set_frame_long(SR_TAIL, test_l(0));
AT(0x0E0542)
    A0 = frame_long(BASE);
    D0 = test_l(frame_long(SR_I));
    if (cc_mi()) GOTO(0x0E058E);
    cmp_l(D0, mem_read32(A0 + DIR_COUNT));
    if (cc_ge()) GOTO(0x0E058E);
AT(0x0E054C)
    D1 = test_l(ENTRY_SIZE);
    CALL_PTR(INTRO_MULTIPLY, 0x0E0554);
AT(0x0E0554)
    D0 = add_l(D0, frame_long(BASE));
    D0 = add_l(D0, DIR_ENTRIES);
    set_frame_long(SR_ENTRY, test_l(D0));
    A0 = D0;
    cmp_l(mem_read32(A0), frame_long(KEY));
    if (cc_eq()) GOTO(0x0E058A);
AT(0x0E0564)
    cmp_l(frame_long(SR_TAIL), 3);
    if (cc_eq()) GOTO(0x0E058E);
AT(0x0E056C)
    A0 = frame_long(SR_ENTRY);
    cmp_l(frame_long(KEY), mem_read32(A0));
    if (cc_ge()) GOTO(0x0E0578);
AT(0x0E0574)
    set_frame_long(SR_I, test_l(sub_l(frame_long(SR_I), frame_long(SR_STEP))));
    GOTO(0x0E057A);
AT(0x0E0578)
    set_frame_long(SR_I, test_l(add_l(frame_long(SR_I), frame_long(SR_STEP))));
AT(0x0E057A)
    cmp_l(frame_long(SR_STEP), 2);
    if (cc_ge()) GOTO(0x0E0582);
AT(0x0E057E)
    set_frame_long(SR_TAIL, test_l(add_l(frame_long(SR_TAIL), 1)));
    LOOP(0x0E0542);
AT(0x0E0582)
    half(frame_long(SR_STEP));
    set_frame_long(SR_STEP, test_l(D0));
    LOOP(0x0E0542);
AT(0x0E058A)
    D0 = test_l(frame_long(SR_ENTRY));
    GOTO(0x0E0590);
AT(0x0E058E)
    D0 = test_l(0);
AT(0x0E0590)
    return library_leave(reglist("a0"));
}

// The search by name (directory, name): the address of the entry whose
// name (at base + its key) equals the name as strcmp orders them, or 0. As
// the search by number, with one strcmp per probe (its result at A5-32):
// 0 finds the entry, a negative one moves up, a positive one down. Frame
// as the search by number's, the stack check with D0 = -68.
#define FUNC_0E05A6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E05A6, 4)             /* frame, D0 = -68, the stack check */ \
    ENTRY(0x0E05B4, 8, ESTIMATED)  /* locals; i := n / 2, step := i / 2; not 0 -> tail */ \
    BLOCK(0x0E05CC, 1, CHOSEN)     /* step 1 */ \
    BLOCK(0x0E05CE, 1, CHOSEN)     /* tail := 0 */ \
    ENTRY(0x0E05D0, 4, CHOSEN)     /* i below 0 or not below n -> 0 */ \
    BLOCK(0x0E05DC, 3, CHOSEN)     /* i x 10 */ \
    ENTRY(0x0E05E4, 8, CHOSEN)     /* the entry; strcmp(base + its key, name) */ \
    ENTRY(0x0E05FC, 2, CHOSEN)     /* kept; 0 -> found */ \
    BLOCK(0x0E0602, 3, CHOSEN)     /* tail 3 -> 0 */ \
    BLOCK(0x0E060A, 2, CHOSEN)     /* not negative -> down */ \
    BLOCK(0x0E0610, 2, CHOSEN)     /* i + step -> next */ \
    BLOCK(0x0E0616, 1, CHOSEN)     /* i - step */ \
    BLOCK(0x0E0618, 2, CHOSEN)     /* step 2 or more -> halve */ \
    BLOCK(0x0E061E, 2, CHOSEN)     /* tail + 1 -> probe (backward) */ \
    BLOCK(0x0E0624, 3, CHOSEN)     /* step / 2 -> probe (backward) */ \
    BLOCK(0x0E062C, 2, CHOSEN)     /* the entry -> return */ \
    BLOCK(0x0E0632, 1, CHOSEN)     /* 0 */ \
    BLOCK(0x0E0634, 3, CHOSEN)     /* A0 back, unlink, return */
GUEST_FUNCTION(func_0e05a6, FUNC_0E05A6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E05A6_BLOCKS);
AT(0x0E05A6)
    player_enter(reglist("d0-d1/a0"), 68);
    CALL(func_0e0170, 0x0E05B4);
AT(0x0E05B4)
    A7 -= 20;
    A0 = frame_long(BASE);
    half(mem_read32(A0 + DIR_COUNT));
    set_frame_long(SR_I, test_l(D0));
    half(D0);
    set_frame_long(SR_STEP, test_l(D0));
    if (cc_ne()) GOTO(0x0E05CE);
AT(0x0E05CC)
    set_frame_long(SR_STEP, test_l(1));
AT(0x0E05CE)
    set_frame_long(SR_TAIL, test_l(0));
AT(0x0E05D0)
    A0 = frame_long(BASE);
    D0 = test_l(frame_long(SR_I));
    if (cc_mi()) GOTO(0x0E0632);
    cmp_l(D0, mem_read32(A0 + DIR_COUNT));
    if (cc_ge()) GOTO(0x0E0632);
AT(0x0E05DC)
    D1 = test_l(ENTRY_SIZE);
    CALL_PTR(INTRO_MULTIPLY, 0x0E05E4);
AT(0x0E05E4)
    D0 = add_l(D0, frame_long(BASE));
    D0 = add_l(D0, DIR_ENTRIES);
    set_frame_long(SR_ENTRY, test_l(D0));
    A0 = D0;
    D0 = add_l(mem_read32(A0), frame_long(BASE));
    D1 = test_l(frame_long(KEY));
    CALL_PTR(INTRO_STRCMP, 0x0E05FC);
AT(0x0E05FC)
    set_frame_long(SR_ORDER, test_l(D0));
    if (cc_eq()) GOTO(0x0E062C);
AT(0x0E0602)
    cmp_l(frame_long(SR_TAIL), 3);
    if (cc_eq()) GOTO(0x0E0632);
AT(0x0E060A)
    test_l(frame_long(SR_ORDER));
    if (cc_pl()) GOTO(0x0E0616);
AT(0x0E0610)
    set_frame_long(SR_I, test_l(add_l(frame_long(SR_I), frame_long(SR_STEP))));
    GOTO(0x0E0618);
AT(0x0E0616)
    set_frame_long(SR_I, test_l(sub_l(frame_long(SR_I), frame_long(SR_STEP))));
AT(0x0E0618)
    cmp_l(frame_long(SR_STEP), 2);
    if (cc_ge()) GOTO(0x0E0624);
AT(0x0E061E)
    set_frame_long(SR_TAIL, test_l(add_l(frame_long(SR_TAIL), 1)));
    LOOP(0x0E05D0);
AT(0x0E0624)
    half(frame_long(SR_STEP));
    set_frame_long(SR_STEP, test_l(D0));
    LOOP(0x0E05D0);
AT(0x0E062C)
    D0 = test_l(frame_long(SR_ENTRY));
    GOTO(0x0E0634);
AT(0x0E0632)
    D0 = test_l(0);
AT(0x0E0634)
    return library_leave(reglist("a0"));
}
