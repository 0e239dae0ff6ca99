// The game's display start-up and tear-down on the real kernel and
// scheduler, with the display server, the TRAP #5 module and the driver
// extension of CMDS/cdi_bp (their translations, at their fixed addresses)
// and the real video device: open, create the object (flags 0x0018, 5
// nodes), start the back end (3 triggers, 5 requests), set up and attach
// three plane buffers, show, refresh, hang the frame routine on the last
// line, let fields pass, add a request at a new line, refresh again (the
// server runs both completions and the countdown releases the requests),
// destroy, close. The object has a PointerState: its limits come from the
// csd file too.
//
// Every routine of the display library is the translation, the server's
// launch through the C library's launch and fork binding included: the
// settings come from the kernel's csd file, the extension calls and the
// TRAP #5 calls go to the real extension and service module. The band
// programs are built
// by the real band builders and generator into LCTs on the real video
// device, with their cells in the UnitBitmap records.
#include <functional>

#include "guest/display/library_records.h"
#include "guest/game/top_level.h"
#include "guest/modules/display_services/ext_frame.h"
#include "runtime/devices/video.h"
#include "runtime/os9/ext.h"
#include "tests/display/machine_support.h"

using namespace display_machine;

// The game program.
GUEST_TEST_FN(func_0ef400, 0x0EF400)

namespace {

constexpr u32 NOTES = 0x0E8100;           // the game program's notes
constexpr u32 NOTE_STEP = NOTES + 0;      // the step it is at
constexpr u32 NOTE_WAKES = NOTES + 4;     // server wake-ups when the frame request was added ...
constexpr u32 NOTE_WAKES_2 = NOTES + 8;   // ... and when enough frame messages had come
constexpr u32 NOTE_RING = NOTES + 12;     // the ring's count then
constexpr u32 NOTE_TAIL = NOTES + 16;     // the tail trigger when the frame request was added
constexpr u32 NOTE_CELL = NOTES + 20;     // the device's cell of the new line once the server wrote it
constexpr u32 NOTE_D0 = NOTES + 32;       // D0 of the call a step makes
constexpr u32 NOTE_SHOWN = NOTES + 36;    // after the first refresh: state, FCT A's LCT, FCT run on plane A,
                                          // the word at row 0, column 3 of LCT A
constexpr u32 NOTE_COMMIT = NOTES + 52;   // the state once the second commit ended
constexpr u32 NOTE_ERRNO = NOTES + 0x200; // errno after each step
constexpr u32 NOTE_RESULTS = NOTES + 64;  // D0 of each step
constexpr u32 EXT_NAME = 0x11BA7E;          // the extension's name, behind the library's install
constexpr u32 EXT_MODULE = 0xF0000;       // the driver extension, up to the server program
constexpr u32 FRAME_ROUTINE = 0x100BA0;
constexpr u32 FRAME_VALUE = 0x1234;
constexpr u16 LAST_LINE = 479;            // the tail's key: the object's last line
constexpr u32 NEW_LINE = 101;
constexpr u32 FIELDS = 8;                 // frame messages the game waits for
constexpr u32 RING_CAPACITY = 64;
constexpr u32 CONTEXT_AT = 0x3480;        // data-area offsets the test gives out
constexpr u32 RING_AT = 0x3100;
constexpr u32 ARGV_NAME_AT = 0x3080;
constexpr u32 CSD_NAME_AT = 0x3090;
constexpr u32 TRANSPARENT_B = 0xC6102030;  // plane B's transparent colour at the show

u32 context() { return mem_read32(A6 + DATA_DISPLAY_CONTEXT_PTR); }

// ---------------------------------------------------------------------------
// The game program: the steps below, one call each (or a wait), in turn.
// ---------------------------------------------------------------------------

struct Step {
    const char* what;
    std::function<u32()> call;  // loads the arguments, answers the routine to call (0: none)
    u32 args;                   // stack arguments to drop
    std::function<bool()> wait; // the step waits until this holds
};
std::vector<Step> g_steps;

u32 result(size_t step) { return mem_read32(NOTE_RESULTS + 4 * static_cast<u32>(step)); }
void push_args(std::initializer_list<u32> args) {
    for (auto it = args.end(); it != args.begin();) push32(*--it);
}

}  // namespace

