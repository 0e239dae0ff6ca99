// The C library's formatted output: the three front ends (standard output,
// a stream, a buffer), the format interpreter they share, the two output
// routines that pad a converted text to its field width and deliver it, and
// the string and character conversions. The numeric conversions are in
// formatted_numbers.cpp.
//
// Everything goes through PrintfWorkArea, so the family is not reentrant.
// Every routine opens its frame, saves its registers and then runs the stack
// check through the far-call slot at A6-9578 with D0 = minus the room it
// needs; its arguments are read back from the saved D0 and D1.
//
// The interpreter reaches the output routine and the conversion routines by
// their addresses (the front end passes the one, PrintfConversionTable names
// the others), and dispatches on two jump tables in its own code, read from
// guest memory: each entry a signed word counted from the table's address.
#include "guest/clib/library_frame.h"
#include "guest/main_data_area.h"

namespace {

constexpr u32 STREAM_OUTPUT = 0x11CD60;      // func_11cd60
constexpr u32 BUFFER_OUTPUT = 0x11CE00;      // func_11ce00
constexpr u32 CHARACTER_ROUTINE = 0x11CEB0;  // func_11ceb0
constexpr u32 FLAG_TABLE = 0x11CB48;         // 17 words for ' ' to '0'
constexpr u32 KIND_TABLE = 0x11CCE8;         // 15 words for 'e' to 's'
constexpr s32 STDOUT_RECORD = DATA_FILES + static_cast<s32>(GUEST_FILE_SIZE);

u32 work8(s32 field) { return mem_read8(A6 + field); }
u32 work32(s32 field) { return mem_read32(A6 + field); }
void set_work8(s32 field, u32 value) { mem_write8(A6 + field, value); }
void set_work32(s32 field, u32 value) { mem_write32(A6 + field, value); }

// MOVE.B (A2)+,D5; EXT.W D5; EXT.L D5: the next format byte, signed.
void read_format_char() { D5 = test_l(sext_b(mem_read8(postinc(A2, 1)))); }

// TST.B D5; BMI; BTST #bit,ctype+1(A6,D5.W): Z set when c is not of the
// class. A byte 0x80-0xFF is of no class here: the table is never indexed
// in front of its first byte.
void format_char_class(u32 bit) {
    if (D5 & 0x80) {
        g_cpu.z = 1;
        return;
    }
    btst(mem_read8(guest_ctype_address(sext_w(D5))), bit);
}

// The 8-byte frame a front end hands to the interpreter: the register
// argument's address (or 0) and the caller's first stack argument.
void push_argument_places(u32 register_argument) {
    push32(A5 + 8);
    push32(register_argument);
}

}  // namespace

// ---------------------------------------------------------------------------
// Front ends. printf: D0 = format, D1 = the first variable argument (its copy
// in the frame at -12(A5) is the register argument). fprintf: D0 = stream,
// D1 = format. sprintf: D0 = buffer, D1 = format. The variable arguments on
// the stack start at 8(A5). Frames: D0, D1, D4, A0 saved; D4, A0 restored.
// ---------------------------------------------------------------------------

#define FUNC_11C98C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C98C, 4, ESTIMATED)      /* frame, save D0-D1/D4/A0, stack check (76) */ \
    ENTRY(0x11C99A, 7, CHOSEN)         /* output := standard output; the interpreter (stream output) */ \
    ENTRY(0x11C9BC, 4, CHOSEN)         /* D4 = count; no error flag -> 0x11C9CC */ \
    BLOCK(0x11C9C8, 2, ESTIMATED)      /* D4 = -1 */ \
    BLOCK(0x11C9CC, 4, ESTIMATED)      /* D0 = D4, restore D4/A0, unlink, return */
GUEST_FUNCTION(func_11c98c, FUNC_11C98C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C98C_BLOCKS);
AT(0x11C98C)
    library_enter(reglist("d0-d1/d4/a0"));
    D0 = static_cast<u32>(-76);
    CALL_FAR(func_10016e, -9578, 0x11C99A);
AT(0x11C99A)
    set_work32(PrintfWorkArea::OUTPUT, A6 + STDOUT_RECORD);
    push_argument_places(A5 - 12);
    D1 = mem_read32(A5 - 16);
    D0 = STREAM_OUTPUT;
    CALL(func_11ca5c, 0x11C9BC);
AT(0x11C9BC)
    A7 += 8;
    D4 = D0;
    btst(mem_read8(A6 + STDOUT_RECORD + GuestFile::FLAGS + 1), 5);  // GUEST_FILE_ERROR
    if (cc_eq()) GOTO(0x11C9CC);
AT(0x11C9C8)
    D4 = 0xFFFFFFFF;
AT(0x11C9CC)
    D0 = D4;
    return library_leave(reglist("d4/a0"));
}

#define FUNC_11C9D8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C9D8, 4, ESTIMATED)      /* frame, save D0-D1/D4/A0, stack check (76) */ \
    ENTRY(0x11C9E6, 7, CHOSEN)         /* output := the stream; the interpreter (stream output) */ \
    ENTRY(0x11CA04, 5, CHOSEN)         /* D4 = count; no error flag -> 0x11CA14 */ \
    BLOCK(0x11CA10, 2, ESTIMATED)      /* D4 = -1 */ \
    BLOCK(0x11CA14, 4, ESTIMATED)      /* D0 = D4, restore D4/A0, unlink, return */
