// The window system's side of the window, the GDI presenter and the game
// pad: Win32, GDI and XInput calls only; every decision is made in
// window.cpp, input.cpp and present/present.cpp.
#include <windows.h>

#include <string>

#include "host/input.h"
#include "host/platform_win32.h"
#include "host/window.h"

namespace {

const wchar_t WINDOW_CLASS[] = L"Quarnel";
const DWORD FRAME_STYLE = WS_OVERLAPPEDWINDOW;  // caption, frame, system menu, minimise and maximise boxes

struct Win32Window {
    HWND hwnd = nullptr;
    WINDOWPLACEMENT saved{};  // the placement before fullscreen
};

Win32Window s_win;

LRESULT CALLBACK host_wndproc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_KILLFOCUS:
            host_window_focus_lost();
            return 0;
        case WM_CLOSE:
            // Only a request: the window stays until the program ends.
            host_window_close_requested();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SETCURSOR:
            if (LOWORD(lparam) == HTCLIENT) {
                SetCursor(nullptr);
                return 1;
            }
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            const bool repeat = (lparam & (1 << 30)) != 0;
            const bool alt = (lparam & (1 << 29)) != 0 || (GetKeyState(VK_MENU) & 0x8000) != 0;
            host_window_key_down(static_cast<int>(wparam & 0xFF), repeat, alt);
            return 0;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP:
            host_window_key_up(static_cast<int>(wparam & 0xFF));
            return 0;
        case WM_SYSCHAR:
            // Answered here, so F10 and Alt combinations never open the
            // system menu and Alt+F4 does not close the window.
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

bool win_create(int client_width, int client_height) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = host_wndproc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the standard arrow
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = WINDOW_CLASS;
    RegisterClassW(&wc);
    // Pixels are pixels: the system must not scale the window's picture.
    SetProcessDPIAware();

    RECT r{0, 0, client_width, client_height};
    AdjustWindowRect(&r, FRAME_STYLE, FALSE);
    s_win.hwnd = CreateWindowW(WINDOW_CLASS, L"Sorvu Kelm", FRAME_STYLE | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                               r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
    return s_win.hwnd != nullptr;
}

int win_screen_height() { return GetSystemMetrics(SM_CYSCREEN); }

void win_set_title(const char* text) { SetWindowTextW(s_win.hwnd, host_wide(text).c_str()); }

bool win_enter_fullscreen() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetWindowPlacement(s_win.hwnd, &placement) ||
        !GetMonitorInfoW(MonitorFromWindow(s_win.hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return false;
    s_win.saved = placement;
    const LONG_PTR style = GetWindowLongPtrW(s_win.hwnd, GWL_STYLE);
    SetWindowLongPtrW(s_win.hwnd, GWL_STYLE, style & ~static_cast<LONG_PTR>(FRAME_STYLE));
    // The whole monitor, not its work area.
    const RECT& m = monitor.rcMonitor;
    SetWindowPos(s_win.hwnd, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                 SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    ShowCursor(FALSE);
    return true;
}

void win_leave_fullscreen() {
    const LONG_PTR style = GetWindowLongPtrW(s_win.hwnd, GWL_STYLE);
    SetWindowLongPtrW(s_win.hwnd, GWL_STYLE, style | static_cast<LONG_PTR>(FRAME_STYLE));
    SetWindowPlacement(s_win.hwnd, &s_win.saved);
    SetWindowPos(s_win.hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    ShowCursor(TRUE);
}

void win_pump_messages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool win_client_size(int* width, int* height) {
    RECT r;
    if (!s_win.hwnd || !GetClientRect(s_win.hwnd, &r)) return false;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return true;
}

void win_gdi_draw(const u32* frame, int width, int height, const ClientRect& target, const ClientRect* strips,
                  int strip_count) {
    HDC dc = GetDC(s_win.hwnd);
    if (!dc) return;
    // Top-down 32-bit rows: a negative height.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Rows and columns are dropped or repeated, never blended.
    SetStretchBltMode(dc, COLORONCOLOR);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (int i = 0; i < strip_count; i++) {
        RECT r{strips[i].left, strips[i].top, strips[i].right, strips[i].bottom};
        FillRect(dc, &r, black);
    }
    StretchDIBits(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, 0, 0, width,
                  height, frame, &info, DIB_RGB_COLORS, SRCCOPY);
    ReleaseDC(s_win.hwnd, dc);
}

void* win_handle() { return s_win.hwnd; }

// XInput's state record and entry, as the library exports them.
struct XInputGamepad {
    WORD buttons;
    BYTE left_trigger, right_trigger;
    SHORT thumb_lx, thumb_ly, thumb_rx, thumb_ry;
};
struct XInputState {
    DWORD packet;
    XInputGamepad pad;
};
using XInputGetStateFn = DWORD(WINAPI*)(DWORD user, XInputState* state);

struct PadAccess {
    bool tried = false;                 // the libraries are looked for once per run
    XInputGetStateFn get_state = nullptr;
};
PadAccess s_pad;

bool win_read_pad(PadState* out) {
    if (!s_pad.tried) {
        s_pad.tried = true;
        // Only from the system folder: a DLL of that name next to the
        // program or in the current folder is never loaded.
        for (const wchar_t* name : {L"xinput1_4.dll", L"xinput1_3.dll", L"xinput9_1_0.dll"}) {
            HMODULE lib = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
            if (!lib) continue;
            s_pad.get_state = reinterpret_cast<XInputGetStateFn>(
                reinterpret_cast<void*>(GetProcAddress(lib, "XInputGetState")));
            if (s_pad.get_state) break;
            FreeLibrary(lib);
        }
    }
    if (!s_pad.get_state) return false;
    for (DWORD user = 0; user < 4; user++) {
        XInputState state{};
        if (s_pad.get_state(user, &state) != ERROR_SUCCESS) continue;
        out->stick_x = state.pad.thumb_lx;
        out->stick_y = state.pad.thumb_ly;
        out->buttons = state.pad.buttons;
        return true;
    }
    return false;
}

}  // namespace

WindowSystem g_window_system{win_create,     win_screen_height, win_set_title,   win_enter_fullscreen,
                             win_leave_fullscreen, win_pump_messages, win_client_size, win_gdi_draw,
                             win_handle,     win_read_pad};
