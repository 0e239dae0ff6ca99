// The display library's client half (main module): video device, plane
// buffers, FCTs and showing, display open and DisplayObjects; through the
// guest fixture with the small display machine of library_doubles.h.
#include <gtest/gtest.h>

#include "tests/display/library_doubles.h"
#include "tests/fakes/fakes.h"

namespace display_lib {
namespace {

// Entry addresses of the library routines in the guest code area. Each test calls them through
// run, so D0, D1, A0 and A1 may come back changed and only D0, guest memory, errno and the call
// log are checked.
constexpr u32 OPEN_VIDEO = 0x11849C, CLOSE = 0x1184DA, TRANSPARENT = 0x118526;
// The plane set-up takes the plane in D0, the format word in D1, and width, height, size and
// second size as four stack longs, in that order.
constexpr u32 PLANE_SETUP = 0x118568;
// SHOW takes the object in D0. CREATE_FCTS takes the object and a flags word. FIND_BAND takes the
// object and a signed line. READ_PLANE_WORDS takes the object, buffer A in D1 and buffer B on the
// stack.
constexpr u32 SHOW = 0x1180EA, CREATE_FCTS = 0x11818C, FIND_BAND = 0x118378, READ_PLANE_WORDS = 0x1183D2;
// CREATE takes flags in D0, band count in D1 and a memory type on the stack. SIZE takes the same
// flags and count and returns a byte size. DESTROY takes the object.
constexpr u32 OPEN = 0x116CEC, CREATE = 0x116D84, SIZE = 0x117D96, DESTROY = 0x117C88;

using Library = LibraryFixture;

// ---------------------------------------------------------------------------
// Video device and transparency
// ---------------------------------------------------------------------------

TEST_F(Library, VideoOpenTakesTheFirstVideoRecordsName) {
    // Each row gives the csd text, whether the name copy's memory is refused, the I$Open error to
    // answer, and the expected D0, stored path and whether I$Open was reached.
    struct Case {
        const char* what;
        const char* csd;
        bool copy_fails;
        u32 open_error;
        u32 result, path;
        bool opened;
    } cases[] = {
        {"opened", "2:aud:x\r3:vid:y\r3:vid2:z\r", false, 0, 0, VIDEO, true},
        {"open refused: the path holds -1", "3:vid:y\r", false, 216, FAILED, FAILED, true},
        {"no video record", "2:aud:x\r8:mon:y\r", false, 0, FAILED, 0x1234, false},
        {"name not copied (-1)", "3:vid:y\r", true, 0, FAILED, 0x1234, false},
    };
    // Every row resets the log, csd, heap and open error before its call, so no state leaks from
    // one row into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A zero count empties the log, so calls_of sees only this row's calls.
        mem_write32(LOG, 0);
        set_csd(c.csd);
        // A refused heap makes copying the record's name fail; the routine then returns -1 before
        // any open.
        c_library_heap(c.copy_fails);
        mem_write32(S_OPEN_ERROR, c.open_error);
        // 0x1234 marks the path field. Rows that never reach I$Open must leave it as it is, while
        // a refused open stores -1 there.
        mem_write32(A6 + DATA_VIDEO_PATH, 0x1234);
        run(OPEN_VIDEO, 0, 0);
        EXPECT_EQ(D0, c.result);
        EXPECT_EQ(mem_read32(A6 + DATA_VIDEO_PATH), c.path);
        // 0x84 records hold the name address in a and the access mode in b.
        const std::vector<Call> opens = calls_of(0x84);
        if (c.opened) {
            ASSERT_EQ(opens.size(), 1u);
            EXPECT_EQ(opens[0].b, 1u) << "for reading";
            // Four bytes are compared, the 0 included. The name is therefore exactly "vid", from
            // the first type-3 record, and not "vid2" from the later one.
            for (u32 i = 0; i < 4; i++) EXPECT_EQ(mem_read8(opens[0].a + i), "vid"[i]);
        } else {
            EXPECT_TRUE(opens.empty());
        }
    }
}

// Each round makes one step fail (-1 none, 0 the close binding, 1 the area release, 2 the server's
// end). It checks that the other steps still run and that any failure turns D0 into -1.
TEST_F(Library, CloseRunsEveryStepAndReportsAnyFailure) {
    // CONTEXT sits inside the doubles' area; only its flags byte is used here.
    constexpr u32 CONTEXT = AREA + 0x3F00;
    mem_write32(A6 + DATA_DISPLAY_AREA, 0x260000);
    mem_write32(A6 + DATA_DISPLAY_CONTEXT_PTR, CONTEXT);
    // A pool of 3 entries of 20 bytes. The close releases the whole area, 3 × 20 + 3 + 16 = 79
    // bytes, as the release check below computes.
    mem_write32(0x260000 + POOL_COUNT, 3);
    mem_write32(0x260000 + POOL_SIZE, 20);
    for (int failing = -1; failing < 3; failing++) {
        SCOPED_TRACE(failing);
        mem_write32(LOG, 0);
        // The flags byte is cleared each round so that the quit bit 0x40 set by the close can be
        // seen.
        mem_write8(CONTEXT + CTX_FLAGS, 0);
        // 0xFF means no SS_DC function fails.
        mem_write32(S_FAIL_DC_FN, 0xFF);
        // The close binding fails through the kernel: make I$Close refuse;
        // the area's release fails when F$SRtMem refuses; the server's end
        // fails when its event cannot be linked. The server's wait finds it
        // ended with status 0.
        g_fake_kernel.on_syscall = [failing, base = g_fake_kernel.on_syscall](u16 code, u32 ret) {
            // When the release is to fail, the base kernel still logs and runs F$SRtMem first. The
            // call is therefore recorded once even though carry and error 200 are reported.
            if (code == 0x29 && failing == 1) {
                base(code, ret);
                g_cpu.c = 1;
                set_w(D1, 200);
                return ret;
            }
            // I$Close (0x8F) is refused with 201 for round 0. F$Event with function 0 in D1's low
            // word is refused with 221 for round 2.
            if ((code == 0x8F && failing == 0) || (code == 0x53 && (D1 & 0xFFFF) == 0 && failing == 2)) {
                g_cpu.c = 1;
                set_w(D1, code == 0x8F ? 201 : 221);
                return ret;
            }
            // These calls are answered here without the base kernel. The server handshake then
            // finishes at once: F$Wait returns D0 = 5 and D1 = 0.
            if (code == 0x53 || code == 0x57 || code == 0x04) {  // F$Event, F$SigMask, F$Wait
                g_cpu.c = 0;
                if (code == 0x04) {
                    D0 = 5;
                    D1 = 0;
                }
                return ret;
            }
            return base(code, ret);
        };
        // The wrapper holds the previous handler. Reinstalling the fake kernel afterwards keeps
        // the next round from wrapping this round's wrapper and stacking its failures.
        run(CLOSE, 0, 0);
        install_fake_kernel();
        EXPECT_EQ(D0, failing < 0 ? 0u : FAILED);
        // The release happens exactly once with the full 79 bytes in every round, even when an
        // earlier step failed.
        EXPECT_EQ(calls_of(0x29), (std::vector<Call>{{0x29, 3 * 20 + 3 + 16, 0x260000}})) << "the whole area";
        // Only a failing server end (round 2) leaves the quit bit clear.
        EXPECT_EQ(mem_read8(CONTEXT + CTX_FLAGS), failing == 2 ? 0u : 0x40u) << "the server's quit bit";
        // Close does not clear the stored video path number.
        EXPECT_EQ(mem_read32(A6 + DATA_VIDEO_PATH), VIDEO) << "the number stays";
    }
}

// Plane 0 puts 0xC4 in the top byte and any other plane puts 0xC6, with the colour in the low 24
// bits. Plane 5 behaves like plane 1.
TEST_F(Library, TransparentColourByPlane) {
    const u32 buffer = 0x260000;
    struct Case {
        u16 plane;
        u32 colour, word;
    } cases[] = {{0, 0x123456, 0xC4123456}, {1, 0, 0xC6000000}, {5, 0x000102, 0xC6000102}};
    for (const Case& c : cases) {
        mem_write16(buffer + PB_PLANE, c.plane);
        // Buffer in D0, colour in D1; a valid buffer returns 0.
        run(TRANSPARENT, buffer, c.colour);
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(mem_read32(buffer + PB_TRANSPARENT), c.word) << c.plane;
    }
    // A buffer of 0 is refused with -1 and DISPLAY_BAD_ARGUMENT.
    run(TRANSPARENT, 0, 0x123456);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno(), DISPLAY_BAD_ARGUMENT);
}