GUEST_FUNCTION(func_11c9d8, FUNC_11C9D8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C9D8_BLOCKS);
AT(0x11C9D8)
    library_enter(reglist("d0-d1/d4/a0"));
    D0 = static_cast<u32>(-76);
    CALL_FAR(func_10016e, -9578, 0x11C9E6);
AT(0x11C9E6)
    set_work32(PrintfWorkArea::OUTPUT, mem_read32(A5 - 16));
    push_argument_places(0);
    D1 = mem_read32(A5 - 12);
    D0 = STREAM_OUTPUT;
    CALL(func_11ca5c, 0x11CA04);
AT(0x11CA04)
    A7 += 8;
    D4 = D0;
    A0 = mem_read32(A5 - 16);
    btst(mem_read8(A0 + GuestFile::FLAGS + 1), 5);  // GUEST_FILE_ERROR
    if (cc_eq()) GOTO(0x11CA14);
AT(0x11CA10)
    D4 = 0xFFFFFFFF;
AT(0x11CA14)
    D0 = D4;
    return library_leave(reglist("d4/a0"));
}

#define FUNC_11CA1E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11CA1E, 4, ESTIMATED)      /* frame, save D0-D1/D4/A0, stack check (76) */ \
    ENTRY(0x11CA2C, 7, CHOSEN)         /* output := the buffer; the interpreter (buffer output) */ \
    ENTRY(0x11CA4A, 7, CHOSEN)         /* NUL at the output address, D0 = count, restore, unlink, return */
GUEST_FUNCTION(func_11ca1e, FUNC_11CA1E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11CA1E_BLOCKS);
AT(0x11CA1E)
    library_enter(reglist("d0-d1/d4/a0"));
    D0 = static_cast<u32>(-76);
    CALL_FAR(func_10016e, -9578, 0x11CA2C);
AT(0x11CA2C)
    set_work32(PrintfWorkArea::OUTPUT, mem_read32(A5 - 16));
    push_argument_places(0);
    D1 = mem_read32(A5 - 12);
    D0 = BUFFER_OUTPUT;
    CALL(func_11ca5c, 0x11CA4A);
AT(0x11CA4A)
    A7 += 8;
    A0 = work32(PrintfWorkArea::OUTPUT);
    mem_write8(A0, 0);
    return library_leave(reglist("d4/a0"));
}

// ---------------------------------------------------------------------------
// The format interpreter: D0 = output routine, D1 = format, 8(A5) = the
// register argument's address or 0, 12(A5) = the stack arguments.
// Locals: -9(A5) the pending flag, -8(A5) the conversion routine, -4(A5)
// the count. A2 = format, A3 = argument pointer, A4 = output routine,
// D4 = literal length, D5 = c, D6 = literal start, D7 = the text, A0 = the
// conversion's argument.
// ---------------------------------------------------------------------------

