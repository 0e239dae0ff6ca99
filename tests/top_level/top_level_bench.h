// The game's top-level routines on the binding bench (tests/guest): the real
// kernel and its devices behind every system call (the video device keeps
// the FCTs and LCTs the routines write), every run made straight and with a
// slice end at each back-edge, the two compared.
//
// The synthetic game: the data area's words as the start-up leaves them (one
// DisplayObject with its request block, line band and two LCTs, the frame
// node and its presets, the display context, the video and audio paths,
// ModeTable in the module's code), SceneTable (the real engine step runs
// SCENE_HANDLER for every scene: it carries out a script from guest memory),
// and doubles, on the shared call log of tests/display (display_doubles.h),
// for what has no translation yet:
//   - the intro's two routines (the engine's start and message screen run
//     for real: the message at 0x109212 is MESSAGE);
//   - with log_far_calls(), every far-call slot: each call is logged and
//     answered from ANSWERS (a stub blocks once when BLOCK_ONCE names its
//     target), exit and the message-system shutdown end the program with
//     F$Exit.
// Each double logs {its address (the slot's target for a far call), D0, D1,
// the first five stack longs}.
//
// To extend it: add a double to extra_functions() in top_level_bench.cpp, or
// drop one from there once the routine it stands for has its translation.
#pragma once

#include <string_view>
#include <vector>

#include "guest/game/top_level.h"
#include "runtime/devices/video.h"
#include "tests/display/display_doubles.h"
#include "tests/guest/binding_bench.h"

class TopLevelBench : public BindingBench {
public:
    // The synthetic game's records, above the data area's static part.
    static constexpr u32 OBJECT = 0x214000;     // DisplayObject
    static constexpr u32 BLOCK = 0x214100;      // its DisplayRequestBlock
    static constexpr u32 BAND = 0x214200;       // its LineBand
    static constexpr u32 UNITS_A = 0x214240;    // UnitBitmap records (the LCT ids)
    static constexpr u32 UNITS_B = 0x214260;
    static constexpr u32 NODE = 0x214280;       // the frame node
    static constexpr u32 CONTEXT = 0x2142C0;    // the DisplayContext
    static constexpr u32 PATH_WORD = 0x214300;  // the context's path number
    static constexpr u32 BUFFERS = 0x214400;    // three PlaneBuffers of 116 bytes
    static constexpr u32 SCRIPT = 0x214600;     // the engine step's script (engine_script)
    static constexpr u32 BLOCK_ONCE = 0x2147F0; // u32: the double that blocks once (0 none)
    static constexpr u32 ANSWERS = 0x214800;    // far slot i: {u32 calls, u32 answers[7]} at + 32 i
    static constexpr u32 DRAW = 0x300000, SHOWN = 0x320000, BACKGROUND = 0x340000;  // plane images
    static constexpr s16 BAND_LINE = 10;        // the band's first line in plane A's LCT
    static constexpr u32 LCT_LINES = 600;
    static constexpr u32 FCT_LENGTH = 174;
    static constexpr u32 COLOUR_WRITER = 0x11977C;  // the target long of the colour writer's slot
    static constexpr u32 POOL = 0x217000;       // the display block pool, one block
    static constexpr u32 POOL_BLOCK_SIZE = 2240;
    static constexpr u32 STUBS = 0x0EE000;      // far slot i leads to STUBS + 8 i under log_far_calls()
    static constexpr u32 DRIVER = 0x0EE400;     // runs the frame node's routine D0 times
    static constexpr u32 SCENE_HANDLER = 0x0EE500;  // every scene's handler: the script's writes
    static constexpr u32 ENGINE_STEP = 0x104868;    // the kind SCENE_HANDLER logs {ENGINE_STEP, step}
                                                    // under, and its BLOCK_ONCE key
    // The message screen's text at 0x109212, drawn in glyphs of one value.
    static constexpr std::string_view MESSAGE = "NO DISC";
    static constexpr u8 MESSAGE_GLYPH = 0x4D;

protected:
    void SetUp() override;
    std::vector<TranslatedFunction> extra_functions() const override;
    // The LCTs' resolution (D5 at their creation): 1 one stored line a guest
    // line, 0 one for every two.
    virtual u32 lct_resolution() const { return 1; }

