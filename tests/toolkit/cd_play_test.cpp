// The CD play manager as translated code through the toolkit fixture. The
// SS_Play seam keeps the block; the test plays the engine: it writes the
// block's status and the lists' control bytes and sends the signals
// through the signal service's intercept routine, as the kernel would.
#include "tests/toolkit/signal_play_fixture.h"

namespace {

// Entry addresses of the translated routines; call runs one with its first two values and a list
// of further longs, and the result comes back in D0.
constexpr u32 SET_UP = 0x1151BC, START = 0x11563E, RESET = 0x115F8C, MARK = 0x1153AA, ON = 0x115B12,
              OFF = 0x115C48, ADD = 0x1159BA, APPLY = 0x115A2E, NOTIFY = 0x116054, EMPTY = 0x116048,
              INTERCEPT = 0x11AFCC, HEAP_SET_UP = 0x1160B0, GAME_COMPLETION = 0x1006E4;
// D0 on failure; the tests read errno_now() beside it.
constexpr u32 FAILED = 0xFFFFFFFF;
// SetUp lays the default heap over this area, so a start's first allocation, the block, lands at
// AREA + 4.
constexpr u32 AREA = 0x200000 + DATA_A6_BIAS + DATA_PRIVATE_HEAP_AREA;  // the fixture's A6
constexpr u32 BIG_AREA = 0x230000, BIG_SIZE = 0x2000;        // a larger heap, below the model
constexpr u32 NODES = 0x200000 + 0x6000;      // owner records, in the watched data area
// The two signal codes SET_UP registers; a list's signal is BASE_CODE plus its slot, as slot 2's
// lists show.
constexpr u32 BASE_CODE = 0x0100, PLAY_CODE = 0x0150;
constexpr u32 PATH = 3;

// Defaults: one channel, audio mask 1, four records, no lists, RECORDER as completion routine;
// each test's designated initializers change only what it names.
struct StartArgs {
    u32 sector = 0, channels = 1, audio = 1, records = 4, list_mask = 0, completion = RECORDER, data = 0,
        pre_start = 0;
};

class PlayManager : public SignalPlayFixture {
protected:
    void SetUp() override {
        SignalPlayFixture::SetUp();
        set_queue(0, {});
        // Slot bases 0, 16 and 48 make slots from 0 audio, from 16 video and from 48 data, so slot
        // 18 is video channel 2 and slot 49 data channel 1.
        for (u32 t = 0; t < 3; t++) mem_write32(DATA_A6 + DATA_PLAY_SLOT_BASES + 4 * t, t == 0 ? 0 : t == 1 ? 16 : 48);
        heap(AREA, PRIVATE_HEAP_AREA_SIZE);
        // A nonzero D0 here stops every test at its setup.
        call(SET_UP, 0, 0);
        ASSERT_EQ(D0, 0u);
    }
    void heap(u32 area, u32 size) { call(HEAP_SET_UP, area, size); }

    u32 start(const StartArgs& a) {
        // PATH and the sector go first; the other fields follow as further longs in StartArgs
        // order.
        call(START, PATH, a.sector, {a.channels, a.audio, a.records, a.list_mask, a.completion, a.data, a.pre_start});
        return D0;
    }
    // The kernel delivering signal `code` to the intercept routine.
    void signal(u32 code) { call(INTERCEPT, code, 0); }
    // The engine ending the play: status, last submode, error word, records left.
    void end_play(u8 status, u8 submode, u16 error, u32 records) {
        const u32 b = block();
        mem_write8(b + PlayBlock::STATUS, status);
        mem_write8(b + PlayBlock::SUBMODE, submode);
        // An error word replaces the play code in the block's signal field; otherwise it holds
        // PLAY_CODE.
        mem_write16(b + PlayBlock::SIGNAL, error ? error : PLAY_CODE);
        mem_write32(b + PlayBlock::RECORDS, records);
        signal(PLAY_CODE);
    }