#define FUNC_11CA5C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11CA5C, 4, ESTIMATED)      /* frame (10 bytes of locals), save, stack check (78) */ \
    ENTRY(0x11CA6A, 6, CHOSEN)         /* A4, A2, count and literal length 0; no register argument -> 0x11CA80 */ \
    BLOCK(0x11CA7A, 3, ESTIMATED)      /* pending, A3 = the register argument; -> 0x11CA86 */ \
    BLOCK(0x11CA80, 2, ESTIMATED)      /* not pending, A3 = the stack arguments */ \
    ENTRY(0x11CA86, 4, CHOSEN)         /* read c; NUL -> 0x11CD28 */ \
    BLOCK(0x11CA8C, 2, ESTIMATED)      /* '%' -> 0x11CA9E */ \
    BLOCK(0x11CA92, 2, ESTIMATED)      /* a literal under way -> 0x11CA9A */ \
    BLOCK(0x11CA96, 2, ESTIMATED)      /* the literal starts at this byte */ \
    BLOCK(0x11CA9A, 2, ESTIMATED)      /* literal length + 1; -> 0x11CA86 */ \
    BLOCK(0x11CA9E, 2, ESTIMATED)      /* no literal -> 0x11CAC0 */ \
    BLOCK(0x11CAA2, 7, ESTIMATED)      /* clear '-', width, precision; output the literal */ \
    ENTRY(0x11CAB6, 2, CHOSEN)         /* count += result, literal length 0 */ \
    BLOCK(0x11CAC0, 10, ESTIMATED)     /* clear the flags, pad and size ' ', width and precision 0; -> 0x11CB2A */ \
    ENTRY(0x11CB02, 2, ESTIMATED)      /* flag ' '; -> 0x11CB2A */ \
    ENTRY(0x11CB0A, 2, ESTIMATED)      /* flag '-'; -> 0x11CB2A */ \
    ENTRY(0x11CB12, 2, ESTIMATED)      /* flag '+'; -> 0x11CB2A */ \
    ENTRY(0x11CB1A, 2, ESTIMATED)      /* pad '0'; -> 0x11CB2A */ \
    ENTRY(0x11CB22, 1, ESTIMATED)      /* flag '#' */ \
    BLOCK(0x11CB2A, 6, ESTIMATED)      /* read c; c - ' ' above 16 -> 0x11CB6A */ \
    BLOCK(0x11CB3A, 3, ESTIMATED)      /* the flag table's action */ \
    ENTRY(0x11CB6A, 2, ESTIMATED)      /* end of the flags: not '*' -> 0x11CB8A */ \
    BLOCK(0x11CB70, 3, ESTIMATED)      /* width := the next argument; not pending -> 0x11CB84 */ \
    BLOCK(0x11CB7A, 2, ESTIMATED)      /* pending cleared, A3 = the stack arguments */ \
    BLOCK(0x11CB84, 4, ESTIMATED)      /* read c; -> 0x11CBA6 */ \
    ENTRY(0x11CB8A, 2, CHOSEN)         /* not a digit -> 0x11CBA6 */ \
    BLOCK(0x11CB92, 3, ESTIMATED)      /* width x 10 */ \
    ENTRY(0x11CB9A, 6, CHOSEN)         /* + the digit, read c; -> 0x11CB8A */ \
    BLOCK(0x11CBA6, 2, ESTIMATED)      /* not '.' -> 0x11CC00 */ \
    BLOCK(0x11CBAC, 5, ESTIMATED)      /* precision given, read c; not '*' -> 0x11CBE2 */ \
    BLOCK(0x11CBB8, 3, ESTIMATED)      /* precision := the next argument; not pending -> 0x11CBC8 */ \
    BLOCK(0x11CBC2, 2, ESTIMATED)      /* pending cleared, A3 = the stack arguments */ \
    BLOCK(0x11CBC8, 2, ESTIMATED)      /* not negative -> 0x11CBD6 */ \
    BLOCK(0x11CBCE, 2, ESTIMATED)      /* negative: no precision */ \
    BLOCK(0x11CBD6, 4, ESTIMATED)      /* read c; -> 0x11CC00 */ \
    ENTRY(0x11CBE2, 2, CHOSEN)         /* not a digit -> 0x11CC00 */ \
    BLOCK(0x11CBEA, 3, ESTIMATED)      /* precision x 10 */ \
    ENTRY(0x11CBF2, 6, CHOSEN)         /* + the digit, read c; -> 0x11CBE2 */ \
    BLOCK(0x11CC00, 2, ESTIMATED)      /* 'L' -> 0x11CC12 */ \
    BLOCK(0x11CC06, 2, ESTIMATED)      /* 'h' -> 0x11CC12 */ \
    BLOCK(0x11CC0C, 2, ESTIMATED)      /* not 'l' -> 0x11CC1A */ \
    BLOCK(0x11CC12, 4, ESTIMATED)      /* the size letter, read c */ \
    BLOCK(0x11CC1A, 2, ESTIMATED)      /* not upper case -> 0x11CC30 */ \
    BLOCK(0x11CC22, 3, ESTIMATED)      /* upper-case flag; lower case */ \
    ENTRY(0x11CC2C, 1, CHOSEN)         /* c = the lowered letter */ \
    BLOCK(0x11CC30, 3, ESTIMATED)      /* below 'a' or above 'z' -> 0x11CC52 */ \
    BLOCK(0x11CC3C, 4, ESTIMATED)      /* the table's routine; none -> 0x11CC52 */ \
    BLOCK(0x11CC4E, 1, ESTIMATED)      /* -> 0x11CCCA */ \
    BLOCK(0x11CC52, 5, ESTIMATED)      /* no routine: c as a long, the character routine; not NUL -> 0x11CD06 */ \
    BLOCK(0x11CC92, 2, ESTIMATED)      /* NUL: the format back one byte; -> 0x11CD06 */ \
    ENTRY(0x11CC98, 2, ESTIMATED)      /* double: not pending -> 0x11CCA6 */ \
    BLOCK(0x11CC9E, 2, ESTIMATED)      /* pending cleared, A3 = the stack arguments */ \
    BLOCK(0x11CCA6, 3, ESTIMATED)      /* A0 = A3, A3 + 8; -> 0x11CD06 */ \
    ENTRY(0x11CCB0, 2, ESTIMATED)      /* count: A0 = its address; -> 0x11CD06 */ \
    ENTRY(0x11CCB6, 2, ESTIMATED)      /* value: A0 = (A3)+; -> 0x11CCBE */ \
    ENTRY(0x11CCBA, 2, ESTIMATED)      /* pointer: A0 = A3, A3 + 4 */ \
    BLOCK(0x11CCBE, 2, ESTIMATED)      /* not pending -> 0x11CD06 */ \
    BLOCK(0x11CCC4, 3, ESTIMATED)      /* pending cleared, A3 = the stack arguments; -> 0x11CD06 */ \
    BLOCK(0x11CCCA, 3, ESTIMATED)      /* c - 'e' above 14 -> 0x11CCBA */ \
    BLOCK(0x11CCD4, 3, ESTIMATED)      /* the argument-kind table's action */ \
    BLOCK(0x11CD06, 4, ESTIMATED)      /* D7 = A0; call the conversion routine */ \
    ENTRY(0x11CD10, 3, CHOSEN)         /* D1 = length; 's' -> 0x11CD1C */ \
    BLOCK(0x11CD18, 1, ESTIMATED)      /* D7 = the digit buffer */ \
    BLOCK(0x11CD1C, 2, ESTIMATED)      /* output (D7, length) */ \
    ENTRY(0x11CD20, 2, CHOSEN)         /* count += result; -> 0x11CA86 */ \
    BLOCK(0x11CD28, 2, ESTIMATED)      /* end: no literal -> 0x11CD4A */ \
    BLOCK(0x11CD2C, 7, ESTIMATED)      /* clear '-', width, precision; output the literal */ \
    ENTRY(0x11CD44, 1, CHOSEN)         /* count += result */ \
    BLOCK(0x11CD4A, 4, ESTIMATED)      /* D0 = count, restore, unlink, return */
