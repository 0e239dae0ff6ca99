// How a translated guest function is written (guest/README.md has the whole
// guide and a worked example).
//
// Each function lists its blocks once, as an X-macro: every basic block with
// its guest address and instruction count, the entries (the places where
// execution can resume) as ENTRY rows, the others as BLOCK rows, in address
// order, the function's start first:
//
//   #define FUNC_11E646_BLOCKS(ENTRY, BLOCK) ENTRY(0x11E646, 1) ENTRY(0x11E648, 3)
//   GUEST_FUNCTION(func_11e646, FUNC_11E646_BLOCKS) {
//       GUEST_ENTRY_SWITCH(FUNC_11E646_BLOCKS);
//   AT(0x11E646)
//       CALL(func_11e61c, 0x11E648);
//   AT(0x11E648)
//       exg(D0, D1);
//       test_l(D0);
//       RTS();
//   }
//
// The one list generates the entry switch (any other address is the
// bad-entry fatal), the function's rows of the entry table, and the time
// count of every block: AT(address) opens a block and adds its count. A
// row without its AT, an AT, jump or call return point without its row, a
// loop head or return point that is no ENTRY, a first row that is not the
// function's own address, rows out of order: each is a compile error.
// What the compiler cannot see, blocks written out of the list's order,
// branches the wrong way (GOTO, JUMP or a returned address going back, LOOP
// or LOOP_OUT going forward) and C++ locals that outlive their block, is
// reported by tools/guest_lint.py, which the tests run.
//
// A row whose address was chosen rather than known is marked CHOSEN, one
// whose count is an estimate ESTIMATED: ENTRY(0x11F000, 5, CHOSEN). The marks cost
// nothing at run time; tools/guest_marks.py lists them for the check
// against the real module.
//
// A function that carries a copy of another function's code (a shared
// return tail, a loop it branches back into) lists the copy's blocks at
// their own addresses, marked SHARED, after its own rows:
// ENTRY(0x1036CA, 3, SHARED). A SHARED ENTRY is a loop head or return point
// inside the copy; the function accepts it, but the entry table registers it
// for the function that owns the code, where the run loop resumes it.
//
// A return point with no instruction of its own (a call straight before a
// block that other paths reach too) is an ENTRY of count 0, marked EMPTY:
// ENTRY(0x1034AA, 0, EMPTY). No other row has count 0.
//
// The function is then listed, with its start address, in its module's
// function list guest/tables/functions.inc (GUEST_FN(func_11e646, 0x11E646)).
#pragma once

#include <cstddef>
#include <cstdint>

#include "guest/guest_ops.h"
#include "runtime/cpu/hooks.h"
#include "runtime/cpu/translation.h"
#include "runtime/os9/os9.h"

// ---------------------------------------------------------------------------
// Rows
// ---------------------------------------------------------------------------

constexpr u8 GUEST_GIVEN = 0;      // address and count as documented
constexpr u8 GUEST_ESTIMATED = 1;  // the count is an estimate
constexpr u8 GUEST_CHOSEN = 2;     // the address is chosen (and the count estimated)
constexpr u8 GUEST_SHARED = 3;     // a block of another function's code that this one copies
constexpr u8 GUEST_EMPTY = 4;      // a return point of no instructions (count 0, as documented)
#define GUEST_MARK_ GUEST_GIVEN
#define GUEST_MARK_ESTIMATED GUEST_ESTIMATED
#define GUEST_MARK_CHOSEN GUEST_CHOSEN
#define GUEST_MARK_SHARED GUEST_SHARED
#define GUEST_MARK_EMPTY GUEST_EMPTY

struct GuestBlock {
    u32 address;
    u32 count;  // guest instructions in the block
    bool entry;
    u8 mark;
};

#define GUEST_ROW_ENTRY_(address, count, ...) {address, count, true, GUEST_MARK_##__VA_ARGS__},
#define GUEST_ROW_BLOCK_(address, count, ...) {address, count, false, GUEST_MARK_##__VA_ARGS__},
// The function's rows of the entry table: its ENTRY rows except SHARED ones,
// whose address the function that owns the code registers.
#define GUEST_ROW_ADDRESS_(address, count, ...) GUEST_TABLE_ROW_##__VA_ARGS__(address)
#define GUEST_TABLE_ROW_(address) address,
#define GUEST_TABLE_ROW_ESTIMATED(address) address,
#define GUEST_TABLE_ROW_CHOSEN(address) address,
#define GUEST_TABLE_ROW_SHARED(address)
#define GUEST_TABLE_ROW_EMPTY(address) address,
#define GUEST_ROW_NONE_(...)
#define GUEST_ROW_CASE_(address, ...)                                                           \
    case address:                                                                               \
        goto guest_entry_##address;
