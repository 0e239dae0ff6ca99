// Packed record files: a small file that names itself with two texts in
// packed form and guards its contents with a 14-bit checksum. The game keeps
// its high-score table in one, on the NVRAM device.
//
// File layout: an 8-byte PackedSaveHeader of four big-endian words (0: bits
// 0-13 the checksum, bits 14-15 two flags close keeps; 1: 8, the first text
// and the start of the checksummed bytes; 2: the end of the first text; 3:
// the end of the second, where the data begins), the two texts packed by the
// codec (N = 4, PackCodeTable), then the caller's blocks. The checksum is
// the sum of every byte from word 1's offset to the end, as unsigned bytes,
// AND 0x3FFF; create writes 0, close writes the sum.
//
// RecordFile (20 bytes): path (u32), position of the next block (u32), the
// header copy (8 bytes), the memory type's low word, a flags byte (bit 7:
// allocated here, released by close), one unused byte.
//
// The work areas bound what the routines take: a built path of at most 128
// characters, a first packed text of 33 bytes and a second of 40 at create,
// a stored first text below 32 bytes that unpacks to at most 32 characters
// at open. Anything longer is refused rather than written past its area.
//
// Calls: strlen, strcmp, strcpy, strcat and the open, create, close, read,
// write and seek bindings through far-call slots; the typed allocator
// 0x11BA88 and its release 0x11BAB4, the codec and each other directly.
#include "guest/main_data_area.h"

namespace {

// RecordFile offsets.
constexpr u32 RECORD_PATH = 0;
constexpr u32 RECORD_POSITION = 4;
constexpr u32 RECORD_HEADER = 8;  // PackedSaveHeader copy: words 0-3 at 8, 10, 12, 14
constexpr u32 RECORD_WORD0 = 8, RECORD_WORD1 = 10, RECORD_WORD2 = 12, RECORD_WORD3 = 14;
constexpr u32 RECORD_MEMORY_TYPE = 16;
constexpr u32 RECORD_FLAGS = 18;  // bit 7: allocated by create or open
constexpr u32 RECORD_ALLOCATED_BIT = 7;
constexpr u32 HEADER_SIZE = 8;

constexpr u32 RECORD_BAD_PATH = 0x3000;      // a NULL or empty name at create; a refused path byte
constexpr u32 RECORD_BAD_CHECKSUM = 0x3001;  // open goes on all the same
constexpr u32 RECORD_NO_RECORD = 0x3002;
constexpr u32 RECORD_WRONG_TEXT = 0x3005;
constexpr u32 RECORD_BAD_ARGUMENT = 0x2A01;

constexpr u32 PATH_MAX_CHARS = 128;  // the built-path area holds 129 bytes
constexpr u32 TEXT1_MAX = 32, TEXT2_MAX = 40;
constexpr u32 PACKED1_AREA = 33, PACKED2_AREA = 40;
constexpr u32 STORED1_LIMIT = 32;   // a stored first text must be shorter
constexpr u32 UNPACKED1_MAX = 32;   // characters the open's text area holds before its NUL
constexpr u32 CODEC_WIDTH = 4;

// Guest strings in the code (disc data).
constexpr u32 SKIP_TEXT = 0x114C9A;           // a first text that skips the check
constexpr u32 DEFAULT_DIRECTORY = 0x1151A0;   // put in front of a name without a leading '/'
constexpr u32 DEFAULT_EXTENSION = 0x1151A6;   // appended to a name without a dot
constexpr u32 ACCEPTED_EXTENSION_1 = 0x1151AC;
constexpr u32 ACCEPTED_EXTENSION_2 = 0x1151B1;
constexpr u32 REPLACEMENT_EXTENSION = 0x1151B6;
constexpr u8 CTYPE_PATH_CLASSES = 0x2E;  // lower, upper, digit and the table's class 0x20

constexpr u32 SEEK_FROM_START = 0;
constexpr u32 MODE_READ_WRITE = 3;
constexpr u32 CREATE_ATTRIBUTES = 0x5B;
constexpr u32 FAILED = 0xFFFFFFFF;

// Far-call slots of the C library and the bindings.
constexpr s32 SLOT_STRLEN = -9782, SLOT_STRCMP = -9602, SLOT_STRCPY = -9722, SLOT_STRCAT = -9644;
constexpr s32 SLOT_OPEN = -9998, SLOT_CREATE = -9608, SLOT_CLOSE = -10082;
constexpr s32 SLOT_READ = -9944, SLOT_WRITE = -9614, SLOT_SEEK = -9626;

}  // namespace

// func_114870: close (record): finish, then release a record that create or
// open allocated. 0; -1 when finish or the release fails.
#define FUNC_114870_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x114870, 4, ESTIMATED)  /* frame, save A2; finish: call 0x1148AE */ \
    ENTRY(0x11487C, 2, CHOSEN)     /* -1 -> 0x1148A4 */ \
    BLOCK(0x114882, 2, CHOSEN)     /* not allocated here -> 0x1148A2 */ \
    BLOCK(0x114888, 1, CHOSEN)     /* the size: call 0x114B9A */ \
    ENTRY(0x11488C, 2, CHOSEN)     /* D1 = record; release: call 0x11BAB4 */ \
    ENTRY(0x114892, 2, CHOSEN)     /* -1 -> 0x1148A4 */ \
    BLOCK(0x1148A2, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x1148A4, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_114870, FUNC_114870_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_114870_BLOCKS);
AT(0x114870)
    link(A5, 0);
    push32(A2);
    A2 = D0;
    CALL(func_1148ae, 0x11487C);
AT(0x11487C)
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x1148A4);
AT(0x114882)
    btst(mem_read8(A2 + RECORD_FLAGS), RECORD_ALLOCATED_BIT);
    if (cc_eq()) GOTO(0x1148A2);
AT(0x114888)
    CALL(func_114b9a, 0x11488C);
AT(0x11488C)
    D1 = A2;
    CALL(func_11bab4, 0x114892);
AT(0x114892)
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x1148A4);
AT(0x1148A2)
    D0 = 0;
AT(0x1148A4)
    A2 = mem_read32(A5 - 4);
    unlk(A5);
    RTS();
}

