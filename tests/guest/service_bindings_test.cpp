// The event, module, directory and system-information bindings on the
// binding bench: every routine on the seam, and against the real kernel
// (events between two processes, the module directory, the system globals,
// the services this kernel does not serve).
#include <string>
#include <vector>

#include "tests/guest/binding_cases.h"

namespace {

constexpr u32 ARG2 = 0x00070123;  // argument 2: its high word goes into errno
constexpr u16 HIGH2 = 0x0007;
constexpr u32 CALLER_D1 = 0x00090000;
constexpr u16 CALLER_HIGH = 0x0009;
constexpr u32 EVENT = 0x10002;
constexpr u16 NAMES_HIGH = 0x0013;  // the high word of the bench's NAMES and BUFFER
const u16 WITH_A0 = reglist("d0-d1/a0");
const u16 UNSAVED = reglist("d0-d2/a0");

class ServiceBindings : public Bindings {};

TEST_F(ServiceBindings, EventRoutinesOnTheSeam) {
    using R = Result;
    // Families A and B and Ev$Read load D1 with MOVEQ (errno's high word 0);
    // Ev$Signl ORs the function into argument 2's low word; families C and D
    // swap a MOVEQ'd function code into D1 and OR argument 3's low word in.
    const BindingCase cases[] = {
        {0x11EC86, 0x10, ARG2, {3, NAMES}, 0x53, 2, R::SVC_D0, 0},
        {0x11ECB0, NAMES, CALLER_D1, {}, 0x53, 0, R::SVC_D0, 0},
        {0x11ECD2, EVENT, CALLER_D1, {}, 0x53, 1, R::SVC_D0, 0},
        {0x11ECDE, NAMES, CALLER_D1, {}, 0x53, 3, R::SVC_D0, 0},
        {0x11ECEC, 0, BUFFER, {}, 0x53, 7, R::SVC_D0, 0},
        {0x11ECFA, EVENT, ARG2, {}, 0x53, 0x012B, R::FROM_D1, HIGH2, UNSAVED},
        {0x11ED14, EVENT, CALLER_D1, {}, 0x53, 6, R::FROM_D1, 0, reglist("d0/d2/a0")},
        {0x11ED32, EVENT, ARG2, {0x00098000}, 0x53, 0x8009, R::FROM_D1, 0, WITH_A0},
        {0x11ED3C, EVENT, ARG2, {0}, 0x53, 10, R::FROM_D1, 0, WITH_A0},
        {0x11ED46, EVENT, ARG2, {0}, 0x53, 11, R::FROM_D1, 0, WITH_A0},
        {0x11ED6A, EVENT, ARG2, {0xFF}, 0x53, 4, R::FROM_D1, 0, WITH_A0},
        {0x11ED92, EVENT, ARG2, {0xFF}, 0x53, 5, R::FROM_D1, 0, WITH_A0},
    };
    for (const BindingCase& c : cases) run_case(c);
}

TEST_F(ServiceBindings, ModuleAndSystemRoutinesOnTheSeam) {
    using R = Result;
    const std::vector<u32> data_module = {0x00060001, 0x8000, 0x11, 0x22};
    mem_write32(BUFFER, SVC_D1);  // the CRC accumulator, as a success leaves it
    const BindingCase cases[] = {
        {0x11ED9E, NAMES, 0x00050101, {}, 0x00, 0xFFFF, R::FROM_A2, 0x0005},
        {0x11EDBE, NAMES, 0x00050101, {}, 0x01, 0xFFFF, R::FROM_A2, 0x0005},
        {0x11EDD4, 0x140000, CALLER_D1, {}, 0x02, 0xFFFF, R::SVC_D0, CALLER_HIGH},
        {0x11EDEA, NAMES, 0x00050201, {}, 0x1D, 0xFFFF, R::SVC_D0, 0x0005},
        {0x11EDFE, NAMES, CALLER_D1, {}, 0x86, 0xFFFF, R::ZERO, NAMES_HIGH},  // EXG: D1 is the name
        {0x11EE14, NAMES, CALLER_D1, {}, 0x86, 0xFFFF, R::ZERO, NAMES_HIGH},
        {0x11EB9A, NAMES, 0x100, data_module, 0x25, 0xFFFF, R::FROM_A2, 0x0006},
        {0x11F08C, NAMES, 0x100, data_module, 0x25, 0xFFFF, R::FROM_A2, 0x0006},
        {0x11F060, NAMES, 1, {0x00070080}, 0x01, 0xFFFF, R::FROM_A2, 0x0007},
        {0x11EAC4, NAMES, 10, {BUFFER}, 0x17, 0xFFFF, R::ZERO, SVC_D1 >> 16},
        {0x11EAE8, 3, ARG2, {}, 0x0F, 0xFFFF, R::SVC_D0, HIGH2},
        {0x11EB0E, NAMES, NAMES + 0x20, {0x00080003}, 0x11, 0xFFFF, R::ZERO, 0x0008, reglist("d0-d2")},
        {0x11EBD0, BUFFER, ARG2, {}, 0x1A, 0xFFFF, R::FROM_D1, HIGH2},
        {0x11EBE8, BUFFER, ARG2, {}, 0x1F, 0xFFFF, R::FROM_D1, HIGH2},
        {0x11EC00, 2, ARG2, {BUFFER}, 0x18, 0xFFFF, R::SVC_D0, HIGH2},
        {0x11EC14, NAMES, CALLER_D1, {}, 0x26, 0xFFFF, R::SVC_D0, CALLER_HIGH},
        {0x11EC26, 0x4C, 0x00070002, {}, 0x27, 0xFFFF, R::FROM_D2, 0x8007},  // BSET #31
        {0x11EC34, 0x4C, ARG2, {0xFF}, 0x27, 0xFFFF, R::FROM_D2, HIGH2},
        {0x11EC4E, 2, ARG2, {}, 0x0B, 0xFFFF, R::SVC_D0, HIGH2},
        {0x11EC6A, 2, ARG2, {BUFFER, BUFFER + 0x100}, 0x1B, 0xFFFF, R::SVC_D0, HIGH2},
        // F$SysDbg: no carry test, D0 as it was, errno left alone
        {0x11EC5E, 0x1234, CALLER_D1, {}, 0x52, 0xFFFF, R::SVC_D0, 0, UNSAVED, 0x1234, false},
    };
    for (const BindingCase& c : cases) run_case(c);
}

TEST_F(ServiceBindings, NameParsingResults) {
    // F$PrsNam: the length up to the end of the first element (A1).
    put_string(NAMES, "abc/de");
    answer(success([] { A1 = NAMES + 3; }));
    call(0x11EB28, NAMES, CALLER_D1);
    EXPECT_EQ(D0, 3u);

    // The scanner: an element parsed, a '/', the last element parsed.
    answers_clear();
    answer(success([] {
        A1 = NAMES + 3;
        D0 = '/';
    }));
    answer(success([] {
        A1 = NAMES + 6;
        D0 = 0;
    }));
    call(0x11EB3A, NAMES, CALLER_D1);
    EXPECT_EQ(D0, 6u);
    ASSERT_EQ(traps().size(), 2u);
    EXPECT_EQ(traps()[0].regs.a[0], NAMES);
    EXPECT_EQ(traps()[1].regs.a[0], NAMES + 3);
}

TEST_F(ServiceBindings, UnreachedFragmentShiftsD0IntoTheSleepBinding) {
    call(0x11EAF8, 0x00123456, CALLER_D1);
    ASSERT_EQ(traps().size(), 1u);
    EXPECT_EQ(traps()[0].code, 0x0A);
    EXPECT_EQ(traps()[0].regs.d[0], 0x92345600u);
}

TEST_F(ServiceBindings, LoadWithAMemoryTypeSetsBitSevenOfTheMode) {
    call(0x11F060, NAMES, 0x0201, {0x80});
    const GuestCpu& at = traps()[0].regs;
    EXPECT_EQ(at.d[0] & 0xFF, 0x81u);
    EXPECT_EQ(at.d[0] >> 8, NAMES >> 8);
    EXPECT_EQ(at.d[1], 0x80u);
    EXPECT_EQ(at.a[0], NAMES);
}

// ---------------------------------------------------------------------------
// Against the real kernel
// ---------------------------------------------------------------------------

class KernelServices : public BindingBench {
protected:
    void SetUp() override {
        BindingBench::SetUp();
        use_kernel();
    }
    u32 bind(u32 entry, u32 d0, u32 d1 = CALLER_D1, const std::vector<u32>& args = {}, u16 may_change = UNSAVED) {
        call(entry, d0, d1, args, may_change);
        return D0;
    }
};

constexpr u32 EV_CREAT = 0x11EC86, EV_LINK = 0x11ECB0, EV_DELET = 0x11ECDE, EV_SIGNL = 0x11ECFA,
              EV_READ = 0x11ED14, EV_PULSE = 0x11ED32, EV_SET = 0x11ED3C, EV_SETR = 0x11ED46,
              EV_WAIT = 0x11ED6A, FORK = 0x11EF90;

TEST_F(KernelServices, EventsBetweenTwoProcesses) {
    put_string(NAMES, "benchev");
    const u32 id = bind(EV_CREAT, 0, 1, {1, NAMES});  // value 0, wait and signal increments 1
    ASSERT_EQ(id >> 16, 1u);
    EXPECT_EQ(bind(EV_LINK, NAMES), id);

    EXPECT_EQ(bind(EV_SIGNL, id, 0), 8u);
    EXPECT_EQ(bind(EV_SIGNL, id, 0x8000), 0x8008u);
    EXPECT_EQ(bind(EV_READ, id), 2u);
    EXPECT_EQ(bind(EV_SET, id, 5, {0}), 2u);  // the previous value
    EXPECT_EQ(bind(EV_SETR, id, 0xFFFFFFFF, {0}), 5u);
    EXPECT_EQ(bind(EV_READ, id), 4u);
    EXPECT_EQ(bind(EV_PULSE, id, 0x77, {0}), 9u);
    EXPECT_EQ(bind(EV_PULSE, id, 0x77, {0x8000}), 0x8009u);

    // In range: at once, and the value grows by the wait increment.
    EXPECT_EQ(bind(EV_WAIT, id, 0, {10}), 4u);
    EXPECT_EQ(bind(EV_READ, id), 5u);

    // Out of range: the process blocks; a second process pulses 0x77 and the
    // wait resumes behind its trap with the pulse's value.
    put_string(NAMES + 0x40, "CMDS/pulser");
    ASSERT_EQ(bind(FORK, NAMES + 0x40, 0, {BUFFER, 0, 0, 0, 0, 0}), 2u);
    EXPECT_EQ(bind(EV_WAIT, id, 0x70, {0x80}), 0x77u);
    ASSERT_GE(traps().size(), 1u);
    EXPECT_EQ(traps()[0].return_address, 0x11ED7Eu);
    EXPECT_EQ(traps()[0].next, PC_BLOCKED);
    EXPECT_EQ(bind(EV_READ, id), 5u);

    // An unknown identifier; the delete returns the name's address.
    EXPECT_EQ(bind(EV_SIGNL, 0x1FFFF, 0), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 167u);
    EXPECT_EQ(bind(EV_DELET, NAMES), NAMES);
    EXPECT_EQ(bind(EV_LINK, NAMES), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 167u);
}

TEST_F(KernelServices, ModulesAndDirectories) {
    put_string(NAMES, "child");
    EXPECT_EQ(bind(0x11ED9E, NAMES, 0), 0xFFFFFFFFu) << "a link never reads the disc";
    EXPECT_EQ(guest_errno_value() & 0xFFFF, 221u);
    put_string(NAMES + 0x40, "CMDS/child");
    const u32 header = bind(0x11EDBE, NAMES + 0x40, 0, {}, REGS_D0_D1);
    EXPECT_EQ(mem_read16(header), 0x4AFCu);
    EXPECT_EQ(bind(0x11ED9E, NAMES, 0, {}, REGS_D0_D1), header);
    EXPECT_EQ(bind(0x11F060, NAMES + 0x40, 1, {0x80}, REGS_D0_D1), header);
    EXPECT_EQ(bind(0x11EDD4, header, CALLER_D1, {}, REGS_D0_D1), header);

    // A missing file: 216, A1 and A2 restored (the bench checks every kept
    // register).
    put_string(NAMES + 0x80, "CMDS/none");
    EXPECT_EQ(bind(0x11EDBE, NAMES + 0x80, 0, {}, REGS_D0_D1), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value() & 0xFFFF, 216u);

    EXPECT_EQ(bind(0x11EDEA, 0x123456, 0x0201, {}, REGS_D0_D1), 0x00120201u);
    EXPECT_EQ(bind(0x11EDFE, NAMES, CALLER_D1, {}, reglist("d0")), 0u);
    EXPECT_EQ(bind(0x11EE14, NAMES, CALLER_D1, {}, reglist("d0")), 0u);
    EXPECT_EQ(bind(0x11EB9A, NAMES, 0x100, {1, 0x8000, 2, 3}, REGS_D0_D1), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 208u);
}

TEST_F(KernelServices, SystemGlobalsAndUnservedCalls) {
    EXPECT_EQ(bind(0x11EC26, 0x0E, 4, {}, REGS_D0_D1), 100u);
    g_cpu.time += 123 * 40'000;
    const u32 ticks = bind(0x11EC26, 0x7C, 4, {}, REGS_D0_D1);
    EXPECT_EQ(ticks, static_cast<u32>(traps()[0].regs.time / 40'000));
    EXPECT_GE(ticks, 123u);
    EXPECT_EQ(bind(0x11EC34, 0x7C, 4, {0xFF}, REGS_D0_D1), 0xFFu);
    EXPECT_EQ(bind(0x11EC26, 0x7C, 4, {}, REGS_D0_D1), ticks) << "the write was not stored";

    // The scanner steps over runs of dots without the service.
    struct Scan {
        const char* list;
        u32 result;
        size_t traps;
    };
    const Scan scans[] = {{"/.", 2, 0}, {"..", 2, 0}, {"/..", 3, 0}, {"abc", 0xFFFFFFFF, 1}, {"./x", 0xFFFFFFFF, 1}};
    for (const Scan& s : scans) {
        SCOPED_TRACE(s.list);
        put_string(NAMES, s.list);
        EXPECT_EQ(bind(0x11EB3A, NAMES, CALLER_D1, {}, REGS_D0_D1), s.result);
        EXPECT_EQ(traps().size(), s.traps);
        if (s.traps) {
            EXPECT_EQ(guest_errno_value(), static_cast<u32>(CALLER_HIGH) << 16 | 208);
        }
    }

    // A failed CRC leaves the accumulator; errno's high word is its.
    mem_write32(BUFFER, 0x00150007);
    EXPECT_EQ(bind(0x11EAC4, NAMES, 10, {BUFFER}, REGS_D0_D1), 0xFFFFFFFFu);
    EXPECT_EQ(mem_read32(BUFFER), 0x00150007u);
    EXPECT_EQ(guest_errno_value(), 0x001500D0u);

    // The debugger call ignores the error.
    mem_write32(DATA_A6 + DATA_ERRNO, OLD_ERRNO);
    EXPECT_EQ(bind(0x11EC5E, 0x1234), 0x1234u);
    EXPECT_EQ(g_cpu.c, 1);
    EXPECT_EQ(guest_errno_value(), OLD_ERRNO);
}

}  // namespace
