// Input: keyboard, game pad, random and scripted input.
#include "host/input.h"

#include "host/hotkeys.h"
#include "host/log.h"
#include "host/main_loop.h"
#include "host/platform.h"

// Indexed by key code; nonzero means the key is held. host_poll_input passes it to
// host_frame_input each host frame.
int g_key_state[KEY_COUNT];
// Nonzero makes the next host_poll_input end the program.
int g_quit_requested;

namespace {

struct InputState {
    // Copied from g_key_state at the end of each poll, so host_tab_held reports the latest poll.
    int tab_held = 0;      // Tab's state, copied each host frame
    RandomInput random;    // --fuzz
};

InputState s_input;

}  // namespace

bool host_tab_held() { return s_input.tab_held != 0; }

PointerInput host_keyboard_input(const int keys[KEY_COUNT]) {
    // Shift picks the faster step for both axes.
    const int speed = keys[VK_SHIFT_KEY] ? POINTER_SPEED_FAST : POINTER_SPEED;
    PointerInput in{};
    // Opposite keys cancel: left and right held together give dx 0.
    in.dx = (keys[VK_RIGHT_KEY] ? speed : 0) - (keys[VK_LEFT_KEY] ? speed : 0);
    in.dy = (keys[VK_DOWN_KEY] ? speed : 0) - (keys[VK_UP_KEY] ? speed : 0);
    // C or Enter presses both buttons at once.
    const bool both = keys['C'] || keys[VK_ENTER];
    in.button1 = (keys['Z'] || keys[VK_SPACE_KEY] || keys['A'] || both) ? 1 : 0;
    in.button2 = (keys['X'] || keys[VK_CTRL_KEY] || keys['S'] || both) ? 1 : 0;
    return in;
}

int host_stick_move(int value) {
    // From 0 at the dead zone's edge to 10 at full deflection (32767);
    // C++ division truncates toward zero, as it should here.
    if (value > STICK_DEAD_ZONE) return (10 * value - 10 * STICK_DEAD_ZONE) / 24767;
    if (value < -STICK_DEAD_ZONE) return (10 * value + 10 * STICK_DEAD_ZONE) / 24767;
    return 0;
}

void host_pad_input(const PadState& pad, PointerInput* in) {
    // The stick and the D-pad add to the keyboard's movement instead of replacing it.
    in->dx += host_stick_move(pad.stick_x);
    in->dy -= host_stick_move(pad.stick_y);  // the stick's y points up, the pointer's down
    if (pad.buttons & PAD_DPAD_UP) in->dy -= POINTER_SPEED;
    if (pad.buttons & PAD_DPAD_DOWN) in->dy += POINTER_SPEED;
    if (pad.buttons & PAD_DPAD_LEFT) in->dx -= POINTER_SPEED;
    if (pad.buttons & PAD_DPAD_RIGHT) in->dx += POINTER_SPEED;
    // X and Start set both buttons, A only button 1, B and Y only button 2.
    if (pad.buttons & (PAD_A | PAD_X | PAD_START)) in->button1 = 1;
    if (pad.buttons & (PAD_B | PAD_Y | PAD_X | PAD_START)) in->button2 = 1;
}

PointerInput host_random_input(RandomInput* r, int seed) {
    // A state of 0 means not yet seeded, so the first call seeds from seed and the same seed
    // replays the same sequence.
    if (r->state == 0) r->state = 1u - static_cast<u32>(seed) * 0x61C8864Fu;
    // A choice is repeated until hold counts down to 0.
    if (--r->hold > 0) return r->last;
    r->state = r->state * 1103515245u + 12345u;
    const u32 bits = r->state >> 8;
    // Each new choice lasts 2 to 41 frames.
    r->hold = static_cast<int>(bits % 40) + 2;
    // d from 0 to 8 picks one of nine moves: d % 3 gives dx of -1, 0 or +1 steps and d / 3 gives
    // dy; d 4 stands still, and d 0 moves up and left.
    const int d = static_cast<int>((bits >> 6) % 9);
    r->last.dx = (d % 3) * POINTER_SPEED - POINTER_SPEED;
    r->last.dy = (d / 3) * POINTER_SPEED - POINTER_SPEED;
    // Button 1 is pressed when bits 10 and 11 are both clear, one chance in four; button 2 one
    // chance in six.
    r->last.button1 = (bits & 0xC00) == 0 ? 1 : 0;
    r->last.button2 = (bits >> 13) % 6 == 0 ? 1 : 0;
    return r->last;
}

// The hotkey a script key queues at its event's start frame (0: none).
static int script_hotkey(char key) {
    switch (key) {
        case 'S': return HOTKEY_SAVE;
        case 'N': return HOTKEY_NEXT_SLOT;
        case 'O': return HOTKEY_LOAD;
        case 'I': return HOTKEY_INVINCIBILITY;
        case 'P': return HOTKEY_INTERPOLATION;
        default: return 0;
    }
}

void host_script_input(const ScriptEvent* events, int count, u64 frame, PointerInput* in) {
    for (int i = 0; i < count; i++) {
        const ScriptEvent& e = events[i];
        // 64-bit: a start near the top of int plus its duration must not wrap.
        const s64 now = static_cast<s64>(frame);
        // The end is exclusive: an event with start 10 and duration 3 is active on frames 10, 11
        // and 12.
        const s64 start = e.start, end = s64{e.start} + e.duration;
        if (start > now || end <= now) continue;
        switch (e.key) {
            case '1': in->button1 = 1; break;
            case '2': in->button2 = 1; break;
            // Scripted moves overwrite dx or dy instead of adding to them, so they replace the
            // keyboard and pad movement on that axis.
            case 'L': in->dx = -POINTER_SPEED; break;
            case 'R': in->dx = POINTER_SPEED; break;
            case 'U': in->dy = -POINTER_SPEED; break;
            case 'D': in->dy = POINTER_SPEED; break;
            default: break;
        }
        const int hotkey = script_hotkey(e.key);
        // A hotkey is queued only on the start frame, once per event however long it lasts.
        if (hotkey != 0 && start == now) host_hotkey_push(hotkey);
    }
}

bool host_poll_xinput(PadState* pad) {
    // Headless, or without a read_pad function, there is no pad.
    return !g_headless && g_window_system.read_pad && g_window_system.read_pad(pad);
}

PointerInput host_frame_input(u64 frame, const int keys[KEY_COUNT], const PadState* pad, RandomInput* random,
                              const HostOptions& o) {
    PointerInput in = host_keyboard_input(keys);
    if (pad) host_pad_input(*pad, &in);
    // From fuzz_from on, random input replaces the keyboard and pad entirely; the script still
    // applies on top of it.
    if (o.fuzz_seed != 0 && static_cast<s64>(frame) >= s64{o.fuzz_from}) in = host_random_input(random, o.fuzz_seed);
    host_script_input(o.script, o.script_count, frame, &in);
    return in;
}

void host_poll_input() {
    // Window messages are pumped first, so g_key_state is current when it is read below.
    if (!g_headless && g_window_system.pump_messages) g_window_system.pump_messages();

    PadState pad{};
    const bool have_pad = host_poll_xinput(&pad);
    // The host frame count is the clock that script events and fuzz_from are measured against.
    g_pointer_input = host_frame_input(host_frame_count(), g_key_state, have_pad ? &pad : nullptr, &s_input.random,
                                       g_options);
    s_input.tab_held = g_key_state[VK_TAB_KEY];

    // Checked after the input is stored; host_exit_program(0) ends the run from here.
    if (g_quit_requested) {
        log_print(LOG_NORMAL, "quit requested");
        host_exit_program(0);
    }
}
