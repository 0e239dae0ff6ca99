// Program launch and the environment: the launch routine that packs an
// argument vector and an environment vector into one parameter block for a
// child process (the vector form that the start-up of startup.cpp reads
// back), the module finder that loads a module along a search list taken
// from the environment, getenv with its entry matcher, and the small
// helpers of the launch: a string-and-blank copy, a counted copy and private
// copies of the system-memory request and return.
//
// LaunchParameterBlock, T = the argument text, V = the environment text:
//
//   field                size      content
//   argument text        T         argv[1..] each with a blank, the last
//                                  blank NUL when there is one; then CR
//   pad                  0/1       0 when T + V is odd
//   environment text     V         the strings each with a blank, the last
//                                  blank NUL (with none: the byte before)
//   marker               2         FC 01
//   name offset          4         T + pad + V + 6
//   program name         S         argv[0] and its NUL
//   name pad             0/1       0 when S is odd
//   separator            2         NUL, CR
//   argv[0] room         4         0 (the child's start-up stores argv[0])
//   argument offsets     4 each    0, then previous + length + 1
//   end of arguments     4         0
//   environment offsets  4 each    T + pad, then previous + length + 1
//   end of environment   4         0
//
// The F$Load and F$UnLink bindings are called directly.
#include "guest/clib/library_frame.h"
#include "guest/main_data_area.h"
#include "runtime/os9/errors.h"

namespace {

constexpr u32 SEARCH_VARIABLE = 0x11C920; // name of the search-list variable (module data)
constexpr u32 NOT_FOUND = E_PNNF;         // errno of a module file that is not on the disc
constexpr u32 FINDER_BUFFER_SIZE = 256;
constexpr u32 BLOCK_MARKER = 0xFC01;
constexpr u16 F_SRQMEM = 0x28, F_SRTMEM = 0x29;

}  // namespace

// ---------------------------------------------------------------------------
// The launch: D0 = the process-creation routine, D1 = the module name,
// 8(A5) argv, 12(A5) envp, 16(A5) data size, 20(A5) priority, 24(A5) path
// count. Locals: -4(A5) the long the counted copy takes its bytes from,
// -8(A5) the creation's result. D4 = S, D5 = T, D6 = arguments (word),
// D7 = V, D2 = environment strings (word), D3 = the block's size, A2 = the
// block, A3 = where it is written, A4 = a list walker, then the module the
// finder loaded (0 while none).
// ---------------------------------------------------------------------------

