// The display library's request block, extension calls and csd settings on
// the binding bench (tests/guest) with the real kernel: translations only,
// each call straight and with a slice end at every back-edge, compared.
//
// The data area has the C library's initialised data (the heap) and names
// the kernel's csd file; csd() writes a csd file of the test's own and
// names that one instead. load_display_services() puts CMDS/cdi_bp's driver
// extension (module "cdi_bp" at 0xF0000, its tables from our reading of it)
// and TRAP #5 module ("bp_trap" at 0xF1480) in the module directory and
// links trap 5 for the process.
#pragma once

#include <cstring>
#include <string>

#include "guest/display/display_records.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/nvram.h"
#include "tests/guest/binding_bench.h"
#include "tests/toolkit/toolkit_doubles.h"

class DisplayLibraryBench : public BindingBench {
protected:
    static constexpr u32 CSD_NAME = NAMES + 0x80;
    static constexpr u32 EXT_MODULE = 0xF0000;
    static constexpr u32 TRAP_MODULE = 0xF1480;
    static constexpr u32 EXT_NAME = 0x11BA7E;  // DisplayExtensionName, behind the install
    static constexpr u16 F_TLINK = 0x21;

    void SetUp() override {
        BindingBench::SetUp();
        translation_only();
        use_kernel();
        set_library_data(DATA_A6);
        put_string(CSD_NAME, "/nvr/csd");
        mem_write32(DATA_A6 + DATA_CSD_FILE_NAME_PTR, CSD_NAME);
    }

    // A csd file of these lines (each ended by a CR here) in place of the
    // kernel's.
    static void csd(const std::string& lines) {
        std::string text;
        for (char c : lines) text += c == '\n' ? '\r' : c;
        int index = os9_nvr_open("tcsd", false);
        if (index < 0) index = os9_nvr_create("tcsd");
        ASSERT_GE(index, 0);
        NvrFile& f = g_kernel.nvr_files[index];
        std::memcpy(f.data, text.data(), text.size());
        f.size = static_cast<u32>(text.size());
        os9_nvr_save(index);
        put_string(CSD_NAME, "/nvr/tcsd");
    }

    void load_display_services() {
        ASSERT_TRUE(load_listing(LISTING_DISPLAY_EXT_MODULE, 0xF003C));
        module(EXT_MODULE, 0x2000, 0x34, "cdi_bp", 0xF003C, 0);
        module(TRAP_MODULE, 0x510, 0x48, "bp_trap", 0xF1518, 0x20);
        const u32 routines[] = {0xF1544, 0xF1560, 0xF1576, 0xF15B4, 0xF154E, 0xF1554};
        for (u32 i = 0; i < 6; i++) mem_write16(DISPLAY_TRAP_TABLE + 2 * i, routines[i] - DISPLAY_TRAP_TABLE);
        put_string(NAMES, "bp_trap");
        D0 = 5;
        A0 = NAMES;
        ASSERT_EQ(kernel_call(F_TLINK), 0);
        put_string(EXT_NAME, "cdi_bp");
    }

private:
    // A module header at `at`, its name at `name_at` behind it (the
    // extension's tables follow at +0x3C), with its execution address and
    // data size.
    static void module(u32 at, u32 size, u32 name_at, const char* name, u32 exec, u32 data_size) {
        for (u32 i = 0; i < name_at; i++) mem_write8(at + i, 0);
        mem_write16(at, MODULE_SYNC);
        mem_write32(at + MODULE_SIZE_FIELD, size);
        mem_write32(at + MODULE_NAME_FIELD, name_at);
        mem_write32(at + 0x30, exec - at);
        if (data_size) mem_write32(at + 0x38, data_size);
        put_string(at + name_at, name);
        ASSERT_NE(os9_register_module(at), nullptr);
    }
};