// func_1148ae: finish (record): the checksum into bits 0-13 of word 0
// (bits 14-15 kept), word 0 written back at offset 0, the path closed. 0;
// -1 on a failure (the path stays open when the seek or the write fails).
#define FUNC_1148AE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1148AE, 4, ESTIMATED)  /* frame, save A2; record set -> 0x1148C2 */ \
    BLOCK(0x1148B8, 3, CHOSEN)     /* errno = 0x3002, -1; -> 0x11491A */ \
    BLOCK(0x1148C2, 2, CHOSEN)     /* checksum: call 0x114D52 */ \
    ENTRY(0x1148C8, 6, CHOSEN)     /* word 0 = flags | checksum; seek to 0: call 0x11EA6C */ \
    ENTRY(0x1148DC, 3, CHOSEN)     /* -1 -> 0x11491A */ \
    BLOCK(0x1148E4, 5, CHOSEN)     /* write word 0: call 0x11EA3C */ \
    ENTRY(0x1148F6, 3, CHOSEN)     /* -1 -> 0x11491A */ \
    BLOCK(0x1148FE, 2, CHOSEN)     /* close: call 0x11E91E */ \
    ENTRY(0x114904, 2, CHOSEN)     /* -1 -> 0x11491A */ \
    BLOCK(0x114918, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x11491A, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_1148ae, FUNC_1148AE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1148AE_BLOCKS);
AT(0x1148AE)
    link(A5, 0);
    push32(A2);
    A2 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x1148C2);
AT(0x1148B8)
    guest_set_errno(RECORD_NO_RECORD);
    D0 = FAILED;
    GOTO(0x11491A);
AT(0x1148C2)
    D0 = A2;
    CALL(func_114d52, 0x1148C8);
AT(0x1148C8)
    mem_write16(A2 + RECORD_WORD0, (mem_read16(A2 + RECORD_WORD0) & 0xC000) | (D0 & 0xFFFF));
    push32(SEEK_FROM_START);
    D0 = mem_read32(A2 + RECORD_PATH);
    D1 = 0;
    CALL_FAR(func_11ea6c, SLOT_SEEK, 0x1148DC);
AT(0x1148DC)
    A7 += 4;
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x11491A);
AT(0x1148E4)
    push32(2);
    D0 = mem_read32(A2 + RECORD_PATH);
    D1 = A2 + RECORD_HEADER;
    CALL_FAR(func_11ea3c, SLOT_WRITE, 0x1148F6);
AT(0x1148F6)
    A7 += 4;
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x11491A);
AT(0x1148FE)
    D0 = mem_read32(A2 + RECORD_PATH);
    CALL_FAR(func_11e91e, SLOT_CLOSE, 0x114904);
AT(0x114904)
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x11491A);
AT(0x114918)
    D0 = 0;
AT(0x11491A)
    A2 = mem_read32(A5 - 4);
    unlk(A5);
    RTS();
}

// func_114922: create (name, text1, text2, data size, memory type): a new
// record, open at the data offset; 0 on failure.
#define FUNC_114922_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x114922, 5, ESTIMATED)  /* frame, save A2-A4; name set and not empty -> 0x11493A */ \
    BLOCK(0x114930, 3, CHOSEN)     /* errno = 0x3000, 0; -> 0x114994 */ \
    BLOCK(0x11493A, 1, CHOSEN)     /* the size: call 0x1149A0 */ \
    ENTRY(0x11493E, 2, CHOSEN)     /* allocate: call 0x11BA88 */ \
    ENTRY(0x114944, 2, CHOSEN)     /* none -> 0x114994 */ \
    BLOCK(0x114948, 7, CHOSEN)     /* create into it: call 0x1149AE */ \
    ENTRY(0x11495E, 3, CHOSEN)     /* made -> 0x114986 */ \
    BLOCK(0x114966, 3, CHOSEN)     /* release: call 0x11BAB4 */ \
    ENTRY(0x114970, 2, CHOSEN)     /* D0 = 0; -> 0x114994 */ \
    BLOCK(0x114986, 2, CHOSEN)     /* mark allocated, D0 = record */ \
    BLOCK(0x114994, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_114922, FUNC_114922_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_114922_BLOCKS);
AT(0x114922)
    link(A5, 0);
    movem_push_l(A7, reglist("a2-a4"));
    A2 = D0;
    A3 = D1;
    if (D0 != 0 && mem_read8(D0) != 0) GOTO(0x11493A);
AT(0x114930)
    guest_set_errno(RECORD_BAD_PATH);
    D0 = 0;
    GOTO(0x114994);
AT(0x11493A)
    CALL(func_1149a0, 0x11493E);
AT(0x11493E)
    D1 = mem_read32(A5 + 16);
    CALL(func_11ba88, 0x114944);
AT(0x114944)
    A4 = test_l(D0);
    if (cc_eq()) GOTO(0x114994);
AT(0x114948)
    push32(A4);
    push32(mem_read32(A5 + 16));
    push32(mem_read32(A5 + 12));
    push32(mem_read32(A5 + 8));
    D0 = A2;
    D1 = A3;
    CALL(func_1149ae, 0x11495E);
AT(0x11495E)
    A7 += 16;
    test_l(D0);
    if (cc_ne()) GOTO(0x114986);
AT(0x114966)
    D0 = 20;
    D1 = A4;
    CALL(func_11bab4, 0x114970);
AT(0x114970)
    D0 = 0;
    GOTO(0x114994);
AT(0x114986)
    mem_write8(A4 + RECORD_FLAGS, bset(mem_read8(A4 + RECORD_FLAGS), RECORD_ALLOCATED_BIT));
    D0 = A4;
AT(0x114994)
    movem_load_l(A5 - 12, reglist("a2-a4"));
    unlk(A5);
    RTS();
}

// func_1149a0: the size of a RecordFile.
#define FUNC_1149A0_BLOCKS(ENTRY, BLOCK) ENTRY(0x1149A0, 2, ESTIMATED) /* D0 = 20, return */
GUEST_FUNCTION(func_1149a0, FUNC_1149A0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1149A0_BLOCKS);
AT(0x1149A0)
    D0 = 20;
    RTS();
}

