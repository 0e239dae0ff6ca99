/*
 * Code that several translated functions carry, written once: shared tails.
 *
 * Guest functions often branch into code of another function (a common
 * error exit, a shared trap and return). Each such function carries a copy
 * of those blocks at their own addresses (SHARED rows, guest/README.md rule
 * 3), as it must at run time. Each block of shared code is defined once, as
 * a tuple of its row and its statements:
 *
 *   // 0x11F0E2, func_11e75e: errno := D1, D0 := -1
 *   #define TAIL_11F0E2 (0x11F0E2, 3, ENTRY, GIVEN, \
 *       binding_fail();                             \
 *       GOTO(0x11F0EE);)
 *
 * address, instruction count, ENTRY or BLOCK, the mark the function that owns
 * the code gives the row (GIVEN, ESTIMATED or CHOSEN), and the block's
 * statements. A statement that branches to the block written next may stay
 * even where the next block is another: every copy is the owner's code.
 *
 * The function that owns the code lists its blocks among its own rows with
 * TAIL_ROWS and writes them with TAIL_BLOCKS; a function carrying a copy
 * lists them after its own rows with TAIL_COPY_ROWS (marked SHARED) and
 * writes them with the same TAIL_BLOCKS:
 *
 *   #define FUNC_11F014_BLOCKS(ENTRY, BLOCK) \
 *       ENTRY(0x11F014, 5) \
 *       ...
 *       ENTRY(0x11F02C, 1) \
 *       TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
 *   GUEST_FUNCTION(func_11f014, FUNC_11F014_BLOCKS) {
 *       GUEST_ENTRY_SWITCH(FUNC_11F014_BLOCKS);
 *   ...
 *   AT(0x11F02C)
 *       GOTO(0x11F0E0);
 *   TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
 *   }
 *
 * Rows and blocks come from the same definition, so a fix to a tail lands in
 * every function that carries it. tools/guest_lint.py and
 * tools/guest_marks.py read the definitions too (from the file and the
 * headers it includes), so they see a tail's rows and blocks where it is
 * used.
 */
#pragma once

#include "guest/guest_function.h"

// The owner's mark of a row given as documented.
#define GUEST_MARK_GIVEN GUEST_GIVEN
#define GUEST_TABLE_ROW_GIVEN(address) address,

#define GUEST_TAIL_EXPAND_(...) __VA_ARGS__
#define GUEST_TAIL_CALL_(m, ...) m(__VA_ARGS__)
#define GUEST_TAIL_CALL2_(m, ...) m(__VA_ARGS__)
#define GUEST_TAIL_CAT_(a, b) GUEST_TAIL_CAT2_(a, b)
#define GUEST_TAIL_CAT2_(a, b) a##b
#define GUEST_TAIL_COUNT_(...) \
    GUEST_TAIL_NTH_(__VA_ARGS__, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define GUEST_TAIL_NTH_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, n, ...) n

