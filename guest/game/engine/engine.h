// What the scene engine's routines share besides the data area: the module's
// tables they read in place and the plane geometry. The two display
// instructions of the play area's table, DC_NO_OPERATION and
// DC_DISPLAY_START, are the top level's (top_level.h).
#pragma once

#include "guest/game/top_level.h"
#include "guest/main_data_area.h"

// SceneTable: 24 signed longs, the handler of scene n at SCENE_TABLE +
// entry[n]; handlers return to SCENE_RETURN in the engine step.
constexpr u32 SCENE_TABLE = 0x10489E;
constexpr u32 SCENE_COUNT = 24;
constexpr u32 SCENE_RETURN = 0x10487E;

// StageTable: 26 entries of 4 bytes; a stage skip past the last wraps.
constexpr u32 STAGE_TABLE = 0x109AF0;
constexpr u32 STAGE_TABLE_END = 0x109B58;

// PowersOfTen: 100000, 10000, 1000, 100, 10, 1 in the module's code.
constexpr u32 POWERS_OF_TEN = 0x106F28;

// Planes: one CLUT index byte per pixel, 384-byte lines.
constexpr u32 PLANE_LINE = 384;
constexpr u32 DISPLAY_PLANE_BYTES = 0x19884;
constexpr u32 BACKGROUND_PLANE_BYTES = 0x1EC00;
