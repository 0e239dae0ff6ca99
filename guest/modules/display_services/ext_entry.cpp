// The driver extension's entry side: the entry-offset table, init, the
// SetStat entry with its dispatch through the function table, the GetStat
// entry, the six call-throughs to the real driver, and the small function
// routines (contexts, identity, attach, unsupported code).
//
// The kernel runs these nested inside a status call on a video or pointer
// path (A1 = the path descriptor, A2 = the driver's static storage, A5 = the
// caller's register image, A6 = the system globals). The function table at
// 0xF0188 is module data from the disc and is read at every dispatch.
#include "guest/guest_function.h"
#include "guest/guest_tail.h"
#include "guest/modules/display_services/ext_frame.h"

// Shared tails: blocks that functions of this file branch into, written once.

// 0x0F01AC, func_0f019c: call A0
#define TAIL_0F01AC (0x0F01AC, 1, ENTRY, ESTIMATED, \
    CALL_PTR(A0, 0x0F01AE);)

// 0x0F01AE, func_0f019c: restore, return
#define TAIL_0F01AE (0x0F01AE, 2, ENTRY, ESTIMATED, \
    movem_pop_l(A7, reglist("a0-a2/a4-a6"));        \
    RTS();)

// 0x0F01D2, func_0f01c6: A3 = SetStat
#define TAIL_0F01D2 (0x0F01D2, 1, ENTRY, ESTIMATED, \
    A3 = mem_read32(A2 + STATIC_SETSTAT);)

// 0x0F01D6, func_0f01c6: call A3
#define TAIL_0F01D6 (0x0F01D6, 1, ENTRY, ESTIMATED, \
    CALL_PTR(A3, 0x0F01D8);)

// 0x0F01D8, func_0f01c6: restore, return
#define TAIL_0F01D8 (0x0F01D8, 2, ENTRY, ESTIMATED, \
    movem_pop_l(A7, reglist("a1-a6"));              \
    RTS();)

// func_0f003c: the entry-offset table itself (four words: init, SetStat,
// GetStat and a terminate offset the kernel only logs). It lies at the
// module's execution address, so it has a translation, but nothing ever runs
// it: entering it stops the program like any other bad entry.
#define FUNC_0F003C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F003C, 1, ESTIMATED)  /* table words, never executed */
GUEST_FUNCTION(func_0f003c, FUNC_0F003C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F003C_BLOCKS);
AT(0x0F003C)
    cpu_bad_entry(entry, 0x0F003C);
}

// func_0f00b4: init, run once by the install. Creates the ExtContext at A2+82
// unless its marker is there already: one block of 0x90 bytes from
// F$SRqCMem holds the three saved driver contexts and the alarm's image. A
// failed request returns its carry and D1 with the marker still unset.
#define FUNC_0F00B4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F00B4, 4, ESTIMATED)   /* save D0/A0/A1/A3; A3 = context; marker -> 0xF0110 */ \
    BLOCK(0x0F00C2, 4, ESTIMATED)   /* save A2; F$SRqCMem 0x90 bytes, any type */ \
    ENTRY(0x0F00D0, 3, ESTIMATED)   /* A0 = block; restore A2; failed -> 0xF0116 */ \
    BLOCK(0x0F00D6, 14, ESTIMATED)  /* carve the block; marker, clear the fields, identity */ \
    BLOCK(0x0F0110, 2, ESTIMATED)   /* restore, return (C clear) */ \
    BLOCK(0x0F0116, 2, ESTIMATED)   /* restore, return (C set) */
GUEST_FUNCTION(func_0f00b4, FUNC_0F00B4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F00B4_BLOCKS);
AT(0x0F00B4)
    movem_push_l(A7, reglist("d0/a0-a1/a3"));
    A3 = A2 + STATIC_EXT_CONTEXT;
    cmp_w(mem_read16(A3 + XC_MARKER), EXT_MARKER);
    if (cc_eq()) GOTO(0x0F0110);
AT(0x0F00C2)
    push32(A2);
    D0 = test_l(EXT_BLOCK_SIZE);
    D1 = test_l(0);
    TRAP0(F_SRQCMEM, 0x0F00D0);
AT(0x0F00D0)
    A0 = A2;
    A2 = pop32();
    if (cc_cs()) GOTO(0x0F0116);
