// Data movement: MOVE and its variants, MOVEM, MOVEP, LEA, PEA, EXG, SWAP,
// EXT, CLR, LINK and UNLK.
#include "runtime/interp/interp_ops.h"

// MOVE's size field, bits 13-12: 1 byte, 3 word, 2 long.
static inline int move_size(u32 op) {
    static constexpr int SIZES[4] = {SZ_NONE, SZ_BYTE, SZ_LONG, SZ_WORD};
    return SIZES[(op >> 12) & 3];
}

static inline void push32(u32 value) {
    g_cpu.a[7] -= 4;
    mem_write32(g_cpu.a[7], value);
}

// MOVE <ea>,<ea>: the destination field is bits 11-6 with register and mode
// swapped (11-9 register, 8-6 mode). The source is decoded first.
void interp_op_move(u32 op) {
    const int size = move_size(op);
    InterpOperand src, dst;
    interp_ea_field(op, size, &src);
    const u32 value = interp_read_operand(&src, size);
    interp_operand((op >> 6) & 7, interp_field_r(op), size, &dst);
    interp_write_operand(&dst, size, value);
    interp_flags_logic(value, size);
}

// The same, with the size and both modes known when compiled: the operand
// switches fold away. Mode 7 still chooses its form by register at run time.
template <int SIZE, int SRC_MODE, int DST_MODE>
static void move_fixed(u32 op) {
    InterpOperand src, dst;
    interp_operand(SRC_MODE, interp_field_reg(op), SIZE, &src);
    const u32 value = interp_read_operand(&src, SIZE);
    interp_operand(DST_MODE, interp_field_r(op), SIZE, &dst);
    interp_write_operand(&dst, SIZE, value);
    interp_flags_logic(value, SIZE);
}

template <int SIZE, int SRC_MODE, int... DST_MODE>
static constexpr void fill_move_row(InterpHandler* row, std::integer_sequence<int, DST_MODE...>) {
    ((row[DST_MODE] = move_fixed<SIZE, SRC_MODE, DST_MODE>), ...);
}

template <int SIZE, int... SRC_MODE>
static constexpr void fill_move_size(InterpHandler (*rows)[8], std::integer_sequence<int, SRC_MODE...>) {
    (fill_move_row<SIZE, SRC_MODE>(rows[SRC_MODE], std::make_integer_sequence<int, 8>{}), ...);
}

void interp_specialise_move(InterpHandler* table) {
    static InterpHandler fixed[3][8][8];  // [size][source mode][destination mode]
    fill_move_size<SZ_BYTE>(fixed[SZ_BYTE], std::make_integer_sequence<int, 8>{});
    fill_move_size<SZ_WORD>(fixed[SZ_WORD], std::make_integer_sequence<int, 8>{});
    fill_move_size<SZ_LONG>(fixed[SZ_LONG], std::make_integer_sequence<int, 8>{});
    for (u32 op = 0; op < 65536; op++)
        if (table[op] == interp_op_move) table[op] = fixed[move_size(op)][interp_field_mode(op)][(op >> 6) & 7];
    interp_rebind_fixed<interp_op_clr>(table);
}

// MOVEA: a word is sign-extended to the whole register; no flags.
void interp_op_movea(u32 op) {
    const int size = move_size(op);
    InterpOperand src;
    interp_ea_field(op, size, &src);
    const u32 value = interp_read_operand(&src, size);
    g_cpu.a[interp_field_r(op)] = size == SZ_WORD ? static_cast<u32>(static_cast<s16>(value)) : value;
}

// MOVEQ #d8,Dn (bit 8 is not examined).
void interp_op_moveq(u32 op) {
    const u32 value = static_cast<u32>(static_cast<s8>(op & 0xFF));
    g_cpu.d[interp_field_r(op)] = value;
    interp_flags_logic(value, SZ_LONG);
}

// MOVEM registers to memory, size in bit 6 (0 word, 1 long). The mask word
// comes first. Control modes store in ascending order, mask bit 0 = D0 ...
// bit 15 = A7. -(An) reverses the mask (bit 0 = A7 ... bit 15 = D0), stores
// each register below the previous one and updates An once at the end, so a
// listed An is stored with its value from before the instruction. The word
// form stores low words. These stores are not watched.
void interp_op_movem_to_mem(u32 op) {
    const int size = (op & 0x40) ? SZ_LONG : SZ_WORD;
    const u32 bytes = SIZE_BYTES[size];
    const u32 mask = interp_fetch16();
    if (interp_field_mode(op) == 4) {
        const int an = interp_field_reg(op);
        u32 address = g_cpu.a[an];
        for (int i = 0; i < 16; i++) {
            if (!(mask & (1u << i))) continue;
            const u32 value = i < 8 ? g_cpu.a[7 - i] : g_cpu.d[15 - i];
            address -= bytes;
            if (size == SZ_LONG)
                mem_write32(address, value);
            else
                mem_write16(address, value);
        }
        g_cpu.a[an] = address;
        return;
    }
    InterpOperand o;
    interp_ea_field(op, size, &o);
    u32 address = o.address;
    for (int i = 0; i < 16; i++) {
        if (!(mask & (1u << i))) continue;
        const u32 value = i < 8 ? g_cpu.d[i] : g_cpu.a[i - 8];
        if (size == SZ_LONG)
            mem_write32(address, value);
        else
            mem_write16(address, value);
        address += bytes;
    }
}