#define FUNC_11C582_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C582, 5, ESTIMATED)      /* frame, save, strlen (argv[0]) */ \
    ENTRY(0x11C592, 5, CHOSEN)         /* S; A4 = argv + 1; A, count 0 */ \
    ENTRY(0x11C59C, 2, CHOSEN)         /* null entry -> 0x11C5AC */ \
    BLOCK(0x11C5A0, 2, ESTIMATED)      /* strlen */ \
    ENTRY(0x11C5A6, 3, CHOSEN)         /* A + length, count + 1; -> 0x11C59C */ \
    BLOCK(0x11C5AC, 3, ESTIMATED)      /* A4 = envp; E, count 0 */ \
    ENTRY(0x11C5B4, 2, CHOSEN)         /* null entry -> 0x11C5C4 */ \
    BLOCK(0x11C5B8, 2, ESTIMATED)      /* strlen */ \
    ENTRY(0x11C5BE, 3, CHOSEN)         /* E + length, count + 1; -> 0x11C5B4 */ \
    BLOCK(0x11C5C4, 14, ESTIMATED)     /* T, V, the size; request the block */ \
    ENTRY(0x11C5E4, 3, CHOSEN)         /* A2 = block; granted -> 0x11C5F0 */ \
    BLOCK(0x11C5EA, 1, ESTIMATED)      /* -> out with -1 */ \
    BLOCK(0x11C5F0, 3, ESTIMATED)      /* A3 = block, A4 = argv + 1 */ \
    ENTRY(0x11C5F8, 2, CHOSEN)         /* null entry -> 0x11C608 */ \
    BLOCK(0x11C5FC, 3, ESTIMATED)      /* the argument and a blank */ \
    ENTRY(0x11C604, 2, CHOSEN)         /* A3 on; -> 0x11C5F8 */ \
    BLOCK(0x11C608, 2, ESTIMATED)      /* no arguments -> 0x11C610 */ \
    BLOCK(0x11C60C, 1, ESTIMATED)      /* the last blank to NUL */ \
    BLOCK(0x11C610, 4, ESTIMATED)      /* CR; T + V even -> 0x11C61C */ \
    BLOCK(0x11C618, 1, ESTIMATED)      /* the pad */ \
    BLOCK(0x11C61C, 1, ESTIMATED)      /* A4 = envp */ \
    ENTRY(0x11C620, 2, CHOSEN)         /* null entry -> 0x11C630 */ \
    BLOCK(0x11C624, 3, ESTIMATED)      /* the string and a blank */ \
    ENTRY(0x11C62C, 2, CHOSEN)         /* A3 on; -> 0x11C620 */ \
    BLOCK(0x11C630, 6, ESTIMATED)      /* the byte before to NUL; the marker */ \
    ENTRY(0x11C640, 6, CHOSEN)         /* the name offset */ \
    ENTRY(0x11C656, 5, CHOSEN)         /* the name and a blank */ \
    ENTRY(0x11C664, 3, CHOSEN)         /* the blank to NUL; S even -> 0x11C672 */ \
    BLOCK(0x11C66E, 1, ESTIMATED)      /* the name pad */ \
    BLOCK(0x11C672, 6, ESTIMATED)      /* NUL, CR; the argv[0] room */ \
    ENTRY(0x11C684, 4, CHOSEN)         /* offset 0, A4 = argv + 1 */ \
    ENTRY(0x11C68E, 2, CHOSEN)         /* null entry -> 0x11C6B0 */ \
    BLOCK(0x11C692, 4, ESTIMATED)      /* the offset */ \
    ENTRY(0x11C69E, 4, CHOSEN)         /* strlen */ \
    ENTRY(0x11C6A6, 2, CHOSEN)         /* offset + length + 1; -> 0x11C68E */ \
    BLOCK(0x11C6B0, 4, ESTIMATED)      /* the end of the arguments */ \
    ENTRY(0x11C6BE, 5, CHOSEN)         /* offset T + pad, A4 = envp */ \
    ENTRY(0x11C6CC, 2, CHOSEN)         /* null entry -> 0x11C6EE */ \
    BLOCK(0x11C6D0, 4, ESTIMATED)      /* the offset */ \
    ENTRY(0x11C6DC, 4, CHOSEN)         /* strlen */ \
    ENTRY(0x11C6E4, 2, CHOSEN)         /* offset + length + 1; -> 0x11C6CC */ \
    BLOCK(0x11C6EE, 4, ESTIMATED)      /* the end of the environment */ \
    ENTRY(0x11C6FC, 2, CHOSEN)         /* A4 = 0: no module loaded */ \
    ENTRY(0x11C702, 11, CHOSEN)        /* the creation routine (name, size, block, 0, 0, data, priority, paths) */ \
    ENTRY(0x11C728, 4, CHOSEN)         /* the result; not -1 -> 0x11C7A0 */ \
    BLOCK(0x11C734, 2, ESTIMATED)      /* errno not 216 -> 0x11C7A0 */ \
    BLOCK(0x11C740, 2, ESTIMATED)      /* second failure -> 0x11C7A0 */ \
    BLOCK(0x11C744, 4, ESTIMATED)      /* the module finder (name, 0, no buffer) */ \
    ENTRY(0x11C752, 3, CHOSEN)         /* -1 -> 0x11C7A0 */ \
    BLOCK(0x11C75A, 2, ESTIMATED)      /* A4 = the module; -> 0x11C702 */ \
    BLOCK(0x11C7A0, 2, ESTIMATED)      /* no module -> 0x11C7AC */ \
    BLOCK(0x11C7A4, 2, ESTIMATED)      /* F$UnLink */ \
    ENTRY(0x11C7AC, 4, CHOSEN)         /* return the block */ \
    ENTRY(0x11C7B8, 1, CHOSEN)         /* D0 = the result */ \
    BLOCK(0x11C7BC, 3, ESTIMATED)      /* restore, unlink, return */
