// Input: keyboard, game pad, random and scripted input, turned once per host
// frame into the pointer's pending movement and buttons (g_pointer_input).
#pragma once

#include "host/options.h"
#include "host/window.h"
#include "runtime/cpu/types.h"
#include "runtime/devices/video.h"

constexpr int KEY_COUNT = 256;
constexpr int POINTER_SPEED = 6;        // pixels per field, keys and D-pad
constexpr int POINTER_SPEED_FAST = 12;  // with Shift
constexpr int STICK_DEAD_ZONE = 8000;

// Windows virtual-key codes the host reacts to.
constexpr int VK_ENTER = 0x0D, VK_SHIFT_KEY = 0x10, VK_CTRL_KEY = 0x11, VK_ALT_KEY = 0x12, VK_TAB_KEY = 0x09;
constexpr int VK_ESC = 0x1B, VK_SPACE_KEY = 0x20;
constexpr int VK_LEFT_KEY = 0x25, VK_UP_KEY = 0x26, VK_RIGHT_KEY = 0x27, VK_DOWN_KEY = 0x28;
constexpr int VK_F2_KEY = 0x71, VK_F7_KEY = 0x76, VK_F9_KEY = 0x78, VK_F10_KEY = 0x79, VK_F11_KEY = 0x7A;

// 1 while the key (low byte of the virtual-key code) is down; set by the
// window procedure, all cleared when the window loses the focus.
extern int g_key_state[KEY_COUNT];
// Set on Esc or when the window is closed; acted on by the next input step.
extern int g_quit_requested;

// The generator of --fuzz: its state (0 until first used), how many more
// host frames the last choice holds, and that choice.
struct RandomInput {
    u32 state = 0;
    int hold = 0;
    PointerInput last{};
};

// The input step of a host frame (`frame`: completed host frames so far):
// pumps the window's messages, reads keys, pad, --fuzz and --script into
// g_pointer_input and Tab; ends the program (status 0) when a quit has been
// requested.
void host_poll_input();
// The first connected game pad's state (not headless); false when there is none.
bool host_poll_xinput(PadState* pad);

// Whether Tab is held (pacing is suspended while it is).
bool host_tab_held();

// The pieces of the step, as pure functions.
// Keyboard: arrows (Shift faster), Z/Space/A button 1, X/Ctrl/S button 2, C/Enter both.
PointerInput host_keyboard_input(const int keys[KEY_COUNT]);
// Left stick beyond the dead zone: 0 at its edge up to 10 pixels at full deflection.
int host_stick_move(int value);
// The pad's movement added to *in, its buttons set (never cleared).
void host_pad_input(const PadState& pad, PointerInput* in);
// One host frame of random input from `seed`: the choice that replaces the
// keyboard and pad.
PointerInput host_random_input(RandomInput* r, int seed);
// The script's events active in host frame `frame` (start <= frame < start +
// duration) set movement and buttons in *in, later events overriding earlier
// ones; an event starting at `frame` also queues its hotkey.
void host_script_input(const ScriptEvent* events, int count, u64 frame, PointerInput* in);
// The whole of one host frame's input: keyboard, plus the pad (when there is
// one), replaced by --fuzz from its first frame on, with --script over all.
PointerInput host_frame_input(u64 frame, const int keys[KEY_COUNT], const PadState* pad, RandomInput* random,
                              const HostOptions& o);
