// The sound-file loader: an AIFF file of CD-i ADPCM sound groups (128 bytes,
// 18 to a 2304-byte block) becomes a filled sound map of the audio device.
// The file is found by its name, or behind the directory an environment
// variable names; it is read with the IFF reader, its rate, sample size and
// channel count must be one of the six ADPCM codings, and its data is laid
// out either as blocks back to back or in 2324-byte sector units (a block,
// then 20 bytes that are not sound).
//
// SoundFileRecord (24 bytes): +0 copy of the name, +4 the sound-data buffer,
// +8 sound-data bytes, +12 coding value 0-5, +16 blocks, +20 sound groups.
//
// Coding values: 8-bit 37800 Hz mono 0, stereo 1; 4-bit 37800 Hz mono 2,
// stereo 3; 4-bit 18900 Hz mono 4, stereo 5. The value goes to SM_Creat as
// it is. The audio device reads SM_Creat's coding byte as the XA coding
// byte, and the two agree for 2, 4 and 5 only; both stay as they are, and a
// load that passes 0, 1 or 3 is logged.
//
// Calls: getenv, strlen, strcpy, strcat, memcpy, multiply, divide, the double
// compare and the open, close, read and lseek bindings through far-call
// slots; the IFF reader, SM_Creat 0x11C1F4, the map header 0x11C260 and the
// typed memory 0x11BA88 / 0x11BAB4 directly.
#include "guest/main_data_area.h"
#include "host/log.h"

#include <string>

namespace {

constexpr u32 SOUND_NAME = 0, SOUND_DATA = 4, SOUND_BYTES = 8, SOUND_CODING = 12, SOUND_BLOCKS = 16;
constexpr u32 SOUND_GROUPS = 20, SOUND_RECORD_SIZE = 24;

constexpr u32 INFO_CHANNELS = 0, INFO_SAMPLE_SIZE = 6, INFO_RATE = 8, INFO_SIZE = 28;
constexpr u32 RATE_37800_HIGH = 0x40E27500, RATE_18900_HIGH = 0x40D27500;  // low longs 0
constexpr u32 ID_AIFF = 0x41494646;

constexpr u32 SECTOR_UNIT = 2324, UNIT_TAIL = 20, BLOCK_BYTES = 2304, BLOCK_GROUPS = 18;
constexpr u32 PATH_BUFFER_CHARS = 79;  // the load's 80-byte path buffer
constexpr u32 SOUND_DIRECTORY_VARIABLE = 0x1144AE;  // guest string: the variable's name
constexpr u32 SEPARATOR = 0x1144B6;                 // guest string "/"

constexpr u32 LOADER_BAD_ARGUMENT = 0x2A01;
constexpr u32 LOADER_NOT_AIFF = 0x3803;
constexpr u32 FAILED = 0xFFFFFFFF;

constexpr s32 SLOT_GETENV = -9650, SLOT_STRLEN = -9782, SLOT_STRCPY = -9722, SLOT_STRCAT = -9644;
constexpr s32 SLOT_MEMCPY = -9620, SLOT_MULTIPLY = -9758, SLOT_DIVIDE = -9632, SLOT_DOUBLE_COMPARE = -9638;
constexpr s32 SLOT_OPEN = -9998, SLOT_CLOSE = -10082, SLOT_READ = -9944, SLOT_SEEK = -9626;

std::string loader_text(u32 at) {
    std::string s;
    for (u32 n = 0; n <= PATH_BUFFER_CHARS && mem_read8(at + n) != 0; n++) s += static_cast<char>(mem_read8(at + n));
    return s;
}

}  // namespace