#define FUNC_0EF400_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0EF400, 1) ENTRY(0x0EF410, 2) BLOCK(0x0EF418, 2) BLOCK(0x0EF420, 4) ENTRY(0x0EF430, 4) \
    BLOCK(0x0EF440, 2) ENTRY(0x0EF450, 1)
GUEST_FUNCTION(func_0ef400, FUNC_0EF400_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0EF400_BLOCKS);
AT(0x0EF400)
    mem_write32(NOTE_STEP, 0);
AT(0x0EF410)
    if (mem_read32(NOTE_STEP) >= g_steps.size()) GOTO(0x0EF440);
AT(0x0EF418)
    if (g_steps[mem_read32(NOTE_STEP)].wait && !g_steps[mem_read32(NOTE_STEP)].wait()) LOOP(0x0EF410);
AT(0x0EF420)
    D0 = g_steps[mem_read32(NOTE_STEP)].call ? g_steps[mem_read32(NOTE_STEP)].call() : 0;
    if (D0 == 0) {
        mem_write32(NOTE_STEP, mem_read32(NOTE_STEP) + 1);
        LOOP(0x0EF410);
    }
    A0 = D0;
    D0 = mem_read32(NOTE_D0);
    CALL_PTR(A0, 0x0EF430);
AT(0x0EF430)
    A7 += 4 * g_steps[mem_read32(NOTE_STEP)].args;
    mem_write32(NOTE_RESULTS + 4 * mem_read32(NOTE_STEP), D0);
    mem_write32(NOTE_ERRNO + 4 * mem_read32(NOTE_STEP), guest_errno());
    mem_write32(NOTE_STEP, mem_read32(NOTE_STEP) + 1);
    LOOP(0x0EF410);
AT(0x0EF440)
    D1 = 0;
    TRAP0(0x06, 0x0EF450);  // F$Exit(0)
AT(0x0EF450)
    RTS();
}

namespace {

class StartUp : public ServicesMachine {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        video_driver_reset();
        set_up({GUEST_TRANSLATED(func_0ef400)});
        interpret_extension_stubs();
    }
    void TearDown() override {
        g_steps.clear();
        ServicesMachine::TearDown();
    }
    // CMDS/cdi_bp's driver extension: its module with the entry-offset table
    // at the execution address and the function table the SetStat entry reads.
    static void load_extension() {
        module_at(EXT_MODULE, SERVER_MODULE - EXT_MODULE, "bp_ext", 0xF003C, 0, 0);
        const u32 entry_table[] = {0xF00B4 - 0xF003C, 0xF0126 - 0xF003C, 0xF0164 - 0xF003C, 0x2329};
        for (u32 i = 0; i < 4; i++) mem_write16(0xF003C + 2 * i, entry_table[i]);
        const u32 routines[] = {0xF0636, 0xF062C, 0xF01B4, 0xF04F6, 0xF02C4, 0xF01FE, 0xF016A, 0xF0210, 0xF03D6, 0xF021A};
        for (u32 i = 0; i < 10; i++) mem_write16(0xF0188 + 2 * i, routines[i] - 0xF0188);
        put_text(EXT_NAME, "bp_ext");
        ASSERT_TRUE(os9_register_module(EXT_MODULE));
    }
};

