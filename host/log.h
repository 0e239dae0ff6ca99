// Logging and fatal errors.
//
// log_print writes one line (at most LOG_LINE_MAX characters) to stderr and to
// recomp.log, flushing the file after every line. It does not filter by level:
// callers test g_log_level before issuing level 2 and 3 lines. Guest-supplied
// text is only ever passed as an argument, never as the format.
//
// A guest can make the same failing call for ever, and every failure logs a
// line, so the log is bounded (errors, level 0, are always written):
//   - lines that repeat the 1 to 8 lines before them, round after round,
//     are counted, not written; when something else comes the count goes out
//     as "(last line repeated N more times)" or "(last P lines repeated N
//     more times)", followed by the lines of an unfinished round;
//   - recomp.log stops growing at its cap: the line that would pass it is
//     replaced by one saying so, and later lines go to stderr only.
#pragma once

#include "runtime/cpu/types.h"

#if defined(__GNUC__)
#define SK_PRINTF(fmt_index, first_arg) __attribute__((format(gnu_printf, fmt_index, first_arg)))
#else
#define SK_PRINTF(fmt_index, first_arg)
#endif

constexpr int LOG_ERROR = 0;
constexpr int LOG_NORMAL = 1;
constexpr int LOG_TRACE = 2;
constexpr int LOG_TRACE_DETAIL = 3;

constexpr int LOG_LINE_MAX = 1023;

extern int g_log_level;  // 1, 2 with --trace, 3 with --trace3
extern int g_log_mute;   // set while hidden run-ahead fields run: lines above level 0 are dropped

// The size of recomp.log at which lines above level 0 stop going into it
// (CHOSEN): 64 MB, or 1 GB when tracing (--trace, --trace3), whose lines a
// developer asked for.
constexpr u64 LOG_FILE_CAP = u64(64) << 20;
constexpr u64 LOG_FILE_CAP_TRACE = u64(1) << 30;
extern u64 g_log_file_cap;  // 0: the cap above for the log level; the tests set a small one

// Opens (truncates) the log file; lines before this go to stderr only.
// Returns false when the file cannot be created (logging goes on without it).
bool log_open(const char* path);
// Writes a pending repeat count and closes the file.
void log_close();

// Ends a repeat in progress (its count goes out) and forgets the lines
// before: the next line is written whatever it is. Where one call's lines
// are to be seen on their own (the tests that compare them).
void log_end_repeat();

void log_print(int level, const char* format, ...) SK_PRINTF(2, 3);

// Logs "FATAL: <message>", the guest registers and the translated return
// addresses on the guest stack, writes ramdump.bin, shows the "Varodi fatal
// error" box unless headless, and exits with status 1. Before guest memory
// exists only the message is reported.
[[noreturn]] void log_fatal(const char* format, ...) SK_PRINTF(1, 2);

// When set, log_fatal calls it with the message right after the FATAL line,
// in place of the report and the exit; it must not return (the fuzz targets
// throw from it, to go on with their next input).
extern void (*g_log_fatal_hook)(const char* message);
