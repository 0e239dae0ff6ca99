// The OS-9 error numbers that the kernel and the devices answer guest calls
// with: a system call fails with carry set and the number in D1.w; a device
// status call returns it for the kernel to report the same way.
#pragma once

#include "runtime/cpu/types.h"

constexpr u16 E_EVNF = 167;     // event not found
constexpr u16 E_BADID = 188;    // bad table id (FCT, LCT, sound map)
constexpr u16 E_TBLFUL = 189;   // table full (FCT, LCT, sound map)
constexpr u16 E_NOTPLAY = 190;  // nothing plays
constexpr u16 E_PTHFUL = 200;   // path table full
constexpr u16 E_BPNUM = 201;    // bad path number
constexpr u16 E_MEMFUL = 207;   // memory, alarm or event table full
constexpr u16 E_UNKSVC = 208;   // unknown service
constexpr u16 E_EOF = 211;      // end of file
constexpr u16 E_PNNF = 216;     // path name not found
constexpr u16 E_EVBUSY = 218;   // event name exists
constexpr u16 E_MNF = 221;      // module not found
constexpr u16 E_IPRCID = 224;   // illegal process id
constexpr u16 E_NOCHLD = 226;   // no child
constexpr u16 E_ITRAP = 227;    // illegal trap
constexpr u16 E_PRCFUL = 229;   // process table full
constexpr u16 E_NOTRDY = 246;   // not ready