    static u32 block() { return mem_read32(DATA_A6 + DATA_PLAY_BLOCK); }
    static u32 active() { return mem_read8(DATA_A6 + DATA_PLAY_ACTIVE); }
    static u32 table(s32 at, u32 slot) { return mem_read32(DATA_A6 + at + 4 * slot); }
    static void set_table(s32 at, u32 slot, u32 value) { mem_write32(DATA_A6 + at + 4 * slot, value); }
    static u8 flags(u32 slot) { return mem_read8(DATA_A6 + DATA_PLAY_SLOT_FLAGS + slot); }
    static u32 shared() { return mem_read32(DATA_A6 + DATA_PLAY_SHARED_BUFFER); }
    static u32 ring(s32 at) { return mem_read32(DATA_A6 + at); }
    // Every slot is read from the audio-lists index: the video index starts 64 bytes on, so slot
    // 16 lands on its first entry, and the data index 192 bytes on, at slot 48.
    static u32 index_entry(u32 slot) { return mem_read32(mem_read32(block() + PlayBlock::AUDIO_LISTS) + 4 * slot); }

    // Owner buffer nodes at NODES + 0x40 x i, linked in order, the last
    // noted in the first; buffer 0xB000 + 0x100 x i, user i.
    static u32 node(u32 i) { return NODES + 0x40 * i; }
    static void owner_list(u32 slot, u32 first, u32 count, s32 sectors, u8 mode = 1) {
        for (u32 i = first; i < first + count; i++) {
            // Each node's 0x40 bytes are zeroed first, so no field from a previous case survives.
            for (u32 k = 0; k < 0x40; k += 4) mem_write32(node(i) + k, 0);
            mem_write32(node(i) + PlayBufferNode::BUFFER, 0xB000 + 0x100 * i);
            mem_write32(node(i) + PlayBufferNode::SECTORS, static_cast<u32>(sectors));
            mem_write32(node(i) + PlayBufferNode::NEXT, i + 1 < first + count ? node(i + 1) : 0);
            mem_write32(node(i) + PlayBufferNode::ROUTINE, RECORDER);
            mem_write32(node(i) + PlayBufferNode::USER, i);
            mem_write8(node(i) + PlayBufferNode::MODE, mode);
        }
        // `count` must be at least 1, since the first node's LAST names node(first + count - 1).
        mem_write32(node(first) + PlayBufferNode::LAST, node(first + count - 1));
        set_table(DATA_PLAY_OWNER_LISTS, slot, node(first));
    }
};

TEST_F(PlayManager, SetUpRegistersBothRoutinesForImmediateCalls) {
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_PLAY_BASE_CODE), BASE_CODE);
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_PLAY_CODE), PLAY_CODE);
    EXPECT_EQ(active(), 0u);
    // The group record from typed memory: its entries 5 and 0x50, its default.
    const u32 g = mem_read32(DATA_A6 + DATA_SIGNAL_BUCKETS + 4);
    // A group entry is 10 bytes; the check reads its two longs and the byte at offset 8.
    auto entry = [g](u32 at) {
        return std::vector<u32>{mem_read32(at), mem_read32(at + 4), mem_read8(at + 8)};
    };
    EXPECT_EQ(entry(g + SIGNAL_GROUP_ENTRIES + 10 * 5), (std::vector<u32>{0x115434, 0, 1}));
    EXPECT_EQ(entry(g + SIGNAL_GROUP_ENTRIES + 10 * 0x50), (std::vector<u32>{0x115D5E, 0, 1}));
    EXPECT_EQ(entry(g + SIGNAL_GROUP_DEFAULT), (std::vector<u32>{0x115434, 0, 1}));
}

