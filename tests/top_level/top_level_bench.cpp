/*
 * Builds a synthetic game in guest memory for the top-level routine tests and supplies translated
 * doubles for the routines those tests do not run for real. SetUp opens the video and audio paths
 * and creates two FCTs and two LCTs through the kernel. It then fills the data area, the display
 * records, the scene table and the message text. The far-call stubs and the scene handler log each
 * call on the shared double log and can block once through F$Sleep, as selected by BLOCK_ONCE. The
 * query helpers read back the kernel's trap records and the video driver's tables, and snapshot,
 * restore and end_state let a test compare a straight run with a blocked run.
 */
#include "tests/top_level/top_level_bench.h"

#include <array>
#include <cstring>

#include "guest/display/library_records.h"
#include "guest/game/engine/engine.h"
#include "runtime/devices/audio.h"
#include "runtime/devices/video.h"
#include "runtime/os9/kernel.h"

namespace {

constexpr u16 F_EXIT = 0x06, F_SLEEP = 0x0A, I_SETSTT = 0x8E;
constexpr u32 MODE_TABLE = 0x100B84;
constexpr u32 MODE_BLOCKS[7] = {0x10073A, 0x10082E, 0x1008F0, 0x10092E, 0x1009E8, 0x100AB0, 0x100AD0};

// At a double's entry A7 points at the return address, so n = 1 reads the long at A7 + 4. The
// blocking path pops D0 and D1 again before any argument is read, so the offsets hold on
// resumption too.
u32 stack_arg(int n) { return mem_read32(A7 + 4 * static_cast<u32>(n)); }  // 1 = first, at a double's entry

// Blocks the process once with F$Sleep(1) when BLOCK_ONCE names `key`; the
// process then resumes at start + 2 with D0 and D1 as they were. Returns 0
// when the double goes on at once.
u32 block_once(u32 key, u32 start) {
    if (mem_read32(TopLevelBench::BLOCK_ONCE) != key) return 0;
    // Clearing the key before sleeping means that entering again at start + 2 cannot block a
    // second time.
    mem_write32(TopLevelBench::BLOCK_ONCE, 0);
    // D0 and D1 go onto the guest stack because D0 carries the sleep argument; resumed() pops them
    // in reverse order.
    push32(D0);
    push32(D1);
    D0 = 1;
    const u32 next = os9_syscall(F_SLEEP, start + 2);
    // A return address other than start + 2 is where the scheduler continues, and the caller hands
    // it back unchanged.
    if (next != start + 2) return next;
    return 0;
}
void resumed() {
    D1 = pop32();
    D0 = pop32();
}

// The handler of every scene, entered from the real engine step with its
// return address 0x10487E on top: this step's writes of the script, logged
// as {ENGINE_STEP, step}; it changes what a handler may (all but A6 and A7),
// and blocks once when BLOCK_ONCE names ENGINE_STEP.
u32 scene_handler(u32 entry) {
    constexpr u32 START = TopLevelBench::SCENE_HANDLER;
    // Entry at START costs 6 time units and may block, while entry at START + 2 costs 2 and
    // restores D0 and D1; any other address goes to cpu_bad_entry.
    if (entry == START) {
        g_cpu.time += 6;
        if (const u32 next = block_once(TopLevelBench::ENGINE_STEP, START)) return next;
    } else if (entry == START + 2) {
        g_cpu.time += 2;
        resumed();
    } else {
        cpu_bad_entry(entry, START);
    }
    const u32 script = TopLevelBench::SCRIPT;
    // The counter at SCRIPT starts at 0, so the first call is step 1, matching ScriptWrite.step.
    const u32 step = mem_read32(script) + 1;
    mem_write32(script, step);
    // Entries are 16 bytes of {step, from_a6, width, value}, ending at a long of zero; every entry
    // whose step matches is applied, in order.
    for (u32 at = script + 4; mem_read32(at) != 0; at += 16) {
        if (mem_read32(at) != step) continue;
        // from_a6 is stored as a u32, so a negative offset wraps correctly when added to A6. A
        // width other than 1 or 2 writes a long.
        const u32 where = A6 + mem_read32(at + 4), width = mem_read32(at + 8), value = mem_read32(at + 12);
        if (width == 1) mem_write8(where, value);
        else if (width == 2) mem_write16(where, value);
        else mem_write32(where, value);
    }
    double_log(TopLevelBench::ENGINE_STEP, step);
    // D0 to D7 and A0 to A5 get marker values (D3 = 0x5C000003, A2 = 0x5C0000A2), so a caller that
    // relied on them surviving would diverge between runs.
    for (int n = 0; n < 8; n++) g_cpu.d[n] = 0x5C000000u + static_cast<u32>(n);
    for (int n = 0; n < 6; n++) g_cpu.a[n] = 0x5C0000A0u + static_cast<u32>(n);
    // Pops the engine step's return address and returns it as the next address.
    return pop32();
}

// Far slot i under log_far_calls(): logged with its target; answered. It
// blocks once when BLOCK_ONCE names its target.
u32 far_stub(u32 entry) {
    // Each stub spans 8 bytes, with offset 0 as its start and offset 2 as its resumption. For
    // example, STUBS + 0x12 gives i = 2 at offset 2.
    const u32 i = (entry - TopLevelBench::STUBS) / 8;
    if (entry < TopLevelBench::STUBS || i >= FAR_SLOT_COUNT || ((entry & 7) != 0 && (entry & 7) != 2))
        cpu_bad_entry(entry, TopLevelBench::STUBS);
    const s32 from_a6 = DATA_FAR_SLOTS + static_cast<s32>(FAR_SLOT_SIZE * i);
    u32 target = 0;
    // The slot's target comes from MAIN_FAR_CALLS. If no entry matches, target stays 0, and the
    // last matching entry wins.
    for (const FarCallTarget& slot : MAIN_FAR_CALLS)
        if (slot.from_a6 == from_a6) target = slot.target;
    if ((entry & 7) == 0) {
        g_cpu.time += 6;
        if (const u32 next = block_once(target, entry)) return next;
    } else {
        g_cpu.time += 2;
        resumed();
    }
    // The log entry is written after any resumption, so a blocked run and a straight run log the
    // same values.
    double_log(target, D0, D1, stack_arg(1), stack_arg(2), stack_arg(3), stack_arg(4), stack_arg(5));
    const u32 record = TopLevelBench::ANSWERS + 32 * i;
    const u32 calls = mem_read32(record);
    mem_write32(record, calls + 1);
    // The record holds the call count followed by seven answers. Calls past the sixth keep reading
    // answers[6], so the third call (calls = 2) reads record + 12.
    const u32 answer = mem_read32(record + 4 + 4 * std::min(calls, 6u));
    if (target == 0x11F0F8 || target == 0x11B900) {  // exit, shutdown: the end of the program
        // D0 is copied into D1 before F$Exit, with entry + 4 as the return address.
        D1 = D0;
        return os9_syscall(F_EXIT, entry + 4);
    }
    if (target == 0x11C486) {  // the pointer read: the answer is the status long
        // D1 is used as a guest address that receives the answer.
        mem_write32(D1, answer);
        D0 = 0;
    } else {
        D0 = answer;
    }
    return pop32();
}

// Each stub's start and where it resumes after blocking once.
const std::array<u32, 2 * FAR_SLOT_COUNT>& stub_entries() {
    // Built once, and static because TranslatedFunction keeps the array's data pointer. It lists a
    // start and a resumption address for every slot.
    static const std::array<u32, 2 * FAR_SLOT_COUNT> entries = [] {
        std::array<u32, 2 * FAR_SLOT_COUNT> e{};
        for (u32 i = 0; i < FAR_SLOT_COUNT; i++) {
            e[2 * i] = TopLevelBench::STUBS + 8 * i;
            e[2 * i + 1] = TopLevelBench::STUBS + 8 * i + 2;
        }
        return e;
    }();
    return entries;
}

const u32 scene_handler_entries[] = {TopLevelBench::SCENE_HANDLER, TopLevelBench::SCENE_HANDLER + 2};

}  // namespace

