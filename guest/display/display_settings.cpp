// The display settings from the csd file: the revision of the device
// description (the first digit of the quoted value behind "RV=" in the
// header record's attributes) and the display standard (the 525-line and
// 625-line words and "TV" searched for in the attributes of the video
// device's record, or of the monitor's when the revision is 0), kept as
// DisplayParams: width, lines, field rate and standard.
//
//   standard             code  field rate  lines  width
//   525 lines, "TV"        0       60       480    768
//   525 lines              1       60       480    720
//   625 lines              2       50       560    768
//
// The search texts are the module's own bytes, behind the code that uses
// them: the 525-line word at 0x11BC90, "TV" at 0x11BC94, the 625-line word
// at 0x11BC97 and "RV=" at 0x11BD52.
#include "guest/clib/library_frame.h"
#include "guest/main_data_area.h"

namespace {

constexpr u32 TEXT_525 = 0x11BC90;
constexpr u32 TEXT_TV = 0x11BC94;
constexpr u32 TEXT_625 = 0x11BC97;
constexpr u32 TEXT_REVISION = 0x11BD52;   // "RV=", then the opening quote
constexpr u32 REVISION_KEYWORD = 3;
constexpr u32 QUOTE = 0x22;
constexpr u32 HEADER_RECORD = 0;
constexpr u32 VIDEO_RECORD = 3;
constexpr u32 MONITOR_RECORD = 8;
constexpr u32 DISPLAY_BAD_ARGUMENT = 0x2A01;
constexpr u32 NO_DISPLAY_STANDARD = 0x2B05;

// func_11bc9c's frame below its saved registers (A5 - 32 to A5 - 1).
constexpr u32 ATTRIBUTES = 170;  // A5 - 170: 128 bytes, a copy of the header's attributes
constexpr u32 ATTRIBUTES_SIZE = 128;
constexpr u32 DIGIT = 42;        // A5 - 42: the value's first character and a NUL
constexpr u32 VALUE = 40;        // A5 - 40: the value's address

// func_11bb58's frame: the four outputs' addresses (the first is the saved
// D1, the others are stack arguments) and two longs below the saved
// registers.
constexpr s32 SELECTOR = -24;  // the saved D0: the revision, or negative
constexpr s32 OUT_STANDARD = -20;
constexpr s32 OUT_FIELD_RATE = 8;
constexpr s32 OUT_WIDTH = 12;
constexpr s32 OUT_LINES = 16;
constexpr u32 RECORD_NAME = 32;  // A5 - 32: the record searched for (also (SP))
constexpr u32 RESULT = 28;       // A5 - 28

// findstr(1, the attributes in A0, text): the three instructions before the
// call.
void search_attributes(u32 text) {
    push32(text);
    D1 = test_l(A0);
    D0 = test_l(1);
}
// One output of the standard: its address from the frame into A2, the word
// stored through it.
void store_output(s32 from_a5, u32 value) {
    A2 = mem_read32(A5 + from_a5);
    mem_write16(A2, value);
}

}  // namespace

// func_11a064: load the display settings: the revision into csd_revision
// (written whatever follows) and its text into the 16 bytes at 0x0FDA, then
// the standard into DisplayParams. 0, or -1 when the standard cannot be
// read (DisplayParams then keep their values).
#define FUNC_11A064_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11A064, 5, ESTIMATED)  /* frame, save D0-D1/A0; the revision: call 0x11BC9C */ \
    ENTRY(0x11A076, 8, ESTIMATED)  /* keep it; the standard into DisplayParams: call 0x11BB58 */ \
    ENTRY(0x11A094, 4, ESTIMATED)  /* drop; not -1 -> 0x11A0A2 */ \
    ENTRY(0x11A09E, 2, ESTIMATED)  /* D0 = -1; -> 0x11A0A4 */ \
    ENTRY(0x11A0A2, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x11A0A4, 3, ESTIMATED)  /* restore D1/A0, unlink, return */
GUEST_FUNCTION(func_11a064, FUNC_11A064_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11A064_BLOCKS);
AT(0x11A064)
    library_enter(reglist("d0-d1/a0"));
    A0 = A6 + DATA_CSD_REVISION_TEXT;
    D0 = test_l(A0);
    CALL(func_11bc9c, 0x11A076);