TEST_F(PlayManager, TheGamesStartBuildsOnlyTheBlockAndItsIndex) {
    EXPECT_EQ(start({.completion = GAME_COMPLETION}), 0u);
    EXPECT_EQ(active(), 1u);
    EXPECT_EQ(model(MODEL_SEEK), 0u);
    const u32 b = block();
    // The block is the heap's first allocation: its data begins 4 bytes into its heap block.
    EXPECT_EQ(b, AREA + 4);
    EXPECT_EQ(model(MODEL_PLAY_BLOCK), b);
    EXPECT_EQ(mem_read16(b + PlayBlock::SIGNAL), PLAY_CODE);
    EXPECT_EQ(mem_read32(b + PlayBlock::RECORDS), 4u);
    EXPECT_EQ(mem_read32(b + PlayBlock::CHANNELS), 1u);
    EXPECT_EQ(mem_read16(b + PlayBlock::AUDIO_MASK), 1u);
    // The index is the second allocation, after the 30-byte block, so its data is at AREA + 30 +
    // 4.
    const u32 index = AREA + 30 + 4;
    EXPECT_EQ(mem_read32(b + PlayBlock::AUDIO_LISTS), index);
    EXPECT_EQ(mem_read32(b + PlayBlock::VIDEO_LISTS), index + 64);
    EXPECT_EQ(mem_read32(b + PlayBlock::DATA_LISTS), index + 192);
    for (u32 s = 0; s < PLAY_SLOTS; s++) ASSERT_EQ(index_entry(s), 0u) << s;
    // 30 + 324 bytes used, 670 of the 1024 left free.
    EXPECT_EQ(heap_blocks(), (std::vector<HeapBlock>{{30, true}, {324, true}, {670, false}})) << "354 bytes";
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_PLAY_COMPLETION), GAME_COMPLETION);
    EXPECT_EQ(shared(), 0u);

    set_errno(0);
    // A second start while one is active fails with 0x2C0C and changes neither the seek count, the
    // completion routine nor the block.
    EXPECT_EQ(start({}), FAILED) << "a second start";
    EXPECT_EQ(errno_now(), 0x2C0Cu);
    EXPECT_EQ(model(MODEL_SEEKS), 1u) << "no second seek";
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_PLAY_COMPLETION), GAME_COMPLETION);
    EXPECT_EQ(block(), b);
}

TEST_F(PlayManager, TheStartSectorIsASectorNumber) {
    EXPECT_EQ(start({.sector = 3}), 0u);
    // The model's seek value is the sector times 2048: 3 gives 6144.
    EXPECT_EQ(model(MODEL_SEEK), 6144u);
}

TEST_F(PlayManager, AnEmptyResetClearsOnlyTheRequestIndices) {
    mem_write32(DATA_A6 + DATA_PLAY_RING_READ, 5);
    mem_write32(DATA_A6 + DATA_PLAY_RING_WRITE, 7);
    mem_write8(DATA_A6 + DATA_PLAY_SLOT_FLAGS + 3, 3);
    call(RESET, 0, 0);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(ring(DATA_PLAY_RING_READ), 0u);
    EXPECT_EQ(ring(DATA_PLAY_RING_WRITE), 0u);
    EXPECT_EQ(flags(3), 3u);
    // The reset allocates nothing: the heap stays one free 1024-byte block.
    EXPECT_EQ(heap_blocks(), (std::vector<HeapBlock>{{1024, false}}));
    EXPECT_EQ(start({}), 0u);
    call(RESET, 0, 0);
    EXPECT_EQ(D0, FAILED) << "refused while a play is active";
    EXPECT_EQ(block(), AREA + 4);
}

TEST_F(PlayManager, OwnerBuffersGiveASharedBufferOrTheirOwn) {
    // Sectors 2 takes one shared heap buffer of two sectors for all the slot's lists; sectors 0
    // points the lists at the node's own buffer at 0xB000 and sets the slot's own-buffers flag.
    for (s32 sectors : {2, 0}) {
        SCOPED_TRACE(sectors);
        heap(BIG_AREA, BIG_SIZE);
        // Cleared on each pass, since the sectors-0 pass sets it.
        mem_write8(DATA_A6 + DATA_PLAY_SLOT_FLAGS, 0);
        owner_list(0, 0, 1, sectors);
        ASSERT_EQ(start({.list_mask = 1}), 0u);
        const u32 first = index_entry(0);
        ASSERT_NE(first, 0u);
        // start links a single node's NEXT back to itself.
        EXPECT_EQ(mem_read32(node(0) + PlayBufferNode::NEXT), node(0)) << "a ring of one";
        const u32 buffer = sectors > 0 ? BIG_AREA + 4 : 0xB000;
        EXPECT_EQ(shared(), sectors > 0 ? BIG_AREA + 4 : 0u);
        if (sectors > 0) {
            EXPECT_EQ(heap_blocks()[0], (HeapBlock{4652, true})) << "2 x 2324 bytes";
        }
        EXPECT_EQ(flags(0) & PLAY_SLOT_OWN_BUFFERS, sectors > 0 ? 0 : 1);
        u32 list = first;
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(mem_read16(list + PlayList::SIGNAL), BASE_CODE);
            EXPECT_EQ(mem_read32(list + PlayList::SECTORS), static_cast<u32>(sectors));
            EXPECT_EQ(mem_read32(list + PlayList::BUFFER), buffer);
            list = mem_read32(list + PlayList::NEXT);
        }
        EXPECT_EQ(list, first) << "three lists in a ring";
        EXPECT_EQ(table(DATA_PLAY_OLDEST_LIST, 0), first);
        EXPECT_EQ(table(DATA_PLAY_NEXT_NODE, 0), node(0));
        // The end frees everything.
        end_play(1, 0, 0, 0);
        EXPECT_EQ(heap_blocks(), (std::vector<HeapBlock>{{BIG_SIZE, false}}));
        EXPECT_EQ(table(DATA_PLAY_OLDEST_LIST, 0), 0u);
        set_queue(0, {});
    }
}