GUEST_FUNCTION(func_11ca5c, FUNC_11CA5C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11CA5C_BLOCKS);
AT(0x11CA5C)
    library_enter(reglist("d0-d1/d4-d7/a0/a2-a4"), 10);
    D0 = static_cast<u32>(-78);
    CALL_FAR(func_10016e, -9578, 0x11CA6A);
AT(0x11CA6A)
    A4 = mem_read32(A5 - 50);
    A2 = mem_read32(A5 - 46);
    mem_write32(A5 - 4, 0);
    D4 = 0;
    A3 = mem_read32(A5 + 8);
    test_l(A3);
    if (cc_eq()) GOTO(0x11CA80);
AT(0x11CA7A)
    mem_write8(A5 - 9, 1);
    GOTO(0x11CA86);
AT(0x11CA80)
    mem_write8(A5 - 9, 0);
    A3 = mem_read32(A5 + 12);
AT(0x11CA86)
    read_format_char();
    if (cc_eq()) GOTO(0x11CD28);
AT(0x11CA8C)
    cmp_l(D5, '%');
    if (cc_eq()) GOTO(0x11CA9E);
AT(0x11CA92)
    test_l(D4);
    if (cc_ne()) GOTO(0x11CA9A);
AT(0x11CA96)
    D6 = A2 - 1;
AT(0x11CA9A)
    D4 += 1;
    LOOP(0x11CA86);
AT(0x11CA9E)
    test_l(D4);
    if (cc_le()) GOTO(0x11CAC0);
AT(0x11CAA2)
    set_work8(PrintfWorkArea::LEFT, 0);
    set_work32(PrintfWorkArea::WIDTH, 0);
    set_work32(PrintfWorkArea::PRECISION, 0);
    D0 = D6;
    D1 = D4;
    CALL_PTR(A4, 0x11CAB6);
AT(0x11CAB6)
    mem_write32(A5 - 4, mem_read32(A5 - 4) + D0);
    D4 = 0;
AT(0x11CAC0)
    set_work8(PrintfWorkArea::ALTERNATE, 0);
    set_work8(PrintfWorkArea::LEFT, 0);
    set_work8(PrintfWorkArea::UPPER, 0);
    set_work8(PrintfWorkArea::HAS_PRECISION, 0);
    set_work8(PrintfWorkArea::PLUS, 0);
    set_work8(PrintfWorkArea::SPACE, 0);
    set_work8(PrintfWorkArea::PAD, ' ');
    set_work8(PrintfWorkArea::SIZE_LETTER, ' ');
    set_work32(PrintfWorkArea::WIDTH, 0);
    set_work32(PrintfWorkArea::PRECISION, 0);
    GOTO(0x11CB2A);
AT(0x11CB02)
    set_work8(PrintfWorkArea::SPACE, 1);
    GOTO(0x11CB2A);
AT(0x11CB0A)
    set_work8(PrintfWorkArea::LEFT, 1);
    GOTO(0x11CB2A);
AT(0x11CB12)
    set_work8(PrintfWorkArea::PLUS, 1);
    GOTO(0x11CB2A);
AT(0x11CB1A)
    set_work8(PrintfWorkArea::PAD, '0');
    GOTO(0x11CB2A);
AT(0x11CB22)
    set_work8(PrintfWorkArea::ALTERNATE, 1);
AT(0x11CB2A)
    read_format_char();
    D0 = D5 - ' ';
    cmp_l(D0, 16);
    if (cc_hi()) GOTO(0x11CB6A);
AT(0x11CB3A)
    switch (FLAG_TABLE + sext_w(mem_read16(FLAG_TABLE + 2 * D0))) {  // JMP table(PC,D0.W)
    case 0x11CB02: LOOP(0x11CB02);
    case 0x11CB0A: LOOP(0x11CB0A);
    case 0x11CB12: LOOP(0x11CB12);
    case 0x11CB1A: LOOP(0x11CB1A);
    case 0x11CB22: LOOP(0x11CB22);
    case 0x11CB6A: GOTO(0x11CB6A);
    default: return FLAG_TABLE + sext_w(mem_read16(FLAG_TABLE + 2 * D0));  // another table value
    }
