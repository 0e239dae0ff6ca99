// How a translated guest function is written.
//
// Each function lists its entry addresses once, as an X-macro, and that one
// list generates both the function's entry switch and its rows of the
// translation's entry table, so the two can never disagree:
//
//   #define FUNC_10019A_ENTRIES(E) E(0x10019A) E(0x1001A4)
//   GUEST_FUNCTION(func_10019a, FUNC_10019A_ENTRIES) {
//       GUEST_ENTRY_SWITCH(FUNC_10019A_ENTRIES, 0x10019A);
//   GUEST_ENTRY(0x10019A):
//       ...
//   GUEST_ENTRY(0x1001A4):
//       ...
//   }
//
// The function is then listed, with its start address, in its module's
// function list under guest/tables (GUEST_FN(func_10019a, 0x10019A)).
// An address the switch does not serve stops the program with the bad-entry
// message.
#pragma once

#include "runtime/cpu/alu.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/hooks.h"
#include "runtime/cpu/translation.h"
#include "runtime/os9/os9.h"

#define GUEST_ENTRY_ROW_(address) address,
#define GUEST_ENTRY_CASE_(address) \
    case address:                  \
        goto guest_entry_##address;

// Defines the entry list `name_entries` / `name_entry_count` and opens the
// function's definition `u32 name(u32 entry)`.
#define GUEST_FUNCTION(name, ENTRIES)                                   \
    extern const u32 name##_entries[] = {ENTRIES(GUEST_ENTRY_ROW_)};    \
    extern const u32 name##_entry_count =                               \
        static_cast<u32>(sizeof(name##_entries) / sizeof(name##_entries[0])); \
    u32 name(u32 entry)

#define GUEST_ENTRY_SWITCH(ENTRIES, start) \
    switch (entry) {                       \
        ENTRIES(GUEST_ENTRY_CASE_)         \
    default:                               \
        cpu_bad_entry(entry, start);       \
    }

#define GUEST_ENTRY(address) guest_entry_##address

// Declarations for a function list (see guest/tables/translation_tables.cpp).
#define GUEST_FN_DECLARE_(name, start) \
    u32 name(u32);                     \
    extern const u32 name##_entries[]; \
    extern const u32 name##_entry_count;
