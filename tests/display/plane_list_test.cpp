// The plane buffers of a display object (attach, detach) and its work
// buffer, on the small display machine of library_doubles.h.
#include <gtest/gtest.h>

#include "tests/display/library_doubles.h"

namespace display_lib {
namespace {

// Entry addresses of the guest routines under test; OBJECT and OTHER are two display objects and
// P, Q, R, S four plane buffers, each at a fixed address.
constexpr u32 ATTACH = 0x11953C, DETACH = 0x1195DC, WORK_BUFFER = 0x11986C, WORK_LAYOUT = 0x1198BA;
constexpr u32 OBJECT = 0x262000, OTHER = 0x262100;
constexpr u32 P = 0x262200, Q = 0x262280, R = 0x262300, S = 0x262380;

class PlaneList : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        // Both objects begin created with bands built; attach clears the bands-built bit, so any
        // test that attaches again sets it back first.
        for (u32 o : {OBJECT, OTHER}) mem_write32(o + OBJ_STATE, OBJS_CREATED | OBJS_BANDS_BUILT);
    }
    // Runs attach with the object in D0 and the buffer in D1 and returns D0, which is 0 when the
    // buffer was put on the list.
    u32 attach(u32 object, u32 buffer) {
        run(ATTACH, object, buffer);
        return D0;
    }
    // The object's list from its front, each link checked both ways.
    static std::vector<u32> list_of(u32 object) {
        std::vector<u32> out;
        u32 before = 0;
        // The front is OBJ_LAST_BUFFER and the walk follows PB_PREVIOUS; each buffer must name the
        // object as owner and point PB_NEXT at the one visited before it, 0 for the front. The cap
        // of 8 ends the walk on a looped list. After attaching P then Q: LAST = Q, Q's previous =
        // P, P's previous = 0, so the list is {Q, P} and FIRST must be P.
        for (u32 b = mem_read32(object + OBJ_LAST_BUFFER); b != 0 && out.size() < 8; b = mem_read32(b + PB_PREVIOUS)) {
            EXPECT_EQ(mem_read32(b + PB_OWNER), object);
            EXPECT_EQ(mem_read32(b + PB_NEXT), before) << "back link of " << std::hex << b;
            out.push_back(b);
            before = b;
        }
        EXPECT_EQ(mem_read32(object + OBJ_FIRST_BUFFER), before) << "the list's end";
        return out;
    }
    static u32 state(u32 object) { return mem_read32(object + OBJ_STATE); }
};

TEST_F(PlaneList, AttachInsertsAtTheFrontAndMovesABufferItHolds) {
    struct Step {
        u32 buffer;
        std::vector<u32> list;
    } steps[] = {{P, {P}}, {Q, {Q, P}}, {R, {R, Q, P}}, {Q, {Q, R, P}}, {P, {P, Q, R}}, {P, {P, Q, R}}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << std::hex << s.buffer);
        mem_write32(OBJECT + OBJ_STATE, state(OBJECT) | OBJS_BANDS_BUILT);
        EXPECT_EQ(attach(OBJECT, s.buffer), 0u);
        // Even a successful attach returns with D1 = FAILED, so a caller cannot read success from
        // D1.
        EXPECT_EQ(D1, FAILED) << "left by the detach step";
        EXPECT_EQ(list_of(OBJECT), s.list);
        EXPECT_EQ(state(OBJECT), OBJS_CREATED) << "bands-built bit cleared, not busy";
    }
}

