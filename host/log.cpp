#include "host/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "host/platform.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"

int g_log_level = LOG_NORMAL;
int g_log_mute = 0;

static FILE* s_log_file = nullptr;

bool log_open(const char* path) {
    log_close();
    s_log_file = host_fopen(path, "w");
    return s_log_file != nullptr;
}

void log_close() {
    if (s_log_file) std::fclose(s_log_file);
    s_log_file = nullptr;
}

static void write_line(const char* line) {
    std::fprintf(stderr, "%s\n", line);
    if (s_log_file) {
        std::fprintf(s_log_file, "%s\n", line);
        std::fflush(s_log_file);
    }
}

void log_print(int level, const char* format, ...) {
    if (g_log_mute && level > LOG_ERROR) return;
    char line[LOG_LINE_MAX + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);  // cuts at 1,023 characters
    va_end(args);
    write_line(line);
}

// The post-mortem report: registers, then every long word among the 64 above
// the guest stack pointer that looks like a return address into translated
// code, with the function it belongs to.
static void report_guest_state() {
    const GuestCpu& c = g_cpu;
    log_print(LOG_ERROR, "  pc=%06x d=%08x %08x %08x %08x %08x %08x %08x %08x", c.pc, c.d[0], c.d[1],
              c.d[2], c.d[3], c.d[4], c.d[5], c.d[6], c.d[7]);
    log_print(LOG_ERROR, "  a=%08x %08x %08x %08x %08x %08x %08x %08x", c.a[0], c.a[1], c.a[2], c.a[3],
              c.a[4], c.a[5], c.a[6], c.a[7]);
    for (u32 i = 0; i < 64; i++) {
        u32 value = mem_read32(c.a[7] + 4 * i) & GUEST_ADDR_MASK;
        if (cpu_in_translated_range(value))
            log_print(LOG_ERROR, "  stack+%03x: %06x (%s)", 4 * i, value, cpu_guest_name_of(value));
    }
    if (FILE* f = host_fopen(host_saves_file("ramdump.bin").c_str(), "wb")) {
        std::fwrite(g_ram, 1, GUEST_RAM_SIZE, f);
        std::fclose(f);
    }
}

void (*g_log_fatal_hook)(const char* message) = nullptr;

void log_fatal(const char* format, ...) {
    char message[LOG_LINE_MAX + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);

    log_print(LOG_ERROR, "FATAL: %s", message);
    if (g_log_fatal_hook) {
        g_log_fatal_hook(message);
        std::abort();  // the hook must not return
    }
    // A failure before guest memory exists has no machine to report on.
    if (g_ram) report_guest_state();
    host_message_box("Varodi fatal error", message, HostBoxKind::Error);
    std::exit(1);
}
