// The IFF/AIFF reader: EA IFF 85 files that hold AIFF sound, on a path the
// caller opened. It checks the outer group ('FORM' or 'CAT '), steps from
// 'FORM' to 'FORM', walks the chunks of an 'AIFF' form (the sound
// description from 'COMM', the sound data located in 'SSND' or 'APCM', the
// other known chunks passed over) and hands out the sound data. In write
// mode it starts a 'CAT ' whose size close writes in.
//
// Group header: identifier, size (the bytes after it, type included), type;
// chunk header: identifier, size of the body. A chunk's next header follows
// its body after exactly the stored size: no pad byte after an odd size (the
// disc's files are laid out that way).
//
// IffReader (64 bytes): +0 path (u16), +2 mode (0 read, 1 write), +4 a 'FORM'
// read by open not yet handed out, +6 file position as counted, +10 pipe,
// +12 'CAT ' type, +16 offset of its size field, +20 its size (write mode:
// 0x80000000, still to be written), +24 its byte count, +28 current 'FORM'
// type, +32 offset of the first 'FORM''s size field, +36 current 'FORM' size,
// +40 its bytes consumed, +44 reserved, +48 sound-data length (-1: none
// located; 0x80000000: no limit), +52 sound data handed out, +56 and +60
// reserved (0 and 1).
//
// AiffSoundInfo (28 bytes, the caller's): +0 channels, +2 sample frames, +6
// sample size, +8 sample rate as a double, +16 the sound chunk's identifier,
// +20 and +24 the first two longs of its body.
//
// Calls (direct): read 0x11EA02, write 0x11EA3C, lseek 0x11EA6C, path
// options 0x11E75E, the typed allocator 0x11BA88 and its release 0x11BAB4.
#include "guest/main_data_area.h"

namespace {

constexpr u32 IFF_PATH = 0, IFF_MODE = 2, IFF_FORM_PENDING = 4, IFF_POSITION = 6, IFF_PIPE = 10;
constexpr u32 IFF_CAT_TYPE = 12, IFF_CAT_SIZE_AT = 16, IFF_CAT_SIZE = 20, IFF_CAT_COUNT = 24;
constexpr u32 IFF_FORM_TYPE = 28, IFF_FORM_SIZE_AT = 32, IFF_FORM_SIZE = 36, IFF_FORM_USED = 40;
constexpr u32 IFF_SOUND_LENGTH = 48, IFF_SOUND_DONE = 52, IFF_RESERVED_56 = 56, IFF_RESERVED_60 = 60;
constexpr u32 IFF_READER_SIZE = 64;

constexpr u32 INFO_CHANNELS = 0, INFO_FRAMES = 2, INFO_SAMPLE_SIZE = 6, INFO_RATE = 8;
constexpr u32 INFO_SOUND_ID = 16, INFO_SOUND_BODY = 20;

constexpr u32 ID_FORM = 0x464F524D, ID_CAT = 0x43415420, ID_AIFF = 0x41494646;
constexpr u32 ID_COMM = 0x434F4D4D, ID_SSND = 0x53534E44, ID_APCM = 0x4150434D;
// Chunks passed over: 'MARK', 'INST', 'MIDI', 'AESD', 'APPL', 'COMT', 'NAME', 'AUTH', '(C) ', 'ANNO'.
constexpr u32 PASSED_CHUNKS[] = {0x4D41524B, 0x494E5354, 0x4D494449, 0x41455344, 0x4150504C,
                                 0x434F4D54, 0x4E414D45, 0x41555448, 0x28432920, 0x414E4E4F};
constexpr u32 COMM_SIZE = 18;
constexpr u32 NO_LIMIT = 0x80000000;   // sound length without limit; 'CAT ' size still to be written
constexpr u32 NONE = 0xFFFFFFFF;

constexpr u32 IFF_BAD_ARGUMENT = 0x2A01;
constexpr u32 IFF_WRITE_MODE = 0x0802, IFF_NOT_AIFF = 0x0804, IFF_BAD_STRUCTURE = 0x0805;
constexpr u32 IFF_BAD_MODE = 0x0806, IFF_WRONG_TYPE = 0x0807, IFF_OPEN_FORM = 0x0808;
constexpr u32 IFF_NO_SOUND = 0x0809, IFF_ON_PIPE = 0x080A, IFF_BAD_COMM = 0x080B;

constexpr u32 PIPE_DEVICE_TYPE = 2;
constexpr u32 PIPE_CHUNK = 1024;  // a skip on a pipe reads this much at a time

u32 reader_path(u32 reader) { return sext_w(mem_read16(reader + IFF_PATH)); }
void add_long(u32 at, u32 n) { mem_write32(at, mem_read32(at) + n); }
bool passed_chunk(u32 id) {
    for (u32 known : PASSED_CHUNKS)
        if (known == id) return true;
    return false;
}

}  // namespace

// func_11a124: open (path, mode, wanted type): a new reader on the group
// header, or 0 (the reader released again, errno from the failed step).
#define FUNC_11A124_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11A124, 5, ESTIMATED)  /* frame, save; path and mode words; the size: call 0x11A164 */ \
    ENTRY(0x11A132, 2, CHOSEN)     /* memory type 0; allocate: call 0x11BA88 */ \
    ENTRY(0x11A136, 2, CHOSEN)     /* none -> 0x11A15A */ \
    BLOCK(0x11A13A, 5, CHOSEN)     /* the group header: call 0x11A172 */ \
    ENTRY(0x11A146, 2, CHOSEN)     /* read -> 0x11A15A */ \
    BLOCK(0x11A14A, 3, CHOSEN)     /* release: call 0x11BAB4 */ \
    ENTRY(0x11A154, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x11A15A, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11a124, FUNC_11A124_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11A124_BLOCKS);
AT(0x11A124)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3/a2"));
    D2 = sext_w(D0);
    D3 = sext_w(D1);
    CALL(func_11a164, 0x11A132);
AT(0x11A132)
    D1 = 0;
    CALL(func_11ba88, 0x11A136);
