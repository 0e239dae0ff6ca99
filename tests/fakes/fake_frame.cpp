// Stand-in for the host's end of a video field: records the frames handed over.
#include "host/main_loop.h"
#include "tests/fakes/fakes.h"

FakeFrames g_fake_frames;

void host_on_field_frame(const u32* frame, int width, int height) {
    g_fake_frames.calls++;
    g_fake_frames.frame = frame;
    g_fake_frames.width = width;
    g_fake_frames.height = height;
}
