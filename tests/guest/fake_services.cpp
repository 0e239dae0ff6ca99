#include "tests/guest/fake_services.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "guest/main_data_area.h"
#include "tests/fakes/fakes.h"

FakeServices g_services;

namespace {

constexpr u16 E_UNKSVC = 208, E_NORAM = 207, E_WRITE = 245, E_BPNUM = 201, E_PNNF = 216;

void service_ok() { g_cpu.c = 0; }
void service_error(u16 error) {
    g_cpu.c = 1;
    set_w(D1, error);
}

u32 round16(u32 size) { return size == 0 ? 16 : (size + 15) & ~15u; }

void memory_request() {
    g_services.last_request = D0;
    u32 size = round16(D0 == 0xFFFFFFFF ? 0x40000 : D0);
    if (g_services.refuse_memory || D0 > g_services.arena_size) return service_error(E_NORAM);
    u32 at = g_services.arena;
    for (const auto& [start, length] : g_services.granted) {
        if (at + size <= start) break;
        at = std::max(at, start + length);
    }
    if (at + size > g_services.arena + g_services.arena_size) return service_error(E_NORAM);
    for (u32 i = 0; i < size; i++) mem_write8(at + i, 0);
    g_services.granted[at] = size;
    g_services.requests++;
    D0 = size;
    A2 = at;
    service_ok();
}

// The chunks of the heap join neighbouring grants, so a return may cover
// several of them: it must cover whole grants exactly.
void memory_return() {
    const u32 end = A2 + round16(D0);
    u32 at = A2;
    auto it = g_services.granted.find(A2);
    while (it != g_services.granted.end() && it->first == at && at < end) {
        at += it->second;
        it = g_services.granted.erase(it);
    }
    if (at != end) ADD_FAILURE() << std::hex << "F$SRtMem of " << D0 << " bytes at " << A2 << ": not whole grants";
    g_services.returns++;
    service_ok();
}

FakePath* path_of(u32 d0) {
    auto it = g_services.paths.find(d0 & 0xFFFF);
    return it == g_services.paths.end() ? nullptr : &it->second;
}

void path_call(u16 code) {
    FakePath* path = path_of(D0);
    if (!path) return service_error(E_BPNUM);
    switch (code) {
    case 0x8D:  // I$GetStt
        if ((D1 & 0xFFFF) == 0) {  // SS_Opt
            for (u32 i = 0; i < 128; i++) mem_write8(A0 + i, i == 0 ? path->device_class : 0);
            return service_ok();
        }
        if ((D1 & 0xFFFF) == 5 && path->has_position) {  // SS_Pos
            D2 = path->position;
            return service_ok();
        }
        return service_error(E_UNKSVC);
    case 0x88:  // I$Seek
        g_services.seeks.push_back(D1);
        if (!path->has_position) return service_error(E_UNKSVC);
        path->position = D1;
        return service_ok();
    case 0x8A:    // I$Write
    case 0x8C: {  // I$WritLn: up to and including the first CR
        path->calls.push_back(code);
        if (path->fail_writes) return service_error(E_WRITE);
        u32 n = 0;
        while (n < D1) {
            u8 c = mem_read8(A0 + n++);
            path->written.push_back(static_cast<char>(c));
            if (code == 0x8C && c == 13) break;
        }
        path->position += n;
        D1 = n;
        return service_ok();
    }
    case 0x8F:  // I$Close
        path->closes++;
        return service_ok();
    default:
        return service_error(E_UNKSVC);
    }
}

// F$Load of the path at A0: the module's address in A2.
void module_load() {
    std::string path;
    for (u32 a = A0; mem_read8(a) != 0 && path.size() < 300; a++) path.push_back(static_cast<char>(mem_read8(a)));
    g_services.loads.push_back(path);
    auto it = g_services.modules.find(path);
    if (it == g_services.modules.end()) return service_error(E_PNNF);
    A2 = it->second;
    service_ok();
}

}  // namespace

void FakeServices::attach() {
    g_fake_kernel.on_syscall = [](u16 code, u32 return_address) {
        switch (code) {
        case 0x01: module_load(); break;
        case 0x02: g_services.unlinks.push_back(A2); service_ok(); break;  // F$UnLink
        case 0x27:  // F$SetSys: reads only here
            if (!(D1 & 0x80000000)) ADD_FAILURE() << "F$SetSys write";
            D2 = g_services.system_global;
            service_ok();
            break;
        case 0x28: memory_request(); break;
        case 0x29: memory_return(); break;
        case 0x88: case 0x8A: case 0x8C: case 0x8D: case 0x8F: path_call(code); break;
        default: ADD_FAILURE() << std::hex << "unexpected system call " << code; service_error(E_UNKSVC);
        }
        return return_address;
    };
}