// func_1143ca: load (audio path, file name, sector-layout flag): the new
// sound map's id, or -1. A path that would not fit the 80-byte buffer is
// refused (0x2A01) before any file access. D2 = audio path, A2 = name, A3 =
// the record.
namespace {
constexpr s32 LOAD_PATH = -80, LOAD_DIRECTORY = -84, LOAD_MAP_BUFFER = -88, LOAD_MAP_ID = -92;
constexpr s32 LOAD_FRAME = -92;
constexpr u16 LOAD_SAVED = reglist("d2/a2-a3");
}  // namespace
#define FUNC_1143CA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1143CA, 6, ESTIMATED)  /* frame, save; name set and not empty -> 0x1143E4 */ \
    BLOCK(0x1143DC, 2, CHOSEN)     /* errno = 0x2A01; -> 0x1144A4 */ \
    BLOCK(0x1143E4, 2, CHOSEN)     /* a leading '/' -> 0x11441E */ \
    BLOCK(0x1143EA, 2, CHOSEN)     /* getenv */ \
    ENTRY(0x1143F2, 3, CHOSEN)     /* not set -> 0x11441E; too long -> 0x11449E */ \
    BLOCK(0x1143FA, 3, CHOSEN)     /* strcpy the directory */ \
    ENTRY(0x114402, 3, CHOSEN)     /* strcat "/" */ \
    ENTRY(0x11440A, 3, CHOSEN)     /* strcat the name */ \
    ENTRY(0x114412, 1, CHOSEN)     /* -> 0x114430 */ \
    BLOCK(0x11441E, 3, CHOSEN)     /* too long -> 0x11449E; strcpy the name */ \
    ENTRY(0x11442C, 1, CHOSEN)     /* fall through */ \
    BLOCK(0x114430, 4, CHOSEN)     /* read and check: call 0x1144B8 */ \
    ENTRY(0x11443A, 3, CHOSEN)     /* none -> 0x1144A4 */ \
    BLOCK(0x114440, 6, CHOSEN)     /* SM_Creat: call 0x11C1F4 */ \
    ENTRY(0x114456, 3, CHOSEN)     /* -1 -> 0x114490 */ \
    BLOCK(0x11445E, 4, CHOSEN)     /* fill the map: call 0x1147BC */ \
    ENTRY(0x11446C, 3, CHOSEN)     /* -1 -> 0x114490 */ \
    BLOCK(0x114474, 2, CHOSEN)     /* release the record: call 0x114812 */ \
    ENTRY(0x11447A, 2, CHOSEN)     /* D0 = the id; -> 0x1144A6 */ \
    BLOCK(0x114490, 2, CHOSEN)     /* release the record: call 0x114812 */ \
    ENTRY(0x114496, 1, CHOSEN)     /* -> 0x1144A4 */ \
    BLOCK(0x11449E, 1, CHOSEN)     /* errno = 0x2A01 */ \
    BLOCK(0x1144A4, 1, CHOSEN)     /* D0 = -1 */ \
    BLOCK(0x1144A6, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_1143ca, FUNC_1143CA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1143CA_BLOCKS);
AT(0x1143CA)
    link(A5, LOAD_FRAME);
    movem_push_l(A7, LOAD_SAVED);
    D2 = D0;
    A2 = D1;
    if (D1 != 0 && mem_read8(D1) != 0) GOTO(0x1143E4);
AT(0x1143DC)
    guest_set_errno(LOADER_BAD_ARGUMENT);
    GOTO(0x1144A4);
AT(0x1143E4)
    cmp_b(mem_read8(A2), '/');
    if (cc_eq()) GOTO(0x11441E);
AT(0x1143EA)
    D0 = SOUND_DIRECTORY_VARIABLE;
    CALL_FAR(func_11c95c, SLOT_GETENV, 0x1143F2);
AT(0x1143F2)
    mem_write32(A5 + LOAD_DIRECTORY, D0);
    test_l(D0);
    if (cc_eq()) GOTO(0x11441E);
    if (guest_text_length(D0, PATH_BUFFER_CHARS) + guest_text_length(SEPARATOR, PATH_BUFFER_CHARS) +
            guest_text_length(A2, PATH_BUFFER_CHARS) >
        PATH_BUFFER_CHARS)
        GOTO(0x11449E);
AT(0x1143FA)
    D0 = A5 + LOAD_PATH;
    D1 = mem_read32(A5 + LOAD_DIRECTORY);
    CALL_FAR(func_11d9a0, SLOT_STRCPY, 0x114402);
AT(0x114402)
    D0 = A5 + LOAD_PATH;
    D1 = SEPARATOR;
    CALL_FAR(func_11d9bc, SLOT_STRCAT, 0x11440A);