#define GUEST_ROW_GOTO_(address, ...) goto guest_entry_##address;

// The start address that a name "func_" + six hex digits stands for.
consteval u32 guest_start_of(const char* name) {
    const char prefix[] = "func_";
    for (int i = 0; i < 5; i++)
        if (name[i] != prefix[i]) throw "a translated function is named func_ and its address";
    u32 address = 0;
    for (int i = 5; i < 11; i++) {
        char c = name[i];
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) throw "the address in a function's name is six lower-case hex digits";
        address = address << 4 | static_cast<u32>(digit);
    }
    if (name[11]) throw "the address in a function's name is six lower-case hex digits";
    return address;
}

// The first row is an ENTRY at the function's start; every address is even
// and every count above 0 but an EMPTY entry's, which is 0; the function's own rows ascend, and so do the
// SHARED rows among themselves (a copy may lie anywhere, even below the start).
template <size_t N>
consteval bool guest_rows_valid(const char* name, const GuestBlock (&rows)[N]) {
    if (!rows[0].entry || rows[0].mark == GUEST_SHARED || rows[0].address != guest_start_of(name))
        return false;
    const GuestBlock* last[2] = {nullptr, nullptr};  // the last own row, the last shared row
    for (const GuestBlock& row : rows) {
        if ((row.address & 1) || (row.count == 0) != (row.mark == GUEST_EMPTY)) return false;
        if (row.mark == GUEST_EMPTY && (!row.entry || &row == &rows[0])) return false;
        const GuestBlock*& previous = last[row.mark == GUEST_SHARED];
        if (previous && row.address <= previous->address) return false;
        previous = &row;
        for (const GuestBlock& other : rows)
            if (&other != &row && other.address == row.address) return false;
    }
    return true;
}

template <size_t N>
consteval const GuestBlock& guest_row(const GuestBlock (&rows)[N], u32 address) {
    for (const GuestBlock& row : rows)
        if (row.address == address) return row;
    throw "no row for this address in the function's block list";
}

template <size_t N>
consteval size_t guest_entry_rows(const GuestBlock (&rows)[N]) {
    size_t n = 0;
    for (const GuestBlock& row : rows) n += row.entry;
    return n;
}

template <size_t N>
consteval bool guest_is_entry(const GuestBlock (&rows)[N], u32 address) {
    for (const GuestBlock& row : rows)
        if (row.address == address) return row.entry;
    return false;
}

// The instructions of one pass of a loop: the counts of the rows from
// `head` through `last`, which follow each other in the list.
template <size_t N>
consteval u32 guest_pass_count(const GuestBlock (&rows)[N], u32 head, u32 last) {
    u32 count = 0;
    bool in = false;
    for (const GuestBlock& row : rows) {
        in = in || row.address == head;
        if (in) count += row.count;
        if (in && row.address == last) return count;
    }
    throw "a loop's rows run from its head through its last block";
}

// How many passes of a loop to run at once at a taken back-edge, of the
// `passes` known to end there taken again: none when the counter has
// reached the deadline, else up to the first pass after which the counter
// (`count` more per pass) reaches it.
inline u32 guest_bulk_passes(u32 passes, u32 count) {
    if (g_cpu.time >= g_cpu.deadline) return 0;
    const u64 room = static_cast<u64>(g_cpu.deadline) - static_cast<u64>(g_cpu.time);
    const u64 until = (room + count - 1) / count;
    return until < passes ? static_cast<u32>(until) : passes;
}

// ---------------------------------------------------------------------------
// The function and its entry switch
// ---------------------------------------------------------------------------