// ---------------------------------------------------------------------------
// Plane buffers
// ---------------------------------------------------------------------------

class PlaneBuffers : public LibraryFixture {
protected:
    // Runs the set-up; the allocations it made, in order.
    std::vector<Call> set_up(u32 plane, u32 format, u32 width, u32 height, u32 size, u32 size_2) {
        // The log is cleared so the returned 0x5C records (size in a, memory type in b, address in
        // c) are this set-up's allocations only.
        mem_write32(LOG, 0);
        run(PLANE_SETUP, plane, format, {width, height, size, size_2});
        return calls_of(0x5C);
    }
};

// Rows one and two run the same plane-A set-up twice, so a second run still allocates fresh
// blocks. Plane-A memory is type 0x81 and plane-B memory is type 0x82.
TEST_F(PlaneBuffers, TheGamesThreeBuffers) {
    struct Case {
        u32 plane, size, type;
    } cases[] = {{0, 0x19884, 0x81}, {0, 0x19884, 0x81}, {1, 0x1EC00, 0x82}};
    for (const Case& c : cases) {
        const std::vector<Call> blocks = set_up(c.plane, 4, 768, 480, c.size, 0);
        // Allocation order here: record, then image, then line table.
        ASSERT_EQ(blocks.size(), 3u) << "record, image, line table";
        const u32 pb = D0, image = blocks[1].c, table = blocks[2].c;
        EXPECT_EQ(pb, blocks[0].c);
        EXPECT_EQ(blocks[0].a, PLANE_BUFFER_SIZE);
        EXPECT_EQ(blocks[1].a, c.size);
        // The line table holds 240 lines × 4 bytes = 960.
        EXPECT_EQ(blocks[2].a, 960u);
        for (const Call& b : blocks) EXPECT_EQ(b.b, c.type) << "memory type";
        EXPECT_EQ(mem_read16(pb + PB_FORMAT), 4u);
        EXPECT_EQ(mem_read16(pb + PB_WIDTH), 768u);
        EXPECT_EQ(mem_read16(pb + PB_HEIGHT), 480u);
        // With this coding, 768 × 480 gives 384 bytes per line and 240 lines, half of each
        // requested dimension.
        EXPECT_EQ(mem_read16(pb + PB_LINE_BYTES), 384u);
        EXPECT_EQ(mem_read16(pb + PB_LINES), 240u);
        EXPECT_EQ(mem_read16(pb + PB_LINES_COPY), 240u);
        EXPECT_EQ(mem_read16(pb + PB_BITS), 8u);
        // Right and bottom are width - 1 and height - 1.
        EXPECT_EQ(mem_read16(pb + PB_RIGHT), 767u);
        EXPECT_EQ(mem_read16(pb + PB_BOTTOM), 479u);
        EXPECT_EQ(mem_read32(pb + PB_IMAGE), image);
        EXPECT_EQ(mem_read32(pb + PB_LINE_TABLE), table);
        EXPECT_EQ(mem_read32(pb + PB_IMAGE_2), 0u);
        EXPECT_EQ(mem_read32(pb + PB_LINE_TABLE_2), 0u);
        EXPECT_EQ(mem_read32(pb + PB_IMAGE_SIZE), c.size);
        EXPECT_EQ(mem_read32(pb + PB_IMAGE_2_SIZE), 0u);
        // Coding 4 has no DYUV start word, so the field holds -1.
        EXPECT_EQ(mem_read32(pb + PB_DYUV), FAILED);
        EXPECT_EQ(mem_read32(pb + PB_PARAMETERS), 0x78000400u);
        // The transparent, mask and mosaic words differ only in their top byte between plane A and
        // plane B.
        EXPECT_EQ(mem_read32(pb + PB_TRANSPARENT), c.plane ? 0xC6000000u : 0xC4000000u);
        EXPECT_EQ(mem_read32(pb + PB_MASK), c.plane ? 0xC9000000u : 0xC7000000u);
        EXPECT_EQ(mem_read32(pb + PB_MOSAIC), c.plane ? 0xDA800001u : 0xD9800001u);
        EXPECT_EQ(mem_read16(pb + PB_PLANE), c.plane);
        EXPECT_EQ(mem_read16(pb + PB_CONTRIBUTION), 63u);
        EXPECT_EQ(mem_read16(pb + PB_TRANSPARENCY), 8u);
        // Line n points to image + 384 × n, a plain top-to-bottom layout with no interleaving.
        for (u32 i = 0; i < 240; i++) ASSERT_EQ(mem_read32(table + 4 * i), image + 384 * i) << i;
    }
}