// func_1149ae: create into a record (name, text1, text2, data size, memory
// type, record): the texts packed (at most 32 and 40 characters), the file
// created with room for header, texts and data, the header (word 0 = 0) and
// both texts written; the record, open at the data offset; 0 on failure.
// The packed texts are made in areas large enough for any text and refused
// when they exceed the 33 and 40 bytes the header layout allows for them;
// the byte the codec reports for an empty text is 0.
namespace {
constexpr s32 CREATE_PATH = -130;  // 129 bytes
constexpr s32 CREATE_PACKED1 = -180;  // 49 bytes: the longest 32-character form
constexpr s32 CREATE_PACKED2 = -242;  // 61 bytes: the longest 40-character form
constexpr s32 CREATE_FRAME = -242;
constexpr u16 CREATE_SAVED = reglist("d2-d4/a2-a4");
}  // namespace
#define FUNC_1149AE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1149AE, 4, ESTIMATED)  /* frame, save; name set and not empty -> 0x1149C6 */ \
    BLOCK(0x1149BC, 3, CHOSEN)     /* errno = 0x3000, 0; -> 0x114B1E */ \
    BLOCK(0x1149C6, 3, CHOSEN)     /* record set -> 0x1149D6 */ \
    BLOCK(0x1149CC, 3, CHOSEN)     /* errno = 0x2A01, 0; -> 0x114B1E */ \
    BLOCK(0x1149D6, 3, CHOSEN)     /* build the path: call 0x1150F2 */ \
    ENTRY(0x1149E0, 2, CHOSEN)     /* 0 -> 0x114B1E */ \
    BLOCK(0x1149E4, 2, CHOSEN)     /* strlen of text 1 */ \
    ENTRY(0x1149EA, 4, CHOSEN)     /* at most 32 into D2; strlen of text 2 */ \
    ENTRY(0x1149F6, 9, CHOSEN)     /* at most 40 into D3; pack text 1: call 0x114E6E */ \
    ENTRY(0x114A12, 9, CHOSEN)     /* p1 into D2; pack text 2: call 0x114E6E */ \
    ENTRY(0x114A2E, 4, CHOSEN)     /* p2 into D3; both fit their areas -> 0x114A44 */ \
    BLOCK(0x114A3A, 3, CHOSEN)     /* errno = 0x2A01, 0; -> 0x114B1E */ \
    BLOCK(0x114A44, 8, CHOSEN)     /* create: call 0x11E95A */ \
    ENTRY(0x114A60, 3, CHOSEN)     /* -1 -> 0x114B0E */ \
    BLOCK(0x114A68, 9, CHOSEN)     /* the header words; write the header: call 0x11EA3C */ \
    ENTRY(0x114A8A, 3, CHOSEN)     /* -1 -> 0x114AFE */ \
    BLOCK(0x114A92, 5, CHOSEN)     /* write text 1: call 0x11EA3C */ \
    ENTRY(0x114AA4, 3, CHOSEN)     /* -1 -> 0x114AFE */ \
    BLOCK(0x114AAC, 5, CHOSEN)     /* write text 2: call 0x11EA3C */ \
    ENTRY(0x114ABE, 3, CHOSEN)     /* -1 -> 0x114AFE */ \
    BLOCK(0x114AC6, 5, CHOSEN)     /* path, memory type, position; D0 = record; -> 0x114B1E */ \
    BLOCK(0x114AFE, 2, CHOSEN)     /* close: call 0x11E91E */ \
    ENTRY(0x114B0A, 1, CHOSEN)     /* -> 0x114B0E */ \
    BLOCK(0x114B0E, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x114B1E, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_1149ae, FUNC_1149AE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1149AE_BLOCKS);
AT(0x1149AE)
    link(A5, CREATE_FRAME);
    movem_push_l(A7, CREATE_SAVED);
    A2 = D0;
    A3 = D1;
    A4 = mem_read32(A5 + 20);
    if (D0 != 0 && mem_read8(D0) != 0) GOTO(0x1149C6);
AT(0x1149BC)
    guest_set_errno(RECORD_BAD_PATH);
    D0 = 0;
    GOTO(0x114B1E);
AT(0x1149C6)
    test_l(A4);
    if (cc_ne()) GOTO(0x1149D6);
AT(0x1149CC)
    guest_set_errno(RECORD_BAD_ARGUMENT);
    D0 = 0;
    GOTO(0x114B1E);
AT(0x1149D6)
    D0 = A2;
    D1 = A5 + CREATE_PATH;
    CALL(func_1150f2, 0x1149E0);
AT(0x1149E0)
    test_l(D0);
    if (cc_eq()) GOTO(0x114B1E);
AT(0x1149E4)
    D0 = A3;
    CALL_FAR(func_11d982, SLOT_STRLEN, 0x1149EA);
AT(0x1149EA)
    D2 = D0 > TEXT1_MAX ? TEXT1_MAX : D0;
    D0 = mem_read32(A5 + 8);
    CALL_FAR(func_11d982, SLOT_STRLEN, 0x1149F6);
AT(0x1149F6)
    D3 = D0 > TEXT2_MAX ? TEXT2_MAX : D0;
    mem_write8(A5 + CREATE_PACKED1, 0);
    push32(CODEC_WIDTH);
    push32(A6 + DATA_PACK_CODE_TABLE);
    push32(D2);
    D0 = A3;
    D1 = A5 + CREATE_PACKED1;
    CALL(func_114e6e, 0x114A12);
AT(0x114A12)
    A7 += 12;
    D2 = D0;
    mem_write8(A5 + CREATE_PACKED2, 0);
    push32(CODEC_WIDTH);
    push32(A6 + DATA_PACK_CODE_TABLE);
    push32(D3);
    D0 = mem_read32(A5 + 8);
    D1 = A5 + CREATE_PACKED2;
    CALL(func_114e6e, 0x114A2E);
AT(0x114A2E)
    A7 += 12;
    D3 = D0;
    if (D2 <= PACKED1_AREA && D3 <= PACKED2_AREA) GOTO(0x114A44);
AT(0x114A3A)
    guest_set_errno(RECORD_BAD_ARGUMENT);
    D0 = 0;
    GOTO(0x114B1E);
AT(0x114A44)
    push32(D2 + HEADER_SIZE + D3 + mem_read32(A5 + 12));
    push32(CREATE_ATTRIBUTES);
    D0 = A5 + CREATE_PATH;
    D1 = MODE_READ_WRITE;
    CALL_FAR(func_11e95a, SLOT_CREATE, 0x114A60);
