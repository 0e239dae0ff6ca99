// The back-end hooks and band resolution, on a request block with node
// tables, an object of two bands (lines 0-239 and 240-479, LCT rows equal to
// the lines) and two UnitBitmap records that keep each row's occupancy.
#include <gtest/gtest.h>

#include "tests/display/library_doubles.h"

namespace display_lib {
namespace {

// Drives the display library's back-end hook entries on a fixture that lays out, in zeroed guest
// memory, a context, a request block, a two-band object and free lists of triggers and requests.
// The tests then check list links, node fields, the row cells marked in TAKEN and the DC calls in
// the log. Adding a request takes a free trigger and request, resolves the line to a row, and
// writes the interrupt at once, or leaves it for the server when the block's object is current.
// Replace, band cells, serve and the end-of-field arm work on the same lists and the context's
// lock flags. Bands rebuilds an object's band list from its line map and attached buffers.
constexpr u32 ADD = 0x116488, ARM = 0x1166F2, SERVE = 0x11697A, REPLACE = 0x116766, BAND_CELLS = 0x1169D8,
              RESOLVE = 0x116BCC;
// Context, block, object and band records lie 0x100 apart, and the nodes start at NODES with
// triggers first and requests after them.
constexpr u32 CTX = 0x261000, RB = 0x261100, OBJ = 0x261200, BANDS = 0x261300, NODES = 0x261600;
constexpr u32 FRAME_ROUTINE = 0x100BA0;

class Hooks : public LibraryFixture {
public:
    void SetUp() override {
        LibraryFixture::SetUp();
        // Three triggers, the last the tail, and five requests unless a test builds again.
        build(3, 5);
    }
    // T triggers (the last the tail, key 479), R requests.
    void build(u32 t, u32 r) {
        // Clears from CTX past the nodes so each build starts empty; with 3 triggers and 5
        // requests the nodes end at NODES + 90 + 120 = NODES + 0xD2, inside the cleared 0x200.
        for (u32 a = CTX; a < NODES + 0x200; a += 4) mem_write32(a, 0);
        unit_records();
        mem_write32(A6 + DATA_DISPLAY_CONTEXT_PTR, CTX);
        mem_write32(A6 + DATA_CURRENT_DISPLAY_OBJECT, 0);
        mem_write32(OBJ + OBJ_BANDS, BANDS);
        mem_write32(OBJ + OBJ_BLOCK, RB);
        mem_write16(RB + 2, 1);
        mem_write8(FCT_IN_USE + 1, 1);
        mem_write16(RB + RB_FIRST_LINE, 0);
        mem_write16(RB + RB_END_LINE, 480);
        mem_write32(RB + RB_OBJECT, OBJ);
        for (u32 i = 0; i < 2; i++) {
            const u32 band = BANDS + 64 * i;
            mem_write32(band + BAND_OWNER, OBJ);
            mem_write32(band + BAND_NEXT, i ? 0 : band + 64);
            mem_write32(band + BAND_UNITS_A, UNITS_A);
            mem_write32(band + BAND_UNITS_B, UNITS_B);
            mem_write16(band + BAND_FIRST_LINE, 240 * i);
            mem_write16(band + BAND_LINES, 240);
            mem_write16(band + BAND_LCT_LINE_A, 240 * i);
            mem_write16(band + BAND_LCT_LINE_B, 240 * i);
        }
        // The first long of each unit record is the LCT the resolution reports: 21 for plane A and
        // 22 for plane B, as LT_LCT and the DC calls show.
        mem_write32(UNITS_A, 21);
        mem_write32(UNITS_B, 22);
        // Triggers 0 to t-2 form a doubly linked free list; for t = 3, triggers 0 and 1 link to
        // each other and trigger 2 is the tail.
        for (u32 i = 0; i + 1 < t; i++) {
            mem_write32(trigger(i) + LT_NEXT, i + 2 < t ? trigger(i + 1) : 0);
            mem_write32(trigger(i) + LT_PREVIOUS, i ? trigger(i - 1) : 0);
        }
        // With t = 1 only the tail exists and the free trigger list is empty.
        mem_write32(RB + RB_FREE_TRIGGERS, t > 1 ? trigger(0) : 0);
        tail_ = trigger(t - 1);
        mem_write32(RB + RB_TRIGGERS, tail_);
        mem_write16(tail_ + LT_KEY, 479);
        mem_write16(tail_ + LT_LINE, 479);
        // The tail starts in state 1 with one holder, so a request that joins it makes two.
        mem_write8(tail_ + LT_STATE, 1);
        mem_write8(tail_ + LT_HOLDERS, 1);
        // Requests follow the triggers, 24 bytes each, on a singly linked free list.
        requests_ = NODES + 30 * t;
        for (u32 i = 0; i < r; i++) mem_write32(request(i) + LR_NEXT, i + 1 < r ? request(i + 1) : 0);
        mem_write32(RB + RB_FREE_REQUESTS, request(0));
        // Clearing the log leaves calls() with only the DC calls made after the build.
        mem_write32(LOG, 0);
    }
    static u32 trigger(u32 i) { return NODES + 30 * i; }
    u32 request(u32 i) const { return requests_ + 24 * i; }
    // After the line come the plane, reload 2, firings 3, the routine, the value 0x77 and mode 1;
    // AddANewLine finds each in the request's fields, with the countdown starting at the reload.
    void add(u32 line, u32 plane = 0) { run(ADD, RB, line, {plane, 2, 3, FRAME_ROUTINE, 0x77, 1}); }
    u16 flags() const { return mem_read16(CTX + CTX_FLAGS); }

