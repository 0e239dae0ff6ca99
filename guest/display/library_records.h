// The display library's own records, as big-endian offsets into guest
// memory: the DisplayObject with its state bits, the LineBand, the band-cell
// record, the PlaneBuffer and the PlaneSetupRequest that its set-up builds.
#pragma once

#include "runtime/cpu/types.h"

// ToolkitErrorCodes of the display library.
constexpr u32 DISPLAY_BAD_ARGUMENT = 0x2A01;  // a null or bad argument
constexpr u32 DISPLAY_NO_BAND = 0x2B01;       // no band holds the line
constexpr u32 DISPLAY_FOREIGN_BUFFER = 0x2B1E;   // the plane buffer belongs to another object
constexpr u32 DISPLAY_PLANE_B_REFUSED = 0x2B1F;  // coding 5 on plane B
constexpr u32 DISPLAY_PLANES_BUSY = 0x2B28;      // a plane list change or a band merge is running
constexpr u32 DISPLAY_COLUMN_TAKEN = 0x2B35;     // a column of the range is in use
constexpr u32 DISPLAY_CLUT_RANGE = 0x2B3C;       // a colour range past entry 255
constexpr u32 DISPLAY_NO_FREE_BLOCK = 0x2B50;    // the block pool is used up
constexpr u32 DISPLAY_NOT_A_BLOCK = 0x2B51;      // not the start of a pool block

// DisplayObject: a 94-byte header, then the LineBand pool, the UnitBitmap
// records, the LineAttributeMap (flag 0x0008) and the DisplayRequestBlock.
constexpr u32 OBJ_BANDS = 0;          // u32: head of the band list
constexpr u32 OBJ_FREE_BANDS = 4;     // u32: head of the free LineBand list
constexpr u32 OBJ_BLOCK = 8;          // u32: the DisplayRequestBlock
constexpr u32 OBJ_LAST_BUFFER = 12;   // u32: PlaneBuffer attached last
constexpr u32 OBJ_FIRST_BUFFER = 16;  // u32: PlaneBuffer attached first
constexpr u32 OBJ_LCTS = 24;          // 4 x u32: UnitBitmap records of LCT slots 0-3 (slot i on plane i & 1)
constexpr u32 OBJ_WORK_ENTRIES = 40;  // u32: first 16-byte entry of the work buffer
constexpr u32 OBJ_WORK_BUFFER = 44;   // u32: the work buffer (256 + 16 x entries bytes)
constexpr u32 OBJ_LINE_MAP = 48;      // u32: LineAttributeMap byte of line 0, or 0
constexpr u32 OBJ_HOOKS_ON = 52;      // u32: non-zero enables the optional hooks 6 and 7
constexpr u32 OBJ_NOTIFY = 56;        // u32: routine the commit completion reports to
constexpr u32 OBJ_NOTIFY_DATA = 60;   // u32
constexpr u32 OBJ_TOP_REQUEST = 64;   // u32: the second LineRequest (top)
constexpr u32 OBJ_BOTTOM_REQUEST = 68;  // u32: the first LineRequest (bottom)
constexpr u32 OBJ_STATE = 72;         // u32: state bits (high half) | creation flags (low half)
constexpr u32 OBJ_FCTS = 76;          // 4 x u16: FCT ids of slots 0-3, 0 = none
constexpr u32 OBJ_NOTIFY_MODE = 84;   // u16: 1 = call the notify routine, else post
constexpr u32 OBJ_BAND_CAPACITY = 86; // u16: LineBand nodes in the allocation
constexpr u32 OBJ_LINE_WIDTH = 88;    // u16
constexpr u32 OBJ_MODE = 90;          // u16: display mode last given to refresh
constexpr u32 OBJ_WORK_COUNT = 92;    // u8: entries of the work buffer
constexpr u32 OBJ_COUNTDOWN = 93;     // u8: completion countdown
constexpr u32 OBJECT_HEADER_SIZE = 94;