GUEST_FUNCTION(func_11c582, FUNC_11C582_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C582_BLOCKS);
AT(0x11C582)
    library_enter(reglist("d0-d7/a0/a2-a4"), 8);
    A4 = mem_read32(A5 + 8);
    D0 = mem_read32(A4);
    CALL(func_11d982, 0x11C592);
AT(0x11C592)
    D4 = D0 + 1;
    A4 += 4;
    D5 = 0;
    D6 = 0;
AT(0x11C59C)
    test_l(mem_read32(A4));
    if (cc_eq()) GOTO(0x11C5AC);
AT(0x11C5A0)
    D0 = mem_read32(postinc(A4, 4));
    CALL(func_11d982, 0x11C5A6);
AT(0x11C5A6)
    D5 += D0;
    set_w(D6, D6 + 1);
    LOOP(0x11C59C);
AT(0x11C5AC)
    A4 = mem_read32(A5 + 12);
    D7 = 0;
    D2 = 0;
AT(0x11C5B4)
    test_l(mem_read32(A4));
    if (cc_eq()) GOTO(0x11C5C4);
AT(0x11C5B8)
    D0 = mem_read32(postinc(A4, 4));
    CALL(func_11d982, 0x11C5BE);
AT(0x11C5BE)
    D7 += D0;
    set_w(D2, D2 + 1);
    LOOP(0x11C5B4);
AT(0x11C5C4)
    D5 += sext_w(D6) + 1;
    D7 += sext_w(D2);
    D3 = D5 + D7;
    D3 += D3 & 1;
    D3 += D4 + (D4 & 1);
    D3 += 4 * sext_w(D6) + 4 * sext_w(D2) + 20;
    D0 = D3;
    D1 = A6 + DATA_LAUNCH_BUFFER_SIZE;
    CALL(func_11c534, 0x11C5E4);
AT(0x11C5E4)
    A2 = D0;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x11C5F0);
AT(0x11C5EA)
    GOTO(0x11C7BC);
AT(0x11C5F0)
    A3 = A2;
    A4 = mem_read32(A5 + 8) + 4;
AT(0x11C5F8)
    test_l(mem_read32(A4));
    if (cc_eq()) GOTO(0x11C608);
AT(0x11C5FC)
    D0 = A3;
    D1 = mem_read32(postinc(A4, 4));
    CALL(func_11c512, 0x11C604);
AT(0x11C604)
    A3 = D0;
    LOOP(0x11C5F8);
AT(0x11C608)
    test_w(D6);
    if (cc_eq()) GOTO(0x11C610);
AT(0x11C60C)
    mem_write8(A3 - 1, 0);
AT(0x11C610)
    mem_write8(postinc(A3, 1), 13);
    D0 = D5 + D7;
    btst(D0, 0);
    if (cc_eq()) GOTO(0x11C61C);
AT(0x11C618)
    mem_write8(postinc(A3, 1), 0);
AT(0x11C61C)
    A4 = mem_read32(A5 + 12);
AT(0x11C620)
    test_l(mem_read32(A4));
    if (cc_eq()) GOTO(0x11C630);
AT(0x11C624)
    D0 = A3;
    D1 = mem_read32(postinc(A4, 4));
    CALL(func_11c512, 0x11C62C);
AT(0x11C62C)
    A3 = D0;
    LOOP(0x11C620);
AT(0x11C630)
    mem_write8(A3 - 1, 0);
    mem_write32(A5 - 4, BLOCK_MARKER);
    push32(2);
    D0 = A3;
    D1 = A5 - 2;
    CALL(func_11c55e, 0x11C640);
AT(0x11C640)
    A3 = D0;
    A7 += 4;
    mem_write32(A5 - 4, A3 + 4 - A2);
    push32(4);
    D1 = A5 - 4;
    CALL(func_11c55e, 0x11C656);
AT(0x11C656)
    A3 = D0;
    A7 += 4;
    D1 = mem_read32(mem_read32(A5 + 8));
    CALL(func_11c512, 0x11C664);
