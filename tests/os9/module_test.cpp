// Modules: the main module's start, loading module files from the test disc
// (fixed addresses, the heap, the walk over several modules in one file),
// F$Link and F$Load, and the limits of the directory, the fixed regions and
// the heap.
#include "tests/os9/machine_fixture.h"
#include "tests/support/sprite_site.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using Modules = MachineTest;
using ModulesDeathTest = MachineTest;

std::vector<std::string> directory_names() {
    std::vector<std::string> names;
    for (u32 i = 0; i < g_kernel.module_count; i++) names.emplace_back(g_kernel.modules[i].name);
    return names;
}

TEST_F(Modules, MainModuleStartsAsProcessOne) {
    g_core_reserved = 7;
    ::testing::internal::CaptureStderr();
    start("sleep");
    std::string log = ::testing::internal::GetCapturedStderr();

    ASSERT_EQ(g_kernel.module_count, 1u);
    EXPECT_STREQ(g_kernel.modules[0].name, "sleep");
    EXPECT_EQ(g_kernel.modules[0].address, 0x100000u);
    EXPECT_EQ(g_kernel.modules[0].link_count, 1u);
    EXPECT_EQ(g_kernel.modules[0].size, disc_file_bytes("MAIN/sleep").size());
    // The first allocation of the heap is the main data area.
    EXPECT_EQ(g_kernel.main_data, 0x140000u);
    EXPECT_EQ(os9_main_static(), 0x148000u);
    EXPECT_EQ(g_core_reserved, 0u);
    EXPECT_EQ(g_cpu.pc, 0x100048u);
    EXPECT_EQ(g_cpu.d[0], 1u);
    EXPECT_EQ(g_cpu.d[3], 3u);
    EXPECT_EQ(g_cpu.a[3], 0x100000u);
    EXPECT_EQ(g_cpu.a[6], 0x148000u);
    EXPECT_EQ(os9_current_pid(), 1u);
    EXPECT_NE(log.find("main module 'sleep' at 100000, data 140000, a5=000000, entry 100048\n"), std::string::npos)
        << log;
}