TEST_F(PlayManager, AVideoSlotWhoseChannelIsInTheAudioMaskGetsNoLists) {
    heap(BIG_AREA, BIG_SIZE);
    owner_list(16 + 2, 0, 1, 0);  // video channel 2
    owner_list(2, 1, 1, 0);       // audio channel 2
    // Audio mask 4 and list mask 4 both name channel 2: its audio slot 2 gets lists, its video
    // slot 18 none.
    ASSERT_EQ(start({.audio = 4, .list_mask = 4}), 0u);
    EXPECT_EQ(index_entry(18), 0u);
    EXPECT_NE(index_entry(2), 0u);
    EXPECT_EQ(mem_read16(index_entry(2) + PlayList::SIGNAL), BASE_CODE + 2);
}

TEST_F(PlayManager, AStartThatRunsOutOfHeapForItsListsFails) {
    // Seven slots of three lists need 354 + 7 x 96 bytes (lists of 32): the
    // heap's size decides which of the seventh slot's lists fails.
    const struct {
        u32 heap_size;
        const char* what;
    } cases[] = {{960, "first list"}, {992, "second list"}, {PRIVATE_HEAP_AREA_SIZE, "third list"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Heap 960: after 354 and six slots' 576 bytes, 30 remain, too few for the seventh slot's
        // first 32-byte list; 992 leaves 62, room for one list; 1024 leaves 94, room for two.
        heap(AREA, c.heap_size);
        for (u32 slot = 0; slot < 7; slot++) owner_list(slot, slot, 1, 0);
        // Low memory gets a pattern so the check at the end catches any write through address 0.
        for (u32 at = 0; at < 0x40; at += 4) mem_write32(at, 0x5A5A5A5A);
        set_errno(0);
        EXPECT_EQ(start({.list_mask = 0x7F}), FAILED);
        EXPECT_EQ(errno_now(), 0x2C03u);
        EXPECT_EQ(active(), 0u);
        // A failed start leaves no play behind and never reaches the model.
        EXPECT_EQ(model(MODEL_PLAYS), 0u);
        for (u32 at = 0; at < 0x40; at += 4) EXPECT_EQ(mem_read32(at), 0x5A5A5A5Au) << "nothing written through 0";
    }
}

TEST_F(PlayManager, ThePlayEndReportsItsCode) {
    struct Case {
        const char* what;
        u8 status, submode;
        u16 error;
        u32 records, code;
    };
    // The code depends on status, submode, records left and the error word: an end-of-file submode
    // with records left gives 0xFB020000, with none left the same 0xFB040000 as a reached count.
    const Case cases[] = {
        {"count 4 reached", 0x01, 0x01, 0, 0, 0xFB040000},
        {"end of file, records left", 0x01, 0x80, 0, 2, 0xFB020000},
        {"end of file, no record left", 0x01, 0x81, 0, 0, 0xFB040000},
        {"overrun", 0x81, 0x00, 244, 3, 0xFB080000},
        {"error 0x060A", 0x81, 0x80, 0x060A, 3, 0xFB400000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_queue(0, {});
        ASSERT_EQ(start({.data = 0x5A}), 0u);
        set_errno(0x0ABC);
        end_play(c.status, c.submode, c.error, c.records);
        // The message carries the code, the completion routine and the start's data.
        EXPECT_EQ(waiting(), (std::vector<Message>{{c.code, RECORDER, 0x5A}}));
        EXPECT_EQ(active(), 0u);
        EXPECT_EQ(block(), 0u);
        EXPECT_EQ(heap_blocks(), (std::vector<HeapBlock>{{1024, false}}));
        // errno_now still reads the 0x0ABC set before the signal.
        EXPECT_EQ(errno_now(), 0x0ABCu);
        EXPECT_EQ(in_handler(), 0u);
    }
}

TEST_F(PlayManager, SignalsBeforeTheEndAndASecondEndSignalDoNothing) {
    ASSERT_EQ(start({}), 0u);
    const u32 b = block();
    mem_write8(b + PlayBlock::SUBMODE, 0x11);  // a trigger that also ends a record, no queues
    signal(PLAY_CODE);
    EXPECT_EQ(active(), 1u);
    EXPECT_EQ(waiting(), std::vector<Message>{});
    // An end-of-file sector that ends a record with records left: two
    // signals; the second finds no block (an ended status at address 0).
    mem_write8(0, 0x01);
    end_play(0x01, 0x81, 0, 2);
    signal(PLAY_CODE);
    EXPECT_EQ(waiting(), (std::vector<Message>{{0xFB020000, RECORDER, 0}})) << "one report";
    EXPECT_EQ(block(), 0u);
}

TEST_F(PlayManager, WithoutACompletionRoutineNothingIsReportedAndAFailedPostCallsIt) {
    ASSERT_EQ(start({.completion = 0}), 0u);
    end_play(1, 1, 0, 0);
    EXPECT_EQ(waiting(), std::vector<Message>{});
    EXPECT_EQ(active(), 0u);

    ASSERT_EQ(start({.data = 0x77}), 0u);
    mem_write16(DATA_A6 + DATA_QUEUE_BUSY, 1);  // the post fails with 0x3503
    end_play(1, 1, 0, 0);
    mem_write16(DATA_A6 + DATA_QUEUE_BUSY, 0);
    EXPECT_EQ(waiting(), std::vector<Message>{});
    // The failed post falls back to calling the routine with the code and the start's data.
    EXPECT_EQ(recorded(), (std::vector<std::pair<u32, u32>>{{0xFB040000, 0x77}})) << "called at once";
}

TEST_F(PlayManager, EventQueuesReportOneNodeEachAndTheRecordEndTestChoosesBySlot) {
    // Triggers: two nodes; record ends: a node of kind 1 channel 0 (slot 16's
    // flag), kind 3 channel 0 (audio mask), kind 99 channel 1, kind 5.
    const u32 ev = NODES + 0x400;
    // Event nodes are 0x20 bytes apart; each is zeroed, then given its channel, kind, RECORDER as
    // routine, its index as user value, mode 1 and the next node's address, 0 ending the queue.
    auto event = [ev](u32 i, u32 channel, s8 kind, u32 next) {
        const u32 at = ev + 0x20 * i;
        for (u32 k = 0; k < 0x20; k += 4) mem_write32(at + k, 0);
        mem_write32(at + PlayEventNode::CHANNEL, channel);
        mem_write8(at + PlayEventNode::KIND, static_cast<u8>(kind));
        mem_write32(at + PlayEventNode::ROUTINE, RECORDER);
        mem_write32(at + PlayEventNode::USER, i);
        mem_write8(at + PlayEventNode::MODE, 1);
        mem_write32(at + PlayEventNode::NEXT, next ? ev + 0x20 * next : 0);
        return at;
    };
    mem_write32(DATA_A6 + DATA_PLAY_OWNER_TRIGGERS, event(0, 0, 0, 1));
    event(1, 0, 0, 0);
    mem_write32(DATA_A6 + DATA_PLAY_OWNER_RECORD_ENDS, event(2, 0, 1, 3));
    event(3, 0, 3, 4);
    event(4, 1, 99, 5);
    event(5, 0, 5, 0);
    mem_write8(DATA_A6 + DATA_PLAY_SLOT_FLAGS + 49, PLAY_SLOT_OWN_BUFFERS);  // data channel 1
    ASSERT_EQ(start({.audio = 1}), 0u);
    const u32 b = block();
    // Each call sets one sector's submode and delivers PLAY_CODE; 0x10 takes a trigger node, 0x01
    // a record-end node, 0x11 both.
    auto sector = [&](u8 submode) {
        mem_write8(b + PlayBlock::SUBMODE, submode);
        signal(PLAY_CODE);
    };
    sector(0x10);  // trigger: node 0
    sector(0x01);  // record end: kind 1, slot 16 flag clear: no report
    sector(0x11);  // trigger node 1; record end kind 3, audio bit 0 set: report
    sector(0x01);  // kind 99 channel 1: slot 49's flag
    sector(0x01);  // kind 5: never
    sector(0x11);  // both queues empty
    // Triggers report 0xFB100000 and record ends 0xFB200000, each with the node's address; of the
    // four record-end nodes only those at ev + 0x60 and ev + 0x80 report.
    EXPECT_EQ(recorded(), (std::vector<std::pair<u32, u32>>{
                              {0xFB100000, ev}, {0xFB100000, ev + 0x20}, {0xFB200000, ev + 0x60},
                              {0xFB200000, ev + 0x80}}));
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_PLAY_TRIGGERS), 0u);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_PLAY_RECORD_ENDS), 0u);
    EXPECT_EQ(mem_read32(DATA_A6 + DATA_PLAY_OWNER_TRIGGERS), ev) << "the owner's queue is only copied";
}

