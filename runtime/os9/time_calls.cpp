// The time calls: F$Time, F$SetSys and the guest's alarms (F$Alarm). The
// alarms fire in the timer service (timer.cpp).
#include <ctime>

#include "host/log.h"
#include "host/platform.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/os9/ext.h"
#include "runtime/os9/kernel.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/syscall.h"
#include "runtime/os9/timer.h"

// Headless runs count from 1996-01-01 00:00:00 UTC plus guest time, so that
// they repeat exactly.
constexpr s64 HEADLESS_EPOCH = 820'454'400;

constexpr u32 SETSYS_READ = 0x80000000;  // D1 bit 31: F$SetSys reads
constexpr u32 SETSYS_TICK_RATE = 14;     // the offset that reads the tick rate
constexpr u32 TICKS_PER_SECOND = 100;

constexpr u32 ALARM_DELETE = 0;     // F$Alarm function: delete one alarm or all
constexpr u32 ALARM_CYCLE = 2;      // F$Alarm function: cyclic alarm
constexpr u32 ALARM_FINE = 0x80000000;  // D3 bit 31: the time counts 1/256 seconds

static s64 ticks_now() { return g_cpu.time / TICK_COUNTS; }

// F$Time -> D0 = hour << 16 | minute << 8 | second,
//           D1 = year << 16 | month (1-12) << 8 | day,
//           D2 = 100 << 16 | ticks mod 100, D3 = ticks (low 32 bits).
// The format code in D0 is ignored; the time is the host's local time.
u32 os9_f_time(u16, u32 return_pc) {
    const s64 ticks = ticks_now();
    const std::time_t seconds =
        g_headless ? static_cast<std::time_t>(HEADLESS_EPOCH + g_cpu.time / COUNTS_PER_SECOND) : std::time(nullptr);
    std::tm local{};
    if (const std::tm* t = std::localtime(&seconds)) local = *t;
    g_cpu.d[0] = (u32(local.tm_hour) << 16) | (u32(local.tm_min) << 8) | u32(local.tm_sec);
    g_cpu.d[1] = (u32(local.tm_year + 1900) << 16) | (u32(local.tm_mon + 1) << 8) | u32(local.tm_mday);
    g_cpu.d[2] = (TICKS_PER_SECOND << 16) | static_cast<u32>(ticks % TICKS_PER_SECOND);
    g_cpu.d[3] = static_cast<u32>(ticks);
    os9_ok();
    return return_pc;
}

// F$SetSys (D0.w offset, D1 bit 31 set = read, D2 value). A read answers the
// tick rate for offset 14 and the tick count for every other offset; a write
// changes nothing.
u32 os9_f_setsys(u16, u32 return_pc) {
    const u32 offset = g_cpu.d[0] & 0xFFFF;
    if (g_cpu.d[1] & SETSYS_READ) {
        g_cpu.d[2] = offset == SETSYS_TICK_RATE ? TICKS_PER_SECOND : static_cast<u32>(ticks_now());
        if (g_log_level >= LOG_TRACE) log_print(LOG_TRACE, "F$SetSys read %x -> %u", offset, g_cpu.d[2]);
    } else if (g_log_level >= LOG_TRACE) {
        log_print(LOG_TRACE, "F$SetSys write %x = %x (ignored)", offset, g_cpu.d[2]);
    }
    os9_ok();
    return return_pc;
}

// F$Alarm (D1.w function, D0 id, D2.w signal, D3 time). Function 0 deletes
// the alarm with id D0, or every alarm when D0 is 0; function 2 makes a
// cyclic alarm, every other function a one-shot one, due D3 ticks from now
// (D3 & 0x7FFFFFFF 1/256 seconds when bit 31 is set), at least 1 count.
// Inside a driver-extension call the extension layer serves the call.
u32 os9_f_alarm(u16, u32 return_pc) {
    if (ext_in_call()) return ext_sys_alarm(return_pc);
    KernelBlock& k = g_kernel;
    const u32 function = g_cpu.d[1] & 0xFFFF;
    if (function == ALARM_DELETE) {
        const u32 id = g_cpu.d[0];
        for (Os9Alarm& alarm : k.alarms)
            if (alarm.in_use && (id == 0 || alarm.id == id)) alarm = Os9Alarm{};
        os9_ok();
        return return_pc;
    }

    Os9Alarm* alarm = os9_first_free(k.alarms);
    if (!alarm) {
        os9_fail(E_MEMFUL);
        return return_pc;
    }
    const u32 time = g_cpu.d[3];
    s64 span = (time & ALARM_FINE) ? s64(time & ~ALARM_FINE) * FINE_ALARM_COUNTS : s64(time) * TICK_COUNTS;
    if (span < 1) span = 1;
    *alarm = Os9Alarm{};
    alarm->in_use = 1;
    alarm->pid = os9_current_pid();
    alarm->id = k.next_alarm_id++;
    alarm->signal = g_cpu.d[2] & 0xFFFF;
    alarm->due = g_cpu.time + span;
    alarm->period = function == ALARM_CYCLE ? span : 0;
    // The deadline is always the earliest pending due time.
    if (alarm->due < g_cpu.deadline) g_cpu.deadline = alarm->due;
    if (g_log_level >= LOG_TRACE)
        log_print(LOG_TRACE, "F$Alarm fn %u sig %u t %x -> id %u", function, alarm->signal, time, alarm->id);
    g_cpu.d[0] = alarm->id;
    os9_ok();
    return return_pc;
}