TEST_F(PlaneBuffers, CodingsAndFormatBits) {
    // Coding 9 asked on plane A lies on plane B; its second image and table
    // come from plane-A memory and both tables are filled.
    std::vector<Call> blocks = set_up(0, 9, 320, 240, 0, 0);
    // Order here: record, image, second image, table of the first image, table of the second. The
    // table checks below rely on this order.
    ASSERT_EQ(blocks.size(), 5u);
    u32 pb = D0;
    EXPECT_EQ(mem_read16(pb + PB_PLANE), 1u);
    EXPECT_EQ(mem_read16(pb + PB_BITS), 16u);
    EXPECT_EQ(mem_read16(pb + PB_LINE_BYTES), 160u) << "half width: resolution bits 0";
    // The second image is 160 × 120 = 19200 bytes, since the requested size 0 is raised to the
    // computed size.
    EXPECT_EQ(blocks[2].a, 160u * 120) << "second image at least the computed size";
    // Both the second image and its table use type 0x81 (plane-A memory), though the buffer itself
    // is on plane B.
    EXPECT_EQ(blocks[2].b, 0x81u);
    EXPECT_EQ(blocks[4].b, 0x81u);
    // Entry 119 of each table points 119 lines of 160 bytes into its own image.
    EXPECT_EQ(mem_read32(blocks[4].c + 4 * 119), blocks[2].c + 160 * 119);
    EXPECT_EQ(mem_read32(blocks[3].c + 4 * 119), blocks[1].c + 160 * 119);
    // Coding 9 gets no transparent word and no DYUV word.
    EXPECT_EQ(mem_read32(pb + PB_TRANSPARENT), FAILED);
    EXPECT_EQ(mem_read32(pb + PB_DYUV), FAILED);

    // Coding 3 at 768 with bit 10: 4 bits per pixel, transparency mode 1.
    set_up(0, 0x403, 768, 480, 0, 0);
    pb = D0;
    EXPECT_EQ(mem_read16(pb + PB_LINE_BYTES), 384u);
    EXPECT_EQ(mem_read32(pb + PB_PARAMETERS), 0x78000500u);
    EXPECT_EQ(mem_read16(pb + PB_TRANSPARENCY), 1u);
    // Size 0 is raised to 384 × 240 = 92160.
    EXPECT_EQ(mem_read32(pb + PB_IMAGE_SIZE), 384u * 240) << "raised to bytes x lines";

    // Height 481 in line pairs gives 241 lines; interleaved, the last entry
    // comes from the first half.
    blocks = set_up(1, 0x8004, 640, 481, 0, 0);
    pb = D0;
    EXPECT_EQ(mem_read16(pb + PB_LINES), 241u);
    // The second half starts at image + image size / 2.
    const u32 image = blocks[1].c, table = blocks[2].c, half = image + (mem_read32(pb + PB_IMAGE_SIZE) >> 1);
    // Even entries 2k point to image + 320k and odd entries 2k+1 point to half + 320k. Entry 239 →
    // half + 119 × 320 and entry 240 → image + 120 × 320.
    EXPECT_EQ(mem_read32(table + 0), image);
    EXPECT_EQ(mem_read32(table + 4), half);
    EXPECT_EQ(mem_read32(table + 4 * 239), half + 119 * 320);
    EXPECT_EQ(mem_read32(table + 4 * 240), image + 120 * 320);

    // Coding 8: DYUV start words and no colour words; coding 7: no tables.
    set_up(1, 0x48, 384, 280, 0, 0);
    // Coding 8 gets a DYUV start word, while its transparent word is -1.
    EXPECT_EQ(mem_read32(D0 + PB_DYUV), 0xCB108080u);
    EXPECT_EQ(mem_read32(D0 + PB_TRANSPARENT), FAILED);
    EXPECT_EQ(mem_read16(D0 + PB_LINES), 280u);
    // Coding 7 allocates only the record and the image, keeps 0 lines and sets the parameter
    // word's low byte to 2.
    blocks = set_up(0, 7, 384, 280, 0x1000, 0);
    EXPECT_EQ(blocks.size(), 2u);
    EXPECT_EQ(mem_read32(D0 + PB_PARAMETERS), 0x78000402u);
    EXPECT_EQ(mem_read16(D0 + PB_LINES), 0u);
}

