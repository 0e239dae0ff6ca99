/*
 * Records each A-line hook call, then answers through on_aline, or with next when it is unset.
 */
#include "runtime/os9/ext.h"
#include "tests/fakes/fakes_interp.h"

FakeExt g_fake_ext;

u32 ext_aline_hook(int hook, u32 next) {
    g_fake_ext.calls.push_back({hook, next});
    return g_fake_ext.on_aline ? g_fake_ext.on_aline(hook, next) : next;
}
