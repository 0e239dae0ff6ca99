// The guest fixture for the toolkit's routines: the translation, whose C
// library and bindings the toolkit calls, a fake kernel that answers their
// system calls from a small model kept in guest memory (so both runs of a
// call see the same state), and the message queue of the data area set up
// with capacity 4.
#pragma once

#include <string>
#include <vector>

#include "tests/fakes/fakes.h"
#include "tests/guest/guest_fixture.h"
#include "tests/toolkit/toolkit_doubles.h"

// The model: what the fake kernel keeps, as longs in guest memory (above
// the fixture's stack, with its system memory).
constexpr u32 FIXTURE_HEAP = 0x220000;  // system memory: the long here is the next free address (0 = none)
constexpr u32 FIXTURE_HEAP_END = 0x230000;  // blocks from FIXTURE_HEAP + 16 up to here
constexpr u32 MODEL = 0x232000;
constexpr u32 MODEL_MASK = MODEL + 0;      // signal mask level (F$SigMask)
constexpr u32 MODEL_VALUE = MODEL + 4;     // the queue event's value
constexpr u32 MODEL_SIGNALS = MODEL + 8;   // Ev$Signl calls
constexpr u32 MODEL_PID = MODEL + 12;      // F$ID answer
constexpr u32 MODEL_FAILS = MODEL + 16;    // calls that fail, FAIL_* bits
constexpr u32 MODEL_SETS = MODEL + 20;     // Ev$Set calls
constexpr u32 FAIL_CREAT = 1, FAIL_LINK = 2, FAIL_SET = 4, FAIL_MEMORY = 8, FAIL_TLINK = 16;
constexpr u32 MODEL_EVENT_ID = 0x00020005;  // the id Ev$Creat and Ev$Link answer
constexpr u32 MODEL_BLOCK = 0x233000;       // the block F$SRqCMem answers (F$SRqMem: system memory)

// A message routine for the tests, at RECORDER: it appends {D0, D1} to the
// log at RECORDER_LOG (count at +0, pairs from +4) and returns D0 = 0x77.
constexpr u32 RECORDER = 0x120180;
constexpr u32 RECORDER_LOG = 0x232100;
constexpr u32 RECORDER_RESULT = 0x77;

constexpr u16 REGS_SCRATCH = reglist("d0-d1/a0-a1");  // what a routine may change

struct Message {
    u32 code, routine, data;
    bool operator==(const Message&) const = default;
};

class ToolkitFixture : public GuestFixture {
protected:
    static constexpr u32 QUEUE = DATA_A6 + DATA_APP_QUEUE;
    static constexpr u32 RING = DATA_BASE + 0x12000;
    static constexpr u16 CAPACITY = 4;

    void SetUp() override;
    // Further functions a fixture installs with the translation and the doubles.
    virtual std::vector<TranslatedFunction> extra_functions() const { return {}; }

    // The system memory from its start again, or none at all.
    static void system_memory_reset(bool refuse = false) { mem_write32(FIXTURE_HEAP, refuse ? 0 : FIXTURE_HEAP + 16); }

    static u32 model(u32 at) { return mem_read32(at); }
    static void set_model(u32 at, u32 value) { mem_write32(at, value); }

    // The queue with `count` messages from the read index `read`.
    void set_queue(s32 read, const std::vector<Message>& waiting);
    // The waiting messages, oldest first, as the loop would take them.
    std::vector<Message> waiting() const;
    s32 queue32(u32 field) const { return static_cast<s32>(mem_read32(QUEUE + field)); }
    Message pending() const;

    // The recorder's log.
    std::vector<std::pair<u32, u32>> recorded() const;

    void put_text(u32 at, const std::string& text) {
        for (size_t i = 0; i <= text.size(); i++) mem_write8(at + static_cast<u32>(i), i < text.size() ? text[i] : 0);
    }
    std::string text_at(u32 at) const {
        std::string s;
        while (mem_read8(at) && s.size() < 300) s += static_cast<char>(mem_read8(at++));
        return s;
    }
};
