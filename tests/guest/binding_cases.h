// The table-driven check of a binding on the bench: one row per binding with
// its arguments, the service it requests and how it answers; run_case()
// calls it on success, on failure, blocked with re-entry behind its trap and
// with a signal routine's address at the trap.
#pragma once

#include <vector>

#include "tests/guest/binding_bench.h"

// The error number the seam answers failures with (E$UnkSvc).
inline constexpr u16 SEAM_ERROR = 208;

// What a successful service leaves in the registers, in the seam's answers.
inline constexpr u32 SVC_D0 = 5, SVC_D1 = 0x00110001, SVC_D2 = 0x00220002, SVC_A0 = 0x00330003;
inline constexpr u32 SVC_A2 = 0x130C00;  // a block the memory services grant (in the bench's room)
inline constexpr u32 OLD_ERRNO = 0xDEADBEEF;

// The result a binding returns after such a success.
enum class Result { SVC_D0, ZERO, FROM_D1, FROM_D2, FROM_A0, FROM_A2 };

inline u32 expected(Result r) {
    switch (r) {
    case Result::SVC_D0: return SVC_D0;
    case Result::ZERO: return 0;
    case Result::FROM_D1: return SVC_D1;
    case Result::FROM_D2: return SVC_D2;
    case Result::FROM_A0: return SVC_A0;
    case Result::FROM_A2: return SVC_A2;
    }
    return 0;
}

// One binding with its arguments: the service it requests first, the status
// code in D1's low word at that trap (0xFFFF: not a status request), its
// result on success and the high word errno gets on failure (and, where a
// binding answers a failure otherwise, its result and whether it stores
// errno at all).
struct BindingCase {
    u32 entry;
    u32 d0, d1;
    std::vector<u32> args;
    u16 code;
    u16 status;
    Result result;
    u16 errno_high;
    u16 may_change = REGS_D0_D1;  // beyond D0 and D1: what the service changes unsaved
    u32 failure = 0xFFFFFFFF;     // the result when the service fails
    bool sets_errno = true;       // false: a failure leaves errno alone
};

class Bindings : public BindingBench {
protected:
    // The memory services grant a block: D0 the size, A2 the address, the
    // other registers untouched.
    static void service_results(bool a2) {
        D0 = SVC_D0;
        if (a2) {
            A2 = SVC_A2;
            return;
        }
        D1 = SVC_D1;
        D2 = SVC_D2;
        A0 = SVC_A0;
    }
    static SeamAnswer service_done(bool a2 = false) {
        return success([a2] { service_results(a2); });
    }

    BenchResult enter(const BindingCase& c) { return call(c.entry, c.d0, c.d1, c.args, c.may_change); }

    // Success, failure with the chosen high word, a block with re-entry
    // behind the trap, and a signal routine's address at the trap.
    void run_case(const BindingCase& c) {
        SCOPED_TRACE(::testing::Message() << std::hex << "binding at " << c.entry);
        const GuestCpu caller = g_cpu;
        const u32 caller_a7 = STACK_TOP - 4 * static_cast<u32>(c.args.size());
        auto fresh = [&] {
            g_cpu = caller;
            answers_clear();
            mem_write32(DATA_A6 + DATA_ERRNO, OLD_ERRNO);
        };

        const bool a2 = c.result == Result::FROM_A2;
        fresh();
        for (int i = 0; i < 3; i++) answer(service_done(a2));
        BenchResult r = enter(c);
        EXPECT_EQ(r.end, SENTINEL);
        EXPECT_EQ(D0, expected(c.result)) << "success";
        EXPECT_EQ(guest_errno_value(), OLD_ERRNO) << "a success never clears errno";
        ASSERT_FALSE(traps().empty());
        EXPECT_EQ(traps()[0].code, c.code);
        if (c.status != 0xFFFF) {
            EXPECT_EQ(traps()[0].regs.d[1] & 0xFFFF, c.status);
        }
        const u32 resume_at = traps()[0].return_address;

        fresh();
        answer(error(SEAM_ERROR));
        r = enter(c);
        EXPECT_EQ(r.end, SENTINEL);
        EXPECT_EQ(D0, c.failure) << "failure";
        EXPECT_EQ(guest_errno_value(), c.sets_errno ? static_cast<u32>(c.errno_high) << 16 | SEAM_ERROR : OLD_ERRNO);

        fresh();
        answer(elsewhere(PC_BLOCKED));
        r = enter(c);
        EXPECT_EQ(r.end, PC_BLOCKED);
        g_cpu.c = 0;  // the service completes while the process waits
        service_results(a2);
        answers_clear();
        for (int i = 0; i < 2; i++) answer(service_done(a2));
        r = resume(resume_at);
        EXPECT_EQ(r.end, SENTINEL);
        EXPECT_EQ(D0, expected(c.result)) << "resumed behind the trap";
        EXPECT_EQ(A7, caller_a7) << "the stack after the resumed call";

        fresh();
        answer(elsewhere(SIGNAL_ROUTINE));
        r = enter(c);
        EXPECT_EQ(r.end, SIGNAL_ROUTINE);
        g_cpu = caller;
    }
};