AT(0x114A60)
    A7 += 8;
    D4 = D0;
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x114B0E);
AT(0x114A68)
    mem_write16(A4 + RECORD_WORD1, HEADER_SIZE);
    mem_write16(A4 + RECORD_WORD2, mem_read16(A4 + RECORD_WORD1) + D2);
    mem_write16(A4 + RECORD_WORD3, mem_read16(A4 + RECORD_WORD2) + D3);
    mem_write16(A4 + RECORD_WORD0, 0);
    push32(HEADER_SIZE);
    D0 = D4;
    D1 = A4 + RECORD_HEADER;
    CALL_FAR(func_11ea3c, SLOT_WRITE, 0x114A8A);
AT(0x114A8A)
    A7 += 4;
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x114AFE);
AT(0x114A92)
    push32(D2);
    D0 = D4;
    D1 = A5 + CREATE_PACKED1;
    CALL_FAR(func_11ea3c, SLOT_WRITE, 0x114AA4);
AT(0x114AA4)
    A7 += 4;
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x114AFE);
AT(0x114AAC)
    push32(D3);
    D0 = D4;
    D1 = A5 + CREATE_PACKED2;
    CALL_FAR(func_11ea3c, SLOT_WRITE, 0x114ABE);
AT(0x114ABE)
    A7 += 4;
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x114AFE);
AT(0x114AC6)
    mem_write32(A4 + RECORD_PATH, D4);
    mem_write16(A4 + RECORD_MEMORY_TYPE, mem_read32(A5 + 16));
    mem_write32(A4 + RECORD_POSITION, mem_read16(A4 + RECORD_WORD3));
    D0 = A4;
    GOTO(0x114B1E);
AT(0x114AFE)
    D0 = D4;
    CALL_FAR(func_11e91e, SLOT_CLOSE, 0x114B0A);
AT(0x114B0A)
    GOTO(0x114B0E);
AT(0x114B0E)
    D0 = 0;
AT(0x114B1E)
    movem_load_l(A5 + CREATE_FRAME - 24, CREATE_SAVED);
    unlk(A5);
    RTS();
}

// func_114b28: open (name, text1, memory type): a new record, open at the
// data offset; 0 on failure.
#define FUNC_114B28_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x114B28, 5, ESTIMATED)  /* frame, save A2-A4; name set and not empty -> 0x114B40 */ \
    BLOCK(0x114B36, 3, CHOSEN)     /* errno = 0x2A01, 0; -> 0x114B90 */ \
    BLOCK(0x114B40, 1, CHOSEN)     /* the size: call 0x114B9A */ \
    ENTRY(0x114B44, 2, CHOSEN)     /* allocate: call 0x11BA88 */ \
    ENTRY(0x114B4A, 2, CHOSEN)     /* none -> 0x114B90 */ \
    BLOCK(0x114B4E, 5, CHOSEN)     /* open into it: call 0x114BA8 */ \
    ENTRY(0x114B60, 3, CHOSEN)     /* opened -> 0x114B82 */ \
    BLOCK(0x114B68, 3, CHOSEN)     /* release: call 0x11BAB4 */ \
    ENTRY(0x114B72, 2, CHOSEN)     /* D0 = 0; -> 0x114B90 */ \
    BLOCK(0x114B82, 2, CHOSEN)     /* mark allocated, D0 = record */ \
    BLOCK(0x114B90, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_114b28, FUNC_114B28_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_114B28_BLOCKS);
AT(0x114B28)
    link(A5, 0);
    movem_push_l(A7, reglist("a2-a4"));
    A2 = D0;
    A3 = D1;
    if (D0 != 0 && mem_read8(D0) != 0) GOTO(0x114B40);
AT(0x114B36)
    guest_set_errno(RECORD_BAD_ARGUMENT);
    D0 = 0;
    GOTO(0x114B90);
AT(0x114B40)
    CALL(func_114b9a, 0x114B44);
AT(0x114B44)
    D1 = mem_read32(A5 + 8);
    CALL(func_11ba88, 0x114B4A);
AT(0x114B4A)
    A4 = test_l(D0);
    if (cc_eq()) GOTO(0x114B90);
AT(0x114B4E)
    push32(A4);
    push32(mem_read32(A5 + 8));
    D0 = A2;
    D1 = A3;
    CALL(func_114ba8, 0x114B60);
AT(0x114B60)
    A7 += 8;
    test_l(D0);
    if (cc_ne()) GOTO(0x114B82);
AT(0x114B68)
    D0 = 20;
    D1 = A4;
    CALL(func_11bab4, 0x114B72);
AT(0x114B72)
    D0 = 0;
    GOTO(0x114B90);
AT(0x114B82)
    mem_write8(A4 + RECORD_FLAGS, bset(mem_read8(A4 + RECORD_FLAGS), RECORD_ALLOCATED_BIT));
    D0 = A4;
AT(0x114B90)
    movem_load_l(A5 - 12, reglist("a2-a4"));
    unlk(A5);
    RTS();
}

// func_114b9a: the size of a RecordFile.
#define FUNC_114B9A_BLOCKS(ENTRY, BLOCK) ENTRY(0x114B9A, 2, ESTIMATED) /* D0 = 20, return */
GUEST_FUNCTION(func_114b9a, FUNC_114B9A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_114B9A_BLOCKS);
AT(0x114B9A)
    D0 = 20;
    RTS();
}