TEST_F(PlaneBuffers, Refusals) {
    // Coding 5 on plane B.
    set_up(1, 5, 768, 480, 0, 0);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(guest_errno(), DISPLAY_PLANE_B_REFUSED);
    // Driver memory: only the record is allocated, and this device refuses
    // the request (208).
    std::vector<Call> blocks = set_up(0, 0x104, 768, 480, 0x19884, 0);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(guest_errno(), 208u);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].a, PLANE_BUFFER_SIZE);
    // The request carries path VIDEO, coding 4 in d, (768 << 16) | 480 packed in e and the size in
    // f.
    EXPECT_EQ(calls_of(0x51), (std::vector<Call>{{0x51, VIDEO, 0, 0, 4, (768u << 16) | 480, 0x19884}}));
    // A device that answers: six fields from its descriptor.
    const u32 d = 0x23E000;
    for (u32 off : {PDD_IMAGE, PDD_LINE_TABLE, PDD_IMAGE_SIZE, PDD_IMAGE_2, PDD_LINE_TABLE_2, PDD_IMAGE_2_SIZE})
        mem_write32(d + off, 0x300000 + off);
    // The double now answers 0x51 with this descriptor in A0.
    mem_write32(S_DRIVER_DESCRIPTOR, d);
    set_up(0, 0x104, 768, 480, 0x19884, 0);
    ASSERT_NE(D0, 0u);
    // The buffer keeps the descriptor's address as well as its six fields.
    EXPECT_EQ(mem_read32(D0 + PB_DRIVER), d);
    EXPECT_EQ(mem_read32(D0 + PB_IMAGE), 0x300000 + PDD_IMAGE);
    EXPECT_EQ(mem_read32(D0 + PB_LINE_TABLE_2), 0x300000 + PDD_LINE_TABLE_2);
    EXPECT_EQ(mem_read32(D0 + PB_IMAGE_2_SIZE), 0x300000 + PDD_IMAGE_2_SIZE);
    // No memory: 0 with the allocator's errno.
    mem_write32(HEAP_NEXT, 0);
    set_up(0, 4, 768, 480, 0, 0);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(guest_errno(), 207u);
}

// ---------------------------------------------------------------------------
// FCTs, showing, band lookup
// ---------------------------------------------------------------------------

constexpr u32 OBJECT = 0x260000, BLOCK = 0x260200;

TEST_F(Library, FctsOfOneAndTwoPairs) {
    // Flags 8 make one pair: FCT ids 1 and 2 go into slots 0 and 1.
    run(CREATE_FCTS, OBJECT, 8);
    EXPECT_EQ(D0, 0u);
    const u32 a = mem_read16(OBJECT + OBJ_FCTS), b = mem_read16(OBJECT + OBJ_FCTS + 2);
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    // Slots 2 and 3 are 16-bit each, so one 32-bit read checks both for zero.
    EXPECT_EQ(mem_read32(OBJECT + OBJ_FCTS + 4), 0u) << "slots 2 and 3";
    // One creation per plane, 0 then 1, each of 174 words (indices 0-173).
    EXPECT_EQ(calls_of(0x5600), (std::vector<Call>{{0x5600, 0, 174, 0}, {0x5600, 1, 174, 0}}));
    // Expected words of FCT A and B at chosen indices. NOP marks a word the routine leaves as
    // filler.
    struct Word {
        u32 index, a, b;
    } words[] = {
        {0, 0xC0001313, NOP},         {1, 0xC3000000, 0xC3000002},  {2, NOP, NOP},
        {66, 0xC3000001, 0xC3000003}, {131, 0xC0001010, 0xC6000000}, {132, 0xC1800808, 0xC9000000},
        {133, 0xC2000000, 0xCB108080}, {134, 0xC4000000, 0xDA800001}, {135, 0xC7000000, 0xDC000000},
        {136, 0xCA108080, NOP},       {137, 0xD9800001, 0x78000400}, {138, 0xDB000000, 0xD0000000},
        {144, 0xD3000000, 0xD6000000}, {145, 0xD4000000, NOP},        {148, 0xD7000000, NOP},
        {149, NOP, NOP},              {173, NOP, NOP},
    };
    // fct_word reads the FCT's words from FCT_TABLES in guest memory.
    for (const Word& w : words) {
        EXPECT_EQ(fct_word(a, w.index), w.a) << "A " << w.index;
        EXPECT_EQ(fct_word(b, w.index), w.b) << "B " << w.index;
    }

    // Flag 0x0002 (and full resolution): four FCTs, both pairs filled.
    mem_write32(LOG, 0);
    // Ids 1 and 2 are still marked in use from the first run, so the four new FCTs get ids 3 to 6.
    run(CREATE_FCTS, OBJECT, 3);
    EXPECT_EQ(D0, 0u);
    for (u32 i = 0; i < 4; i++) EXPECT_EQ(mem_read16(OBJECT + OBJ_FCTS + 2 * i), 3 + i);
    EXPECT_EQ(calls_of(0x5600).size(), 4u);
    // The fourth creation is plane 1 with a third field of 1, where the first pair had 0.
    EXPECT_EQ(calls_of(0x5600)[3], (Call{0x5600, 1, 174, 1}));
    // Ids 5 and 6 are the second pair and carry the same words as the first, e.g. 0xC3000001 at 66
    // and 0xC6000000 at 131.
    EXPECT_EQ(fct_word(5, 66), 0xC3000001u);
    EXPECT_EQ(fct_word(6, 131), 0xC6000000u);
}

