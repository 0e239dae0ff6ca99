// The last three routines of the explosion's compiled sprites: the draw of
// frame 8 (func_113fa4) and the erases of frames 7 and 8 (func_113ed0,
// func_1142cc). Each is one straight-line block in the module: immediate
// stores through A0 for the draw, fill registers stored over the frame's
// footprint for an erase, then RTS.
//
// Their code is nothing but the tables below: frame 8's image and the two
// footprints. The routines replay them as the module's instructions do, in
// the generated form of every compiled sprite:
//   draw   rows top to bottom, runs left to right; a run is split into
//          stores (a byte at an odd address; at an even one a long while 4
//          or more pixels remain, else a word, then a byte); a run of one
//          store, or of two without a long, is stored at displacements from
//          A0, any other run is a chain: LEA onto its first pixel, then
//          (A0)+ stores and a last (A0) store (byte, word, byte ends with
//          (A0)+ too). A0 is left where the last chain left it.
//   erase  per row, each group of n adjacent longs is one MOVEM.L of the
//          first n registers of D0, D1, D2, D3, D4, D5, D6, A3, A4 (D0 at
//          the lowest column); a group of one long is MOVE.L D1, which sets
//          N and Z from D1 and clears V and C. A0 does not move.
// The counts below are checked against the routines' instruction counts
// when this file compiles.
#include "guest/guest_function.h"