AT(0x11440A)
    D0 = A5 + LOAD_PATH;
    D1 = A2;
    CALL_FAR(func_11d9bc, SLOT_STRCAT, 0x114412);
AT(0x114412)
    GOTO(0x114430);
AT(0x11441E)
    if (guest_text_length(A2, PATH_BUFFER_CHARS) > PATH_BUFFER_CHARS) GOTO(0x11449E);
    D0 = A5 + LOAD_PATH;
    D1 = A2;
    CALL_FAR(func_11d9a0, SLOT_STRCPY, 0x11442C);
AT(0x11442C)
AT(0x114430)
    D0 = A5 + LOAD_PATH;
    D1 = mem_read32(A5 + 8);
    CALL(func_1144b8, 0x11443A);
AT(0x11443A)
    A3 = test_l(D0);
    if (cc_eq()) GOTO(0x1144A4);
AT(0x114440)
    {
        const u32 coding = mem_read32(A3 + SOUND_CODING);
        if (coding == 0 || coding == 1 || coding == 3)
            log_print(LOG_NORMAL, "sound file %s: coding value %u, which the audio device reads as another coding",
                      loader_text(A5 + LOAD_PATH).c_str(), coding);
    }
    push32(A5 + LOAD_MAP_BUFFER);
    push32(mem_read32(A3 + SOUND_GROUPS));
    D0 = D2;
    D1 = mem_read32(A3 + SOUND_CODING);
    CALL(func_11c1f4, 0x114456);
AT(0x114456)
    A7 += 8;
    mem_write32(A5 + LOAD_MAP_ID, D0);
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x114490);
AT(0x11445E)
    push32(mem_read32(A5 + LOAD_MAP_ID));
    D0 = D2;
    D1 = A3;
    CALL(func_1147bc, 0x11446C);
AT(0x11446C)
    A7 += 4;
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x114490);
AT(0x114474)
    D0 = A3;
    CALL(func_114812, 0x11447A);
AT(0x11447A)
    D0 = mem_read32(A5 + LOAD_MAP_ID);
    GOTO(0x1144A6);
AT(0x114490)
    D0 = A3;
    CALL(func_114812, 0x114496);
AT(0x114496)
    GOTO(0x1144A4);
AT(0x11449E)
    guest_set_errno(LOADER_BAD_ARGUMENT);
AT(0x1144A4)
    D0 = FAILED;
AT(0x1144A6)
    movem_load_l(A5 + LOAD_FRAME - 12, LOAD_SAVED);
    unlk(A5);
    RTS();
}

