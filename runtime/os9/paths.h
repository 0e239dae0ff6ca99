// Paths: the table of 32 PathDesc records in the kernel block, the device
// names that give a path its type, and the I$ calls routed by that type to
// the CD file manager, the NVRAM files, the video, pointer and audio drivers
// (with the driver-extension layer in front of video and pointer) or the
// kernel's own console, null and keyboard devices.
//
// Paths belong to the machine, not to a process: a path number is valid in
// every process, and a process that exits leaves its paths open.
#pragma once

#include "runtime/cpu/types.h"

// Paths 0-2 are the console from start on and are never freed; I$Open,
// I$Create and I$Dup take the first free path from this one on.
constexpr u32 PATH_FIRST_FREE = 3;

// Console output taken by one I$Write or I$WritLn.
constexpr u32 CONSOLE_WRITE_MAX = 511;

// The device type that the device-name table gives `name` (PATH_*), and in
// *rest the part of the lower-cased name that names a file on that device
// ("" for none). PATH_FREE for an unknown device (a name starting with '/' that
// matches no prefix). `lower` must hold the lower-cased name.
u32 os9_device_type(const char* lower, const char** rest);

// Opens a path for I$Open, or with `create` for I$Create (which differs only
// for NVRAM files, which it creates or empties). Returns the path number, or
// the error number (200, 216) with a minus sign.
int os9_open_path(const char* name, bool create);

// I$GetStt and I$SetStt on path D0.w with status code D1.w. Return the next
// guest address (return_pc, or a signal handler's after a successful I$SetStt
// on a CD-file, audio or driver-extension path).
u32 os9_getstat(u32 path, u32 return_pc);
u32 os9_setstat(u32 path, u32 return_pc);