// The frame driver: D0 = runs of the frame node's routine.
GUEST_TEST_FN(func_0ee400, 0x0EE400)
#define FUNC_0EE400_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0EE400, 3) ENTRY(0x0EE406, 4) ENTRY(0x0EE40E, 1) ENTRY(0x0EE410, 2) BLOCK(0x0EE414, 2)
GUEST_FUNCTION(func_0ee400, FUNC_0EE400_BLOCKS) {
    // With D0 = 0 the first jump lands on the test and no runs happen, because D7 is compared with
    // 0 before any call.
    GUEST_ENTRY_SWITCH(FUNC_0EE400_BLOCKS);
AT(0x0EE400)
    push32(D7);
    D7 = D0;
    GOTO(0x0EE410);
AT(0x0EE406)
    A0 = mem_read32(A6 + DATA_FRAME_NODE);
    D1 = mem_read32(A0 + LR_VALUE);
    D0 = SERVER_MESSAGE | 0x01DE;
    CALL_PTR(mem_read32(A0 + LR_ROUTINE), 0x0EE40E);
AT(0x0EE40E)
    D7 -= 1;
AT(0x0EE410)
    if (D7 != 0) LOOP(0x0EE406);
// Restores the caller's D7, which was saved at entry.
AT(0x0EE414)
    D7 = pop32();
    RTS();
}