AT(0x0F00D6)
    mem_write32(A3 + XC_CALLER, test_l(A0));
    A1 = A0 + SAVED_CONTEXT_SIZE;
    mem_write32(A3 + XC_POINTER, test_l(A1));
    A1 = A0 + 2 * SAVED_CONTEXT_SIZE;
    mem_write32(A3 + XC_CURSOR, test_l(A1));
    A1 = A0 + BLOCK_ALARM_IMAGE;
    mem_write32(A3 + XC_ALARM_IMAGE, test_l(A1));
    mem_write16(A3 + XC_MARKER, test_w(EXT_MARKER));
    mem_write16(A3 + XC_STATE, test_w(0));
    mem_write32(A3 + XC_ALARM_ID, test_l(0));
    mem_write32(A3 + XC_CURRENT, test_l(0));
    mem_write32(A3 + XC_OWNER, test_l(0));
    mem_write32(A3 + XC_OWNER_STAMP, test_l(0));
    mem_write16(A3 + XC_IDENTITY, test_w(EXT_IDENTITY));
AT(0x0F0110)
    movem_pop_l(A7, reglist("d0/a0-a1/a3"));
    RTS();
AT(0x0F0116)
    movem_pop_l(A7, reglist("d0/a0-a1/a3"));
    RTS();
}

// func_0f0126: the SetStat entry. D1 = the caller's D2; a code outside
// 0x4200-0x4213 goes on to the real driver's SetStat (a jump: the driver
// returns to the extension call's caller). Otherwise the path's ExtContext
// (A1+34, filled with A2+82 on first use) gets the caller's registers as its
// current-caller context, and the routine of the code is entered at 0xF0188
// plus the table's word, with D1.w = code - 0x4200, A0 = the word and C clear.
//
// Two refusals guard the table: an odd code would read a table word at an
// odd offset, and before init has succeeded the context's addresses are 0,
// so the registers would land at guest 0-23 and a call-through would jump
// through guest 70. Both answer error 1 through the unsupported-code routine
// and write nothing. With them the entry is longer than the room the module
// gives it; the sites of its later blocks are ours.
#define FUNC_0F0126_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F0126, 4, ESTIMATED)         /* D1 = image D2 - 0x4200; above 0x13 -> 0xF0160 */ \
    BLOCK(0x0F0134, 2, CHOSEN)  /* odd code -> func_0f03d6 */ \
    BLOCK(0x0F013C, 3, CHOSEN)  /* A3 = A2+82; no marker -> func_0f03d6 */ \
    BLOCK(0x0F0148, 2, CHOSEN)  /* the path has its context -> 0xF0152 */ \
    BLOCK(0x0F014E, 1, CHOSEN)  /* path +34 = A3 */ \
    BLOCK(0x0F0152, 5, CHOSEN)  /* A3 = path +34; save the caller's registers; enter the routine */ \
    BLOCK(0x0F0160, 3, CHOSEN)  /* D1 = image D2; go on at the real driver's SetStat */
GUEST_FUNCTION(func_0f0126, FUNC_0F0126_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F0126_BLOCKS);
AT(0x0F0126)
    D1 = test_l(mem_read32(A5 + IMAGE_D2));
    set_w(D1, sub_w(D1, EXT_CODE_BASE));
    cmp_w(D1, EXT_CODE_SPAN);
    if (cc_hi()) GOTO(0x0F0160);
AT(0x0F0134)
    btst(D1, 0);
    if (cc_ne()) JUMP(func_0f03d6);
AT(0x0F013C)
    A3 = A2 + STATIC_EXT_CONTEXT;
    cmp_w(mem_read16(A3 + XC_MARKER), EXT_MARKER);
    if (cc_ne()) JUMP(func_0f03d6);
AT(0x0F0148)
    test_l(mem_read32(A1 + PATH_EXT_CONTEXT));
    if (cc_ne()) GOTO(0x0F0152);
AT(0x0F014E)
    mem_write32(A1 + PATH_EXT_CONTEXT, test_l(A3));
AT(0x0F0152)
    A3 = mem_read32(A1 + PATH_EXT_CONTEXT);
    A0 = mem_read32(A3 + XC_CALLER);
    movem_store_l(A0, reglist("d0/a1-a2/a4-a6"));
    A0 = sext_w(mem_read16(EXT_FUNCTION_TABLE + (D1 & 0xFFFF)));
    return (EXT_FUNCTION_TABLE + A0) & GUEST_ADDR_MASK;