// func_114ba8: open into a record (name, text1, memory type, record): the
// header read, the first stored text compared with text1 unless text1 is
// the skip text, the checksum checked (a mismatch sets errno 0x3001 and the
// open goes on). The record at the data offset; 0 on failure.
namespace {
constexpr s32 OPEN_PATH = -130;  // 129 bytes
constexpr s32 OPEN_TEXT = -164;  // 33 bytes: the first stored text with its NUL
constexpr u16 OPEN_SAVED = reglist("d2/a2-a4");
}  // namespace
#define FUNC_114BA8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x114BA8, 5, ESTIMATED)  /* frame, save; name, record set -> 0x114BC2 */ \
    BLOCK(0x114BB8, 3, CHOSEN)     /* errno = 0x2A01, 0; -> 0x114C90 */ \
    BLOCK(0x114BC2, 3, CHOSEN)     /* build the path: call 0x1150F2 */ \
    ENTRY(0x114BCC, 2, CHOSEN)     /* 0 -> 0x114C90 */ \
    BLOCK(0x114BD0, 3, CHOSEN)     /* open: call 0x11E908 */ \
    ENTRY(0x114BDA, 3, CHOSEN)     /* -1 -> 0x114C76 */ \
    BLOCK(0x114BE2, 6, CHOSEN)     /* path, memory type; read the header: call 0x11EA02 */ \
    ENTRY(0x114BF8, 3, CHOSEN)     /* -1 -> 0x114C66 */ \
    BLOCK(0x114C00, 3, CHOSEN)     /* strcmp with the skip text */ \
    ENTRY(0x114C0A, 2, CHOSEN)     /* equal -> 0x114C78 */ \
    BLOCK(0x114C0E, 3, CHOSEN)     /* the first stored text: call 0x114DC4 */ \
    ENTRY(0x114C18, 2, CHOSEN)     /* -1 -> 0x114C52 */ \
    BLOCK(0x114C1E, 3, CHOSEN)     /* strcmp with it */ \
    ENTRY(0x114C28, 2, CHOSEN)     /* equal -> 0x114C78 */ \
    BLOCK(0x114C52, 3, CHOSEN)     /* errno not 0 -> 0x114C66 */ \
    BLOCK(0x114C5C, 1, CHOSEN)     /* errno = 0x3005 */ \
    BLOCK(0x114C66, 2, CHOSEN)     /* close: call 0x11E91E */ \
    ENTRY(0x114C6C, 1, CHOSEN)     /* -> 0x114C76 */ \
    BLOCK(0x114C76, 1, CHOSEN)     /* D0 = 0; -> 0x114C90 */ \
    BLOCK(0x114C78, 2, CHOSEN)     /* checksum: call 0x114D52 */ \
    ENTRY(0x114C7E, 3, CHOSEN)     /* equal to word 0's low 14 bits -> 0x114C8A */ \
    BLOCK(0x114C86, 1, CHOSEN)     /* errno = 0x3001 */ \
    BLOCK(0x114C8A, 2, CHOSEN)     /* position = word 3, D0 = record */ \
    BLOCK(0x114C90, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_114ba8, FUNC_114BA8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_114BA8_BLOCKS);
AT(0x114BA8)
    link(A5, OPEN_TEXT);
    movem_push_l(A7, OPEN_SAVED);
    A2 = D0;
    A3 = D1;
    A4 = mem_read32(A5 + 12);
    if (D0 != 0 && mem_read8(D0) != 0 && A4 != 0) GOTO(0x114BC2);
AT(0x114BB8)
    guest_set_errno(RECORD_BAD_ARGUMENT);
    D0 = 0;
    GOTO(0x114C90);
AT(0x114BC2)
    D0 = A2;
    D1 = A5 + OPEN_PATH;
    CALL(func_1150f2, 0x114BCC);
AT(0x114BCC)
    test_l(D0);
    if (cc_eq()) GOTO(0x114C90);
AT(0x114BD0)
    D0 = A5 + OPEN_PATH;
    D1 = MODE_READ_WRITE;
    CALL_FAR(func_11e908, SLOT_OPEN, 0x114BDA);
AT(0x114BDA)
    D2 = D0;
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x114C76);
AT(0x114BE2)
    mem_write32(A4 + RECORD_PATH, D2);
    mem_write16(A4 + RECORD_MEMORY_TYPE, mem_read32(A5 + 8));
    push32(HEADER_SIZE);
    D0 = D2;
    D1 = A4 + RECORD_HEADER;
    CALL_FAR(func_11ea02, SLOT_READ, 0x114BF8);
AT(0x114BF8)
    A7 += 4;
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x114C66);
AT(0x114C00)
    D0 = A3;
    D1 = SKIP_TEXT;
    CALL_FAR(func_11d90e, SLOT_STRCMP, 0x114C0A);
AT(0x114C0A)
    test_l(D0);
    if (cc_eq()) GOTO(0x114C78);
AT(0x114C0E)
    D0 = A4;
    D1 = A5 + OPEN_TEXT;
    CALL(func_114dc4, 0x114C18);
AT(0x114C18)
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x114C52);
AT(0x114C1E)
    D0 = A3;
    D1 = A5 + OPEN_TEXT;
    CALL_FAR(func_11d90e, SLOT_STRCMP, 0x114C28);
AT(0x114C28)
    test_l(D0);
    if (cc_eq()) GOTO(0x114C78);
AT(0x114C52)
    test_l(guest_errno());
    if (cc_ne()) GOTO(0x114C66);
AT(0x114C5C)
    guest_set_errno(RECORD_WRONG_TEXT);
AT(0x114C66)
    D0 = D2;
    CALL_FAR(func_11e91e, SLOT_CLOSE, 0x114C6C);
AT(0x114C6C)
    GOTO(0x114C76);
AT(0x114C76)
    D0 = 0;
    GOTO(0x114C90);
AT(0x114C78)
    D0 = A4;
    CALL(func_114d52, 0x114C7E);
AT(0x114C7E)
    cmp_w(D0, mem_read16(A4 + RECORD_WORD0) & 0x3FFF);
    if (cc_eq()) GOTO(0x114C8A);
AT(0x114C86)
    guest_set_errno(RECORD_BAD_CHECKSUM);
AT(0x114C8A)
    mem_write32(A4 + RECORD_POSITION, mem_read16(A4 + RECORD_WORD3));
    D0 = A4;
AT(0x114C90)
    movem_load_l(A5 + OPEN_TEXT - 16, OPEN_SAVED);
    unlk(A5);
    RTS();
}

// func_114c9e: block read (record, buffer, count) at the record's position;
// the bytes read (0 at the end of the file), the position moved by them;
// -1 on failure. The body is func_114cf8's, with the read binding's slot.
#define FUNC_114C9E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x114C9E, 4, ESTIMATED)  /* frame, save A2-A3, A3 = the read slot; -> 0x114D06 */
GUEST_FUNCTION(func_114c9e, FUNC_114C9E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_114C9E_BLOCKS);
AT(0x114C9E)
    link(A5, 0);
    movem_push_l(A7, reglist("d2/a2-a3"));
    A3 = A6 + SLOT_READ;
    JUMP_AT(func_114cf8, 0x114D06);
}