AT(0x11A076)
    mem_write32(A6 + DATA_CSD_REVISION, test_l(D0));
    push32(A6 + DATA_DISPLAY_LINES);
    push32(A6 + DATA_DISPLAY_WIDTH);
    push32(A6 + DATA_FIELD_RATE);
    A0 = A6 + DATA_DISPLAY_STANDARD;
    D1 = test_l(A0);
    D0 = test_l(mem_read32(A6 + DATA_CSD_REVISION));
    CALL(func_11bb58, 0x11A094);
AT(0x11A094)
    A7 += 12;
    D1 = test_l(0xFFFFFFFF);
    cmp_l(D1, D0);
    if (cc_ne()) GOTO(0x11A0A2);
AT(0x11A09E)
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x11A0A4);
AT(0x11A0A2)
    D0 = test_l(0);
AT(0x11A0A4)
    return library_leave(reglist("d1/a0"));
}

// func_11bb58: read the display standard. D0 = csd revision (negative: read
// it here), D1 = address of the standard's u16, stack: those of the field
// rate, the width and the line count. The four are stored only when a
// standard word is found: standard, width, field rate, lines for 525 lines
// (which wins when both occur), standard, field rate, lines, width for 625.
// 0, or -1: errno 0x2A01 for a NULL pointer (nothing looked up), 0x2B05 for
// neither word, untouched when the record or its attributes are missing.
// A3 = the video record's name, A4 = the monitor's, A0 = the attributes,
// A2 = the output being written.
#define FUNC_11BB58_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BB58, 6, ESTIMATED)  /* frame, save D0-D1/A0/A2-A4, 8 bytes; D1 is 0 -> 0x11BB7A */ \
    ENTRY(0x11BB68, 2, ESTIMATED)  /* field rate's is 0 -> 0x11BB7A */ \
    ENTRY(0x11BB6E, 2, ESTIMATED)  /* width's is 0 -> 0x11BB7A */ \
    ENTRY(0x11BB74, 2, ESTIMATED)  /* lines' not 0 -> 0x11BB84 */ \
    ENTRY(0x11BB7A, 2, ESTIMATED)  /* errno = 0x2A01; -> 0x11BBCC */ \
    ENTRY(0x11BB84, 2, ESTIMATED)  /* revision given -> 0x11BB94 */ \
    ENTRY(0x11BB8A, 2, ESTIMATED)  /* read it: call 0x11BC9C */ \
    ENTRY(0x11BB90, 1, ESTIMATED)  /* the revision */ \
    ENTRY(0x11BB94, 3, ESTIMATED)  /* the video record's name: call 0x11BF3C */ \
    ENTRY(0x11BB9C, 4, ESTIMATED)  /* A3 = it; the monitor's: call 0x11BF3C */ \
    ENTRY(0x11BBA6, 3, ESTIMATED)  /* A4 = it; revision 0 -> 0x11BBB2 */ \
    ENTRY(0x11BBAE, 2, ESTIMATED)  /* the video record; -> 0x11BBB4 */ \
    ENTRY(0x11BBB2, 1, ESTIMATED)  /* the monitor */ \
    ENTRY(0x11BBB4, 2, ESTIMATED)  /* its attributes: call 0x11BFB2 */ \
    ENTRY(0x11BBBA, 3, ESTIMATED)  /* A0 = them; there -> 0x11BBD2 */ \
    ENTRY(0x11BBC0, 2, ESTIMATED)  /* free the video record's name: call 0x11E12E */ \
    ENTRY(0x11BBC6, 2, ESTIMATED)  /* free the monitor's: call 0x11E12E */ \
    ENTRY(0x11BBCC, 2, ESTIMATED)  /* D0 = -1; -> 0x11BC84 */ \
    ENTRY(0x11BBD2, 5, ESTIMATED)  /* result = 0; the 525-line word: call 0x11D872 */ \
    ENTRY(0x11BBE2, 3, ESTIMATED)  /* drop; not found -> 0x11BC2C */ \
    ENTRY(0x11BBE8, 4, ESTIMATED)  /* "TV": call 0x11D872 */ \
    ENTRY(0x11BBF4, 3, ESTIMATED)  /* drop; found -> 0x11BC0A */ \
    ENTRY(0x11BBFA, 5, ESTIMATED)  /* standard 1, width 720; -> 0x11BC1A */ \
    ENTRY(0x11BC0A, 4, ESTIMATED)  /* standard 0, width 768 */ \
    ENTRY(0x11BC1A, 5, ESTIMATED)  /* field rate 60, lines 480; -> 0x11BC6E */ \
    ENTRY(0x11BC2C, 4, ESTIMATED)  /* the 625-line word: call 0x11D872 */ \
    ENTRY(0x11BC38, 3, ESTIMATED)  /* drop; not found -> 0x11BC60 */ \
    ENTRY(0x11BC3E, 9, ESTIMATED)  /* standard 2, field rate 50, lines 560, width 768; -> 0x11BC6E */ \
    ENTRY(0x11BC60, 3, ESTIMATED)  /* errno = 0x2B05, result = -1 */ \
    ENTRY(0x11BC6E, 2, ESTIMATED)  /* free the video record's name: call 0x11E12E */ \
    ENTRY(0x11BC74, 2, ESTIMATED)  /* free the attributes: call 0x11E12E */ \
    ENTRY(0x11BC7A, 2, ESTIMATED)  /* free the monitor's name: call 0x11E12E */ \
    ENTRY(0x11BC80, 1, ESTIMATED)  /* D0 = result */ \
    ENTRY(0x11BC84, 3, ESTIMATED)  /* restore A0/A2-A4, unlink, return */