AT(0x11A136)
    A2 = test_l(D0);
    if (cc_eq()) GOTO(0x11A15A);
AT(0x11A13A)
    push32(A2);
    push32(mem_read32(A5 + 8));
    D0 = D2;
    D1 = D3;
    CALL(func_11a172, 0x11A146);
AT(0x11A146)
    A7 += 8;
    test_l(D0);
    if (cc_ne()) GOTO(0x11A15A);
AT(0x11A14A)
    D0 = IFF_READER_SIZE;
    D1 = A2;
    CALL(func_11bab4, 0x11A154);
AT(0x11A154)
    D0 = 0;
AT(0x11A15A)
    movem_load_l(A5 - 12, reglist("d2-d3/a2"));
    unlk(A5);
    RTS();
}

// func_11a164: the size of an IffReader.
#define FUNC_11A164_BLOCKS(ENTRY, BLOCK) ENTRY(0x11A164, 2, ESTIMATED) /* D0 = 64, return */
GUEST_FUNCTION(func_11a164, FUNC_11A164_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11A164_BLOCKS);
AT(0x11A164)
    D0 = IFF_READER_SIZE;
    RTS();
}

// func_11a172: the group header (path, mode, wanted type, reader): the reader
// set up; in read mode the first group header read and checked, in write mode
// a 'CAT ' header with the size mark written. The reader, or 0.
namespace {
constexpr s32 HEADER_BUFFER = -12;
}  // namespace
#define FUNC_11A172_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11A172, 6, ESTIMATED)  /* frame, save; reader set -> 0x11A18A */ \
    BLOCK(0x11A182, 2, CHOSEN)     /* errno = 0x2A01; -> 0x11A30E */ \
    BLOCK(0x11A18A, 5, CHOSEN)     /* path, mode, +4, +6; pipe test: call 0x11A3B2 */ \
    ENTRY(0x11A19E, 14, CHOSEN)    /* pipe flag, the other fields; mode 0 -> 0x11A1E2 */ \
    BLOCK(0x11A1D2, 2, CHOSEN)     /* mode 1 -> 0x11A2BC */ \
    BLOCK(0x11A1D8, 2, CHOSEN)     /* errno = 0x0806; -> 0x11A30E */ \
    BLOCK(0x11A1E2, 4, CHOSEN)     /* read 12 bytes: call 0x11EA02 */ \
    ENTRY(0x11A1F0, 3, CHOSEN)     /* 12 -> 0x11A1FE */ \
    BLOCK(0x11A1F8, 2, CHOSEN)     /* errno = 0x0805; -> 0x11A30E */ \
    BLOCK(0x11A1FE, 3, CHOSEN)     /* position += 12; no type wanted -> 0x11A22A */ \
    BLOCK(0x11A206, 6, CHOSEN)     /* 'CAT ' or 'FORM' of that type -> 0x11A22A */ \
    BLOCK(0x11A222, 2, CHOSEN)     /* errno = 0x0807; -> 0x11A30E */ \
    BLOCK(0x11A22A, 2, CHOSEN)     /* not 'CAT ' -> 0x11A252 */ \
    BLOCK(0x11A230, 5, CHOSEN)     /* the 'CAT ' fields; -> 0x11A30A */ \
    BLOCK(0x11A252, 2, CHOSEN)     /* not 'FORM' -> 0x11A282 */ \
    BLOCK(0x11A258, 6, CHOSEN)     /* the 'FORM' fields; -> 0x11A30A */ \
    BLOCK(0x11A282, 2, CHOSEN)     /* errno = 0x0805; -> 0x11A30E */ \
    BLOCK(0x11A2BC, 7, CHOSEN)     /* the 'CAT ' header with the mark: call 0x11EA3C */ \
    ENTRY(0x11A2D6, 3, CHOSEN)     /* not 12 -> 0x11A30E */ \
    BLOCK(0x11A2DE, 5, CHOSEN)     /* position, the 'CAT ' fields */ \
    BLOCK(0x11A30A, 1, CHOSEN)     /* D0 = reader; -> 0x11A310 */ \
    BLOCK(0x11A30E, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x11A310, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11a172, FUNC_11A172_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11A172_BLOCKS);
AT(0x11A172)
    link(A5, HEADER_BUFFER);
    movem_push_l(A7, reglist("d2-d3/a2"));
    D2 = D0;
    D3 = D1;
    A2 = test_l(mem_read32(A5 + 12));
    if (cc_ne()) GOTO(0x11A18A);
AT(0x11A182)
    guest_set_errno(IFF_BAD_ARGUMENT);
    GOTO(0x11A30E);
AT(0x11A18A)
    mem_write16(A2 + IFF_PATH, D2);
    mem_write16(A2 + IFF_MODE, D3);
    mem_write16(A2 + IFF_FORM_PENDING, 0);
    mem_write32(A2 + IFF_POSITION, 0);
    D0 = D2;
    CALL(func_11a3b2, 0x11A19E);
AT(0x11A19E)
    mem_write16(A2 + IFF_PIPE, D0);
    {
        for (u32 at = IFF_CAT_TYPE; at <= 44; at += 4) mem_write32(A2 + at, 0);
    }
    mem_write32(A2 + IFF_SOUND_LENGTH, NONE);
    mem_write32(A2 + IFF_SOUND_DONE, 0);
    mem_write32(A2 + IFF_RESERVED_56, 0);
    mem_write32(A2 + IFF_RESERVED_60, 1);
    test_w(D3);
    if (cc_eq()) GOTO(0x11A1E2);
AT(0x11A1D2)
    cmp_w(D3, 1);
    if (cc_eq()) GOTO(0x11A2BC);
AT(0x11A1D8)
    guest_set_errno(IFF_BAD_MODE);
    GOTO(0x11A30E);
AT(0x11A1E2)
    push32(12);
    D0 = D2;
    D1 = A5 + HEADER_BUFFER;
    CALL(func_11ea02, 0x11A1F0);
AT(0x11A1F0)
    A7 += 4;
    cmp_l(D0, 12);
    if (cc_eq()) GOTO(0x11A1FE);
