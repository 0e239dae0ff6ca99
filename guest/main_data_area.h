// The main module's data area (CMDS/cdi_kelm): the words that its translated
// code shares, as displacements from A6.
//
// A6 points 0x8000 bytes into the process's data area for the whole run, so
// the variable at data offset d is at A6 + (d - 0x8000), and translated code
// addresses it the way the guest does, as -N(A6): mem_read32(A6 + DATA_ERRNO).
// The data area lives in guest memory; the kernel fills its initialised part
// from the module on the disc (the far-call slots, the ctype table) and
// relocates it. Nothing here is a copy of that data.
//
// Later translations add their words here, in data-offset order. Where the
// code of two parts of the game names a word differently, the other name
// follows in brackets at the end of its comment.
#pragma once

#include <iterator>

#include "guest/guest_function.h"
#include "guest/shared_records.h"

constexpr u32 DATA_A6_BIAS = 0x8000;     // A6 = data-area base + 0x8000
constexpr u32 DATA_STATIC_SIZE = 0x128B6;  // the static part; the stack lies above it

// The data-area offset d as a displacement from A6.
consteval s32 from_a6(u32 data_offset) {
    return static_cast<s32>(data_offset) - static_cast<s32>(DATA_A6_BIAS);
}

// ---------------------------------------------------------------------------
// C library words
// ---------------------------------------------------------------------------

