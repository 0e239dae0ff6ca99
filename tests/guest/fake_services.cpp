/*
 * Answers the guest's system calls from g_fake_kernel.on_syscall once attach() has installed the
 * handler. Each service reads its arguments from guest registers, records what it saw in the
 * global g_services, and writes its results back to registers. It reports success by clearing the
 * carry, or failure by setting it with the error code in D1. Memory grants live in the
 * address-ordered map granted: memory_request searches it for the first gap that fits and
 * memory_return erases from it. Paths and modules come from maps the test fills before the call.
 */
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

// Rounds up to a multiple of 16, with 0 taken as 16: 17 gives 32, 16 stays 16.
u32 round16(u32 size) { return size == 0 ? 16 : (size + 15) & ~15u; }

void memory_request() {
    g_services.last_request = D0;
    u32 size = round16(D0 == 0xFFFFFFFF ? 0x40000 : D0);
    // The refusal test uses the unrounded D0 against the whole arena; the fit against existing
    // grants comes after.
    if (g_services.refuse_memory || D0 > g_services.arena_size) return service_error(E_NORAM);
    u32 at = g_services.arena;
    // First fit over grants in address order: with arena 0x1000 and one grant 0x1000 of 0x20, a
    // 0x10 request lands at 0x1020.
    for (const auto& [start, length] : g_services.granted) {
        if (at + size <= start) break;
        at = std::max(at, start + length);
    }
    if (at + size > g_services.arena + g_services.arena_size) return service_error(E_NORAM);
    // Granted memory is handed out zeroed.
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
    // Erases consecutive grants starting exactly at A2 until the rounded length is used up. With
    // grants 0x1000:0x20 and 0x1020:0x10, returning 0x30 at 0x1000 erases both; an A2 that starts
    // no grant leaves at at A2.
    const u32 end = A2 + round16(D0);
    u32 at = A2;
    auto it = g_services.granted.find(A2);
    while (it != g_services.granted.end() && it->first == at && at < end) {
        at += it->second;
        it = g_services.granted.erase(it);
    }
    if (at != end) ADD_FAILURE() << std::hex << "F$SRtMem of " << D0 << " bytes at " << A2 << ": not whole grants";
    // The return is counted and answered as success even when the check above failed.
    g_services.returns++;
    service_ok();
}

FakePath* path_of(u32 d0) {
    // Only the low 16 bits of D0 name the path.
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
        // I$WritLn stops after the CR, which is counted; D1 then returns the bytes taken.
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
    // Reads the NUL-terminated name, capped at 300 characters.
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
            // Bit 31 of D1 marks a read; anything else is reported as a write.
            if (!(D1 & 0x80000000)) ADD_FAILURE() << "F$SetSys write";
            D2 = g_services.system_global;
            service_ok();
            break;
        case 0x28: memory_request(); break;
        case 0x29: memory_return(); break;
        case 0x88: case 0x8A: case 0x8C: case 0x8D: case 0x8F: path_call(code); break;
        default: ADD_FAILURE() << std::hex << "unexpected system call " << code; service_error(E_UNKSVC);
        }
        // Returning return_address resumes the guest right after the trap.
        return return_address;
    };
}

u32 FakeServices::free_bytes() const {
    u32 used = 0;
    for (const auto& [start, length] : granted) used += length;
    // The arena size less the total of all current grants.
    return arena_size - used;
}
