// The instruction table and the opcode dispatch.
//
// One row per instruction form: the opcode's bit pattern, the operand size,
// the addressing modes its effective-address fields accept, and the handler.
// The table is expanded once at start into a slot per opcode; every opcode
// that no row claims, including every effective address outside a row's
// modes (mode 7 with register 5-7 is in none), stops the program with the
// unsupported-opcode message.
#include "host/log.h"
#include "runtime/interp/interp_ops.h"

// ---------------------------------------------------------------------------
// Addressing-mode sets
// ---------------------------------------------------------------------------

constexpr u32 EA_DN = 1u << 0;         // Dn
constexpr u32 EA_AN = 1u << 1;         // An
constexpr u32 EA_IND = 1u << 2;        // (An)
constexpr u32 EA_POSTINC = 1u << 3;    // (An)+
constexpr u32 EA_PREDEC = 1u << 4;     // -(An)
constexpr u32 EA_DISP = 1u << 5;       // d16(An)
constexpr u32 EA_INDEX = 1u << 6;      // d8(An,Xn)
constexpr u32 EA_ABS_W = 1u << 7;      // abs.W
constexpr u32 EA_ABS_L = 1u << 8;      // abs.L
constexpr u32 EA_PC_DISP = 1u << 9;    // d16(PC)
constexpr u32 EA_PC_INDEX = 1u << 10;  // d8(PC,Xn)
constexpr u32 EA_IMM = 1u << 11;       // #imm

constexpr u32 EA_NONE = 0;
constexpr u32 EA_ALL = 0xFFF;
constexpr u32 EA_DATA = EA_ALL & ~EA_AN;
constexpr u32 EA_CONTROL = EA_IND | EA_DISP | EA_INDEX | EA_ABS_W | EA_ABS_L | EA_PC_DISP | EA_PC_INDEX;
constexpr u32 EA_ALTERABLE =
    EA_DN | EA_AN | EA_IND | EA_POSTINC | EA_PREDEC | EA_DISP | EA_INDEX | EA_ABS_W | EA_ABS_L;
constexpr u32 EA_DATA_ALT = EA_ALTERABLE & ~EA_AN;
constexpr u32 EA_MEM_ALT = EA_ALTERABLE & ~(EA_DN | EA_AN);
constexpr u32 EA_CONTROL_ALT = EA_CONTROL & EA_ALTERABLE;

// MOVE's destination field (bits 11-6) takes its set in the upper half.
constexpr u32 dst(u32 modes) { return modes << 16; }

// The mode bit of an effective-address field; 0 for mode 7 register 5-7.
static u32 ea_mode_bit(int mode, int reg) {
    if (mode < 7) return 1u << mode;
    return reg <= 4 ? 1u << (7 + reg) : 0;
}

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------

// Pattern: 16 bit characters, bit 15 first, spaces ignored. '0' and '1' are
// fixed; "eeeeee" in bits 5-0 is an effective address (mode, register) checked
// against the row's set; "EEEEEE" in bits 11-6 is MOVE's destination
// (register, mode) checked against the set's upper half; any other letter is
// a free field (r register, d data or displacement, c condition, s size ...).
// A byte-sized row never accepts An.
struct InterpRow {
    const char* pattern;    // the opcode bits, as above
    int size;               // SZ_BYTE, SZ_WORD, SZ_LONG or SZ_NONE
    u32 modes;              // accepted addressing modes (EA_*), MOVE destination via dst()
    InterpHandler handler;  // the instruction body
};

