#include "host/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/platform.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"

int g_log_level = LOG_NORMAL;
int g_log_mute = 0;
u64 g_log_file_cap = 0;

namespace {

// Up to this many lines back, a line that comes again starts a repeat.
constexpr int LOG_REPEAT_SPAN = 8;

struct LogState {
    FILE* file = nullptr;
    u64 file_bytes = 0;   // written to the file since it was opened
    bool capped = false;  // the file reached its cap (and says so)
    // The last lines above level 0, written or counted, newest at recent[0].
    char recent[LOG_REPEAT_SPAN][LOG_LINE_MAX + 1] = {};
    int recent_count = 0;
    // A repeat in progress: the lines keep coming again `period` lines
    // after their first showing; `counted` of them were held back.
    int period = 0;
    u64 counted = 0;
};

LogState s_log;

u64 file_cap() {
    if (g_log_file_cap) return g_log_file_cap;
    return g_log_level >= LOG_TRACE ? LOG_FILE_CAP_TRACE : LOG_FILE_CAP;
}

void write_line(int level, const char* line) {
    std::fprintf(stderr, "%s\n", line);
    if (!s_log.file) return;
    const u64 bytes = std::strlen(line) + 1;
    if (level > LOG_ERROR) {
        if (s_log.capped) return;
        if (s_log.file_bytes + bytes > file_cap()) {
            s_log.capped = true;
            const int n = std::fprintf(s_log.file, "log file reached %llu bytes; later lines go to stderr only\n",
                                       static_cast<unsigned long long>(s_log.file_bytes));
            s_log.file_bytes += n > 0 ? static_cast<u64>(n) : 0;
            std::fflush(s_log.file);
            return;
        }
    }
    std::fprintf(s_log.file, "%s\n", line);
    std::fflush(s_log.file);
    s_log.file_bytes += bytes;
}

void remember(const char* line) {
    std::memmove(s_log.recent[1], s_log.recent[0], sizeof s_log.recent[0] * (LOG_REPEAT_SPAN - 1));
    std::memcpy(s_log.recent[0], line, LOG_LINE_MAX + 1);
    if (s_log.recent_count < LOG_REPEAT_SPAN) s_log.recent_count++;
}

// Ends a repeat: the whole rounds held back as one count, then the lines
// of the last, unfinished round as they came (the newest lines remembered).
void end_repeat() {
    if (s_log.period == 0) return;
    const u64 rounds = s_log.counted / static_cast<u64>(s_log.period);
    const int rest = static_cast<int>(s_log.counted % static_cast<u64>(s_log.period));
    if (rounds > 0) {
        char line[80];
        if (s_log.period == 1)
            std::snprintf(line, sizeof line, "(last line repeated %llu more times)",
                          static_cast<unsigned long long>(rounds));
        else
            std::snprintf(line, sizeof line, "(last %d lines repeated %llu more times)", s_log.period,
                          static_cast<unsigned long long>(rounds));
        write_line(LOG_NORMAL, line);
    }
    for (int i = rest - 1; i >= 0; i--) write_line(LOG_NORMAL, s_log.recent[i]);
    s_log.period = 0;
    s_log.counted = 0;
}

// A line above level 0: held back while it repeats the lines before it.
void log_line(const char* line) {
    if (s_log.period > 0) {
        if (std::strcmp(line, s_log.recent[s_log.period - 1]) == 0) {
            s_log.counted++;
            remember(line);
            return;
        }
        end_repeat();
    } else {
        for (int p = 1; p <= s_log.recent_count; p++) {
            if (std::strcmp(line, s_log.recent[p - 1]) != 0) continue;
            s_log.period = p;
            s_log.counted = 1;
            remember(line);
            return;
        }
    }
    write_line(LOG_NORMAL, line);
    remember(line);
}

}  // namespace

bool log_open(const char* path) {
    log_close();
    log_end_repeat();  // a new file starts no repeat of the old one's lines
    s_log.file = host_fopen(path, "w");
    s_log.file_bytes = 0;
    s_log.capped = false;
    return s_log.file != nullptr;
}

void log_end_repeat() {
    end_repeat();
    s_log.recent_count = 0;
}

void log_close() {
    end_repeat();
    if (s_log.file) std::fclose(s_log.file);
    s_log.file = nullptr;
}

void log_print(int level, const char* format, ...) {
    if (g_log_mute && level > LOG_ERROR) return;
    char line[LOG_LINE_MAX + 1] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);  // cuts at 1,023 characters
    va_end(args);
    if (level > LOG_ERROR) {
        log_line(line);
        return;
    }
    // An error line always stands on its own, in full.
    log_end_repeat();
    write_line(LOG_ERROR, line);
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