TEST_F(PlayManager, FilledOwnerBuffersAreReportedInTurn) {
    heap(BIG_AREA, BIG_SIZE);
    owner_list(16, 0, 4, 1);  // video channel 0, four buffers of one sector
    // ON for type 1 sets slot 16's own-buffers flag before the play, so the three lists take
    // buffers 0xB000, 0xB100 and 0xB200 and node 3 is next to hand out.
    call(ON, 0, 1, {1});      // before the play: its lists fill the owner's buffers
    EXPECT_EQ(D0, 0u);
    ASSERT_EQ(start({.audio = 0, .list_mask = 1}), 0u);
    const u32 list1 = index_entry(16), list2 = mem_read32(list1 + PlayList::NEXT);
    EXPECT_EQ(mem_read32(list1 + PlayList::BUFFER), 0xB000u);
    EXPECT_EQ(mem_read32(mem_read32(list2 + PlayList::NEXT) + PlayList::BUFFER), 0xB200u);
    EXPECT_EQ(table(DATA_PLAY_NEXT_NODE, 16), node(3));

    signal(BASE_CODE + 16);  // the oldest list is not full yet: only the pointer moves
    EXPECT_EQ(table(DATA_PLAY_OLDEST_LIST, 16), list2);
    // Put back so the filled-list signals below start from list1.
    set_table(DATA_PLAY_OLDEST_LIST, 16, list1);

    mem_write8(list1 + PlayList::CONTROL, 1);
    mem_write32(list1 + PlayList::FILLED, 2324);
    signal(BASE_CODE + 16);
    mem_write8(list2 + PlayList::CONTROL, 1);
    signal(BASE_CODE + 16);
    // Each filled list reports its node with 0xFB010000 and is re-armed with the next node,
    // wrapping from node 3 to node 0; its control byte and filled count are reset.
    EXPECT_EQ(recorded(), (std::vector<std::pair<u32, u32>>{{0xFB010000, node(0)}, {0xFB010000, node(1)}}));
    EXPECT_EQ(mem_read32(list1 + PlayList::BUFFER), 0xB300u) << "re-armed with the fourth buffer";
    EXPECT_EQ(mem_read32(list2 + PlayList::BUFFER), 0xB000u) << "and the first again";
    EXPECT_EQ(mem_read8(list1 + PlayList::CONTROL), 0u);
    EXPECT_EQ(mem_read32(list1 + PlayList::FILLED), 0u);
    EXPECT_EQ(table(DATA_PLAY_FILL_NODE, 16), node(2));
    EXPECT_EQ(table(DATA_PLAY_NEXT_NODE, 16), node(1));
    EXPECT_EQ(table(DATA_PLAY_OLDEST_LIST, 16), mem_read32(list2 + PlayList::NEXT));
}