static const InterpRow INTERP_ROWS[] = {
    // --- group 0: immediates, bit operations, MOVEP -------------------------
    {"0000 0000 0011 1100", SZ_BYTE, EA_NONE, interp_op_ori_ccr},
    {"0000 0000 0111 1100", SZ_WORD, EA_NONE, interp_op_ori_sr},
    {"0000 0010 0011 1100", SZ_BYTE, EA_NONE, interp_op_andi_ccr},
    {"0000 0010 0111 1100", SZ_WORD, EA_NONE, interp_op_andi_sr},
    {"0000 1010 0011 1100", SZ_BYTE, EA_NONE, interp_op_eori_ccr},
    {"0000 1010 0111 1100", SZ_WORD, EA_NONE, interp_op_eori_sr},
    {"0000 0000 00ee eeee", SZ_BYTE, EA_DATA_ALT, interp_op_ori},
    {"0000 0000 01ee eeee", SZ_WORD, EA_DATA_ALT, interp_op_ori},
    {"0000 0000 10ee eeee", SZ_LONG, EA_DATA_ALT, interp_op_ori},
    {"0000 0010 00ee eeee", SZ_BYTE, EA_DATA_ALT, interp_op_andi},
    {"0000 0010 01ee eeee", SZ_WORD, EA_DATA_ALT, interp_op_andi},
    {"0000 0010 10ee eeee", SZ_LONG, EA_DATA_ALT, interp_op_andi},
    {"0000 0100 00ee eeee", SZ_BYTE, EA_DATA_ALT, interp_op_subi},
    {"0000 0100 01ee eeee", SZ_WORD, EA_DATA_ALT, interp_op_subi},
    {"0000 0100 10ee eeee", SZ_LONG, EA_DATA_ALT, interp_op_subi},
    {"0000 0110 00ee eeee", SZ_BYTE, EA_DATA_ALT, interp_op_addi},
    {"0000 0110 01ee eeee", SZ_WORD, EA_DATA_ALT, interp_op_addi},
    {"0000 0110 10ee eeee", SZ_LONG, EA_DATA_ALT, interp_op_addi},
    {"0000 1010 00ee eeee", SZ_BYTE, EA_DATA_ALT, interp_op_eori},
    {"0000 1010 01ee eeee", SZ_WORD, EA_DATA_ALT, interp_op_eori},
    {"0000 1010 10ee eeee", SZ_LONG, EA_DATA_ALT, interp_op_eori},
    {"0000 1100 00ee eeee", SZ_BYTE, EA_DATA_ALT, interp_op_cmpi},
    {"0000 1100 01ee eeee", SZ_WORD, EA_DATA_ALT, interp_op_cmpi},
    {"0000 1100 10ee eeee", SZ_LONG, EA_DATA_ALT, interp_op_cmpi},
    {"0000 rrr1 00ee eeee", SZ_NONE, EA_DATA, interp_op_bit_dynamic},      // BTST Dn,<ea>
    {"0000 rrr1 01ee eeee", SZ_NONE, EA_DATA_ALT, interp_op_bit_dynamic},  // BCHG Dn,<ea>
    {"0000 rrr1 10ee eeee", SZ_NONE, EA_DATA_ALT, interp_op_bit_dynamic},  // BCLR Dn,<ea>
    {"0000 rrr1 11ee eeee", SZ_NONE, EA_DATA_ALT, interp_op_bit_dynamic},  // BSET Dn,<ea>
    {"0000 1000 00ee eeee", SZ_NONE, EA_DATA & ~EA_IMM, interp_op_bit_static},  // BTST #n,<ea>
    {"0000 1000 01ee eeee", SZ_NONE, EA_DATA_ALT, interp_op_bit_static},        // BCHG #n,<ea>
    {"0000 1000 10ee eeee", SZ_NONE, EA_DATA_ALT, interp_op_bit_static},        // BCLR #n,<ea>
    {"0000 1000 11ee eeee", SZ_NONE, EA_DATA_ALT, interp_op_bit_static},        // BSET #n,<ea>
    {"0000 rrr1 0s00 1aaa", SZ_NONE, EA_NONE, interp_op_movep_to_reg},  // MOVEP.W/.L d16(Ay),Dx
    {"0000 rrr1 1s00 1aaa", SZ_NONE, EA_NONE, interp_op_movep_to_mem},  // MOVEP.W/.L Dx,d16(Ay)

    // --- groups 1-3: MOVE, MOVEA ---------------------------------------------
    {"0001 EEEE EEee eeee", SZ_BYTE, EA_ALL | dst(EA_DATA_ALT), interp_op_move},
    {"0010 EEEE EEee eeee", SZ_LONG, EA_ALL | dst(EA_DATA_ALT), interp_op_move},
    {"0011 EEEE EEee eeee", SZ_WORD, EA_ALL | dst(EA_DATA_ALT), interp_op_move},
    {"0010 rrr0 01ee eeee", SZ_LONG, EA_ALL, interp_op_movea},
    {"0011 rrr0 01ee eeee", SZ_WORD, EA_ALL, interp_op_movea},

    // --- group 4: miscellaneous -------------------------------------------------
    {"0100 0000 00ee eeee", SZ_BYTE, EA_DATA_ALT, interp_op_negx},
    {"0100 0000 01ee eeee", SZ_WORD, EA_DATA_ALT, interp_op_negx},
    {"0100 0000 10ee eeee", SZ_LONG, EA_DATA_ALT, interp_op_negx},
    {"0100 0000 11ee eeee", SZ_WORD, EA_DATA_ALT | EA_AN, interp_op_move_from_sr},
    {"0100 rrr1 10ee eeee", SZ_WORD, EA_DATA, interp_op_chk},
    {"0100 rrr1 11ee eeee", SZ_LONG, EA_CONTROL, interp_op_lea},
    {"0100 0010 00ee eeee", SZ_BYTE, EA_DATA_ALT, interp_op_clr},
    {"0100 0010 01ee eeee", SZ_WORD, EA_DATA_ALT, interp_op_clr},
    {"0100 0010 10ee eeee", SZ_LONG, EA_DATA_ALT, interp_op_clr},
    {"0100 0100 00ee eeee", SZ_BYTE, EA_DATA_ALT, interp_op_neg},
    {"0100 0100 01ee eeee", SZ_WORD, EA_DATA_ALT, interp_op_neg},
    {"0100 0100 10ee eeee", SZ_LONG, EA_DATA_ALT, interp_op_neg},
    {"0100 0100 11ee eeee", SZ_WORD, EA_DATA, interp_op_move_to_ccr},
    {"0100 0110 00ee eeee", SZ_BYTE, EA_DATA_ALT, interp_op_not},
    {"0100 0110 01ee eeee", SZ_WORD, EA_DATA_ALT, interp_op_not},
    {"0100 0110 10ee eeee", SZ_LONG, EA_DATA_ALT, interp_op_not},
    {"0100 0110 11ee eeee", SZ_WORD, EA_DATA, interp_op_move_to_sr},
    {"0100 1000 00ee eeee", SZ_BYTE, EA_DATA_ALT, interp_op_nbcd},
    {"0100 1000 0100 0rrr", SZ_LONG, EA_NONE, interp_op_swap},
    {"0100 1000 01ee eeee", SZ_LONG, EA_CONTROL, interp_op_pea},
    {"0100 1000 1000 0rrr", SZ_WORD, EA_NONE, interp_op_ext},  // EXT.W
    {"0100 1000 1100 0rrr", SZ_LONG, EA_NONE, interp_op_ext},  // EXT.L
    {"0100 1000 10ee eeee", SZ_WORD, EA_CONTROL_ALT | EA_PREDEC, interp_op_movem_to_mem},
    {"0100 1000 11ee eeee", SZ_LONG, EA_CONTROL_ALT | EA_PREDEC, interp_op_movem_to_mem},
    {"0100 1010 00ee eeee", SZ_BYTE, EA_DATA_ALT, interp_op_tst},
    {"0100 1010 01ee eeee", SZ_WORD, EA_DATA_ALT, interp_op_tst},
    {"0100 1010 10ee eeee", SZ_LONG, EA_DATA_ALT, interp_op_tst},
    {"0100 1010 11ee eeee", SZ_BYTE, EA_DATA_ALT, interp_op_tas},
    {"0100 1010 1111 1100", SZ_NONE, EA_NONE, interp_op_illegal},
    {"0100 1100 10ee eeee", SZ_WORD, EA_CONTROL | EA_POSTINC, interp_op_movem_to_reg},
    {"0100 1100 11ee eeee", SZ_LONG, EA_CONTROL | EA_POSTINC, interp_op_movem_to_reg},
    {"0100 1110 0100 vvvv", SZ_NONE, EA_NONE, interp_op_trap},
    {"0100 1110 0101 0rrr", SZ_NONE, EA_NONE, interp_op_link},
    {"0100 1110 0101 1rrr", SZ_NONE, EA_NONE, interp_op_unlk},
    {"0100 1110 0111 0001", SZ_NONE, EA_NONE, interp_op_nop},
    {"0100 1110 0111 0101", SZ_NONE, EA_NONE, interp_op_rts},
    {"0100 1110 0111 0110", SZ_NONE, EA_NONE, interp_op_trapv},
    {"0100 1110 0111 0111", SZ_NONE, EA_NONE, interp_op_rtr},
    {"0100 1110 10ee eeee", SZ_NONE, EA_CONTROL, interp_op_jsr},
    {"0100 1110 11ee eeee", SZ_NONE, EA_CONTROL, interp_op_jmp},

    // --- group 5: ADDQ, SUBQ, Scc, DBcc --------------------------------------
    {"0101 ddd0 00ee eeee", SZ_BYTE, EA_ALTERABLE, interp_op_addq},
    {"0101 ddd0 01ee eeee", SZ_WORD, EA_ALTERABLE, interp_op_addq},
    {"0101 ddd0 10ee eeee", SZ_LONG, EA_ALTERABLE, interp_op_addq},
    {"0101 ddd1 00ee eeee", SZ_BYTE, EA_ALTERABLE, interp_op_subq},
    {"0101 ddd1 01ee eeee", SZ_WORD, EA_ALTERABLE, interp_op_subq},
    {"0101 ddd1 10ee eeee", SZ_LONG, EA_ALTERABLE, interp_op_subq},
    {"0101 cccc 11ee eeee", SZ_BYTE, EA_DATA_ALT, interp_op_scc},
    {"0101 cccc 1100 1rrr", SZ_NONE, EA_NONE, interp_op_dbcc},

    // --- group 6: BRA, BSR, Bcc ----------------------------------------------
    {"0110 0000 dddd dddd", SZ_NONE, EA_NONE, interp_op_bcc},  // BRA
    {"0110 0001 dddd dddd", SZ_NONE, EA_NONE, interp_op_bsr},
    {"0110 001c dddd dddd", SZ_NONE, EA_NONE, interp_op_bcc},  // BHI BLS
    {"0110 01cc dddd dddd", SZ_NONE, EA_NONE, interp_op_bcc},  // BCC BCS BNE BEQ
    {"0110 1ccc dddd dddd", SZ_NONE, EA_NONE, interp_op_bcc},  // BVC BVS BPL BMI BGE BLT BGT BLE

    // --- group 7: MOVEQ --------------------------------------------------------
    {"0111 rrrx dddd dddd", SZ_LONG, EA_NONE, interp_op_moveq},

    // --- group 8: OR, DIVU, DIVS, SBCD -----------------------------------------
    {"1000 rrr0 00ee eeee", SZ_BYTE, EA_DATA, interp_op_or_to_dn},
    {"1000 rrr0 01ee eeee", SZ_WORD, EA_DATA, interp_op_or_to_dn},
    {"1000 rrr0 10ee eeee", SZ_LONG, EA_DATA, interp_op_or_to_dn},
    {"1000 rrr1 00ee eeee", SZ_BYTE, EA_MEM_ALT, interp_op_or_to_ea},
    {"1000 rrr1 01ee eeee", SZ_WORD, EA_MEM_ALT, interp_op_or_to_ea},
    {"1000 rrr1 10ee eeee", SZ_LONG, EA_MEM_ALT, interp_op_or_to_ea},
    {"1000 rrr0 11ee eeee", SZ_WORD, EA_DATA, interp_op_divu},
    {"1000 rrr1 11ee eeee", SZ_WORD, EA_DATA, interp_op_divs},
    {"1000 xxx1 0000 myyy", SZ_BYTE, EA_NONE, interp_op_sbcd},  // Dy,Dx / -(Ay),-(Ax)

    // --- group 9: SUB, SUBA, SUBX -----------------------------------------------
    {"1001 rrr0 00ee eeee", SZ_BYTE, EA_ALL, interp_op_sub_to_dn},
    {"1001 rrr0 01ee eeee", SZ_WORD, EA_ALL, interp_op_sub_to_dn},
    {"1001 rrr0 10ee eeee", SZ_LONG, EA_ALL, interp_op_sub_to_dn},
    {"1001 rrr1 00ee eeee", SZ_BYTE, EA_MEM_ALT, interp_op_sub_to_ea},
    {"1001 rrr1 01ee eeee", SZ_WORD, EA_MEM_ALT, interp_op_sub_to_ea},
    {"1001 rrr1 10ee eeee", SZ_LONG, EA_MEM_ALT, interp_op_sub_to_ea},
    {"1001 rrr0 11ee eeee", SZ_WORD, EA_ALL, interp_op_suba},
    {"1001 rrr1 11ee eeee", SZ_LONG, EA_ALL, interp_op_suba},
    {"1001 xxx1 0000 myyy", SZ_BYTE, EA_NONE, interp_op_subx},
    {"1001 xxx1 0100 myyy", SZ_WORD, EA_NONE, interp_op_subx},
    {"1001 xxx1 1000 myyy", SZ_LONG, EA_NONE, interp_op_subx},

    // --- group 10: A-line words, the driver-extension stubs -------------------
    {"1010 nnnn nnnn nnnn", SZ_NONE, EA_NONE, interp_op_aline},

    // --- group 11: CMP, CMPA, EOR, CMPM -------------------------------------------
    {"1011 rrr0 00ee eeee", SZ_BYTE, EA_ALL, interp_op_cmp},
    {"1011 rrr0 01ee eeee", SZ_WORD, EA_ALL, interp_op_cmp},
    {"1011 rrr0 10ee eeee", SZ_LONG, EA_ALL, interp_op_cmp},
    {"1011 rrr0 11ee eeee", SZ_WORD, EA_ALL, interp_op_cmpa},
    {"1011 rrr1 11ee eeee", SZ_LONG, EA_ALL, interp_op_cmpa},
    {"1011 rrr1 00ee eeee", SZ_BYTE, EA_DATA_ALT, interp_op_eor},
    {"1011 rrr1 01ee eeee", SZ_WORD, EA_DATA_ALT, interp_op_eor},
    {"1011 rrr1 10ee eeee", SZ_LONG, EA_DATA_ALT, interp_op_eor},
    {"1011 xxx1 0000 1yyy", SZ_BYTE, EA_NONE, interp_op_cmpm},
    {"1011 xxx1 0100 1yyy", SZ_WORD, EA_NONE, interp_op_cmpm},
    {"1011 xxx1 1000 1yyy", SZ_LONG, EA_NONE, interp_op_cmpm},

    // --- group 12: AND, MULU, MULS, ABCD, EXG -----------------------------------
    {"1100 rrr0 00ee eeee", SZ_BYTE, EA_DATA, interp_op_and_to_dn},
    {"1100 rrr0 01ee eeee", SZ_WORD, EA_DATA, interp_op_and_to_dn},
    {"1100 rrr0 10ee eeee", SZ_LONG, EA_DATA, interp_op_and_to_dn},
    {"1100 rrr1 00ee eeee", SZ_BYTE, EA_MEM_ALT, interp_op_and_to_ea},
    {"1100 rrr1 01ee eeee", SZ_WORD, EA_MEM_ALT, interp_op_and_to_ea},
    {"1100 rrr1 10ee eeee", SZ_LONG, EA_MEM_ALT, interp_op_and_to_ea},
    {"1100 rrr0 11ee eeee", SZ_WORD, EA_DATA, interp_op_mulu},
    {"1100 rrr1 11ee eeee", SZ_WORD, EA_DATA, interp_op_muls},
    {"1100 xxx1 0000 myyy", SZ_BYTE, EA_NONE, interp_op_abcd},
    {"1100 xxx1 0100 0yyy", SZ_LONG, EA_NONE, interp_op_exg},  // Dx,Dy
    {"1100 xxx1 0100 1yyy", SZ_LONG, EA_NONE, interp_op_exg},  // Ax,Ay
    {"1100 xxx1 1000 1yyy", SZ_LONG, EA_NONE, interp_op_exg},  // Dx,Ay

    // --- group 13: ADD, ADDA, ADDX -----------------------------------------------
    {"1101 rrr0 00ee eeee", SZ_BYTE, EA_ALL, interp_op_add_to_dn},
    {"1101 rrr0 01ee eeee", SZ_WORD, EA_ALL, interp_op_add_to_dn},
    {"1101 rrr0 10ee eeee", SZ_LONG, EA_ALL, interp_op_add_to_dn},
    {"1101 rrr1 00ee eeee", SZ_BYTE, EA_MEM_ALT, interp_op_add_to_ea},
    {"1101 rrr1 01ee eeee", SZ_WORD, EA_MEM_ALT, interp_op_add_to_ea},
    {"1101 rrr1 10ee eeee", SZ_LONG, EA_MEM_ALT, interp_op_add_to_ea},
    {"1101 rrr0 11ee eeee", SZ_WORD, EA_ALL, interp_op_adda},
    {"1101 rrr1 11ee eeee", SZ_LONG, EA_ALL, interp_op_adda},
    {"1101 xxx1 0000 myyy", SZ_BYTE, EA_NONE, interp_op_addx},
    {"1101 xxx1 0100 myyy", SZ_WORD, EA_NONE, interp_op_addx},
    {"1101 xxx1 1000 myyy", SZ_LONG, EA_NONE, interp_op_addx},

    // --- group 14: shifts and rotates ---------------------------------------------
    {"1110 cccd 00it tyyy", SZ_BYTE, EA_NONE, interp_op_shift_reg},
    {"1110 cccd 01it tyyy", SZ_WORD, EA_NONE, interp_op_shift_reg},
    {"1110 cccd 10it tyyy", SZ_LONG, EA_NONE, interp_op_shift_reg},
    {"1110 0ttd 11ee eeee", SZ_WORD, EA_MEM_ALT, interp_op_shift_mem},

    // Group 15 (F-line) has no row.
};