AT(0x11CB6A)
    cmp_l(D5, '*');
    if (cc_ne()) GOTO(0x11CB8A);
AT(0x11CB70)
    set_work32(PrintfWorkArea::WIDTH, mem_read32(postinc(A3, 4)));
    test_b(mem_read8(A5 - 9));
    if (cc_eq()) GOTO(0x11CB84);
AT(0x11CB7A)
    mem_write8(A5 - 9, 0);
    A3 = mem_read32(A5 + 12);
AT(0x11CB84)
    read_format_char();
    GOTO(0x11CBA6);
AT(0x11CB8A)
    format_char_class(3);  // CTYPE_DIGIT
    if (cc_eq()) GOTO(0x11CBA6);
AT(0x11CB92)
    D0 = work32(PrintfWorkArea::WIDTH);
    D1 = 10;
    CALL(func_11e5e4, 0x11CB9A);
AT(0x11CB9A)
    D0 += D5 - '0';
    set_work32(PrintfWorkArea::WIDTH, D0);
    read_format_char();
    LOOP(0x11CB8A);
AT(0x11CBA6)
    cmp_l(D5, '.');
    if (cc_ne()) GOTO(0x11CC00);
AT(0x11CBAC)
    set_work8(PrintfWorkArea::HAS_PRECISION, 1);
    read_format_char();
    cmp_l(D5, '*');
    if (cc_ne()) GOTO(0x11CBE2);
AT(0x11CBB8)
    set_work32(PrintfWorkArea::PRECISION, mem_read32(postinc(A3, 4)));
    test_b(mem_read8(A5 - 9));
    if (cc_eq()) GOTO(0x11CBC8);
AT(0x11CBC2)
    mem_write8(A5 - 9, 0);
    A3 = mem_read32(A5 + 12);
AT(0x11CBC8)
    // A negative precision from '*' counts as none (it would make a
    // string's length negative).
    test_l(work32(PrintfWorkArea::PRECISION));
    if (cc_pl()) GOTO(0x11CBD6);
AT(0x11CBCE)
    set_work8(PrintfWorkArea::HAS_PRECISION, 0);
    set_work32(PrintfWorkArea::PRECISION, 0);
AT(0x11CBD6)
    read_format_char();
    GOTO(0x11CC00);
AT(0x11CBE2)
    format_char_class(3);  // CTYPE_DIGIT
    if (cc_eq()) GOTO(0x11CC00);
AT(0x11CBEA)
    D0 = work32(PrintfWorkArea::PRECISION);
    D1 = 10;
    CALL(func_11e5e4, 0x11CBF2);
AT(0x11CBF2)
    D0 += D5 - '0';
    set_work32(PrintfWorkArea::PRECISION, D0);
    read_format_char();
    LOOP(0x11CBE2);
AT(0x11CC00)
    cmp_l(D5, 'L');
    if (cc_eq()) GOTO(0x11CC12);
AT(0x11CC06)
    cmp_l(D5, 'h');
    if (cc_eq()) GOTO(0x11CC12);
AT(0x11CC0C)
    cmp_l(D5, 'l');
    if (cc_ne()) GOTO(0x11CC1A);
AT(0x11CC12)
    set_work8(PrintfWorkArea::SIZE_LETTER, D5);
    read_format_char();
AT(0x11CC1A)
    format_char_class(1);  // CTYPE_UPPER
    if (cc_eq()) GOTO(0x11CC30);
AT(0x11CC22)
    set_work8(PrintfWorkArea::UPPER, 1);
    D0 = D5;
    CALL(func_11e4d0, 0x11CC2C);
AT(0x11CC2C)
    D5 = D0;
AT(0x11CC30)
    D0 = D5 - 'a';
    cmp_l(D0, 'z' - 'a');
    if (cc_hi()) GOTO(0x11CC52);
AT(0x11CC3C)
    mem_write32(A5 - 8, test_l(mem_read32(A6 + DATA_PRINTF_CONVERSIONS + 4 * D0)));
    if (cc_eq()) GOTO(0x11CC52);
AT(0x11CC4E)
    GOTO(0x11CCCA);
AT(0x11CC52)
    set_work32(PrintfWorkArea::LETTER, D5);
    mem_write32(A5 - 8, CHARACTER_ROUTINE);
    A0 = A6 + PrintfWorkArea::LETTER;
    test_l(D5);
    if (cc_ne()) GOTO(0x11CD06);
AT(0x11CC92)
    A2 -= 1;  // the format ended inside a conversion: read its NUL again
    GOTO(0x11CD06);
AT(0x11CC98)
    test_b(mem_read8(A5 - 9));
    if (cc_eq()) GOTO(0x11CCA6);
AT(0x11CC9E)
    mem_write8(A5 - 9, 0);
    A3 = mem_read32(A5 + 12);
AT(0x11CCA6)
    A0 = A3;
    A3 += 8;
    GOTO(0x11CD06);