std::vector<TranslatedFunction> TopLevelBench::extra_functions() const {
    return {
        GUEST_TRANSLATED(func_0ee400),
        TranslatedFunction{STUBS, "far_stub", far_stub, stub_entries().data(), 2 * FAR_SLOT_COUNT},
        TranslatedFunction{SCENE_HANDLER, "scene_handler", scene_handler, scene_handler_entries, 2},
    };
}

void TopLevelBench::SetUp() {
    // The base bench and the kernel must be up before the devices start and the paths open.
    BindingBench::SetUp();
    translation_only();
    use_kernel();
    video_init();
    audio_init();
    // Zeros everything from OBJECT through the last answer record, including SCRIPT, BLOCK_ONCE
    // and every call counter.
    for (u32 a = OBJECT; a < ANSWERS + 32 * FAR_SLOT_COUNT; a += 4) mem_write32(a, 0);
    double_log_clear();

    // The paths and the device's tables.
    video_ = static_cast<u32>(open_path("/video", 3));
    audio_ = static_cast<u32>(open_path("/audio", 3));
    auto create = [this](u32 function, u32 plane, u32 size) {
        u32 id = 0;
        // LCTs (function 6) take lct_resolution() in D5 and FCTs take 1. If the device refuses,
        // the test fails and the id stays 0.
        EXPECT_TRUE(display_control(function, plane, size, function == 6 ? lct_resolution() : 1, &id));
        return id;
    };
    fct_a_ = create(0, 0, FCT_LENGTH);
    fct_b_ = create(0, 1, FCT_LENGTH);
    lct_a_ = create(6, 0, LCT_LINES);
    lct_b_ = create(6, 1, LCT_LINES);

    // The display as the start-up leaves it.
    mem_write32(OBJECT + OBJ_BANDS, BAND);
    mem_write32(OBJECT + OBJ_BLOCK, BLOCK);
    mem_write16(BLOCK + RB_FCT_A, fct_a_);
    mem_write16(BLOCK + RB_FCT_B, fct_b_);
    mem_write16(BLOCK + RB_PATH, video_);
    mem_write16(BLOCK + RB_END_LINE, 480);
    mem_write32(BAND + BAND_UNITS_A, UNITS_A);
    mem_write32(BAND + BAND_UNITS_B, UNITS_B);
    mem_write16(BAND + BAND_LCT_LINE_A, static_cast<u16>(BAND_LINE));
    mem_write32(UNITS_A + UNITS_LCT, lct_a_);
    mem_write32(UNITS_B + UNITS_LCT, lct_b_);
    // Three PlaneBuffers sit 116 bytes apart: index 0 draws, 1 is shown and 2 is the background.
    for (u32 i = 0; i < 3; i++) mem_write32(BUFFERS + 116 * i + PB_IMAGE, (i == 0 ? DRAW : i == 1 ? SHOWN : BACKGROUND));
    set_data(DATA_DISPLAY_OBJECT, OBJECT);
    set_data(DATA_PATHS_VIDEO, video_);
    set_data(DATA_VIDEO_PATH, video_);  // the display library's
    set_data(DATA_PATHS_AUDIO, audio_);
    set_data(DATA_PATHS_CD, 31);  // no path
    set_data(DATA_DRAW_PLANE, DRAW);
    set_data(DATA_DISPLAY_PLANE, SHOWN);
    set_data(DATA_BACKGROUND_PLANE, BACKGROUND);
    // With BAND_LINE = 10 this stores 64, followed by 10 and then the two LCT ids.
    set_data(DATA_PLAY_LCTS, static_cast<u32>(BAND_LINE) + 0x36);
    set_data(DATA_PLAY_LCTS + 4, static_cast<u32>(BAND_LINE));
    set_data(DATA_PLAY_LCTS + 8, lct_a_);
    set_data(DATA_PLAY_LCTS + 12, lct_b_);
    const u32 presets[5] = {FRAME_ROUTINE_MENU, FRAME_ROUTINE_PLAY, FRAME_ROUTINE_SHOW, FRAME_ROUTINE_EMPTY,
                            FRAME_ROUTINE_WAIT};
    for (u32 n = 0; n < 5; n++) {
        // Each preset is a routine long followed by a zero long.
        set_data(frame_preset(n), presets[n]);
        set_data(frame_preset(n) + 4, 0);
    }
    set_data(DATA_FRAME_NODE, NODE);
    set_data(DATA_FRAME_CALLBACK, FRAME_ROUTINE_MENU);
    mem_write32(NODE + LR_ROUTINE, FRAME_ROUTINE_MENU);
    set_data(DATA_DISPLAY_CONTEXT_PTR, CONTEXT);
    mem_write32(CONTEXT + CTX_PATH_WORD, PATH_WORD);
    set_data(SLOT_COLOUR_WRITER + 2, COLOUR_WRITER);
    // The display block pool: one block, as the display open makes it.
    mem_write32(POOL + POOL_BLOCKS, POOL + POOL_HEADER);
    mem_write32(POOL + POOL_COUNT, 1);
    mem_write32(POOL + POOL_SIZE, POOL_BLOCK_SIZE);
    mem_write32(POOL + POOL_IN_USE, POOL + POOL_HEADER + POOL_BLOCK_SIZE);
    mem_write8(POOL + POOL_HEADER + POOL_BLOCK_SIZE, 0);
    set_data(DATA_DISPLAY_AREA, POOL);
    set_data(DATA_FADE_LEVEL, 63);
    // Entries are 16-bit offsets from MODE_TABLE. For example, 0x10073A - 0x100B84 = -0x44A,
    // stored as 0xFBB6.
    for (u32 i = 0; i < 7; i++) mem_write16(MODE_TABLE + 2 * i, MODE_BLOCKS[i] - MODE_TABLE);
    // Every scene's offset leads to SCENE_HANDLER, so each scene the engine step runs enters
    // scene_handler.
    for (u32 n = 0; n < SCENE_COUNT; n++) mem_write32(SCENE_TABLE + 4 * n, SCENE_HANDLER - SCENE_TABLE);
    // The message screen's text: every character is TextFont's glyph 0
    // (GlyphOffsetTable zero), a block of MESSAGE_GLYPH bytes.
    for (u32 i = 0; i < MESSAGE.size(); i++) mem_write8(MESSAGE_TEXT + i, static_cast<u8>(MESSAGE[i]));
    // 0xFF ends the text.
    mem_write8(MESSAGE_TEXT + static_cast<u32>(MESSAGE.size()), 0xFF);
    // All 96 codes from 0x20 to 0x7F map to glyph offset 0.
    for (u32 c = 0x20; c < 0x80; c++) mem_write16(GLYPH_OFFSET_TABLE + 2 * (c - 0x20), 0);
    for (u32 i = 0; i < GLYPH_BYTES; i++) mem_write8(DATA_A6 + DATA_TEXT_FONT + i, MESSAGE_GLYPH);
    // An empty script leaves the step at 0 and the terminator at SCRIPT + 4, so the handler writes
    // nothing.
    engine_script({});
}