// ---------------------------------------------------------------------------
// Expansion
// ---------------------------------------------------------------------------

InterpHandler g_interp_decode[65536];

// Reads a row's pattern. Returns false when it is not 16 bit characters or an
// effective-address field is not exactly in its place.
static bool parse_pattern(const char* pattern, u32* fixed_mask, u32* fixed_bits, bool* has_src,
                          bool* has_dst) {
    u32 mask = 0, bits = 0, src = 0, dest = 0;
    int n = 0;
    for (const char* p = pattern; *p; p++) {
        if (*p == ' ') continue;
        if (n == 16) return false;
        const u32 bit = 1u << (15 - n++);
        if (*p == '0' || *p == '1') {
            mask |= bit;
            if (*p == '1') bits |= bit;
        } else if (*p == 'e') {
            src |= bit;
        } else if (*p == 'E') {
            dest |= bit;
        }
    }
    *fixed_mask = mask;
    *fixed_bits = bits;
    *has_src = src != 0;
    *has_dst = dest != 0;
    return n == 16 && (src == 0 || src == 0x003F) && (dest == 0 || dest == 0x0FC0);
}

int interp_build_decoder(bool specialise) {
    int faults = 0;
    for (InterpHandler& slot : g_interp_decode) slot = nullptr;
    for (const InterpRow& row : INTERP_ROWS) {
        u32 fixed_mask, fixed_bits;
        bool has_src, has_dst;
        if (!parse_pattern(row.pattern, &fixed_mask, &fixed_bits, &has_src, &has_dst)) {
            log_print(LOG_ERROR, "interpreter: malformed decoder row \"%s\"", row.pattern);
            faults++;
            continue;
        }
        u32 src_modes = row.modes & 0xFFFF, dst_modes = row.modes >> 16;
        if (row.size == SZ_BYTE) {  // no byte operation addresses An directly
            src_modes &= ~EA_AN;
            dst_modes &= ~EA_AN;
        }
        for (u32 op = 0; op < 65536; op++) {
            if ((op & fixed_mask) != fixed_bits) continue;
            if (has_src && !(ea_mode_bit((op >> 3) & 7, op & 7) & src_modes)) continue;
            if (has_dst && !(ea_mode_bit((op >> 6) & 7, (op >> 9) & 7) & dst_modes)) continue;
            if (g_interp_decode[op]) {
                log_print(LOG_ERROR, "interpreter: opcode %04x bound twice (row \"%s\")", op, row.pattern);
                faults++;
            }
            g_interp_decode[op] = row.handler;
        }
    }
    for (InterpHandler& slot : g_interp_decode)
        if (!slot) slot = interp_op_unsupported;
    if (specialise) {
        interp_specialise_move(g_interp_decode);
        interp_specialise_arith(g_interp_decode);
        interp_specialise_logic(g_interp_decode);
    }
    return faults;
}

// Built before main, so the table is ready before any guest code runs.
[[maybe_unused]] static const int g_interp_decoder_faults = [] {
    const int faults = interp_build_decoder();
    if (faults) log_fatal("interpreter: %d faults in the instruction table", faults);
    return faults;
}();

InterpHandler interp_handler_of(u16 opcode) { return g_interp_decode[opcode]; }