namespace {

constexpr u32 PLANE_LINE = 384;  // bytes per line of a plane

// ---------------------------------------------------------------------------
// Frame 8: 248 pixels in a 31 x 33 box at cell offset (1, 3). '.' is
// transparent, a-d are CLUT indices 33-36. Row 3 first, column 1 first.
// ---------------------------------------------------------------------------

constexpr u32 FRAME8_TOP = 3, FRAME8_LEFT = 1, FRAME8_WIDTH = 31;
constexpr const char* FRAME8_ROWS[] = {
    ".aa........................aa..",  // 3
    ".aba......................aba..",  // 4
    "..aaaa...................aba...",  // 5
    "...abba....aaa...........aa....",  // 6
    "....aba...acbba......aa........",  // 7
    ".....a...acdcbba....abca.......",  // 8
    ".........abccbba...abdcba.aa...",  // 9
    "..........abbba.aa.abbba.abba..",  // 10
    "...........aaa.acba.aba..accba.",  // 11
    "..............accbba.a..abcbba.",  // 12
    "..............abbbba.....abba..",  // 13
    "...............abba..aaa..aa...",  // 14
    ".......aaa......aa..abbba......",  // 15
    "......abcba........abbccba.....",  // 16
    "......accbba.......abcccba.....",  // 17
    ".....abbbbba........abbba......",  // 18
    "......abbba..........aaa.......",  // 19
    ".......aaa....aaa..........aa..",  // 20
    ".............accba........abba.",  // 21
    "............abccbba......abcbba",  // 22
    ".............abbba........abba.",  // 23
    "..............aaa..........aa..",  // 24
    "...............................",  // 25
    "...............................",  // 26
    "...............................",  // 27
    "...............................",  // 28
    "...............................",  // 29
    ".aa.................aa.........",  // 30
    "aba.................aba........",  // 31
    "aa...................aba.......",  // 32
    "......................aaa......",  // 33
    ".......................aba.....",  // 34
    "........................aa.....",  // 35
};
constexpr u32 FRAME8_HEIGHT = sizeof FRAME8_ROWS / sizeof FRAME8_ROWS[0];

constexpr bool opaque(char c) { return c != '.'; }
constexpr u32 clut_index(char c) { return 33 + static_cast<u32>(c - 'a'); }

// One instruction of the draw: LEA d16(A0),A0, or MOVE.size #value to
// d16(A0), (A0) or (A0)+.
struct DrawStep {
    enum Kind : u8 { LEA, AT_DISPLACEMENT, AT_A0, POST_INCREMENT } kind;
    u8 bytes;    // 1, 2 or 4 (stores)
    s32 offset;  // LEA, AT_DISPLACEMENT: the displacement
    u32 value;   // the immediate, big-endian over `bytes` pixels
};

constexpr u32 MAX_DRAW_STEPS = 200;
struct DrawProgram {
    DrawStep steps[MAX_DRAW_STEPS]{};
    u32 count = 0;
    u32 stores[5]{};  // by size: [1], [2], [4]
    u32 a0_moves = 0;
    s32 a0_exit = 0;  // A0 at the RTS minus A0 at entry
};

// The draw form over frame 8's image, for an even cell address.
constexpr DrawProgram make_frame8_draw() {
    DrawProgram p;
    s32 a0 = 0;
    for (u32 r = 0; r < FRAME8_HEIGHT; r++) {
        const char* row = FRAME8_ROWS[r];
        for (u32 x = 0; x < FRAME8_WIDTH;) {
            if (!opaque(row[x])) {
                x++;
                continue;
            }
            u32 end = x;
            while (end < FRAME8_WIDTH && opaque(row[end])) end++;
            // Split the run [x, end) by the address parity of each store.
            struct Piece {
                s32 at;
                u8 bytes;
                u32 value;
            } pieces[40]{};
            u32 n = 0;
            bool has_long = false;
            for (u32 i = x; i < end;) {
                const u32 column = FRAME8_LEFT + i, left = end - i;
                u8 bytes = (column & 1) ? 1 : left >= 4 ? 4 : left >= 2 ? 2 : 1;
                u32 value = 0;
                for (u32 k = 0; k < bytes; k++) value = value << 8 | clut_index(row[i + k]);
                pieces[n++] = {static_cast<s32>((FRAME8_TOP + r) * PLANE_LINE + column), bytes, value};
                has_long |= bytes == 4;
                i += bytes;
            }
            if (n == 1 || (n == 2 && !has_long)) {
                for (u32 k = 0; k < n; k++)
                    p.steps[p.count++] = {DrawStep::AT_DISPLACEMENT, pieces[k].bytes, pieces[k].at - a0, pieces[k].value};
            } else {
                if (a0 != pieces[0].at) {
                    p.steps[p.count++] = {DrawStep::LEA, 0, pieces[0].at - a0, 0};
                    p.a0_moves++;
                    a0 = pieces[0].at;
                }
                const bool byte_word_byte = n == 3 && pieces[0].bytes == 1 && pieces[1].bytes == 2 && pieces[2].bytes == 1;
                for (u32 k = 0; k < n; k++) {
                    const bool advance = k + 1 < n || byte_word_byte;
                    p.steps[p.count++] = {advance ? DrawStep::POST_INCREMENT : DrawStep::AT_A0, pieces[k].bytes, 0,
                                          pieces[k].value};
                    if (advance) a0 += pieces[k].bytes;
                }
            }
            for (u32 k = 0; k < n; k++) p.stores[pieces[k].bytes]++;
            x = end;
        }
    }
    p.a0_exit = a0;
    return p;
}
constexpr DrawProgram FRAME8_DRAW = make_frame8_draw();

static_assert(FRAME8_DRAW.stores[1] == 66 && FRAME8_DRAW.stores[2] == 37 && FRAME8_DRAW.stores[4] == 27,
              "frame 8 is drawn with 66 byte, 37 word and 27 long stores");
static_assert(FRAME8_DRAW.stores[1] + 2 * FRAME8_DRAW.stores[2] + 4 * FRAME8_DRAW.stores[4] == 248);
static_assert(FRAME8_DRAW.count + 1 == 157, "stores + A0 moves + RTS");
static_assert(FRAME8_DRAW.a0_exit == 23 * PLANE_LINE + 31, "A0 ends on row 23, column 31 (entry + 8863)");

// ---------------------------------------------------------------------------
// The footprints: spans of longs {rows, first and last column}; a span of
// one long is MOVE.L D1, of n longs MOVEM.L of the first n fill registers.
// ---------------------------------------------------------------------------

struct Span {
    u8 first_row, last_row, first_column, last_column;
};

// D0, D1, D2, D3, D4, D5, D6, A3, A4: the first n of them as a MOVEM list.
constexpr u16 fill_registers(u32 n) {
    constexpr u16 ORDER[] = {1u << 0, 1u << 1, 1u << 2, 1u << 3, 1u << 4, 1u << 5, 1u << 6, 1u << 11, 1u << 12};
    u16 list = 0;
    for (u32 k = 0; k < n; k++) list |= ORDER[k];
    return list;
}

// Frame 8's footprint (func_1142cc): 472 bytes over rows 3-24 and 30-35.
constexpr Span FRAME8_FOOTPRINT[] = {
    {3, 3, 0, 7},     {3, 3, 28, 31},  {4, 5, 0, 7},    {4, 5, 24, 31},  {6, 6, 4, 15},   {6, 6, 24, 31},
    {7, 8, 4, 27},    {9, 10, 8, 31},  {11, 13, 12, 31}, {14, 14, 16, 31}, {15, 15, 8, 11}, {15, 15, 16, 27},
    {16, 19, 4, 15},  {16, 19, 20, 27}, {20, 20, 8, 11}, {20, 20, 12, 19}, {20, 20, 28, 31}, {21, 21, 12, 19},
    {21, 21, 24, 31}, {22, 22, 12, 35}, {23, 23, 12, 19}, {23, 23, 24, 31}, {24, 24, 12, 19}, {24, 24, 28, 31},
    {30, 30, 0, 7},   {30, 30, 20, 23}, {31, 31, 0, 7},  {31, 31, 20, 27}, {32, 32, 0, 3},  {32, 32, 20, 27},
    {33, 33, 20, 27}, {34, 35, 24, 27},
};

// Frame 7's footprint (func_113ed0): 924 bytes over rows 2-34.
constexpr Span FRAME7_FOOTPRINT[] = {
    {2, 2, 28, 31},  {3, 3, 8, 19},   {3, 3, 28, 31},  {4, 5, 0, 31},   {6, 8, 4, 31},   {9, 12, 4, 35},
    {13, 20, 0, 35}, {21, 25, 4, 35}, {26, 28, 4, 31}, {29, 29, 0, 27}, {30, 31, 0, 7},  {30, 31, 12, 27},
    {32, 33, 20, 27}, {34, 34, 24, 27},
};

// Bytes written and instructions (one per row of a span, and the RTS).
template <size_t N>
constexpr u32 footprint_bytes(const Span (&spans)[N]) {
    u32 bytes = 0;
    for (const Span& s : spans) bytes += (s.last_row - s.first_row + 1u) * (s.last_column - s.first_column + 1u);
    return bytes;
}
template <size_t N>
constexpr u32 footprint_instructions(const Span (&spans)[N]) {
    u32 n = 1;
    for (const Span& s : spans) n += s.last_row - s.first_row + 1u;
    return n;
}
static_assert(footprint_bytes(FRAME8_FOOTPRINT) == 472 && footprint_instructions(FRAME8_FOOTPRINT) == 46);
static_assert(footprint_bytes(FRAME7_FOOTPRINT) == 924 && footprint_instructions(FRAME7_FOOTPRINT) == 37);

// Frame 8's footprint is the footprint rule over its image: a row's long k
// belongs to it when a pixel of the image lies at column c or c + 1 of it
// (the image drawn at the even cell address or one byte to the right).
constexpr bool frame8_footprint_follows_the_image() {
    for (u32 row = 0; row < 36; row++) {
        for (u32 unit = 0; unit < 9; unit++) {
            bool wanted = false;
            if (row >= FRAME8_TOP && row < FRAME8_TOP + FRAME8_HEIGHT) {
                for (u32 x = 0; x < FRAME8_WIDTH; x++) {
                    const u32 c = FRAME8_LEFT + x;
                    if (opaque(FRAME8_ROWS[row - FRAME8_TOP][x]) && (c / 4 == unit || (c + 1) / 4 == unit)) wanted = true;
                }
            }
            bool listed = false;
            for (const Span& s : FRAME8_FOOTPRINT) {
                if (row >= s.first_row && row <= s.last_row && unit >= s.first_column / 4u && unit <= s.last_column / 4u)
                    listed = true;
            }
            if (wanted != listed) return false;
        }
    }
    return true;
}
static_assert(frame8_footprint_follows_the_image());

// The erase body: every span row by row, then the condition codes of a
// MOVE.L D1 when the routine has one.
template <size_t N>
void erase(const Span (&spans)[N]) {
    bool single = false;
    for (const Span& s : spans) {
        const u32 units = (s.last_column - s.first_column + 1u) / 4u;
        for (u32 row = s.first_row; row <= s.last_row; row++) {
            const u32 at = A0 + row * PLANE_LINE + s.first_column;
            if (units == 1) {
                mem_write32(at, D1);
                single = true;
            } else {
                movem_store_l(at, fill_registers(units));
            }
        }
    }
    if (single) test_l(D1);
}

// The draw body: the program's steps, each store's flags as MOVE sets them.
void draw(const DrawProgram& program) {
    for (u32 i = 0; i < program.count; i++) {
        const DrawStep& step = program.steps[i];
        if (step.kind == DrawStep::LEA) {
            A0 += static_cast<u32>(step.offset);
            continue;
        }
        const u32 at = step.kind == DrawStep::AT_DISPLACEMENT ? A0 + static_cast<u32>(step.offset)
                       : step.kind == DrawStep::POST_INCREMENT ? postinc(A0, step.bytes)
                                                              : A0;
        if (step.bytes == 1) mem_write8(at, test_b(step.value));
        else if (step.bytes == 2) mem_write16(at, test_w(step.value));
        else mem_write32(at, test_l(step.value));
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The routines
// ---------------------------------------------------------------------------

// func_113ed0: erase frame 7. A0 = the even cell address, fill registers
// D0-D6, A3, A4. Every register is kept.
#define FUNC_113ED0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x113ED0, 37)  /* 36 row groups, RTS */
GUEST_FUNCTION(func_113ed0, FUNC_113ED0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_113ED0_BLOCKS);
AT(0x113ED0)
    erase(FRAME7_FOOTPRINT);
    RTS();
}

// func_113fa4: draw frame 8. A0 = the even cell address; leaves A0 = entry
// + 8863 and N, Z, V, C clear (the last store's immediate), X kept.
#define FUNC_113FA4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x113FA4, 157)  /* 130 stores, 26 A0 moves, RTS */
GUEST_FUNCTION(func_113fa4, FUNC_113FA4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_113FA4_BLOCKS);
AT(0x113FA4)
    draw(FRAME8_DRAW);
    RTS();
}

// func_1142cc: erase frame 8. As func_113ed0, with the fill registers D0-D5.
#define FUNC_1142CC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1142CC, 46)  /* 45 row groups, RTS */
GUEST_FUNCTION(func_1142cc, FUNC_1142CC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1142CC_BLOCKS);
AT(0x1142CC)
    erase(FRAME8_FOOTPRINT);
    RTS();
}