AT(0x11C664)
    A3 = D0;
    mem_write8(A3 - 1, 0);
    btst(D4, 0);
    if (cc_eq()) GOTO(0x11C672);
AT(0x11C66E)
    mem_write8(postinc(A3, 1), 0);
AT(0x11C672)
    mem_write8(postinc(A3, 1), 0);
    mem_write8(postinc(A3, 1), 13);
    mem_write32(A5 - 4, 0);
    push32(4);
    D0 = A3;
    D1 = A5 - 4;
    CALL(func_11c55e, 0x11C684);
AT(0x11C684)
    A3 = D0;
    A7 += 4;
    A4 = mem_read32(A5 + 8) + 4;
AT(0x11C68E)
    test_l(mem_read32(A4));
    if (cc_eq()) GOTO(0x11C6B0);
AT(0x11C692)
    push32(4);
    D0 = A3;
    D1 = A5 - 4;
    CALL(func_11c55e, 0x11C69E);
AT(0x11C69E)
    A3 = D0;
    A7 += 4;
    D0 = mem_read32(postinc(A4, 4));
    CALL(func_11d982, 0x11C6A6);
AT(0x11C6A6)
    mem_write32(A5 - 4, mem_read32(A5 - 4) + D0 + 1);
    LOOP(0x11C68E);
AT(0x11C6B0)
    mem_write32(A5 - 4, 0);
    push32(4);
    D0 = A3;
    D1 = A5 - 4;
    CALL(func_11c55e, 0x11C6BE);
AT(0x11C6BE)
    A3 = D0;
    A7 += 4;
    D0 = D5 + D7;
    mem_write32(A5 - 4, D5 + (D0 & 1));
    A4 = mem_read32(A5 + 12);
AT(0x11C6CC)
    test_l(mem_read32(A4));
    if (cc_eq()) GOTO(0x11C6EE);
AT(0x11C6D0)
    push32(4);
    D0 = A3;
    D1 = A5 - 4;
    CALL(func_11c55e, 0x11C6DC);
AT(0x11C6DC)
    A3 = D0;
    A7 += 4;
    D0 = mem_read32(postinc(A4, 4));
    CALL(func_11d982, 0x11C6E4);
AT(0x11C6E4)
    mem_write32(A5 - 4, mem_read32(A5 - 4) + D0 + 1);
    LOOP(0x11C6CC);
AT(0x11C6EE)
    mem_write32(A5 - 4, 0);
    push32(4);
    D0 = A3;
    D1 = A5 - 4;
    CALL(func_11c55e, 0x11C6FC);
AT(0x11C6FC)
    A7 += 4;
    A4 = 0;
AT(0x11C702)
    push32(sext_w(mem_read16(A5 + 26)));
    push32(sext_w(mem_read16(A5 + 22)));
    push32(mem_read32(A5 + 16));
    push32(0);
    push32(0);
    push32(A2);
    D0 = mem_read32(A5 - 52);
    D1 = D3;
    CALL_PTR(mem_read32(A5 - 56), 0x11C728);
AT(0x11C728)
    A7 += 24;
    mem_write32(A5 - 8, D0);
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x11C7A0);
AT(0x11C734)
    cmp_l(guest_errno(), NOT_FOUND);
    if (cc_ne()) GOTO(0x11C7A0);
AT(0x11C740)
    test_l(A4);
    if (cc_ne()) GOTO(0x11C7A0);
AT(0x11C744)
    push32(0);
    D1 = 0;
    D0 = mem_read32(A5 - 52);
    CALL(func_11c83a, 0x11C752);
AT(0x11C752)
    A7 += 4;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x11C7A0);
AT(0x11C75A)
    A4 = D0;
    LOOP(0x11C702);
AT(0x11C7A0)
    test_l(A4);
    if (cc_eq()) GOTO(0x11C7AC);
AT(0x11C7A4)
    D0 = A4;
    CALL(func_11edd4, 0x11C7AC);  // F$UnLink: D0 module
AT(0x11C7AC)
    D0 = mem_read32(A6 + DATA_LAUNCH_BUFFER_SIZE);
    D1 = A2;
    CALL(func_11c552, 0x11C7B8);