constexpr s32 DATA_STACK_BASE = from_a6(0x0000);        // u32: A7 when the start-up set the stack words
constexpr s32 DATA_BREAK = from_a6(0x0004);             // u32: end of the static part (raised later)
constexpr s32 DATA_STACK_LOW = from_a6(0x0008);         // u32: lowest stack address the stack check accepted
constexpr s32 DATA_ERRNO = from_a6(0x000C);             // u32: errno
constexpr s32 DATA_MEMORY_SIZE = from_a6(0x0010);       // u32: memory size given at start (D6)
constexpr s32 DATA_MEMORY_SIZE_NOW = from_a6(0x0014);   // u32: the same, updated when the data area grows
constexpr s32 DATA_INHERITED_PATHS = from_a6(0x0018);   // u16: paths inherited (D3.w at start)
constexpr s32 DATA_START_A4 = from_a6(0x001A);          // u32: A4 at start (attribute bit 5 only)
constexpr s32 DATA_DISPLAY_OBJECT = from_a6(0x001E);     // u32: the game's DisplayObject
constexpr s32 DATA_PLANE_BUFFERS = from_a6(0x0022);      // 3 x u32: PlaneBuffers, two of plane A, one of plane B
constexpr s32 DATA_FRAME_NODE = from_a6(0x002E);         // u32: the frame node (a RequestNode)
constexpr s32 DATA_FRAME_ROUTINES = from_a6(0x0032);     // 5 x {u32 routine, u32 value}: frame-node presets
constexpr s32 DATA_PLAY_DISPLAY_FLAGS = from_a6(0x005A); // 2 x u16: paused picture dimmed; short play cycle
constexpr s32 DATA_DIM_REQUEST = from_a6(0x005E);        // u8: 0 none, 1 dim, other undim (menu idle timer)
constexpr s32 DATA_PLAY_LCTS = from_a6(0x0064);          // 4 x u32: fill line (first + 54), first line, LCT ids of planes A and B
constexpr s32 DATA_FRAME_CALLBACK = from_a6(0x0074);     // u32: the mode's frame routine, 0x100BA0 or 0x100F5A
constexpr s32 DATA_GRAPHICS_BUFFER = from_a6(0x0078);    // u32: 0x222E0-byte buffer, memory type 0x80
constexpr s32 DATA_SPRITE_BANK_BUFFER = from_a6(0x007C); // u32: 0x39DE-byte buffer, memory type 0x81
constexpr s32 DATA_LOAD_POINTER = from_a6(0x0080);       // u32: where the next data file is read to
constexpr s32 DATA_READ_POINTER = from_a6(0x0084);      // u32: its companion, reset with it
constexpr s32 DATA_PRIVATE_HEAP_AREA = from_a6(0x0088);  // 1024 bytes the game gives the private heap (private_heap)
constexpr u32 PRIVATE_HEAP_AREA_SIZE = 1024;
constexpr s32 DATA_PATHS_CD = from_a6(0x0488);           // u32: the CD path (music and real-time files)
constexpr s32 DATA_PATHS_AUDIO = from_a6(0x048C);        // u32: the audio path
constexpr s32 DATA_PATHS_VIDEO = from_a6(0x0494);        // u32: the game's video path
constexpr s32 DATA_INTRO_VIDEO_PATH = from_a6(0x0498);  // u32: the intro's video path (-1 after a failed open; never closed)
constexpr s32 DATA_INTRO_PARAMS = from_a6(0x049C);      // u32: the intro player's BumperParams block
constexpr s32 DATA_HIGHSCORE_PATH = from_a6(0x04A0);     // 64 bytes: the high-score file's path (highscore_path)
constexpr s32 DATA_STREAK_SAVE_AREA = from_a6(0x04E0);   // 5 x 240 bytes: the background under each letter-entry streak, 15 rows of 16
constexpr s32 DATA_SCORE_PLACE = from_a6(0x0990);        // s32: place of the new score, 0-7, or -1
constexpr s32 DATA_ENTRY_TRAIL_NEXT = from_a6(0x0994);  // u32: next ENTRY_TRAIL slot to write
constexpr s32 DATA_ENTRY_X = from_a6(0x0998);           // s16: letter-entry pointer x, plane pixels
constexpr s32 DATA_ENTRY_Y = from_a6(0x099A);           // s16: and y
constexpr s32 DATA_ENTRY_LATCH = from_a6(0x099C);       // u16: press latch of the letter-entry input step
constexpr s32 DATA_ENTRY_CELL = from_a6(0x099E);        // u16: byte offset of the next 18-pixel letter cell
constexpr s32 DATA_ENTRY_ROW = from_a6(0x09A0);         // u32: plane address of the first letter cell
constexpr s32 DATA_ENTRY_TEXT = from_a6(0x09A4);        // u32: next character byte of the text being typed
constexpr s32 DATA_PLAY_SWITCH_RING = from_a6(0x09A8);   // 32 ChannelSwitchRequest records of 6 bytes
constexpr s32 DATA_PLAY_BLOCK = from_a6(0x0A68);         // u32: current PlayControlBlock (0 = none)
constexpr s32 DATA_PLAY_OWNER_LISTS = from_a6(0x0A6C);   // 80 x u32: owner's first PlayBufferNode per slot
constexpr s32 DATA_PLAY_NEXT_NODE = from_a6(0x0BAC);     // 80 x u32: next node to hand to a list
constexpr s32 DATA_PLAY_FILL_NODE = from_a6(0x0CEC);     // 80 x u32: node the oldest unreported list fills
constexpr s32 DATA_PLAY_OWNER_TRIGGERS = from_a6(0x0E2C);    // u32: owner's trigger PlayEventNode queue
constexpr s32 DATA_PLAY_TRIGGERS = from_a6(0x0E30);          // u32: the running play's copy
constexpr s32 DATA_PLAY_OWNER_RECORD_ENDS = from_a6(0x0E34);  // u32: owner's record-end queue
constexpr s32 DATA_PLAY_RECORD_ENDS = from_a6(0x0E38);       // u32: the running play's copy
constexpr s32 DATA_PLAY_OLDEST_LIST = from_a6(0x0E3C);   // 80 x u32: oldest PlayControlList not yet handled
constexpr s32 DATA_PLAY_SHARED_BUFFER = from_a6(0x0F7C); // u32: shared buffer (0 = none)
constexpr s32 DATA_PLAY_BASE_CODE = from_a6(0x0F80);     // u16: signal code of slot 0
constexpr s32 DATA_PLAY_CODE = from_a6(0x0F82);          // u16: the block's signal code (base + 0x50)
constexpr s32 DATA_PLAY_ACTIVE = from_a6(0x0F84);        // byte: 1 while a play of the manager runs
constexpr s32 DATA_PLAY_SLOT_FLAGS = from_a6(0x0F85);    // 80 bytes: PLAY_SLOT_* bits per slot
constexpr s32 DATA_BAND_LOCK_SAVE = from_a6(0x0FD6);     // u32: CTX_LIST_LOCK as a band's cells were given back
constexpr s32 DATA_CSD_REVISION_TEXT = from_a6(0x0FDA);  // 16 bytes: the csd revision's value text (csd_revision_text)
constexpr u32 CSD_REVISION_TEXT_SIZE = 16;
constexpr s32 DATA_DISPLAY_AREA = from_a6(0x0FEA);       // u32: the DisplayControlArea (0 before the display opens) (display_block_pool)
constexpr s32 DATA_VIDEO_PATH = from_a6(0x1002);         // u32: VIDEO_PATH, the video device's path
constexpr s32 DATA_CSD_REVISION = from_a6(0x1006);       // u32: csd revision read at the display open, 0-9 (csd_revision)
constexpr s32 DATA_DISPLAY_MESSAGE = from_a6(0x100A);    // 5 x u32: DisplayMessageBlock
constexpr s32 DATA_QUEUE_EVENT_ID = from_a6(0x1022);     // u32: id of the message queue's event
constexpr s32 DATA_APP_JMPBUF = from_a6(0x1026);         // 60 bytes: setjmp buffer of the run routine
constexpr s32 DATA_CSD_LINE_BUFFER = from_a6(0x1066);    // 256 bytes: one line of the csd file
constexpr u32 CSD_LINE_BUFFER_SIZE = 256;
constexpr s32 DATA_LAUNCH_BUFFER_SIZE = from_a6(0x1166);  // u32
constexpr s32 DATA_PRINTF_WORK = from_a6(0x116A);       // PrintfWorkArea, to 0x1393 (below)
constexpr s32 DATA_FILES = from_a6(0x1394);             // GuestFile table: 32 records of 28 bytes
constexpr u32 GUEST_FILE_SIZE = 28;
constexpr u32 GUEST_FILE_COUNT = 32;
constexpr s32 DATA_HEAP_STATE = from_a6(0x1714);        // HeapState, first part, to 0x1727
constexpr s32 DATA_SYSMEM_CHUNK = from_a6(0x171C);      // u32: next free byte of the system-memory chunk
constexpr s32 DATA_SYSMEM_LEFT = from_a6(0x1720);       // u32: bytes left in that chunk
constexpr s32 DATA_SYSMEM_GRANTED = from_a6(0x1724);    // u32: size granted by the last F$SRqMem
constexpr s32 DATA_SIGNAL_WORD = from_a6(0x1728);       // u32 of the signal-handler routine
constexpr s32 DATA_MEMORY_TYPE_WORD = from_a6(0x172C);  // u32 of the memory-type request routine
constexpr s32 DATA_ENVIRON = from_a6(0x1734);           // u32: environment vector
constexpr s32 DATA_EFFECT_STATUS = from_a6(0x1738);     // SmStatusBlock of the sound effects (signal word at +2)
constexpr s32 DATA_MUSIC_STATUS = from_a6(0x173C);      // SmStatusBlock of the music: u16 status (non-zero once ended), u16
constexpr s32 DATA_SOUND_IDS = from_a6(0x1740);         // 10 x u32: sound-map ids; slots 0-2 at start, 3-9 per level
constexpr u32 SOUND_ID_SLOTS = 10;
constexpr s32 DATA_MUSIC_KIND = from_a6(0x1768);        // u32: 0 none, 1 track 1, 2 real-time play, 3 track 2
constexpr s32 DATA_MUSIC_RESTART = from_a6(0x176C);     // u32: non-zero: the next non-play frame starts track 2
constexpr s32 DATA_PICTURE_LOADED = from_a6(0x1770);    // u16: the start-up picture is in the graphics buffer (menu_graphics_loaded)
constexpr s32 DATA_MUSIC_FADE = from_a6(0x1772);        // u16: non-zero: send the attenuation after a fade step (sound_follows_fade)
constexpr s32 DATA_INTRO_ARGV = from_a6(0x17A6);        // u32[]: the intro's argument vector, 0-ended (initialised data)
constexpr s32 DATA_INTRO_PARAM_NAME = from_a6(0x17AE);  // u32: the intro parameter module's name (initialised data)
constexpr s32 DATA_PENDING_SCENE = from_a6(0x1808);     // u16: the scene the main menu goes to when its countdown ends
constexpr s32 DATA_PANEL_BUFFER = from_a6(0x180A);      // 3920 bytes: the menu strip's image, 5 rows of 784 (the strip twice)
constexpr s32 DATA_PANEL_SCROLL = from_a6(0x27AA);      // u16: the strip's scroll, 0-390 in steps of 2
constexpr s32 DATA_PANEL_CHAR_TIMER = from_a6(0x27AC);  // u16: strip steps left before the next character (4-1)
constexpr s32 DATA_PANEL_TEXT = from_a6(0x27AE);        // u32: the next byte of the strip's text
constexpr s32 DATA_CURSOR_ADDRESS = from_a6(0x27B2);    // u32: top left of the menu cursor's saved area (even), 0 none
constexpr s32 DATA_CURSOR_SAVE = from_a6(0x27B6);       // 168 bytes: the background under the cursor, 12 lines of 14
constexpr s32 DATA_PANEL_WRAPPED = from_a6(0x285E);     // u16: 1 once the strip's text has restarted, until it chooses
constexpr s32 DATA_EXIT_TIMER = from_a6(0x2860);        // u16: frames left on the exit screen
constexpr s32 DATA_BUTTON_LIT = from_a6(0x2862);        // s16: the menu button under the pointer, -1 none
constexpr s32 DATA_BUTTON_DRAWN = from_a6(0x2864);      // s16: the menu button drawn lit, -1 none
constexpr s32 DATA_IDLE_TIMER = from_a6(0x2866);        // u32: idle-dimmer calls left before the display dims
constexpr s32 DATA_IDLE_DIMMED = from_a6(0x286A);       // byte: 0xFF while the idle dimmer has dimmed the display
constexpr s32 DATA_STAR_SCRIPT = from_a6(0x286C);       // u32: the next record of the starfield's motion script
constexpr s32 DATA_STAR_FRAMES = from_a6(0x2870);       // u16: flips left in the current script record
constexpr s32 DATA_STAR_ACCEL = from_a6(0x2872);        // 3 x s16: x, y, z acceleration of the starfield
constexpr s32 DATA_STAR_VELOCITY = from_a6(0x2878);     // 3 x s16: x, y, z velocity
constexpr s32 DATA_STAR_POSITION = from_a6(0x287E);     // 3 x s16: x and y offset, z depth (0-16383)
constexpr s32 DATA_STAR_ERASE_LIST = from_a6(0x2884);   // u32: the star erase list replayed and refilled by the next flip
constexpr s32 DATA_STAR_ERASE_SPARE = from_a6(0x2888);  // u32: the other one
constexpr s32 DATA_STAR_ERASE_BUFFERS = from_a6(0x288C);  // 2 x 800 bytes: the two lists, 200 pixel addresses each
constexpr s32 DATA_STAR_POINTS = from_a6(0x2ECC);       // 2 x 200 {s16 x, s16 y}: the star points, stored twice
constexpr s32 DATA_STAR_SCALE = from_a6(0x350C);        // s16 entries: perspective scale; 203 computed, 207 read
constexpr s32 DATA_LINE_OFFSETS = from_a6(0x3808);      // 240 x u32: y x 384 for the plane lines 0-239
constexpr s32 DATA_SCREEN_TIMER = from_a6(0x3BCA);      // u16: frames left on a timed screen
constexpr s32 DATA_HIGHSCORES = from_a6(0x3BCC);        // HighScoreTable, 108 bytes: 8 x {score, name}, then slot 8
constexpr s32 DATA_CODE_SEED = from_a6(0x3C2C);         // u32: level-code seed, the first long of slot 8 of DATA_HIGHSCORES
constexpr s32 DATA_SCORE_FILE_OK = from_a6(0x3C38);     // u32: the high-score file may be used (highscore_file_ok)
constexpr s32 DATA_STREAK_RECORDS = from_a6(0x3C3C);    // 5 x {u32 plane address, u32 save buffer}: the streaks drawn last, oldest first
constexpr s32 DATA_ENTRY_TRAIL = from_a6(0x3C64);       // 25 x {s16 x, s16 y}: the letter-entry pointer trail
constexpr s32 DATA_ENTERED_CODE = from_a6(0x3CC8);      // 8 bytes: the level code typed (4 used, 0x28 = empty)
constexpr s32 DATA_LEVEL_CODES = from_a6(0x3CD0);       // 5 x 4 bytes: the level codes, letters 0-25
constexpr s32 DATA_ENTRY_IS_CODE = from_a6(0x3CE4);     // byte: 0xFF while the letter entry takes a level code
constexpr s32 DATA_ENTRY_CELL_LIMIT = from_a6(0x3CEA);  // u16: DATA_ENTRY_CELL of a full text, 144 or 72
constexpr s32 DATA_DRAW_PLANE = from_a6(0x3CEC);        // u32: image of the plane being drawn
constexpr s32 DATA_DISPLAY_PLANE = from_a6(0x3CF0);     // u32: image of the plane finished last
constexpr s32 DATA_BACKGROUND_PLANE = from_a6(0x3CF4);  // u32: image of plane B's buffer
constexpr s32 DATA_MODE_REQUEST = from_a6(0x3CF8);      // u32: mode switch asked for, 1-8 (0 none)
constexpr s32 DATA_STEP_FLAG = from_a6(0x3CFC);         // u32: non-zero: the next frame routine run switches
constexpr s32 DATA_TABLE_HOLD = from_a6(0x3D00);        // u32: non-zero: play leaves the LCT's table alone (display_table_skip)
constexpr s32 DATA_SAVED_C_REGS = from_a6(0x3D04);      // 15 x u32: D0-D7/A0-A6 of the frame callback during an engine step
constexpr s32 DATA_HUD_ADDRESS = from_a6(0x3D44);       // u32: background plane + 10414, where the score digits go
constexpr s32 DATA_POINTER_X = from_a6(0x3D48);         // s32: cursor x
constexpr s32 DATA_POINTER_Y = from_a6(0x3D4C);         // s32: cursor y
constexpr s32 DATA_ENTRY_PREV_X = from_a6(0x3D52);       // s16: letter-entry pointer x the frame before, plane pixels
constexpr s32 DATA_ENTRY_PREV_Y = from_a6(0x3D56);       // s16: and y
constexpr s32 DATA_PLAY_POINTER_BOUNDS = from_a6(0x3D58);  // 2 x u32: x minimum, x maximum in play (pointer_min_x, pointer_max_x)
constexpr s32 DATA_POINTER_STATUS = from_a6(0x3D60);    // 4 bytes: u16 0, u16 status; buttons in the low byte (bit 0, bit 1)
constexpr s32 DATA_SOUND_REQUEST = from_a6(0x3D64);     // u32: 1-based index into DATA_SOUND_IDS, 0 none
constexpr s32 DATA_EVENT_STATE = from_a6(0x3D68);       // u16: object system's state word, 100 at rest (sound_priority)
constexpr s32 DATA_EVENT_TIMER = from_a6(0x3D6A);       // u16: frames left for it (sound_hold)
constexpr s32 DATA_FADE_IN_REQUEST = from_a6(0x3D6C);   // u32: 0 none, 1 plane A, 2 both planes
constexpr s32 DATA_FADE_OUT_REQUEST = from_a6(0x3D70);  // u32: the same
constexpr s32 DATA_FADE_LEVEL = from_a6(0x3D74);        // s32: 0 black to 63 full picture
constexpr s32 DATA_FADE_ATTENUATION = from_a6(0x3D78);  // 4 x u8: music attenuation, 31 - level / 2 each (attenuation)
constexpr s32 DATA_PAUSE_STATE = from_a6(0x3D7C);       // u16: 0 running, 1 paused (button down), 2 paused, 3 resuming
constexpr s32 DATA_SAVED_POINTER = from_a6(0x3D7E);     // 2 x u32: x, y at the pause; x = 0 nothing to restore (saved_pointer_x, saved_pointer_y)
constexpr s32 DATA_DIM_DELAY = from_a6(0x3D86);         // u32: runs left before a paused picture dims (pause_timer)
constexpr s32 DATA_PLAYER_FLAG_BYTE = from_a6(0x3D8A);  // byte: flag byte of the effect handlers (shot_count)
constexpr s32 DATA_ERASE_WRITE = from_a6(0x3D8C);       // u32: next free entry of DATA_ERASE_LIST's list (erase_start)
constexpr s32 DATA_ERASE_BUFFERS = from_a6(0x3D90);     // 2 x 482 bytes: two EraseLists of 60 entries
constexpr u32 ERASE_BUFFER_BYTES = 482;
constexpr s32 DATA_ERASE_LIST = from_a6(0x4154);        // u32: the EraseList replayed and refilled this frame (erase_lists)
constexpr s32 DATA_ERASE_LIST_SPARE = from_a6(0x4158);  // u32: the other one
constexpr s32 DATA_FREE_SLOT = from_a6(0x415C);         // u32: where the free-record search starts
constexpr s32 DATA_OBJECTS = from_a6(0x4160);           // 60 x 32 bytes: ObjectRecord table, record 0 the player
constexpr s32 DATA_SHOT_LIST = from_a6(0x48E0);         // ShotList: u16 count, 18 ShotEntry records (guest/game/object_records.h)
constexpr s32 DATA_THREAT_LIST = from_a6(0x4972);       // ThreatList: u16 count, 60 ThreatEntry records
constexpr s32 DATA_SCRIPT_WORD_B = from_a6(0x4BCC);     // u16: second word of the stage description (spawn_group_count)
constexpr s32 DATA_SCRIPT_RESUME = from_a6(0x4BCE);     // u32: stage-description position kept by the stage load; 0 = load
constexpr s32 DATA_STAGE_DATA = from_a6(0x4BD2);        // u32: the current stage's description
constexpr s32 DATA_LOAD_REQUEST = from_a6(0x4BD6);      // 3 x u32: data file name, sound file name, sound slot (0 none)
constexpr s32 DATA_LOADED_FILE_TABLE = from_a6(0x4BE2);  // up to 8 x u32: data addresses of the stage's files (stage_banks)
constexpr s32 DATA_STRIP_LIST = from_a6(0x4C0A);        // 30 x u32: the stage's strip entries, ending with 0xFFFFFFFF
constexpr s32 DATA_OBJECT_COUNTER_LIMIT = from_a6(0x4C82);  // u16: from the stage data (enemy_limit)
constexpr s32 DATA_OBJECT_COUNTER = from_a6(0x4C84);    // u16: counter of the object system (live_objects)
constexpr s32 DATA_SCRIPT_POINTER = from_a6(0x4C86);    // u32: read position in the stage description (spawn_stream)
constexpr s32 DATA_STAGE_POINTER = from_a6(0x4C8A);     // u32: the current StageTable entry
constexpr s32 DATA_SCRIPT_MARK = from_a6(0x4C8E);       // u32: after the description's two words (spawn_group_start)
constexpr s32 DATA_SCRIPT_WORD_A = from_a6(0x4C92);     // u16: first word of the stage description
constexpr s32 DATA_STAGE_COUNTER = from_a6(0x4C94);     // u16: counter of the object handlers (kills)
constexpr s32 DATA_PLAYER_CARRY_22 = from_a6(0x4C96);   // u16: seeds the player record's word +22 (shot_speed)
constexpr s32 DATA_PLAYER_CARRY_20 = from_a6(0x4C98);   // u16: seeds its word +20 (autofire)
constexpr s32 DATA_PLAYER_EXTRA = from_a6(0x4C9A);      // u16: non-zero: player creation places the extra (missile_mode)
constexpr s32 DATA_PLAYER_CARRY_12 = from_a6(0x4C9C);   // u32: seeds its long +12 (weapon)
constexpr s32 DATA_PLAYER_CARRY_10 = from_a6(0x4CA0);   // u16: seeds its word +10 (ship_frame)
constexpr s32 DATA_SCORE = from_a6(0x4CA2);             // u32: the score (binary)
constexpr s32 DATA_LIVES = from_a6(0x4CA6);             // s16: lives left, negative after the last
constexpr s32 DATA_COUNTDOWN = from_a6(0x4CA8);         // u16: frames before the next scene (125 after a lost life, 70)
constexpr s32 DATA_RANDOM_STATE = from_a6(0x4CAC);      // 2 x u16: the random generator's s0, s1
constexpr s32 DATA_STAGE_SKIP = from_a6(0x4CB0);        // u16: non-zero: the pause button skips a stage
constexpr s32 DATA_PAUSE_COUNT = from_a6(0x4CB2);       // u16: pauses started since the new game
constexpr s32 DATA_PLAYER_EVENT_COUNT = from_a6(0x4CB4);  // u16: counter of the player handler (shots_fired)
constexpr s32 DATA_STAGE_NUMBER = from_a6(0x4CB6);      // u16: stage-select number, k + 1 as two BCD digits
constexpr s32 DATA_STAGE_NUMBER_ADDRESS = from_a6(0x4CB8);  // u32: where its units digit is drawn
constexpr s32 DATA_START_STAGE = from_a6(0x4CBC);       // u16: StageTable index to play
constexpr s32 DATA_STAGE_SELECT_LATCH = from_a6(0x4CBE);  // u16: 1 while a button the stage select acted on is down
constexpr s32 DATA_INTRO_TEXT_FLAG = from_a6(0x4CC0);   // byte: selects the stage intro's text
constexpr s32 DATA_STAGE_TEXT = from_a6(0x4CC2);        // u32: the current stage's text
constexpr s32 DATA_SCENE = from_a6(0x4CC6);            // u16: current scene, 0-23
constexpr s32 DATA_DISPLAY_TABLE_POINTER = from_a6(0x4CC8);  // u32: first instruction of the play LCT's table (display_table)
constexpr s32 DATA_STRIP_NEXT = from_a6(0x4CCC);        // u32: next DATA_STRIP_LIST entry to take
constexpr s32 DATA_STRIP_BASE = from_a6(0x4CD0);        // u32: display-start instruction of background line 35
constexpr s32 DATA_SCROLL_STEP = from_a6(0x4CD4);       // u32: 0-248 by 8 (bytes the strips travelled), -8 after the build
constexpr s32 DATA_DISPLAY_TABLE = from_a6(0x4CD8);     // 450 x u32: display instructions of the play area
constexpr s32 DATA_PLAY_LIST_MASK = from_a6(0x5496);     // u32: list channel mask of the play
constexpr s32 DATA_PLAY_COMPLETION = from_a6(0x549A);    // u32: completion routine (0 = none)
constexpr s32 DATA_PLAY_COMPLETION_DATA = from_a6(0x549E);  // u32
constexpr s32 DATA_PLAY_RING_READ = from_a6(0x54A2);     // u32: switch ring read index, 0-31
constexpr s32 DATA_PLAY_RING_WRITE = from_a6(0x54A6);    // u32: switch ring write index, 0-31
constexpr s32 DATA_PLAY_SLOT_BASES = from_a6(0x54AA);    // 3 x u32: first slot of each type (initialised data)
constexpr s32 DATA_PACK_CODE_TABLE = from_a6(0x5458);   // PackCodeTable: the record codec's frequent bytes (initialised data)
constexpr s32 DATA_PRIVATE_HEAP_BASE = from_a6(0x54B6);  // u32: the private heap's first block
constexpr s32 DATA_PRIVATE_HEAP_SIZE = from_a6(0x54BA);  // u32: its size in bytes
constexpr s32 DATA_CANCEL_MISS_COUNT = from_a6(0x54BE);  // u32: unlinks that missed their request
constexpr s32 DATA_SERVER_ARGV = from_a6(0x54C2);        // the display server's argument vector (initialised data)
constexpr s32 DATA_COMPLETION_COUNT = from_a6(0x54EB);   // byte: completion countdown a refresh starts from (initialised data)
constexpr s32 DATA_CODING_METHODS = from_a6(0x54EC);     // coding-method table of the program builder (initialised data)
constexpr s32 DATA_CURRENT_DISPLAY_OBJECT = from_a6(0x5500);  // u32: the DisplayObject shown last
constexpr s32 DATA_DISPLAY_WIDTH = from_a6(0x5504);      // u16 DisplayParams.width: 768, or 720 on a 525-line monitor
constexpr s32 DATA_DISPLAY_LINES = from_a6(0x5506);      // u16 DisplayParams.lines: 480 or 560
constexpr s32 DATA_FIELD_RATE = from_a6(0x5508);         // u16 DisplayParams.field_rate: 60 or 50
constexpr s32 DATA_DISPLAY_STANDARD = from_a6(0x550A);   // u16 DisplayParams.standard: DISPLAY_* (variant)
constexpr s32 DATA_BACKEND_HOOKS = from_a6(0x550C);      // 8 x u32: DisplayBackendHooks
constexpr s32 DATA_PLANE_MEMORY_TYPE = from_a6(0x552C);  // 2 x u32: memory type of plane A and B blocks (initialised data)
constexpr s32 DATA_POINTER_TEMPLATE = from_a6(0x5554);   // PointerState a request block starts from, 134 bytes (initialised data) (pointer_track_template)
constexpr s32 DATA_SIGNALS_INSTALLED = from_a6(0x5630);  // byte: 1 once the intercept routine is installed
constexpr s32 DATA_SIGNAL_IN_HANDLER = from_a6(0x56A8);  // u32: 1 while an immediate signal routine runs
constexpr s32 DATA_SIGNAL_GROUPS_MADE = from_a6(0x56AC); // byte: signal groups made so far
constexpr s32 DATA_SIGNAL_BUCKETS = from_a6(0x56AE);     // 16 x u32: SignalGroup chains by group number & 15
constexpr s32 DATA_QUEUE_LEVEL_LATCH = from_a6(0x56EE);  // u16: 1 once the level routine ran
constexpr s32 DATA_SHUTDOWN_LIST = from_a6(0x56F4);      // u32: first ShutdownHandler (initialised data)
constexpr s32 DATA_APP_QUEUE = from_a6(0x56F8);          // AppMessageQueue, 36 bytes (initialised data)
constexpr s32 DATA_QUEUE_PENDING = from_a6(0x571C);      // AppMessage parked outside the ring
constexpr s32 DATA_QUEUE_BUSY = from_a6(0x5728);         // u16: 1 while the game process edits the ring
constexpr s32 DATA_LOOP_FAIL_COUNT = from_a6(0x572A);    // u16: failed event waits of the loop
constexpr s32 DATA_LOOP_FAIL_ERRNO = from_a6(0x572C);    // u32: errno at the last failed wait
constexpr s32 DATA_QUEUE_EVENT_NAME = from_a6(0x5730);   // text: 4 prefix bytes (initialised), then the pid
constexpr s32 DATA_EXTENSION_IDENTITY = from_a6(0x573A); // u32: what the driver extension must answer for 0x4212 (initialised data) (extension_identity)
constexpr s32 DATA_DISPLAY_CONTEXT_PTR = from_a6(0x5768);  // u32: the DisplayContext (initialised data)
constexpr s32 DATA_TAIL_LINE_KEY = from_a6(0x576E);       // s16: key and line of every tail trigger (initialised data)
constexpr s32 DATA_CSD_FILE_NAME_PTR = from_a6(0x5770);  // u32: path of the csd file (initialised data)
constexpr s32 DATA_PRINTF_CONVERSIONS = from_a6(0x5774);  // 26 x u32 conversion routines
constexpr s32 DATA_HEAP_STATE_2 = from_a6(0x57DC);      // HeapState, second part, to 0x57F3
constexpr s32 DATA_CTYPE = from_a6(0x57F4);             // CtypeTable, 130 bytes
constexpr s32 DATA_SYSMEM_MIN_PIECE = from_a6(0x5876);  // u32
constexpr s32 DATA_FAR_SLOTS = from_a6(0x587A);         // FarCallSlot table
constexpr u32 FAR_SLOT_SIZE = 6;
constexpr u32 FAR_SLOT_COUNT = 91;
constexpr s32 DATA_PROCESS_CREATE = from_a6(0x59C0);  // u32: the process-creation routine (the fork binding 0x11EF80), the target long of the far slot at 0x59BE (A6 - 9794), only read: what the launch calls
constexpr s32 DATA_EXPLOSION_BANK = from_a6(0x5A32);  // u32: the explosion bank (0x10E312), the target of the far-call slot at 0x5A30, read, never called (explosion_bank)
constexpr s32 DATA_DEBRIS_BANK = from_a6(0x5A38);  // u32: the debris table (debris_bank): the target long of the far slot at 0x5A36, only read
constexpr s32 DATA_CHAIN_HEAD_BANK = from_a6(0x5A44);  // u32: the chain head's bank (chain_head_bank): the target long of the far slot at 0x5A42, only read
constexpr s32 DATA_CHAIN_BODY_BANK = from_a6(0x5A4A);  // u32: the chain segment's bank (chain_body_bank): the target long of the far slot at 0x5A48, only read
constexpr s32 DATA_COLOUR_TABLES = from_a6(0x5B4A);  // RGB triplets (initialised data): 128 at 0x5B4A, 0x5CCA, 0x5E4A, 0x5FCA and 0x617A, 16 at 0x614A
constexpr s32 DATA_STAGE_COLOURS = DATA_COLOUR_TABLES + 0x180;  // 0x5CCA, 48 bytes: the stage background file's colour block
constexpr s32 DATA_BAND_PICTURE = from_a6(0x62FA);      // 12 rows x 320 bytes: the HUD band (initialised data)
constexpr s32 DATA_SMALL_TILES = from_a6(0x71FA);       // 48-byte records, 5 rows x 8 pixels in the first 40 (initialised data)
constexpr s32 DATA_LIFE_ICON = from_a6(0x7402);         // 10 rows x 16 bytes (initialised data)
constexpr s32 DATA_GAUGE_SET_PICTURE = from_a6(0x74A2);   // 8 rows x 40 bytes (initialised data)
constexpr s32 DATA_GAUGE_CLEAR_PICTURE = from_a6(0x75E2);  // 8 rows x 40 bytes (initialised data)
constexpr s32 DATA_TEXT_FONT = from_a6(0x7722);         // TextFont: 16 x 16 glyphs of 256 bytes, 27-36 the digits (initialised data)
constexpr u32 TEXT_FONT_GLYPHS = 37;                    // the glyphs the engine selects by number
constexpr s32 DATA_PLAYER_BANK = from_a6(0xA022);       // 6 SpriteBankEntry: the ship's images (initialised data)

