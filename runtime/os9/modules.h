// OS-9 memory modules: the module directory, loading module files from the
// disc into guest memory, and starting the main program module.
#pragma once

#include "runtime/cpu/types.h"
#include "runtime/os9/kernel.h"

// ---------------------------------------------------------------------------
// Module header
// ---------------------------------------------------------------------------
//
// OS-9 module header, big-endian, offsets from the module's first byte; only
// these fields are read (the process-start fields are in process.h):
//   +0x00 u16 sync word 0x4AFC
//   +0x04 u32 module size in bytes
//   +0x0C u32 name offset (low 24 bits used)
//   +0x12 u16 type and language
//   +0x14 u16 attributes and revision
//   +0x30 u32 exec offset
constexpr u16 MODULE_SYNC = 0x4AFC;
constexpr u32 MODULE_SIZE_FIELD = 0x04;
constexpr u32 MODULE_NAME_FIELD = 0x0C;
constexpr u32 MODULE_TYPE_LANG = 0x12;
constexpr u32 MODULE_ATTR_REV = 0x14;
constexpr u32 MODULE_MIN_FILE = 48;  // shorter module files hold no module

// ---------------------------------------------------------------------------
// Known module files
// ---------------------------------------------------------------------------

// A module file whose translation was made for a fixed guest address.
struct KnownModule {
    const char* file_name;  // path on the disc; only its last component is compared
    u32 load_address;       // guest address of its first byte; 0 = the heap
    u32 room;               // bytes free there before the next fixed region
};

constexpr int KNOWN_MODULE_ROWS = 3;

// The known module files, ended by a row with a null file name.
struct KnownModuleTable {
    KnownModule rows[KNOWN_MODULE_ROWS];  // rows, then the empty row
};
extern const KnownModuleTable KNOWN_MODULES;

// Room for the main module at 0x100000, up to the guest heap.
constexpr u32 MAIN_MODULE_ROOM = GUEST_HEAP_BASE - GUEST_MAIN_MODULE_BASE;

// ---------------------------------------------------------------------------
// The directory
// ---------------------------------------------------------------------------

// The first entry named `name`, ignoring case; null when none.
ModuleDirEntry* os9_module_find(const char* name);

// The guest address of the module named `name`, 0 when it is not loaded.
u32 os9_module_entry(const char* name);

// Enters the module at guest address `address` into the directory with link
// count 1. A full directory is fatal ("module directory full").
ModuleDirEntry* os9_register_module(u32 address);

// The text after the last '/' of `name` (the whole name without one).
const char* os9_last_component(const char* name);

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------

// Loads a module file. A module named like the file's last path component
// is linked again instead (link count + 1, nothing read). Otherwise the file
// is read from the disc, placed at its fixed address or in the guest heap,
// and every module in it is entered into the directory. Returns the entry of
// the first module, or null; then *error (when given) says why: E_PNNF (no
// such file, unreadable, or no module in it) or E_MEMFUL (no room for it).
ModuleDirEntry* os9_load_module(const char* name, u16* error = nullptr);

// The module a process or a trap handler is made from: found in the
// directory by the last component of `name` (no new link), else loaded from
// the disc. Null when neither works; *error is then E_MEMFUL (no room for
// the file) or E_MNF.
ModuleDirEntry* os9_module_for_run(const char* name, u16* error);

// Copies the main module file to 0x100000, enters its module and creates
// process 1 from it. False (with a log line) when the bytes cannot be a
// module or would overrun the guest heap.
bool os9_start_main_module(const u8* bytes, u32 size);
