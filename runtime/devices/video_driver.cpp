// The display control driver ("UCM"): the status calls of a video path.
//
// SS_DC builds the field control tables (one instruction list per FCT) and
// line control tables (eight instruction columns per line) that the field
// renderer runs, and picks the FCT of each plane (DC_Exec); SS_GC sets up
// the graphics cursor; SS_PT on a video path is the pointer's.
//
// Register conventions of every call:
//   D2.w        function code (unsigned)
//   D3.w        table id, checked unsigned (FCT 1-31, LCT 1-63)
//   D4-D7.w     signed 16-bit arguments
//   A0          guest buffer, accessed byte by byte, big-endian
//   D0          result; left alone on an error
//
// An LCT created at half resolution (D5 low byte 0 at creation) stores one
// line for every two guest lines: every guest line number for it is halved
// (signed, toward zero) by functions 7-10, 12, 13 and 16, never by 27, 28.
#include <algorithm>

#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/device_status.h"
#include "runtime/devices/video.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/errors.h"
#include "runtime/os9/syscall.h"

VideoDriver g_video_driver;

namespace {

constexpr u32 LINK_OPCODE = 0x20000000;
constexpr u32 LINK_FIELD_MASK = 0xFFF;  // LCT id and line fields of a link: 12 bits each

u32 function_code() { return g_cpu.d[2] & 0xFFFF; }
s32 arg_signed(int reg) { return static_cast<s16>(g_cpu.d[reg] & 0xFFFF); }
u32 arg_unsigned(int reg) { return g_cpu.d[reg] & 0xFFFF; }
s32 high_signed(u32 value) { return static_cast<s16>(value >> 16); }

FctRecord* fct_slot(u32 id) {
    if (id < 1 || id >= FCT_SLOTS || !g_video_driver.fct[id].in_use) return nullptr;
    return &g_video_driver.fct[id];
}

LctRecord* lct_slot(u32 id) {
    if (id < 1 || id >= LCT_SLOTS || !g_video_driver.lct[id].in_use) return nullptr;
    return &g_video_driver.lct[id];
}

// A guest line number of this LCT as its stored line.
s32 stored_line(const LctRecord& lct, s32 line) { return lct.full_resolution ? line : line / 2; }

bool inside(s32 index, s32 count) { return index >= 0 && index < count; }

// The lowest free id of a table (slot 0 is never handed out); 0 when full.
template <typename Record, size_t N>
u32 first_free(const Record (&slots)[N]) {
    for (u32 id = 1; id < N; id++)
        if (!slots[id].in_use) return id;
    return 0;
}

// ---------------------------------------------------------------------------
// FCT functions
// ---------------------------------------------------------------------------

u32 create_fct() {
    const s32 length = arg_signed(4);
    // A negative length would size the table from a huge count.
    if (length < 0) return E_BADID;
    const u32 id = first_free(g_video_driver.fct);
    if (!id) return E_TBLFUL;
    FctRecord& f = g_video_driver.fct[id];
    f = FctRecord{};
    f.in_use = 1;
    f.plane = static_cast<s32>(g_cpu.d[3] & 1);
    f.length = length;
    f.attribute = static_cast<s32>(g_cpu.d[5] & 0xFF);
    f.instructions.assign(static_cast<size_t>(length) + 1, DC_NOP);
    f.instructions[length] = 0;
    g_cpu.d[0] = id;
    if (g_log_level >= LOG_TRACE) log_print(LOG_TRACE, "DC_CrFCT plane %d len %d -> %u", f.plane, length, id);
    return 0;
}

// Functions 1 (read) and 2 (write): a block of instructions from index D4.
u32 fct_block(bool write) {
    FctRecord* f = fct_slot(arg_unsigned(3));
    if (!f) return E_BADID;
    const s32 first = arg_signed(4);
    const s32 count = arg_signed(5);
    for (s32 i = first; i < first + count; i++) {
        if (!inside(i, f->length)) continue;
        const u32 at = g_cpu.a[0] + static_cast<u32>(i - first) * 4;
        if (write)
            f->instructions[i] = mem_read32(at);
        else
            mem_write32(at, f->instructions[i]);
    }
    return 0;
}

u32 read_fct_instruction() {
    const FctRecord* f = fct_slot(arg_unsigned(3));
    if (!f) return E_BADID;
    const s32 index = arg_signed(4);
    g_cpu.d[0] = inside(index, f->length) ? f->instructions[index] : 0;
    return 0;
}

u32 write_fct_instruction() {
    const s32 index = arg_signed(4);
    if (g_log_level >= LOG_TRACE)
        log_print(LOG_TRACE, "DC_WrFI fct %d index %d ins %08x", arg_signed(3), index, g_cpu.d[5]);
    FctRecord* f = fct_slot(arg_unsigned(3));
    if (!f) return E_BADID;
    if (inside(index, f->length)) f->instructions[index] = g_cpu.d[5];
    return 0;
}

// Deleting an FCT that is running gives the display back to the pair the
// last DC_Exec replaced, when that pair names an FCT and every FCT it names
// is still there (an id of 0 or below names none): a program
// that borrows the display (the game's intro player runs on FCTs of its own,
// which the game deletes afterwards) must not leave the screen black, and
// nothing else would ever run the owner's pair again.
u32 delete_fct() {
    const s32 id = arg_signed(3);
    FctRecord* f = fct_slot(arg_unsigned(3));
    if (!f) return 0;
    *f = FctRecord{};
    VideoDriver& d = g_video_driver;
    const auto kept = [](s32 before) { return before <= 0 || fct_slot(static_cast<u32>(before)); };
    const bool names_one = d.exec_before[0] > 0 || d.exec_before[1] > 0;
    if ((d.exec_fct[0] == id || d.exec_fct[1] == id) && names_one && kept(d.exec_before[0]) &&
        kept(d.exec_before[1])) {
        d.exec_fct[0] = d.exec_before[0];
        d.exec_fct[1] = d.exec_before[1];
        d.exec_before[0] = d.exec_before[1] = 0;
        if (g_log_level >= LOG_TRACE) log_print(LOG_TRACE, "DC_Exec back to %d %d", d.exec_fct[0], d.exec_fct[1]);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// LCT functions
// ---------------------------------------------------------------------------

u32 create_lct() {
    const s32 guest_lines = arg_signed(4);
    if (guest_lines < 0) return E_BADID;
    const s32 full_resolution = static_cast<s32>(g_cpu.d[5] & 0xFF);
    const u32 id = first_free(g_video_driver.lct);
    if (!id) return E_TBLFUL;
    LctRecord& l = g_video_driver.lct[id];
    l = LctRecord{};
    l.in_use = 1;
    l.plane = static_cast<s32>(g_cpu.d[3] & 1);
    l.full_resolution = full_resolution;
    l.lines = full_resolution ? guest_lines : (guest_lines + 1) / 2;
    l.instructions.assign(static_cast<size_t>(l.lines) * LCT_COLUMNS, DC_NOP);
    g_cpu.d[0] = id;
    if (g_log_level >= LOG_TRACE) log_print(LOG_TRACE, "DC_CrLCT plane %d lines %d -> %u", l.plane, l.lines, id);
    return 0;
}

enum class RectOp { READ, WRITE, CLEAR };

// Functions 7, 8, 16, 27 and 28: the rectangle of D6 guest lines from D4 and
// D7 columns from D5. Elements outside the table are skipped; the guest
// buffer position still follows the rectangle.
u32 lct_rectangle(RectOp op, bool halve) {
    LctRecord* l = lct_slot(arg_unsigned(3));
    if (!l) return E_BADID;
    const s32 first_line = arg_signed(4);
    const s32 first_column = arg_signed(5);
    const s32 line_count = arg_signed(6);
    const s32 column_count = arg_signed(7);
    u32 done = 0;
    for (s32 gl = first_line; gl < first_line + line_count; gl++) {
        const s32 line = halve ? stored_line(*l, gl) : gl;
        if (!inside(line, l->lines)) continue;
        // Only columns 0-7 exist; the rest of the rectangle is skipped.
        const s32 column_end = std::min(first_column + column_count, LCT_COLUMNS);
        for (s32 c = std::max(first_column, 0); c < column_end; c++) {
            u32& slot = l->instructions[static_cast<size_t>(line) * LCT_COLUMNS + c];
            const u32 at = g_cpu.a[0] + static_cast<u32>((gl - first_line) * column_count + (c - first_column)) * 4;
            switch (op) {
            case RectOp::READ: mem_write32(at, slot); break;
            case RectOp::WRITE: slot = mem_read32(at); break;
            case RectOp::CLEAR: slot = DC_NOP; break;
            }
            done++;
        }
    }
    if (op == RectOp::READ) g_cpu.d[0] = done;
    return 0;
}

u32 read_lct_instruction() {
    const LctRecord* l = lct_slot(arg_unsigned(3));
    if (!l) return E_BADID;
    const s32 line = stored_line(*l, arg_signed(4));
    const u32 column = arg_unsigned(5);
    g_cpu.d[0] = inside(line, l->lines) && column < LCT_COLUMNS
                     ? l->instructions[static_cast<size_t>(line) * LCT_COLUMNS + column]
                     : 0;
    return 0;
}

u32 write_lct_instruction() {
    const s32 line = arg_signed(4);
    const s32 column = arg_signed(5);
    if (g_log_level >= LOG_TRACE)
        log_print(LOG_TRACE, "DC_WrLI lct %d line %d col %d ins %08x", arg_signed(3), line, column, g_cpu.d[6]);
    const LctRecord* l = lct_slot(arg_unsigned(3));
    if (!l) return E_BADID;
    video_write_lct(arg_unsigned(3), stored_line(*l, line), column, g_cpu.d[6]);
    return 0;
}

u32 delete_lct() {
    if (LctRecord* l = lct_slot(arg_unsigned(3))) *l = LctRecord{};
    return 0;
}

u32 field_link() {
    FctRecord* f = fct_slot(arg_unsigned(3));
    const LctRecord* l = lct_slot(arg_unsigned(4));
    if (!f || !l) return E_BADID;
    f->link_lct = static_cast<s32>(arg_unsigned(4));
    f->link_line = stored_line(*l, arg_signed(5));
    if (g_log_level >= LOG_TRACE)
        log_print(LOG_TRACE, "DC_FLnk fct %d -> lct %d line %d", arg_signed(3), arg_signed(4), arg_signed(5));
    return 0;
}

// Column 7 of the source line becomes a link to the target line:
// 0x20000000 | target LCT << 12 | target stored line (12 bits).
u32 line_link() {
    const u32 source_id = arg_unsigned(3);
    const u32 target_id = arg_unsigned(5);
    const LctRecord* source = lct_slot(source_id);
    const LctRecord* target = lct_slot(target_id);
    if (!source || !target) return E_BADID;
    const s32 target_line = stored_line(*target, arg_signed(6));
    const u32 link = LINK_OPCODE | (target_id << 12) | (static_cast<u32>(target_line) & LINK_FIELD_MASK);
    video_write_lct(source_id, stored_line(*source, arg_signed(4)), LCT_LINK_COLUMN, link);
    if (g_log_level >= LOG_TRACE)
        log_print(LOG_TRACE, "DC_LLnk lct %d line %d -> lct %d line %d", arg_signed(3), arg_signed(4),
                  arg_signed(5), arg_signed(6));
    return 0;
}

u32 display_control() {
    const u32 fn = function_code();
    if (g_log_level >= LOG_TRACE_DETAIL)
        log_print(LOG_TRACE, "DC fn %x d3=%d d4=%d d5=%d d6=%d d7=%d a0=%06x", fn, arg_signed(3), arg_signed(4),
                  arg_signed(5), arg_signed(6), arg_signed(7), g_cpu.a[0] & GUEST_ADDR_MASK);
    switch (fn) {
    case 0: return create_fct();
    case 1: return fct_block(false);
    case 2: return fct_block(true);
    case 3: return read_fct_instruction();
    case 4: return write_fct_instruction();
    case 5: return delete_fct();
    case 6: return create_lct();
    case 7: return lct_rectangle(RectOp::READ, true);
    case 8: return lct_rectangle(RectOp::WRITE, true);
    case 9: return read_lct_instruction();
    case 10: return write_lct_instruction();
    case 11: return delete_lct();
    case 12: return field_link();
    case 13: return line_link();
    case 14:
        g_video_driver.exec_before[0] = g_video_driver.exec_fct[0];
        g_video_driver.exec_before[1] = g_video_driver.exec_fct[1];
        g_video_driver.exec_fct[0] = arg_signed(3);
        g_video_driver.exec_fct[1] = arg_signed(4);
        if (g_log_level >= LOG_TRACE) log_print(LOG_TRACE, "DC_Exec %d %d", arg_signed(3), arg_signed(4));
        return 0;
    case 15:
    case 19:
        if (fn == 19) g_cpu.d[0] = 0;
        if (g_log_level >= LOG_TRACE) log_print(LOG_TRACE, "DC fn %x (%d) ignored", fn, arg_signed(3));
        return 0;
    case 16: return lct_rectangle(RectOp::CLEAR, true);
    case 17:
        g_video_driver.line_signal = arg_unsigned(3);
        g_video_driver.line_countdown = arg_signed(4);
        g_video_driver.line_signal_pid = static_cast<s32>(os9_current_pid());
        return 0;
    case 18:
        g_video_driver.line_countdown = -1;
        return 0;
    case 27: return lct_rectangle(RectOp::READ, false);
    case 28: return lct_rectangle(RectOp::WRITE, false);
    default:
        log_print(LOG_NORMAL, "DC function %x not implemented (d3=%d d4=%d d5=%d d6=%d d7=%d)", fn, arg_signed(3),
                  arg_signed(4), arg_signed(5), arg_signed(6), arg_signed(7));
        return 0;
    }
}

// ---------------------------------------------------------------------------
// Graphics cursor
// ---------------------------------------------------------------------------

u32 graphics_cursor() {
    const u32 fn = function_code();
    const u32 d3 = g_cpu.d[3];
    CursorState& c = g_video_driver.cursor;
    switch (fn) {
    case 0:
        c.x = high_signed(d3);
        c.y = static_cast<s16>(d3);
        break;
    case 1: c.shown = 1; break;
    case 2: c.shown = 0; break;
    case 3: {
        c.hot_x = high_signed(d3);
        c.hot_y = static_cast<s16>(d3);
        c.resolution = static_cast<s32>(arg_unsigned(5));
        c.width = high_signed(g_cpu.d[4]);
        c.rows = arg_signed(4) < 32 ? arg_signed(4) : 32;
        // Each pattern row is W words wide; only its first 16 pixels are kept.
        const s32 words = (c.width + 15) / 16;
        for (s32 i = 0; i < c.rows; i++)
            c.pattern[i] = words ? mem_read16(g_cpu.a[0] + static_cast<u32>(i * words * 2)) : 0;
        break;
    }
    case 4: c.colour = d3; break;
    case 5:
        c.origin_x = high_signed(d3);
        c.origin_y = static_cast<s16>(d3);
        break;
    case 6: c.blink = static_cast<s32>(d3 & 0xFFFF); break;
    default: break;
    }
    if (g_log_level >= LOG_TRACE) log_print(LOG_TRACE, "GC fn %x d3=%08x", fn, d3);
    return 0;
}

}  // namespace

const FctRecord* video_fct(s32 id) { return id < 0 ? nullptr : fct_slot(static_cast<u32>(id)); }
const LctRecord* video_lct(s32 id) { return id < 0 ? nullptr : lct_slot(static_cast<u32>(id)); }

void video_driver_reset() {
    for (FctRecord& f : g_video_driver.fct) f = FctRecord{};
    for (LctRecord& l : g_video_driver.lct) l = LctRecord{};
    g_video_driver.exec_fct[0] = g_video_driver.exec_fct[1] = 0;
    g_video_driver.exec_before[0] = g_video_driver.exec_before[1] = 0;
    g_video_driver.line_signal = 0;
    g_video_driver.line_countdown = -1;
    g_video_driver.line_signal_pid = 1;
    g_video_driver.cursor = CursorState{};
}

void video_write_lct(u32 lct_id, s32 line, s32 column, u32 instruction) {
    LctRecord* l = lct_slot(lct_id);
    if (!l || !inside(line, l->lines) || !inside(column, LCT_COLUMNS)) return;
    l->instructions[static_cast<size_t>(line) * LCT_COLUMNS + column] = instruction;
}

u32 video_setstat(u16 code) {
    switch (code) {
    case SS_DC: return display_control();
    case SS_GC: return graphics_cursor();
    case SS_PT: return video_ptr_setstat(code);
    default:
        log_print(LOG_NORMAL, "UCM setstat %x fn %x not implemented", code, function_code());
        return E_UNKSVC;
    }
}

u32 video_getstat(u16 code) {
    if (code == SS_PT) {
        if (function_code() == 0) return video_ptr_getstat(code);
        log_print(LOG_NORMAL, "PTR getstat %x fn %x", code, function_code());
        return E_UNKSVC;
    }
    if (code == SS_DC && function_code() == 3) return read_fct_instruction();
    log_print(LOG_NORMAL, "UCM getstat %x fn %x not implemented", code, function_code());
    return E_UNKSVC;
}