// func_1144b8: read and check (path name, sector-layout flag): the record
// with the sound data read, the reader and the file closed again; 0 on
// failure, with everything released. D4 = coding, D5 = flag, D6 = path (-1
// none), D7 = reader (0 none), A2 = name, A3 = record.
namespace {
constexpr s32 CHECK_INFO = -28;  // AiffSoundInfo
constexpr s32 CHECK_LENGTH = -32, CHECK_UNITS = -36;
constexpr s32 CHECK_FRAME = -36;
constexpr u16 CHECK_SAVED = reglist("d2-d7/a2-a3");
}  // namespace
#define FUNC_1144B8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1144B8, 5, ESTIMATED)  /* frame, save; allocate the record: call 0x11BA88 */ \
    ENTRY(0x1144C8, 2, CHOSEN)     /* none -> 0x1146E0 */ \
    BLOCK(0x1144CC, 4, CHOSEN)     /* +4 = 0, no path, no reader; strlen of the name */ \
    ENTRY(0x1144DA, 3, CHOSEN)     /* allocate the name copy: call 0x11BA88 */ \
    ENTRY(0x1144E2, 3, CHOSEN)     /* none -> 0x1146C8 */ \
    BLOCK(0x1144E8, 3, CHOSEN)     /* strcpy the name */ \
    ENTRY(0x1144F0, 3, CHOSEN)     /* open it for reading */ \
    ENTRY(0x1144F8, 3, CHOSEN)     /* -1 -> 0x1146C8 */ \
    BLOCK(0x114500, 4, CHOSEN)     /* the reader: call 0x11A124 */ \
    ENTRY(0x11450C, 3, CHOSEN)     /* none -> 0x1146C8 */ \
    BLOCK(0x114512, 2, CHOSEN)     /* the first FORM: call 0x11A6C0 */ \
    ENTRY(0x114518, 2, CHOSEN)     /* -1 -> 0x1146C8 */ \
    BLOCK(0x11451E, 2, CHOSEN)     /* 'AIFF' -> 0x11452E */ \
    BLOCK(0x114526, 2, CHOSEN)     /* errno = 0x3803; -> 0x1146C8 */ \
    BLOCK(0x11452E, 3, CHOSEN)     /* parse: call 0x11A3E6 */ \
    ENTRY(0x114538, 3, CHOSEN)     /* -1 -> 0x1146C8 */ \
    BLOCK(0x114540, 2, CHOSEN)     /* 4-bit -> 0x114568 */ \
    BLOCK(0x114546, 2, CHOSEN)     /* not 8-bit -> 0x1146C8 */ \
    BLOCK(0x11454C, 5, CHOSEN)     /* 37800: compare */ \
    ENTRY(0x11455E, 2, CHOSEN)     /* not equal -> 0x1146C8; D4 = 0; -> 0x1145A8 */ \
    BLOCK(0x114568, 5, CHOSEN)     /* 18900: compare */ \
    ENTRY(0x11457A, 2, CHOSEN)     /* equal: D4 = 4; -> 0x1145A8 */ \
    BLOCK(0x114580, 5, CHOSEN)     /* 37800: compare */ \
    ENTRY(0x114592, 2, CHOSEN)     /* not equal -> 0x1146C8 */ \
    BLOCK(0x114598, 1, CHOSEN)     /* D4 = 2 */ \
    BLOCK(0x1145A8, 2, CHOSEN)     /* mono -> 0x1145BC */ \
    BLOCK(0x1145AE, 2, CHOSEN)     /* not stereo -> 0x1146C8 */ \
    BLOCK(0x1145B4, 1, CHOSEN)     /* D4 + 1 */ \
    BLOCK(0x1145BC, 3, CHOSEN)     /* coding; units 0; back to back -> 0x1145D6 */ \
    BLOCK(0x1145C8, 3, CHOSEN)     /* length / 2324: call 0x11E61C */ \
    ENTRY(0x1145D2, 1, CHOSEN)     /* units */ \
    BLOCK(0x1145D6, 3, CHOSEN)     /* 20 x units: call 0x11E5E4 */ \
    ENTRY(0x1145E0, 4, CHOSEN)     /* bytes = length - it; / 2304: call 0x11E61C */ \
    ENTRY(0x1145F2, 3, CHOSEN)     /* blocks; x 18: call 0x11E5E4 */ \
    ENTRY(0x114600, 4, CHOSEN)     /* groups; allocate the data buffer: call 0x11BA88 */ \
    ENTRY(0x114610, 3, CHOSEN)     /* none -> 0x1146C8 */ \
    BLOCK(0x114616, 2, CHOSEN)     /* back to back -> 0x11463A */ \
    BLOCK(0x11461C, 4, CHOSEN)     /* sector units: call 0x1146EC */ \
    ENTRY(0x114632, 2, CHOSEN)     /* -> 0x114654 */ \
    BLOCK(0x11463A, 5, CHOSEN)     /* read the data: call 0x11A620 */ \
    ENTRY(0x11464C, 1, CHOSEN)     /* fall through */ \
    BLOCK(0x114654, 3, CHOSEN)     /* -1 -> 0x1146C8 */ \
    BLOCK(0x11465C, 2, CHOSEN)     /* close the reader: call 0x11A326 */ \
    ENTRY(0x114664, 2, CHOSEN)     /* close the path */ \
    ENTRY(0x114670, 2, CHOSEN)     /* D0 = record; -> 0x1146E0 */ \
    BLOCK(0x1146C8, 4, CHOSEN)     /* clean up: call 0x11477A */ \
    ENTRY(0x1146D8, 2, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x1146E0, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_1144b8, FUNC_1144B8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1144B8_BLOCKS);