    // One display-control call (I$SetStt SS_DC, D2-D5) on the video path,
    // outside any run; true when the device took it, its D0 in `d0`.
    bool display_control(u32 function, u32 d3, u32 d4, u32 d5, u32* d0 = nullptr);

    // Every far-call slot that is called through (MAIN_FAR_CALLS), or the
    // one at `from_a6`, leads to its logging double from now on.
    void log_far_calls();
    static void log_far_call(s32 from_a6);
    // The answers the far call through slot `from_a6` gives, call after call
    // (the last one repeats).
    static void answer_far(s32 from_a6, std::vector<u32> answers);

    // The engine step's script: at its n-th call (from 1) the scene handler
    // stores `value` (`width` bytes) at the data-area word `from_a6`.
    struct ScriptWrite {
        u32 step;
        s32 from_a6;
        u32 width, value;
    };
    static void engine_script(const std::vector<ScriptWrite>& writes);

    // Runs the frame node's routine `runs` times, as the message loop would
    // (D0 = a server message code, D1 = the node's value).
    BenchResult run_frames(u32 runs) {
        double_log_clear();
        return call(DRIVER, runs, 0, {}, 0xFFFF);
    }

    // The display-control calls of the last run (SS_DC through I$SetStt):
    // the function, the path and D3-D6 (the word arguments as their low
    // words, the instruction of DC_WrFI in D5 and of DC_WrLI in D6 whole,
    // 0 for DC_WrFI's D6).
    struct DcCall {
        u32 function, path, d3, d4, d5, d6;
        bool operator==(const DcCall&) const = default;
    };
    std::vector<DcCall> dc_calls() const;
    // The same split: the FCT block writes (function 2, the colour writer's)
    // and all other calls.
    std::vector<DcCall> fct_blocks() const { return dc_calls_if(true); }
    std::vector<DcCall> dc_writes() const { return dc_calls_if(false); }
    // The instructions DC_WrFI wrote at `index` of FCT `fct`, in order.
    std::vector<u32> fct_writes(u32 fct, u32 index) const;
    // The other system calls of the last run: code and the low word of D1.
    std::vector<std::pair<u16, u32>> other_calls() const;

    // The calls the doubles logged, from the log's start, of one kind.
    static std::vector<DoubleCall> calls_of(u32 kind);

    // Runs `run` from the current state, then again from that state with the
    // double at `blocking` blocking once (F$Sleep): both runs must leave the
    // same calls logged, data area, display tables and registers.
    template <typename Run>
    void same_end_when_blocked_once(u32 blocking, Run run) {
        const Snapshot before = snapshot();
        run();
        const EndState straight = end_state();
        EXPECT_FALSE(slept());
        restore(before);
        mem_write32(BLOCK_ONCE, blocking);
        run();
        EXPECT_TRUE(slept()) << "the callee blocked";
        expect_same(end_state(), straight);
    }

    static u32 data(s32 from_a6) { return mem_read32(DATA_A6 + from_a6); }
    static void set_data(s32 from_a6, u32 value) { mem_write32(DATA_A6 + from_a6, value); }
    static u32 fct_word(u32 fct, u32 index);
    static u32 lct_word(u32 lct, u32 line, u32 column);

private:
    std::vector<DcCall> dc_calls_if(bool fct_blocks) const {
        std::vector<DcCall> out;
        for (const DcCall& c : dc_calls())
            if ((c.function == 2) == fct_blocks) out.push_back(c);
        return out;
    }
    struct Snapshot {
        GuestCpu cpu;
        std::vector<u8> ram;  // the data area and the stack
        VideoDriver video;
    };
    struct EndState {
        std::vector<DoubleCall> calls;
        std::vector<u8> data;
        std::vector<u32> tables;
        GuestCpu cpu;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot& s) const;
    EndState end_state() const;
    bool slept() const;
    static void expect_same(const EndState& a, const EndState& b);

protected:
    u32 video_ = 0, audio_ = 0;                          // the paths
    u32 fct_a_ = 0, fct_b_ = 0, lct_a_ = 0, lct_b_ = 0;  // the device's table ids
};