// func_114cf8: block write (record, buffer, count): as the block read, with
// the write binding's slot.
#define FUNC_114CF8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x114CF8, 3, ESTIMATED)  /* frame, save A2-A3, A3 = the write slot */ \
    ENTRY(0x114D06, 3, CHOSEN)     /* A2 = record, D2 = buffer; record set -> 0x114D16 */ \
    BLOCK(0x114D0C, 3, CHOSEN)     /* errno = 0x3002, -1; -> 0x114D48 */ \
    BLOCK(0x114D16, 4, CHOSEN)     /* seek to the position: call 0x11EA6C */ \
    ENTRY(0x114D24, 3, CHOSEN)     /* -1 -> 0x114D48 */ \
    BLOCK(0x114D2C, 4, CHOSEN)     /* read or write: call through the slot in A3 */ \
    ENTRY(0x114D38, 3, CHOSEN)     /* -1 -> 0x114D48 */ \
    BLOCK(0x114D40, 1, CHOSEN)     /* position += bytes moved */ \
    BLOCK(0x114D48, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_114cf8, FUNC_114CF8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_114CF8_BLOCKS);
AT(0x114CF8)
    link(A5, 0);
    movem_push_l(A7, reglist("d2/a2-a3"));
    A3 = A6 + SLOT_WRITE;
AT(0x114D06)
    A2 = D0;
    D2 = D1;
    test_l(D0);
    if (cc_ne()) GOTO(0x114D16);
AT(0x114D0C)
    guest_set_errno(RECORD_NO_RECORD);
    D0 = FAILED;
    GOTO(0x114D48);
AT(0x114D16)
    push32(SEEK_FROM_START);
    D0 = mem_read32(A2 + RECORD_PATH);
    D1 = mem_read32(A2 + RECORD_POSITION);
    CALL_FAR(func_11ea6c, SLOT_SEEK, 0x114D24);
AT(0x114D24)
    A7 += 4;
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x114D48);
AT(0x114D2C)
    push32(mem_read32(A5 + 8));
    D0 = mem_read32(A2 + RECORD_PATH);
    D1 = D2;
    CALL_PTR(A3, 0x114D38);
AT(0x114D38)
    A7 += 4;
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x114D48);
AT(0x114D40)
    mem_write32(A2 + RECORD_POSITION, mem_read32(A2 + RECORD_POSITION) + D0);
AT(0x114D48)
    movem_load_l(A5 - 12, reglist("d2/a2-a3"));
    unlk(A5);
    RTS();
}

// func_114d52: the checksum (record): the sum of the bytes from word 1's
// offset to the end, read 256 at a time, AND 0x3FFF in D0's low word (its
// high word as the last read left it); 0 for a NULL record or a failed seek.
#define FUNC_114D52_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x114D52, 4, ESTIMATED)  /* frame, save D2-D3/A0/A2; record set -> 0x114D64 */ \
    BLOCK(0x114D60, 1, CHOSEN)     /* D0 = 0; -> 0x114DB6 */ \
    BLOCK(0x114D64, 4, CHOSEN)     /* seek to word 1: call 0x11EA6C */ \
    ENTRY(0x114D74, 3, CHOSEN)     /* not -1 -> 0x114D7E */ \
    BLOCK(0x114D7A, 1, CHOSEN)     /* D0 = 0; -> 0x114DB6 */ \
    BLOCK(0x114D7E, 1, CHOSEN)     /* sum = 0 */ \
    ENTRY(0x114D80, 4, CHOSEN)     /* read 256 bytes: call 0x11EA02 */ \
    ENTRY(0x114D8E, 3, CHOSEN)     /* none -> 0x114DB0 */ \
    BLOCK(0x114D94, 2, CHOSEN)     /* A0 = buffer, D2 = count - 1 */ \
    ENTRY(0x114D9A, 4, CHOSEN)     /* add a byte; more -> 0x114D9A */ \
    BLOCK(0x114DA4, 1, CHOSEN)     /* -> 0x114D80 */ \
    BLOCK(0x114DB0, 2, CHOSEN)     /* D0's low word = sum AND 0x3FFF */ \
    BLOCK(0x114DB6, 3, CHOSEN)     /* restore, unlink, return */
namespace {
constexpr s32 CHECKSUM_BUFFER = -256;
constexpr u16 CHECKSUM_SAVED = reglist("d2-d3/a0/a2");
}  // namespace
GUEST_FUNCTION(func_114d52, FUNC_114D52_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_114D52_BLOCKS);
AT(0x114D52)
    link(A5, CHECKSUM_BUFFER);
    movem_push_l(A7, CHECKSUM_SAVED);
    A2 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x114D64);
AT(0x114D60)
    D0 = 0;
    GOTO(0x114DB6);
AT(0x114D64)
    push32(SEEK_FROM_START);
    D0 = mem_read32(A2 + RECORD_PATH);
    D1 = mem_read16(A2 + RECORD_WORD1);
    CALL_FAR(func_11ea6c, SLOT_SEEK, 0x114D74);
AT(0x114D74)
    A7 += 4;
    cmp_l(D0, FAILED);
    if (cc_ne()) GOTO(0x114D7E);
AT(0x114D7A)
    D0 = 0;
    GOTO(0x114DB6);
AT(0x114D7E)
    D3 = 0;
AT(0x114D80)
    push32(256);
    D0 = mem_read32(A2 + RECORD_PATH);
    D1 = A5 + CHECKSUM_BUFFER;
    CALL_FAR(func_11ea02, SLOT_READ, 0x114D8E);
AT(0x114D8E)
    A7 += 4;
    test_l(D0);
    if (cc_le()) GOTO(0x114DB0);
AT(0x114D94)
    A0 = A5 + CHECKSUM_BUFFER;
    D2 = D0 - 1;
AT(0x114D9A)
    D1 = mem_read8(postinc(A0, 1));
    D3 += D1;
    if (dbra(D2)) LOOP(0x114D9A);
AT(0x114DA4)
    LOOP(0x114D80);
AT(0x114DB0)
    set_w(D0, D3 & 0x3FFF);
AT(0x114DB6)
    movem_load_l(A5 + CHECKSUM_BUFFER - 16, CHECKSUM_SAVED);
    unlk(A5);
    RTS();
}