AT(0x1144B8)
    link(A5, CHECK_FRAME);
    movem_push_l(A7, CHECK_SAVED);
    A2 = D0;
    D5 = D1;
    D0 = SOUND_RECORD_SIZE;
    D1 = 0;
    CALL(func_11ba88, 0x1144C8);
AT(0x1144C8)
    A3 = test_l(D0);
    if (cc_eq()) GOTO(0x1146E0);
AT(0x1144CC)
    mem_write32(A3 + SOUND_DATA, 0);
    D6 = FAILED;
    D7 = 0;
    D0 = A2;
    CALL_FAR(func_11d982, SLOT_STRLEN, 0x1144DA);
AT(0x1144DA)
    D0 += 1;
    D1 = 0;
    CALL(func_11ba88, 0x1144E2);
AT(0x1144E2)
    mem_write32(A3 + SOUND_NAME, D0);
    test_l(D0);
    if (cc_eq()) GOTO(0x1146C8);
AT(0x1144E8)
    D1 = A2;
    CALL_FAR(func_11d9a0, SLOT_STRCPY, 0x1144F0);
AT(0x1144F0)
    D0 = A2;
    D1 = 1;
    CALL_FAR(func_11e908, SLOT_OPEN, 0x1144F8);
AT(0x1144F8)
    D6 = D0;
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x1146C8);
AT(0x114500)
    push32(0);
    D0 = D6;
    D1 = 0;
    CALL(func_11a124, 0x11450C);
AT(0x11450C)
    A7 += 4;
    D7 = test_l(D0);
    if (cc_eq()) GOTO(0x1146C8);
AT(0x114512)
    D0 = D7;
    CALL(func_11a6c0, 0x114518);
AT(0x114518)
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x1146C8);
AT(0x11451E)
    cmp_l(D0, ID_AIFF);
    if (cc_eq()) GOTO(0x11452E);
AT(0x114526)
    guest_set_errno(LOADER_NOT_AIFF);
    GOTO(0x1146C8);
AT(0x11452E)
    D0 = D7;
    D1 = A5 + CHECK_INFO;
    CALL(func_11a3e6, 0x114538);
AT(0x114538)
    mem_write32(A5 + CHECK_LENGTH, D0);
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x1146C8);
AT(0x114540)
    cmp_w(mem_read16(A5 + CHECK_INFO + INFO_SAMPLE_SIZE), 4);
    if (cc_eq()) GOTO(0x114568);
AT(0x114546)
    cmp_w(mem_read16(A5 + CHECK_INFO + INFO_SAMPLE_SIZE), 8);
    if (cc_ne()) GOTO(0x1146C8);
AT(0x11454C)
    D0 = mem_read32(A5 + CHECK_INFO + INFO_RATE);
    D1 = mem_read32(A5 + CHECK_INFO + INFO_RATE + 4);
    D2 = RATE_37800_HIGH;
    D3 = 0;
    CALL_FAR(func_11fe9e, SLOT_DOUBLE_COMPARE, 0x11455E);
AT(0x11455E)
    if (cc_ne()) GOTO(0x1146C8);
    D4 = 0;
    GOTO(0x1145A8);
AT(0x114568)
    D0 = mem_read32(A5 + CHECK_INFO + INFO_RATE);
    D1 = mem_read32(A5 + CHECK_INFO + INFO_RATE + 4);
    D2 = RATE_18900_HIGH;
    D3 = 0;
    CALL_FAR(func_11fe9e, SLOT_DOUBLE_COMPARE, 0x11457A);
AT(0x11457A)
    D4 = 4;
    if (cc_eq()) GOTO(0x1145A8);
AT(0x114580)
    D0 = mem_read32(A5 + CHECK_INFO + INFO_RATE);
    D1 = mem_read32(A5 + CHECK_INFO + INFO_RATE + 4);
    D2 = RATE_37800_HIGH;
    D3 = 0;
    CALL_FAR(func_11fe9e, SLOT_DOUBLE_COMPARE, 0x114592);
AT(0x114592)
    if (cc_ne()) GOTO(0x1146C8);
AT(0x114598)
    D4 = 2;
AT(0x1145A8)
    cmp_w(mem_read16(A5 + CHECK_INFO + INFO_CHANNELS), 1);
    if (cc_eq()) GOTO(0x1145BC);