// Creation flags (low half of the state long).
constexpr u32 OBJF_FULL_RES = 0x0001;
constexpr u32 OBJF_FCT_PAIR_1 = 0x0002;
constexpr u32 OBJF_FOUR_LCTS = 0x0004;
constexpr u32 OBJF_LINE_MAP = 0x0008;
constexpr u32 OBJF_MESSAGES = 0x0010;
constexpr u32 OBJF_FOUR_LINES = 0x0020;
constexpr u32 OBJF_TOP_BAND = 0x0040;
constexpr u32 OBJF_REBUILD = 0x0080;
// State bits (high half).
constexpr u32 OBJS_CREATED = 0x01000000;
constexpr u32 OBJS_BANDS_BUILT = 0x02000000;
constexpr u32 OBJS_LINK_PENDING = 0x04000000;
constexpr u32 OBJS_COMMIT_PENDING = 0x08000000;
constexpr u32 OBJS_TOP_FIRED = 0x10000000;
constexpr u32 OBJS_PAIR_1 = 0x00010000;
constexpr u32 OBJS_LINKED = 0x00040000;
constexpr u32 OBJS_CHANGED = 0x00080000;
constexpr u32 OBJS_REBUILDING = 0x00200000;
constexpr u32 OBJS_PLANES_BUSY = 0x00400000;
constexpr u32 OBJS_COMMITTING = 0x00800000;

constexpr u32 LINE_MAP_SIZE = 600;    // lines -40 to 559
constexpr u32 LINE_MAP_LINE_0 = 40;
constexpr u8 LINE_MAP_FILL = 0x40;

// LineBand, 42 bytes.
constexpr u32 BAND_OWNER = 0;      // u32: the DisplayObject
constexpr u32 BAND_NEXT = 4;       // u32
constexpr u32 BAND_BUFFER_A = 8;   // u32: PlaneBuffer on plane A, 0 = none
constexpr u32 BAND_BUFFER_B = 12;  // u32
constexpr u32 BAND_UNITS_A = 16;   // u32: UnitBitmap record of the plane-A LCT
constexpr u32 BAND_UNITS_B = 20;   // u32
constexpr u32 BAND_CODING = 24;    // u32: coding-method word last built
constexpr u32 BAND_TRANSPARENCY = 28;  // u32: transparency-control word last built
constexpr u32 BAND_FIRST_LINE = 32;    // s16
constexpr u32 BAND_LINES = 34;         // s16
constexpr u32 BAND_LAST_PLANE = 36;    // u8
constexpr u32 BAND_ATTRIBUTE = 37;     // u8
constexpr u32 BAND_LCT_LINE_A = 38;    // s16
constexpr u32 BAND_LCT_LINE_B = 40;    // s16
constexpr u32 LINE_BAND_SIZE = 42;

// Band-cell record, 14 bytes (kept at LineTrigger +12).
constexpr u32 CELL_LCT = 0;     // u32: LCT id
constexpr u32 CELL_ROW = 4;     // s16
constexpr u32 CELL_COLUMN = 6;  // s16: always 7
constexpr u32 CELL_PLANE = 8;   // s16
constexpr u32 CELL_UNITS = 10;  // u32: the UnitBitmap record
constexpr u32 BAND_CELL_SIZE = 14;

// UnitBitmap record of an LCT: 24 bytes, then one unit byte per line (or
// per pair of lines), bit k = column k in use.
constexpr u32 UNITS_LCT = 0;        // u32: LCT id (-1 when the create failed)
constexpr u32 UNITS_LINES = 4;      // s16: lines of the LCT
constexpr u32 UNITS_PER_LINE = 6;   // u8: 1 = a unit byte per line, 0 = per pair
constexpr u32 UNITS_STATE = 7;      // u8: UNITS_CHANGED after a claim or a rebuild
constexpr u32 UNITS_PLANE = 8;      // u16
constexpr u32 UNITS_LINE_OFFSET = 12;  // s16: the band generator's line offset of a paired LCT
constexpr u32 UNITS_HALF = 14;      // u16: ((lines + 1) >> 1) + 1
constexpr u32 UNITS_BYTES = 16;     // u32: unit byte 0 (record + 24)
constexpr u32 UNIT_BITMAP_HEADER = 24;
constexpr u8 UNITS_CHANGED = 0x04;
constexpr u32 LCT_NOP = 0x10000000;  // the display-control no-operation
constexpr u32 LCT_DISPLAY_START = 0x40000000;  // | the 24-bit address
constexpr u32 LCT_LINE_COLUMNS = 8;

// DisplayBlockPool (the display library's DisplayControlArea at static
// 0x0FEA): count blocks of one size, then an in-use byte per block.
constexpr u32 POOL_BLOCKS = 0;   // u32: block 0 (pool + 16)
constexpr u32 POOL_COUNT = 4;    // u32
constexpr u32 POOL_SIZE = 8;     // u32: bytes per block
constexpr u32 POOL_IN_USE = 12;  // u32: in-use bytes (pool + 16 + count x size)
constexpr u32 POOL_HEADER = 16;

