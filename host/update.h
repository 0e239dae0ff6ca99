// The update check at start.
#pragma once

// Asks the release service for a newer version and, when the user accepts
// and the package is sound, starts the installer and ends the program.
// Returns when the program is to go on.
void upd_check_and_install(const char* program_folder, const char* program_path);