AT(0x1145AE)
    cmp_w(mem_read16(A5 + CHECK_INFO + INFO_CHANNELS), 2);
    if (cc_ne()) GOTO(0x1146C8);
AT(0x1145B4)
    D4 += 1;
AT(0x1145BC)
    mem_write32(A3 + SOUND_CODING, D4);
    mem_write32(A5 + CHECK_UNITS, 0);
    test_l(D5);
    if (cc_eq()) GOTO(0x1145D6);
AT(0x1145C8)
    D0 = mem_read32(A5 + CHECK_LENGTH);
    D1 = SECTOR_UNIT;
    CALL_FAR(func_11e61c, SLOT_DIVIDE, 0x1145D2);
AT(0x1145D2)
    mem_write32(A5 + CHECK_UNITS, D0);
AT(0x1145D6)
    D0 = mem_read32(A5 + CHECK_UNITS);
    D1 = UNIT_TAIL;
    CALL_FAR(func_11e5e4, SLOT_MULTIPLY, 0x1145E0);
AT(0x1145E0)
    mem_write32(A3 + SOUND_BYTES, mem_read32(A5 + CHECK_LENGTH) - D0);
    D0 = mem_read32(A3 + SOUND_BYTES);
    D1 = BLOCK_BYTES;
    CALL_FAR(func_11e61c, SLOT_DIVIDE, 0x1145F2);
AT(0x1145F2)
    mem_write32(A3 + SOUND_BLOCKS, D0);
    D1 = BLOCK_GROUPS;
    CALL_FAR(func_11e5e4, SLOT_MULTIPLY, 0x114600);
AT(0x114600)
    mem_write32(A3 + SOUND_GROUPS, D0);
    D0 = mem_read32(A3 + SOUND_BYTES);
    D1 = 0;
    CALL(func_11ba88, 0x114610);
AT(0x114610)
    mem_write32(A3 + SOUND_DATA, D0);
    test_l(D0);
    if (cc_eq()) GOTO(0x1146C8);
AT(0x114616)
    test_l(D5);
    if (cc_eq()) GOTO(0x11463A);
AT(0x11461C)
    push32(D6);
    D0 = A3;
    D1 = D7;
    CALL(func_1146ec, 0x114632);
AT(0x114632)
    A7 += 4;
    GOTO(0x114654);
AT(0x11463A)
    push32(mem_read32(A3 + SOUND_BYTES));
    D0 = D7;
    D1 = mem_read32(A3 + SOUND_DATA);
    CALL(func_11a620, 0x11464C);
AT(0x11464C)
    A7 += 4;
AT(0x114654)
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x1146C8);
AT(0x11465C)
    D0 = D7;
    CALL(func_11a326, 0x114664);
AT(0x114664)
    D0 = D6;
    CALL_FAR(func_11e91e, SLOT_CLOSE, 0x114670);
AT(0x114670)
    D0 = A3;
    GOTO(0x1146E0);
AT(0x1146C8)
    push32(D6);
    D0 = A3;
    D1 = D7;
    CALL(func_11477a, 0x1146D8);
AT(0x1146D8)
    A7 += 4;
    D0 = 0;
AT(0x1146E0)
    movem_load_l(A5 + CHECK_FRAME - 32, CHECK_SAVED);
    unlk(A5);
    RTS();
}

// func_1146ec: read in sector units (record, reader, path): for each block a
// 2304-byte read on the path into the buffer, then a 20-byte skip. 0, or -1
// (a short read too). D2 = blocks left, D3 = path, A3 = destination.
#define FUNC_1146EC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1146EC, 5, ESTIMATED)  /* frame, save; groups / 18: call 0x11E61C */ \
    ENTRY(0x1146FE, 3, CHOSEN)     /* D2 = blocks, D3 = path, A3 = buffer */ \
    ENTRY(0x114706, 2, CHOSEN)     /* none left -> 0x11476A */ \
    BLOCK(0x11470A, 4, CHOSEN)     /* read 2304 bytes: call 0x11EA02 */ \
    ENTRY(0x114718, 3, CHOSEN)     /* not 2304 -> 0x11476E */ \
    BLOCK(0x114720, 5, CHOSEN)     /* advance; skip 20: call 0x11EA6C */ \
    ENTRY(0x114734, 3, CHOSEN)     /* -1 -> 0x11476E */ \
    BLOCK(0x11473C, 2, CHOSEN)     /* D2 - 1; -> 0x114706 */ \
    BLOCK(0x11476A, 1, CHOSEN)     /* D0 = 0; -> 0x114770 */ \
    BLOCK(0x11476E, 1, CHOSEN)     /* D0 = -1 */ \
    BLOCK(0x114770, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_1146ec, FUNC_1146EC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1146EC_BLOCKS);