bool TopLevelBench::display_control(u32 function, u32 d3, u32 d4, u32 d5, u32* d0) {
    // The whole CPU state is saved and restored, so setup calls leave no register changes. The
    // device's D0 is read before the restore.
    const GuestCpu keep = g_cpu;
    D0 = video_;
    D1 = SS_DC;
    D2 = function;
    D3 = d3;
    D4 = d4;
    D5 = d5;
    const bool done = kernel_call(I_SETSTT) == 0;
    if (d0) *d0 = D0;
    g_cpu = keep;
    return done;
}

void TopLevelBench::log_far_calls() {
    for (const FarCallTarget& slot : MAIN_FAR_CALLS) log_far_call(slot.from_a6);
}

void TopLevelBench::log_far_call(s32 from_a6) {
    // For example, from_a6 = DATA_FAR_SLOTS + 2 * FAR_SLOT_SIZE gives i = 2, so the slot leads to
    // STUBS + 16.
    const u32 i = static_cast<u32>((from_a6 - DATA_FAR_SLOTS) / static_cast<s32>(FAR_SLOT_SIZE));
    // A word followed by the stub's address as a long overwrites the slot's first six bytes.
    mem_write16(DATA_A6 + from_a6, 0x4EF9);
    mem_write32(DATA_A6 + from_a6 + 2, STUBS + 8 * i);
}