GUEST_FUNCTION(func_11bb58, FUNC_11BB58_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BB58_BLOCKS);
AT(0x11BB58)
    library_enter(reglist("d0-d1/a0/a2-a4"));
    A7 -= 8;
    A2 = D1;
    test_l(D1);
    if (cc_eq()) GOTO(0x11BB7A);
AT(0x11BB68)
    test_l(mem_read32(A5 + 8));
    if (cc_eq()) GOTO(0x11BB7A);
AT(0x11BB6E)
    test_l(mem_read32(A5 + 12));
    if (cc_eq()) GOTO(0x11BB7A);
AT(0x11BB74)
    test_l(mem_read32(A5 + 16));
    if (cc_ne()) GOTO(0x11BB84);
AT(0x11BB7A)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    GOTO(0x11BBCC);
AT(0x11BB84)
    test_l(mem_read32(A5 + SELECTOR));
    if (cc_pl()) GOTO(0x11BB94);
AT(0x11BB8A)
    D0 = test_l(0);
    CALL(func_11bc9c, 0x11BB90);
AT(0x11BB90)
    mem_write32(A5 + SELECTOR, test_l(D0));
AT(0x11BB94)
    D1 = test_l(1);
    D0 = test_l(VIDEO_RECORD);
    CALL(func_11bf3c, 0x11BB9C);
AT(0x11BB9C)
    A3 = D0;
    D1 = test_l(1);
    D0 = test_l(MONITOR_RECORD);
    CALL(func_11bf3c, 0x11BBA6);
AT(0x11BBA6)
    A4 = D0;
    D0 = test_l(mem_read32(A5 + SELECTOR));
    if (cc_eq()) GOTO(0x11BBB2);
AT(0x11BBAE)
    D0 = test_l(A3);
    GOTO(0x11BBB4);
AT(0x11BBB2)
    D0 = test_l(A4);
AT(0x11BBB4)
    mem_write32(A7, test_l(D0));  // RECORD_NAME
    CALL(func_11bfb2, 0x11BBBA);
AT(0x11BBBA)
    A0 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x11BBD2);
AT(0x11BBC0)
    D0 = test_l(A3);
    CALL(func_11e12e, 0x11BBC6);
AT(0x11BBC6)
    D0 = test_l(A4);
    CALL(func_11e12e, 0x11BBCC);
AT(0x11BBCC)
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x11BC84);
AT(0x11BBD2)
    mem_write32(A5 - RESULT, 0);
    search_attributes(TEXT_525);
    CALL(func_11d872, 0x11BBE2);
AT(0x11BBE2)
    A7 += 4;
    test_l(D0);
    if (cc_eq()) GOTO(0x11BC2C);
AT(0x11BBE8)
    search_attributes(TEXT_TV);
    CALL(func_11d872, 0x11BBF4);
AT(0x11BBF4)
    A7 += 4;
    test_l(D0);
    if (cc_ne()) GOTO(0x11BC0A);
AT(0x11BBFA)
    store_output(OUT_STANDARD, DISPLAY_MONITOR);
    store_output(OUT_WIDTH, 720);
    GOTO(0x11BC1A);
AT(0x11BC0A)
    store_output(OUT_STANDARD, DISPLAY_TELEVISION);
    store_output(OUT_WIDTH, 768);
