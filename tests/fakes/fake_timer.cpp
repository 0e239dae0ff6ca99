#include "runtime/os9/process.h"
#include "tests/fakes/fakes_timer.h"

FakeTimer g_fake_timer;

void os9_timer_service() {
    g_fake_timer.calls++;
    if (g_fake_timer.on_service) g_fake_timer.on_service();
}