static_assert(DATA_ERRNO == -32756 && DATA_CTYPE == -10252 && DATA_FAR_SLOTS == -10118);

// DisplayParams.standard (DisplayStandard).
constexpr u16 DISPLAY_TELEVISION = 0;  // 525 lines, a television
constexpr u16 DISPLAY_MONITOR = 1;     // 525 lines, a monitor
constexpr u16 DISPLAY_625 = 2;         // 625 lines

// The game's named variables and their neighbours with their sizes in bytes:
// no two of them may share a byte (a field named inside a larger variable,
// such as DATA_CODE_SEED in DATA_HIGHSCORES, is left out).
struct DataRange {
    s32 at;     // displacement from A6
    u32 bytes;  // size
};
constexpr DataRange GAME_DATA_RANGES[] = {
    {DATA_DISPLAY_OBJECT, 4},  {DATA_DIM_REQUEST, 1},  {DATA_GRAPHICS_BUFFER, 4},  {DATA_SPRITE_BANK_BUFFER, 4},
    {DATA_LOAD_POINTER, 4},  {DATA_READ_POINTER, 4},  {DATA_PRIVATE_HEAP_AREA, PRIVATE_HEAP_AREA_SIZE},
    {DATA_PATHS_AUDIO, 4},  {DATA_HIGHSCORE_PATH, 64},  {DATA_STREAK_SAVE_AREA, 5 * 240},  {DATA_SCORE_PLACE, 4},  {DATA_ENTRY_TRAIL_NEXT, 4},  {DATA_ENTRY_X, 2},
    {DATA_ENTRY_Y, 2},  {DATA_ENTRY_LATCH, 2},  {DATA_ENTRY_CELL, 2},  {DATA_ENTRY_ROW, 4},  {DATA_ENTRY_TEXT, 4},
    {DATA_PLAY_SWITCH_RING, 32 * 6},  {DATA_ENVIRON, 4},  {DATA_SOUND_IDS, 40},  {DATA_MUSIC_KIND, 4},
    {DATA_PICTURE_LOADED, 2},  {DATA_MUSIC_FADE, 2},  {DATA_PENDING_SCENE, 2},  {DATA_PANEL_BUFFER, 3920},  {DATA_PANEL_SCROLL, 2},
    {DATA_PANEL_CHAR_TIMER, 2},  {DATA_PANEL_TEXT, 4},  {DATA_CURSOR_ADDRESS, 4},  {DATA_CURSOR_SAVE, 168},
    {DATA_PANEL_WRAPPED, 2},  {DATA_EXIT_TIMER, 2},  {DATA_BUTTON_LIT, 2},  {DATA_BUTTON_DRAWN, 2},  {DATA_IDLE_TIMER, 4},
    {DATA_IDLE_DIMMED, 1},  {DATA_STAR_SCRIPT, 4},  {DATA_STAR_FRAMES, 2},  {DATA_STAR_ACCEL, 6},  {DATA_STAR_VELOCITY, 6},
    {DATA_STAR_POSITION, 6},  {DATA_STAR_ERASE_LIST, 4},  {DATA_STAR_ERASE_SPARE, 4},  {DATA_STAR_ERASE_BUFFERS, 1600},
    {DATA_STAR_POINTS, 1600},  {DATA_STAR_SCALE, 207 * 2},  {DATA_LINE_OFFSETS, 240 * 4},  {DATA_SCREEN_TIMER, 2},  {DATA_HIGHSCORES, 108},  {DATA_SCORE_FILE_OK, 4},
    {DATA_STREAK_RECORDS, 40},  {DATA_ENTRY_TRAIL, 100},  {DATA_ENTERED_CODE, 8},  {DATA_LEVEL_CODES, 20},  {DATA_ENTRY_IS_CODE, 1},
    {DATA_ENTRY_CELL_LIMIT, 2},  {DATA_DRAW_PLANE, 4},  {DATA_DISPLAY_PLANE, 4},  {DATA_BACKGROUND_PLANE, 4},
    {DATA_MODE_REQUEST, 4},  {DATA_STEP_FLAG, 4},  {DATA_TABLE_HOLD, 4},  {DATA_SAVED_C_REGS, 60},
    {DATA_HUD_ADDRESS, 4},  {DATA_POINTER_X, 4},  {DATA_POINTER_Y, 4},  {DATA_ENTRY_PREV_X, 2},  {DATA_ENTRY_PREV_Y, 2},  {DATA_PLAY_POINTER_BOUNDS, 8},
    {DATA_POINTER_STATUS, 4},  {DATA_EVENT_STATE, 2},  {DATA_EVENT_TIMER, 2},
    {DATA_FADE_IN_REQUEST, 4},  {DATA_FADE_OUT_REQUEST, 4},  {DATA_FADE_LEVEL, 4},  {DATA_FADE_ATTENUATION, 4},
    {DATA_PAUSE_STATE, 2},  {DATA_SAVED_POINTER, 8},  {DATA_DIM_DELAY, 4},
    {DATA_PLAYER_FLAG_BYTE, 1},  {DATA_ERASE_WRITE, 4},  {DATA_ERASE_BUFFERS, 2 * ERASE_BUFFER_BYTES},  {DATA_ERASE_LIST, 4},
    {DATA_ERASE_LIST_SPARE, 4},  {DATA_FREE_SLOT, 4},  {DATA_OBJECTS, 60 * 32},  {DATA_SHOT_LIST, 2 + 18 * 8},
    {DATA_THREAT_LIST, 2 + 60 * 10},  {DATA_SCRIPT_WORD_B, 2},
    {DATA_SCRIPT_RESUME, 4},  {DATA_STAGE_DATA, 4},  {DATA_LOAD_REQUEST, 12},  {DATA_LOADED_FILE_TABLE, 32},  {DATA_STRIP_LIST, 120},
    {DATA_OBJECT_COUNTER_LIMIT, 2},  {DATA_OBJECT_COUNTER, 2},  {DATA_SCRIPT_POINTER, 4},  {DATA_STAGE_POINTER, 4},
    {DATA_SCRIPT_MARK, 4},  {DATA_SCRIPT_WORD_A, 2},  {DATA_STAGE_COUNTER, 2},  {DATA_PLAYER_CARRY_22, 2},
    {DATA_PLAYER_CARRY_20, 2},  {DATA_PLAYER_EXTRA, 2},  {DATA_PLAYER_CARRY_12, 4},  {DATA_PLAYER_CARRY_10, 2},
    {DATA_SCORE, 4},  {DATA_LIVES, 2},  {DATA_COUNTDOWN, 2},  {DATA_RANDOM_STATE, 4},  {DATA_STAGE_SKIP, 2},
    {DATA_PAUSE_COUNT, 2},  {DATA_PLAYER_EVENT_COUNT, 2},  {DATA_STAGE_NUMBER, 2},  {DATA_STAGE_NUMBER_ADDRESS, 4},
    {DATA_START_STAGE, 2},  {DATA_STAGE_SELECT_LATCH, 2},  {DATA_INTRO_TEXT_FLAG, 1},  {DATA_STAGE_TEXT, 4},
    {DATA_SCENE, 2},  {DATA_DISPLAY_TABLE_POINTER, 4},  {DATA_STRIP_NEXT, 4},  {DATA_STRIP_BASE, 4},
    {DATA_SCROLL_STEP, 4},  {DATA_DISPLAY_TABLE, 450 * 4},  {DATA_PLAY_LIST_MASK, 4},
    {DATA_FAR_SLOTS, FAR_SLOT_COUNT * FAR_SLOT_SIZE},  {DATA_COLOUR_TABLES, 0x617A + 0x180 - 0x5B4A},  {DATA_BAND_PICTURE, 12 * 320},
    {DATA_SMALL_TILES, 10 * 48 + 40},  {DATA_LIFE_ICON, 10 * 16},  {DATA_GAUGE_SET_PICTURE, 8 * 40},
    {DATA_GAUGE_CLEAR_PICTURE, 8 * 40},  {DATA_TEXT_FONT, TEXT_FONT_GLYPHS * 256},  {DATA_PLAYER_BANK, 6 * 12},
};