AT(0x11A1F8)
    guest_set_errno(IFF_BAD_STRUCTURE);
    GOTO(0x11A30E);
AT(0x11A1FE)
    add_long(A2 + IFF_POSITION, 12);
    test_l(mem_read32(A5 + 8));
    if (cc_eq()) GOTO(0x11A22A);
AT(0x11A206)
    {
        const u32 id = mem_read32(A5 + HEADER_BUFFER);
        if ((id == ID_CAT || id == ID_FORM) && mem_read32(A5 + HEADER_BUFFER + 8) == mem_read32(A5 + 8)) GOTO(0x11A22A);
    }
AT(0x11A222)
    guest_set_errno(IFF_WRONG_TYPE);
    GOTO(0x11A30E);
AT(0x11A22A)
    cmp_l(mem_read32(A5 + HEADER_BUFFER), ID_CAT);
    if (cc_ne()) GOTO(0x11A252);
AT(0x11A230)
    mem_write32(A2 + IFF_CAT_TYPE, mem_read32(A5 + HEADER_BUFFER + 8));
    mem_write32(A2 + IFF_CAT_SIZE_AT, mem_read32(A2 + IFF_POSITION) - 8);
    mem_write32(A2 + IFF_CAT_SIZE, mem_read32(A5 + HEADER_BUFFER + 4));
    mem_write32(A2 + IFF_CAT_COUNT, 4);
    GOTO(0x11A30A);
AT(0x11A252)
    cmp_l(mem_read32(A5 + HEADER_BUFFER), ID_FORM);
    if (cc_ne()) GOTO(0x11A282);
AT(0x11A258)
    mem_write16(A2 + IFF_FORM_PENDING, 1);
    mem_write32(A2 + IFF_FORM_TYPE, mem_read32(A5 + HEADER_BUFFER + 8));
    mem_write32(A2 + IFF_FORM_SIZE_AT, mem_read32(A2 + IFF_POSITION) - 8);
    mem_write32(A2 + IFF_FORM_SIZE, mem_read32(A5 + HEADER_BUFFER + 4));
    mem_write32(A2 + IFF_FORM_USED, 4);
    GOTO(0x11A30A);
AT(0x11A282)
    guest_set_errno(IFF_BAD_STRUCTURE);
    GOTO(0x11A30E);
AT(0x11A2BC)
    mem_write32(A5 + HEADER_BUFFER, ID_CAT);
    mem_write32(A5 + HEADER_BUFFER + 4, NO_LIMIT);
    mem_write32(A5 + HEADER_BUFFER + 8, mem_read32(A5 + 8));
    push32(12);
    D0 = D2;
    D1 = A5 + HEADER_BUFFER;
    CALL(func_11ea3c, 0x11A2D6);
AT(0x11A2D6)
    A7 += 4;
    cmp_l(D0, 12);
    if (cc_ne()) GOTO(0x11A30E);
AT(0x11A2DE)
    add_long(A2 + IFF_POSITION, 12);
    mem_write32(A2 + IFF_CAT_TYPE, mem_read32(A5 + 8));
    mem_write32(A2 + IFF_CAT_SIZE_AT, mem_read32(A2 + IFF_POSITION) - 8);
    mem_write32(A2 + IFF_CAT_SIZE, NO_LIMIT);
    mem_write32(A2 + IFF_CAT_COUNT, 4);
AT(0x11A30A)
    D0 = A2;
    GOTO(0x11A310);
AT(0x11A30E)
    D0 = 0;
AT(0x11A310)
    movem_load_l(A5 + HEADER_BUFFER - 12, reglist("d2-d3/a2"));
    unlk(A5);
    RTS();
}

// func_11a326: close (reader): a 'CAT ' started in write mode gets its size
// written in (not on a pipe); the reader is released. 0, or -1 (a failed
// write-back leaves the reader allocated).
#define FUNC_11A326_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11A326, 4, ESTIMATED)  /* frame, save A2; reader set -> 0x11A338 */ \
    BLOCK(0x11A330, 2, CHOSEN)     /* errno = 0x2A01; -> 0x11A3A6 */ \
    BLOCK(0x11A338, 2, CHOSEN)     /* a pipe -> 0x11A392 */ \
    BLOCK(0x11A33E, 2, CHOSEN)     /* no size to write -> 0x11A392 */ \
    BLOCK(0x11A344, 4, CHOSEN)     /* seek to the size field: call 0x11EA6C */ \
    ENTRY(0x11A352, 3, CHOSEN)     /* -1 -> 0x11A3A6 */ \
    BLOCK(0x11A35A, 4, CHOSEN)     /* write the count: call 0x11EA3C */ \
    ENTRY(0x11A368, 3, CHOSEN)     /* not 4 -> 0x11A3A6 */ \
    BLOCK(0x11A370, 4, CHOSEN)     /* seek back to the position: call 0x11EA6C */ \
    ENTRY(0x11A37E, 3, CHOSEN)     /* -1 -> 0x11A3A6 */ \
    BLOCK(0x11A392, 3, CHOSEN)     /* release: call 0x11BAB4 */ \
    ENTRY(0x11A39A, 3, CHOSEN)     /* -1 -> 0x11A3A6; D0 = 0; -> 0x11A3A8 */ \
    BLOCK(0x11A3A6, 1, CHOSEN)     /* D0 = -1 */ \
    BLOCK(0x11A3A8, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11a326, FUNC_11A326_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11A326_BLOCKS);
AT(0x11A326)
    link(A5, 0);
    push32(A2);
    A2 = test_l(D0);
    if (cc_ne()) GOTO(0x11A338);
AT(0x11A330)
    guest_set_errno(IFF_BAD_ARGUMENT);
    GOTO(0x11A3A6);
AT(0x11A338)
    test_w(mem_read16(A2 + IFF_PIPE));
    if (cc_ne()) GOTO(0x11A392);
AT(0x11A33E)
    cmp_l(mem_read32(A2 + IFF_CAT_SIZE), NO_LIMIT);
    if (cc_ne()) GOTO(0x11A392);
