// The 68000 interpreter: runs guest code that has no translation (missed
// entries, the driver-extension stubs, code loaded into the heap, and all
// guest code under --interp). It works on the same g_cpu and guest memory as
// translated code and counts guest time the same way, one count per
// instruction, so the two hand execution back and forth at any instruction
// boundary.
#pragma once

#include "runtime/cpu/cpu_state.h"

// ---------------------------------------------------------------------------
// Interpreter state
// ---------------------------------------------------------------------------

// Saved on entry to interp_run and restored on every return from it, so that
// interpretation nests: interpreted code calls translated code, which calls
// interpreted code again.
struct InterpState {
    u32 pc;      // address of the next opcode or extension word to fetch
    int stop;    // return to the caller after the current instruction
    int branch;  // the current instruction took a branch that counts for the deadline test
    u32 instr;   // address of the instruction being executed (messages, branch bases)
    u32 opcode;  // its first word
};
extern InterpState g_interp;

// ---------------------------------------------------------------------------
// Running
// ---------------------------------------------------------------------------

// Interprets from `address` and returns the address at which execution
// continues: as soon as the next address has a translation (unless
// interpret-all is on), after a taken backward branch once the deadline is
// reached (slice flag set), or when an instruction asks to stop (a call that
// came back elsewhere, a system call that blocked, a nested run that ended).
u32 interp_run(u32 address);

// The same from an address that a translation serves: the code there is run
// from guest memory all the same (a translation that declines the module's
// code, such as a compiled sprite outside its form, hands it over here); from
// the next instruction on the usual rules apply.
u32 interp_run_from(u32 address);

// The handler of every opcode, filled once at start by interp_build_decoder.
using InterpHandler = void (*)(u32 opcode);
extern InterpHandler g_interp_decode[65536];

// Decodes and executes one instruction at g_interp.pc.
inline void interp_step() {
    const u32 at = g_interp.pc;
    const u32 op = mem_read16(at);
    g_interp.instr = at;
    g_interp.opcode = op;
    g_interp.pc = at + 2;
    g_interp_decode[op](op);
}

// JSR and BSR: pushes g_interp.pc as the return address; a target with a
// translation is called at once and interpretation resumes at the return
// address, or stops at whatever else the callee returned.
void interp_jsr(u32 target);

// JMP, RTS, RTR and taken branches; stops when the target has a translation.
void interp_jump(u32 target);

// "interpreter: unsupported opcode %04x at %06x" for the current instruction.
[[noreturn]] void interp_unsupported();

// ---------------------------------------------------------------------------
// Decoder
// ---------------------------------------------------------------------------

// Expands the instruction table into the 65,536 opcode slots. Runs once at
// start; returns the number of faults found (a slot bound twice, a malformed
// row), which is 0 for a sound table. With `specialise` (always, outside
// tests) the sized handlers are then rebound to their forms specialised per
// size and addressing mode.
int interp_build_decoder(bool specialise = true);

// The handler bound to `opcode` (tests).
InterpHandler interp_handler_of(u16 opcode);