// The parts of the game's initialised data that the display library and
// the message loop read.
void game_data(u32 a6) {
    const u32 data = a6 - DATA_A6_BIAS;
    mem_write32(a6 + DATA_DISPLAY_CONTEXT_PTR, data + CONTEXT_AT);
    mem_write16(a6 + DATA_TAIL_LINE_KEY, LAST_LINE);
    put_text(0x116BBC, "bp_trap");
    put_text(0x11A118, "line_event");  // the service event the close pulses
    put_text(data + ARGV_NAME_AT, "cdi_bps");
    mem_write32(a6 + DATA_SERVER_ARGV, data + ARGV_NAME_AT);
    mem_write32(a6 + DATA_SERVER_ARGV + 4, 0);
    mem_write16(a6 + DATA_APP_QUEUE + QUEUE_CAPACITY, RING_CAPACITY);
    mem_write32(a6 + DATA_APP_QUEUE + QUEUE_RING, data + RING_AT);
    put_text(a6 + DATA_QUEUE_EVENT_NAME, "QEV_");
    put_text(data + CSD_NAME_AT, "/nvr/csd");
    mem_write32(a6 + DATA_CSD_FILE_NAME_PTR, data + CSD_NAME_AT);
    mem_write32(a6 + DATA_EXTENSION_IDENTITY, EXT_IDENTITY);
    mem_write32(a6 + DATA_PLANE_MEMORY_TYPE, 0x81);
    mem_write32(a6 + DATA_PLANE_MEMORY_TYPE + 4, 0x82);
    mem_write8(a6 + DATA_COMPLETION_COUNT, 2);
    // The launch's process-creation routine: the fork binding with its path count.
    mem_write32(a6 + DATA_PROCESS_CREATE, 0x11EF80);
}

// The steps of the game program, in order.
enum : u32 {
    OPEN, CREATE, BACK_END, PLANE_1, PLANE_2, PLANE_3, ATTACH_1, ATTACH_2, ATTACH_3, SHOW, REFRESH, SHOWN,
    FRAME_REQUEST, FIELDS_PASS, NEW_LINE_REQUEST, WRITTEN, REFRESH_2, COMMIT_ENDS, RELEASED, DESTROY, CLOSE,
};