void TopLevelBench::answer_far(s32 from_a6, std::vector<u32> answers) {
    const u32 record = ANSWERS + 32 * static_cast<u32>((from_a6 - DATA_FAR_SLOTS) / static_cast<s32>(FAR_SLOT_SIZE));
    // Resets the call count, so the answers start again from the first.
    mem_write32(record, 0);
    // With {5, 9} the answers are 5 then 9 six times. An empty list gives all zeros.
    for (u32 n = 0; n < 7; n++)
        mem_write32(record + 4 + 4 * n, answers.empty() ? 0 : answers[std::min<size_t>(n, answers.size() - 1)]);
}

void TopLevelBench::engine_script(const std::vector<ScriptWrite>& writes) {
    // Resets the step counter that scene_handler increments.
    mem_write32(SCRIPT, 0);
    u32 at = SCRIPT + 4;
    for (const ScriptWrite& w : writes) {
        mem_write32(at, w.step);
        mem_write32(at + 4, static_cast<u32>(w.from_a6));
        mem_write32(at + 8, w.width);
        mem_write32(at + 12, w.value);
        at += 16;
    }
    mem_write32(at, 0);
}

std::vector<TopLevelBench::DcCall> TopLevelBench::dc_calls() const {
    std::vector<DcCall> out;
    for (const SeamTrap& t : traps()) {
        // Only I$SetStt traps with SS_DC in D1's low word count. Function 4 keeps D5 whole and
        // function 10 keeps D6 whole.
        if (t.code != I_SETSTT || (t.regs.d[1] & 0xFFFF) != SS_DC) continue;
        const u32 function = t.regs.d[2] & 0xFFFF;
        // Word arguments as their low words; the instruction of DC_WrFI
        // (D5) and DC_WrLI (D6) whole; DC_WrFI has no D6.
        const u32 d5 = function == 4 ? t.regs.d[5] : t.regs.d[5] & 0xFFFF;
        const u32 d6 = function == 10 ? t.regs.d[6] : function == 4 ? 0 : t.regs.d[6] & 0xFFFF;
        out.push_back({function, t.regs.d[0] & 0xFFFF, t.regs.d[3] & 0xFFFF, t.regs.d[4] & 0xFFFF, d5, d6});
    }
    return out;
}