// PlaneBuffer, 116 bytes.
constexpr u32 PB_FORMAT = 0;        // u16: PlaneFormat
constexpr u32 PB_WIDTH = 2;         // u16
constexpr u32 PB_HEIGHT = 4;        // u16
constexpr u32 PB_LINE_BYTES = 6;    // u16
constexpr u32 PB_LINES = 8;         // u16
constexpr u32 PB_BITS = 10;         // u16: bits per pixel
constexpr u32 PB_IMAGE = 12;        // u32
constexpr u32 PB_TOP = 26;          // s16
constexpr u32 PB_RIGHT = 28;        // s16
constexpr u32 PB_BOTTOM = 30;       // s16
constexpr u32 PB_LINE_TABLE = 32;   // u32
constexpr u32 PB_IMAGE_2 = 36;      // u32
constexpr u32 PB_LINE_TABLE_2 = 40; // u32
constexpr u32 PB_DRIVER = 44;       // u32: PlaneDriverDescriptor
constexpr u32 PB_OWNER = 56;        // u32: the DisplayObject it is attached to
constexpr u32 PB_NEXT = 60;         // u32: attached after it (the one before it in the owner's list)
constexpr u32 PB_PREVIOUS = 64;     // u32: attached before it (the one after it in the owner's list)
constexpr u32 PB_IMAGE_SIZE = 76;   // u32
constexpr u32 PB_IMAGE_2_SIZE = 80; // u32
constexpr u32 PB_DYUV = 84;         // u32
constexpr u32 PB_PARAMETERS = 88;   // u32
constexpr u32 PB_TRANSPARENT = 92;  // u32
constexpr u32 PB_MASK = 96;         // u32
constexpr u32 PB_MOSAIC = 100;      // u32
constexpr u32 PB_DYUV_STARTS = 48;  // u32: 3 bytes (Y, U, V) per buffer line, 0 = none
constexpr u32 PB_NOTIFY = 68;         // u32: routine told when a band of it is built, 0 = none
constexpr u32 PB_NOTIFY_VALUE = 72;   // u32: the user value passed with it
constexpr u32 PB_PLANE = 104;       // u16
constexpr u32 PB_START_OFFSET = 106;  // s16: added to every line address
constexpr u32 PB_OFFSET = 108;        // s16: vertical offset of the lines it covers
constexpr u32 PB_CONTRIBUTION = 110;  // u16
constexpr u32 PB_TRANSPARENCY = 112;  // u16
constexpr u32 PB_LINES_COPY = 114;    // u16
constexpr u32 PLANE_BUFFER_SIZE = 116;

// PlaneFormat bits.
constexpr u32 PF_CODING = 0x000F;
constexpr u32 PF_FULL_WIDTH = 0x0030;
constexpr u32 PF_LINE_MODE = 0x00C0;
constexpr u32 PF_LINE_MODE_ONE = 0x0040;  // one line per requested line
constexpr u32 PF_LINE_MODE_DOUBLE = 0x00C0;
constexpr u32 PF_DRIVER_MEMORY = 0x0100;
constexpr u32 PF_TRANSPARENT = 0x0400;
constexpr u32 PF_SECOND_IMAGE = 0x1000;
constexpr u32 PF_INTERLEAVED = 0x8000;

// PlaneSetupRequest, 24 bytes on the set-up's stack.
constexpr u32 PSR_PLANE = 0;
constexpr u32 PSR_FORMAT = 4;
constexpr u32 PSR_WIDTH = 8;    // s32
constexpr u32 PSR_HEIGHT = 12;  // s32
constexpr u32 PSR_MIN_SIZE = 16;
constexpr u32 PSR_MIN_SIZE_2 = 20;
constexpr u32 PLANE_SETUP_REQUEST_SIZE = 24;
constexpr u32 PLANE_BLOCKS = 5;  // record, image, second image, line table, second line table

// PlaneDriverDescriptor fields copied by the driver-memory set-up.
constexpr u32 PDD_IMAGE = 4, PDD_LINE_TABLE = 8, PDD_IMAGE_SIZE = 12, PDD_IMAGE_2 = 126, PDD_LINE_TABLE_2 = 130,
              PDD_IMAGE_2_SIZE = 134;