u32 FakeServices::free_bytes() const {
    u32 used = 0;
    for (const auto& [start, length] : granted) used += length;
    return arena_size - used;
}

// ---------------------------------------------------------------------------
// The binding doubles: what each binding does, over the fake kernel. They
// live in their own namespace so that the real bindings, once listed, take
// the same names without a clash.
// ---------------------------------------------------------------------------

namespace binding_double {

// The bindings' common tail: carry set -> errno = D1, D0 = -1; else D0 = value.
void binding_result(u32 value) {
    if (g_cpu.c) {
        guest_set_errno(D1);
        D0 = 0xFFFFFFFF;
    } else {
        D0 = value;
    }
}

// read a system global: D0 offset, D1 size; D1, D2, A0 kept.
GUEST_TEST_FN(func_11ec26, 0x11EC26)
#define FUNC_11EC26_BLOCKS(ENTRY, BLOCK) ENTRY(0x11EC26, 4) ENTRY(0x11EC30, 4)
GUEST_FUNCTION(func_11ec26, FUNC_11EC26_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EC26_BLOCKS);
AT(0x11EC26)
    movem_push_l(A7, reglist("d1-d2/a0"));
    D1 |= 0x80000000;
    TRAP0(0x27, 0x11EC30);
AT(0x11EC30)
    binding_result(D2);
    movem_pop_l(A7, reglist("d1-d2/a0"));
    RTS();
}

// system memory request: D0 bytes; the granted size to HeapState::GRANTED; A2 kept.
GUEST_TEST_FN(func_11eeee, 0x11EEEE)
#define FUNC_11EEEE_BLOCKS(ENTRY, BLOCK) ENTRY(0x11EEEE, 2) ENTRY(0x11EEF4, 4)
GUEST_FUNCTION(func_11eeee, FUNC_11EEEE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EEEE_BLOCKS);
AT(0x11EEEE)
    push32(A2);
    TRAP0(0x28, 0x11EEF4);
AT(0x11EEF4)
    if (!g_cpu.c) mem_write32(A6 + HeapState::GRANTED, D0);
    binding_result(A2);
    A2 = pop32();
    RTS();
}

// system memory return: D0 bytes, D1 address; A2 kept.
GUEST_TEST_FN(func_11ef08, 0x11EF08)
#define FUNC_11EF08_BLOCKS(ENTRY, BLOCK) ENTRY(0x11EF08, 3) ENTRY(0x11EF10, 3)
GUEST_FUNCTION(func_11ef08, FUNC_11EF08_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EF08_BLOCKS);
AT(0x11EF08)
    push32(A2);
    A2 = D1;
    TRAP0(0x29, 0x11EF10);
AT(0x11EF10)
    binding_result(D0);
    A2 = pop32();
    RTS();
}

// path options: D0 path, D1 128-byte buffer; I$GetStt SS_Opt.
GUEST_TEST_FN(func_11e75e, 0x11E75E)
#define FUNC_11E75E_BLOCKS(ENTRY, BLOCK) ENTRY(0x11E75E, 4) ENTRY(0x11E768, 3)
GUEST_FUNCTION(func_11e75e, FUNC_11E75E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E75E_BLOCKS);
AT(0x11E75E)
    push32(A0);
    A0 = D1;
    D1 = 0;
    TRAP0(0x8D, 0x11E768);
AT(0x11E768)
    binding_result(0);
    A0 = pop32();
    RTS();
}

// close: D0 path.
GUEST_TEST_FN(func_11e91e, 0x11E91E)
#define FUNC_11E91E_BLOCKS(ENTRY, BLOCK) ENTRY(0x11E91E, 1) ENTRY(0x11E922, 2)
GUEST_FUNCTION(func_11e91e, FUNC_11E91E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E91E_BLOCKS);
AT(0x11E91E)
    TRAP0(0x8F, 0x11E922);
AT(0x11E922)
    binding_result(0);
    RTS();
}

// lseek: D0 path, D1 offset, stack: whence (0 set, 1 from the position).
GUEST_TEST_FN(func_11ea6c, 0x11EA6C)
#define FUNC_11EA6C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EA6C, 4) BLOCK(0x11EA76, 2) ENTRY(0x11EA7C, 3) BLOCK(0x11EA84, 3) ENTRY(0x11EA8C, 4)
GUEST_FUNCTION(func_11ea6c, FUNC_11EA6C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EA6C_BLOCKS);
AT(0x11EA6C)
    movem_push_l(A7, reglist("d1-d3"));
    D3 = D1;
    if (mem_read32(A7 + 16) == 0) GOTO(0x11EA84);