// One row: the list's ENTRY or BLOCK macro with the row's mark (the owner's,
// or SHARED in a copy).
#define GUEST_TAIL_PICK_ENTRY(E, B) E
#define GUEST_TAIL_PICK_BLOCK(E, B) B
#define GUEST_TAIL_ROW_(E, B, copy_mark, address, count, kind, mark, ...) \
    GUEST_TAIL_CALL2_(GUEST_TAIL_PICK_##kind(E, B), address, count, GUEST_TAIL_MARK_##copy_mark(mark))
#define GUEST_TAIL_MARK_OWN(mark) mark
#define GUEST_TAIL_MARK_COPY(mark) SHARED
#define GUEST_TAIL_ROW1_(E, B, m, t) GUEST_TAIL_CALL_(GUEST_TAIL_ROW_, E, B, m, GUEST_TAIL_EXPAND_ t)

// One block: AT and the statements.
#define GUEST_TAIL_AT_(address, count, kind, mark, ...) AT(address) __VA_ARGS__
#define GUEST_TAIL_BLOCK1_(t) GUEST_TAIL_CALL_(GUEST_TAIL_AT_, GUEST_TAIL_EXPAND_ t)

// Each of up to 16 tails.
#define GUEST_TAIL_ROWS_1(E, B, m, t) GUEST_TAIL_ROW1_(E, B, m, t)
#define GUEST_TAIL_ROWS_2(E, B, m, t, ...) GUEST_TAIL_ROW1_(E, B, m, t) GUEST_TAIL_ROWS_1(E, B, m, __VA_ARGS__)
#define GUEST_TAIL_ROWS_3(E, B, m, t, ...) GUEST_TAIL_ROW1_(E, B, m, t) GUEST_TAIL_ROWS_2(E, B, m, __VA_ARGS__)
#define GUEST_TAIL_ROWS_4(E, B, m, t, ...) GUEST_TAIL_ROW1_(E, B, m, t) GUEST_TAIL_ROWS_3(E, B, m, __VA_ARGS__)
#define GUEST_TAIL_ROWS_5(E, B, m, t, ...) GUEST_TAIL_ROW1_(E, B, m, t) GUEST_TAIL_ROWS_4(E, B, m, __VA_ARGS__)
#define GUEST_TAIL_ROWS_6(E, B, m, t, ...) GUEST_TAIL_ROW1_(E, B, m, t) GUEST_TAIL_ROWS_5(E, B, m, __VA_ARGS__)
#define GUEST_TAIL_ROWS_7(E, B, m, t, ...) GUEST_TAIL_ROW1_(E, B, m, t) GUEST_TAIL_ROWS_6(E, B, m, __VA_ARGS__)
#define GUEST_TAIL_ROWS_8(E, B, m, t, ...) GUEST_TAIL_ROW1_(E, B, m, t) GUEST_TAIL_ROWS_7(E, B, m, __VA_ARGS__)
#define GUEST_TAIL_ROWS_9(E, B, m, t, ...) GUEST_TAIL_ROW1_(E, B, m, t) GUEST_TAIL_ROWS_8(E, B, m, __VA_ARGS__)
#define GUEST_TAIL_ROWS_10(E, B, m, t, ...) GUEST_TAIL_ROW1_(E, B, m, t) GUEST_TAIL_ROWS_9(E, B, m, __VA_ARGS__)
#define GUEST_TAIL_ROWS_11(E, B, m, t, ...) GUEST_TAIL_ROW1_(E, B, m, t) GUEST_TAIL_ROWS_10(E, B, m, __VA_ARGS__)
#define GUEST_TAIL_ROWS_12(E, B, m, t, ...) GUEST_TAIL_ROW1_(E, B, m, t) GUEST_TAIL_ROWS_11(E, B, m, __VA_ARGS__)
#define GUEST_TAIL_ROWS_13(E, B, m, t, ...) GUEST_TAIL_ROW1_(E, B, m, t) GUEST_TAIL_ROWS_12(E, B, m, __VA_ARGS__)
#define GUEST_TAIL_ROWS_14(E, B, m, t, ...) GUEST_TAIL_ROW1_(E, B, m, t) GUEST_TAIL_ROWS_13(E, B, m, __VA_ARGS__)
#define GUEST_TAIL_ROWS_15(E, B, m, t, ...) GUEST_TAIL_ROW1_(E, B, m, t) GUEST_TAIL_ROWS_14(E, B, m, __VA_ARGS__)
#define GUEST_TAIL_ROWS_16(E, B, m, t, ...) GUEST_TAIL_ROW1_(E, B, m, t) GUEST_TAIL_ROWS_15(E, B, m, __VA_ARGS__)
#define GUEST_TAIL_BLOCKS_1(t) GUEST_TAIL_BLOCK1_(t)
#define GUEST_TAIL_BLOCKS_2(t, ...) GUEST_TAIL_BLOCK1_(t) GUEST_TAIL_BLOCKS_1(__VA_ARGS__)
#define GUEST_TAIL_BLOCKS_3(t, ...) GUEST_TAIL_BLOCK1_(t) GUEST_TAIL_BLOCKS_2(__VA_ARGS__)
#define GUEST_TAIL_BLOCKS_4(t, ...) GUEST_TAIL_BLOCK1_(t) GUEST_TAIL_BLOCKS_3(__VA_ARGS__)
#define GUEST_TAIL_BLOCKS_5(t, ...) GUEST_TAIL_BLOCK1_(t) GUEST_TAIL_BLOCKS_4(__VA_ARGS__)
#define GUEST_TAIL_BLOCKS_6(t, ...) GUEST_TAIL_BLOCK1_(t) GUEST_TAIL_BLOCKS_5(__VA_ARGS__)
#define GUEST_TAIL_BLOCKS_7(t, ...) GUEST_TAIL_BLOCK1_(t) GUEST_TAIL_BLOCKS_6(__VA_ARGS__)
#define GUEST_TAIL_BLOCKS_8(t, ...) GUEST_TAIL_BLOCK1_(t) GUEST_TAIL_BLOCKS_7(__VA_ARGS__)
#define GUEST_TAIL_BLOCKS_9(t, ...) GUEST_TAIL_BLOCK1_(t) GUEST_TAIL_BLOCKS_8(__VA_ARGS__)
#define GUEST_TAIL_BLOCKS_10(t, ...) GUEST_TAIL_BLOCK1_(t) GUEST_TAIL_BLOCKS_9(__VA_ARGS__)
#define GUEST_TAIL_BLOCKS_11(t, ...) GUEST_TAIL_BLOCK1_(t) GUEST_TAIL_BLOCKS_10(__VA_ARGS__)
#define GUEST_TAIL_BLOCKS_12(t, ...) GUEST_TAIL_BLOCK1_(t) GUEST_TAIL_BLOCKS_11(__VA_ARGS__)
#define GUEST_TAIL_BLOCKS_13(t, ...) GUEST_TAIL_BLOCK1_(t) GUEST_TAIL_BLOCKS_12(__VA_ARGS__)
#define GUEST_TAIL_BLOCKS_14(t, ...) GUEST_TAIL_BLOCK1_(t) GUEST_TAIL_BLOCKS_13(__VA_ARGS__)
#define GUEST_TAIL_BLOCKS_15(t, ...) GUEST_TAIL_BLOCK1_(t) GUEST_TAIL_BLOCKS_14(__VA_ARGS__)
#define GUEST_TAIL_BLOCKS_16(t, ...) GUEST_TAIL_BLOCK1_(t) GUEST_TAIL_BLOCKS_15(__VA_ARGS__)

#define GUEST_TAIL_ROWS_ANY_(E, B, m, ...) \
    GUEST_TAIL_CAT_(GUEST_TAIL_ROWS_, GUEST_TAIL_COUNT_(__VA_ARGS__))(E, B, m, __VA_ARGS__)
#define GUEST_TAIL_BLOCKS_ANY_(...) GUEST_TAIL_CAT_(GUEST_TAIL_BLOCKS_, GUEST_TAIL_COUNT_(__VA_ARGS__))(__VA_ARGS__)

// The rows of tail blocks in the block list of the function that owns them.
#define TAIL_ROWS(ENTRY, BLOCK, ...) GUEST_TAIL_ROWS_ANY_(ENTRY, BLOCK, OWN, __VA_ARGS__)
// The rows of tail blocks in the block list of a function carrying a copy.
#define TAIL_COPY_ROWS(ENTRY, BLOCK, ...) GUEST_TAIL_ROWS_ANY_(ENTRY, BLOCK, COPY, __VA_ARGS__)
// The tail blocks themselves, in the function's body where the list has them.
#define TAIL_BLOCKS(...) GUEST_TAIL_BLOCKS_ANY_(__VA_ARGS__)