TEST_F(StartUp, TheGamesDisplayFromOpenToClose) {
    const u32 a6 = start_game(0x0EF400);
    load_display_services();
    load_extension();
    game_data(a6);
    const u32 data = a6 - DATA_A6_BIAS;

    const auto object = [] { return result(CREATE); };
    const auto block = [object] { return mem_read32(object() + OBJ_BLOCK); };
    const auto state = [object] { return mem_read32(object() + OBJ_STATE); };
    const auto call = [](u32 d0, u32 d1, std::initializer_list<u32> args, u32 routine) {
        push_args(args);
        mem_write32(NOTE_D0, d0);
        D1 = d1;
        return routine;
    };
    const auto hook_0 = [] { return mem_read32(A6 + DATA_BACKEND_HOOKS); };
    const auto refresh = [=] {
        return call(object(), 0, {sext_w(mem_read16(A6 + DATA_DISPLAY_STANDARD)), 0, 0}, 0x116FA4);
    };
    const u32 ring = data + RING_AT;
    struct Shown {
        std::vector<u32> lct[2];    // LCT slots 0 and 1 after the first refresh
        std::vector<u32> units[2];  // their unit bytes
        u32 image[2];               // the images of the band's buffers
        u32 band_lines;
    } shown;
    g_steps = {
        {"open", [=] { return call(0, 1, {}, 0x116CEC); }, 0, {}},
        {"create", [=] { return call(OBJF_LINE_MAP | OBJF_MESSAGES, 5, {0x80}, 0x116D84); }, 1, {}},
        {"back end", [=] { return call(block(), 0, {3, 5}, 0x116296); }, 2, {}},
        {"plane A", [=] { return call(0, 4, {768, 480, 0x19884, 0}, 0x118568); }, 4, {}},
        {"plane A", [=] { return call(0, 4, {768, 480, 0x19884, 0}, 0x118568); }, 4, {}},
        {"plane B", [=] { return call(1, 4, {768, 480, 0x1EC00, 0}, 0x118568); }, 4, {}},
        {"attach", [=] { return call(object(), result(PLANE_1), {}, 0x11953C); }, 0, {}},
        {"attach", [=] { return call(object(), result(PLANE_2), {}, 0x11953C); }, 0, {}},
        {"attach", [=] { return call(object(), result(PLANE_3), {}, 0x11953C); }, 0, {}},
        {"show", [=] {
             // Plane B's buffer shows a transparent colour its FCT does not
             // have, and its lines are not left to the line advance (bit 7).
             mem_write32(result(PLANE_3) + PB_TRANSPARENT, TRANSPARENT_B);
             mem_write8(result(PLANE_3) + PB_FORMAT, mem_read8(result(PLANE_3) + PB_FORMAT) | 0x80);
             return call(object(), 0, {}, 0x1180EA);
         }, 0, {}},
        {"refresh", refresh, 3, {}},
        {"shown", {}, 0, [=, &shown] {
             const u32 fct_a = mem_read16(block() + 2);
             mem_write32(NOTE_SHOWN, state());
             mem_write32(NOTE_SHOWN + 4, static_cast<u32>(g_video_driver.fct[fct_a].link_lct));
             mem_write32(NOTE_SHOWN + 8, static_cast<u32>(g_video_driver.exec_fct[0]));
             const u32 lct_a = mem_read32(mem_read32(object() + OBJ_LCTS) + UNITS_LCT);
             mem_write32(NOTE_SHOWN + 12, g_video_driver.lct[lct_a].instructions.at(3));  // row 0, column 3
             // The program the first refresh built, and the unit bytes.
             const u32 band = mem_read32(object() + OBJ_BANDS);
             for (u32 plane = 0; plane < 2; plane++) {
                 const u32 units = mem_read32(object() + OBJ_LCTS + 4 * plane);
                 shown.lct[plane] = g_video_driver.lct[mem_read32(units + UNITS_LCT)].instructions;
                 shown.units[plane].clear();
                 for (u32 line = 0; line < shown.lct[plane].size() / LCT_COLUMNS; line++)
                     shown.units[plane].push_back(mem_read8(mem_read32(units + UNITS_BYTES) + line));
                 shown.image[plane] = mem_read32(mem_read32(band + BAND_BUFFER_A + 4 * plane) + PB_IMAGE);
             }
             shown.band_lines = mem_read16(band + BAND_LINES);
             return true;
         }},
        {"frame request", [=] {
             mem_write32(NOTE_WAKES, mem_read32(context() + CTX_WAKES));
             for (u32 t = mem_read32(block() + RB_TRIGGERS); t; t = mem_read32(t + LT_NEXT))
                 mem_write32(NOTE_TAIL, t);
             return call(block(), LAST_LINE, {0, 0, 0, FRAME_ROUTINE, FRAME_VALUE, 0}, hook_0());
         }, 6, {}},
        {"fields pass", {}, 0, [=] {
             if (mem_read32(A6 + DATA_APP_QUEUE + QUEUE_COUNT) < FIELDS) return false;
             mem_write32(NOTE_WAKES_2, mem_read32(context() + CTX_WAKES));
             mem_write32(NOTE_RING, mem_read32(A6 + DATA_APP_QUEUE + QUEUE_COUNT));
             return true;
         }},
        {"a new line", [=] { return call(block(), NEW_LINE, {0, 0, 0, 0, 0x55, 0}, hook_0()); }, 6, {}},
        {"the server writes it", {}, 0, [=] {
             const u32 trigger = mem_read32(result(NEW_LINE_REQUEST) + LR_TRIGGER);
             if (mem_read8(trigger + LT_STATE) == LT_STATE_WAITING) return false;
             // The cell the trigger took, as the device has it (0 when there is none).
             const u32 id = mem_read32(trigger + LT_LCT), at = NEW_LINE / 2 * LCT_COLUMNS + LCT_LINK_COLUMN;
             const bool there = id < LCT_SLOTS && at < g_video_driver.lct[id].instructions.size();
             mem_write32(NOTE_CELL, there ? g_video_driver.lct[id].instructions[at] : 0);
             return true;
         }},
        {"refresh again", refresh, 3, {}},
        {"the commit ends in the server", {}, 0, [=] {
             const u32 busy = OBJS_LINK_PENDING | OBJS_COMMIT_PENDING | OBJS_COMMITTING;
             if (state() & busy) return false;
             mem_write32(NOTE_COMMIT, state());
             return true;
         }},
        {"the requests are released", {}, 0, [=] {
             return (mem_read32(object() + OBJ_TOP_REQUEST) | mem_read32(object() + OBJ_BOTTOM_REQUEST)) == 0;
         }},
        {"destroy", [=] { return call(object(), 0, {}, 0x117C88); }, 0, {}},
        {"close", [=] { return call(0, 0, {}, 0x1184DA); }, 0, {}},
    };
    ASSERT_EQ(g_steps.size(), CLOSE + 1u);
    g_cpu.deadline = g_cpu.time + 5'000;

    cpu_run_loop(&stop_);

    ASSERT_EQ(exit_status_, 0);
    ASSERT_EQ(mem_read32(NOTE_STEP), g_steps.size());
    for (u32 i : {OPEN, BACK_END, ATTACH_1, ATTACH_2, ATTACH_3, SHOW, REFRESH, REFRESH_2, CLOSE})
        EXPECT_EQ(result(i), 0u) << g_steps[i].what;
    for (u32 i : {CREATE, PLANE_1, PLANE_2, PLANE_3, FRAME_REQUEST, NEW_LINE_REQUEST})
        EXPECT_NE(result(i), 0u) << g_steps[i].what;

    // Shown and refreshed: the FCTs run (the extension configured the
    // driver), FCT A is linked to LCT slot 0, the object is linked and its
    // commit ended inside the link (no requests yet).
    const u32 obj = result(CREATE), rb = mem_read32(obj + OBJ_BLOCK);
    const u32 lct_a = mem_read32(mem_read32(obj + OBJ_LCTS) + UNITS_LCT);
    EXPECT_EQ(mem_read32(NOTE_SHOWN), 0x03040018u) << "created, bands built, linked";
    EXPECT_EQ(mem_read32(NOTE_SHOWN + 4), lct_a);
    EXPECT_EQ(mem_read32(NOTE_SHOWN + 8), mem_read16(rb + 2));
    EXPECT_EQ(mem_read32(NOTE_SHOWN + 12) >> 24, 0xC0u) << "the band's coding word at its first line";

    // The band program of the first refresh: one band of the whole screen,
    // LCTs in line pairs. Its first pair shows line 0 of each plane's buffer
    // with the display parameters and the plane's contribution factor; plane
    // B's buffer has the display start of its line k on every further pair k,
    // plane A's leaves them to the line advance (twice its pitch is the
    // object's width). Of the state words only plane B's new transparent
    // colour is placed (in its first free column, 7): the others are the
    // FCTs' already. The unit bytes hold the columns written.
    ASSERT_EQ(shown.band_lines, 480u);
    const u32 NOP = LCT_NOP;
    const std::vector<u32> first_a = {DC_DISPLAY_START | (shown.image[0] & 0xFFFFFF), 0x78000400, 0xDB00003F,
                                      0xC0001010, 0xC2000001, 0xC1800808, NOP, NOP};
    const std::vector<u32> first_b = {DC_DISPLAY_START | (shown.image[1] & 0xFFFFFF), 0x78000400, 0xDC00003F,
                                      NOP, NOP, NOP, NOP, TRANSPARENT_B};
    for (u32 plane = 0; plane < 2; plane++) {
        SCOPED_TRACE(plane);
        ASSERT_EQ(shown.lct[plane].size(), 240u * LCT_COLUMNS);
        EXPECT_EQ(std::vector<u32>(shown.lct[plane].begin(), shown.lct[plane].begin() + 8), plane ? first_b : first_a);
        EXPECT_EQ(shown.units[plane][0], plane ? 0x87u : 0x3Fu);
    }
    for (u32 pair = 1; pair < 240; pair++) {
        SCOPED_TRACE(pair);
        EXPECT_EQ(shown.lct[1][pair * LCT_COLUMNS], DC_DISPLAY_START | ((shown.image[1] + 384 * pair) & 0xFFFFFF));
        EXPECT_EQ(shown.units[1][pair], 0x01u);
        if (pair < 239) {
            EXPECT_EQ(shown.lct[0][pair * LCT_COLUMNS], NOP);
        }
    }

    // The frame request joined the tail; the server posted it once a field.
    const u32 tail = mem_read32(NOTE_TAIL);
    EXPECT_EQ(mem_read16(tail + LT_KEY), LAST_LINE);
    EXPECT_EQ(mem_read32(result(FRAME_REQUEST) + LR_TRIGGER), tail);
    const u32 posted = mem_read32(NOTE_RING);
    EXPECT_EQ(posted, mem_read32(NOTE_WAKES_2) - mem_read32(NOTE_WAKES)) << "one frame message per wake-up";
    for (u32 i = 0; i < posted; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mem_read32(ring + 12 * i + MESSAGE_CODE), SERVER_MESSAGE | LAST_LINE);
        EXPECT_EQ(mem_read32(ring + 12 * i + MESSAGE_ROUTINE), FRAME_ROUTINE);
        EXPECT_EQ(mem_read32(ring + 12 * i + MESSAGE_DATA), FRAME_VALUE);
    }

    // The new line's instruction went through the server's brackets on its
    // path 0 (the console): accepted, nothing written on the device.
    const u32 trigger = mem_read32(result(NEW_LINE_REQUEST) + LR_TRIGGER);
    EXPECT_NE(trigger, tail);
    EXPECT_EQ(mem_read16(trigger + LT_KEY), NEW_LINE);
    EXPECT_EQ(mem_read8(trigger + LT_STATE), LT_STATE_ARMED);
    EXPECT_EQ(mem_read32(NOTE_CELL), DC_NO_OPERATION);

    // The second refresh of the shown object deferred its link; the server
    // ran both completions (the link at the top, the commit's end at the
    // bottom) and, the countdown run out, cancelled both requests.
    EXPECT_EQ(mem_read32(NOTE_COMMIT) & ~OBJS_TOP_FIRED, 0x03040018u);

    // The open read the settings from the kernel's csd file, and the block
    // has the game's queue and A6 and the pointer limits of that display.
    EXPECT_EQ(mem_read16(a6 + DATA_DISPLAY_WIDTH), 768u);
    EXPECT_EQ(mem_read16(a6 + DATA_DISPLAY_LINES), 480u);
    EXPECT_EQ(mem_read16(a6 + DATA_FIELD_RATE), 60u);
    EXPECT_EQ(mem_read16(a6 + DATA_DISPLAY_STANDARD), DISPLAY_TELEVISION);
    EXPECT_EQ(mem_read32(rb + RB_GAME_A6), a6);
    EXPECT_EQ(mem_read32(rb + RB_QUEUE_BUSY), a6 + DATA_QUEUE_BUSY);
    EXPECT_EQ(mem_read32(rb + RB_QUEUE_WRITER), 0x11B826u);
    EXPECT_EQ(mem_read32(rb + RB_HEAD_WRITER), 0x11B892u);
    const u32 pointer = mem_read32(rb + RB_POINTER_STATE);
    ASSERT_EQ(pointer, rb + REQUEST_BLOCK_SIZE);
    const u32 limits[] = {0, 0, 768, 480};
    for (u32 i = 0; i < 4; i++) EXPECT_EQ(mem_read32(pointer + PS_MIN_X + 4 * i), limits[i]) << i;

    // Destroy hid the object and deleted its tables, but the extension keeps
    // a record hidden with 0x420C attached (bit 0 of block +1), so the
    // block's reset refuses and the memory stays allocated. The close ended
    // the server.
    EXPECT_EQ(result(DESTROY), 0xFFFFFFFFu);
    EXPECT_EQ(mem_read32(NOTE_ERRNO + 4 * DESTROY), 0x3300u);
    EXPECT_EQ(mem_read8(rb + 1) & 1, 1u);
    for (u32 i = 0; i < 2; i++) EXPECT_EQ(g_video_driver.fct[mem_read16(rb + 2 + 2 * i)].in_use, 0) << i;
    for (u32 i = 1; i < LCT_SLOTS; i++) EXPECT_EQ(g_video_driver.lct[i].in_use, 0) << i;
    EXPECT_NE(mem_read8(context() + CTX_FLAGS) & (CTX_QUIT >> 8), 0u) << "the quit bit";
    EXPECT_EQ(os9_process_by_pid(mem_read16(context() + CTX_SERVER_PID)), nullptr) << "the server has ended";
    EXPECT_EQ(g_kernel.paths[mem_read32(a6 + DATA_VIDEO_PATH)].type, PATH_FREE);
}

}  // namespace