AT(0x11EA76)
    D1 = 5;
    TRAP0(0x8D, 0x11EA7C);
AT(0x11EA7C)
    if (g_cpu.c) GOTO(0x11EA8C);
    D3 += D2;
AT(0x11EA84)
    D1 = D3;
    TRAP0(0x88, 0x11EA8C);
AT(0x11EA8C)
    binding_result(D3);
    movem_pop_l(A7, reglist("d1-d3"));
    RTS();
}

// The write routines: D0 path, D1 buffer, stack: count; the bytes written.
void write_call_setup() {
    push32(A0);
    A0 = D1;
    D1 = mem_read32(A7 + 8);
}
u32 write_call_result() {
    binding_result(D1);
    A0 = pop32();
    return pop32();
}

GUEST_TEST_FN(func_11ea3c, 0x11EA3C)
#define FUNC_11EA3C_BLOCKS(ENTRY, BLOCK) ENTRY(0x11EA3C, 4) ENTRY(0x11EA46, 3)
GUEST_FUNCTION(func_11ea3c, FUNC_11EA3C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EA3C_BLOCKS);
AT(0x11EA3C)
    write_call_setup();
    TRAP0(0x8A, 0x11EA46);
AT(0x11EA46)
    return write_call_result();
}

GUEST_TEST_FN(func_11ea54, 0x11EA54)
#define FUNC_11EA54_BLOCKS(ENTRY, BLOCK) ENTRY(0x11EA54, 4) ENTRY(0x11EA5E, 3)
GUEST_FUNCTION(func_11ea54, FUNC_11EA54_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EA54_BLOCKS);
AT(0x11EA54)
    write_call_setup();
    TRAP0(0x8C, 0x11EA5E);
AT(0x11EA5E)
    return write_call_result();
}

// load module: D0 name, D1 type and language; the module (A2), or errno
// (the whole D1) and -1. Keeps A0-A2, D1 and D2.
GUEST_TEST_FN(func_11edbe, 0x11EDBE)
#define FUNC_11EDBE_BLOCKS(ENTRY, BLOCK) ENTRY(0x11EDBE, 4) ENTRY(0x11EDC8, 3)
GUEST_FUNCTION(func_11edbe, FUNC_11EDBE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EDBE_BLOCKS);
AT(0x11EDBE)
    movem_push_l(A7, reglist("d1-d2/a0-a2"));
    A0 = D0;
    set_w(D0, D1);
    TRAP0(0x01, 0x11EDC8);
AT(0x11EDC8)
    binding_result(A2);
    movem_pop_l(A7, reglist("d1-d2/a0-a2"));
    RTS();
}

// unlink module: D0 module.
GUEST_TEST_FN(func_11edd4, 0x11EDD4)
#define FUNC_11EDD4_BLOCKS(ENTRY, BLOCK) ENTRY(0x11EDD4, 3) ENTRY(0x11EDDC, 2)
GUEST_FUNCTION(func_11edd4, FUNC_11EDD4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EDD4_BLOCKS);
AT(0x11EDD4)
    push32(A2);
    A2 = D0;
    TRAP0(0x02, 0x11EDDC);
AT(0x11EDDC)
    A2 = pop32();
    RTS();
}

const TranslatedFunction DOUBLES[] = {
    GUEST_TRANSLATED(func_11e75e), GUEST_TRANSLATED(func_11e91e), GUEST_TRANSLATED(func_11ea3c),
    GUEST_TRANSLATED(func_11ea54), GUEST_TRANSLATED(func_11ea6c), GUEST_TRANSLATED(func_11ec26),
    GUEST_TRANSLATED(func_11eeee), GUEST_TRANSLATED(func_11ef08), GUEST_TRANSLATED(func_11edbe),
    GUEST_TRANSLATED(func_11edd4),
};

}  // namespace binding_double

std::vector<TranslatedFunction> binding_doubles() {
    std::vector<TranslatedFunction> list;
    for (const TranslatedFunction& double_fn : binding_double::DOUBLES) {
        bool translated = false;
        for (size_t i = 0; i < TRANSLATED_FUNCTION_COUNT; i++)
            translated |= TRANSLATED_FUNCTIONS[i].start == double_fn.start;
        if (!translated) list.push_back(double_fn);
    }
    return list;
}