TEST_F(PlayManager, ADeferredSwitchWaitsForItsChannelsNextList) {
    heap(BIG_AREA, BIG_SIZE);
    owner_list(16, 0, 3, 1);  // video channel 0
    owner_list(17, 3, 3, 1);  // video channel 1
    ASSERT_EQ(start({.audio = 0, .list_mask = 3}), 0u);
    const u32 list0 = index_entry(16), list1 = index_entry(17);
    EXPECT_EQ(mem_read32(list0 + PlayList::BUFFER), shared()) << "sectors: a shared buffer";
    call(ON, 1, 1, {0});  // channel 1 first, then channel 0: both queued
    EXPECT_EQ(D0, 0u);
    call(ON, 0, 1, {0});
    // Both requests sit in the ring as two entries, and the flag stays unchanged until a list of
    // that channel fills.
    EXPECT_EQ(ring(DATA_PLAY_RING_WRITE), 2u);
    EXPECT_EQ(flags(16), 0u);

    mem_write8(list0 + PlayList::CONTROL, 1);
    signal(BASE_CODE + 16);  // channel 1's request holds the head
    EXPECT_EQ(ring(DATA_PLAY_RING_READ), 0u);
    EXPECT_EQ(flags(16), 0u);
    EXPECT_EQ(mem_read32(list0 + PlayList::BUFFER), shared());

    mem_write8(list1 + PlayList::CONTROL, 1);
    signal(BASE_CODE + 17);
    // Channel 1's request applies on its own list's signal, and list1 moves to node 3, the first
    // of channel 1's nodes.
    EXPECT_EQ(flags(17), PLAY_SLOT_OWN_BUFFERS);
    EXPECT_EQ(mem_read32(list1 + PlayList::BUFFER), 0xB300u) << "re-armed with the node handed out next";
    mem_write8(mem_read32(list0 + PlayList::NEXT) + PlayList::CONTROL, 1);
    signal(BASE_CODE + 16);
    EXPECT_EQ(flags(16), PLAY_SLOT_OWN_BUFFERS);
    // Both requests consumed: the read index reaches the write index.
    EXPECT_EQ(ring(DATA_PLAY_RING_READ), 2u);
    EXPECT_EQ(recorded().size(), 0u) << "lists that were on the shared buffer report nothing";
}