AT(0x11CCB0)
    A0 = A5 - 4;
    GOTO(0x11CD06);
AT(0x11CCB6)
    A0 = mem_read32(postinc(A3, 4));
    GOTO(0x11CCBE);
AT(0x11CCBA)
    A0 = A3;
    A3 += 4;
AT(0x11CCBE)
    test_b(mem_read8(A5 - 9));
    if (cc_eq()) GOTO(0x11CD06);
AT(0x11CCC4)
    mem_write8(A5 - 9, 0);
    A3 = mem_read32(A5 + 12);
    GOTO(0x11CD06);
AT(0x11CCCA)
    D0 = D5 - 'e';
    cmp_l(D0, 's' - 'e');
    if (cc_hi()) LOOP(0x11CCBA);
AT(0x11CCD4)
    switch (KIND_TABLE + sext_w(mem_read16(KIND_TABLE + 2 * D0))) {  // JMP table(PC,D0.W)
    case 0x11CC98: LOOP(0x11CC98);
    case 0x11CCB0: LOOP(0x11CCB0);
    case 0x11CCB6: LOOP(0x11CCB6);
    case 0x11CCBA: LOOP(0x11CCBA);
    default: return KIND_TABLE + sext_w(mem_read16(KIND_TABLE + 2 * D0));  // another table value
    }
AT(0x11CD06)
    D7 = A0;
    D0 = A0;
    CALL_PTR(mem_read32(A5 - 8), 0x11CD10);
AT(0x11CD10)
    D1 = D0;
    cmp_l(D5, 's');
    if (cc_eq()) GOTO(0x11CD1C);
AT(0x11CD18)
    D7 = A6 + PrintfWorkArea::DIGITS;
AT(0x11CD1C)
    D0 = D7;
    CALL_PTR(A4, 0x11CD20);
AT(0x11CD20)
    mem_write32(A5 - 4, mem_read32(A5 - 4) + D0);
    LOOP(0x11CA86);
AT(0x11CD28)
    test_l(D4);
    if (cc_le()) GOTO(0x11CD4A);
AT(0x11CD2C)
    set_work8(PrintfWorkArea::LEFT, 0);
    set_work32(PrintfWorkArea::WIDTH, 0);
    set_work32(PrintfWorkArea::PRECISION, 0);
    D0 = D6;
    D1 = D4;
    CALL_PTR(A4, 0x11CD44);
AT(0x11CD44)
    mem_write32(A5 - 4, mem_read32(A5 - 4) + D0);
AT(0x11CD4A)
    D0 = mem_read32(A5 - 4);
    return library_leave(reglist("d4-d7/a0/a2-a4"), 10);
}

// ---------------------------------------------------------------------------
// Output routines: D0 = text, D1 = its length. Both pad to the field width
// (before the text, or after it with flag '-') and return the larger of the
// width and the length. A2 = text, D4 = length, D5 = padding (0 when none).
// ---------------------------------------------------------------------------

// The stream output builds the padding in the digit buffer (behind the text
// when the text is there) and writes padding and text with fwrite to the
// current stream. Padding that would pass the buffer's end is cut, and the
// result counts only what was written. A3 = the padding, A4 = the stream,
// D6 = the result.
#define FUNC_11CD60_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11CD60, 4, ESTIMATED)      /* frame, save, stack check (76) */ \
    ENTRY(0x11CD6E, 6, CHOSEN)         /* A2, D4, A4 = stream, D5 = width - length; above 0 -> 0x11CD84 */ \
    BLOCK(0x11CD7E, 2, ESTIMATED)      /* D5 = 0; -> 0x11CDAE */ \
    BLOCK(0x11CD84, 3, ESTIMATED)      /* A3 = the digit buffer; the text is elsewhere -> 0x11CD90 */ \
    BLOCK(0x11CD8C, 1, ESTIMATED)      /* A3 = behind the text */ \
    BLOCK(0x11CD90, 4, ESTIMATED)      /* the padding fits -> 0x11CD9A */ \
    BLOCK(0x11CD98, 1, ESTIMATED)      /* cut it at the buffer's end */ \
    BLOCK(0x11CD9A, 3, ESTIMATED)      /* A0 = A3, D0 = padding - 1 */ \
    ENTRY(0x11CDA0, 2, CHOSEN)         /* store the pad character; -> 0x11CDA0 */ \
    BLOCK(0x11CDAE, 2, ESTIMATED)      /* D6 = length + padding; flag '-' -> 0x11CDC8 */ \
    BLOCK(0x11CDB6, 2, ESTIMATED)      /* no padding -> 0x11CDC8 */ \
    BLOCK(0x11CDBA, 5, ESTIMATED)      /* fwrite (padding, its length, 1, stream) */ \
    ENTRY(0x11CDC6, 1, CHOSEN)         /* drop the arguments */ \
    BLOCK(0x11CDC8, 5, ESTIMATED)      /* fwrite (text, length, 1, stream) */ \
    ENTRY(0x11CDD4, 2, CHOSEN)         /* drop the arguments; no flag '-' -> 0x11CDF2 */ \
    BLOCK(0x11CDDC, 2, ESTIMATED)      /* no padding -> 0x11CDF2 */ \
    BLOCK(0x11CDE0, 5, ESTIMATED)      /* fwrite (padding, its length, 1, stream) */ \
    ENTRY(0x11CDF0, 1, CHOSEN)         /* drop the arguments */ \
    BLOCK(0x11CDF2, 4, ESTIMATED)      /* D0 = D6, restore, unlink, return */