// func_114dc4: read the first text (record, buffer): the packed first text
// read from word 1's offset and unpacked into the buffer with a NUL; an
// empty or unreadable text gives an empty buffer. 0; -1 on failure,
// including a stored text of 32 bytes or more (or a negative length) and
// one that unpacks to more than 32 characters: the caller's buffer holds 33.
namespace {
constexpr s32 FIRST_PACKED = -32;     // 32 bytes, the byte behind the text set to 0 (room for 31 and it)
constexpr s32 FIRST_UNPACKED = -96;   // 64 bytes: what 31 packed bytes can unpack to
constexpr u16 FIRST_SAVED = reglist("d2/a2-a3");
}  // namespace
#define FUNC_114DC4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x114DC4, 5, ESTIMATED)  /* frame, save; record set -> 0x114DDA */ \
    BLOCK(0x114DD2, 2, CHOSEN)     /* errno = 0x3002; -> 0x114DE6 */ \
    BLOCK(0x114DDA, 2, CHOSEN)     /* buffer set -> 0x114DEA */ \
    BLOCK(0x114DE0, 1, CHOSEN)     /* errno = 0x2A01 */ \
    BLOCK(0x114DE6, 1, CHOSEN)     /* D0 = -1; -> 0x114E64 */ \
    BLOCK(0x114DEA, 4, CHOSEN)     /* seek to word 1: call 0x11EA6C */ \
    ENTRY(0x114DFA, 3, CHOSEN)     /* -1 -> 0x114E64 */ \
    BLOCK(0x114E02, 3, CHOSEN)     /* D2 = word 2 - word 1; 0 -> 0x114E5E */ \
    BLOCK(0x114E0A, 2, CHOSEN)     /* below 32 -> 0x114E12 */ \
    BLOCK(0x114E0E, 1, CHOSEN)     /* D0 = -1; -> 0x114E64 */ \
    BLOCK(0x114E12, 4, CHOSEN)     /* read D2 bytes: call 0x11EA02 */ \
    ENTRY(0x114E20, 3, CHOSEN)     /* none -> 0x114E5E */ \
    BLOCK(0x114E26, 6, CHOSEN)     /* the NUL behind them; unpack: call 0x114F9E */ \
    ENTRY(0x114E3C, 3, CHOSEN)     /* not above 32 -> 0x114E48 */ \
    BLOCK(0x114E44, 1, CHOSEN)     /* D0 = -1; -> 0x114E64 */ \
    BLOCK(0x114E48, 3, CHOSEN)     /* the NUL; strcpy into the buffer */ \
    ENTRY(0x114E58, 1, CHOSEN)     /* D0 = 0; -> 0x114E64 */ \
    BLOCK(0x114E5E, 2, CHOSEN)     /* buffer[0] = 0, D0 = 0 */ \
    BLOCK(0x114E64, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_114dc4, FUNC_114DC4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_114DC4_BLOCKS);
AT(0x114DC4)
    link(A5, FIRST_UNPACKED);
    movem_push_l(A7, FIRST_SAVED);
    A2 = D0;
    A3 = D1;
    test_l(D0);
    if (cc_ne()) GOTO(0x114DDA);
AT(0x114DD2)
    guest_set_errno(RECORD_NO_RECORD);
    GOTO(0x114DE6);
AT(0x114DDA)
    test_l(A3);
    if (cc_ne()) GOTO(0x114DEA);
AT(0x114DE0)
    guest_set_errno(RECORD_BAD_ARGUMENT);
AT(0x114DE6)
    D0 = FAILED;
    GOTO(0x114E64);
AT(0x114DEA)
    push32(SEEK_FROM_START);
    D0 = mem_read32(A2 + RECORD_PATH);
    D1 = mem_read16(A2 + RECORD_WORD1);
    CALL_FAR(func_11ea6c, SLOT_SEEK, 0x114DFA);
AT(0x114DFA)
    A7 += 4;
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x114E64);
AT(0x114E02)
    D2 = test_l(mem_read16(A2 + RECORD_WORD2) - mem_read16(A2 + RECORD_WORD1));
    if (cc_eq()) GOTO(0x114E5E);
AT(0x114E0A)
    cmp_l(D2, STORED1_LIMIT);
    if (cc_cs()) GOTO(0x114E12);  // unsigned: a negative length is refused too
AT(0x114E0E)
    D0 = FAILED;
    GOTO(0x114E64);
AT(0x114E12)
    push32(D2);
    D0 = mem_read32(A2 + RECORD_PATH);
    D1 = A5 + FIRST_PACKED;
    CALL_FAR(func_11ea02, SLOT_READ, 0x114E20);
AT(0x114E20)
    A7 += 4;
    test_l(D0);
    if (cc_le()) GOTO(0x114E5E);
AT(0x114E26)
    mem_write8(A5 + FIRST_PACKED + D2, 0);
    push32(CODEC_WIDTH);
    push32(A6 + DATA_PACK_CODE_TABLE);
    push32(D2);
    D0 = A5 + FIRST_PACKED;
    D1 = A5 + FIRST_UNPACKED;
    CALL(func_114f9e, 0x114E3C);
AT(0x114E3C)
    A7 += 12;
    cmp_l(D0, UNPACKED1_MAX);
    if (cc_ls()) GOTO(0x114E48);
AT(0x114E44)
    D0 = FAILED;
    GOTO(0x114E64);
AT(0x114E48)
    mem_write8(A5 + FIRST_UNPACKED + D0, 0);
    D0 = A3;
    D1 = A5 + FIRST_UNPACKED;
    CALL_FAR(func_11d9a0, SLOT_STRCPY, 0x114E58);
AT(0x114E58)
    D0 = 0;
    GOTO(0x114E64);
AT(0x114E5E)
    mem_write8(A3, 0);
    D0 = 0;
AT(0x114E64)
    movem_load_l(A5 + FIRST_UNPACKED - 12, FIRST_SAVED);
    unlk(A5);
    RTS();
}

