// The kernel services the C library's heap, streams and launch reach through
// the system-call bindings, for tests of translated library code: a fake
// kernel answering F$SRqMem, F$SRtMem, F$SetSys, F$Load, F$UnLink and the
// path calls through g_fake_kernel.on_syscall.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "runtime/cpu/types.h"

// One path of the fake kernel.
struct FakePath {
    u8 device_class = 0;     // first byte of the SS_Opt answer (0 console)
    bool has_position = false;  // false: SS_Pos answers 208 as the console does
    u32 position = 0;
    bool fail_writes = false;   // writes answer 245 (write error)
    std::string written;        // every byte written, in order
    std::vector<u16> calls;     // the write calls (I$Write 0x8A, I$WritLn 0x8C) in order
    int closes = 0;
};

struct FakeServices {
    // F$SRqMem grants from [arena, arena + arena_size) in multiples of 16.
    u32 arena = 0, arena_size = 0;
    std::map<u32, u32> granted;  // address -> size of every block handed out
    int requests = 0, returns = 0;
    u32 last_request = 0;        // the size the last F$SRqMem asked for
    bool refuse_memory = false;  // F$SRqMem answers 207
    u32 system_global = 0;       // the F$SetSys read of offset 0x7C
    std::map<u32, FakePath> paths;
    std::vector<u32> seeks;      // I$Seek positions
    std::map<std::string, u32> modules;  // F$Load: path -> module address (others: 216)
    std::vector<std::string> loads;      // every F$Load path, in order
    std::vector<u32> unlinks;            // every F$UnLink address

    // Installs the handler on g_fake_kernel (the fixture resets it per test).
    void attach();
    u32 free_bytes() const;
};
extern FakeServices g_services;