TEST_F(Library, FailedFctCreationOrFill) {
    struct Case {
        // A row gives the SS_DC function to fail, its failing call number and the expected slot
        // contents.
        u32 function, at, slot_0, slot_1;
    } cases[] = {
        {0, 2, 1, 0xFFFF},  // the second creation fails: 0xFFFF stays in its slot
        {4, 3, 1, 2},       // the bank select of FCT A at 66 fails
        {2, 2, 1, 2},       // the plane-B template write fails
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        // Clearing the in-use bytes restarts FCT ids at 1 for each row.
        for (u32 n = 0; n < 32; n++) mem_write8(FCT_IN_USE + n, 0);
        // Resetting the count makes `at` count calls from this run only.
        mem_write32(S_DC_COUNT, 0);
        fail_dc(c.function, c.at);
        run(CREATE_FCTS, OBJECT, 8);
        EXPECT_EQ(D0, FAILED);
        // A failed creation (function 0) sets errno 189; a failed write sets 188.
        EXPECT_EQ(guest_errno(), c.function == 0 ? 189u : 188u);
        EXPECT_EQ(mem_read16(OBJECT + OBJ_FCTS), c.slot_0);
        EXPECT_EQ(mem_read16(OBJECT + OBJ_FCTS + 2), c.slot_1);
    }
    EXPECT_EQ(fct_word(2, 131), NOP) << "the words after the failure stay unwritten";
}

TEST_F(Library, ShowLinksTheCurrentPair) {
    // The block holds the FCT ids at offsets 2 and 4 (11 and 12); they appear in the 0x560C link
    // calls.
    mem_write32(OBJECT + OBJ_BLOCK, BLOCK);
    mem_write16(BLOCK + 2, 11);
    mem_write16(BLOCK + 4, 12);
    const u32 records = 0x260400;
    // The first long of each 32-byte LCT record is its LCT id.
    for (u32 i = 0; i < 4; i++) mem_write32(records + 32 * i, 21 + i);  // LCT ids 21-24
    // The hook at offset 12 points at HOOK_DOUBLE, which logs K_HOOK with its D0.
    mem_write32(A6 + DATA_BACKEND_HOOKS + 12, HOOK_DOUBLE);
    struct Case {
        bool slot_2, select;
        u32 lct_a, lct_b;
    } cases[] = {{false, false, 21, 22}, {true, false, 21, 22}, {false, true, 21, 22}, {true, true, 23, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lct_a + 2 * c.slot_2 + c.select);
        mem_write32(LOG, 0);
        // Slot 2 is left 0 unless the row has it; the other slots always point at their records.
        for (u32 i = 0; i < 4; i++) mem_write32(OBJECT + OBJ_LCTS + 4 * i, i == 2 && !c.slot_2 ? 0 : records + 32 * i);
        mem_write32(OBJECT + OBJ_STATE, c.select ? OBJS_PAIR_1 : 0);
        mem_write32(A6 + DATA_CURRENT_DISPLAY_OBJECT, 0);
        run(SHOW, OBJECT, 0);
        EXPECT_EQ(D0, 0u);
        // Order: link FCT 11 then 12, then extension function 0x4208 on the block and its path,
        // then the hook with the block.
        EXPECT_EQ(calls(), (std::vector<Call>{{0x560C, 11, c.lct_a, 0},
                                              {0x560C, 12, c.lct_b, 0},
                                              {0x4208, BLOCK, mem_read16(BLOCK + RB_PATH)},
                                              {K_HOOK, BLOCK}}));
        EXPECT_EQ(mem_read32(A6 + DATA_CURRENT_DISPLAY_OBJECT), OBJECT);
    }
    // A failing show step leaves the current object; the link stays made.
    mem_write32(S_FAIL_EXTENSION, 0x4208);
    mem_write32(LOG, 0);
    run(SHOW, OBJECT, 0);
    EXPECT_EQ(D0, FAILED);
    // The current object keeps what the last successful show stored.
    EXPECT_EQ(mem_read32(A6 + DATA_CURRENT_DISPLAY_OBJECT), OBJECT);
    mem_write32(A6 + DATA_CURRENT_DISPLAY_OBJECT, 0);
    run(SHOW, OBJECT, 0);
    // With the current object cleared first, a failing show neither sets it nor calls the hook.
    EXPECT_EQ(mem_read32(A6 + DATA_CURRENT_DISPLAY_OBJECT), 0u);
    EXPECT_TRUE(calls_of(K_HOOK).empty());
    run(SHOW, 0, 0);
    EXPECT_EQ(guest_errno(), DISPLAY_BAD_ARGUMENT);
}