TEST_F(PlaneList, Refusals) {
    struct Case {
        const char* what;
        // Each case runs `routine` with d0 and d1 on an OBJECT that also carries the `busy` bits,
        // expecting D0 = result, the error word = error, and the bands-built bit kept or cleared
        // as given.
        u32 routine, d0, d1, busy, result, error;
        bool bands_built_kept;
        std::vector<u32> list;  // OBJECT's list afterwards
    } cases[] = {
        {"attach: no object", ATTACH, 0, S, 0, FAILED, 0x2A01, true, {Q, P}},
        {"attach: no buffer", ATTACH, OBJECT, 0, 0, FAILED, 0x2A01, true, {Q, P}},
        {"attach: another object's buffer", ATTACH, OBJECT, R, 0, FAILED, 0x2B1E, true, {Q, P}},
        {"attach: merging bands", ATTACH, OBJECT, S, OBJS_REBUILDING, FAILED, 0x2B28, false, {Q, P}},
        {"attach: a list change under way", ATTACH, OBJECT, S, OBJS_PLANES_BUSY, FAILED, 0x2B28, false, {Q, P}},
        {"attach of its own buffer: the detach step refuses", ATTACH, OBJECT, P, OBJS_REBUILDING, FAILED, 0x2B28,
         false, {Q, P}},
        {"detach: no buffer", DETACH, 0, 0, 0, FAILED, 0x2A01, true, {Q, P}},
        {"detach: owner busy", DETACH, P, 0, OBJS_PLANES_BUSY, FAILED, 0x2B28, true, {Q, P}},
        {"detach: no owner", DETACH, S, 0, 0, 0, 0x1234, true, {Q, P}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 b : {P, Q, R, S}) {
            for (u32 off : {PB_OWNER, PB_NEXT, PB_PREVIOUS}) mem_write32(b + off, 0);
        }
        for (u32 o : {OBJECT, OTHER}) {
            mem_write32(o + OBJ_STATE, OBJS_CREATED | OBJS_BANDS_BUILT);
            mem_write32(o + OBJ_LAST_BUFFER, 0);
            mem_write32(o + OBJ_FIRST_BUFFER, 0);
        }
        // Every case starts from OBJECT = {Q, P} and OTHER = {R}, with S unowned; these attaches
        // run before the busy bits are set, since those bits make attach refuse.
        ASSERT_EQ(attach(OBJECT, P), 0u);
        ASSERT_EQ(attach(OBJECT, Q), 0u);
        ASSERT_EQ(attach(OTHER, R), 0u);
        mem_write32(OBJECT + OBJ_STATE, OBJS_CREATED | OBJS_BANDS_BUILT | c.busy);
        // The error word is seeded with 0x1234 so a routine that leaves it alone shows it, as the
        // detach of the ownerless S does while returning 0.
        mem_write32(A6 + DATA_ERRNO, 0x1234);
        run(c.routine, c.d0, c.d1);
        EXPECT_EQ(D0, c.result);
        EXPECT_EQ(mem_read32(A6 + DATA_ERRNO), c.error);
        EXPECT_EQ(state(OBJECT), OBJS_CREATED | c.busy | (c.bands_built_kept ? OBJS_BANDS_BUILT : 0));
        mem_write32(OBJECT + OBJ_STATE, OBJS_CREATED);
        EXPECT_EQ(list_of(OBJECT), c.list);
        EXPECT_EQ(list_of(OTHER), std::vector<u32>{R});
        EXPECT_EQ(mem_read32(S + PB_OWNER), 0u);
    }
}

TEST_F(PlaneList, DetachUnlinksFromAnyPlace) {
    struct Case {
        u32 buffer;
        std::vector<u32> list;
    } cases[] = {{R, {Q, P}}, {Q, {R, P}}, {P, {R, Q}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.buffer);
        for (u32 b : {P, Q, R}) mem_write32(b + PB_OWNER, 0);
        mem_write32(OBJECT + OBJ_LAST_BUFFER, 0);
        for (u32 b : {P, Q, R}) ASSERT_EQ(attach(OBJECT, b), 0u);
        // Set again because the attaches cleared bands-built; the detach clears it too, as the
        // check below expects.
        mem_write32(OBJECT + OBJ_STATE, OBJS_CREATED | OBJS_BANDS_BUILT);
        run(DETACH, c.buffer, 0x77);
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(D1, 0x77u) << "detach keeps D1";
        EXPECT_EQ(list_of(OBJECT), c.list);
        EXPECT_EQ(state(OBJECT), OBJS_CREATED);
        for (u32 off : {PB_OWNER, PB_NEXT, PB_PREVIOUS}) EXPECT_EQ(mem_read32(c.buffer + off), 0u);
    }
    // The last one: the object's list is empty again.
    run(DETACH, Q, 0);
    // After the last case the list is {R, Q}; detaching both leaves both end pointers at 0.
    run(DETACH, R, 0);
    EXPECT_EQ(list_of(OBJECT), std::vector<u32>{});
    EXPECT_EQ(mem_read32(OBJECT + OBJ_LAST_BUFFER), 0u);
}