GUEST_FUNCTION(func_11cd60, FUNC_11CD60_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11CD60_BLOCKS);
AT(0x11CD60)
    library_enter(reglist("d0-d1/d4-d7/a0/a2-a4"));
    D0 = static_cast<u32>(-76);
    CALL_FAR(func_10016e, -9578, 0x11CD6E);
AT(0x11CD6E)
    A2 = mem_read32(A5 - 40);
    D4 = mem_read32(A5 - 36);
    A4 = work32(PrintfWorkArea::OUTPUT);
    D5 = sub_l(work32(PrintfWorkArea::WIDTH), D4);
    if (cc_gt()) GOTO(0x11CD84);
AT(0x11CD7E)
    D5 = 0;
    GOTO(0x11CDAE);
AT(0x11CD84)
    A3 = A6 + PrintfWorkArea::DIGITS;
    cmp_l(A2, A3);
    if (cc_ne()) GOTO(0x11CD90);
AT(0x11CD8C)
    A3 = A2 + D4;
AT(0x11CD90)
    D0 = A6 + PrintfWorkArea::DIGITS + PrintfWorkArea::DIGITS_SIZE - A3;
    cmp_l(D5, D0);
    if (cc_ls()) GOTO(0x11CD9A);
AT(0x11CD98)
    D5 = D0;
AT(0x11CD9A)
    A0 = A3;
    D0 = D5 - 1;
AT(0x11CDA0)
    mem_write8(postinc(A0, 1), work8(PrintfWorkArea::PAD));
    if (dbra(D0)) LOOP(0x11CDA0);
AT(0x11CDAE)
    D6 = D4 + D5;
    test_b(work8(PrintfWorkArea::LEFT));
    if (cc_ne()) GOTO(0x11CDC8);
AT(0x11CDB6)
    test_l(D5);
    if (cc_eq()) GOTO(0x11CDC8);
AT(0x11CDBA)
    push32(A4);
    push32(1);
    D1 = D5;
    D0 = A3;
    CALL(func_11d40e, 0x11CDC6);
AT(0x11CDC6)
    A7 += 8;
AT(0x11CDC8)
    push32(A4);
    push32(1);
    D1 = D4;
    D0 = A2;
    CALL(func_11d40e, 0x11CDD4);
AT(0x11CDD4)
    A7 += 8;
    test_b(work8(PrintfWorkArea::LEFT));
    if (cc_eq()) GOTO(0x11CDF2);
AT(0x11CDDC)
    test_l(D5);
    if (cc_eq()) GOTO(0x11CDF2);
AT(0x11CDE0)
    push32(A4);
    push32(1);
    D1 = D5;
    D0 = A3;
    CALL(func_11d40e, 0x11CDF0);
AT(0x11CDF0)
    A7 += 8;
AT(0x11CDF2)
    D0 = D6;
    return library_leave(reglist("d4-d7/a0/a2-a4"));
}

// The buffer output stores at the current output address and moves it on.
// A3 = the output address, D0 counts each run.
#define FUNC_11CE00_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11CE00, 4, ESTIMATED)      /* frame, save, stack check (68) */ \
    ENTRY(0x11CE0E, 6, CHOSEN)         /* A2, D4, A3 = output, D5 = width - length; above 0 -> 0x11CE22 */ \
    BLOCK(0x11CE1E, 1, ESTIMATED)      /* D5 = 0 */ \
    BLOCK(0x11CE22, 2, ESTIMATED)      /* flag '-' -> 0x11CE3A */ \
    BLOCK(0x11CE2A, 2, ESTIMATED)      /* D0 = padding; -> 0x11CE32 */ \
    ENTRY(0x11CE2E, 1, CHOSEN)         /* store the pad character */ \
    BLOCK(0x11CE32, 2, ESTIMATED)      /* count down; more -> 0x11CE2E */ \
    BLOCK(0x11CE3A, 2, ESTIMATED)      /* D0 = length; -> 0x11CE42 */ \
    ENTRY(0x11CE3E, 1, CHOSEN)         /* copy a text byte */ \
    BLOCK(0x11CE42, 2, ESTIMATED)      /* count down; more -> 0x11CE3E */ \
    BLOCK(0x11CE46, 2, ESTIMATED)      /* no flag '-' -> 0x11CE5A */ \
    BLOCK(0x11CE4C, 2, ESTIMATED)      /* D0 = padding; -> 0x11CE54 */ \
    ENTRY(0x11CE50, 1, CHOSEN)         /* store the pad character */ \
    BLOCK(0x11CE54, 2, ESTIMATED)      /* count down; more -> 0x11CE50 */ \
    BLOCK(0x11CE5A, 6, ESTIMATED)      /* output := A3, D0 = length + padding, restore, unlink, return */