AT(0x11A344)
    push32(0);
    D0 = reader_path(A2);
    D1 = mem_read32(A2 + IFF_CAT_SIZE_AT);
    CALL(func_11ea6c, 0x11A352);
AT(0x11A352)
    A7 += 4;
    cmp_l(D0, NONE);
    if (cc_eq()) GOTO(0x11A3A6);
AT(0x11A35A)
    push32(4);
    D0 = reader_path(A2);
    D1 = A2 + IFF_CAT_COUNT;
    CALL(func_11ea3c, 0x11A368);
AT(0x11A368)
    A7 += 4;
    cmp_l(D0, 4);
    if (cc_ne()) GOTO(0x11A3A6);
AT(0x11A370)
    push32(0);
    D0 = reader_path(A2);
    D1 = mem_read32(A2 + IFF_POSITION);
    CALL(func_11ea6c, 0x11A37E);
AT(0x11A37E)
    A7 += 4;
    cmp_l(D0, NONE);
    if (cc_eq()) GOTO(0x11A3A6);
AT(0x11A392)
    D0 = IFF_READER_SIZE;
    D1 = A2;
    CALL(func_11bab4, 0x11A39A);
AT(0x11A39A)
    cmp_l(D0, NONE);
    if (cc_eq()) GOTO(0x11A3A6);
    D0 = 0;
    GOTO(0x11A3A8);
AT(0x11A3A6)
    D0 = NONE;
AT(0x11A3A8)
    A2 = mem_read32(A5 - 4);
    unlk(A5);
    RTS();
}

// func_11a3b2: pipe test (path): 1 when the path's device type (the first
// byte of its option section) is 2, else 0.
namespace {
constexpr s32 OPTIONS_BUFFER = -128;
}  // namespace
#define FUNC_11A3B2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11A3B2, 4, ESTIMATED)  /* frame; the options: call 0x11E75E */ \
    ENTRY(0x11A3C2, 3, CHOSEN)     /* D0 = 0; not type 2 -> 0x11A3CE */ \
    BLOCK(0x11A3CC, 1, CHOSEN)     /* D0 = 1 */ \
    BLOCK(0x11A3CE, 2, CHOSEN)     /* unlink, return */
GUEST_FUNCTION(func_11a3b2, FUNC_11A3B2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11A3B2_BLOCKS);
AT(0x11A3B2)
    link(A5, OPTIONS_BUFFER);
    D0 = sext_w(D0);
    D1 = A5 + OPTIONS_BUFFER;
    CALL(func_11e75e, 0x11A3C2);
AT(0x11A3C2)
    D0 = 0;
    cmp_b(mem_read8(A5 + OPTIONS_BUFFER), PIPE_DEVICE_TYPE);
    if (cc_ne()) GOTO(0x11A3CE);
AT(0x11A3CC)
    D0 = 1;
AT(0x11A3CE)
    unlk(A5);
    RTS();
}

// func_11a3e6: AIFF parse (reader, info): the chunks of the current 'AIFF'
// form walked to its end; the sound description into the info, the last
// sound-data chunk located, its first 8 body bytes read. The sound-data
// length, or -1. D2 = chunk identifier, D3 = its size, D4 = the located
// body's file position (-1: none), D5 = the form's count there.
namespace {
constexpr s32 PARSE_COMM = -26;   // 18 bytes: the 'COMM' body
constexpr s32 PARSE_CHUNK = -8;   // 8 bytes: a chunk header
constexpr u16 PARSE_SAVED = reglist("d2-d5/a2-a3");
}  // namespace
#define FUNC_11A3E6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11A3E6, 5, ESTIMATED)  /* frame, save; reader and info set -> 0x11A3FA */ \
    BLOCK(0x11A3F4, 2, CHOSEN)     /* errno = 0x2A01; -> 0x11A60A */ \
    BLOCK(0x11A3FA, 2, CHOSEN)     /* read mode -> 0x11A404 */ \
    BLOCK(0x11A400, 2, CHOSEN)     /* errno = 0x0802; -> 0x11A60A */ \
    BLOCK(0x11A404, 2, CHOSEN)     /* an 'AIFF' form -> 0x11A412 */ \
    BLOCK(0x11A40C, 2, CHOSEN)     /* errno = 0x0804; -> 0x11A60A */ \
    BLOCK(0x11A412, 2, CHOSEN)     /* not a pipe -> 0x11A41E */ \
    BLOCK(0x11A418, 2, CHOSEN)     /* errno = 0x080A; -> 0x11A60A */ \
    BLOCK(0x11A41E, 1, CHOSEN)     /* none located */ \
    ENTRY(0x11A420, 3, CHOSEN)     /* the form used up -> 0x11A59C */ \
    BLOCK(0x11A428, 4, CHOSEN)     /* read a chunk header: call 0x11EA02 */ \
    ENTRY(0x11A436, 3, CHOSEN)     /* short -> 0x11A60A */ \
    BLOCK(0x11A43E, 5, CHOSEN)     /* counts += 8; not 'COMM' -> 0x11A4CA */ \
    BLOCK(0x11A452, 2, CHOSEN)     /* size 18 -> 0x11A45E */ \
    BLOCK(0x11A458, 2, CHOSEN)     /* errno = 0x080B; -> 0x11A60A */ \
    BLOCK(0x11A45E, 4, CHOSEN)     /* read the body: call 0x11EA02 */ \
    ENTRY(0x11A46C, 3, CHOSEN)     /* short -> 0x11A60A */ \
    BLOCK(0x11A474, 7, CHOSEN)     /* counts += 18; channels, frames, size; the rate: call 0x11A8B2 */ \
    ENTRY(0x11A4C6, 1, CHOSEN)     /* -> 0x11A420 */ \
    BLOCK(0x11A4CA, 4, CHOSEN)     /* not 'SSND' or 'APCM' -> 0x11A4F0 */ \
    BLOCK(0x11A4D6, 5, CHOSEN)     /* remember the body, its identifier, its length; -> 0x11A54C */ \
    BLOCK(0x11A4F0, 2, CHOSEN)     /* one to pass over -> 0x11A54C */ \
    BLOCK(0x11A544, 2, CHOSEN)     /* errno = 0x0805; -> 0x11A60A */ \
    BLOCK(0x11A54C, 4, CHOSEN)     /* seek past the body: call 0x11EA6C */ \
    ENTRY(0x11A55A, 3, CHOSEN)     /* -1 -> 0x11A60A */ \
    BLOCK(0x11A562, 3, CHOSEN)     /* counts += size; -> 0x11A420 */ \
    BLOCK(0x11A59C, 2, CHOSEN)     /* none located -> 0x11A60A */ \
    BLOCK(0x11A5A2, 4, CHOSEN)     /* seek to the body: call 0x11EA6C */ \
    ENTRY(0x11A5B0, 3, CHOSEN)     /* -1 -> 0x11A60A */ \
    BLOCK(0x11A5B8, 4, CHOSEN)     /* its first 8 bytes: call 0x11EA02 */ \
    ENTRY(0x11A5C6, 3, CHOSEN)     /* short -> 0x11A60A */ \
    BLOCK(0x11A5CE, 4, CHOSEN)     /* position and count behind them; D0 = the length; -> 0x11A60C */ \
    BLOCK(0x11A60A, 1, CHOSEN)     /* D0 = -1 */ \
    BLOCK(0x11A60C, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11a3e6, FUNC_11A3E6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11A3E6_BLOCKS);