consteval bool data_ranges_apart(const DataRange* ranges, size_t count) {
    for (size_t i = 0; i < count; i++)
        for (size_t j = i + 1; j < count; j++) {
            const s64 a = ranges[i].at, b = ranges[j].at;
            if (a < b + ranges[j].bytes && b < a + ranges[i].bytes) return false;
        }
    return true;
}
static_assert(data_ranges_apart(GAME_DATA_RANGES, std::size(GAME_DATA_RANGES)), "two named variables share bytes");
static_assert(DATA_STAGE_COLOURS == from_a6(0x5CCA) && DATA_CODE_SEED == DATA_HIGHSCORES + 96 && DATA_FADE_ATTENUATION + 4 == DATA_PAUSE_STATE);

// AppMessageQueue, the control block of the game's message ring: offsets.
constexpr u32 QUEUE_CAPACITY = 0;     // s16: entries in the ring
constexpr u32 QUEUE_MEMORY_TYPE = 2;  // u16: memory type of the ring
constexpr u32 QUEUE_WRITE = 4;        // s32: next free entry for a tail post
constexpr u32 QUEUE_READ = 8;         // s32: entry taken next
constexpr u32 QUEUE_COUNT = 12;       // s32: entries in use
constexpr u32 QUEUE_LEVEL = 16;       // s16: notify level
constexpr u32 QUEUE_LEVEL_ROUTINE = 18;     // u32: called when the count reaches the level (0: none)
constexpr u32 QUEUE_DEFERRED_ROUTINE = 22;  // u32: posted once when the queue is idle (0: none)
constexpr u32 QUEUE_DEFERRED_DATA = 26;     // u32
constexpr u32 QUEUE_RING = 30;        // u32: address of capacity x 12 bytes
constexpr u32 QUEUE_FLAGS = 34;       // u16: bit 1 set when the loop starts
// AppMessage {code, routine, data}, 12 bytes, in the ring and QUEUE_PENDING.
constexpr u32 MESSAGE_CODE = 0;
constexpr u32 MESSAGE_ROUTINE = 4;
constexpr u32 MESSAGE_DATA = 8;
constexpr u32 MESSAGE_SIZE = 12;