std::vector<u32> TopLevelBench::fct_writes(u32 fct, u32 index) const {
    std::vector<u32> out;
    for (const DcCall& c : dc_calls())
        if (c.function == 4 && c.d3 == fct && c.d4 == index) out.push_back(c.d5);
    return out;
}

std::vector<std::pair<u16, u32>> TopLevelBench::other_calls() const {
    std::vector<std::pair<u16, u32>> out;
    for (const SeamTrap& t : traps())
        if (!(t.code == I_SETSTT && (t.regs.d[1] & 0xFFFF) == SS_DC)) out.push_back({t.code, t.regs.d[1] & 0xFFFF});
    return out;
}

std::vector<DoubleCall> TopLevelBench::calls_of(u32 kind) {
    std::vector<DoubleCall> out;
    for (const DoubleCall& c : double_calls())
        if (c.kind == kind) out.push_back(c);
    return out;
}

u32 TopLevelBench::fct_word(u32 fct, u32 index) {
    const FctRecord* f = video_fct(static_cast<s32>(fct));
    EXPECT_TRUE(f && f->in_use) << "FCT " << fct;
    // A missing or unused table fails the test and gives 0, and an index past the end also gives
    // 0.
    return f && index < f->instructions.size() ? f->instructions[index] : 0;
}
u32 TopLevelBench::lct_word(u32 lct, u32 line, u32 column) {
    const LctRecord* l = video_lct(static_cast<s32>(lct));
    EXPECT_TRUE(l && l->in_use) << "LCT " << lct;
    // Rows are stored line by line, so the word sits at line * LCT_COLUMNS + column.
    const u32 at = line * LCT_COLUMNS + column;
    return l && at < l->instructions.size() ? l->instructions[at] : 0;
}

TopLevelBench::Snapshot TopLevelBench::snapshot() const {
    // Copies RAM from DATA_BASE to STACK_TOP + 0x100, covering the data area and the stack, along
    // with the whole video driver; restore writes back the same range.
    return {g_cpu, std::vector<u8>(g_ram + DATA_BASE, g_ram + STACK_TOP + 0x100), g_video_driver};
}

void TopLevelBench::restore(const Snapshot& s) const {
    g_cpu = s.cpu;
    std::memcpy(g_ram + DATA_BASE, s.ram.data(), s.ram.size());
    g_video_driver = s.video;
}

TopLevelBench::EndState TopLevelBench::end_state() const {
    // Compares only the data area's static part. The tables are every FCT's instructions followed
    // by every LCT's.
    EndState s{double_calls(), std::vector<u8>(g_ram + DATA_BASE, g_ram + DATA_BASE + DATA_STATIC_SIZE), {}, g_cpu};
    for (const FctRecord& f : g_video_driver.fct) s.tables.insert(s.tables.end(), f.instructions.begin(), f.instructions.end());
    for (const LctRecord& l : g_video_driver.lct) s.tables.insert(s.tables.end(), l.instructions.begin(), l.instructions.end());
    return s;
}

bool TopLevelBench::slept() const {
    // True when any trap of the last run was F$Sleep.
    for (const SeamTrap& t : traps())
        if (t.code == F_SLEEP) return true;
    return false;
}

void TopLevelBench::expect_same(const EndState& a, const EndState& b) {
    EXPECT_TRUE(a.calls == b.calls) << "the calls differ";
    EXPECT_TRUE(a.data == b.data) << "the data area differs";
    EXPECT_TRUE(a.tables == b.tables) << "the display tables differ";
    // Compares all eight data and address registers, so A6 and A7 must also match.
    for (int n = 0; n < 8; n++) {
        EXPECT_EQ(a.cpu.d[n], b.cpu.d[n]) << "D" << n;
        EXPECT_EQ(a.cpu.a[n], b.cpu.a[n]) << "A" << n;
    }
}