AT(0x1146EC)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3/a2-a3"));
    A2 = D0;
    D0 = mem_read32(A2 + SOUND_GROUPS);
    D1 = BLOCK_GROUPS;
    CALL_FAR(func_11e61c, SLOT_DIVIDE, 0x1146FE);
AT(0x1146FE)
    D2 = D0;
    D3 = mem_read32(A5 + 8);
    A3 = mem_read32(A2 + SOUND_DATA);
AT(0x114706)
    test_l(D2);
    if (cc_eq()) GOTO(0x11476A);
AT(0x11470A)
    push32(BLOCK_BYTES);
    D0 = D3;
    D1 = A3;
    CALL_FAR(func_11ea02, SLOT_READ, 0x114718);
AT(0x114718)
    A7 += 4;
    cmp_l(D0, BLOCK_BYTES);
    if (cc_ne()) GOTO(0x11476E);
AT(0x114720)
    A3 += BLOCK_BYTES;
    push32(1);
    D0 = D3;
    D1 = UNIT_TAIL;
    CALL_FAR(func_11ea6c, SLOT_SEEK, 0x114734);
AT(0x114734)
    A7 += 4;
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x11476E);
AT(0x11473C)
    D2 -= 1;
    LOOP(0x114706);
AT(0x11476A)
    D0 = 0;
    GOTO(0x114770);
AT(0x11476E)
    D0 = FAILED;
AT(0x114770)
    movem_load_l(A5 - 16, reglist("d2-d3/a2-a3"));
    unlk(A5);
    RTS();
}

// func_11477a: clean up after a failed load (record, reader or 0, path or
// negative): the record released, the reader and the path closed.
#define FUNC_11477A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11477A, 4, ESTIMATED)  /* frame, save D2; release the record: call 0x114812 */ \
    ENTRY(0x114786, 2, CHOSEN)     /* no reader -> 0x114792 */ \
    BLOCK(0x11478A, 2, CHOSEN)     /* close the reader: call 0x11A326 */ \
    ENTRY(0x11478E, 1, CHOSEN)     /* fall through */ \
    BLOCK(0x114792, 2, CHOSEN)     /* no path -> 0x1147B4 */ \
    BLOCK(0x114798, 2, CHOSEN)     /* close the path */ \
    ENTRY(0x1147A0, 1, CHOSEN)     /* fall through */ \
    BLOCK(0x1147B4, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11477a, FUNC_11477A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11477A_BLOCKS);
AT(0x11477A)
    link(A5, 0);
    push32(D2);
    D2 = D1;
    CALL(func_114812, 0x114786);
AT(0x114786)
    test_l(D2);
    if (cc_eq()) GOTO(0x114792);
AT(0x11478A)
    D0 = D2;
    CALL(func_11a326, 0x11478E);
AT(0x11478E)
AT(0x114792)
    test_l(mem_read32(A5 + 8));
    if (cc_mi()) GOTO(0x1147B4);
AT(0x114798)
    D0 = mem_read32(A5 + 8);
    CALL_FAR(func_11e91e, SLOT_CLOSE, 0x1147A0);
AT(0x1147A0)
AT(0x1147B4)
    D2 = mem_read32(A5 - 4);
    unlk(A5);
    RTS();
}