AT(0x0F0160)
    D1 = test_l(mem_read32(A5 + IMAGE_D2));
    push32(test_l(mem_read32(A2 + STATIC_SETSTAT)));
    RTS();
}

// func_0f0164: the GetStat entry: on to the real driver's GetStat with every
// register as received (the extension serves no GetStat code itself).
#define FUNC_0F0164_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F0164, 2, ESTIMATED)  /* push the driver's GetStat, return into it */
GUEST_FUNCTION(func_0f0164, FUNC_0F0164_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F0164_BLOCKS);
AT(0x0F0164)
    push32(test_l(mem_read32(A2 + STATIC_GETSTAT)));
    RTS();
}

// The call-throughs: D0, A1, A2, A4, A5, A6 from one saved context, then the
// real driver's SetStat (A2+70) or GetStat (A2+74) of that context's static
// storage. The caller sets D1.w (the status code) and D2-D7; the two of the
// latest caller keep A0 and go through A0, the four of the pointer and
// cursor paths keep A0 for the driver (a cursor pattern) and go through A3.
// D0, D1, the other data registers and the flags are the driver's.

// The call-throughs' common start: the registers they keep saved, the saved
// context at `field` of the ExtContext loaded through A0 (the latest
// caller's) or A3 (the pointer's and the cursor's, which keep A0 for the
// driver).
static inline void caller_context_load(u32 field) {
    movem_push_l(A7, reglist("a0-a2/a4-a6"));
    A0 = mem_read32(A3 + field);
    movem_load_l(A0, reglist("d0/a1-a2/a4-a6"));
}
static inline void path_context_load(u32 field) {
    movem_push_l(A7, reglist("a1-a6"));
    A3 = mem_read32(A3 + field);
    movem_load_l(A3, reglist("d0/a1-a2/a4-a6"));
}

// func_0f019c: latest caller, SetStat; its call and restore are the tail the
// GetStat twin branches into.
#define FUNC_0F019C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F019C, 4, ESTIMATED)  /* save A0-A2/A4-A6; load context +40; A0 = SetStat */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0F01AC, TAIL_0F01AE)
GUEST_FUNCTION(func_0f019c, FUNC_0F019C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F019C_BLOCKS);
AT(0x0F019C)
    caller_context_load(XC_CALLER);
    A0 = mem_read32(A2 + STATIC_SETSTAT);
TAIL_BLOCKS(TAIL_0F01AC, TAIL_0F01AE)
}

// func_0f01b4: latest caller, GetStat.
#define FUNC_0F01B4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F01B4, 5, ESTIMATED)  /* save; load context +40; A0 = GetStat -> 0xF01AC */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0F01AC, TAIL_0F01AE)
GUEST_FUNCTION(func_0f01b4, FUNC_0F01B4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F01B4_BLOCKS);
AT(0x0F01B4)
    caller_context_load(XC_CALLER);
    A0 = mem_read32(A2 + STATIC_GETSTAT);
    LOOP(0x0F01AC);
TAIL_BLOCKS(TAIL_0F01AC, TAIL_0F01AE)
}

// func_0f01c6: pointer path, SetStat; its entry load, call and restore are
// the tail of the other three.
#define FUNC_0F01C6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F01C6, 3, ESTIMATED)  /* save A1-A6; load context +44 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0F01D2, TAIL_0F01D6, TAIL_0F01D8)
GUEST_FUNCTION(func_0f01c6, FUNC_0F01C6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F01C6_BLOCKS);
AT(0x0F01C6)
    path_context_load(XC_POINTER);
TAIL_BLOCKS(TAIL_0F01D2, TAIL_0F01D6, TAIL_0F01D8)
}

// func_0f01de: pointer path, GetStat (the pointer poll).
#define FUNC_0F01DE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F01DE, 5, ESTIMATED)  /* save; load context +44; A3 = GetStat -> 0xF01D6 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0F01D6, TAIL_0F01D8)
GUEST_FUNCTION(func_0f01de, FUNC_0F01DE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F01DE_BLOCKS);
AT(0x0F01DE)
    path_context_load(XC_POINTER);
    A3 = mem_read32(A2 + STATIC_GETSTAT);
    LOOP(0x0F01D6);
TAIL_BLOCKS(TAIL_0F01D6, TAIL_0F01D8)
}

