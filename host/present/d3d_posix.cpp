// Without Direct3D (the native build) GDI's stand-in presents from the
// start, and there is no Direct3D picture to take screenshots of.
#include "host/present/present.h"

const GpuPresenter* g_gpu_presenter = nullptr;

void d3d_request_screenshot(const char*) {}
