// The compiled-sprite runner (sprite_runner.h): decoding a routine of the
// generated form from guest memory, and replaying it.
#include "guest/sprites/sprite_runner.h"

#include <cstdio>

#include "guest/sprites/sprite_figures.h"
#include "host/log.h"
#include "runtime/interp/interp.h"

namespace {

// The instructions of the form, by their first word. Operand words follow:
// the immediate (one word for a byte or a word, two for a long), then the
// displacement; MOVEM: the register list, then the displacement.
//
//   size  #imm,(A0)  #imm,(A0)+  #imm,d16(A0)
//   byte  0x10BC     0x10FC      0x117C
//   word  0x30BC     0x30FC      0x317C
//   long  0x20BC     0x20FC      0x217C
//
//   LEA d16(A0),A0   0x41E8
//   MOVE.L D1,(A0)   0x2081      MOVE.L D1,d16(A0)   0x2141
//   MOVEM.L list,(A0) 0x48D0     MOVEM.L list,d16(A0) 0x48E8
//   RTS              0x4E75
enum class Mode { INDIRECT, POSTINC, DISPLACEMENT };

struct MoveForm {
    u16 opcode;
    u8 bytes;
    Mode mode;
};
constexpr MoveForm MOVE_IMMEDIATE[] = {
    {0x10BC, 1, Mode::INDIRECT}, {0x10FC, 1, Mode::POSTINC}, {0x117C, 1, Mode::DISPLACEMENT},
    {0x30BC, 2, Mode::INDIRECT}, {0x30FC, 2, Mode::POSTINC}, {0x317C, 2, Mode::DISPLACEMENT},
    {0x20BC, 4, Mode::INDIRECT}, {0x20FC, 4, Mode::POSTINC}, {0x217C, 4, Mode::DISPLACEMENT},
};
constexpr u16 LEA_A0 = 0x41E8;
constexpr u16 MOVE_D1_INDIRECT = 0x2081, MOVE_D1_DISPLACEMENT = 0x2141;
constexpr u16 MOVEM_INDIRECT = 0x48D0, MOVEM_DISPLACEMENT = 0x48E8;
constexpr u16 RTS = 0x4E75;
constexpr u16 D1_ONLY = 1u << 1;

s32 displacement(u32 at) { return static_cast<s16>(mem_read16(at)); }

}  // namespace

bool sprite_decode(u32 address, u32 limit, SpriteProgram* program, std::string* why) {
    *program = SpriteProgram{};
    u32 pc = address;
    s32 a0 = 0;  // A0 as the routine moves it, from its entry value
    auto store = [&](s32 offset, u8 bytes, u8 from_registers, u16 registers, u32 value) {
        program->stores.push_back({offset, bytes, from_registers, registers, value});
    };
    while (program->instructions < limit) {
        const u32 at = pc;
        const u16 op = mem_read16(pc);
        pc += 2;
        program->instructions++;
        if (op == RTS) {
            program->code_bytes = pc - address;
            program->a0_exit = a0;
            return true;
        }
        bool known = false;
        for (const MoveForm& form : MOVE_IMMEDIATE) {
            if (op != form.opcode) continue;
            known = true;
            u32 value = form.bytes == 4 ? mem_read32(pc) : mem_read16(pc) & (form.bytes == 1 ? 0xFFu : 0xFFFFu);
            pc += form.bytes == 4 ? 4 : 2;
            s32 offset = a0;
            if (form.mode == Mode::DISPLACEMENT) {
                offset += displacement(pc);
                pc += 2;
                program->displacement_stores++;
            }
            store(offset, form.bytes, 0, 0, value);
            if (form.mode == Mode::POSTINC) a0 += form.bytes;
            const u32 sign = 1u << (form.bytes * 8 - 1);
            program->flags = SpriteFlags::IMMEDIATE;
            program->negative = (value & sign) != 0;
            program->zero = value == 0;
            break;
        }
        if (known) continue;
        switch (op) {
        case LEA_A0:
            a0 += displacement(pc);
            pc += 2;
            program->a0_moves++;
            break;
        case MOVE_D1_INDIRECT:
        case MOVE_D1_DISPLACEMENT: {
            s32 offset = a0;
            if (op == MOVE_D1_DISPLACEMENT) {
                offset += displacement(pc);
                pc += 2;
            }
            store(offset, 4, 1, D1_ONLY, 0);
            program->flags = SpriteFlags::FROM_D1;
            break;
        }
        case MOVEM_INDIRECT:
        case MOVEM_DISPLACEMENT: {
            const u16 list = mem_read16(pc);
            pc += 2;
            s32 offset = a0;
            if (op == MOVEM_DISPLACEMENT) {
                offset += displacement(pc);
                pc += 2;
            }
            // An empty list, or one with A0 (stored as it was before any
            // move) or A7, is no erase of the form.
            if (list == 0 || (list & 0x8100)) {
                char text[64];
                std::snprintf(text, sizeof text, "MOVEM.L list %04x at %06x", list, at);
                *why = text;
                return false;
            }
            store(offset, static_cast<u8>(4 * __builtin_popcount(list)), 1, list, 0);
            break;
        }
        default: {
            char text[64];
            std::snprintf(text, sizeof text, "opcode %04x at %06x", op, at);
            *why = text;
            return false;
        }
        }
    }
    *why = "no RTS within " + std::to_string(limit) + " instructions";
    return false;
}