AT(0x11A3E6)
    link(A5, PARSE_COMM);
    movem_push_l(A7, PARSE_SAVED);
    A2 = D0;
    A3 = D1;
    if (D0 != 0 && D1 != 0) GOTO(0x11A3FA);
AT(0x11A3F4)
    guest_set_errno(IFF_BAD_ARGUMENT);
    GOTO(0x11A60A);
AT(0x11A3FA)
    test_w(mem_read16(A2 + IFF_MODE));
    if (cc_eq()) GOTO(0x11A404);
AT(0x11A400)
    guest_set_errno(IFF_WRITE_MODE);
    GOTO(0x11A60A);
AT(0x11A404)
    cmp_l(mem_read32(A2 + IFF_FORM_TYPE), ID_AIFF);
    if (cc_eq()) GOTO(0x11A412);
AT(0x11A40C)
    guest_set_errno(IFF_NOT_AIFF);
    GOTO(0x11A60A);
AT(0x11A412)
    test_w(mem_read16(A2 + IFF_PIPE));
    if (cc_eq()) GOTO(0x11A41E);
AT(0x11A418)
    guest_set_errno(IFF_ON_PIPE);
    GOTO(0x11A60A);
AT(0x11A41E)
    D4 = NONE;
AT(0x11A420)
    cmp_l(mem_read32(A2 + IFF_FORM_USED), mem_read32(A2 + IFF_FORM_SIZE));
    if (cc_ge()) GOTO(0x11A59C);
AT(0x11A428)
    push32(8);
    D0 = reader_path(A2);
    D1 = A5 + PARSE_CHUNK;
    CALL(func_11ea02, 0x11A436);
AT(0x11A436)
    A7 += 4;
    cmp_l(D0, 8);
    if (cc_ne()) GOTO(0x11A60A);
AT(0x11A43E)
    add_long(A2 + IFF_POSITION, 8);
    add_long(A2 + IFF_FORM_USED, 8);
    D2 = mem_read32(A5 + PARSE_CHUNK);
    D3 = mem_read32(A5 + PARSE_CHUNK + 4);
    cmp_l(D2, ID_COMM);
    if (cc_ne()) GOTO(0x11A4CA);
AT(0x11A452)
    cmp_l(D3, COMM_SIZE);
    if (cc_eq()) GOTO(0x11A45E);
AT(0x11A458)
    guest_set_errno(IFF_BAD_COMM);
    GOTO(0x11A60A);
AT(0x11A45E)
    push32(COMM_SIZE);
    D0 = reader_path(A2);
    D1 = A5 + PARSE_COMM;
    CALL(func_11ea02, 0x11A46C);
AT(0x11A46C)
    A7 += 4;
    cmp_l(D0, COMM_SIZE);
    if (cc_ne()) GOTO(0x11A60A);
AT(0x11A474)
    add_long(A2 + IFF_POSITION, COMM_SIZE);
    add_long(A2 + IFF_FORM_USED, COMM_SIZE);
    mem_write16(A3 + INFO_CHANNELS, mem_read16(A5 + PARSE_COMM));
    mem_write32(A3 + INFO_FRAMES, mem_read32(A5 + PARSE_COMM + 2));
    mem_write16(A3 + INFO_SAMPLE_SIZE, mem_read16(A5 + PARSE_COMM + 6));
    D0 = A5 + PARSE_COMM + 8;
    D1 = A3 + INFO_RATE;
    CALL(func_11a8b2, 0x11A4C6);
AT(0x11A4C6)
    LOOP(0x11A420);
AT(0x11A4CA)
    if (D2 != ID_SSND && D2 != ID_APCM) GOTO(0x11A4F0);
AT(0x11A4D6)
    D4 = mem_read32(A2 + IFF_POSITION);
    D5 = mem_read32(A2 + IFF_FORM_USED);
    mem_write32(A3 + INFO_SOUND_ID, D2);
    mem_write32(A2 + IFF_SOUND_LENGTH, D3 - 8);
    GOTO(0x11A54C);
AT(0x11A4F0)
    if (passed_chunk(D2)) GOTO(0x11A54C);
AT(0x11A544)
    guest_set_errno(IFF_BAD_STRUCTURE);
    GOTO(0x11A60A);
AT(0x11A54C)
    push32(1);
    D0 = reader_path(A2);
    D1 = D3;
    CALL(func_11ea6c, 0x11A55A);
AT(0x11A55A)
    A7 += 4;
    cmp_l(D0, NONE);
    if (cc_eq()) GOTO(0x11A60A);