// func_1150f2: build the path (name, output): the name as it is when it
// begins with '/', else behind the default directory; every byte a '.' or
// of the path classes of CtypeTable; the default extension added to a name
// without a dot, an extension other than the two accepted ones replaced.
// The output; 0 with errno 0x3000 for a refused byte (0x80 and above too,
// which the table does not cover) or a path of more than 128 characters.
namespace {
constexpr u16 PATH_SAVED = reglist("a2-a4");
}  // namespace
#define FUNC_1150F2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1150F2, 5, ESTIMATED)  /* frame, save; fits 128 characters -> 0x115102 */ \
    BLOCK(0x1150FE, 1, CHOSEN)     /* -> 0x115180 */ \
    BLOCK(0x115102, 2, CHOSEN)     /* no leading '/' -> 0x115112 */ \
    BLOCK(0x115106, 3, CHOSEN)     /* clear the output; strcat the name */ \
    ENTRY(0x11510E, 1, CHOSEN)     /* -> 0x115120 */ \
    BLOCK(0x115112, 3, CHOSEN)     /* strcpy the default directory */ \
    ENTRY(0x115118, 3, CHOSEN)     /* strcat the name */ \
    ENTRY(0x115120, 2, CHOSEN)     /* A2 = output, no dot yet */ \
    ENTRY(0x115124, 3, CHOSEN)     /* the byte; NUL -> 0x115140 */ \
    BLOCK(0x11512A, 2, CHOSEN)     /* not a dot -> 0x115132 */ \
    BLOCK(0x11512E, 2, CHOSEN)     /* remember the dot; -> 0x115124 */ \
    BLOCK(0x115132, 4, CHOSEN)     /* a path class -> 0x115124; else -> 0x115180 */ \
    BLOCK(0x115140, 2, CHOSEN)     /* a dot seen -> 0x115152 */ \
    BLOCK(0x115144, 3, CHOSEN)     /* room for it -> 0x11514A, else -> 0x115180; */ \
    BLOCK(0x11514A, 2, CHOSEN)     /* strcat the default extension */ \
    ENTRY(0x11514E, 1, CHOSEN)     /* -> 0x115178 */ \
    BLOCK(0x115152, 3, CHOSEN)     /* strcmp with the first accepted extension */ \
    ENTRY(0x115158, 2, CHOSEN)     /* equal -> 0x115178 */ \
    BLOCK(0x11515C, 3, CHOSEN)     /* strcmp with the second */ \
    ENTRY(0x115162, 2, CHOSEN)     /* equal -> 0x115178 */ \
    BLOCK(0x115166, 3, CHOSEN)     /* room for the replacement -> 0x115170, else -> 0x115180 */ \
    BLOCK(0x115170, 3, CHOSEN)     /* strcpy the replacement behind the dot */ \
    ENTRY(0x115176, 1, CHOSEN)     /* fall through */ \
    BLOCK(0x115178, 2, CHOSEN)     /* D0 = output; -> 0x11518A */ \
    BLOCK(0x115180, 3, CHOSEN)     /* errno = 0x3000, D0 = 0 */ \
    BLOCK(0x11518A, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_1150f2, FUNC_1150F2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1150F2_BLOCKS);
AT(0x1150F2)
    link(A5, 0);
    movem_push_l(A7, PATH_SAVED);
    A2 = D0;
    A3 = D1;
    {
        const u32 prefix = mem_read8(A2) == '/' ? 0 : guest_text_length(DEFAULT_DIRECTORY, PATH_MAX_CHARS);
        if (prefix + guest_text_length(A2, PATH_MAX_CHARS) <= PATH_MAX_CHARS) GOTO(0x115102);
    }
AT(0x1150FE)
    GOTO(0x115180);
AT(0x115102)
    cmp_b(mem_read8(A2), '/');
    if (cc_ne()) GOTO(0x115112);
AT(0x115106)
    mem_write8(A3, 0);
    D0 = A3;
    D1 = A2;
    CALL_FAR(func_11d9bc, SLOT_STRCAT, 0x11510E);
AT(0x11510E)
    GOTO(0x115120);
AT(0x115112)
    D0 = A3;
    D1 = DEFAULT_DIRECTORY;
    CALL_FAR(func_11d9a0, SLOT_STRCPY, 0x115118);
AT(0x115118)
    D0 = A3;
    D1 = A2;
    CALL_FAR(func_11d9bc, SLOT_STRCAT, 0x115120);
AT(0x115120)
    A2 = A3;
    A4 = 0;
AT(0x115124)
    D0 = mem_read8(postinc(A2, 1));
    if (D0 == 0) GOTO(0x115140);
AT(0x11512A)
    if (D0 != '.') GOTO(0x115132);
AT(0x11512E)
    A4 = A2 - 1;
    LOOP(0x115124);
AT(0x115132)
    // A byte of 0x80 and above would index the 128 bytes in front of the
    // table (a signed index): refused.
    if (D0 < 0x80 && (mem_read8(guest_ctype_address(D0)) & CTYPE_PATH_CLASSES) != 0) LOOP(0x115124);
    GOTO(0x115180);
AT(0x115140)
    test_l(A4);
    if (cc_ne()) GOTO(0x115152);
AT(0x115144)
    if (guest_text_length(A3, PATH_MAX_CHARS) + guest_text_length(DEFAULT_EXTENSION, PATH_MAX_CHARS) <= PATH_MAX_CHARS)
        GOTO(0x11514A);
    GOTO(0x115180);
AT(0x11514A)
    D0 = A3;
    D1 = DEFAULT_EXTENSION;
    CALL_FAR(func_11d9bc, SLOT_STRCAT, 0x11514E);
AT(0x11514E)
    GOTO(0x115178);
AT(0x115152)
    D0 = A4 + 1;
    D1 = ACCEPTED_EXTENSION_1;
    CALL_FAR(func_11d90e, SLOT_STRCMP, 0x115158);
AT(0x115158)
    test_l(D0);
    if (cc_eq()) GOTO(0x115178);
AT(0x11515C)
    D0 = A4 + 1;
    D1 = ACCEPTED_EXTENSION_2;
    CALL_FAR(func_11d90e, SLOT_STRCMP, 0x115162);
AT(0x115162)
    test_l(D0);
    if (cc_eq()) GOTO(0x115178);
AT(0x115166)
    if (A4 + 1 - A3 + guest_text_length(REPLACEMENT_EXTENSION, PATH_MAX_CHARS) <= PATH_MAX_CHARS) GOTO(0x115170);
    GOTO(0x115180);
AT(0x115170)
    D0 = A4 + 1;
    D1 = REPLACEMENT_EXTENSION;
    CALL_FAR(func_11d9a0, SLOT_STRCPY, 0x115176);
AT(0x115176)
AT(0x115178)
    D0 = A3;
    GOTO(0x11518A);
AT(0x115180)
    guest_set_errno(RECORD_BAD_PATH);
    D0 = 0;
AT(0x11518A)
    movem_load_l(A5 - 12, PATH_SAVED);
    unlk(A5);
    RTS();
}