AT(0x11C7B8)
    D0 = mem_read32(A5 - 8);
AT(0x11C7BC)
    return library_leave(reglist("d2-d7/a0/a2-a4"), 8);
}

// ---------------------------------------------------------------------------
// The module finder: D0 = name, D1 = access (low word), 8(A5) = a path
// buffer or 0 (then the 256 bytes of locals). F$Load of the name; on 216
// and a name not starting with '/', each directory of the search list
// (':'-separated; empty ones count) + '/' + name in turn. Returns the module
// or -1 with the buffer emptied. A path that would not fit in 256 bytes
// counts as not found. A2 = name, A3 = buffer, A4 = the name's length,
// D4 = access, D5 = the ':' ending the directory (0 for the last),
// D6 = the directory, D7 = its length or the module.
// ---------------------------------------------------------------------------

#define FUNC_11C83A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C83A, 6, ESTIMATED)      /* frame, save, A2, D4, A3 = buffer; given -> 0x11C852 */ \
    BLOCK(0x11C84E, 1, ESTIMATED)      /* A3 = the locals */ \
    BLOCK(0x11C852, 3, ESTIMATED)      /* F$Load (name) */ \
    ENTRY(0x11C85A, 2, CHOSEN)         /* -1 -> 0x11C86E */ \
    BLOCK(0x11C860, 4, ESTIMATED)      /* D7 = module; the name to the buffer */ \
    ENTRY(0x11C868, 2, CHOSEN)         /* D0 = module; -> out */ \
    BLOCK(0x11C86E, 3, ESTIMATED)      /* errno not 216 -> 0x11C90A */ \
    BLOCK(0x11C878, 2, ESTIMATED)      /* '/' first -> 0x11C90A */ \
    BLOCK(0x11C87E, 2, ESTIMATED)      /* strlen (name) */ \
    ENTRY(0x11C882, 3, CHOSEN)         /* A4 = length; getenv (the search variable) */ \
    ENTRY(0x11C88C, 2, CHOSEN)         /* D6 = list; none -> 0x11C90A */ \
    ENTRY(0x11C890, 3, CHOSEN)         /* strchr (directory, ':') */ \
    ENTRY(0x11C898, 2, CHOSEN)         /* D5 = colon; none -> 0x11C8A2 */ \
    BLOCK(0x11C89C, 2, ESTIMATED)      /* length = colon - directory; -> 0x11C8AA */ \
    BLOCK(0x11C8A2, 2, ESTIMATED)      /* strlen (directory) */ \
    ENTRY(0x11C8A6, 1, CHOSEN)         /* length */ \
    BLOCK(0x11C8AA, 4, ESTIMATED)      /* the path would not fit -> 0x11C8FA */ \
    BLOCK(0x11C8B6, 4, ESTIMATED)      /* strncpy (buffer, directory, length) */ \
    ENTRY(0x11C8C2, 6, CHOSEN)         /* '/', NUL; strcat (buffer, name) */ \
    ENTRY(0x11C8D2, 3, CHOSEN)         /* F$Load (buffer) */ \
    ENTRY(0x11C8DA, 2, CHOSEN)         /* -1 -> 0x11C8E2 */ \
    BLOCK(0x11C8DE, 1, ESTIMATED)      /* -> out */ \
    BLOCK(0x11C8E2, 3, ESTIMATED)      /* errno not 216 -> 0x11C90A */ \
    BLOCK(0x11C8FA, 2, ESTIMATED)      /* the last directory -> 0x11C90A */ \
    BLOCK(0x11C8FE, 2, ESTIMATED)      /* D6 = behind the colon; -> 0x11C890 */ \
    BLOCK(0x11C90A, 2, ESTIMATED)      /* empty buffer, D0 = -1 */ \
    BLOCK(0x11C90E, 3, ESTIMATED)      /* restore, unlink, return */
GUEST_FUNCTION(func_11c83a, FUNC_11C83A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C83A_BLOCKS);
AT(0x11C83A)
    library_enter(reglist("d0-d1/d4-d7/a2-a4"), FINDER_BUFFER_SIZE);
    A2 = D0;
    D4 = D1;
    A3 = test_l(mem_read32(A5 + 8));
    if (cc_ne()) GOTO(0x11C852);