AT(0x11A562)
    add_long(A2 + IFF_POSITION, D3);
    add_long(A2 + IFF_FORM_USED, D3);
    LOOP(0x11A420);
AT(0x11A59C)
    cmp_l(D4, NONE);
    if (cc_eq()) GOTO(0x11A60A);
AT(0x11A5A2)
    push32(0);
    D0 = reader_path(A2);
    D1 = D4;
    CALL(func_11ea6c, 0x11A5B0);
AT(0x11A5B0)
    A7 += 4;
    cmp_l(D0, NONE);
    if (cc_eq()) GOTO(0x11A60A);
AT(0x11A5B8)
    push32(8);
    D0 = reader_path(A2);
    D1 = A3 + INFO_SOUND_BODY;
    CALL(func_11ea02, 0x11A5C6);
AT(0x11A5C6)
    A7 += 4;
    cmp_l(D0, 8);
    if (cc_ne()) GOTO(0x11A60A);
AT(0x11A5CE)
    mem_write32(A2 + IFF_POSITION, D4 + 8);
    mem_write32(A2 + IFF_FORM_USED, D5 + 8);
    D0 = mem_read32(A2 + IFF_SOUND_LENGTH);
    GOTO(0x11A60C);
AT(0x11A60A)
    D0 = NONE;
AT(0x11A60C)
    movem_load_l(A5 + PARSE_COMM - 24, PARSE_SAVED);
    unlk(A5);
    RTS();
}

// func_11a620: read sound data (reader, buffer, count): at most what remains
// of the located chunk; the bytes read (0 when nothing remains), or -1.
#define FUNC_11A620_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11A620, 5, ESTIMATED)  /* frame, save; reader and buffer set -> 0x11A636 */ \
    BLOCK(0x11A62E, 2, CHOSEN)     /* errno = 0x2A01; -> 0x11A6AE */ \
    BLOCK(0x11A636, 2, CHOSEN)     /* read mode -> 0x11A640 */ \
    BLOCK(0x11A63C, 2, CHOSEN)     /* errno = 0x0802; -> 0x11A6AE */ \
    BLOCK(0x11A640, 2, CHOSEN)     /* located -> 0x11A64E */ \
    BLOCK(0x11A646, 2, CHOSEN)     /* errno = 0x0809; -> 0x11A6AE */ \
    BLOCK(0x11A64E, 3, CHOSEN)     /* D2 = count; no limit -> 0x11A664 */ \
    BLOCK(0x11A656, 3, CHOSEN)     /* at most what remains */ \
    BLOCK(0x11A664, 2, CHOSEN)     /* something to read -> 0x11A66C */ \
    BLOCK(0x11A668, 1, CHOSEN)     /* D0 = 0; -> 0x11A6B0 */ \
    BLOCK(0x11A66C, 4, CHOSEN)     /* read: call 0x11EA02 */ \
    ENTRY(0x11A67A, 3, CHOSEN)     /* -1 -> 0x11A6B0 */ \
    BLOCK(0x11A682, 4, CHOSEN)     /* position, count, handed out += bytes read; -> 0x11A6B0 */ \
    BLOCK(0x11A6AE, 1, CHOSEN)     /* D0 = -1 */ \
    BLOCK(0x11A6B0, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11a620, FUNC_11A620_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11A620_BLOCKS);
AT(0x11A620)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3/a2"));
    A2 = D0;
    D3 = D1;
    if (D0 != 0 && D1 != 0) GOTO(0x11A636);
AT(0x11A62E)
    guest_set_errno(IFF_BAD_ARGUMENT);
    GOTO(0x11A6AE);
AT(0x11A636)
    test_w(mem_read16(A2 + IFF_MODE));
    if (cc_eq()) GOTO(0x11A640);
AT(0x11A63C)
    guest_set_errno(IFF_WRITE_MODE);
    GOTO(0x11A6AE);
AT(0x11A640)
    cmp_l(mem_read32(A2 + IFF_SOUND_LENGTH), NONE);
    if (cc_ne()) GOTO(0x11A64E);
AT(0x11A646)
    guest_set_errno(IFF_NO_SOUND);
    GOTO(0x11A6AE);
AT(0x11A64E)
    D2 = mem_read32(A5 + 8);
    cmp_l(mem_read32(A2 + IFF_SOUND_LENGTH), NO_LIMIT);
    if (cc_eq()) GOTO(0x11A664);
AT(0x11A656)
    {
        const u32 left = mem_read32(A2 + IFF_SOUND_LENGTH) - mem_read32(A2 + IFF_SOUND_DONE);
        cmp_l(D2, left);
        if (cc_gt()) D2 = left;
    }
AT(0x11A664)
    test_l(D2);
    if (cc_ne()) GOTO(0x11A66C);
AT(0x11A668)
    D0 = 0;
    GOTO(0x11A6B0);
AT(0x11A66C)
    push32(D2);
    D0 = reader_path(A2);
    D1 = D3;
    CALL(func_11ea02, 0x11A67A);
AT(0x11A67A)
    A7 += 4;
    cmp_l(D0, NONE);
    if (cc_eq()) GOTO(0x11A6B0);
AT(0x11A682)
    add_long(A2 + IFF_POSITION, D0);
    add_long(A2 + IFF_FORM_USED, D0);
    add_long(A2 + IFF_SOUND_DONE, D0);
    GOTO(0x11A6B0);
AT(0x11A6AE)
    D0 = NONE;
AT(0x11A6B0)
    movem_load_l(A5 - 12, reglist("d2-d3/a2"));
    unlk(A5);
    RTS();
}