TEST_F(PlayManager, SwitchesThatCannotBeDone) {
    ASSERT_EQ(start({.list_mask = 1}), 0u);
    set_errno(0);
    call(ON, 0, 5, {0});
    EXPECT_EQ(D0, FAILED) << "type 5 is refused, not queued";
    EXPECT_EQ(errno_now(), 0x2A01u);
    EXPECT_EQ(ring(DATA_PLAY_RING_WRITE), 0u);
    set_errno(0);
    call(OFF, 1, 1, {1});
    EXPECT_EQ(D0, FAILED) << "channel 1 is outside the list mask";
    // This refusal leaves errno untouched, unlike type 5's 0x2A01.
    EXPECT_EQ(errno_now(), 0u);
    call(OFF, 0, 3, {1});
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(mem_read16(block() + PlayBlock::AUDIO_MASK), 0u) << "type 3: the audio mask";
    call(ON, 0, 3, {1});
    EXPECT_EQ(mem_read16(block() + PlayBlock::AUDIO_MASK), 1u);
    // Marking during a play fails with 0x2C0C.
    call(MARK, 5, 1, {0});
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(errno_now(), 0x2C0Cu);
    // Bit 1 set on a slot with no lists: nothing to re-point.
    mem_write8(DATA_A6 + DATA_PLAY_SLOT_FLAGS + 16, PLAY_SLOT_SWITCH_NOW);
    // Slot 16 has no lists because audio mask 1 covers channel 0, as the video-slot test shows;
    // the flag stays and the model's mask is untouched.
    call(ON, 0, 1, {1});
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(flags(16), PLAY_SLOT_SWITCH_NOW);
    EXPECT_EQ(model(MODEL_MASK), 0u);

    end_play(1, 1, 0, 0);
    // After the end there is no block; the pattern at address 12 shows that neither type-3 call
    // writes through address 0.
    for (u32 at = 0; at < 0x20; at += 4) mem_write32(at, 0x5A5A5A5A);
    call(ON, 0, 3, {1});
    EXPECT_EQ(D0, FAILED) << "type 3 without a block";
    EXPECT_EQ(mem_read32(12), 0x5A5A5A5Au);
    call(OFF, 0, 3, {1});
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(mem_read32(12), 0x5A5A5A5Au);
}

