// The field renderer: once per video field it moves the pointer, runs the
// field control table of each plane, then for each of the 240 lines the
// current line of each plane's line control tables, decodes both planes and
// composes the line; then it marks line_event, sends the line signal, draws
// the cursor and hands the frame to the host.
//
// Display control instructions (opcode = bits 24-31, data = bits 0-23); the
// "own plane" is the plane whose program runs the instruction:
//
//   0x10        no-op
//   0x20-0x2F   link to (LCT bits 12-23, line bits 0-11); only in LCT columns
//   0x40-0x4F   own display start := data
//   0x60-0x6F   display interrupt
//   0x78-0x7F   own display parameters := data
//   0x80-0xBF   CLUT[own bank x 64 + opcode - 0x80] := data
//   0xC0-0xC2   coding methods, transparency control, plane order (plane A's program only)
//   0xC3        own CLUT bank := data & 3
//   0xC4 0xC6   transparent colour A / B       0xC7 0xC9   mask colour A / B
//   0xCA 0xCB   DYUV start value A / B         0xD0-0xD7   region control entries
//   0xD8        backdrop := data & 0xF         0xD9 0xDA   mosaic A / B (factor & 0xFF, enable bit 23)
//   0xDB 0xDC   contribution factor A / B := data & 0x3F
//   anything else does nothing.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/interpolation/interpolation.h"
#include "host/log.h"
#include "host/main_loop.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/video.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/timer.h"

VideoRegisters g_video_regs;
VideoField g_video_field;
int g_video_dump_field = -1;

static u32 s_frame[FRAME_WIDTH * FRAME_HEIGHT];
u32* g_frame_buffer = s_frame;

namespace {

constexpr u32 FACTOR_FULL = 63;
constexpr size_t DUMP_LIST_MAX = 1900;  // characters of an FCT's instruction list in the dump

bool is_link(u32 instruction) { return (instruction >> 28) == 2; }

// Plane A's or B's program: its FCT from index 0, then the FCT's link to its
// first LCT line. The FCT is looked up again for every instruction, since
// the interpolation may run guest code inside a display-start instruction.
void run_fct(int plane) {
    const s32 id = g_video_driver.exec_fct[plane];
    for (s32 i = 0;; i++) {
        const FctRecord* f = video_fct(id);
        if (!f) return;
        if (i >= f->length) {
            g_video_field.link_lct[plane] = f->link_lct;
            g_video_field.link_line[plane] = f->link_line;
            return;
        }
        video_exec_instruction(plane, f->instructions[i]);
    }
}

// The plane's current LCT line: all eight columns run, a link among them
// names the next line (the last link wins); without one the next line is
// the one below.
void run_lct_line(int plane) {
    const s32 id = g_video_field.link_lct[plane];
    const s32 line = g_video_field.link_line[plane];
    if (!video_lct(id)) return;
    s32 next_id = id;
    s32 next_line = line + 1;
    for (int c = 0; c < LCT_COLUMNS; c++) {
        const LctRecord* l = video_lct(id);
        if (!l || line < 0 || line >= l->lines) break;
        const u32 instruction = l->instructions[static_cast<size_t>(line) * LCT_COLUMNS + c];
        if (is_link(instruction)) {
            next_id = static_cast<s32>((instruction >> 12) & 0xFFF);
            next_line = static_cast<s32>(instruction & 0xFFF);
        } else {
            video_exec_instruction(plane, instruction);
        }
    }
    g_video_field.link_lct[plane] = next_id;
    g_video_field.link_line[plane] = next_line;
}

// Counts the field's display interrupts against the armed line signal: it
// goes out once, at the (count + 1)-th interrupt since it was armed.
void line_signal_step() {
    VideoDriver& d = g_video_driver;
    for (s32 n = g_video_regs.interrupts; n > 0; n--) {
        if (d.line_countdown < 0) return;
        if (d.line_countdown == 0) {
            d.line_countdown = -1;
            os9_queue_signal(static_cast<u32>(d.line_signal_pid), d.line_signal);
        } else {
            d.line_countdown--;
        }
    }
}

}  // namespace

void video_init() {
    std::memset(s_frame, 0, sizeof s_frame);
    g_video_regs = VideoRegisters{};
    g_video_regs.plane[0].factor = FACTOR_FULL;
    g_video_regs.plane[1].factor = FACTOR_FULL;
    g_video_field = VideoField{};
    g_video_field.line = -1;
    video_driver_reset();
    video_pointer_reset();
    g_timer_hooks.video_render_field = video_render_field;
}

void video_set_render_flag(bool render) { g_field_render = render ? 1 : 0; }