// func_0f01f0: cursor path, SetStat.
#define FUNC_0F01F0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F01F0, 4, ESTIMATED)  /* save; load context +48 -> 0xF01D2 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0F01D2, TAIL_0F01D6, TAIL_0F01D8)
GUEST_FUNCTION(func_0f01f0, FUNC_0F01F0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F01F0_BLOCKS);
AT(0x0F01F0)
    path_context_load(XC_CURSOR);
    LOOP(0x0F01D2);
TAIL_BLOCKS(TAIL_0F01D2, TAIL_0F01D6, TAIL_0F01D8)
}

// func_0f01fe: cursor path, GetStat.
#define FUNC_0F01FE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F01FE, 5, ESTIMATED)  /* save; load context +48; A3 = GetStat -> 0xF01D6 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0F01D6, TAIL_0F01D8)
GUEST_FUNCTION(func_0f01fe, FUNC_0F01FE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F01FE_BLOCKS);
AT(0x0F01FE)
    path_context_load(XC_CURSOR);
    A3 = mem_read32(A2 + STATIC_GETSTAT);
    LOOP(0x0F01D6);
TAIL_BLOCKS(TAIL_0F01D6, TAIL_0F01D8)
}

// func_0f0210: the caller's D0 high word := 0x005D, the low word of the
// address of a fixed place in the module.
#define FUNC_0F0210_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F0210, 3, ESTIMATED)  /* A0 = 0xF005D; image +0 = its low word; return */
GUEST_FUNCTION(func_0f0210, FUNC_0F0210_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F0210_BLOCKS);
AT(0x0F0210)
    A0 = EXT_ANSWER_PLACE;
    mem_write16(A5 + IMAGE_D0, test_w(A0));
    RTS();
}

// func_0f021a: the caller's D0 high word := the identity word.
#define FUNC_0F021A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F021A, 2, ESTIMATED)  /* image +0 = context +52; return */
GUEST_FUNCTION(func_0f021a, FUNC_0F021A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F021A_BLOCKS);
AT(0x0F021A)
    mem_write16(A5 + IMAGE_D0, test_w(mem_read16(A3 + XC_IDENTITY)));
    RTS();
}

// func_0f03d6: a code no routine serves: error 1.
#define FUNC_0F03D6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F03D6, 5, ESTIMATED)  /* save D2/A1-A3; D1 = 1; set C; restore; return */
GUEST_FUNCTION(func_0f03d6, FUNC_0F03D6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F03D6_BLOCKS);
AT(0x0F03D6)
    movem_push_l(A7, reglist("d2/a1-a3"));
    D1 = test_l(EXT_REFUSED);
    g_cpu.c = 1;
    movem_pop_l(A7, reglist("d2/a1-a3"));
    RTS();
}

// func_0f04f6: attach the record in the caller's A0 to the calling path
// (record +10 := the path descriptor); it joins no list.
#define FUNC_0F04F6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F04F6, 3, ESTIMATED)  /* A0 = image A0; +10 = A1; return */
GUEST_FUNCTION(func_0f04f6, FUNC_0F04F6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F04F6_BLOCKS);
AT(0x0F04F6)
    A0 = mem_read32(A5 + IMAGE_A0);
    mem_write32(A0 + PR_OWNER_PATH, test_l(A1));
    RTS();
}

// func_0f062c and func_0f0636: the caller's registers become the pointer
// (+44) or the cursor (+48) context; a repeated call overwrites it.
#define FUNC_0F062C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F062C, 3, ESTIMATED)  /* A0 = context +44; store D0/A1/A2/A4-A6; return */
GUEST_FUNCTION(func_0f062c, FUNC_0F062C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F062C_BLOCKS);
AT(0x0F062C)
    A0 = mem_read32(A3 + XC_POINTER);
    movem_store_l(A0, reglist("d0/a1-a2/a4-a6"));
    RTS();
}

#define FUNC_0F0636_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F0636, 3, ESTIMATED)  /* A0 = context +48; store D0/A1/A2/A4-A6; return */
GUEST_FUNCTION(func_0f0636, FUNC_0F0636_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F0636_BLOCKS);
AT(0x0F0636)
    A0 = mem_read32(A3 + XC_CURSOR);
    movem_store_l(A0, reglist("d0/a1-a2/a4-a6"));
    RTS();
}