// func_1147bc: fill the map (audio path, record, map id): the sound data
// copied into the map's buffer, at most the buffer's size. 0, or -1 when the
// map's header cannot be had.
#define FUNC_1147BC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1147BC, 4, ESTIMATED)  /* frame, save A2; the map's header: call 0x11C260 */ \
    ENTRY(0x1147C8, 2, CHOSEN)     /* found -> 0x1147D2 */ \
    BLOCK(0x1147CC, 1, CHOSEN)     /* D0 = -1; -> 0x11480A */ \
    BLOCK(0x1147D2, 6, CHOSEN)     /* the smaller size; memcpy: call 0x11E3EA */ \
    ENTRY(0x114800, 2, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x11480A, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_1147bc, FUNC_1147BC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1147BC_BLOCKS);
AT(0x1147BC)
    link(A5, 0);
    push32(A2);
    A2 = D1;
    D1 = mem_read32(A5 + 8);
    CALL(func_11c260, 0x1147C8);
AT(0x1147C8)
    test_l(D0);
    if (cc_ne()) GOTO(0x1147D2);
AT(0x1147CC)
    D0 = FAILED;
    GOTO(0x11480A);
AT(0x1147D2)
    {
        const u32 map_size = mem_read32(D0 + 14), bytes = mem_read32(A2 + SOUND_BYTES);
        push32(map_size < bytes ? map_size : bytes);
    }
    D0 = mem_read32(D0 + 10);
    D1 = mem_read32(A2 + SOUND_DATA);
    CALL_FAR(func_11e3ea, SLOT_MEMCPY, 0x114800);
AT(0x114800)
    A7 += 4;
    D0 = 0;
AT(0x11480A)
    A2 = mem_read32(A5 - 4);
    unlk(A5);
    RTS();
}

// func_114812: release a record: the name copy, the data buffer, the record.
// 0; -1 with errno 0x2A01 for a null record.
#define FUNC_114812_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x114812, 4, ESTIMATED)  /* frame, save A2; record set -> 0x114824 */ \
    BLOCK(0x11481C, 3, CHOSEN)     /* errno = 0x2A01, -1; -> 0x114866 */ \
    BLOCK(0x114824, 2, CHOSEN)     /* no name copy -> 0x114840 */ \
    BLOCK(0x114828, 1, CHOSEN)     /* strlen of it */ \
    ENTRY(0x11482E, 3, CHOSEN)     /* release it: call 0x11BAB4 */ \
    ENTRY(0x114836, 1, CHOSEN)     /* fall through */ \
    BLOCK(0x114840, 2, CHOSEN)     /* no data buffer -> 0x114852 */ \
    BLOCK(0x114844, 3, CHOSEN)     /* release it: call 0x11BAB4 */ \
    ENTRY(0x11484E, 1, CHOSEN)     /* fall through */ \
    BLOCK(0x114852, 3, CHOSEN)     /* release the record: call 0x11BAB4 */ \
    ENTRY(0x11485C, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x114866, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_114812, FUNC_114812_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_114812_BLOCKS);
AT(0x114812)
    link(A5, 0);
    push32(A2);
    A2 = test_l(D0);
    if (cc_ne()) GOTO(0x114824);
AT(0x11481C)
    guest_set_errno(LOADER_BAD_ARGUMENT);
    D0 = FAILED;
    GOTO(0x114866);
AT(0x114824)
    test_l(mem_read32(A2 + SOUND_NAME));
    if (cc_eq()) GOTO(0x114840);
AT(0x114828)
    D0 = mem_read32(A2 + SOUND_NAME);
    CALL_FAR(func_11d982, SLOT_STRLEN, 0x11482E);
AT(0x11482E)
    D0 += 1;
    D1 = mem_read32(A2 + SOUND_NAME);
    CALL(func_11bab4, 0x114836);
AT(0x114836)
AT(0x114840)
    test_l(mem_read32(A2 + SOUND_DATA));
    if (cc_eq()) GOTO(0x114852);
AT(0x114844)
    D0 = mem_read32(A2 + SOUND_BYTES);
    D1 = mem_read32(A2 + SOUND_DATA);
    CALL(func_11bab4, 0x11484E);
AT(0x11484E)
AT(0x114852)
    D0 = SOUND_RECORD_SIZE;
    D1 = A2;
    CALL(func_11bab4, 0x11485C);
AT(0x11485C)
    D0 = 0;
AT(0x114866)
    A2 = mem_read32(A5 - 4);
    unlk(A5);
    RTS();
}
