// The video device: display control programs, plane decoding and the field
// rendered into the 768 x 240 FrameBuffer once per video field.
#pragma once

#include "runtime/cpu/types.h"

struct SerialStream;

constexpr int FRAME_WIDTH = 768;
constexpr int FRAME_HEIGHT = 240;

// Allocates the frame buffer and puts the device into its start state; plugs
// the field event into the timer service.
void video_init();

// The RENDER switch: whether the next field's picture is composed.
void video_set_render_flag(bool render);

// The video section of a snapshot.
void video_serialize(SerialStream* s);