// Decodes the site's routine and checks it against its block and figures.
static bool take(SpriteSite& site, std::string* why) {
    // One instruction more than the block counts: a routine that goes on is
    // told from one that ends where the block says.
    if (!sprite_decode(site.address, site.count + 1, &site.program, why)) return false;
    char text[96];
    if (site.program.instructions != site.count) {
        std::snprintf(text, sizeof text, "%u instructions where its translation counts %u",
                      site.program.instructions, site.count);
        *why = text;
        return false;
    }
    const u32 code_bytes = sprite_code_bytes(site.address);
    if (code_bytes && site.program.code_bytes != code_bytes) {
        std::snprintf(text, sizeof text, "%u code bytes where its figures give %u", site.program.code_bytes,
                      code_bytes);
        *why = text;
        return false;
    }
    return true;
}

// Runs a decoded routine from the current registers.
static void replay(const SpriteProgram& program) {
    const u32 a0 = A0;
    for (const SpriteStore& s : program.stores) {
        const u32 at = a0 + static_cast<u32>(s.offset);
        if (!s.from_registers) {
            if (s.bytes == 1) mem_write8(at, s.value);
            else if (s.bytes == 2) mem_write16(at, s.value);
            else mem_write32(at, s.value);
        } else {
            movem_store_l(at, s.registers);
        }
    }
    A0 = a0 + static_cast<u32>(program.a0_exit);
    switch (program.flags) {
    case SpriteFlags::KEPT: break;
    case SpriteFlags::IMMEDIATE:
        g_cpu.n = program.negative;
        g_cpu.z = program.zero;
        g_cpu.v = 0;
        g_cpu.c = 0;
        break;
    case SpriteFlags::FROM_D1: test_l(D1); break;
    }
}

u32 sprite_run(SpriteSite& site) {
    if (site.generation != g_guest_code_generation) {
        site.generation = g_guest_code_generation;
        std::string why;
        site.refused = !take(site, &why);
        if (site.refused) {
            log_print(LOG_NORMAL, "compiled sprite %06x (%s) is not in the form its translation expects: %s; "
                      "interpreting it", site.address, site.name, why.c_str());
            site.program = SpriteProgram{};
        }
    }
    if (site.refused) {
        // The block counted the routine; the interpreter counts what it runs.
        g_cpu.time -= site.count;
        return interp_run_from(site.address);
    }
    replay(site.program);
    return pop32();
}