// Checks that the function is listed (an unlisted one does not compile:
// `name_listed` is not declared) and its rows, defines the entry list
// `name_entries` / `name_entry_count`, the function `u32 name(u32 entry)`
// and opens the definition of its body.
//
// The body is compiled twice (with SK_BUILD_FOR_SPEED, runtime/cpu/alu.h):
// `name_body_<false>` for an entry at the start, which is what calls run,
// without the entry switch, and `name_body_<true>`, behind the switch, for
// every other entry (a resume after a slice end or a blocked process, an
// unexpected return, CALL_AT, JUMP_AT). Entered only at its start, a loop
// has one way in, so the compiler keeps its registers, flags and counter in
// host registers; behind the switch every entry is another way into it.
// `name` chooses between the two; a function with one entry has the first
// alone (any other address is the bad-entry fatal).
#define GUEST_FUNCTION(name, BLOCKS)                                                            \
    static constexpr GuestBlock name##_rows_[] = {BLOCKS(GUEST_ROW_ENTRY_, GUEST_ROW_BLOCK_)};  \
    static_assert(name##_listed, #name " is listed in guest/tables/functions.inc");             \
    static_assert(guest_rows_valid(#name, name##_rows_),                                        \
                  #name ": the rows start with an ENTRY at the function's own address "         \
                        "and ascend by even addresses (the SHARED ones apart), every count "    \
                        "above 0 (an EMPTY entry's 0)");                                        \
    extern const u32 name##_entries[] = {BLOCKS(GUEST_ROW_ADDRESS_, GUEST_ROW_NONE_)};          \
    extern const u32 name##_entry_count =                                                       \
        static_cast<u32>(sizeof(name##_entries) / sizeof(name##_entries[0]));                   \
    template <bool GUEST_RESUME_>                                                               \
    static u32 name##_body_(u32 entry);                                                         \
    u32 name(u32 entry) {                                                                       \
        if constexpr (!SK_BUILD_FOR_SPEED) {                                                    \
            return name##_body_<true>(entry);                                                   \
        } else if constexpr (guest_entry_rows(name##_rows_) == 1) {                             \
            if (entry != name##_rows_[0].address) cpu_bad_entry(entry, name##_rows_[0].address); \
            return name##_body_<false>(entry);                                                  \
        } else {                                                                                \
            if (entry == name##_rows_[0].address) [[likely]]                                    \
                return name##_body_<false>(entry);                                              \
            return name##_body_<true>(entry);                                                   \
        }                                                                                       \
    }                                                                                           \
    template <bool GUEST_RESUME_>                                                               \
    u32 name##_body_(u32 entry)

// The first statement of every translated function: in the body behind the
// switch it jumps to the entry asked for (any other address is the
// bad-entry fatal); the body for the start begins at the first row.
#define GUEST_ENTRY_SWITCH(BLOCKS)                                                              \
    static constexpr GuestBlock guest_rows_[] = {BLOCKS(GUEST_ROW_ENTRY_, GUEST_ROW_BLOCK_)};   \
    if constexpr (GUEST_RESUME_) {                                                              \
        switch (entry) {                                                                        \
            BLOCKS(GUEST_ROW_CASE_, GUEST_ROW_NONE_)                                            \
        default:                                                                                \
            cpu_bad_entry(entry, guest_rows_[0].address);                                       \
        }                                                                                       \
    }                                                                                           \
    if (false) {                                                                                \
        BLOCKS(GUEST_ROW_GOTO_, GUEST_ROW_GOTO_) /* every row has its AT */                     \
    }

// ---------------------------------------------------------------------------
// Blocks and branches
// ---------------------------------------------------------------------------

// Opens the block at `address`: its label, and its instruction count added
// to the time counter before any of its effects.
#define AT(address)                                                                             \
    guest_entry_##address : __attribute__((unused));                                            \
    g_cpu.time += guest_row(guest_rows_, address).count;

// A forward branch to a block of this function.
#define GOTO(address) goto guest_entry_##address

// A taken branch back to a loop head (an ENTRY row): ends the slice there
// once the deadline is reached.
#define LOOP(address)                                                                           \
    do {                                                                                        \
        static_assert(guest_is_entry(guest_rows_, address), "a loop head is an ENTRY row");     \
        if (g_cpu.time >= g_cpu.deadline) {                                                     \
            g_cpu.slice = 1;                                                                    \
            return address;                                                                     \
        }                                                                                       \
        goto guest_entry_##address;                                                             \
    } while (0)

// Loops in bulk. A loop that only computes and accesses memory (no calls,
// traps, hooks or other exits) and whose every pass runs each block from
// its `head` through `last` (the block of its back-edge) may take its
// back-edge as
//
//   if (cc_ne()) LOOP_PASSES(0x11FF74, 0x11FF76, passes, [](u32 n) { ... });
//
// where `passes` is how many of the next passes are known to end at this
// back-edge again, taken, and `run(n)` leaves the machine as n passes
// would (registers, memory, flags; the kit adds their counts). The deadline
// is tested as by LOOP; while the slice goes on, up to `passes` passes run
// at once, as many as the deadline allows: the slice ends at `head` after
// the pass whose back-edge meets the deadline, as it would pass by pass;
// otherwise the loop goes on at `head` pass by pass (the first pass of a
// loop and its last, which leaves it, always run block by block).
#define LOOP_PASSES(head, last, passes, run)                                                    \
    do {                                                                                        \
        static_assert(guest_is_entry(guest_rows_, head), "a loop head is an ENTRY row");        \
        constexpr u32 guest_pass_ = guest_pass_count(guest_rows_, head, last);                  \
        const u32 guest_bulk_ = guest_bulk_passes(passes, guest_pass_);                         \
        if (guest_bulk_) {                                                                      \
            run(guest_bulk_);                                                                   \
            g_cpu.time += static_cast<s64>(guest_bulk_) * guest_pass_;                          \
        }                                                                                       \
        LOOP(head);                                                                             \
    } while (0)

// The same for a DBRA loop, `if (dbra(dn)) LOOP_BULK(head, last, dn, run)`,
// where `run(n)` does the work of n passes and the kit counts `dn` down:
//
//   if (dbra(D2)) LOOP_BULK(0x11E438, 0x11E43A, D2, [](u32 n) { copy_up_passes(A2, A0, 4, n); });
#define LOOP_BULK(head, last, dn, run)                                                          \
    LOOP_PASSES(head, last, (dn) & 0xFFFF, [](u32 guest_n_) {                                   \
        run(guest_n_);                                                                          \
        set_w(dn, (dn) - guest_n_);                                                             \
    })

// A taken branch back to an address outside this function's code (an
// earlier function's entry): ends the slice there once the deadline is
// reached; either way the address goes up to the run loop, which enters it.
#define LOOP_OUT(address)                                                                       \
    do {                                                                                        \
        if (g_cpu.time >= g_cpu.deadline) g_cpu.slice = 1;                                      \
        return address;                                                                         \
    } while (0)

// RTS: the popped long, all 32 bits, is the next address.
#define RTS() return pop32()

// A forward jump into the code of another translated function (its start):
// continues there, in its translation, as the run loop would. (A jump back
// to an earlier function is a back-edge: LOOP_OUT.)
#define JUMP(fn) return fn(guest_start_of(#fn))
// The same to another entry of a translated function (a shared tail).
#define JUMP_AT(fn, target) return fn(target)

// ---------------------------------------------------------------------------
// Calls and traps: (calls push the return point, an ENTRY row) call, and
// continue there only when the callee comes back to it; any other address
// goes up at once.
// ---------------------------------------------------------------------------

#define GUEST_CONTINUE_AT_(ret, ...)                                                            \
    do {                                                                                        \
        static_assert(guest_is_entry(guest_rows_, ret), "a return point is an ENTRY row");      \
        if (u32 guest_next_ = (__VA_ARGS__); guest_next_ != (ret)) return guest_next_;          \
        goto guest_entry_##ret;                                                                 \
    } while (0)
#define GUEST_CALL_(ret, ...)                                                                   \
    do {                                                                                        \
        push32(ret);                                                                            \
        GUEST_CONTINUE_AT_(ret, __VA_ARGS__);                                                   \
    } while (0)

// BSR/JSR to the start of a translated function.
#define CALL(fn, ret) GUEST_CALL_(ret, fn(guest_start_of(#fn)))
// BSR/JSR to another entry of a translated function.
#define CALL_AT(fn, target, ret) GUEST_CALL_(ret, fn(target))
// JSR through a far-call slot at guest address `slot` expected to hold
// JMP fn: the translation directly (one count for the JMP) while it does,
// else the slot's address by the call-by-address entry.
#define CALL_SLOT(fn, slot, ret) GUEST_CALL_(ret, guest_call_slot(fn, guest_start_of(#fn), slot))
// JSR to an address known only at run time (taken before the push, as the
// 68000 computes the effective address first).
#define CALL_PTR(address, ret)                                                                  \
    do {                                                                                        \
        const u32 guest_target_ = (address);                                                    \
        GUEST_CALL_(ret, cpu_call_guest(guest_target_));                                        \
    } while (0)
// TRAP #0 with its function code; `ret` is the address behind the code word.
#define TRAP0(code, ret) GUEST_CONTINUE_AT_(ret, os9_syscall(code, ret))
// TRAP #1-#15 with its function code.
#define TRAPN(n, code, ret) GUEST_CONTINUE_AT_(ret, cpu_trap_n(n, code, ret))
// TRAP #0 as the last instruction of the function's code (F$Exit, F$RTE):
// whatever the kernel returns is the next address.
#define TRAP0_LAST(code, ret) return os9_syscall(code, ret)

// A call that is the last instruction of the function's code: whatever the
// callee returns is the next address.
#define CALL_LAST(fn, ret)                                                                      \
    do {                                                                                        \
        push32(ret);                                                                            \
        return fn(guest_start_of(#fn));                                                         \
    } while (0)

inline u32 guest_call_slot(GuestFunction fn, u32 target, u32 slot) {
    if (mem_read16(slot) == 0x4EF9 && mem_read32(slot + 2) == target) {
        g_cpu.time += 1;  // the slot's JMP
        return fn(target);
    }
    return cpu_call_guest(slot);
}

// ---------------------------------------------------------------------------
// Stretches no process switch may split
// ---------------------------------------------------------------------------

// Between guest_hold_slice() and guest_release_slice() the deadline is out
// of reach: no back-edge ends the slice, so neither the timer service (and
// with it the field alarm) nor another process runs inside the stretch,
// while its instructions still count. The release puts the deadline back;
// one passed meanwhile ends the slice at the next back-edge. A held stretch
// holds only straight computation and calls that cannot block.
struct GuestSliceHold {
    s64 deadline;  // the deadline while held
    int depth;     // nested holds
};
inline GuestSliceHold g_guest_slice_hold;

inline void guest_hold_slice() {
    if (g_guest_slice_hold.depth++ == 0) {
        g_guest_slice_hold.deadline = g_cpu.deadline;
        g_cpu.deadline = INT64_MAX;
    }
}
inline void guest_release_slice() {
    if (g_guest_slice_hold.depth > 0 && --g_guest_slice_hold.depth == 0)
        g_cpu.deadline = g_guest_slice_hold.deadline;
}

// A place inside a held stretch where a process switch would break what the
// stretch does. The translation reaches no back-edge there, so nothing ends
// a slice at it; with g_guest_split_held set (tests only) it acts as a
// back-edge would: once the deadline is reached the slice ends and the
// stretch resumes at `address`, an ENTRY row. Held, the deadline is out of
// reach and the stretch is never split.
inline int g_guest_split_held = 0;
#define SPLIT_HELD(address)                                                                     \
    do {                                                                                        \
        static_assert(guest_is_entry(guest_rows_, address), "a split point is an ENTRY row");   \
        if (g_guest_split_held && g_cpu.time >= g_cpu.deadline) {                               \
            g_cpu.slice = 1;                                                                    \
            return address;                                                                     \
        }                                                                                       \
    } while (0)

// ---------------------------------------------------------------------------
// Exceptions and hooks
// ---------------------------------------------------------------------------

// TRAPV at guest address `pc`.
#define TRAPV(pc)                                                                               \
    do {                                                                                        \
        if (g_cpu.v) cpu_exception(7, pc);                                                      \
    } while (0)

// At a hooked address (runtime/cpu/hooks.h), after the block has counted.
#define HOOK(address) cpu_native_hook(address)

// ---------------------------------------------------------------------------
// Every translated function, declared from the function list
// ---------------------------------------------------------------------------

#define GUEST_FN_DECLARE_(name, start)                                                          \
    static_assert(guest_start_of(#name) == (start), #name ": listed with another start");       \
    u32 name(u32);                                                                              \
    extern const u32 name##_entries[];                                                          \
    extern const u32 name##_entry_count;                                                        \
    constexpr bool name##_listed = true;
// The function's row of a translation's function list: GUEST_TRANSLATED(func_x)
// (the tables, and tests that install functions of their own).
#define GUEST_TRANSLATED(fn)                                                                    \
    TranslatedFunction { guest_start_of(#fn), #fn, fn, fn##_entries, fn##_entry_count }
// A function of a test program, installed by the test itself rather than
// listed in functions.inc.
#define GUEST_TEST_FN(name, start) GUEST_FN_DECLARE_(name, start)
#define GUEST_FN(name, start) GUEST_FN_DECLARE_(name, start)
#include "guest/tables/functions.inc"
#undef GUEST_FN