TEST_F(Library, BandLookup) {
    // Bands: [0, 4), [4, 4 + 0), [-40, 100) overlapping, [300, 480).
    const u32 bands = 0x260400;
    // Bands as first line and count, with negative first lines stored as 16-bit patterns.
    const s16 firsts[] = {0, 4, -40, 300};
    const s16 counts[] = {4, 0, 140, 180};
    mem_write32(OBJECT + OBJ_BANDS, bands);
    for (u32 i = 0; i < 4; i++) {
        const u32 band = bands + 64 * i;
        // Bands form a list through BAND_NEXT, ended by 0.
        mem_write32(band + BAND_NEXT, i < 3 ? band + 64 : 0);
        mem_write16(band + BAND_FIRST_LINE, static_cast<u16>(firsts[i]));
        mem_write16(band + BAND_LINES, static_cast<u16>(counts[i]));
    }
    struct Case {
        s32 line;
        u32 band;
    } cases[] = {{0, bands},       {3, bands},        {4, bands + 128}, {-40, bands + 128},
                 {-41, 0},         {99, bands + 128}, {100, 0},         {300, bands + 192},
                 {479, bands + 192}, {480, 0}};
    for (const Case& c : cases) {
        // The signed line goes in D1 as its 32-bit pattern.
        run(FIND_BAND, OBJECT, static_cast<u32>(c.line));
        EXPECT_EQ(D0, c.band) << c.line;
        if (!c.band) {
            EXPECT_EQ(guest_errno(), DISPLAY_NO_BAND);
        }
    }
    // Object 0 returns 0 with DISPLAY_BAD_ARGUMENT.
    run(FIND_BAND, 0, 0);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(guest_errno(), DISPLAY_BAD_ARGUMENT);
}

TEST_F(Library, PlaneWordsReadBack) {
    // FCTs 1 and 2 are created first so their words exist to be read.
    run(CREATE_FCTS, OBJECT, 8);
    mem_write32(OBJECT + OBJ_BLOCK, BLOCK);
    mem_write16(BLOCK + 2, 1);
    mem_write16(BLOCK + 4, 2);
    const u32 a = 0x260400, b = 0x260420;
    mem_write32(LOG, 0);
    // Object in D0, buffer A in D1, buffer B on the stack.
    run(READ_PLANE_WORDS, OBJECT, a, {b});
    EXPECT_EQ(D0, 0u);
    // These are FCT A's words 134-137 and FCT B's words 131-134, as filled by the FCT creation.
    const u32 words_a[] = {0xC4000000, 0xC7000000, 0xCA108080, 0xD9800001};
    const u32 words_b[] = {0xC6000000, 0xC9000000, 0xCB108080, 0xDA800001};
    for (u32 i = 0; i < 4; i++) {
        EXPECT_EQ(mem_read32(a + 4 * i), words_a[i]);
        EXPECT_EQ(mem_read32(b + 4 * i), words_b[i]);
    }
    // One 0x5601 read per plane: FCT id, first index, count 4.
    EXPECT_EQ(calls(), (std::vector<Call>{{0x5601, 1, 134, 4, 0, 0}, {0x5601, 2, 131, 4, 0, 0}}));
    // Both buffers 0: no device call. A failing plane-A read still reads B.
    mem_write32(LOG, 0);
    run(READ_PLANE_WORDS, OBJECT, 0, {0});
    EXPECT_EQ(D0, 0u);
    EXPECT_TRUE(calls().empty());
    // FCT id 30 was never created, so the plane-A read fails. Both reads are still made and D0 is
    // -1.
    mem_write16(BLOCK + 2, 30);
    run(READ_PLANE_WORDS, OBJECT, a, {b});
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(calls_of(0x5601).size(), 2u);
    run(READ_PLANE_WORDS, 0, a, {b});
    EXPECT_EQ(guest_errno(), DISPLAY_BAD_ARGUMENT);
}

// ---------------------------------------------------------------------------
// Display open and DisplayObjects
// ---------------------------------------------------------------------------

