#include "runtime/os9/timer.h"
#include "tests/fakes/fakes_timer.h"

FakeTimer g_fake_timer;

// Everything timer.cpp defines, so that the real service is never linked in
// beside this one.
TimerDeviceHooks g_timer_hooks;
int g_field_done = 0;

void os9_timer_init() { g_fake_timer.init_calls++; }

void os9_timer_service() {
    g_fake_timer.calls++;
    if (g_fake_timer.on_service) g_fake_timer.on_service();
}
