// The Direct3D 11 presenter. d3d11.dll and d3dcompiler_47.dll are loaded at
// run time from the system folder; the few COM interfaces, records and
// constants used are declared here, each call going through its slot in the
// interface's table of methods. When the libraries, the device or the
// shader compiler are missing, or a present fails, GDI presents instead.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/log.h"
#include "host/options.h"
#include "host/platform.h"
#include "host/present/d3d.h"
#include "host/present/present.h"

namespace {

// ---------------------------------------------------------------------------
// The COM side: records, constants, interface identities and method slots
// ---------------------------------------------------------------------------

struct Unknown;  // any COM interface: a pointer to its table of methods

// Calls method `slot` of a COM interface; every method takes the interface
// as its first argument.
template <typename R, typename... A>
R com_call(Unknown* object, int slot, A... args) {
    using Method = R(STDMETHODCALLTYPE*)(Unknown*, A...);
    // The first pointer-sized word of a COM object points to its method table, and `slot` indexes
    // that table.
    void** table = *reinterpret_cast<void***>(object);
    return reinterpret_cast<Method>(table[slot])(object, args...);
}

// Release (slot 2) drops one reference; the pointer is then nulled, so a second call, as when
// release_all runs again at exit after a failed present, releases nothing twice, and null pointers
// are skipped.
void com_release(Unknown*& object) {
    if (object) com_call<ULONG>(object, 2);
    object = nullptr;
}

// Lets a pointer of any type receive an interface through the Unknown** out parameters of the
// calls below.
template <typename T>
Unknown** out_ptr(T** p) {
    return reinterpret_cast<Unknown**>(p);
}

// Method slots. IUnknown: 0 QueryInterface, 1 AddRef, 2 Release.
constexpr int QUERY_INTERFACE = 0;
// IDXGIObject: 6 GetParent; IDXGIDevice: 7 GetAdapter; IDXGIFactory: 8 MakeWindowAssociation.
constexpr int DXGI_GET_PARENT = 6;
constexpr int DXGI_DEVICE_GET_ADAPTER = 7;
constexpr int DXGI_FACTORY_MAKE_WINDOW_ASSOCIATION = 8;
// IDXGISwapChain.
constexpr int SWAP_PRESENT = 8;
constexpr int SWAP_GET_BUFFER = 9;
constexpr int SWAP_RESIZE_BUFFERS = 13;
// ID3D11Device.
constexpr int DEV_CREATE_BUFFER = 3;
// Slots count every method of the interface and of its bases in declaration order, so each number
// is fixed by the interface's layout; a wrong number silently calls a different method.
constexpr int DEV_CREATE_TEXTURE_2D = 5;
constexpr int DEV_CREATE_SHADER_RESOURCE_VIEW = 7;
constexpr int DEV_CREATE_RENDER_TARGET_VIEW = 9;
constexpr int DEV_CREATE_VERTEX_SHADER = 12;
constexpr int DEV_CREATE_PIXEL_SHADER = 15;
constexpr int DEV_CREATE_SAMPLER_STATE = 23;
// ID3D11Texture2D: 10 GetDesc; ID3D11ShaderResourceView: 8 GetDesc.
constexpr int TEXTURE_2D_GET_DESC = 10;
// ID3D11DeviceContext.
constexpr int CTX_VS_SET_CONSTANT_BUFFERS = 7;
constexpr int CTX_PS_SET_SHADER_RESOURCES = 8;
constexpr int CTX_PS_SET_SHADER = 9;
constexpr int CTX_PS_SET_SAMPLERS = 10;
constexpr int CTX_VS_SET_SHADER = 11;
constexpr int CTX_DRAW = 13;
constexpr int CTX_MAP = 14;
constexpr int CTX_UNMAP = 15;
constexpr int CTX_PS_SET_CONSTANT_BUFFERS = 16;
constexpr int CTX_IA_SET_INPUT_LAYOUT = 17;
constexpr int CTX_IA_SET_PRIMITIVE_TOPOLOGY = 24;
constexpr int CTX_OM_SET_RENDER_TARGETS = 33;
constexpr int CTX_RS_SET_VIEWPORTS = 44;
constexpr int CTX_COPY_RESOURCE = 47;
constexpr int CTX_UPDATE_SUBRESOURCE = 48;
constexpr int CTX_CLEAR_RENDER_TARGET_VIEW = 50;
constexpr int CTX_GENERATE_MIPS = 54;
// ID3DBlob: 3 GetBufferPointer, 4 GetBufferSize.
constexpr int BLOB_POINTER = 3;
constexpr int BLOB_SIZE = 4;

// Interface identities handed to QueryInterface, GetParent and GetBuffer; each must match the
// interface whose slots are then called.
const GUID IID_DXGI_DEVICE = {0x54ec77fa, 0x1377, 0x44e6, {0x8c, 0x32, 0x88, 0xfd, 0x5f, 0x44, 0xc8, 0x4c}};
const GUID IID_DXGI_FACTORY = {0x7b7166ec, 0x21c7, 0x44ae, {0xb2, 0x1a, 0xc9, 0xae, 0x32, 0x1a, 0xe3, 0x69}};
const GUID IID_TEXTURE_2D = {0x6f15aaf2, 0xd208, 0x4e89, {0x9a, 0xb4, 0x48, 0x95, 0x35, 0xd3, 0x4f, 0x9c}};

// Enumeration and flag values of D3D11 and DXGI, written as plain numbers because their headers
// are not included.
constexpr UINT FORMAT_B8G8R8A8_UNORM = 87;
constexpr UINT USAGE_RENDER_TARGET_OUTPUT = 0x20;
constexpr UINT SWAP_EFFECT_DISCARD = 0;
constexpr UINT SWAP_EFFECT_FLIP_DISCARD = 4;
constexpr UINT MWA_NO_WINDOW_CHANGES = 1;
constexpr UINT MWA_NO_ALT_ENTER = 2;
constexpr UINT DRIVER_TYPE_HARDWARE = 1;
constexpr UINT SDK_VERSION = 7;
constexpr UINT FEATURE_LEVELS[] = {0xb000, 0xa100, 0xa000};  // 11.0, 10.1, 10.0
constexpr UINT USAGE_DEFAULT = 0;
constexpr UINT USAGE_STAGING = 3;
constexpr UINT BIND_CONSTANT_BUFFER = 0x4;
constexpr UINT BIND_SHADER_RESOURCE = 0x8;
constexpr UINT BIND_RENDER_TARGET = 0x20;
constexpr UINT CPU_ACCESS_READ = 0x20000;
constexpr UINT MISC_GENERATE_MIPS = 0x1;
constexpr UINT FILTER_MIN_MAG_MIP_POINT = 0x0;
constexpr UINT FILTER_MIN_MAG_MIP_LINEAR = 0x15;
constexpr UINT ADDRESS_CLAMP = 3;
constexpr UINT COMPARISON_NEVER = 1;
// Used as the samplers' max_lod, leaving no upper limit on which mip level may be sampled.
constexpr float FLOAT32_MAX = 3.402823466e+38f;
constexpr UINT TOPOLOGY_TRIANGLE_STRIP = 5;
constexpr UINT MAP_READ = 1;

// These records reach the libraries by pointer, so their field order and sizes must match the
// D3D11 and DXGI structures exactly.
struct SampleDesc {
    UINT count, quality;
};
struct ModeDesc {
    UINT width, height;
    UINT refresh_numerator, refresh_denominator;
    UINT format;
    UINT scanline_ordering, scaling;
};
struct SwapChainDesc {
    ModeDesc buffer;
    SampleDesc sample;
    UINT usage;
    UINT buffer_count;
    HWND window;
    BOOL windowed;
    UINT swap_effect;
    UINT flags;
};
struct BufferDesc {
    UINT byte_width, usage, bind_flags, cpu_access, misc_flags, structure_stride;
};
struct Texture2dDesc {
    UINT width, height, mip_levels, array_size, format;
    SampleDesc sample;
    UINT usage, bind_flags, cpu_access, misc_flags;
};
struct SamplerDesc {
    UINT filter, address_u, address_v, address_w;
    float mip_lod_bias;
    UINT max_anisotropy, comparison;
    float border[4];
    float min_lod, max_lod;
};
struct Viewport {
    float left, top, width, height, min_depth, max_depth;
};
struct Mapped {
    void* data;
    UINT row_pitch, depth_pitch;
};

using CreateDeviceAndSwapChainFn = HRESULT(WINAPI*)(Unknown* adapter, UINT driver, HMODULE software, UINT flags,
                                                    const UINT* levels, UINT level_count, UINT sdk,
                                                    const SwapChainDesc* desc, Unknown** swap, Unknown** device,
                                                    UINT* level, Unknown** context);
using CompileFn = HRESULT(WINAPI*)(const void* source, SIZE_T size, const char* name, const void* defines,
                                   void* include, const char* entry, const char* target, UINT flags1, UINT flags2,
                                   Unknown** code, Unknown** errors);

// ---------------------------------------------------------------------------
// Presenter state
// ---------------------------------------------------------------------------

constexpr size_t SHOT_PATH_MAX = 600;

// Each COM pointer here is owned by this record and released by release_all, or, for the
// back-buffer view and the frame texture, when they are remade.
struct D3dState {
    Unknown* device = nullptr;        // ID3D11Device
    Unknown* context = nullptr;       // its immediate context
    Unknown* swap = nullptr;          // IDXGISwapChain
    Unknown* rtv = nullptr;           // render-target view of back buffer 0
    HWND window = nullptr;            // the window drawn into
    int back_w = 1, back_h = 1;       // back-buffer size, each at least 1
    Unknown* texture = nullptr;       // the frame, with a full mip chain
    Unknown* texture_view = nullptr;  // its shader-resource view
    int tex_w = 0, tex_h = 0;         // the texture's size
    int mip_count = 0;                // its mip levels
    Unknown* vs = nullptr;            // vertex shader
    Unknown* ps = nullptr;            // pixel shader
    Unknown* constants = nullptr;     // the 64-byte constant buffer
    Unknown* linear = nullptr;        // linear sampler (s0)
    Unknown* point = nullptr;         // point sampler (s1)
    // Filled by d3d_request_screenshot; the next d3d_present writes the file and clears it.
    char shot[SHOT_PATH_MAX] = {};    // pending screenshot path; empty: none
};

D3dState s_d3d;

// Failures a test build can force through SK_PRESENT_FAULT: "compile" makes
// the shader compile fail, "present" makes the first present fail.
#ifdef SK_PRESENT_FAULTS
bool fault_is(const char* name) {
    const char* v = std::getenv("SK_PRESENT_FAULT");
    return v && std::strcmp(v, name) == 0;
}
#else
bool fault_is(const char*) { return false; }
#endif

// A client area narrower or shorter than 2 pixels, such as a minimised window's 0 x 0, is reported
// as 1, so the swap chain and viewport never get a zero size.
void client_size(HWND window, int* w, int* h) {
    RECT r{};
    GetClientRect(window, &r);
    *w = r.right - r.left > 1 ? r.right - r.left : 1;
    *h = r.bottom - r.top > 1 ? r.bottom - r.top : 1;
}

template <typename F>
F load_proc(HMODULE lib, const char* name) {
    // GetProcAddress yields null for a missing export; the cast through void* turns its generic
    // function pointer into the typed one.
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(lib, name)));
}

