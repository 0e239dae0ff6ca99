// Stand-in for the kernel's timer service, for test programs that run guest
// code under the real scheduler: it counts its calls and answers through a
// replaceable handler, which moves the deadline as the test wants.
#pragma once

#include <functional>

struct FakeTimer {
    int calls = 0;                     // os9_timer_service calls
    int init_calls = 0;                // os9_timer_init calls
    std::function<void()> on_service;  // default: nothing
};
extern FakeTimer g_fake_timer;