AT(0x11BC1A)
    store_output(OUT_FIELD_RATE, 60);
    store_output(OUT_LINES, 480);
    GOTO(0x11BC6E);
AT(0x11BC2C)
    search_attributes(TEXT_625);
    CALL(func_11d872, 0x11BC38);
AT(0x11BC38)
    A7 += 4;
    test_l(D0);
    if (cc_eq()) GOTO(0x11BC60);
AT(0x11BC3E)
    store_output(OUT_STANDARD, DISPLAY_625);
    store_output(OUT_FIELD_RATE, 50);
    store_output(OUT_LINES, 560);
    store_output(OUT_WIDTH, 768);
    GOTO(0x11BC6E);
AT(0x11BC60)
    guest_set_errno(NO_DISPLAY_STANDARD);
    D0 = test_l(0xFFFFFFFF);
    mem_write32(A5 - RESULT, D0);
AT(0x11BC6E)
    D0 = test_l(A3);
    CALL(func_11e12e, 0x11BC74);
AT(0x11BC74)
    D0 = test_l(A0);
    CALL(func_11e12e, 0x11BC7A);
AT(0x11BC7A)
    D0 = test_l(A4);
    CALL(func_11e12e, 0x11BC80);
AT(0x11BC80)
    D0 = test_l(mem_read32(A5 - RESULT));
AT(0x11BC84)
    return library_leave(reglist("a0/a2-a4"));
}

// func_11bc94: "TV" and the 625-line word, module text between the code of
// func_11bb58 and func_11bc9c: entering it is a bad entry.
#define FUNC_11BC94_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BC94, 1, ESTIMATED)  /* text, not code */
GUEST_FUNCTION(func_11bc94, FUNC_11BC94_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BC94_BLOCKS);
AT(0x11BC94)
    cpu_bad_entry(entry, 0x11BC94);
}

// func_11bc9c: read the csd revision. D0 = a buffer for the value's text,
// or 0. The header record's attributes (at most 127 characters of them) are
// searched for "RV="; the value starts behind the keyword and its quote
// (not tested) and ends at the closing quote or the copy's end. The number
// is its first character read as a digit (0 otherwise, and 0 when no header
// or keyword is found, the buffer then untouched). The buffer gets at most
// 15 characters and a NUL: it is csd_revision_text, 16 bytes before the
// display block pool's pointer, and a longer value would run over it.
// A4 = buffer, D4 = the header's name, then the number, D5 = its
// attributes, A2 = the value.
#define FUNC_11BC9C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BC9C, 7, ESTIMATED)  /* frame, save D0-D1/D4-D5/A0/A2-A4, 138 bytes; header's name: call 0x11BF3C */ \
    ENTRY(0x11BCB0, 2, ESTIMATED)  /* D4 = it; 0 -> 0x11BD44 */ \
    ENTRY(0x11BCB6, 2, ESTIMATED)  /* its attributes: call 0x11BFB2 */ \
    ENTRY(0x11BCBC, 6, ESTIMATED)  /* D5 = them; copy 128: call 0x11D9F0 */ \
    ENTRY(0x11BCCE, 4, ESTIMATED)  /* drop; the copy's last byte = 0; free the name: call 0x11E12E */ \
    ENTRY(0x11BCDA, 2, ESTIMATED)  /* no attributes -> 0x11BCE4 */ \
    ENTRY(0x11BCDE, 2, ESTIMATED)  /* free them: call 0x11E12E */ \
    ENTRY(0x11BCE4, 5, ESTIMATED)  /* "RV=": call 0x11D872 */ \
    ENTRY(0x11BCF4, 3, ESTIMATED)  /* drop; found -> 0x11BCFE */ \
    ENTRY(0x11BCFA, 2, ESTIMATED)  /* D0 = 0; -> 0x11BD44 */ \
    ENTRY(0x11BCFE, 7, ESTIMATED)  /* A2 = the value; its closing quote: call 0x11DA92 */ \
    ENTRY(0x11BD14, 2, ESTIMATED)  /* none -> 0x11BD1E */ \
    ENTRY(0x11BD1A, 2, ESTIMATED)  /* end the value there */ \
    ENTRY(0x11BD1E, 5, ESTIMATED)  /* its first character as a text: call 0x11DADA */ \
    ENTRY(0x11BD30, 3, ESTIMATED)  /* D4 = the number; no buffer -> 0x11BD42 */ \
    ENTRY(0x11BD38, 3, ESTIMATED)  /* at most 15 characters; the value into it: call 0x11D9A0 */ \
    ENTRY(0x11BD42, 1, ESTIMATED)  /* D0 = the number */ \
    ENTRY(0x11BD44, 3, ESTIMATED)  /* restore D1/D4-D5/A0/A2-A4, unlink, return */
