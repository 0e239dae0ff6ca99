// The status calls of the audio, video and pointer devices, as the kernel's
// path layer and the CD file manager call them for I$GetStt and I$SetStt.
//
// Each takes the status code (D1.w), reads its further arguments from the
// guest registers and returns 0 or an OS-9 error number, which the kernel
// turns into the carry flag and D1.w.
#pragma once

#include "runtime/cpu/types.h"

// Audio paths, and the sound codes 0x3B-0x3D on CD paths.
u32 audio_getstat(u16 code);
u32 audio_setstat(u16 code);

// Video paths.
u32 video_getstat(u16 code);
u32 video_setstat(u16 code);

// Pointer paths.
u32 video_ptr_getstat(u16 code);
u32 video_ptr_setstat(u16 code);