// ---------------------------------------------------------------------------
// PrintfWorkArea: the formatted output's shared variables, set afresh for
// every conversion (flag bytes hold 0 or 1)
// ---------------------------------------------------------------------------

struct PrintfWorkArea {
    static constexpr s32 DIGITS = from_a6(0x116A);     // 512 bytes: the converted text, the padding
    static constexpr u32 DIGITS_SIZE = 512;
    static constexpr s32 UPPER = from_a6(0x136A);      // u8: the conversion letter was upper case
    static constexpr s32 LEFT = from_a6(0x136B);       // u8: flag '-'
    static constexpr s32 PLUS = from_a6(0x136C);       // u8: flag '+'
    static constexpr s32 SPACE = from_a6(0x136D);      // u8: flag ' '
    static constexpr s32 ALTERNATE = from_a6(0x136E);  // u8: flag '#'
    static constexpr s32 HAS_PRECISION = from_a6(0x136F);  // u8: a '.' was seen
    static constexpr s32 SIZE_LETTER = from_a6(0x1370);    // u8: 'l', 'h', 'L' or ' ' (never read)
    static constexpr s32 PAD = from_a6(0x1371);        // u8: ' ', or '0' after the flag '0'
    static constexpr s32 WIDTH = from_a6(0x1372);      // s32: field width
    static constexpr s32 PRECISION = from_a6(0x1376);  // s32
    static constexpr s32 LETTER = from_a6(0x137A);     // s32: a conversion letter without routine
    static constexpr s32 OUTPUT = from_a6(0x137E);     // u32: GuestFile being written, or the buffer's next byte
    static constexpr s32 SCRATCH = from_a6(0x1382);    // 11 bytes: integer digits, least significant first
    static constexpr s32 VALUE = from_a6(0x138C);      // 8 bytes: the double being converted (its magnitude)
};
static_assert(PrintfWorkArea::DIGITS == DATA_PRINTF_WORK && PrintfWorkArea::VALUE + 8 == DATA_FILES);

