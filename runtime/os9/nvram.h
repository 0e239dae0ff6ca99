// NVRAM files: up to eight small files of the /nvr device, held in the
// kernel block and mirrored into "nvr_<name>" files in the saves folder.
//
// File names reach the host file system, so every entry point accepts only
// names of 1 to 31 characters from A-Z, a-z, 0-9, '.', '_' and '-' (not "."
// or ".."), folded to lower case; anything else is refused before any host
// file is touched.
#pragma once

#include "runtime/cpu/types.h"

// Checks a guest file name and writes its lower-case form to out (32 bytes).
// Returns false, leaving out empty, for a name that is not acceptable.
bool os9_nvr_fold_name(const char* name, char* out);

// Creates the file, or empties it when it exists; writes the (empty) host
// copy. Returns the file index 0-7, or -1 (bad name, all eight in use).
int os9_nvr_create(const char* name);

// The index of the file held in memory; with load, a file not in memory is
// read from its host copy (at most 8,192 bytes). -1 when neither works or the
// name is not acceptable.
int os9_nvr_open(const char* name, bool load);

// Writes the host copy of a file in use: exactly its size bytes. A host file
// that cannot be written is skipped without a message.
void os9_nvr_save(int index);

// Hidden run-ahead fields: while the host copies are held (hold true), saves
// and I$Delete change the files in memory only and the names they touch are
// remembered. Setting the switch either way forgets the remembered names:
// the true timeline that resumes after the hidden fields redoes its changes.
void os9_nvr_hold_host_copies(bool hold);
bool os9_nvr_holding_host_copies();

// The run ends inside hidden fields: writes out what they changed (the host
// copy of each remembered file in memory is written, that of each remembered
// file no longer in memory removed) and stops holding. Nothing when not held.
void os9_nvr_write_held();

// Creates `csd`, the device list, and writes its host copy.
void os9_create_csd();

// Free NVRAM bytes as I$GetStt code 0x43 reports them: 8,192 less size + 64
// for each file in memory other than `csd`, never below 0.
u32 os9_nvr_free_space();