GUEST_FUNCTION(func_11ce00, FUNC_11CE00_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11CE00_BLOCKS);
AT(0x11CE00)
    library_enter(reglist("d0-d1/d4-d7/a0/a2-a4"));
    D0 = static_cast<u32>(-68);
    CALL_FAR(func_10016e, -9578, 0x11CE0E);
AT(0x11CE0E)
    A2 = mem_read32(A5 - 40);
    D4 = mem_read32(A5 - 36);
    A3 = work32(PrintfWorkArea::OUTPUT);
    D5 = sub_l(work32(PrintfWorkArea::WIDTH), D4);
    if (cc_gt()) GOTO(0x11CE22);
AT(0x11CE1E)
    D5 = 0;
AT(0x11CE22)
    test_b(work8(PrintfWorkArea::LEFT));
    if (cc_ne()) GOTO(0x11CE3A);
AT(0x11CE2A)
    D0 = D5;
    GOTO(0x11CE32);
AT(0x11CE2E)
    mem_write8(postinc(A3, 1), work8(PrintfWorkArea::PAD));
AT(0x11CE32)
    D0 = sub_l(D0, 1);
    if (cc_ge()) LOOP(0x11CE2E);
AT(0x11CE3A)
    D0 = D4;
    GOTO(0x11CE42);
AT(0x11CE3E)
    mem_write8(postinc(A3, 1), mem_read8(postinc(A2, 1)));
AT(0x11CE42)
    D0 = sub_l(D0, 1);
    if (cc_ge()) LOOP(0x11CE3E);
AT(0x11CE46)
    test_b(work8(PrintfWorkArea::LEFT));
    if (cc_eq()) GOTO(0x11CE5A);
AT(0x11CE4C)
    D0 = D5;
    GOTO(0x11CE54);
AT(0x11CE50)
    mem_write8(postinc(A3, 1), work8(PrintfWorkArea::PAD));
AT(0x11CE54)
    D0 = sub_l(D0, 1);
    if (cc_ge()) LOOP(0x11CE50);
AT(0x11CE5A)
    set_work32(PrintfWorkArea::OUTPUT, A3);
    D0 = D4 + D5;
    return library_leave(reglist("d4-d7/a0/a2-a4"));
}

// ---------------------------------------------------------------------------
// String conversion: D0 = the string. Its length, cut to the precision when
// one was given. D0, D4, A2 saved; D4, A2 restored.
// ---------------------------------------------------------------------------

#define FUNC_11CE78_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11CE78, 4, ESTIMATED)      /* frame, save D0/D4/A2, stack check (68) */ \
    ENTRY(0x11CE86, 2, CHOSEN)         /* strlen */ \
    ENTRY(0x11CE8C, 3, CHOSEN)         /* D4 = length; no precision -> 0x11CEA4 */ \
    BLOCK(0x11CE96, 2, ESTIMATED)      /* length <= precision -> 0x11CEA4 */ \
    BLOCK(0x11CE9E, 1, ESTIMATED)      /* D4 = precision */ \
    BLOCK(0x11CEA4, 4, ESTIMATED)      /* D0 = D4, restore, unlink, return */
GUEST_FUNCTION(func_11ce78, FUNC_11CE78_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11CE78_BLOCKS);
AT(0x11CE78)
    library_enter(reglist("d0/d4/a2"));
    D0 = static_cast<u32>(-68);
    CALL_FAR(func_10016e, -9578, 0x11CE86);
AT(0x11CE86)
    A2 = mem_read32(A5 - 12);
    D0 = A2;
    CALL(func_11d982, 0x11CE8C);
AT(0x11CE8C)
    D4 = D0;
    test_b(work8(PrintfWorkArea::HAS_PRECISION));
    if (cc_eq()) GOTO(0x11CEA4);
AT(0x11CE96)
    cmp_l(D4, work32(PrintfWorkArea::PRECISION));
    if (cc_le()) GOTO(0x11CEA4);
AT(0x11CE9E)
    D4 = work32(PrintfWorkArea::PRECISION);
AT(0x11CEA4)
    D0 = D4;
    return library_leave(reglist("d4/a2"));
}

// Character conversion: D0 = the address of a 4-byte argument; its last
// byte to the digit buffer; 1. D0, A2 saved; A2 restored.
#define FUNC_11CEB0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11CEB0, 4, ESTIMATED)      /* frame, save D0/A2, stack check (64) */ \
    ENTRY(0x11CEBE, 6, CHOSEN)         /* the byte, D0 = 1, restore, unlink, return */
GUEST_FUNCTION(func_11ceb0, FUNC_11CEB0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11CEB0_BLOCKS);
AT(0x11CEB0)
    library_enter(reglist("d0/a2"));
    D0 = static_cast<u32>(-64);
    CALL_FAR(func_10016e, -9578, 0x11CEBE);
AT(0x11CEBE)
    A2 = mem_read32(A5 - 8);
    mem_write8(A6 + PrintfWorkArea::DIGITS, mem_read8(A2 + 3));
    D0 = 1;
    return library_leave(reglist("a2"));
}