// ---------------------------------------------------------------------------
// The signal service's records (toolkit/signals.cpp)
// ---------------------------------------------------------------------------

// SignalGroup: +0 u32 next in the bucket chain, +4 u16 count, +6 byte group
// number, +8 the group default (a SignalEntry), +18 count SignalEntry records.
constexpr u32 SIGNAL_GROUP_NEXT = 0;
constexpr u32 SIGNAL_GROUP_COUNT = 4;
constexpr u32 SIGNAL_GROUP_NUMBER = 6;
constexpr u32 SIGNAL_GROUP_DEFAULT = 8;
constexpr u32 SIGNAL_GROUP_ENTRIES = 18;
// SignalEntry, 10 bytes: +0 routine, +4 user value, +8 mode (0 = queued), +9 spare.
constexpr u32 SIGNAL_ENTRY_ROUTINE = 0;
constexpr u32 SIGNAL_ENTRY_USER = 4;
constexpr u32 SIGNAL_ENTRY_MODE = 8;
constexpr u32 SIGNAL_ENTRY_SIZE = 10;
constexpr u32 SIGNAL_POSTED = 0xF5010000;  // | code: the message of a queued signal
constexpr u32 SIGNAL_CALLED = 0xF5020000;  // | code: D0 of a routine called at once
constexpr u32 SIGNAL_DO_NOTHING = 0x11B290;  // the default routine of a new group