TEST_F(PlaneList, WorkBufferClearsItsAreaAndWritesEntriesInPart) {
    for (u32 entries : {0u, 2u}) {
        SCOPED_TRACE(entries);
        // The heap is filled with 0xAA so bytes the routine clears or writes can be told from
        // bytes it leaves, and the log is emptied so calls_of sees only this run's memory
        // requests.
        for (u32 a = HEAP; a < HEAP + 0x400; a++) mem_write8(a, 0xAA);
        mem_write32(LOG, 0);
        run(WORK_BUFFER, OBJECT, 0x81, {entries});
        EXPECT_EQ(D0, 0u);
        const std::vector<Call> requests = calls_of(0x5C);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].b, 0x81u) << "memory type";
        const u32 block = mem_read32(OBJECT + OBJ_WORK_BUFFER);
        // The request covers a 256-byte area followed by 16 bytes per entry, at least 288 bytes
        // for two entries; the entries start right after the area, and the count is kept as a
        // single byte.
        EXPECT_GE(requests[0].a, 256 + 16 * entries);
        EXPECT_EQ(mem_read32(OBJECT + OBJ_WORK_ENTRIES), block + 256);
        EXPECT_EQ(mem_read8(OBJECT + OBJ_WORK_COUNT), entries);
        for (u32 i = 0; i < 256; i++) ASSERT_EQ(mem_read8(block + i), 0u) << i;
        for (u32 e = 0; e < 2; e++) {
            const u32 entry = block + 256 + 16 * e;
            for (u32 i = 0; i < 16; i++) {
                const bool written = e < entries;
                // A written entry has bytes 0 to 7 set to 0xFF and bytes 12 and 15 cleared,
                // leaving 8 to 11, 13 and 14 as they were; with 0 entries nothing past the cleared
                // area is touched.
                const u32 expected = !written ? 0xAA : i < 8 ? 0xFF : (i == 12 || i == 15) ? 0 : 0xAA;
                EXPECT_EQ(mem_read8(entry + i), expected) << "entry " << e << " byte " << i;
            }
        }
    }
}

TEST_F(PlaneList, WorkBufferRefusals) {
    // Seeded with values no run would write, so each refusal is seen to leave the object's
    // work-buffer fields as they were.
    mem_write32(OBJECT + OBJ_WORK_BUFFER, 0x111);
    mem_write32(OBJECT + OBJ_WORK_ENTRIES, 0x222);
    mem_write8(OBJECT + OBJ_WORK_COUNT, 3);
    struct Case {
        const char* what;
        u32 routine, object, stack;
        bool refuse_memory;
        u32 error;
    } cases[] = {
        {"no object", WORK_BUFFER, 0, 2, false, 0x2A01},
        {"no memory", WORK_BUFFER, OBJECT, 2, true, 0xCF},
        {"layout: no object", WORK_LAYOUT, 0, HEAP, false, 0x2A01},
        {"layout: no block", WORK_LAYOUT, OBJECT, 0, false, 0x2A01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A zero HEAP_NEXT makes the memory request fail, which the routine reports as error 0xCF.
        mem_write32(HEAP_NEXT, c.refuse_memory ? 0 : HEAP);
        mem_write32(A6 + DATA_ERRNO, 0);
        // The layout routine takes D1 = 2 and its block as the stack word, so a 0 block is refused
        // with 0x2A01 like a missing object.
        run(c.routine, c.object, c.routine == WORK_BUFFER ? 0x81 : 2, {c.stack});
        EXPECT_EQ(D0, FAILED);
        EXPECT_EQ(mem_read32(A6 + DATA_ERRNO), c.error);
        EXPECT_EQ(mem_read32(OBJECT + OBJ_WORK_BUFFER), 0x111u);
        EXPECT_EQ(mem_read32(OBJECT + OBJ_WORK_ENTRIES), 0x222u);
        EXPECT_EQ(mem_read8(OBJECT + OBJ_WORK_COUNT), 3u);
    }
}

}  // namespace
}  // namespace display_lib