void video_exec_instruction(int plane, u32 instruction) {
    const u32 op = instruction >> 24;
    const u32 data = instruction & 0xFFFFFF;
    DisplayRegisters& r = g_video_regs.display;
    PlaneState& own = g_video_regs.plane[plane];
    PlaneState& a = g_video_regs.plane[0];
    PlaneState& b = g_video_regs.plane[1];
    if (op >= 0x40 && op <= 0x4F) {
        own.display_start = ipol_on_display_start(plane, g_video_field.line, data, g_field_render);
        own.start_loaded = 1;
    } else if (op >= 0x60 && op <= 0x6F) {
        g_video_regs.interrupts++;
    } else if (op >= 0x78 && op <= 0x7F) {
        own.display_params = data;
    } else if (op >= 0x80 && op <= 0xBF) {
        r.clut[own.clut_bank * 64 + (op - 0x80)] = data;
    } else {
        switch (op) {
        case 0xC0: if (plane == 0) r.coding = data; break;
        case 0xC1: if (plane == 0) r.transparency = data; break;
        case 0xC2: if (plane == 0) r.plane_order = data; break;
        case 0xC3: own.clut_bank = data & 3; break;
        case 0xC4: a.transparent_colour = data; break;
        case 0xC6: b.transparent_colour = data; break;
        case 0xC7: a.mask_colour = data; break;
        case 0xC9: b.mask_colour = data; break;
        case 0xCA: a.dyuv_start = data; break;
        case 0xCB: b.dyuv_start = data; break;
        case 0xD0: case 0xD1: case 0xD2: case 0xD3:
        case 0xD4: case 0xD5: case 0xD6: case 0xD7: r.region[op - 0xD0] = data; break;
        case 0xD8: r.backdrop = data & 0xF; break;
        case 0xD9:
        case 0xDA: {
            PlaneState& m = op == 0xD9 ? a : b;
            m.mosaic_factor = data & 0xFF;
            m.mosaic_enable = (data >> 23) & 1;
            break;
        }
        case 0xDB: a.factor = data & 0x3F; break;
        case 0xDC: b.factor = data & 0x3F; break;
        default: break;  // no-ops, links in an FCT and opcodes the device does not serve
        }
    }
}

void video_render_field(s64) {
    VideoField& f = g_video_field;
    video_pointer_step();

    g_video_regs.interrupts = 0;
    f.link_lct[0] = f.link_lct[1] = 0;
    f.link_line[0] = f.link_line[1] = 0;
    f.line = -1;
    g_video_regs.plane[0].start_loaded = 0;
    run_fct(0);
    g_video_regs.plane[1].start_loaded = 0;
    run_fct(1);

    // An Exec id names the field active even when its FCT is gone.
    const bool active = g_video_driver.exec_fct[0] > 0 || g_video_driver.exec_fct[1] > 0;
    for (int line = 0; line < FRAME_HEIGHT; line++) {
        f.line = line;
        run_lct_line(0);
        run_lct_line(1);
        if (line == 0) {
            f.window[0] = ipol_display_start(0);
            f.window[1] = ipol_display_start(1);
        }
        if (!active) {
            std::memset(g_frame_buffer + line * FRAME_WIDTH, 0, FRAME_WIDTH * sizeof(u32));
            continue;
        }
        // An RGB555 plane B takes its high bytes from the plane A line that
        // belongs to this line, before plane A's own decode moves past it.
        f.rgb555_high_start = g_video_regs.plane[0].display_start;
        video_decode_line(0);
        video_decode_line(1);
        if (g_field_render) video_compose_line(line);
    }

    os9_line_event_set();
    line_signal_step();
    if (g_video_dump_field >= 0 && f.field_count == static_cast<u32>(g_video_dump_field)) video_dump_state();
    f.field_count++;
    if (g_field_render) video_draw_cursor();
    host_on_field_frame(g_frame_buffer, FRAME_WIDTH, FRAME_HEIGHT);
}

// ---------------------------------------------------------------------------
// State dump
// ---------------------------------------------------------------------------

static void dump_plane_program(int plane) {
    const s32 id = g_video_driver.exec_fct[plane];
    const FctRecord* f = video_fct(id);
    if (!f) return;
    std::string list;
    char item[32];
    for (s32 i = 0; i < f->length && list.size() < DUMP_LIST_MAX; i++) {
        if (f->instructions[i] == DC_NOP) continue;
        std::snprintf(item, sizeof item, " %d:%08x", i, f->instructions[i]);
        list += item;
    }
    log_print(LOG_NORMAL, " FCT %d (plane %d, len %d, lct %d line %d):%s", id, plane, f->length, f->link_lct,
              f->link_line, list.c_str());
    const LctRecord* l = video_lct(f->link_lct);
    if (!l) return;
    for (s32 line = 0; line < l->lines; line++) {
        std::string row;
        for (int c = 0; c < LCT_COLUMNS; c++) {
            const u32 ins = l->instructions[static_cast<size_t>(line) * LCT_COLUMNS + c];
            if (ins == DC_NOP) continue;
            std::snprintf(item, sizeof item, " %08x", ins);
            row += item;
        }
        if (!row.empty()) log_print(LOG_NORMAL, "  LCT %d line %d:%s", f->link_lct, line, row.c_str());
    }
}

void video_dump_state() {
    const DisplayRegisters& r = g_video_regs.display;
    log_print(LOG_NORMAL, "=== video state at field %u: exec %d %d icm %06x tcr %06x porder %06x backdrop %x",
              g_video_field.field_count, g_video_driver.exec_fct[0], g_video_driver.exec_fct[1], r.coding,
              r.transparency, r.plane_order, r.backdrop);
    dump_plane_program(0);
    dump_plane_program(1);
    for (int bank = 0; bank < 4; bank++) {
        std::string entries;
        char item[16];
        for (int i = 0; i < 64; i++) {
            std::snprintf(item, sizeof item, " %06x", r.clut[bank * 64 + i]);
            entries += item;
        }
        log_print(LOG_NORMAL, " CLUT bank %d:%s", bank, entries.c_str());
    }
    for (int p = 0; p < 2; p++) {
        const PlaneState& s = g_video_regs.plane[p];
        log_print(LOG_NORMAL, " plane %d: vsr %06x ddr %06x icf %d transp %06x mask %06x", p, s.display_start,
                  s.display_params, s.factor, s.transparent_colour, s.mask_colour);
    }
}