// ---------------------------------------------------------------------------
// The CD play manager's records (toolkit/cd_play.cpp); the play control
// block and list themselves are in guest/shared_records.h
// ---------------------------------------------------------------------------

struct PlayBufferNode {  // an owner's buffer, linked through NEXT
    static constexpr u32 BUFFER = 0;   // u32
    static constexpr u32 SECTORS = 4;  // s32
    static constexpr u32 NEXT = 14;    // u32
    static constexpr u32 LAST = 18;    // u32: last node (first node only)
    static constexpr u32 ROUTINE = 22;  // u32: notification routine
    static constexpr u32 USER = 26;    // u32
    static constexpr u32 MODE = 30;    // s8: PlayNotify mode
};
struct PlayEventNode {  // an owner's trigger or record-end event, linked through NEXT
    static constexpr u32 CHANNEL = 4;   // u32
    static constexpr u32 KIND = 8;      // s8: slot type 0-2, 3 audio mask, 99 any
    static constexpr u32 ROUTINE = 10;  // u32
    static constexpr u32 USER = 14;     // u32
    static constexpr u32 NEXT = 18;     // u32
    static constexpr u32 MODE = 26;     // s8
};
constexpr u32 PLAY_SLOTS = 80;
constexpr u8 PLAY_SLOT_OWN_BUFFERS = 0x01;  // slot flag: lists fill the owner's buffers
constexpr u8 PLAY_SLOT_SWITCH_NOW = 0x02;   // slot flag: a switch during play re-points two lists
constexpr u32 PLAY_SWITCH_RING_SIZE = 32;
constexpr u32 PLAY_SECTOR_BYTES = 2324;     // a Form 2 sector's user data

// ---------------------------------------------------------------------------
// HeapState: the allocator's words (sizes in units of 8 bytes). Every block
// handed out starts with an 8-byte header {HEAP_BLOCK_MAGIC, units}; a free
// block starts with {next free block, units}; a chunk from the system with
// {next chunk, units}.
// ---------------------------------------------------------------------------

