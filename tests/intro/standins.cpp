/*
 * Stands in for guest routines that have no translation: each entry logs its arguments into a
 * record log in guest memory, then either answers directly (the csd lookup) or makes one kernel
 * call and turns the kernel's registers into a C-style result. standins() packages these as
 * TranslatedFunction rows, and calls() and reset() read and clear the same log and answer cells,
 * so a test resets, runs, then reads calls().
 */
#include "tests/intro/standins.h"

#include "guest/modules/intro_player/intro_data_area.h"

namespace intro_standins {

namespace {

constexpr u16 I_OPEN = 0x84, I_SEEK = 0x88, I_GETSTT = 0x8D, I_SETSTT = 0x8E, I_CLOSE = 0x8F, F_SLEEP = 0x0A;
constexpr u16 SS_PLAY_CODE = 0x2D, SS_ABORT_CODE = 0x31, SS_POS_CODE = 0x05;
const u16 KEPT = reglist("d0-d2/a0");

// Record n starts at LOG + 4 + 56 * n (for n = 2, at LOG + 116): the routine, the argument count,
// then the arguments.
void note(u32 routine, std::initializer_list<u32> arguments) {
    const u32 n = mem_read32(LOG);
    // Once 64 calls are logged, later calls are dropped silently and the count stays at LOG_MAX.
    if (n >= LOG_MAX) return;
    const u32 at = LOG + 4 + 4 * RECORD_LONGS * n;
    mem_write32(at, routine);
    mem_write32(at + 4, static_cast<u32>(arguments.size()));
    u32 i = 0;
    for (u32 value : arguments) mem_write32(at + 8 + 4 * i++, value);
    mem_write32(LOG, n + 1);
}
// A7 holds the return address, so argument n sits at A7 + 4 * n.
u32 stack_argument(u32 n) { return mem_read32(A7 + 4 * n); }  // 1 = the first
void answer(u32 result, u32 error) {
    D0 = result;
    // An error of 0 leaves errno as it was.
    if (error) intro_set_errno(error);
}

// The csd lookup: it makes no call.
u32 csd_lookup(u32 entry) {
    if (entry != CSD_LOOKUP) cpu_bad_entry(entry, CSD_LOOKUP);
    g_cpu.time += 4;
    note(CSD_LOOKUP, {D0, D1});
    answer(mem_read32(CSD_ANSWER), mem_read32(CSD_ERRNO));
    // The popped return address becomes the next guest address to run.
    return pop32();
}

// A stand-in that makes one system call, entered at START, with a second
// entry at START + 2, behind its trap, where a process resumes when the call
// switched away (the registers it keeps wait on the guest stack).
template <u32 START>
u32 through_kernel(u32 entry) {
    if (entry == START) {
        g_cpu.time += 4;
        u16 code = I_SETSTT;
        u32 origin = 0;
        switch (START) {
        case OPEN: note(OPEN, {D0, D1}); break;
        case CLOSE: note(CLOSE, {D0}); break;
        case SS_PLAY: note(SS_PLAY, {D0, D1}); break;
        case SS_ABORT: note(SS_ABORT, {D0}); break;
        case SS_POS: note(SS_POS, {D0}); break;
        case LSEEK:
            origin = stack_argument(1);
            note(LSEEK, {D0, D1, origin});
            break;
        default: break;
        }
        // The kept registers are saved before the call's arguments overwrite D0, D1 and A0, and
        // are restored after the result is read.
        movem_push_l(A7, KEPT);
        switch (START) {
        case OPEN:
            A0 = D0;
            D0 = D1;
            code = I_OPEN;
            break;
        case CLOSE: code = I_CLOSE; break;
        case SS_PLAY:
            A0 = D1;
            D1 = SS_PLAY_CODE;
            break;
        case SS_ABORT: D1 = SS_ABORT_CODE; break;
        case SS_POS:
            D1 = SS_POS_CODE;
            code = I_GETSTT;
            break;
        case LSEEK: code = I_SEEK; break;  // origin 0, the only one the player uses
        // For example, sleep(3) asks F$Sleep for 0x80000300.
        case SLEEP: D0 = D0 << 8 | 0x80000000u; [[fallthrough]];
        default: code = F_SLEEP; break;
        }
        const u32 next = os9_syscall(code, START + 2);
        // Any other address means the kernel switched processes; execution comes back later
        // through the START + 2 entry with the saved registers still on the stack.
        if (next != START + 2) return next;
    } else if (entry != START + 2) {
        cpu_bad_entry(entry, START);
    }
    g_cpu.time += 2;
    // D1 and D2 are read here because the pop below restores the caller's values over them.
    u32 result = D0;
    switch (START) {
    case CLOSE:
    case SS_PLAY:
    case SS_ABORT: result = 0; break;
    case SS_POS: result = D2; break;
    case LSEEK: result = D1; break;
    default: break;
    }
    // A set carry means the service failed, with its error code in D1.
    if (g_cpu.c) {
        intro_set_errno(D1);
        result = 0xFFFFFFFF;
    }
    movem_pop_l(A7, KEPT);
    D0 = result;
    return pop32();
}

template <u32 START, u32 (*FN)(u32), u32 ENTRIES>
TranslatedFunction row(const char* name) {
    // Each instantiation has its own array; an ENTRIES of 1 exposes only START, so the csd lookup
    // has no resume entry.
    static const u32 entries[] = {START, START + 2};
    return {START, name, FN, entries, ENTRIES};
}

}  // namespace

std::vector<TranslatedFunction> standins() {
    const TranslatedFunction all[] = {
        row<CSD_LOOKUP, csd_lookup, 1>("func_0e1594"),
        row<SS_PLAY, through_kernel<SS_PLAY>, 2>("func_0e16f4"),
        row<SS_ABORT, through_kernel<SS_ABORT>, 2>("func_0e1700"),
        row<SS_POS, through_kernel<SS_POS>, 2>("func_0e17fc"),
        row<OPEN, through_kernel<OPEN>, 2>("func_0e2750"),
        row<CLOSE, through_kernel<CLOSE>, 2>("func_0e2766"),
        row<LSEEK, through_kernel<LSEEK>, 2>("func_0e28b4"),
        row<SLEEP, through_kernel<SLEEP>, 2>("func_0e2940"),
        row<TSLEEP, through_kernel<TSLEEP>, 2>("func_0e2946"),
    };
    std::vector<TranslatedFunction> out;
    for (const TranslatedFunction& standin : all) {
        bool translated = false;
        for (size_t i = 0; i < TRANSLATED_FUNCTION_COUNT; i++)
            translated |= TRANSLATED_FUNCTIONS[i].start == standin.start;
        if (!translated) out.push_back(standin);
    }
    return out;
}

std::vector<Call> calls() {
    std::vector<Call> out;
    const u32 n = mem_read32(LOG);
    for (u32 i = 0; i < n && i < LOG_MAX; i++) {
        const u32 at = LOG + 4 + 4 * RECORD_LONGS * i;
        Call c{mem_read32(at), {}};
        // The count is capped at 12, the longs a record holds after its header, so a corrupt count
        // cannot read into the next record.
        for (u32 k = 0; k < mem_read32(at + 4) && k < RECORD_LONGS - 2; k++) c.arguments.push_back(mem_read32(at + 8 + 4 * k));
        out.push_back(c);
    }
    return out;
}

void reset() {
    // Zeroing from CELLS to END clears the log count, every record and both csd answer cells.
    for (u32 a = CELLS; a < END; a += 4) mem_write32(a, 0);
}

}  // namespace intro_standins