TEST_F(PlayManager, MarkingAndSwitchingBeforeAPlay) {
    struct Case {
        u32 entry, channel, type, flag, result, error;
        u32 slot;
        u8 flags;
    };
    // The slot is the type's base plus the channel: type 1, channel 5 gives 16 + 5 = 21; type 2,
    // channel 4 gives 48 + 4 = 52; channel 32 of type 2 (slot 80) and type 3 are refused with
    // 0x2A01. MARK with flag 0 sets the switch-now bit and flag 1 clears it; ON and OFF set and
    // clear own-buffers at once.
    const Case cases[] = {
        {MARK, 5, 1, 0, 0, 0, 21, PLAY_SLOT_SWITCH_NOW},
        {MARK, 5, 1, 1, 0, 0, 21, 0},
        {MARK, 32, 2, 0, FAILED, 0x2A01, 80, 0},
        {MARK, 3, 3, 0, FAILED, 0x2A01, 3, 0},
        {ON, 4, 2, 0, 0, 0, 52, PLAY_SLOT_OWN_BUFFERS},
        {ON, 4, 2, 0, 0, 0, 52, PLAY_SLOT_OWN_BUFFERS},  // twice: no change
        {OFF, 4, 2, 0, 0, 0, 52, 0},
        {OFF, 4, 2, 0, 0, 0, 52, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.entry << " " << c.channel << " " << c.type);
        set_errno(0);
        call(c.entry, c.channel, c.type, {c.flag});
        EXPECT_EQ(D0, c.result);
        EXPECT_EQ(errno_now(), c.error);
        EXPECT_EQ(mem_read8(DATA_A6 + DATA_PLAY_SLOT_FLAGS + c.slot), c.flags);
    }
    // Without a play nothing is queued.
    EXPECT_EQ(ring(DATA_PLAY_RING_WRITE), 0u);
}

TEST_F(PlayManager, TheRequestRingHolds31) {
    for (u32 i = 0; i < 31; i++) {
        call(ADD, i, 2, {1});
        ASSERT_EQ(D0, 0u) << i;
    }
    // The 32nd request is refused and the write index stays at 31.
    call(ADD, 31, 2, {1});
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(ring(DATA_PLAY_RING_WRITE), 31u);
    // Entries are 6 bytes: the channel as a long, then the type and flag bytes; entry 30 holds the
    // last accepted request.
    const u32 last = DATA_A6 + DATA_PLAY_SWITCH_RING + 6 * 30;
    EXPECT_EQ(mem_read32(last), 30u);
    EXPECT_EQ(mem_read8(last + 4), 2u);
    EXPECT_EQ(mem_read8(last + 5), 1u);
    // The head is channel 0, type 2, off; applying it for another type does nothing.
    call(APPLY, 0, 1);
    EXPECT_EQ(ring(DATA_PLAY_RING_READ), 0u);
    // Only a matching type consumes the head, advancing the read index to 1.
    call(APPLY, 0, 2);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(ring(DATA_PLAY_RING_READ), 1u);
}

TEST_F(PlayManager, NotifyPostsOrCalls) {
    struct Case {
        u32 routine, mode;
        std::vector<Message> posted;
        std::vector<std::pair<u32, u32>> called;
        u32 d0;
    };
    // Modes 0 and 2 post the code with the routine and the first value; mode 1 calls the routine,
    // which leaves RECORDER_RESULT in D0; with no routine, mode 1 returns the first value 0x44 in
    // D0.
    const Case cases[] = {
        {RECORDER, 0, {{0xFB010000, RECORDER, 0x44}}, {}, 0},
        {RECORDER, 2, {{0xFB010000, RECORDER, 0x44}}, {}, 0},
        {RECORDER, 1, {}, {{0xFB010000, 0x44}}, RECORDER_RESULT},
        {0, 1, {}, {}, 0x44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        set_queue(0, {});
        mem_write32(RECORDER_LOG, 0);
        call(NOTIFY, 0x44, 0x99, {c.routine, 0x55, 0xFB010000, c.mode}, REGS_D0_D1 & ~reglist("d1"));
        EXPECT_EQ(waiting(), c.posted);
        EXPECT_EQ(recorded(), c.called);
        EXPECT_EQ(D0, c.d0);
        EXPECT_EQ(D1, 0x99u) << "kept";
    }
    // EMPTY returns with D0 as it came in.
    call(EMPTY, 0x1234, 0, {}, 0);
    EXPECT_EQ(D0, 0x1234u);
}

}  // namespace