// func_11a6c0: next FORM (reader): the 'FORM' open read, handed out once
// without a read; else the rest of the current one passed over and the next
// header read. Its type; 0 at the end of the file; -1 on error.
namespace {
constexpr s32 NEXT_HEADER = -12;
}  // namespace
#define FUNC_11A6C0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11A6C0, 4, ESTIMATED)  /* frame, save A2; reader set -> 0x11A6D2 */ \
    BLOCK(0x11A6CA, 2, CHOSEN)     /* errno = 0x2A01; -> 0x11A796 */ \
    BLOCK(0x11A6D2, 2, CHOSEN)     /* read mode -> 0x11A6DC */ \
    BLOCK(0x11A6D8, 2, CHOSEN)     /* errno = 0x0802; -> 0x11A796 */ \
    BLOCK(0x11A6DC, 2, CHOSEN)     /* none pending -> 0x11A6EA */ \
    BLOCK(0x11A6E2, 3, CHOSEN)     /* clear it, D0 = its type; -> 0x11A798 */ \
    BLOCK(0x11A6EA, 2, CHOSEN)     /* the size known -> 0x11A6F8 */ \
    BLOCK(0x11A6F2, 2, CHOSEN)     /* errno = 0x0808; -> 0x11A796 */ \
    BLOCK(0x11A6F8, 4, CHOSEN)     /* pass over the rest: call 0x11A7A4 */ \
    ENTRY(0x11A704, 2, CHOSEN)     /* -1 -> 0x11A796 */ \
    BLOCK(0x11A70A, 4, CHOSEN)     /* read 12 bytes: call 0x11EA02 */ \
    ENTRY(0x11A718, 2, CHOSEN)     /* end of file -> 0x11A798 (D0 = 0) */ \
    BLOCK(0x11A71C, 2, CHOSEN)     /* -1 -> 0x11A796 */ \
    BLOCK(0x11A722, 2, CHOSEN)     /* 12 bytes of a 'FORM' -> 0x11A730 */ \
    BLOCK(0x11A72A, 2, CHOSEN)     /* errno = 0x0805; -> 0x11A796 */ \
    BLOCK(0x11A730, 7, CHOSEN)     /* position, type, size, count, sound fields; D0 = type; -> 0x11A798 */ \
    BLOCK(0x11A796, 1, CHOSEN)     /* D0 = -1 */ \
    BLOCK(0x11A798, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11a6c0, FUNC_11A6C0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11A6C0_BLOCKS);
AT(0x11A6C0)
    link(A5, NEXT_HEADER);
    push32(A2);
    A2 = test_l(D0);
    if (cc_ne()) GOTO(0x11A6D2);
AT(0x11A6CA)
    guest_set_errno(IFF_BAD_ARGUMENT);
    GOTO(0x11A796);
AT(0x11A6D2)
    test_w(mem_read16(A2 + IFF_MODE));
    if (cc_eq()) GOTO(0x11A6DC);
AT(0x11A6D8)
    guest_set_errno(IFF_WRITE_MODE);
    GOTO(0x11A796);
AT(0x11A6DC)
    test_w(mem_read16(A2 + IFF_FORM_PENDING));
    if (cc_eq()) GOTO(0x11A6EA);
AT(0x11A6E2)
    mem_write16(A2 + IFF_FORM_PENDING, 0);
    D0 = mem_read32(A2 + IFF_FORM_TYPE);
    GOTO(0x11A798);
AT(0x11A6EA)
    cmp_l(mem_read32(A2 + IFF_FORM_SIZE), NO_LIMIT);
    if (cc_ne()) GOTO(0x11A6F8);
AT(0x11A6F2)
    guest_set_errno(IFF_OPEN_FORM);
    GOTO(0x11A796);
AT(0x11A6F8)
    D0 = A2;
    D1 = mem_read32(A2 + IFF_FORM_SIZE) - mem_read32(A2 + IFF_FORM_USED);
    CALL(func_11a7a4, 0x11A704);
AT(0x11A704)
    cmp_l(D0, NONE);
    if (cc_eq()) GOTO(0x11A796);
AT(0x11A70A)
    push32(12);
    D0 = reader_path(A2);
    D1 = A5 + NEXT_HEADER;
    CALL(func_11ea02, 0x11A718);
AT(0x11A718)
    A7 += 4;
    test_l(D0);
    if (cc_eq()) GOTO(0x11A798);
AT(0x11A71C)
    cmp_l(D0, NONE);
    if (cc_eq()) GOTO(0x11A796);
AT(0x11A722)
    if (D0 == 12 && mem_read32(A5 + NEXT_HEADER) == ID_FORM) GOTO(0x11A730);
AT(0x11A72A)
    guest_set_errno(IFF_BAD_STRUCTURE);
    GOTO(0x11A796);
AT(0x11A730)
    add_long(A2 + IFF_POSITION, 12);
    mem_write32(A2 + IFF_FORM_TYPE, mem_read32(A5 + NEXT_HEADER + 8));
    mem_write32(A2 + IFF_FORM_SIZE, mem_read32(A5 + NEXT_HEADER + 4));
    mem_write32(A2 + IFF_FORM_USED, 4);
    mem_write32(A2 + IFF_SOUND_LENGTH, NONE);
    mem_write32(A2 + IFF_SOUND_DONE, 0);
    D0 = mem_read32(A2 + IFF_FORM_TYPE);
    GOTO(0x11A798);
AT(0x11A796)
    D0 = NONE;
AT(0x11A798)
    A2 = mem_read32(A5 + NEXT_HEADER - 4);
    unlk(A5);
    RTS();
}

