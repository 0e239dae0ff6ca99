// Sprite interpolation: records the sprites the game draws at the hooked draw
// sites and shows in-between pictures between page flips.
//
// The game draws into off-screen pages and flips to a new page only every few
// fields. Every sprite drawn into a page is recorded with the registers of its
// draw; at line 0 of each field the display start tells which page is shown
// and when it flipped. For the fields until the next flip the shown page is
// copied to spare guest memory (IPOL_COPY), every recorded sprite is erased
// there and drawn again part of the way between its place on the previous
// page and its new one, and the decoder reads the copy through the plane's
// read window. The other plane's scroll is moved part of the way as well. The
// game's own memory and timing never change.
#pragma once

#include "runtime/cpu/types.h"
#include "runtime/devices/video.h"

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------

constexpr u32 IPOL_COPY = 0xF10000;          // guest address of the in-between picture
constexpr u32 IPOL_PAGE_BYTES = 104'576;     // 272 lines of 384 bytes and 128 bytes more
constexpr u32 IPOL_LINE_BYTES = 384;         // one display line of a page
constexpr int IPOL_PAGES = 4;                // page records
constexpr int IPOL_DRAWS = 160;              // draws recorded per page
constexpr int IPOL_HOOK_ROWS = 18;           // sprite draw sites
constexpr int IPOL_LINES = 240;              // display lines of a field
constexpr int IPOL_MATCH_DISTANCE = 48;      // pixels a sprite may move and still be lerped
constexpr s32 IPOL_SCROLL_LIMIT = 9'216;     // 24 lines: larger scroll steps are shown as they are
constexpr int IPOL_MIN_INTERVAL = 2;         // flip intervals that interpolate
constexpr int IPOL_MAX_INTERVAL = 6;
constexpr u32 IPOL_DRAW_PLANE_FROM_A6 = 17'172;  // the game's page being drawn: the long at A6 - this

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

// One draw site of the object system.
struct SpriteHookRow {
    u32 address;  // guest address of the instruction that enters the draw routine
    u32 kind;     // routine kind 0-9: part of the record key
    u32 variant;  // 0 first, 1 second site of an even/odd pair (not used)
    u32 flag;     // 1: may be redrawn at an odd x; 0: always at an even x
};

struct SpriteHookTable {
    SpriteHookRow rows[IPOL_HOOK_ROWS];
};
extern const SpriteHookTable SPRITE_HOOKS;

// One recorded sprite draw (23 u32).
struct DrawEntry {
    u32 key;           // kind << 24 | low 24 bits of A1 (the object record)
    u32 bank;          // A5: the sprite's bank entry (draw even, draw odd, erase offsets)
    u32 x;             // (A0 - page) mod 384: the destination column
    u32 y;             // (A0 - page) / 384: the destination line
    u32 flag;          // the site's flag
    u32 erase;         // erase routine: the long at A2 - 4
    u32 erase_offset;  // the erase destination (long at A2 - 8) minus the page base
    u32 d[8];          // D0-D7 at the draw site
    u32 a[8];          // A0-A7 at the draw site
};

// The draws of one page (14,732 bytes).
struct PageRecord {
    u32 base;   // the page's guest address; 0 = free record
    s32 shown;  // 1 after the display showed it; the next draw starts a new set
    s32 count;  // draws recorded, at most IPOL_DRAWS
    DrawEntry draws[IPOL_DRAWS];
};

// The whole state, set aside and put back as one block around run-ahead.
struct InterpolationState {
    PageRecord pages[IPOL_PAGES];  // the pages being drawn
    PageRecord shown;              // the record of the page on screen, copied at the last flip
    PageRecord previous;           // the shown copy before the last flip
    s32 field_count;               // fields ended so far
    s32 last_flip;                 // field count at the last flip
    s32 previous_flip;             // field count at the flip before
    s32 interval;                  // fields between the last two flips
    s32 page_plane;                // 0 none yet, 1 plane A, 2 plane B: the plane showing the pages
    u32 starts[2][IPOL_LINES];       // this field's display starts, by plane and line
    u32 prev_starts[2][IPOL_LINES];  // the previous field's
    u32 flip_starts[2][IPOL_LINES];  // the previous field's as saved at the last flip
    u32 valid;                     // 1 while this field shows an in-between picture
    double t;                      // its fraction of the way from the previous page to the shown one
    u32 lower;                     // the page plane's read window: lower and upper bound, offset
    u32 upper;
    u32 offset;
};
static_assert(sizeof(DrawEntry) == 92 && sizeof(PageRecord) == 14'732 &&
              sizeof(InterpolationState) == 94'200);

// ---------------------------------------------------------------------------
// Recording
// ---------------------------------------------------------------------------

// Called by the native hook at a sprite draw site (`guest_address`), before
// the site's draw routine runs, with the draw's registers in g_cpu.
void ipol_record_draw(u32 guest_address);

// The record of the page at `page`: the first record with that base; else,
// with `create`, the first free record, cleared and given the base; else null.
PageRecord* ipol_page_record(u32 page, bool create);

// ---------------------------------------------------------------------------
// The video device's display starts
// ---------------------------------------------------------------------------

// Every display-start instruction: the display start the plane uses (the
// instruction's address unless interpolation shows an in-between picture).
u32 ipol_on_display_start(int plane, int line, u32 address, int render);

// After line 0's instructions: the plane's read window for the field (all
// zero when none applies).
ReadWindow ipol_display_start(int plane);

// Builds the in-between picture of `page` at IPOL_COPY, `t` of the way from
// the previous copy's sprites to the shown copy's. False when a sprite
// routine did not return and was given up (logged once): the picture is
// incomplete and must not be shown.
bool ipol_render_sprites(u32 page, double t);

// ---------------------------------------------------------------------------
// Fields and run-ahead
// ---------------------------------------------------------------------------

// The end of every video field (from host_on_field_frame).
void ipol_end_field();

// Set the whole interpolation state aside before hidden run-ahead fields, and
// put it back after the machine state is read back.
void ipol_save_records();
void ipol_restore_records();

// Forgets everything (after a save slot was loaded).
void ipol_clear_records();

// The switch (on at start): F7 and interpolation= in settings.ini.
bool ipol_enabled();
bool ipol_toggle();

// Whether a field that is not shown must still be rendered: never.
bool ipol_render_hidden();

// The state itself, for the tests.
extern InterpolationState g_ipol;