// MOVEM memory to registers: ascending from D0, every word sign-extended to
// the whole register; (An)+ leaves An at the end address.
void interp_op_movem_to_reg(u32 op) {
    const int size = (op & 0x40) ? SZ_LONG : SZ_WORD;
    const u32 mask = interp_fetch16();
    const bool postincrement = interp_field_mode(op) == 3;
    u32 address;
    if (postincrement) {
        address = g_cpu.a[interp_field_reg(op)];
    } else {
        InterpOperand o;
        interp_ea_field(op, size, &o);
        address = o.address;
    }
    for (int i = 0; i < 16; i++) {
        if (!(mask & (1u << i))) continue;
        u32 value;
        if (size == SZ_LONG) {
            value = mem_read32(address);
            address += 4;
        } else {
            value = static_cast<u32>(static_cast<s16>(mem_read16(address)));
            address += 2;
        }
        if (i < 8)
            g_cpu.d[i] = value;
        else
            g_cpu.a[i - 8] = value;
    }
    if (postincrement) g_cpu.a[interp_field_reg(op)] = address;
}

// MOVEP d16(An),Dn and Dn,d16(An), size in bit 6: the register's bytes, high
// first, at every other address (address, +2, +4, +6). Not watched.
void interp_op_movep_to_reg(u32 op) {
    const u32 address = g_cpu.a[interp_field_reg(op)] + static_cast<u32>(static_cast<s16>(interp_fetch16()));
    u32& dn = g_cpu.d[interp_field_r(op)];
    if (op & 0x40) {
        dn = (u32(mem_read8(address)) << 24) | (u32(mem_read8(address + 2)) << 16) |
             (u32(mem_read8(address + 4)) << 8) | mem_read8(address + 6);
    } else {
        dn = (dn & 0xFFFF0000) | (u32(mem_read8(address)) << 8) | mem_read8(address + 2);
    }
}

void interp_op_movep_to_mem(u32 op) {
    const u32 address = g_cpu.a[interp_field_reg(op)] + static_cast<u32>(static_cast<s16>(interp_fetch16()));
    const u32 dn = g_cpu.d[interp_field_r(op)];
    if (op & 0x40) {
        mem_write8(address, dn >> 24);
        mem_write8(address + 2, dn >> 16);
        mem_write8(address + 4, dn >> 8);
        mem_write8(address + 6, dn);
    } else {
        mem_write8(address, dn >> 8);
        mem_write8(address + 2, dn);
    }
}

// MOVE from SR: the status word; to An sign-extended, to memory watched.
void interp_op_move_from_sr(u32 op) {
    InterpOperand o;
    interp_ea_field(op, SZ_WORD, &o);
    interp_write_operand(&o, SZ_WORD, cpu_get_sr());
}

void interp_op_move_to_ccr(u32 op) {
    InterpOperand o;
    interp_ea_field(op, SZ_WORD, &o);
    cpu_set_ccr(interp_read_operand(&o, SZ_WORD));
}

// MOVE to SR: no privilege check; the system byte keeps only its real bits.
void interp_op_move_to_sr(u32 op) {
    InterpOperand o;
    interp_ea_field(op, SZ_WORD, &o);
    cpu_set_sr(interp_read_operand(&o, SZ_WORD));
}

void interp_op_lea(u32 op) {
    InterpOperand o;
    interp_ea_field(op, SZ_LONG, &o);
    g_cpu.a[interp_field_r(op)] = o.address;
}

// PEA: the address is computed before A7 moves. Not watched.
void interp_op_pea(u32 op) {
    InterpOperand o;
    interp_ea_field(op, SZ_LONG, &o);
    push32(o.address);
}

// EXG, bits 7-3: 01000 Dx,Dy; 01001 Ax,Ay; 10001 Dx,Ay.
void interp_op_exg(u32 op) {
    const int x = interp_field_r(op), y = interp_field_reg(op);
    u32* rx = ((op >> 3) & 0x1F) == 0x09 ? &g_cpu.a[x] : &g_cpu.d[x];
    u32* ry = ((op >> 3) & 0x1F) == 0x08 ? &g_cpu.d[y] : &g_cpu.a[y];
    const u32 t = *rx;
    *rx = *ry;
    *ry = t;
}

void interp_op_swap(u32 op) {
    u32& dn = g_cpu.d[interp_field_reg(op)];
    dn = (dn << 16) | (dn >> 16);
    interp_flags_logic(dn, SZ_LONG);
}

// EXT.W (bit 6 clear): byte to word, upper word kept. EXT.L: word to long.
void interp_op_ext(u32 op) {
    u32& dn = g_cpu.d[interp_field_reg(op)];
    if (op & 0x40) {
        dn = static_cast<u32>(static_cast<s16>(dn));
        interp_flags_logic(dn, SZ_LONG);
    } else {
        dn = (dn & 0xFFFF0000) | (static_cast<u32>(static_cast<s8>(dn)) & 0xFFFF);
        interp_flags_logic(dn, SZ_WORD);
    }
}

void interp_op_clr(u32 op) {
    const int size = interp_field_size(op);
    InterpOperand o;
    interp_ea_field(op, size, &o);
    interp_write_operand(&o, size, 0);
    g_cpu.n = 0;
    g_cpu.z = 1;
    g_cpu.v = 0;
    g_cpu.c = 0;
}

// LINK An,#d16: A7 -= 4, An stored at A7, An := A7, A7 += d16. Not watched.
void interp_op_link(u32 op) {
    const u32 displacement = static_cast<u32>(static_cast<s16>(interp_fetch16()));
    u32& an = g_cpu.a[interp_field_reg(op)];
    g_cpu.a[7] -= 4;
    mem_write32(g_cpu.a[7], an);
    an = g_cpu.a[7];
    g_cpu.a[7] += displacement;
}

// UNLK An: A7 := An, An := the long at A7, A7 += 4.
void interp_op_unlk(u32 op) {
    u32& an = g_cpu.a[interp_field_reg(op)];
    g_cpu.a[7] = an;
    an = mem_read32(g_cpu.a[7]);
    g_cpu.a[7] += 4;
}
