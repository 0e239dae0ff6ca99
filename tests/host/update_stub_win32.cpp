// The update test build's hand-over: in place of the Yes/No box, the warning
// box and the start of PowerShell (update_start_win32.cpp), each step is
// written to the log and the question is answered Yes, so the test reads what
// the program asked, warned and would have started. Neither wine nor the
// build machine has PowerShell, so the path handed over is where Windows keeps
// it; nothing is started.
#include <windows.h>

#include <string>

#include "host/log.h"
#include "host/update.h"

bool upd_ask_yes_no(const char* title, const char* text) {
    log_print(LOG_NORMAL, "update test: question [%s] %s", title, text);
    return true;
}

void upd_warn(const char* title, const char* text) {
    log_print(LOG_NORMAL, "update test: warning [%s] %s", title, text);
}

std::string upd_powershell_path() { return "C:\\windows\\system32\\WindowsPowerShell\\v1.0\\powershell.exe"; }

unsigned long upd_process_id() { return GetCurrentProcessId(); }

bool upd_start_process(const std::string& application, const std::string& command_line,
                       const std::string& folder) {
    log_print(LOG_NORMAL, "update test: start [%s] [%s] in [%s]", application.c_str(), command_line.c_str(),
              folder.c_str());
    return true;
}