AT(0x11C84E)
    A3 = A5 - FINDER_BUFFER_SIZE;
AT(0x11C852)
    D0 = A2;
    D1 = D4;
    CALL(func_11edbe, 0x11C85A);  // F$Load: D0 name, D1 type and language
AT(0x11C85A)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x11C86E);
AT(0x11C860)
    D7 = D0;
    D0 = A3;
    D1 = A2;
    CALL(func_11d9a0, 0x11C868);
AT(0x11C868)
    D0 = D7;
    GOTO(0x11C90E);
AT(0x11C86E)
    cmp_l(guest_errno(), NOT_FOUND);
    if (cc_ne()) GOTO(0x11C90A);
AT(0x11C878)
    cmp_b(mem_read8(A2), '/');
    if (cc_eq()) GOTO(0x11C90A);
AT(0x11C87E)
    D0 = A2;
    CALL(func_11d982, 0x11C882);
AT(0x11C882)
    A4 = D0;
    D0 = SEARCH_VARIABLE;
    CALL(func_11c95c, 0x11C88C);
AT(0x11C88C)
    D6 = test_l(D0);
    if (cc_eq()) GOTO(0x11C90A);
AT(0x11C890)
    D0 = D6;
    D1 = ':';
    CALL(func_11da92, 0x11C898);
AT(0x11C898)
    D5 = test_l(D0);
    if (cc_eq()) GOTO(0x11C8A2);
AT(0x11C89C)
    D7 = D5 - D6;
    GOTO(0x11C8AA);
AT(0x11C8A2)
    D0 = D6;
    CALL(func_11d982, 0x11C8A6);
AT(0x11C8A6)
    D7 = D0;
AT(0x11C8AA)
    // The directory, '/', the name and the NUL must fit the buffer.
    D0 = D7 + A4 + 2;
    cmp_l(D0, FINDER_BUFFER_SIZE);
    if (cc_hi()) GOTO(0x11C8FA);
AT(0x11C8B6)
    push32(D7);
    D0 = A3;
    D1 = D6;
    CALL(func_11d9f0, 0x11C8C2);
AT(0x11C8C2)
    A7 += 4;
    mem_write8(A3 + D7, '/');
    mem_write8(A3 + D7 + 1, 0);
    D0 = A3;
    D1 = A2;
    CALL(func_11d9bc, 0x11C8D2);
AT(0x11C8D2)
    D0 = A3;
    D1 = D4;
    CALL(func_11edbe, 0x11C8DA);  // F$Load
AT(0x11C8DA)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x11C8E2);
AT(0x11C8DE)
    GOTO(0x11C90E);
AT(0x11C8E2)
    cmp_l(guest_errno(), NOT_FOUND);
    if (cc_ne()) GOTO(0x11C90A);
AT(0x11C8FA)
    test_l(D5);
    if (cc_eq()) GOTO(0x11C90A);
AT(0x11C8FE)
    D6 = D5 + 1;
    LOOP(0x11C890);
AT(0x11C90A)
    mem_write8(A3, 0);
    D0 = 0xFFFFFFFF;
AT(0x11C90E)
    return library_leave(reglist("d4-d7/a2-a4"), FINDER_BUFFER_SIZE);
}

// ---------------------------------------------------------------------------
// The entry matcher: D0 = name, D1 = one NAME=value string. The address of
// the value, or 0. NAME and NAME= both find NAME=value; a NUL common to both
// strings ends the comparison with no match (an entry without '='). A0
// walks the name, A1 the entry; D0's low byte is the name's byte.
// ---------------------------------------------------------------------------

