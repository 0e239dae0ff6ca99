// User traps: F$TLink and the entry of TRAP #1-#15 into a linked handler.
#include "tests/os9/machine_fixture.h"

#include <cstring>

namespace {

class Traps : public MachineTest {
protected:
    // F$TLink of `trap` with the module name `name` (null: A0 = 0); returns C.
    int tlink(u32 trap, const char* name) {
        g_cpu.d[0] = trap;
        g_cpu.d[1] = 0;
        if (name) return name_call(0x21, name);
        g_cpu.a[0] = 0;
        g_cpu.c = 0;
        EXPECT_EQ(call(0x21), RETURN_PC);
        return g_cpu.c;
    }
};

size_t count_of(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
    return n;
}

TEST_F(Traps, TrapFiveEntersTheLinkedHandlerWithTheOs9Frame) {
    ::testing::internal::CaptureStderr();
    run_to_exit("trap");
    std::string log = ::testing::internal::GetCapturedStderr();

    const ModuleDirEntry* handler = os9_module_find("handler");
    ASSERT_NE(handler, nullptr);
    const u32 module = handler->address;
    const TrapHandler& t = g_kernel.trap_table.traps[5];
    const u32 data = t.a6 - 0x8000;
    EXPECT_EQ(t.module, module);
    EXPECT_EQ(t.entry, module + 0x48);
    // F$TLink: A0 past the name, A1 the entry, A2 the module; a second link
    // of the same module answers the same.
    EXPECT_EQ(carry(0x40), 0);
    EXPECT_EQ(mem_read8(res32(0x44)), 0u);
    EXPECT_EQ(res32(0x48), module + 0x48);
    EXPECT_EQ(res32(0x4C), module);
    EXPECT_EQ(res32(0x50), module + 0x48);
    EXPECT_EQ(res32(0x54), module);
    EXPECT_EQ(count_of(log, "F$TLink trap 5 'CMDS/handler' -> module"), 1u) << log;
    // The handler's data area: initialised data at 8, relocated.
    EXPECT_GE(data, HEAP_START);
    EXPECT_EQ(mem_read32(data + 0x8), module + 0x100);
    EXPECT_EQ(mem_read32(data + 0xC), data + 0x200);

    // What the handler found (m68k/handler.s): its A6, and at A7 the
    // caller's A6, the function code, the vector offset and the return
    // address, 12 bytes below the caller's A7.
    const u32 caller_sp = res32(0x58);
    EXPECT_EQ(res32(0x00), data + 0x8000);
    EXPECT_EQ(res32(0x04), caller_sp - 12);
    EXPECT_EQ(res32(0x08), 0x00ABCDE0u);
    EXPECT_EQ(res16(0x0C), 3u);
    EXPECT_EQ(res16(0x0E), 0x94u);
    EXPECT_EQ(res32(0x10), res32(0x5C));
    // The handler returned to the caller, which has its A6 and A7 back.
    EXPECT_EQ(res32(0x60), 0x00ABCDE0u);
    EXPECT_EQ(res32(0x64), caller_sp);

    // TRAP #7 has no handler: 227, logged the first time only.
    EXPECT_EQ(carry(0x68), 1);
    EXPECT_EQ(res32(0x6C), 0x123400E3u);
    EXPECT_EQ(count_of(log, "trap #7 func"), 1u) << log;
    EXPECT_EQ(count_of(log, "trap #7 func 1 at "), 1u) << log;
    EXPECT_NE(log.find("no trap handler linked, returning E$ITrap\n"), std::string::npos);
}

TEST_F(Traps, TLinkChecksItsTrapNumberAndModuleAndCanUnlink) {
    // Bad trap numbers; only the low word of D0 counts.
    for (u32 trap : {0u, 16u, 0x10000u, 0xFFFFu}) {
        SCOPED_TRACE(trap);
        EXPECT_EQ(tlink(trap, "handler"), 1);
        EXPECT_EQ(g_cpu.d[1], 227u);
    }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(tlink(3, "CMDS/nothing"), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "F$TLink trap 3 'CMDS/nothing': module not found\n");
    EXPECT_EQ(g_cpu.d[1], 221u);

    // Linking loads the module file; linking it again sets nothing up anew.
    EXPECT_EQ(tlink(0x10003, "CMDS/handler"), 0);
    const TrapHandler first = g_kernel.trap_table.traps[3];
    const HeapFreeList heap = g_kernel.heap;
    EXPECT_EQ(tlink(3, "handler"), 0);
    EXPECT_EQ(std::memcmp(&g_kernel.trap_table.traps[3], &first, sizeof first), 0);
    EXPECT_EQ(std::memcmp(&g_kernel.heap, &heap, sizeof heap), 0);
    EXPECT_EQ(g_cpu.a[1], first.entry);
    EXPECT_EQ(g_cpu.a[2], first.module);

    // A0 = 0 unlinks; module and A6 stay recorded, and the next link of the
    // same module sets up a new data area.
    EXPECT_EQ(tlink(3, nullptr), 0);
    EXPECT_EQ(g_kernel.trap_table.traps[3].entry, 0u);
    EXPECT_EQ(g_kernel.trap_table.traps[3].module, first.module);
    EXPECT_EQ(g_kernel.trap_table.traps[3].a6, first.a6);
    EXPECT_EQ(tlink(3, "handler"), 0);
    EXPECT_EQ(g_kernel.trap_table.traps[3].entry, first.entry);
    EXPECT_NE(g_kernel.trap_table.traps[3].a6, first.a6);
}

TEST_F(Traps, TLinkWithoutRoomForTheDataAreaFailsWith207) {
    put_guest_string(NAME_AT, "CMDS/handler");
    g_cpu.a[0] = NAME_AT;
    ASSERT_EQ(call(0x01), RETURN_PC);  // F$Load: the module is in memory
    ASSERT_EQ(g_cpu.c, 0);
    // Leave 16 bytes of heap: the data area needs 0x40 + 16.
    u32 granted = 0;
    ASSERT_NE(os9_mem_alloc(GUEST_HEAP_SIZE - 16 - (g_kernel.heap.top - HEAP_START), &granted), 0u);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(tlink(5, "handler"), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("F$TLink trap 5 'handler': no memory for a data area"),
              std::string::npos);
    EXPECT_EQ(g_cpu.d[1], 207u);
    const TrapHandler none{};
    EXPECT_EQ(std::memcmp(&g_kernel.trap_table.traps[5], &none, sizeof none), 0);
}

}  // namespace