struct HeapState {
    static constexpr s32 MIN_REQUEST = from_a6(0x1714);  // u32: smallest system request, units
    static constexpr s32 THRESHOLD = from_a6(0x1718);    // u32: give back from this size - 1, units
    static constexpr s32 GRANTED = from_a6(0x1724);      // u32: bytes the last system request granted
    static constexpr s32 BASE = from_a6(0x57DC);         // the free list's base record (size 0)
    static constexpr s32 CHUNKS = from_a6(0x57E4);       // u32: chunk list head (the long behind it: 0)
    static constexpr s32 ROVER = from_a6(0x57EC);        // u32: where the next search starts; 0 = not set up
    static constexpr s32 GRANULE = from_a6(0x57F0);      // u32: smallest minimum request, units
};

// ---------------------------------------------------------------------------
// errno
// ---------------------------------------------------------------------------

inline u32 guest_errno() { return mem_read32(A6 + DATA_ERRNO); }
inline void guest_set_errno(u32 value) { mem_write32(A6 + DATA_ERRNO, value); }

// ---------------------------------------------------------------------------
// CtypeTable: the byte for character c (a signed 32-bit value, -1 = end of
// file) lies at A6 + DATA_CTYPE + 1 + c.
// ---------------------------------------------------------------------------

constexpr u8 CTYPE_UPPER = 0x02;
constexpr u8 CTYPE_LOWER = 0x04;
constexpr u8 CTYPE_DIGIT = 0x08;
constexpr u8 CTYPE_SPACE = 0x10;

inline u32 guest_ctype_address(u32 c) { return A6 + DATA_CTYPE + 1 + c; }

// The length of the guest text at `at`, counted up to limit + 1 at most:
// for checks that a text fits an area before it is copied there.
inline u32 guest_text_length(u32 at, u32 limit) {
    u32 n = 0;
    while (n <= limit && mem_read8(at + n) != 0) n++;
    return n;
}

// ---------------------------------------------------------------------------
// Far-call slots: JMP absolute long (0x4EF9) and the target, 6 bytes each
// ---------------------------------------------------------------------------

struct FarCallTarget {
    s32 from_a6;  // the slot's displacement from A6
    u32 target;   // the translated function a call through it expects
};

// The slots that are called through; the other six are MAIN_FAR_SLOTS_READ.
constexpr FarCallTarget MAIN_FAR_CALLS[] = {
    {-10118, 0x1143CA}, {-10112, 0x11BA88}, {-10106, 0x11EDFE},
    {-10094, 0x11986C}, {-10088, 0x119682}, {-10082, 0x11E91E},
    {-10076, 0x11BF3C}, {-10070, 0x11C39C}, {-10064, 0x11C47C},
    {-10058, 0x11C3A4}, {-10052, 0x11C3FE}, {-10046, 0x11C454},
    {-10040, 0x11C3F2}, {-10034, 0x11B544}, {-10028, 0x11B3DA},
    {-10022, 0x11B900}, {-10016, 0x11F0F8}, {-10010, 0x11E12E},
    {-10004, 0x11EDBE}, {-9998, 0x11E908}, {-9992, 0x118568},
    {-9986, 0x11953C}, {-9980, 0x118526}, {-9974, 0x1160B0},
    {-9968, 0x1151BC}, {-9962, 0x11563E}, {-9956, 0x11C486},
    {-9950, 0x11C4C6}, {-9944, 0x11EA02}, {-9938, 0x11C2A4},
    {-9932, 0x11AE18}, {-9926, 0x11C258}, {-9920, 0x11C21E},
    {-9914, 0x11C0A8}, {-9908, 0x11C0B2}, {-9902, 0x116488},
    {-9896, 0x116296}, {-9890, 0x117C88}, {-9884, 0x1184DA},
    {-9878, 0x116CEC}, {-9872, 0x116D84}, {-9866, 0x1180EA},
    {-9860, 0x116FA4}, {-9854, 0x11BB0C}, {-9848, 0x11BB2C},
    {-9842, 0x11BFB2}, {-9836, 0x11C38C}, {-9830, 0x11C36A},
    {-9824, 0x11C40E}, {-9818, 0x11F060}, {-9812, 0x11ED9E},
    {-9806, 0x11EDEA}, {-9800, 0x11C582}, {-9788, 0x11C4EE},
    {-9782, 0x11D982}, {-9776, 0x11DA1E}, {-9770, 0x11EAFE},
    {-9764, 0x11EF2E}, {-9758, 0x11E5E4}, {-9752, 0x11C32A},
    {-9746, 0x11C352}, {-9740, 0x11C3BC}, {-9734, 0x11E52E},
    {-9728, 0x11F03C}, {-9722, 0x11D9A0}, {-9716, 0x114870},
    {-9710, 0x114922}, {-9704, 0x114B28}, {-9698, 0x114C9E},
    {-9692, 0x114CF8}, {-9686, 0x11CA1E}, {-9668, 0x11C244},
    {-9650, 0x11C95C}, {-9644, 0x11D9BC}, {-9638, 0x11FE9E},
    {-9632, 0x11E61C}, {-9626, 0x11EA6C}, {-9620, 0x11E3EA},
    {-9614, 0x11EA3C}, {-9608, 0x11E95A}, {-9602, 0x11D90E},
    {-9596, 0x11F0C0}, {-9590, 0x11E646}, {-9584, 0x11EC34},
    {-9578, 0x10016E},
};

// The slots whose target long (slot + 2) is only read as a routine address:
// mem_read32(A6 + MAIN_FAR_SLOTS_READ[i] + 2). Their targets are module data.
constexpr s32 MAIN_FAR_SLOTS_READ[] = {-10100, -9794, -9680, -9674, -9662, -9656};

consteval bool main_far_calls_well_formed() {
    bool covered[FAR_SLOT_COUNT] = {};
    auto claim = [&covered](s32 from_a6) {
        s32 index = (from_a6 - DATA_FAR_SLOTS) / static_cast<s32>(FAR_SLOT_SIZE);
        if (from_a6 != DATA_FAR_SLOTS + index * static_cast<s32>(FAR_SLOT_SIZE)) return false;
        if (index < 0 || index >= static_cast<s32>(FAR_SLOT_COUNT) || covered[index]) return false;
        return covered[index] = true;
    };
    for (const FarCallTarget& slot : MAIN_FAR_CALLS) {
        if (!claim(slot.from_a6)) return false;
        for (const FarCallTarget& other : MAIN_FAR_CALLS)
            if (&other != &slot && other.target == slot.target) return false;
    }
    for (s32 from_a6 : MAIN_FAR_SLOTS_READ)
        if (!claim(from_a6)) return false;
    for (bool slot : covered)
        if (!slot) return false;
    return true;
}
static_assert(std::size(MAIN_FAR_CALLS) == 85 && std::size(MAIN_FAR_SLOTS_READ) == 6 &&
                  main_far_calls_well_formed(),
              "the 91 slots of the table, each listed once; the 85 called ones each with its own target");

consteval u32 main_far_slot_target(s32 from_a6) {
    for (const FarCallTarget& slot : MAIN_FAR_CALLS)
        if (slot.from_a6 == from_a6) return slot.target;
    throw "no far-call slot at this displacement";
}

// JSR from_a6(A6) through a far-call slot of the main module; the slot must
// be one whose target is fn.
#define CALL_FAR(fn, from_a6, ret)                                                              \
    do {                                                                                        \
        static_assert(main_far_slot_target(from_a6) == guest_start_of(#fn),                     \
                      "this far-call slot leads to another function");                          \
        CALL_SLOT(fn, A6 + (from_a6), ret);                                                     \
    } while (0)
