// Sprite interpolation: the records of the sprite draws, the flip test at
// line 0, the in-between picture and the background scroll.
#include "host/interpolation/interpolation.h"

#include <cstring>

#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/os9/ext.h"
#include "runtime/os9/os9.h"

// The 18 draw sites: kinds 1, 2 and 4-9 have a pair of sites (even and odd
// destination), kinds 0 and 3 one site that always draws at an even x.
const SpriteHookTable SPRITE_HOOKS = {{
    // address   kind variant flag
    {0x1050EA, 0, 0, 0},
    {0x105396, 1, 0, 1},
    {0x1053A8, 1, 1, 1},
    {0x1057CE, 2, 0, 1},
    {0x1057DA, 2, 1, 1},
    {0x105838, 3, 0, 0},
    {0x105A30, 4, 0, 1},
    {0x105A3C, 4, 1, 1},
    {0x105B6C, 5, 0, 1},
    {0x105B78, 5, 1, 1},
    {0x105D70, 6, 0, 1},
    {0x105D7C, 6, 1, 1},
    {0x1066C6, 7, 0, 1},
    {0x1066D2, 7, 1, 1},
    {0x106848, 8, 0, 1},
    {0x106854, 8, 1, 1},
    {0x106954, 9, 0, 1},
    {0x106960, 9, 1, 1},
}};

InterpolationState g_ipol;