TEST_F(Library, OpenReadsSettingsOnlyWhenAWordIsMissing) {
    // A 625-line csd: DisplayParams change only when the settings are read.
    struct Case {
        u16 width, lines;
        bool settings;
    } cases[] = {{768, 480, false}, {0, 480, true}, {768, 0, true}};
    for (const Case& c : cases) {
        mem_write32(LOG, 0);
        // The csd has an RV record, an audio record and a video record with LI="625".
        set_csd("0::RV=\"1\":\r2:aud:x\r3:vid:LI=\"625\":\r");
        // A zero width or line count makes open read the settings; with both set, all three words
        // stay as written.
        mem_write16(A6 + DATA_DISPLAY_WIDTH, c.width);
        mem_write16(A6 + DATA_DISPLAY_LINES, c.lines);
        mem_write16(A6 + DATA_FIELD_RATE, 60);
        run(OPEN, 0, 1);
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(mem_read16(A6 + DATA_DISPLAY_LINES), c.settings ? 560u : c.lines);
        EXPECT_EQ(mem_read16(A6 + DATA_DISPLAY_WIDTH), c.settings ? 768u : c.width);
        EXPECT_EQ(mem_read16(A6 + DATA_FIELD_RATE), c.settings ? 50u : 60u);
        const std::vector<Call> memory = calls_of(0x5C);
        ASSERT_EQ(memory.size(), 1u);
        // One allocation of 2257 bytes becomes the display area.
        EXPECT_EQ(memory[0].a, 2257u);
        // The extension installed on the video path, its identity asked and
        // the path registered for cursor and pointer calls.
        EXPECT_EQ(calls_of(0x5A), (std::vector<Call>{{0x5A, EXT_NAME, VIDEO}}));
        EXPECT_EQ(calls_of(0x4212).size(), 1u);
        EXPECT_EQ(calls_of(0x52), (std::vector<Call>{{0x52, 0x4200, VIDEO}}));
        EXPECT_EQ(calls_of(0x59), (std::vector<Call>{{0x59, 0x4202, VIDEO}}));
        EXPECT_EQ(mem_read32(A6 + DATA_DISPLAY_AREA), memory[0].c);
        // The area's word at offset 12 points 16 + 2240 bytes past its start.
        EXPECT_EQ(mem_read32(memory[0].c + 12), memory[0].c + 16 + 2240);
    }
    // Each failing step ends the open with -1 (the pool's format cannot fail):
    // no standard in the csd, no video record, an extension of another identity.
    struct Failure {
        const char* what;
        const char* csd;
        u16 width;
        u32 identity, error;
        bool opened;
    } failures[] = {
        {"no standard", "0::RV=\"1\":\r3:vid:y\r", 0, IDENTITY, 0x2B05, false},
        {"no video record", "2:aud:x\r", 768, IDENTITY, 0, false},
        {"another extension", "3:vid:y\r", 768, IDENTITY + 1, 0x2A03, true},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.what);
        mem_write32(LOG, 0);
        set_csd(f.csd);
        mem_write16(A6 + DATA_DISPLAY_WIDTH, f.width);
        mem_write16(A6 + DATA_DISPLAY_LINES, 480);
        // S_IDENTITY is what extension function 0x4212 reports; any value other than IDENTITY
        // fails with 0x2A03.
        mem_write32(S_IDENTITY, f.identity);
        // errno is cleared so a row with error 0 leaves it unchecked.
        guest_set_errno(0);
        run(OPEN, 0, 1);
        EXPECT_EQ(D0, FAILED);
        if (f.error) {
            EXPECT_EQ(guest_errno(), f.error);
        }
        // The identity check comes after the video path is opened, so only that row reaches
        // I$Open.
        EXPECT_EQ(calls_of(0x84).size(), f.opened ? 1u : 0u);
    }
}

TEST_F(Library, TheGamesObject) {
    mem_write32(LOG, 0);
    // Flags 8, 5 bands and memory type 0x80 on the stack.
    run(CREATE, 8, 5, {0x80});
    const u32 obj = D0;
    const std::vector<Call> memory = calls_of(0x5C);
    ASSERT_EQ(memory.size(), 1u);
    const u32 s = 24 + 240;  // UnitBitmap of 480 lines in pairs
    // One block: 94 + 5 × 42 bands + 2 × 264 unit records + 600-byte line map + 94-byte block =
    // 1526 bytes.
    EXPECT_EQ(memory[0].a, 94 + 5 * 42 + 2 * s + 600 + 94);
    EXPECT_EQ(memory[0].b, 0x80u);
    ASSERT_EQ(obj, memory[0].c);
    EXPECT_EQ(mem_read32(obj + OBJ_STATE), 0x01000008u);
    EXPECT_EQ(mem_read32(obj + OBJ_BANDS), 0u);
    u32 node = mem_read32(obj + OBJ_FREE_BANDS);
    // The free list chains all five bands in address order, each 42 bytes after the one before.
    for (u32 i = 0; i < 5; i++, node = mem_read32(node + BAND_NEXT)) EXPECT_EQ(node, obj + 94 + 42 * i);
    EXPECT_EQ(node, 0u);
    EXPECT_EQ(mem_read16(obj + OBJ_BAND_CAPACITY), 5u);
    // Layout after the bands: unit records, then the line map, then the block.
    const u32 units = obj + 94 + 210, map = units + 2 * s, block = map + 600;
    EXPECT_EQ(mem_read32(obj + OBJ_LCTS), units);
    EXPECT_EQ(mem_read32(obj + OBJ_LCTS + 4), units + s);
    EXPECT_EQ(mem_read32(obj + OBJ_LCTS + 8), 0u);
    EXPECT_EQ(mem_read32(obj + OBJ_LCTS + 12), 0u);
    EXPECT_EQ(calls_of(0x5606).size(), 2u) << "DC_CrLCT for each";
    for (u32 i = 0; i < 2; i++) {
        const u32 record = units + s * i;
        EXPECT_EQ(mem_read16(record + UNITS_PLANE), i);
        EXPECT_EQ(mem_read16(record + UNITS_LINES), 480u);
        // With flags 8 the per-line byte is 0; with flags 5 it is 1.
        EXPECT_EQ(mem_read8(record + UNITS_PER_LINE), 0u);
        EXPECT_NE(mem_read32(record + UNITS_LCT), FAILED);
    }
    // The stored line map pointer is 40 bytes into the 600-byte map.
    EXPECT_EQ(mem_read32(obj + OBJ_LINE_MAP), map + 40);
    for (u32 i = 0; i < 600; i++) ASSERT_EQ(mem_read8(map + i), 0x40u) << i;
    EXPECT_EQ(mem_read32(obj + OBJ_BLOCK), block);
    EXPECT_EQ(mem_read32(block + RB_OBJECT), obj);
    EXPECT_EQ(mem_read16(block + RB_PATH), VIDEO) << "the block built on the video path";
    EXPECT_EQ(mem_read32(block + RB_GAME_A6), A6);
    EXPECT_EQ(mem_read32(block + RB_POINTER_STATE), 0u) << "no messages: no PointerState";
    // F$SetSys is logged as offset 76 and size word 0x80000004.
    EXPECT_EQ(calls_of(0x27), (std::vector<Call>{{0x27, 76, 0x80000004}})) << "system global 76 read";
    EXPECT_EQ(mem_read16(obj + OBJ_FCTS), 1u);
    EXPECT_EQ(mem_read16(obj + OBJ_FCTS + 2), 2u);
    EXPECT_EQ(mem_read32(obj + OBJ_FCTS + 4), 0u);
    EXPECT_EQ(mem_read16(block + 2), 1u);
    EXPECT_EQ(mem_read16(block + 4), 2u);
    EXPECT_EQ(mem_read16(obj + OBJ_NOTIFY_MODE), 0u);

    // Destroy: hide, LCTs then FCTs from slot 3 down, reset, release.
    const u32 lct_a = mem_read32(units + UNITS_LCT), lct_b = mem_read32(units + s + UNITS_LCT);
    // A nonzero first word lets the test see destroy reset it to 0.
    mem_write16(block + 0, 0x1234);
    mem_write32(LOG, 0);
    run(DESTROY, obj, 0);
    EXPECT_EQ(D0, 0u);
    std::vector<Call> seen;
    // Only kind and a are kept, plus b for the release size and the 0x420C path, so the other
    // fields do not matter.
    for (const Call& c : calls()) seen.push_back({c.kind, c.a, c.kind == 0x29 || c.kind == 0x420C ? c.b : 0});
    // Order: hide (0x420C), LCT B then A, FCT 2 then 1, then one release of the full 1526 bytes at
    // the object.
    EXPECT_EQ(seen, (std::vector<Call>{{0x420C, block, VIDEO},
                                       {0x560B, lct_b},
                                       {0x560B, lct_a},
                                       {0x5605, 2},
                                       {0x5605, 1},
                                       {0x29, memory[0].a, obj}}));
    EXPECT_EQ(mem_read16(block + 0), 0u) << "the block reset";
}