TEST_F(Modules, MainModuleThatCannotBeAModuleOrWouldOverrunTheHeapIsRefused) {
    std::vector<u8> good = disc_file_bytes("MAIN/sleep");
    ASSERT_GE(good.size(), 48u);
    std::vector<u8> too_big = good;
    too_big.resize(MAIN_MODULE_ROOM + 1, 0x77);
    std::vector<u8> no_sync = good;
    no_sync[0] = 0;
    std::vector<u8> short_file(good.begin(), good.begin() + 40);
    struct Case {
        const char* what;
        const std::vector<u8>* bytes;
        const char* log;
    };
    const Case cases[] = {
        {"one byte over 0x40000", &too_big, "main module (40001 bytes) does not fit at 100000 (room for 40000 bytes)"},
        {"no sync word", &no_sync, "is no OS-9 module"},
        {"shorter than a header", &short_file, "main module (28 bytes) is no OS-9 module"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem_write32(0x13FFFC, 0x5A5A5A5A);  // the last bytes before the heap
        mem_write32(0x140000, 0xA5A5A5A5);  // the first byte of the heap
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(os9_start_main_module(c.bytes->data(), static_cast<u32>(c.bytes->size())));
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
        EXPECT_EQ(g_kernel.module_count, 0u);
        EXPECT_EQ(g_kernel.main_data, 0u);
        EXPECT_EQ(mem_read32(0x13FFFC), 0x5A5A5A5Au);
        EXPECT_EQ(mem_read32(0x140000), 0xA5A5A5A5u);
    }
}

TEST_F(Modules, MainModuleOfExactlyItsRoomStarts) {
    std::vector<u8> exact = disc_file_bytes("MAIN/sleep");
    exact.resize(MAIN_MODULE_ROOM, 0x77);
    EXPECT_TRUE(os9_start_main_module(exact.data(), static_cast<u32>(exact.size())));
    EXPECT_EQ(g_kernel.module_count, 1u);
    EXPECT_EQ(mem_read8(0x13FFFF), 0x77);
    EXPECT_EQ(g_kernel.main_data, 0x140000u);
}

// Loading a module replaces guest code: the sprite runner decodes what the
// module brought, not what it kept from the code there before. The main
// module ends with a compiled sprite; the intro player's code is one.
TEST_F(Modules, TheSpriteRunnerDecodesTheCodeOfALoadedModule) {
    constexpr u32 CELL = 0x30000;
    std::vector<u8> main = disc_file_bytes("MAIN/sleep");
    main.resize(MAIN_MODULE_ROOM, 0x77);
    const u32 main_sprite = GUEST_MAIN_MODULE_BASE + MAIN_MODULE_ROOM - 8;
    const std::vector<u8> bumper = disc_file_bytes("cdi_bumper");
    ASSERT_GE(bumper.size(), 0x34u);
    const u32 bumper_sprite = 0xE0000 + (u32(bumper[0x30]) << 24 | u32(bumper[0x31]) << 16 |
                                         u32(bumper[0x32]) << 8 | bumper[0x33]);
    struct Case {
        const char* what;
        u32 address;
        u32 module_value;
    };
    for (const Case& c : {Case{"main module", main_sprite, 0x600DF00D}, Case{"F$Load", bumper_sprite, 0x0DEC0DED}}) {
        SCOPED_TRACE(c.what);
        os9_init();
        write_sprite_long(c.address, 0x01D01D01);
        SpriteSite site(c.address, SPRITE_LONG_COUNT, c.what);
        ASSERT_EQ(run_sprite_long(site, CELL), 0x01D01D01u);
        if (c.address == main_sprite) {
            const std::array<u8, 8> code = sprite_long_code(c.module_value);
            std::copy(code.begin(), code.end(), main.end() - 8);
            ASSERT_TRUE(os9_start_main_module(main.data(), static_cast<u32>(main.size())));
        } else {
            ASSERT_EQ(name_call(0x01, "cdi_bumper"), 0);
        }
        EXPECT_EQ(run_sprite_long(site, CELL), c.module_value);
    }
}

TEST_F(Modules, FilesGoToTheirFixedAddressOrToTheHeap) {
    struct Case {
        const char* file;
        std::vector<std::string> modules;  // registered, in file order
        u32 address;                       // 0: somewhere in the heap
    };
    const Case cases[] = {
        {"CMDS/cdi_bp", {"bp_ext", "bp_server"}, 0xF0000},
        {"cdi_bumper", {"bumper"}, 0xE0000},
        {"EXACT/cdi_bumper", {"bumper_exact"}, 0xE0000},  // exactly the room there
        {"CMDS/quick", {"quick"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        os9_init();
        std::vector<u8> bytes = disc_file_bytes(c.file);
        ASSERT_FALSE(bytes.empty());
        ASSERT_EQ(name_call(0x01, c.file), 0);
        const u32 load = g_cpu.a[2];
        if (c.address)
            EXPECT_EQ(load, c.address);
        else
            EXPECT_GE(load, HEAP_START);
        for (size_t i = 0; i < bytes.size(); i++)
            ASSERT_EQ(mem_read8(load + static_cast<u32>(i)), bytes[i]) << "byte " << i;
        EXPECT_EQ(directory_names(), c.modules);
        EXPECT_EQ(g_kernel.modules[0].address, load);
        // F$Load answers like F$Link for the first module.
        EXPECT_EQ(g_cpu.a[1], load + mem_read32(load + 0x30));
        EXPECT_EQ(g_cpu.d[0], 0x0101u);
        EXPECT_EQ(g_cpu.d[1], 0x8001u);
        EXPECT_EQ(g_cpu.a[0], NAME_AT) << "A0 is not advanced";
    }
}

TEST_F(Modules, TheWalkFollowsFillerAndStopsWhereTheFileEnds) {
    struct Case {
        const char* file;
        std::vector<std::string> modules;
    };
    const Case cases[] = {
        // Filler to a 2- and to a 4-byte boundary; a sync word with less than
        // a header behind it is left alone.
        {"CMDS/multi", {"multi_a", "multi_b", "multi_c"}},
        // A module of size 0 ends the walk.
        {"CMDS/zero", {"zero_a"}},
        // A size field of 0xFFFFFFFF must not wrap the walk back to the start,
        // nor a second module's size that brings the offset to exactly 2^32.
        {"CMDS/huge", {"huge_a"}},
        {"CMDS/wrap", {"wrap_a", "wrap_b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        os9_init();
        ASSERT_EQ(name_call(0x01, c.file), 0);
        EXPECT_EQ(directory_names(), c.modules);
    }

    // The multi file's layout: multi_b one byte behind multi_a's odd end,
    // multi_c three bytes behind multi_b's end.
    os9_init();
    ASSERT_EQ(name_call(0x01, "CMDS/multi"), 0);
    const ModuleDirEntry* m = g_kernel.modules;
    EXPECT_EQ(m[0].size % 2, 1u);
    EXPECT_EQ(m[1].address, m[0].address + m[0].size + 1);
    EXPECT_EQ((m[1].address - m[0].address + m[1].size) % 4, 1u);
    EXPECT_EQ(m[2].address, m[1].address + m[1].size + 3);
    for (int i = 0; i < 3; i++) EXPECT_EQ(m[i].link_count, i == 0 ? 2u : 1u);  // F$Load links the first

    // Its module names differ from the file name: every F$Load reads the
    // file again, to a new place.
    ASSERT_EQ(name_call(0x01, "CMDS/multi"), 0);
    ASSERT_EQ(g_kernel.module_count, 6u);
    EXPECT_STREQ(g_kernel.modules[3].name, "multi_a");
    EXPECT_GT(g_kernel.modules[3].address, m[2].address);
}

TEST_F(Modules, LinkTakesTheWholeNameWhileLoadAndForkTakeTheLastComponent) {
    ::testing::internal::CaptureStderr();
    run_to_exit("link");
    std::string log = ::testing::internal::GetCapturedStderr();

    const ModuleDirEntry* quick = os9_module_find("quick");
    ASSERT_NE(quick, nullptr);
    const u32 module = quick->address;
    EXPECT_GE(module, HEAP_START);
    // F$Load "CMDS/quick": D0 type/language, D1 attributes/revision,
    // A0 unchanged, A1 entry, A2 module.
    EXPECT_EQ(carry(0x00), 0);
    EXPECT_EQ(res32(0x04), 0x0101u);
    EXPECT_EQ(res32(0x08), 0x8001u);
    char a0_name[16];
    os9_copy_name(res32(0x0C), a0_name, sizeof a0_name);
    EXPECT_STREQ(a0_name, "CMDS/quick") << "A0 still at the name";
    EXPECT_EQ(res32(0x10), module + 0x48);
    EXPECT_EQ(res32(0x14), module);
    // F$Link "CMDS/quick" fails; F$Link "quick" finds it.
    EXPECT_EQ(carry(0x18), 1);
    EXPECT_EQ(res32(0x1C) & 0xFFFF, 221u);
    EXPECT_EQ(carry(0x20), 0);
    EXPECT_EQ(res32(0x30), module + 0x48);
    EXPECT_EQ(res32(0x34), module);
    // F$Fork "CMDS/quick" finds it.
    EXPECT_EQ(carry(0x38), 0);
    EXPECT_EQ(res32(0x3C), 2u);
    // A second F$Load links the loaded module again; nothing is read.
    EXPECT_EQ(carry(0x40), 0);
    EXPECT_EQ(res32(0x44), module);
    EXPECT_EQ(g_kernel.module_count, 2u);
    // A file that is not on the disc: 216 for F$Load, 221 for F$Fork.
    EXPECT_EQ(carry(0x48), 1);
    EXPECT_EQ(res32(0x4C) & 0xFFFF, 216u);
    EXPECT_EQ(carry(0x50), 1);
    EXPECT_EQ(res32(0x54), 221u);

    for (const char* line : {"loaded module 'quick' at", "F$Load 'CMDS/quick' -> ", "F$Link 'CMDS/quick' failed\n",
                             "F$Link 'quick' -> ", "F$Load 'CMDS/nothing' failed\n",
                             "F$Fork 'CMDS/nothing': module not found\n", "F$Fork 'CMDS/quick' -> pid 2 (parent 1)\n",
                             "is not recompiled, it will be interpreted\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line;

    // Names compare without case.
    EXPECT_EQ(name_call(0x00, "QUICK"), 0);
    EXPECT_EQ(g_cpu.a[2], module);
}

TEST_F(Modules, AFileTooLargeForItsFixedRegionIsRefused) {
    mem_write32(0xE0000, 0x12345678);
    mem_write32(0xEFFFC, 0x9ABCDEF0);
    ::testing::internal::CaptureStderr();
    g_cpu.d[1] = 0xFFFF0000;
    EXPECT_EQ(name_call(0x01, "BIG/cdi_bumper"), 1);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_cpu.d[1], 0xFFFF00CFu);
    EXPECT_NE(log.find("module file 'BIG/cdi_bumper' (10001 bytes) does not fit at 0e0000 (room for 10000 bytes); "
                       "not loaded\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(mem_read32(0xE0000), 0x12345678u);
    EXPECT_EQ(mem_read32(0xEFFFC), 0x9ABCDEF0u);
    EXPECT_EQ(g_kernel.module_count, 0u);
    EXPECT_EQ(g_kernel.heap.top, HEAP_START) << "nor is it moved to the heap";
}

TEST_F(Modules, AFileThatDoesNotFitInTheHeapIsNotLoaded) {
    // Leave 16 bytes of heap.
    ASSERT_NE(os9_mem_alloc(GUEST_HEAP_SIZE - 16, nullptr), 0u);
    const HeapFreeList before = g_kernel.heap;
    struct Case {
        u16 code;
        const char* name;
    };
    for (const Case& c : {Case{0x01, "CMDS/quick"}, Case{0x03, "quick"}}) {
        SCOPED_TRACE(c.name);
        g_cpu.d[1] = 0;
        g_cpu.d[2] = 0;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(name_call(c.code, c.name), 1);
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(g_cpu.d[1] & 0xFFFF, 207u);
        EXPECT_NE(log.find("does not fit in the guest heap; not loaded"), std::string::npos) << log;
        EXPECT_EQ(g_kernel.module_count, 0u);
        EXPECT_EQ(std::memcmp(&g_kernel.heap, &before, sizeof before), 0);
        EXPECT_EQ(g_kernel.processes[1].in_use, 0u);
    }
}

TEST_F(Modules, AFileThatCannotHoldAModuleTakesNoHeap) {
    const HeapFreeList before = g_kernel.heap;
    for (const char* file : {"CMDS/short", "CMDS/nosync"}) {
        SCOPED_TRACE(file);
        ASSERT_FALSE(disc_file_bytes(file).empty());
        // Again and again: a refused file must not leave its copy behind.
        for (int i = 0; i < 3; i++) {
            g_cpu.d[1] = 0;
            EXPECT_EQ(name_call(0x01, file), 1);
            EXPECT_EQ(g_cpu.d[1], 216u);
        }
        EXPECT_EQ(g_kernel.module_count, 0u);
        EXPECT_EQ(std::memcmp(&g_kernel.heap, &before, sizeof before), 0);
    }
}

// A record that claims 4 GB is refused before it is read (reading it would
// take the rest of the image into host memory first).
TEST_F(Modules, AFileClaimingMoreThanMemoryIsRefusedUnread) {
    DiscFileEntry* quick = const_cast<DiscFileEntry*>(disc_find_file("CMDS/quick"));
    ASSERT_NE(quick, nullptr);
    const u32 size = quick->size;
    quick->size = 0xFFFFFFFF;
    ::testing::internal::CaptureStderr();
    g_cpu.d[1] = 0;
    EXPECT_EQ(name_call(0x01, "CMDS/quick"), 1);
    std::string log = ::testing::internal::GetCapturedStderr();
    quick->size = size;
    EXPECT_EQ(g_cpu.d[1] & 0xFFFF, 207u);
    EXPECT_NE(log.find("module file 'CMDS/quick' (ffffffff bytes) is larger than any room for modules; not loaded"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("past the end of the image"), std::string::npos) << log;
    EXPECT_EQ(g_kernel.module_count, 0u);
}

TEST_F(ModulesDeathTest, TheSeventeenthModuleIsFatal) {
    // Five loads of the three-module file fill 15 entries.
    EXPECT_EXIT(
        {
            for (int i = 0; i < 6; i++) name_call(0x01, "CMDS/multi");
        },
        ::testing::ExitedWithCode(1), "FATAL: module directory full");
}

}  // namespace