// Creates device, immediate context and swap chain in one call, writing them into s_d3d; the back
// buffer takes the current back_w x back_h. A null adapter with the hardware driver uses the
// default adapter, and the three feature levels are tried in order.
HRESULT create_device(HWND window, UINT buffers, UINT effect) {
    CreateDeviceAndSwapChainFn create = nullptr;
    // Only from the system folder, never a DLL beside the program.
    if (HMODULE lib = LoadLibraryExW(L"d3d11.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
        create = load_proc<CreateDeviceAndSwapChainFn>(lib, "D3D11CreateDeviceAndSwapChain");
    // A missing DLL or export yields a failure code just as a failed creation does, so d3d_init's
    // second attempt and its log handle both alike.
    if (!create) return static_cast<HRESULT>(0x8007007E);  // the module was not found
    SwapChainDesc desc{};
    desc.buffer = ModeDesc{static_cast<UINT>(s_d3d.back_w), static_cast<UINT>(s_d3d.back_h), 0, 0,
                           FORMAT_B8G8R8A8_UNORM, 0, 0};
    desc.sample = SampleDesc{1, 0};
    desc.usage = USAGE_RENDER_TARGET_OUTPUT;
    desc.buffer_count = buffers;
    desc.window = window;
    // The swap chain starts windowed; full screen stays with the window, as keep_window_ours
    // arranges.
    desc.windowed = TRUE;
    desc.swap_effect = effect;
    UINT level = 0;
    return create(nullptr, DRIVER_TYPE_HARDWARE, nullptr, 0, FEATURE_LEVELS, 3, SDK_VERSION, &desc, &s_d3d.swap,
                  &s_d3d.device, &level, &s_d3d.context);
}

// DXGI is told not to touch the window and not to answer Alt+Enter: the
// window does full screen itself. Failures change nothing.
void keep_window_ours(HWND window) {
    // Each interface is obtained from the one before it: device, then DXGI device, then its
    // adapter, then the factory that owns the window association.
    Unknown *dxgi_device = nullptr, *adapter = nullptr, *factory = nullptr;
    if (SUCCEEDED(com_call<HRESULT>(s_d3d.device, QUERY_INTERFACE, &IID_DXGI_DEVICE, out_ptr(&dxgi_device))) &&
        SUCCEEDED(com_call<HRESULT>(dxgi_device, DXGI_DEVICE_GET_ADAPTER, out_ptr(&adapter))) &&
        SUCCEEDED(com_call<HRESULT>(adapter, DXGI_GET_PARENT, &IID_DXGI_FACTORY, out_ptr(&factory))))
        com_call<HRESULT>(factory, DXGI_FACTORY_MAKE_WINDOW_ASSOCIATION, window,
                          MWA_NO_WINDOW_CHANGES | MWA_NO_ALT_ENTER);
    // Released in reverse; a step that failed left its pointer null, which com_release skips.
    com_release(factory);
    com_release(adapter);
    com_release(dxgi_device);
}

// Compiles one entry of the shader source; the byte code blob, or null
// after logging the compiler's message.
Unknown* compile(CompileFn compile_fn, const char* entry, const char* target) {
    Unknown *code = nullptr, *errors = nullptr;
    // Starts as a failure, so a missing compiler or a forced fault takes the same logging path as
    // a failed compile.
    HRESULT hr = static_cast<HRESULT>(0x80004005);
    if (compile_fn && !fault_is("compile"))
        hr = compile_fn(D3D_SHADER_SOURCE, std::strlen(D3D_SHADER_SOURCE), "present", nullptr, nullptr, entry, target,
                        0, 0, &code, &errors);
    // A success code that brought no blob counts as a failure too.
    if (FAILED(hr) || !code) {
        // The message blob need not end in a NUL, and often ends in a line break.
        const char* message = errors ? static_cast<const char*>(com_call<void*>(errors, BLOB_POINTER)) : nullptr;
        size_t length = message ? com_call<SIZE_T>(errors, BLOB_SIZE) : 0;
        // Example: a 6-byte message ending in a carriage return, a line feed and a NUL is printed
        // as its first 3 bytes.
        while (length > 0 && (message[length - 1] == '\n' || message[length - 1] == '\r' || message[length - 1] == 0))
            --length;
        if (length == 0) log_print(LOG_NORMAL, "shader compile failed: ?");
        else log_print(LOG_NORMAL, "shader compile failed: %.*s", static_cast<int>(length), message);
        com_release(errors);
        com_release(code);
        return nullptr;
    }
    com_release(errors);
    // The caller owns the returned blob and must release it.
    return code;
}

// The pixel entry is compiled only after the vertex entry succeeded, so a broken source logs one
// compile message. Both blobs are released whatever the outcome, leaving only s_d3d.vs and
// s_d3d.ps.
bool create_shaders() {
    CompileFn compile_fn = nullptr;
    if (HMODULE lib = LoadLibraryExW(L"d3dcompiler_47.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
        compile_fn = load_proc<CompileFn>(lib, "D3DCompile");
    else
        log_print(LOG_NORMAL, "d3dcompiler_47.dll could not be loaded");
    Unknown* vs_code = compile(compile_fn, "vsmain", "vs_4_0");
    Unknown* ps_code = vs_code ? compile(compile_fn, "psmain", "ps_4_0") : nullptr;
    bool ok = vs_code && ps_code;
    if (ok)
        ok = SUCCEEDED(com_call<HRESULT>(s_d3d.device, DEV_CREATE_VERTEX_SHADER, com_call<void*>(vs_code, BLOB_POINTER),
                                         com_call<SIZE_T>(vs_code, BLOB_SIZE), nullptr, out_ptr(&s_d3d.vs))) &&
             SUCCEEDED(com_call<HRESULT>(s_d3d.device, DEV_CREATE_PIXEL_SHADER, com_call<void*>(ps_code, BLOB_POINTER),
                                         com_call<SIZE_T>(ps_code, BLOB_SIZE), nullptr, out_ptr(&s_d3d.ps)));
    com_release(vs_code);
    com_release(ps_code);
    return ok;
}

// The constant buffer is sized to D3dConstants and refilled by d3d_draw_pass before every draw.
// The two samplers differ only in filter: linear, bound as s0, and point, bound as s1. A failure
// returns false and leaves what was made for release_all.
bool create_buffer_and_samplers() {
    const BufferDesc cb{sizeof(D3dConstants), USAGE_DEFAULT, BIND_CONSTANT_BUFFER, 0, 0, 0};
    if (FAILED(com_call<HRESULT>(s_d3d.device, DEV_CREATE_BUFFER, &cb, nullptr, out_ptr(&s_d3d.constants))))
        return false;
    SamplerDesc sd{};
    // Clamped addressing keeps samples at the picture's edges from wrapping to the opposite side.
    sd.address_u = sd.address_v = sd.address_w = ADDRESS_CLAMP;
    sd.comparison = COMPARISON_NEVER;
    sd.max_lod = FLOAT32_MAX;
    sd.filter = FILTER_MIN_MAG_MIP_LINEAR;
    if (FAILED(com_call<HRESULT>(s_d3d.device, DEV_CREATE_SAMPLER_STATE, &sd, out_ptr(&s_d3d.linear)))) return false;
    sd.filter = FILTER_MIN_MAG_MIP_POINT;
    return SUCCEEDED(com_call<HRESULT>(s_d3d.device, DEV_CREATE_SAMPLER_STATE, &sd, out_ptr(&s_d3d.point)));
}

// (Re)makes the frame texture at w x h with every mip level.
bool make_texture(int w, int h) {
    // The old texture and view go first and the sizes are zeroed, so a failed creation leaves no
    // size describing a texture that no longer exists.
    com_release(s_d3d.texture_view);
    com_release(s_d3d.texture);
    s_d3d.tex_w = s_d3d.tex_h = s_d3d.mip_count = 0;
    // mip_levels 0 asks for a full chain, e.g. 640 x 480 gets 10 levels down to 1 x 1;
    // GenerateMips needs both bind flags and MISC_GENERATE_MIPS.
    Texture2dDesc desc{static_cast<UINT>(w), static_cast<UINT>(h), 0, 1, FORMAT_B8G8R8A8_UNORM, SampleDesc{1, 0},
                       USAGE_DEFAULT, BIND_SHADER_RESOURCE | BIND_RENDER_TARGET, 0, MISC_GENERATE_MIPS};
    if (FAILED(com_call<HRESULT>(s_d3d.device, DEV_CREATE_TEXTURE_2D, &desc, nullptr, out_ptr(&s_d3d.texture))) ||
        FAILED(com_call<HRESULT>(s_d3d.device, DEV_CREATE_SHADER_RESOURCE_VIEW, s_d3d.texture, nullptr,
                                 out_ptr(&s_d3d.texture_view))))
        return false;
    // The real level count is read back, since the request gave 0.
    com_call<void>(s_d3d.texture, TEXTURE_2D_GET_DESC, &desc);
    s_d3d.mip_count = static_cast<int>(desc.mip_levels);
    s_d3d.tex_w = w;
    s_d3d.tex_h = h;
    return true;
}

// ResizeBuffers fails while views of the back buffers remain, so the view is released and the
// targets unbound first; buffer count and format 0 keep the existing ones. The size is stored only
// once the resize succeeded, then a view of the new buffer 0 is made.
bool resize_back_buffer(int w, int h) {
    com_release(s_d3d.rtv);
    com_call<void>(s_d3d.context, CTX_OM_SET_RENDER_TARGETS, 0u, static_cast<Unknown**>(nullptr),
                   static_cast<Unknown*>(nullptr));
    if (FAILED(com_call<HRESULT>(s_d3d.swap, SWAP_RESIZE_BUFFERS, 0u, static_cast<UINT>(w), static_cast<UINT>(h), 0u,
                                 0u)))
        return false;
    s_d3d.back_w = w;
    s_d3d.back_h = h;
    return d3d_create_rtv() == 0;
}

// Lets go of the device and everything made with it, so that GDI alone
// draws into the window once Direct3D has failed to start or to present.
void release_all() {
    // Views, shaders and samplers go before the swap chain, context and device they were made
    // with; null pointers are skipped, so this also serves a half-finished init.
    for (Unknown** object : {&s_d3d.point, &s_d3d.linear, &s_d3d.constants, &s_d3d.ps, &s_d3d.vs,
                             &s_d3d.texture_view, &s_d3d.texture, &s_d3d.rtv, &s_d3d.swap, &s_d3d.context,
                             &s_d3d.device})
        com_release(*object);
    s_d3d.tex_w = s_d3d.tex_h = s_d3d.mip_count = 0;
}

// On success release_all is registered to run at exit, at most once per process; on failure
// whatever d3d_init made is released at once.
bool d3d_gpu_init(void* window) {
    if (d3d_init(window) == 0) {
        // The device goes before the program does: left to the end of the
        // process, the driver's own threads can outlive what they draw with.
        static bool registered = false;
        // registered is set only when atexit accepted the function, so a refused registration is
        // tried again on a later successful init.
        if (!registered) registered = std::atexit(release_all) == 0;
        return true;
    }
    release_all();
    return false;
}

// A failed present frees the device and all its objects; host_present then stops using the GPU
// presenter.
bool d3d_gpu_present(const u32* frame, int width, int height) {
    if (d3d_present(frame, width, height) == 0) return true;
    release_all();
    return false;
}

const GpuPresenter D3D_PRESENTER{d3d_gpu_init, d3d_gpu_present};

}  // namespace

const GpuPresenter* g_gpu_presenter = &D3D_PRESENTER;

// Brings Direct3D up in order: back-buffer size from the client area, device and swap chain,
// window association, render-target view, shaders, then constant buffer and samplers. Returns 0,
// or -1 at the first failure, leaving what was made for d3d_gpu_init to release.
int d3d_init(void* window_handle) {
    const HWND window = static_cast<HWND>(window_handle);
    s_d3d.window = window;
    client_size(window, &s_d3d.back_w, &s_d3d.back_h);
    // The flip model with two buffers is tried first; where that cannot be created, the older
    // discard effect with one buffer is tried.
    HRESULT hr = create_device(window, 2, SWAP_EFFECT_FLIP_DISCARD);
    if (FAILED(hr)) hr = create_device(window, 1, SWAP_EFFECT_DISCARD);
    if (FAILED(hr)) {
        log_print(LOG_NORMAL, "Direct3D 11 unavailable (%08lx); using GDI", static_cast<unsigned long>(hr));
        return -1;
    }
    keep_window_ours(window);
    if (d3d_create_rtv() != 0) return -1;
    if (!create_shaders()) return -1;
    if (!create_buffer_and_samplers()) return -1;
    log_print(LOG_NORMAL, "renderer: Direct3D 11, %ux%u", static_cast<unsigned>(s_d3d.back_w),
              static_cast<unsigned>(s_d3d.back_h));
    return 0;
}

// Makes s_d3d.rtv for buffer 0; the reference GetBuffer added is dropped at once, so the view is
// all that is kept. Returns 0 or -1.
int d3d_create_rtv() {
    Unknown* back = nullptr;
    if (FAILED(com_call<HRESULT>(s_d3d.swap, SWAP_GET_BUFFER, 0u, &IID_TEXTURE_2D, out_ptr(&back)))) return -1;
    const HRESULT hr =
        com_call<HRESULT>(s_d3d.device, DEV_CREATE_RENDER_TARGET_VIEW, back, nullptr, out_ptr(&s_d3d.rtv));
    com_release(back);
    return SUCCEEDED(hr) ? 0 : -1;
}

// Fills the constant buffer for one pass from its rectangle, the blur choice, the mip level, the
// gain, the texture size and the filter option, then draws. Both shader stages read that buffer,
// as bound in d3d_present.
void d3d_draw_pass(const D3dPass& pass, bool blur, int mip, double gain) {
    const D3dConstants constants = d3d_constants(pass, blur, mip, gain, s_d3d.tex_w, s_d3d.tex_h, g_options.filter);
    com_call<void>(s_d3d.context, CTX_UPDATE_SUBRESOURCE, s_d3d.constants, 0u, nullptr,
                   static_cast<const void*>(&constants), 0u, 0u);
    // Four vertices as a triangle strip make two triangles; no vertex buffer or input layout is
    // bound.
    com_call<void>(s_d3d.context, CTX_DRAW, 4u, 0u);
}

// Order: fit back buffer and texture to what is needed, upload the frame and rebuild its mips,
// clear, bind the pipeline, draw the passes, take any pending screenshot, then Present. Any
// failure returns -1, which d3d_gpu_present answers by releasing everything.
int d3d_present(const u32* frame, int width, int height) {
    // After release_all there is no device, so every call fails here.
    if (!s_d3d.device) return -1;
    int w = 1, h = 1;
    client_size(s_d3d.window, &w, &h);
    // A minimised window skips the frame yet reports success, so GDI does not take over.
    if (IsIconic(s_d3d.window)) return 0;
    if ((w != s_d3d.back_w || h != s_d3d.back_h) && !resize_back_buffer(w, h)) return -1;
    if ((!s_d3d.texture || width != s_d3d.tex_w || height != s_d3d.tex_h) && !make_texture(width, height)) return -1;

    // Rows are width * 4 bytes apart, e.g. 1280 for a 320-pixel frame; the upload replaces level 0
    // whole.
    com_call<void>(s_d3d.context, CTX_UPDATE_SUBRESOURCE, s_d3d.texture, 0u, nullptr, static_cast<const void*>(frame),
                   static_cast<UINT>(width * 4), 0u);
    // The chain is rebuilt every frame because the blurred backdrop samples a lower level of this
    // very frame.
    com_call<void>(s_d3d.context, CTX_GENERATE_MIPS, s_d3d.texture_view);

    const float black[4] = {0, 0, 0, 1};
    // Black fills whatever the passes below leave uncovered.
    com_call<void>(s_d3d.context, CTX_CLEAR_RENDER_TARGET_VIEW, s_d3d.rtv, black);
    // Bound again every frame, since resize_back_buffer unbinds the targets.
    com_call<void>(s_d3d.context, CTX_OM_SET_RENDER_TARGETS, 1u, &s_d3d.rtv, static_cast<Unknown*>(nullptr));
    const Viewport viewport{0, 0, static_cast<float>(w), static_cast<float>(h), 0, 1};
    com_call<void>(s_d3d.context, CTX_RS_SET_VIEWPORTS, 1u, &viewport);
    com_call<void>(s_d3d.context, CTX_IA_SET_PRIMITIVE_TOPOLOGY, TOPOLOGY_TRIANGLE_STRIP);
    com_call<void>(s_d3d.context, CTX_IA_SET_INPUT_LAYOUT, static_cast<Unknown*>(nullptr));
    com_call<void>(s_d3d.context, CTX_VS_SET_SHADER, s_d3d.vs, static_cast<Unknown**>(nullptr), 0u);
    com_call<void>(s_d3d.context, CTX_PS_SET_SHADER, s_d3d.ps, static_cast<Unknown**>(nullptr), 0u);
    com_call<void>(s_d3d.context, CTX_VS_SET_CONSTANT_BUFFERS, 0u, 1u, &s_d3d.constants);
    com_call<void>(s_d3d.context, CTX_PS_SET_CONSTANT_BUFFERS, 0u, 1u, &s_d3d.constants);
    // Array order sets the registers: linear in s0, point in s1.
    Unknown* samplers[2] = {s_d3d.linear, s_d3d.point};
    com_call<void>(s_d3d.context, CTX_PS_SET_SAMPLERS, 0u, 2u, samplers);
    com_call<void>(s_d3d.context, CTX_PS_SET_SHADER_RESOURCES, 0u, 1u, &s_d3d.texture_view);

    // The layout comes from the aspect option and the client size; when it asks for blur, the
    // backdrop is drawn first from a lower mip at half gain, and the picture goes over it from
    // level 0 at full gain.
    const D3dLayout layout = d3d_layout(g_options.aspect, w, h);
    if (layout.blur) d3d_draw_pass(layout.backdrop, true, d3d_blur_mip(s_d3d.mip_count), 0.5);
    d3d_draw_pass(layout.picture, false, 0, 1.0);

    // Taken before Present, while the back buffer still holds this frame; clearing the path limits
    // each request to one capture.
    if (s_d3d.shot[0]) {
        d3d_write_screenshot(s_d3d.shot);
        s_d3d.shot[0] = '\0';
    }
    // A failed present (device removed or reset) is the caller's to answer:
    // GDI shows this frame and every later one.
    const HRESULT hr = com_call<HRESULT>(s_d3d.swap, SWAP_PRESENT, 0u, 0u);
    // A forced fault still presents the frame first, then reports failure.
    if (FAILED(hr) || fault_is("present")) return -1;
    return 0;
}

// A path longer than 599 characters is cut short; the capture is made by the next d3d_present.
void d3d_request_screenshot(const char* path) {
    std::snprintf(s_d3d.shot, sizeof s_d3d.shot, "%s", path);
}

// Copies the back buffer into a CPU-readable staging texture of the same size and format, maps it,
// and writes a 54-byte BMP header followed by every row. A failure at any step just stops the
// writing.
void d3d_write_screenshot(const char* path) {
    Unknown *back = nullptr, *staging = nullptr;
    if (FAILED(com_call<HRESULT>(s_d3d.swap, SWAP_GET_BUFFER, 0u, &IID_TEXTURE_2D, out_ptr(&back)))) return;
    Texture2dDesc desc{};
    com_call<void>(back, TEXTURE_2D_GET_DESC, &desc);
    desc.usage = USAGE_STAGING;
    desc.bind_flags = 0;
    desc.cpu_access = CPU_ACCESS_READ;
    desc.misc_flags = 0;
    if (SUCCEEDED(com_call<HRESULT>(s_d3d.device, DEV_CREATE_TEXTURE_2D, &desc, nullptr, out_ptr(&staging)))) {
        com_call<void>(s_d3d.context, CTX_COPY_RESOURCE, staging, back);
        Mapped mapped{};
        if (SUCCEEDED(com_call<HRESULT>(s_d3d.context, CTX_MAP, staging, 0u, MAP_READ, 0u, &mapped))) {
            if (std::FILE* f = host_fopen(path, "wb")) {
                u8 header[54];
                d3d_bmp_header(static_cast<int>(desc.width), static_cast<int>(desc.height), header);
                bool ok = std::fwrite(header, sizeof header, 1, f) == 1;
                const u8* row = static_cast<const u8*>(mapped.data);
                // Mapped rows lie row_pitch bytes apart, which may exceed width * 4; only the
                // first width * 4 bytes of each go to the file, and the first short write ends the
                // loop.
                for (UINT y = 0; ok && y < desc.height; ++y, row += mapped.row_pitch)
                    ok = std::fwrite(row, desc.width * 4, 1, f) == 1;
                std::fclose(f);
            }
            // Unmapped whether or not the file could be written.
            com_call<void>(s_d3d.context, CTX_UNMAP, staging, 0u);
        }
    }
    com_release(staging);
    com_release(back);
}
