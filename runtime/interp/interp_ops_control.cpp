// Program control: branches, DBcc, jumps, calls and returns, and the system
// entries TRAP, A-line words and the stops for what the interpreter does not
// run.
#include "host/log.h"
#include "runtime/cpu/translation.h"
#include "runtime/interp/interp_ops.h"
#include "runtime/os9/ext.h"
#include "runtime/os9/os9.h"

static inline u32 pop32() {
    const u32 value = mem_read32(g_cpu.a[7]);
    g_cpu.a[7] += 4;
    return value;
}

// The target of Bcc, BRA and BSR: the 8-bit displacement in the opcode, or
// the word behind it when that byte is 0; relative to the address behind the
// opcode.
static inline u32 branch_target(u32 op) {
    const u32 base = g_interp.instr + 2;
    s32 displacement = static_cast<s8>(op & 0xFF);
    if (displacement == 0) displacement = static_cast<s16>(interp_fetch16());
    return base + static_cast<u32>(displacement);
}

// BRA (condition 0, true) and Bcc (bits 11-8); BSR has its own handler.
void interp_op_bcc(u32 op) {
    const u32 target = branch_target(op);
    if (!interp_test_cc((op >> 8) & 15)) return;
    g_interp.branch = 1;
    interp_jump(target);
}

void interp_op_bsr(u32 op) { interp_jsr(branch_target(op)); }

// DBcc Dn,d16: a true condition falls through; otherwise Dn.w -= 1 (upper
// word kept) and the branch is taken unless Dn.w became 0xFFFF.
void interp_op_dbcc(u32 op) {
    const u32 target = g_interp.instr + 2 + static_cast<u32>(static_cast<s16>(interp_fetch16()));
    if (interp_test_cc((op >> 8) & 15)) return;
    u32& dn = g_cpu.d[interp_field_reg(op)];
    const u32 count = (dn - 1) & 0xFFFF;
    dn = (dn & 0xFFFF0000) | count;
    if (count == 0xFFFF) return;
    g_interp.branch = 1;
    interp_jump(target);
}

// JMP: only the PC-relative forms count as branches for the deadline test.
void interp_op_jmp(u32 op) {
    InterpOperand o;
    interp_ea_field(op, SZ_LONG, &o);
    if (interp_field_mode(op) == 7 && (interp_field_reg(op) == 2 || interp_field_reg(op) == 3))
        g_interp.branch = 1;
    interp_jump(o.address);
}

void interp_op_jsr(u32 op) {
    InterpOperand o;
    interp_ea_field(op, SZ_LONG, &o);
    interp_jsr(o.address);
}

void interp_op_rts(u32) { interp_jump(pop32()); }

// RTR: the condition codes from the popped word, then the return address.
void interp_op_rtr(u32) {
    cpu_set_ccr(mem_read16(g_cpu.a[7]));
    g_cpu.a[7] += 2;
    interp_jump(pop32());
}

void interp_op_nop(u32) {}

// TRAP #n with its function code word: #0 is an OS-9 system call, #1-#15
// the kernel's user traps. Execution continues behind the code word unless
// the call answers another address (blocked, signal handler, ...), which
// then goes up to the run loop.
void interp_op_trap(u32 op) {
    const int n = op & 15;
    const u16 code = interp_fetch16();
    const u32 return_address = g_interp.instr + 4;
    g_interp.pc = return_address;
    const u32 next = n == 0 ? os9_syscall(code, return_address) : cpu_trap_n(n, code, return_address);
    if (next != return_address) {
        g_interp.pc = next;
        g_interp.stop = 1;
    }
}

// TRAPV: with V set, CPU exception 7 at the instruction (fatal, as in the
// translations); otherwise nothing.
void interp_op_trapv(u32) {
    if (g_cpu.v) cpu_exception(7, g_interp.instr);
}

void interp_op_illegal(u32) { cpu_exception(4, g_interp.instr); }

// A-line words are the driver-extension stubs' native calls. A nested run
// that ended, or a continuation with a translation, returns to the caller.
void interp_op_aline(u32 op) {
    const u32 after = g_interp.instr + 2;
    const u32 next = ext_aline_hook(op & 0xFFF, after);
    if (next == after) return;
    g_interp.pc = next;
    if (next == PC_EXT_DONE || (!g_interpret_all && cpu_has_native_entry(next))) g_interp.stop = 1;
}

void interp_op_unsupported(u32) { interp_unsupported(); }

void interp_unsupported() {
    log_fatal("interpreter: unsupported opcode %04x at %06x", g_interp.opcode, g_interp.instr);
}
