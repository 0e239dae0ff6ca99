// The explosion's compiled sprites, frames 1 to 7 (guest 0x111B74 to
// 0x113ECF): each frame's draw for an even destination followed by its
// erase, in the 36 x 36 cell the dying state draws at the object's place.
// The explosion bank (GuestDataArea.explosion_bank) names them; the set has
// no odd draws, its erases nevertheless cover the odd placement.
//
// The pixels are the module's: every routine is one block of its
// instruction count that the sprite runner replays (sprite_figures.cpp
// holds the figures each must show). Frame 7's erase and frame 8 are in
// explosion_last.cpp.
#include "guest/sprites/sprite_runner.h"

// func_111b74: frame 1, a 17 x 16 fireball at cell (10, 10); no code shows it (the bank's entry 0).
#define FUNC_111B74_BLOCKS(ENTRY, BLOCK) ENTRY(0x111B74, 85)
GUEST_FUNCTION(func_111b74, FUNC_111B74_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_111B74_BLOCKS);
AT(0x111B74)
    SPRITE_RUN(0x111B74);
}

// func_111d22: frame 1's erase, 16 rows.
#define FUNC_111D22_BLOCKS(ENTRY, BLOCK) ENTRY(0x111D22, 17)
GUEST_FUNCTION(func_111d22, FUNC_111D22_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_111D22_BLOCKS);
AT(0x111D22)
    SPRITE_RUN(0x111D22);
}

// func_111d84: frame 2, 23 x 21 at (7, 7).
#define FUNC_111D84_BLOCKS(ENTRY, BLOCK) ENTRY(0x111D84, 142)
GUEST_FUNCTION(func_111d84, FUNC_111D84_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_111D84_BLOCKS);
AT(0x111D84)
    SPRITE_RUN(0x111D84);
}

// func_112064: frame 2's erase, 21 rows.
#define FUNC_112064_BLOCKS(ENTRY, BLOCK) ENTRY(0x112064, 22)
GUEST_FUNCTION(func_112064, FUNC_112064_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_112064_BLOCKS);
AT(0x112064)
    SPRITE_RUN(0x112064);
}

// func_1120e4: frame 3, 30 x 27 at (3, 4).
#define FUNC_1120E4_BLOCKS(ENTRY, BLOCK) ENTRY(0x1120E4, 209)
GUEST_FUNCTION(func_1120e4, FUNC_1120E4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1120E4_BLOCKS);
AT(0x1120E4)
    SPRITE_RUN(0x1120E4);
}

// func_112554: frame 3's erase, 27 rows.
#define FUNC_112554_BLOCKS(ENTRY, BLOCK) ENTRY(0x112554, 28)
GUEST_FUNCTION(func_112554, FUNC_112554_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_112554_BLOCKS);
AT(0x112554)
    SPRITE_RUN(0x112554);
}

// func_1125f8: frame 4, 32 x 30 at (2, 2).
#define FUNC_1125F8_BLOCKS(ENTRY, BLOCK) ENTRY(0x1125F8, 243)
GUEST_FUNCTION(func_1125f8, FUNC_1125F8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1125F8_BLOCKS);
AT(0x1125F8)
    SPRITE_RUN(0x1125F8);
}

// func_112b28: frame 4's erase, 30 rows.
#define FUNC_112B28_BLOCKS(ENTRY, BLOCK) ENTRY(0x112B28, 31)
GUEST_FUNCTION(func_112b28, FUNC_112B28_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_112B28_BLOCKS);
AT(0x112B28)
    SPRITE_RUN(0x112B28);
}

// func_112bde: frame 5, 34 x 32 at (1, 1).
#define FUNC_112BDE_BLOCKS(ENTRY, BLOCK) ENTRY(0x112BDE, 265)
GUEST_FUNCTION(func_112bde, FUNC_112BDE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_112BDE_BLOCKS);
AT(0x112BDE)
    SPRITE_RUN(0x112BDE);
}

// func_11317e: frame 5's erase, 32 rows.
#define FUNC_11317E_BLOCKS(ENTRY, BLOCK) ENTRY(0x11317E, 33)
GUEST_FUNCTION(func_11317e, FUNC_11317E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11317E_BLOCKS);
AT(0x11317E)
    SPRITE_RUN(0x11317E);
}

// func_113240: frame 6, 34 x 33 at (1, 1).
#define FUNC_113240_BLOCKS(ENTRY, BLOCK) ENTRY(0x113240, 291)
GUEST_FUNCTION(func_113240, FUNC_113240_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_113240_BLOCKS);
AT(0x113240)
    SPRITE_RUN(0x113240);
}

// func_11386a: frame 6's erase, 33 rows.
#define FUNC_11386A_BLOCKS(ENTRY, BLOCK) ENTRY(0x11386A, 34)
GUEST_FUNCTION(func_11386a, FUNC_11386A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11386A_BLOCKS);
AT(0x11386A)
    SPRITE_RUN(0x11386A);
}

// func_113932: frame 7, 33 x 33 at (2, 2); its erase is func_113ed0 (explosion_last.cpp).
#define FUNC_113932_BLOCKS(ENTRY, BLOCK) ENTRY(0x113932, 266)
GUEST_FUNCTION(func_113932, FUNC_113932_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_113932_BLOCKS);
AT(0x113932)
    SPRITE_RUN(0x113932);
}