    u32 tail_ = 0, requests_ = 0;
};

TEST_F(Hooks, AddANewLine) {
    struct Case {
        const char* what;
        bool current;
        u32 fail_write;
        u32 result_request, state, pending;
    } cases[] = {
        {"the current object's block: the server writes it", true, 0, 1, LT_STATE_WAITING, 1},
        {"another block: written at once", false, 0, 1, LT_STATE_ARMED, 0},
        {"the write fails", false, 1, 0, LT_STATE_FINISHED, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(3, 5);
        // Whether the block's object is current decides between leaving the write to the server,
        // with one pending write counted, and writing at once.
        mem_write32(A6 + DATA_CURRENT_DISPLAY_OBJECT, c.current ? OBJ : 0);
        if (c.fail_write) fail_dc(10, 1);
        add(238);
        EXPECT_EQ(D0, c.result_request ? request(0) : 0u);
        const u32 t = trigger(0);
        EXPECT_EQ(mem_read16(t + LT_KEY), 239u) << "made odd";
        EXPECT_EQ(mem_read8(t + LT_STATE), c.state);
        EXPECT_EQ(mem_read16(CTX + CTX_PENDING_WRITES), c.pending);
        EXPECT_EQ(mem_read32(t + LT_LCT), 21u);
        EXPECT_EQ(mem_read16(t + LT_LINE), 239u);
        EXPECT_EQ(mem_read16(t + LT_COLUMN), 7u);
        EXPECT_EQ(mem_read32(t + 22), UNITS_A);
        EXPECT_EQ(mem_read8(t + LT_HOLDERS), 1u);
        EXPECT_EQ(mem_read32(t + LT_REQUESTS), request(0));
        // The new trigger goes before the tail and becomes the head of the block's list; the free
        // lists move on to trigger 1 and request 1.
        EXPECT_EQ(mem_read32(RB + RB_TRIGGERS), t) << "before the tail";
        EXPECT_EQ(mem_read32(t + LT_NEXT), tail_);
        EXPECT_EQ(mem_read32(tail_ + LT_PREVIOUS), t);
        EXPECT_EQ(mem_read32(RB + RB_FREE_TRIGGERS), trigger(1));
        EXPECT_EQ(mem_read32(trigger(1) + LT_PREVIOUS), 0u);
        EXPECT_EQ(mem_read32(RB + RB_FREE_REQUESTS), request(1));
        EXPECT_EQ(mem_read32(request(0) + LR_TRIGGER), t);
        EXPECT_EQ(mem_read32(request(0) + LR_ROUTINE), FRAME_ROUTINE);
        EXPECT_EQ(mem_read32(request(0) + LR_VALUE), 0x77u);
        EXPECT_EQ(mem_read16(request(0) + LR_RELOAD), 2u);
        EXPECT_EQ(mem_read16(request(0) + LR_COUNTDOWN), 2u);
        EXPECT_EQ(mem_read16(request(0) + LR_FIRINGS), 3u);
        EXPECT_EQ(mem_read16(request(0) + LR_MODE), 1u);
        // The cell stays taken in every case of the table, the failed write included.
        EXPECT_EQ(mem_read8(TAKEN + 239), CELL_BIT) << "row 239's cell taken";
        EXPECT_EQ(calls_of(0x560A).size(), c.current ? 0u : 1u);
        if (!c.current) {
            EXPECT_EQ(calls_of(0x560A)[0], (Call{0x560A, 21, 239, 7, DC_DISPLAY_INTERRUPT}));
        }
        EXPECT_EQ(mem_read32(CTX + CTX_SERVED), c.current ? RB : 0u) << "hook 3 for the current object";
        EXPECT_EQ(mem_read32(CTX + CTX_CURSOR), c.current ? t : 0u);
        EXPECT_EQ(flags(), 0u);
    }
}

TEST_F(Hooks, AddJoinsOrRefuses) {
    // The tail's line: the request joins it, nothing is resolved or written.
    add(478);
    // 478 becomes 479, the tail's key, so the request joins the tail and no new trigger or DC call
    // is made.
    EXPECT_EQ(D0, request(0));
    EXPECT_EQ(mem_read8(tail_ + LT_HOLDERS), 2u);
    EXPECT_EQ(mem_read32(tail_ + LT_REQUESTS), request(0));
    EXPECT_EQ(mem_read32(request(0) + LR_TRIGGER), tail_);
    EXPECT_TRUE(calls().empty());
    // An object with flag 0x20: every request has no line and joins such a tail.
    build(3, 5);
    mem_write8(OBJ + OBJECT_FLAGS, OBJECT_NO_LINE);
    mem_write16(tail_ + LT_KEY, LT_KEY_NO_LINE);
    add(100);
    EXPECT_EQ(mem_read8(tail_ + LT_HOLDERS), 2u);

    // Each refusal leaves D0 0, sets its own errno and leaves CTX_INSERT_LOCK clear; arrange
    // breaks one condition on a fresh build.
    struct Case {
        const char* what;
        void (*arrange)(Hooks&);
        u32 line, error;
    } cases[] = {
        {"line past the end", [](Hooks&) {}, 480, 0x3702},
        {"line before the first", [](Hooks&) { mem_write16(RB + RB_FIRST_LINE, 10); }, 8, 0x3702},
        {"not started", [](Hooks&) { mem_write32(RB + RB_FREE_TRIGGERS, 0), mem_write32(RB + RB_TRIGGERS, 0); }, 9, 0x3703},
        {"served and serving", [](Hooks&) { mem_write32(CTX + CTX_SERVED, RB), mem_write16(CTX, CTX_SERVING); }, 9, 0x3704},
        {"no free request", [](Hooks&) { mem_write32(RB + RB_FREE_REQUESTS, 0); }, 9, 0x3701},
        {"no free trigger", [](Hooks& h) { h.build(1, 5); }, 9, 0x3700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(3, 5);
        c.arrange(*this);
        add(c.line);
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(guest_errno(), c.error);
        EXPECT_EQ(flags() & CTX_INSERT_LOCK, 0u);
    }
    // The last case took row 9's cell and gave it back.
    EXPECT_NE(mem_read8(UNITS_A + UNITS_STATE) & UNITS_CHANGED, 0u) << "a cell was claimed";
    EXPECT_EQ(mem_read8(TAKEN + 9), 0u);
}

TEST_F(Hooks, BandResolution) {
    const u32 record = 0x261800;
    struct Case {
        std::vector<u32> taken;
        u32 plane, line, result, row;
    } cases[] = {
        {{}, 0, 239, 0, 239},
        {{239}, 0, 239, 0, 241},
        {{239, 241, 243, 245}, 0, 239, FAILED, 0},
        {{}, 1, 300, 0, 300},
    };
    for (const Case& c : cases) {
        build(3, 5);
        // Marks rows as taken in plane A's occupancy before resolving.
        for (u32 row : c.taken) mem_write8(TAKEN + row, CELL_BIT);
        run(RESOLVE, RB, record, {c.plane, c.line});
        EXPECT_EQ(D0, c.result) << c.line;
        if (c.result == FAILED) {
            EXPECT_EQ(guest_errno(), 0x2B35u);
            continue;
        }
        EXPECT_EQ(mem_read32(record + CELL_LCT), c.plane ? 22u : 21u);
        EXPECT_EQ(mem_read16(record + CELL_ROW), c.row);
        EXPECT_EQ(mem_read16(record + CELL_COLUMN), 7u);
        EXPECT_EQ(mem_read16(record + CELL_PLANE), c.plane);
        EXPECT_EQ(mem_read32(record + CELL_UNITS), c.plane ? UNITS_B : UNITS_A);
    }
    run(RESOLVE, RB, record, {0, 480});
    EXPECT_EQ(guest_errno(), DISPLAY_NO_BAND);
    mem_write32(RB + RB_OBJECT, 0);
    // A block with no object is refused with 0x3706.
    run(RESOLVE, RB, record, {0, 100});
    EXPECT_EQ(guest_errno(), 0x3706u);
}

TEST_F(Hooks, ReplaceAfterARebuild) {
    add(238);  // written at once: row 239 stays taken
    mem_write16(RB + RB_END_LINE, 400);
    mem_write32(CTX + CTX_SERVED, RB);
    mem_write32(LOG, 0);
    run(REPLACE, RB, 0);
    EXPECT_EQ(D0, 0u);
    const u32 t = trigger(0);
    EXPECT_EQ(mem_read16(t + LT_KEY), 239u);
    EXPECT_EQ(mem_read16(t + LT_LINE), 241u) << "its old cell is still taken";
    EXPECT_EQ(mem_read16(tail_ + LT_KEY), 399u) << "the tail goes to the last line";
    EXPECT_EQ(mem_read16(tail_ + LT_LINE), 399u);
    EXPECT_EQ(mem_read32(tail_ + LT_LCT), 21u);
    EXPECT_EQ(calls_of(0x560A), (std::vector<Call>{{0x560A, 21, 241, 7, DC_DISPLAY_INTERRUPT},
                                                   {0x560A, 21, 399, 7, DC_DISPLAY_INTERRUPT}}));
    EXPECT_EQ(mem_read8(t + LT_STATE), LT_STATE_ARMED) << "no state changes";
    EXPECT_EQ(mem_read32(CTX + CTX_CURSOR), t);
    EXPECT_EQ(flags(), 0u);

    // A failing write ends it with -1 and CTX_LIST_LOCK as it was.
    for (u16 before : {u16{0}, CTX_LIST_LOCK}) {
        mem_write16(CTX + CTX_FLAGS, before);
        mem_write32(S_DC_COUNT, 0);
        fail_dc(10, 2);
        run(REPLACE, RB, 0);
        EXPECT_EQ(D0, FAILED);
        EXPECT_EQ(flags(), before);
    }

    // A trigger without a line gets its interrupt in the plane-A FCT.
    build(3, 5);
    // A no-line key is written into FCT 1 at 0x95 through one 0x5604 call instead of an LCT write,
    // and the key stays.
    mem_write16(tail_ + LT_KEY, LT_KEY_NO_LINE);
    run(REPLACE, RB, 0);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(calls_of(0x5604), (std::vector<Call>{{0x5604, 1, 0x95, DC_DISPLAY_INTERRUPT}}));
    EXPECT_EQ(fct_word(1, 0x95), DC_DISPLAY_INTERRUPT);
    EXPECT_EQ(mem_read16(tail_ + LT_KEY), LT_KEY_NO_LINE);
}

TEST_F(Hooks, BandCellsGivenBackAndTaken) {
    add(100);  // row 101
    add(238);  // row 239
    // A band of LCT rows 100 to 101 (one line: one row past still counts).
    const u32 band = BANDS + 128;
    mem_write32(band + BAND_OWNER, OBJ);
    mem_write32(band + BAND_UNITS_A, UNITS_A);
    mem_write16(band + BAND_LCT_LINE_A, 100);
    mem_write16(band + BAND_LINES, 1);
    mem_write32(CTX + CTX_SERVED, RB);
    // Giving back (argument 0) sets CTX_LIST_LOCK and saves the previous flags in
    // DATA_BAND_LOCK_SAVE; taking (argument 1) restores them, for both starting states.
    for (u16 before : {u16{0}, CTX_LIST_LOCK}) {
        mem_write16(CTX + CTX_FLAGS, before);
        mem_write32(LOG, 0);
        run(BAND_CELLS, band, 0);
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(flags(), CTX_LIST_LOCK);
        EXPECT_EQ(mem_read32(A6 + DATA_BAND_LOCK_SAVE), before);
        EXPECT_EQ(mem_read8(TAKEN + 101), 0u) << "given back";
        EXPECT_EQ(mem_read8(TAKEN + 239), CELL_BIT) << "outside the band";
        run(BAND_CELLS, band, 1);
        EXPECT_EQ(flags(), before);
        EXPECT_EQ(mem_read8(TAKEN + 101), CELL_BIT) << "taken again";
        // Neither direction makes a DC call.
        EXPECT_TRUE(calls().empty());
    }
    // A band after every trigger's row touches nothing.
    mem_write16(band + BAND_LCT_LINE_A, 500);
    mem_write32(LOG, 0);
    run(BAND_CELLS, band, 0);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(mem_read8(TAKEN + 101), CELL_BIT);
    // A null band is refused with DISPLAY_BAD_ARGUMENT.
    run(BAND_CELLS, 0, 0);
    EXPECT_EQ(guest_errno(), DISPLAY_BAD_ARGUMENT);
}

TEST_F(Hooks, ServeAndEndOfField) {
    // Serve: nothing while a block is served or for a block never started.
    mem_write32(CTX + CTX_CURSOR, 0x1234);
    run(SERVE, RB, 0);
    EXPECT_EQ(mem_read32(CTX + CTX_SERVED), 0u);
    mem_write32(CTX + CTX_CURSOR, 0);
    // Serve marks the block served with its cursor on the tail and clears both lock flags, leaving
    // CTX_QUIT.
    mem_write16(CTX + CTX_FLAGS, CTX_INSERT_LOCK | CTX_LIST_LOCK | CTX_QUIT);
    run(SERVE, RB, 0);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(mem_read32(CTX + CTX_SERVED), RB);
    EXPECT_EQ(mem_read32(CTX + CTX_CURSOR), tail_);
    EXPECT_EQ(flags(), CTX_QUIT);
    build(3, 5);
    // A block with no triggers at all is not served.
    mem_write32(RB + RB_FREE_TRIGGERS, 0);
    mem_write32(RB + RB_TRIGGERS, 0);
    run(SERVE, RB, 0);
    EXPECT_EQ(mem_read32(CTX + CTX_SERVED), 0u);

    // End of field: armed once; bit 0 of the flags calls it directly.
    build(3, 5);
    // Arming stores the routine and value, sets CTX_FLAGS_2 from the last argument and puts the
    // cursor on the tail without marking the block served.
    run(ARM, RB, 0x0EF000, {0x55, 1});
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(mem_read32(CTX + CTX_FIELD_END), 0x0EF000u);
    EXPECT_EQ(mem_read32(CTX + CTX_FIELD_END_VALUE), 0x55u);
    EXPECT_EQ(mem_read8(CTX + CTX_FLAGS_2), 1u);
    EXPECT_EQ(mem_read32(CTX + CTX_CURSOR), tail_);
    EXPECT_EQ(mem_read32(CTX + CTX_SERVED), 0u);
    // A second nonzero routine while one is armed is refused with 0x3704; a zero routine disarms.
    run(ARM, RB, 0x0EF040, {0, 0});
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno(), 0x3704u);
    run(ARM, RB, 0, {0, 0});
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(mem_read32(CTX + CTX_FIELD_END), 0u);
}

// The variant in DATA_DISPLAY_STANDARD and the mode set the first and end lines, the line width
// and the block word's bit 1; variant 2 mode 0, for one, gives first -40, end 520 and 40 at RB+6.
TEST_F(Hooks, DisplayGeometry) {
    struct Case {
        u16 variant;
        u32 mode;
        s16 first, end;
        u16 width;
        bool wide;
    } cases[] = {
        {0, 0, 0, 480, 768, false},  {0, 1, 0, 480, 720, true},   {0, 2, 40, 520, 768, false},
        {1, 0, 0, 480, 768, true},   {1, 1, 0, 480, 768, false},  {1, 2, 40, 520, 768, true},
        {2, 0, -40, 520, 768, false}, {2, 1, 0, 480, 720, true},  {2, 2, 0, 480, 768, false},
        {3, 2, 0, 480, 768, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant * 10 + c.mode);
        mem_write16(A6 + DATA_DISPLAY_STANDARD, c.variant);
        // Word 0 starts at 0x13 and the end line at 12, so every field checked must be written by
        // the call.
        mem_write16(RB + 0, 0x0013);
        mem_write16(RB + RB_END_LINE, 12);
        run(0x117AE4, OBJ, c.mode);
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(static_cast<s16>(mem_read16(RB + RB_FIRST_LINE)), c.first);
        EXPECT_EQ(static_cast<s16>(mem_read16(RB + RB_END_LINE)), c.end);
        EXPECT_EQ(static_cast<s16>(mem_read16(RB + 6)), -c.first);
        EXPECT_EQ(mem_read16(OBJ + OBJ_LINE_WIDTH), c.width);
        EXPECT_EQ(mem_read16(RB + 0), c.wide ? 0x001Bu : 0x0019u) << "bit 1 the override, bit 3 set";
    }
    // An object without a block is refused with 0x2B07.
    mem_write32(OBJ + OBJ_BLOCK, 0);
    run(0x117AE4, OBJ, 0);
    EXPECT_EQ(guest_errno(), 0x2B07u);
}

// Flags 0x20 link row 2 only and 0x21 rows 2 and 3; each row gets one 0x560D per LCT naming that
// LCT and line as both ends, and its cell taken in both records.
TEST_F(Hooks, FourLineRowsLinkToThemselves) {
    for (u32 flags : {0x20u, 0x21u}) {
        mem_write32(LOG, 0);
        unit_records();
        mem_write32(UNITS_A, 21);
        mem_write32(UNITS_B, 22);
        run(0x117BE0, UNITS_A, UNITS_B, {flags});
        EXPECT_EQ(D0, 0u);
        const u32 last = flags & 1 ? 3u : 2u;
        std::vector<Call> want;
        for (u32 line = 2; line <= last; line++) {
            want.push_back({0x560D, 21, line, 21, line});
            want.push_back({0x560D, 22, line, 22, line});
        }
        EXPECT_EQ(calls(), want) << flags;
        for (u32 row = 1; row <= 4; row++) {
            const u32 cell = row >= 2 && row <= last ? CELL_BIT : 0u;
            EXPECT_EQ(mem_read8(TAKEN + row), cell) << flags << " row " << row;
            // The second record's occupancy lies 512 bytes after the first.
            EXPECT_EQ(mem_read8(TAKEN + 512 + row), cell) << flags << " row " << row;
        }
    }
    // A cell already used ends it with -1.
    mem_write32(LOG, 0);
    // The cells from the 0x21 run are still marked, so the first claim fails after the two calls
    // logged.
    run(0x117BE0, UNITS_A, UNITS_B, {0x21});
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno(), 0x2B35u);
    EXPECT_EQ(calls().size(), 2u) << "ended at the first claim";
}

// The band rebuild on an object of its own with a node pool and a map.
class Bands : public LibraryFixture {
protected:
    static constexpr u32 OBJECT = 0x262000, BLOCK = 0x262800, MAP = 0x263000, BUFFERS = 0x264000;
    // Clears the whole area, sets the block's end line and the object's flags, chains the nodes
    // into the free band list and fills the line map with 0x40.
    void object(u32 nodes, u8 flags, s16 end = 480) {
        for (u32 a = OBJECT; a < BUFFERS + 0x400; a += 4) mem_write32(a, 0);
        mem_write32(OBJECT + OBJ_BLOCK, BLOCK);
        mem_write8(OBJECT + OBJECT_FLAGS, flags);
        mem_write16(BLOCK + RB_END_LINE, static_cast<u16>(end));
        for (u32 i = 0; i < nodes; i++)
            mem_write32(node(i) + BAND_NEXT, i + 1 < nodes ? node(i + 1) : 0);
        mem_write32(OBJECT + OBJ_FREE_BANDS, nodes ? node(0) : 0);
        for (u32 i = 0; i < 600; i++) mem_write8(MAP + i, 0x40);
        // The map pointer is 40 bytes into the 600, so lines -40 to 559 each read a byte.
        mem_write32(OBJECT + OBJ_LINE_MAP, MAP + 40);
    }
    // Band nodes lie 42 bytes apart after the object's first 94 bytes.
    static u32 node(u32 i) { return OBJECT + 94 + 42 * i; }
    // Buffer i on a plane with a coding, covering lines top to bottom; attached in order.
    u32 buffer(u32 i, u16 plane, u16 coding, s16 top, s16 bottom) {
        const u32 pb = BUFFERS + 128 * i;
        mem_write16(pb + PB_FORMAT, coding);
        mem_write16(pb + PB_PLANE, plane);
        mem_write16(pb + PB_TOP, static_cast<u16>(top));
        mem_write16(pb + PB_BOTTOM, static_cast<u16>(bottom));
        if (i == 0) mem_write32(OBJECT + OBJ_FIRST_BUFFER, pb);
        else mem_write32(BUFFERS + 128 * (i - 1) + PB_NEXT, pb);
        return pb;
    }
    struct Band {
        s16 first, lines;
        u32 a, b;
        bool operator==(const Band&) const = default;
    };
    std::vector<Band> bands() const {
        std::vector<Band> out;
        // The walk stops at 20 nodes so a looped list cannot hang the test.
        for (u32 b = mem_read32(OBJECT + OBJ_BANDS); b && out.size() < 20; b = mem_read32(b + BAND_NEXT))
            out.push_back({static_cast<s16>(mem_read16(b + BAND_FIRST_LINE)), static_cast<s16>(mem_read16(b + BAND_LINES)),
                           mem_read32(b + BAND_BUFFER_A), mem_read32(b + BAND_BUFFER_B)});
        return out;
    }
    u32 free_count() const {
        u32 n = 0;
        for (u32 b = mem_read32(OBJECT + OBJ_FREE_BANDS); b && n < 20; b = mem_read32(b + BAND_NEXT)) n++;
        return n;
    }
};

TEST_F(Bands, MapScan) {
    // Full resolution with a top band splits 4 lines off the top; the rest of the 480 lines make
    // one band.
    object(5, OBJF_FULL_RES | OBJF_TOP_BAND);
    run(0x1174E2, OBJECT, 0);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(bands(), (std::vector<Band>{{0, 4, 0, 0}, {4, 476, 0, 0}}));
    EXPECT_EQ(mem_read32(node(0) + BAND_OWNER), OBJECT);
    EXPECT_EQ(mem_read16(node(1) + BAND_LCT_LINE_A), 4u);
    // In line pairs an odd count still stops at the end line; a first byte
    // with a bit outside 0x70 ends its band after one step (later bytes are
    // compared masked).
    auto map = [] {
        for (u32 line = 200; line < 479; line++) mem_write8(MAP + 40 + line, 0x20);
        mem_write8(MAP + 40 + 200, 0xA0);
        mem_write8(MAP + 40 + 100, 0xC0);
    };
    object(5, 0, 479);
    map();
    run(0x1174E2, OBJECT, 0);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(bands(), (std::vector<Band>{{0, 200, 0, 0}, {200, 2, 0, 0}, {202, 277, 0, 0}}));
    EXPECT_EQ(mem_read8(node(1) + BAND_ATTRIBUTE), 0xA0u);
    EXPECT_EQ(mem_read8(node(2) + BAND_ATTRIBUTE), 0x20u);
    // Too few nodes: 0x2B00 and the partial list.
    object(2, 0, 479);
    map();
    run(0x1174E2, OBJECT, 0);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno(), 0x2B00u);
    EXPECT_EQ(bands(), (std::vector<Band>{{0, 200, 0, 0}, {200, 279, 0, 0}}));
    EXPECT_EQ(free_count(), 0u);
}

TEST_F(Bands, BuffersCutAndJoin) {
    // Buffer 1 on plane A over lines 10-19 of one band: three bands.
    object(5, OBJF_FULL_RES);
    const u32 b1 = buffer(0, 0, 4, 10, 19);
    run(0x1174E2, OBJECT, 0);
    EXPECT_EQ(bands(), (std::vector<Band>{{0, 10, 0, 0}, {10, 10, b1, 0}, {20, 460, 0, 0}}));
    // A later buffer over every line joins them again; two nodes go back.
    const u32 b2 = buffer(1, 0, 4, 0, 479);
    run(0x1174E2, OBJECT, 0);
    EXPECT_EQ(bands(), (std::vector<Band>{{0, 480, b2, 0}}));
    // Of five nodes one band is in use and four are back on the free list.
    EXPECT_EQ(free_count(), 4u);
    // In line pairs a buffer over lines 11-20 covers 12-21.
    object(5, 0);
    const u32 b3 = buffer(0, 1, 4, 11, 20);
    run(0x1174E2, OBJECT, 0);
    // A plane-1 buffer goes in the B field.
    EXPECT_EQ(bands(), (std::vector<Band>{{0, 12, 0, 0}, {12, 10, 0, b3}, {22, 458, 0, 0}}));
    // Buffers outside the lines change nothing; coding 9 takes both planes and
    // the finishing pass clears the other plane's buffer.
    object(5, OBJF_FULL_RES);
    buffer(0, 0, 4, 480, 500);
    const u32 nine = buffer(1, 1, 9, 100, 199);
    run(0x1174E2, OBJECT, 0);
    EXPECT_EQ(bands(), (std::vector<Band>{{0, 100, 0, 0}, {100, 100, nine, nine}, {200, 280, 0, 0}}));
    const u32 a = buffer(2, 0, 4, 0, 479);
    run(0x1174E2, OBJECT, 0);
    // The plane-A buffer over all lines fills A in every band while B is cleared in the middle
    // band; the three bands stay separate.
    EXPECT_EQ(bands(), (std::vector<Band>{{0, 100, a, 0}, {100, 100, a, 0}, {200, 280, a, 0}}));
}

}  // namespace
}  // namespace display_lib
