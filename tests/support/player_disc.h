// The player's own disc image, for the checks that only the game's real
// main module can answer (SK_GAME_IMAGE: the image's .cue or .bin). Without
// it those tests skip with PLAYER_DISC_SKIP as the reason.
#pragma once

#include <string>

inline constexpr const char* PLAYER_DISC_SKIP = "needs the player's disc image: SK_GAME_IMAGE=<its .cue or .bin>";

// SK_GAME_IMAGE, or null when it is not set.
const char* player_disc_image();

// Mounts `image`, copies CMDS/cdi_kelm into guest memory at 0x100000 (the
// main module's load address; guest RAM is allocated first) and unmounts.
// Empty on success, else what failed.
std::string load_main_module(const char* image);