#define FUNC_11C926_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C926, 3, ESTIMATED)      /* save A0-A1, A0 = name, A1 = entry */ \
    ENTRY(0x11C92E, 3, CHOSEN)         /* compare a byte; different -> 0x11C946 */ \
    BLOCK(0x11C934, 2, ESTIMATED)      /* '=' -> 0x11C950 */ \
    BLOCK(0x11C93A, 2, ESTIMATED)      /* not NUL -> 0x11C92E */ \
    BLOCK(0x11C93E, 1, ESTIMATED)      /* both end: -> 0x11C954 */ \
    BLOCK(0x11C946, 2, ESTIMATED)      /* the name goes on -> 0x11C954 */ \
    BLOCK(0x11C94A, 2, ESTIMATED)      /* the entry's byte not '=' -> 0x11C954 */ \
    BLOCK(0x11C950, 2, ESTIMATED)      /* D0 = the value; -> 0x11C956 */ \
    BLOCK(0x11C954, 1, ESTIMATED)      /* D0 = 0 */ \
    BLOCK(0x11C956, 2, ESTIMATED)      /* restore A0-A1, return */
GUEST_FUNCTION(func_11c926, FUNC_11C926_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C926_BLOCKS);
AT(0x11C926)
    movem_push_l(A7, reglist("a0-a1"));
    A0 = D0;
    A1 = D1;
AT(0x11C92E)
    set_b(D0, mem_read8(postinc(A0, 1)));
    cmp_b(D0, mem_read8(postinc(A1, 1)));
    if (cc_ne()) GOTO(0x11C946);
AT(0x11C934)
    cmp_b(D0, '=');
    if (cc_eq()) GOTO(0x11C950);
AT(0x11C93A)
    test_b(D0);
    if (cc_ne()) LOOP(0x11C92E);
AT(0x11C93E)
    GOTO(0x11C954);
AT(0x11C946)
    test_b(D0);
    if (cc_ne()) GOTO(0x11C954);
AT(0x11C94A)
    cmp_b(mem_read8(A1 - 1), '=');
    if (cc_ne()) GOTO(0x11C954);
AT(0x11C950)
    D0 = A1;
    GOTO(0x11C956);
AT(0x11C954)
    D0 = 0;
AT(0x11C956)
    movem_pop_l(A7, reglist("a0-a1"));
    RTS();
}

// getenv: D0 = name. The value of the first matching environment string, or
// 0. The environment pointer is not tested for 0. A2 walks the vector.
#define FUNC_11C95C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C95C, 4, ESTIMATED)      /* frame, save D0/D4/A2, A2 = the environment */ \
    ENTRY(0x11C96A, 2, CHOSEN)         /* end of the vector -> 0x11C982 */ \
    BLOCK(0x11C96E, 3, ESTIMATED)      /* the matcher (name, entry) */ \
    ENTRY(0x11C976, 2, CHOSEN)         /* found -> 0x11C984 */ \
    BLOCK(0x11C97A, 2, ESTIMATED)      /* next; -> 0x11C96A */ \
    BLOCK(0x11C982, 1, ESTIMATED)      /* D0 = 0 */ \
    BLOCK(0x11C984, 3, ESTIMATED)      /* restore, unlink, return */
GUEST_FUNCTION(func_11c95c, FUNC_11C95C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C95C_BLOCKS);
AT(0x11C95C)
    library_enter(reglist("d0/d4/a2"));
    A2 = mem_read32(A6 + DATA_ENVIRON);
AT(0x11C96A)
    test_l(mem_read32(A2));
    if (cc_eq()) GOTO(0x11C982);
AT(0x11C96E)
    D0 = mem_read32(A5 - 12);
    D1 = mem_read32(A2);
    CALL(func_11c926, 0x11C976);
AT(0x11C976)
    test_l(D0);
    if (cc_ne()) GOTO(0x11C984);
AT(0x11C97A)
    A2 += 4;
    LOOP(0x11C96A);
AT(0x11C982)
    D0 = 0;
AT(0x11C984)
    return library_leave(reglist("d4/a2"));
}

// ---------------------------------------------------------------------------
// The launch's helpers
// ---------------------------------------------------------------------------

// D0 = destination, D1 = source: the source with its NUL, the NUL turned
// into a blank; returns the address behind the blank. Keeps A0-A1.
#define FUNC_11C512_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C512, 3, ESTIMATED)      /* save A0-A1, A1 = destination, A0 = source */ \
    ENTRY(0x11C518, 2, CHOSEN)         /* copy a byte; not NUL -> 0x11C518 */ \
    BLOCK(0x11C51C, 4, ESTIMATED)      /* the NUL to a blank, D0 = A1, restore, return */