namespace {

InterpolationState s_saved;    // the block set aside around run-ahead
bool s_enabled = true;         // the switch; outside the block
bool s_rendering = false;      // guest routines of ours are running: record nothing
bool s_refusal_logged[2] = {};  // each kind of refused routine address is logged once
bool s_stuck_routine_logged = false;  // so is a routine given up for running too long

const SpriteHookRow* hook_row(u32 address) {
    for (const SpriteHookRow& row : SPRITE_HOOKS.rows)
        if (row.address == address) return &row;
    return nullptr;
}

// Rounds half away from zero: (v + 0.5) for v >= 0, (v - 0.5) otherwise,
// truncated.
s32 round_away(double v) { return static_cast<s32>(v >= 0 ? v + 0.5 : v - 0.5); }

// The routines run come from recorded registers, which nothing guarantees:
// only even addresses in memory the kernel has handed out (the modules, the
// data areas and heap blocks, where the game loads its sprite banks) are run,
// so that a bad record leaves a sprite uninterpolated instead of ending the
// run with a CPU exception.
bool routine_ok(u32 routine) {
    const bool odd = (routine & 1) != 0;
    if (!odd && os9_mem_handed_out(routine)) return true;
    if (!s_refusal_logged[odd]) {
        s_refusal_logged[odd] = true;
        log_print(LOG_NORMAL, "interp: sprite routine %06x is %s; its sprite is not interpolated", routine,
                  odd ? "at an odd address" : "outside the memory the kernel handed out");
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Recording
// ---------------------------------------------------------------------------

PageRecord* ipol_page_record(u32 page, bool create) {
    for (PageRecord& r : g_ipol.pages)
        if (r.base == page) return &r;
    if (!create) return nullptr;
    for (PageRecord& r : g_ipol.pages)
        if (r.base == 0) {
            std::memset(&r, 0, sizeof r);
            r.base = page;
            return &r;
        }
    return nullptr;
}

void ipol_record_draw(u32 guest_address) {
    if (!s_enabled || s_rendering) return;
    const SpriteHookRow* row = hook_row(guest_address);
    const u32 a6 = os9_main_static();
    if (!row || a6 == 0) return;
    const u32 page = mem_read32(a6 - IPOL_DRAW_PLANE_FROM_A6);
    const u32 offset = g_cpu.a[0] - page;
    // A page at 0 would look like a free record.
    if (page == 0 || offset >= IPOL_PAGE_BYTES) return;
    PageRecord* r = ipol_page_record(page, true);
    if (!r) return;
    if (r->shown) {
        r->shown = 0;
        r->count = 0;
    }
    if (r->count == IPOL_DRAWS) return;
    DrawEntry& e = r->draws[r->count++];
    e.key = row->kind << 24 | (g_cpu.a[1] & 0xFFFFFF);
    e.bank = g_cpu.a[5];
    e.x = offset % IPOL_LINE_BYTES;
    e.y = offset / IPOL_LINE_BYTES;
    e.flag = row->flag;
    e.erase = mem_read32(g_cpu.a[2] - 4);
    e.erase_offset = mem_read32(g_cpu.a[2] - 8) - page;
    std::memcpy(e.d, g_cpu.d, sizeof e.d);
    std::memcpy(e.a, g_cpu.a, sizeof e.a);
}

// ---------------------------------------------------------------------------
// The in-between picture
// ---------------------------------------------------------------------------

// Runs one sprite routine; false when it ran too long and was given up.
static bool run_routine(u32 routine, const u32 d[8], const u32 a[7]) {
    if (ext_call_guest_routine(routine, d, a) != EXT_RUN_ABANDONED) return true;
    if (!s_stuck_routine_logged) {
        s_stuck_routine_logged = true;
        log_print(LOG_NORMAL, "interp: sprite routine %06x did not return within %lld counts; the in-between picture is dropped",
                  routine, static_cast<long long>(EXT_RUN_LIMIT));
    }
    return false;
}

bool ipol_render_sprites(u32 page, double t) {
    for (u32 i = 0; i < IPOL_PAGE_BYTES; i++) mem_write8(IPOL_COPY + i, mem_read8(page + i));  // wraps as the bus does
    const PageRecord& shown = g_ipol.shown;
    const PageRecord& prev = g_ipol.previous;
    const u32 a6 = os9_main_static();

    // Where each sprite goes and with which routine; an entry whose routines
    // cannot be run stays as the page has it (neither erased nor redrawn).
    struct Plan {
        bool run;
        u32 destination;
        u32 routine;
    };
    Plan plan[IPOL_DRAWS];
    for (int i = 0; i < shown.count; i++) {
        const DrawEntry& e = shown.draws[i];
        s32 x = static_cast<s32>(e.x), y = static_cast<s32>(e.y);
        for (int j = 0; j < prev.count; j++) {
            const DrawEntry& p = prev.draws[j];
            if (p.key != e.key) continue;
            const s32 px = static_cast<s32>(p.x), py = static_cast<s32>(p.y);
            if (x - px <= IPOL_MATCH_DISTANCE && px - x <= IPOL_MATCH_DISTANCE && y - py <= IPOL_MATCH_DISTANCE &&
                py - y <= IPOL_MATCH_DISTANCE) {
                // The step is rounded, not the place: a sprite moving left
                // or up lands as far from its old place as one moving right
                // or down, and at t = 1 exactly where it is now.
                x = px + round_away((x - px) * t);
                y = py + round_away((y - py) * t);
            }
            break;
        }
        const u32 column = e.flag ? static_cast<u32>(x) : static_cast<u32>(x) & ~1u;
        plan[i].destination = IPOL_COPY + static_cast<u32>(y) * IPOL_LINE_BYTES + column;
        plan[i].routine = e.bank + mem_read32(e.bank + 4 * (column & 1));
        const bool erases = e.erase_offset < IPOL_PAGE_BYTES;
        plan[i].run = (!erases || routine_ok(e.erase)) && routine_ok(plan[i].routine);
    }

    // A routine given up ends the picture: the rest is not run.
    s_rendering = true;
    bool complete = true;
    // Erase every sprite of the shown page on the copy.
    for (int i = 0; complete && i < shown.count; i++) {
        const DrawEntry& e = shown.draws[i];
        if (!plan[i].run || e.erase_offset >= IPOL_PAGE_BYTES) continue;
        const u32 d[8] = {};
        const u32 a[7] = {IPOL_COPY + e.erase_offset, 0, e.erase, 0, 0, 0, a6};
        complete = run_routine(e.erase, d, a);
    }
    // Draw each again at its in-between place.
    for (int i = 0; complete && i < shown.count; i++) {
        const DrawEntry& e = shown.draws[i];
        if (!plan[i].run) continue;
        u32 d[8], a[7];
        std::memcpy(d, e.d, sizeof d);
        std::memcpy(a, e.a, sizeof a);
        a[0] = plan[i].destination;
        a[5] = plan[i].routine;
        // D0 follows the destination only where the game passed the even
        // destination in it; any other value is the routine's own argument.
        if (e.d[0] == ((page + e.y * IPOL_LINE_BYTES + e.x) & ~1u)) d[0] = plan[i].destination & ~1u;
        complete = run_routine(plan[i].routine, d, a);
    }
    s_rendering = false;
    return complete;
}

// ---------------------------------------------------------------------------
// Display starts
// ---------------------------------------------------------------------------

// The base of the recorded page that holds `address` (the last such record
// in table order), or 0.
static u32 page_holding(u32 address) {
    u32 page = 0;
    for (const PageRecord& r : g_ipol.pages)
        if (r.base != 0 && address - r.base < IPOL_PAGE_BYTES) page = r.base;
    return page;
}

// Line 0 of the page plane: the flip test, then the in-between picture.
static void page_plane_line0(int plane, u32 page, int render) {
    InterpolationState& s = g_ipol;
    s.page_plane = plane + 1;
    PageRecord* r = ipol_page_record(page, false);
    if (s.shown.base != page || !r->shown) {
        s.previous = s.shown;
        s.shown = *r;
        r->shown = 1;
        s.previous_flip = s.last_flip;
        s.interval = s.field_count - s.last_flip;
        s.last_flip = s.field_count;
        std::memcpy(s.flip_starts, s.prev_starts, sizeof s.flip_starts);
        s.shown.base = page;
    }
    const s32 k = s.field_count - s.last_flip;
    if (s_enabled && render && s.previous.count > 0 && s.interval >= IPOL_MIN_INTERVAL &&
        s.interval <= IPOL_MAX_INTERVAL && k < s.interval - 1) {
        s.valid = 1;
        s.t = static_cast<double>(k + 1) / s.interval;
        if (g_log_level >= LOG_TRACE)
            log_print(LOG_TRACE, "interp: page %06x frame %d j %d sprites %d/%d", page, s.interval, k, s.shown.count,
                  s.previous.count);
        if (!ipol_render_sprites(page, s.t)) {
            s.valid = 0;
            return;
        }
        s.lower = page;
        s.upper = page + IPOL_PAGE_BYTES;
        s.offset = IPOL_COPY - page;
    }
}

// Any other plane while an in-between picture is shown: its scroll moves
// the same part of the way, in whole lines.
static u32 scroll_line(int plane, int line, u32 address) {
    const InterpolationState& s = g_ipol;
    const u32 prev = s.flip_starts[plane][line];
    if (g_log_level >= LOG_TRACE)
        log_print(LOG_TRACE, "interp bg: plane %d line %d prev %06x cur %06x t %.2f", plane, line, prev, address, s.t);
    const s32 d = static_cast<s32>(address - prev);
    if (prev == 0 || d == 0) return address;
    const s32 q = d / static_cast<s32>(IPOL_LINE_BYTES);
    if (q * static_cast<s32>(IPOL_LINE_BYTES) != d || d < -IPOL_SCROLL_LIMIT || d > IPOL_SCROLL_LIMIT) return address;
    return prev + static_cast<u32>(round_away(q * s.t)) * IPOL_LINE_BYTES;
}

u32 ipol_on_display_start(int plane, int line, u32 address, int render) {
    if (line < 0 || line >= IPOL_LINES || plane < 0 || plane > 1) return address;
    InterpolationState& s = g_ipol;
    s.starts[plane][line] = address;
    if (line == 0) {
        const u32 page = page_holding(address);
        if (page != 0 && (s.page_plane == 0 || s.page_plane == plane + 1)) {
            page_plane_line0(plane, page, render);
            return address;
        }
    }
    if (s.valid && s.page_plane != plane + 1) return scroll_line(plane, line, address);
    return address;
}

ReadWindow ipol_display_start(int plane) {
    if (g_ipol.valid && g_ipol.page_plane == plane + 1) return ReadWindow{g_ipol.lower, g_ipol.upper, g_ipol.offset};
    return ReadWindow{};
}

// ---------------------------------------------------------------------------
// Fields, run-ahead and the switch
// ---------------------------------------------------------------------------

void ipol_end_field() {
    InterpolationState& s = g_ipol;
    s.field_count++;
    std::memcpy(s.prev_starts, s.starts, sizeof s.prev_starts);
    std::memset(s.starts, 0, sizeof s.starts);
    s.valid = 0;
    s.lower = 0;
    s.upper = 0;
}

void ipol_save_records() { s_saved = g_ipol; }

void ipol_restore_records() { g_ipol = s_saved; }

void ipol_clear_records() { std::memset(&g_ipol, 0, sizeof g_ipol); }

bool ipol_enabled() { return s_enabled; }

bool ipol_toggle() {
    s_enabled = !s_enabled;
    return s_enabled;
}

bool ipol_render_hidden() { return false; }