GUEST_FUNCTION(func_11bc9c, FUNC_11BC9C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BC9C_BLOCKS);
AT(0x11BC9C)
    library_enter(reglist("d0-d1/d4-d5/a0/a2-a4"));
    A7 -= 138;
    A4 = D0;
    D1 = test_l(1);
    D0 = test_l(HEADER_RECORD);
    CALL(func_11bf3c, 0x11BCB0);
AT(0x11BCB0)
    D4 = test_l(D0);
    if (cc_eq()) GOTO(0x11BD44);
AT(0x11BCB6)
    D0 = test_l(D4);
    CALL(func_11bfb2, 0x11BCBC);
AT(0x11BCBC)
    D5 = test_l(D0);
    push32(ATTRIBUTES_SIZE);
    D1 = test_l(D5);
    A0 = A5 - ATTRIBUTES;
    D0 = test_l(A0);
    CALL(func_11d9f0, 0x11BCCE);
AT(0x11BCCE)
    A7 += 4;
    mem_write8(A5 - ATTRIBUTES + ATTRIBUTES_SIZE - 1, 0);
    D0 = test_l(D4);
    CALL(func_11e12e, 0x11BCDA);
AT(0x11BCDA)
    test_l(D5);
    if (cc_eq()) GOTO(0x11BCE4);
AT(0x11BCDE)
    D0 = test_l(D5);
    CALL(func_11e12e, 0x11BCE4);
AT(0x11BCE4)
    push32(TEXT_REVISION);
    A0 = A5 - ATTRIBUTES;
    D1 = test_l(A0);
    D0 = test_l(1);
    CALL(func_11d872, 0x11BCF4);
AT(0x11BCF4)
    A7 += 4;
    test_l(D0);
    if (cc_ne()) GOTO(0x11BCFE);
AT(0x11BCFA)
    D0 = test_l(0);
    GOTO(0x11BD44);
AT(0x11BCFE)
    // The 1-based position p: the keyword's first character is at
    // buffer + p - 1, the value behind it and the quote at buffer + p + 3.
    A2 = A5 - ATTRIBUTES;
    A2 += D0;
    A2 += REVISION_KEYWORD;
    mem_write32(A5 - VALUE, A2);
    D1 = test_l(QUOTE);
    D0 = test_l(A2);
    CALL(func_11da92, 0x11BD14);
AT(0x11BD14)
    test_l(D0);
    if (cc_eq()) GOTO(0x11BD1E);
AT(0x11BD1A)
    A0 = D0;
    mem_write8(A0, 0);
AT(0x11BD1E)
    mem_write8(A5 - DIGIT, mem_read8(A2));
    mem_write8(A5 - DIGIT + 1, 0);
    A0 = A5 - DIGIT;
    D0 = test_l(A0);
    CALL(func_11dada, 0x11BD30);
AT(0x11BD30)
    D4 = test_l(D0);
    D0 = test_l(A4);
    if (cc_eq()) GOTO(0x11BD42);
AT(0x11BD38)
    // The value lies in the NUL-ended copy: a longer one ends after 15
    // characters there, so that only 16 bytes reach the buffer.
    if (guest_text_length(A2, CSD_REVISION_TEXT_SIZE - 1) >= CSD_REVISION_TEXT_SIZE)
        mem_write8(A2 + CSD_REVISION_TEXT_SIZE - 1, 0);
    D1 = test_l(A2);
    D0 = test_l(A4);
    CALL(func_11d9a0, 0x11BD42);
AT(0x11BD42)
    D0 = test_l(D4);
AT(0x11BD44)
    return library_leave(reglist("d1/d4-d5/a0/a2-a4"));
}

// func_11bd52: "RV=", module text between the code of func_11bc9c and
// func_11bd56: entering it is a bad entry.
#define FUNC_11BD52_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BD52, 1, ESTIMATED)  /* text, not code */
GUEST_FUNCTION(func_11bd52, FUNC_11BD52_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BD52_BLOCKS);
AT(0x11BD52)
    cpu_bad_entry(entry, 0x11BD52);
}