GUEST_FUNCTION(func_11c512, FUNC_11C512_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C512_BLOCKS);
AT(0x11C512)
    movem_push_l(A7, reglist("a0-a1"));
    A1 = D0;
    A0 = D1;
AT(0x11C518)
    {
        const u32 from = postinc(A0, 1), to = postinc(A1, 1);
        mem_write8(to, test_b(mem_read8(from)));
    }
    if (cc_ne()) LOOP(0x11C518);
AT(0x11C51C)
    mem_write8(A1 - 1, ' ');
    D0 = A1;
    movem_pop_l(A7, reglist("a0-a1"));
    RTS();
}

// D0 = size, D1 = the address of a u32: F$SRqMem; the granted size through
// D1 and the block's address, or errno and -1. Keeps A0 and A2.
#define FUNC_11C534_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C534, 2, ESTIMATED)      /* save D1/A0/A2, F$SRqMem */ \
    ENTRY(0x11C53C, 1, ESTIMATED)      /* failed -> 0x11C548 */ \
    BLOCK(0x11C540, 4, ESTIMATED)      /* the granted size, D0 = block; -> 0x11C54C */ \
    BLOCK(0x11C548, 2, ESTIMATED)      /* errno = D1, D0 = -1 */ \
    BLOCK(0x11C54C, 2, ESTIMATED)      /* restore, return */
GUEST_FUNCTION(func_11c534, FUNC_11C534_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C534_BLOCKS);
AT(0x11C534)
    movem_push_l(A7, reglist("d1/a0/a2"));
    TRAP0(F_SRQMEM, 0x11C53C);
AT(0x11C53C)
    if (cc_cs()) GOTO(0x11C548);
AT(0x11C540)
    A0 = mem_read32(A7);
    mem_write32(A0, D0);
    D0 = A2;
    GOTO(0x11C54C);
AT(0x11C548)
    guest_set_errno(D1);
    D0 = 0xFFFFFFFF;
AT(0x11C54C)
    movem_pop_l(A7, reglist("d1/a0/a2"));
    RTS();
}

// D0 = size, D1 = address: F$SRtMem. Keeps A2.
#define FUNC_11C552_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C552, 3, ESTIMATED)      /* save A2, A2 = address, F$SRtMem */ \
    ENTRY(0x11C55A, 2, ESTIMATED)      /* restore A2, return */
GUEST_FUNCTION(func_11c552, FUNC_11C552_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C552_BLOCKS);
AT(0x11C552)
    push32(A2);
    A2 = D1;
    TRAP0(F_SRTMEM, 0x11C55A);
AT(0x11C55A)
    A2 = pop32();
    RTS();
}

// D0 = destination, D1 = source, 4(A7) = count (low word, signed): that many
// bytes (none when the count is 0 or less); returns the address behind the
// last byte written. Keeps A0-A1.
#define FUNC_11C55E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C55E, 5, ESTIMATED)      /* save A0-A1, A1, A0, D0 = count; none -> 0x11C574 */ \
    BLOCK(0x11C56C, 1, ESTIMATED)      /* count - 1 */ \
    ENTRY(0x11C56E, 2, CHOSEN)         /* copy a byte; DBRA -> 0x11C56E */ \
    BLOCK(0x11C574, 3, ESTIMATED)      /* D0 = A1, restore, return */
GUEST_FUNCTION(func_11c55e, FUNC_11C55E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C55E_BLOCKS);
AT(0x11C55E)
    movem_push_l(A7, reglist("a0-a1"));
    A1 = D0;
    A0 = D1;
    D0 = test_l(sext_w(mem_read16(A7 + 14)));
    if (cc_le()) GOTO(0x11C574);
AT(0x11C56C)
    D0 -= 1;
AT(0x11C56E)
    mem_write8(postinc(A1, 1), mem_read8(postinc(A0, 1)));
    if (dbra(D0)) LOOP(0x11C56E);
AT(0x11C574)
    D0 = A1;
    movem_pop_l(A7, reglist("a0-a1"));
    RTS();
}
