// Stand-ins for the neighbours of the interpreter and the native hooks:
// driver extensions (A-line words) and sprite interpolation. Each records how
// it was called and answers through a replaceable handler.
#pragma once

#include <functional>
#include <vector>

#include "runtime/cpu/types.h"

struct FakeExtCall {
    int hook;  // the A-line word's low 12 bits
    u32 next;  // the address behind the word
};

struct FakeExt {
    std::vector<FakeExtCall> calls;        // every ext_aline_hook call
    std::function<u32(int, u32)> on_aline;  // default: returns next
};
extern FakeExt g_fake_ext;

struct FakeIpolDraw {
    u32 address;  // the draw site
    s64 time;     // the time counter when the hook ran
    u32 a0;       // A0 at the hook (the sprite's destination)
};

struct FakeIpol {
    std::vector<FakeIpolDraw> draws;  // every ipol_record_draw call
    std::function<void(u32)> on_draw;  // default: nothing
};
extern FakeIpol g_fake_ipol;