TEST_F(Library, ObjectVariants) {
    // Four LCTs: slots 0 and 2 on plane A, 1 and 3 on plane B; full
    // resolution records of 24 + 480 bytes.
    run(CREATE, 0x0005, 2, {0});
    ASSERT_NE(D0, 0u);
    ASSERT_EQ(calls_of(0x5606).size(), 4u);
    for (u32 i = 0; i < 4; i++) {
        const u32 record = D0 + 94 + 84 + 504 * i;
        EXPECT_EQ(mem_read32(D0 + OBJ_LCTS + 4 * i), record);
        EXPECT_EQ(mem_read16(record + UNITS_PLANE), i & 1);
        EXPECT_EQ(mem_read8(record + UNITS_PER_LINE), 1u);
    }
    EXPECT_EQ(mem_read32(D0 + OBJ_LINE_MAP), 0u);
    // Four-line LCTs.
    mem_write32(LOG, 0);
    // Flags 0x20 give LCTs of four lines.
    run(CREATE, 0x0020, 1, {0});
    EXPECT_EQ(mem_read16(mem_read32(D0 + OBJ_LCTS) + UNITS_LINES), 4u);
    // Node counts of 0 or less are sized as one.
    for (u32 nodes : {0u, FAILED}) {
        run(SIZE, 8, nodes);
        // One band: 94 + 42 + 528 + 600 + 94 = 1358 bytes.
        EXPECT_EQ(D0, 94 + 42 + 2 * 264 + 600 + 94u);
    }
    // 0x0020 with 0x0080 fails and gives the memory back; so does a failing
    // LCT creation.
    for (u32 flags : {0x00A0u, 0x0008u}) {
        mem_write32(LOG, 0);
        mem_write32(S_DC_COUNT, 0);
        // SS_DC function 6 is DC_CrLCT, logged as 0x5606; failing its first call makes flags 8
        // fail.
        fail_dc(flags == 8 ? 6 : 0xFF, 1);  // DC_CrLCT
        run(CREATE, flags, 5, {0});
        EXPECT_EQ(D0, 0u);
        const std::vector<Call> taken = calls_of(0x5C), given = calls_of(0x29);
        ASSERT_EQ(taken.size(), 1u);
        // The one block taken is given back with the same size and address.
        EXPECT_EQ(given, (std::vector<Call>{{0x29, taken[0].a, taken[0].c}}));
        if (flags == 0xA0) {
            EXPECT_EQ(guest_errno(), DISPLAY_BAD_ARGUMENT);
        }
    }
    // Destroy of 0 changes nothing; a failing step ends the destroy.
    mem_write32(LOG, 0);
    run(DESTROY, 0, 0);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno(), DISPLAY_BAD_ARGUMENT);
    // Destroy of 0 makes no kernel, device or extension call.
    EXPECT_TRUE(calls().empty());
}

}  // namespace
}  // namespace display_lib