// func_11a7a4: skip (reader, count): the position and the form's count
// advanced first; an absolute seek there, or on a pipe reads of up to 1024
// bytes. 0, or -1. D2 = bytes still to pass on a pipe, D3 = this read's.
namespace {
constexpr s32 SKIP_BUFFER = -1024;
}  // namespace
#define FUNC_11A7A4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11A7A4, 5, ESTIMATED)  /* frame, save; reader set -> 0x11A7B8 */ \
    BLOCK(0x11A7B2, 2, CHOSEN)     /* errno = 0x2A01; -> 0x11A82A */ \
    BLOCK(0x11A7B8, 3, CHOSEN)     /* position, count += n; a pipe -> 0x11A7D4 */ \
    BLOCK(0x11A7C0, 4, CHOSEN)     /* seek: call 0x11EA6C */ \
    ENTRY(0x11A7CC, 2, CHOSEN)     /* -1 -> 0x11A82A; -> 0x11A826 */ \
    BLOCK(0x11A7D4, 2, CHOSEN)     /* not negative -> 0x11A7E2 */ \
    BLOCK(0x11A7DA, 2, CHOSEN)     /* errno = 0x080A; -> 0x11A82A */ \
    ENTRY(0x11A7E2, 2, CHOSEN)     /* nothing left -> 0x11A826 */ \
    BLOCK(0x11A7E6, 6, CHOSEN)     /* read up to 1024: call 0x11EA02 */ \
    ENTRY(0x11A7FA, 3, CHOSEN)     /* short -> 0x11A82A */ \
    BLOCK(0x11A802, 2, CHOSEN)     /* D2 -= D3; -> 0x11A7E2 */ \
    BLOCK(0x11A826, 2, CHOSEN)     /* D0 = 0; -> 0x11A82C */ \
    BLOCK(0x11A82A, 1, CHOSEN)     /* D0 = -1 */ \
    BLOCK(0x11A82C, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11a7a4, FUNC_11A7A4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11A7A4_BLOCKS);
AT(0x11A7A4)
    link(A5, SKIP_BUFFER);
    movem_push_l(A7, reglist("d2-d3/a2"));
    A2 = D0;
    D2 = D1;
    test_l(D0);
    if (cc_ne()) GOTO(0x11A7B8);
AT(0x11A7B2)
    guest_set_errno(IFF_BAD_ARGUMENT);
    GOTO(0x11A82A);
AT(0x11A7B8)
    add_long(A2 + IFF_POSITION, D2);
    add_long(A2 + IFF_FORM_USED, D2);
    test_w(mem_read16(A2 + IFF_PIPE));
    if (cc_ne()) GOTO(0x11A7D4);
AT(0x11A7C0)
    push32(0);
    D0 = reader_path(A2);
    D1 = mem_read32(A2 + IFF_POSITION);
    CALL(func_11ea6c, 0x11A7CC);
AT(0x11A7CC)
    A7 += 4;
    cmp_l(D0, NONE);
    if (cc_eq()) GOTO(0x11A82A);
    GOTO(0x11A826);
AT(0x11A7D4)
    test_l(D2);
    if (cc_pl()) GOTO(0x11A7E2);
AT(0x11A7DA)
    guest_set_errno(IFF_ON_PIPE);
    GOTO(0x11A82A);
AT(0x11A7E2)
    test_l(D2);
    if (cc_eq()) GOTO(0x11A826);
AT(0x11A7E6)
    D3 = D2 > PIPE_CHUNK ? PIPE_CHUNK : D2;
    push32(D3);
    D0 = reader_path(A2);
    D1 = A5 + SKIP_BUFFER;
    CALL(func_11ea02, 0x11A7FA);
AT(0x11A7FA)
    A7 += 4;
    cmp_l(D0, D3);
    if (cc_ne()) GOTO(0x11A82A);
AT(0x11A802)
    D2 -= D3;
    LOOP(0x11A7E2);
AT(0x11A826)
    D0 = 0;
    GOTO(0x11A82C);
AT(0x11A82A)
    D0 = NONE;
AT(0x11A82C)
    movem_load_l(A5 + SKIP_BUFFER - 12, reglist("d2-d3/a2"));
    unlk(A5);
    RTS();
}

// func_11a83a: double to extended (double, 10-byte area). The integer bit is
// always set; the extended exponent's bits 13-10 are made so that it is the
// double's rebased by 15360 (1111 below magnitude 2 except for zero, 0 from
// 2 up, 1111 for infinities and NaNs with exponent 0x7FF).
#define FUNC_11A83A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11A83A, 24, ESTIMATED) /* save, the four parts of the extended value, restore, return */
GUEST_FUNCTION(func_11a83a, FUNC_11A83A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11A83A_BLOCKS);
AT(0x11A83A)
    movem_push_l(A7, reglist("d2-d3/a0-a1"));
    A0 = D0;
    A1 = D1;
    D2 = mem_read32(A0);      // H
    D3 = mem_read32(A0 + 4);  // L
    {
        const u32 exponent = (D2 >> 20) & 0x7FF;
        u32 top = ((D2 >> 16) & 0x8000) | ((D2 >> 16) & 0x4000) | ((D2 >> 20) & 0x3FF);
        if ((exponent != 0 && (exponent & 0x400) == 0) || exponent == 0x7FF) top |= 0x3C00;
        mem_write16(A1, top);
    }
    mem_write16(A1 + 2, 0x8000 | ((D2 >> 5) & 0x7FFF));
    mem_write32(A1 + 4, (D2 << 27) | (D3 >> 5));
    mem_write16(A1 + 8, (D3 << 11) & 0xF800);
    movem_pop_l(A7, reglist("d2-d3/a0-a1"));
    RTS();
}

// func_11a8b2: extended to double (10-byte value, double): the sign, the
// exponent from bit 14 and bits 9-0 of the extended one, the fraction from
// mantissa bits 62-11 (truncated; the integer bit is not looked at).
#define FUNC_11A8B2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11A8B2, 22, ESTIMATED) /* save, the high and low longs of the double, restore, return */
GUEST_FUNCTION(func_11a8b2, FUNC_11A8B2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11A8B2_BLOCKS);
AT(0x11A8B2)
    movem_push_l(A7, reglist("d2-d3/a0-a1"));
    A0 = D0;
    A1 = D1;
    D2 = mem_read32(A0);      // E0
    D3 = mem_read32(A0 + 4);  // E4
    mem_write32(A1, (D2 & 0xC0000000u) | ((mem_read8(A0) & 3u) << 28) | (static_cast<u32>(mem_read8(A0 + 1)) << 20) |
                        ((D2 << 5) & 0x000FFFF0u) | (D3 >> 27));
    mem_write32(A1 + 4, (D3 << 5) | (static_cast<u32>(mem_read16(A0 + 8)) >> 11));
    movem_pop_l(A7, reglist("d2-d3/a0-a1"));
    RTS();
}
