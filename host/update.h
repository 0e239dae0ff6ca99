// The update check at start.
//
// The release service describes its latest release as JSON; its package is
// the asset whose address ends in "-portable.zip", and beside it the release
// publishes "<package name>.manifest", a small text signed with the release
// key (ECDSA P-256 over SHA-256):
//
//   sorvu-kelm-manifest 1
//   version=v1.2.0
//   file=SorvuKelm-1.2.0-Portable.zip
//   size=1234567
//   sha256=<64 lower-case hex digits>
//   signature=<128 hex digits: r then s, 32 bytes each, big-endian>
//
// The version line repeats the release's tag exactly as published ("v1.2.0"
// for a release tagged so). The signature covers every byte before the
// "signature=" line. A package counts only when the signature holds under the
// key in update_keys.h, the version equals the release's tag and is newer
// than the running one (no replay of an old release), and the file name, size
// and hash match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Asks the release service for a newer version and, when the user accepts
// and the package is sound, starts the installer and ends the program.
// Returns when the program is to go on.
void upd_check_and_install(const char* program_folder, const char* program_path);

// ---------------------------------------------------------------------------
// Portable pieces
// ---------------------------------------------------------------------------

constexpr size_t UPD_RELEASE_MAX = size_t(1) << 20;      // release JSON cap
constexpr size_t UPD_MANIFEST_MAX = 4096;                // manifest cap
constexpr size_t UPD_PACKAGE_MAX = size_t(512) << 20;    // package cap
constexpr size_t UPD_PACKAGE_MIN = 1024;                 // shorter is no package
constexpr size_t UPD_URL_MAX = 1024;                     // asset address, with its zero
constexpr size_t UPD_TAG_MAX = 64;                       // tag, with its zero

// The string value of the first "key" in `text` (escapes not interpreted):
// 0, or -1 when the key or a quote is missing or the value does not fit
// in `out_size` bytes with its zero.
int upd_json_string(const char* text, const char* key, char* out, size_t out_size);

// The first "browser_download_url" value ending in "-portable.zip" (any
// case). False when there is none, or when a value is unterminated or
// 1,024 characters or longer, which ends the search.
bool upd_find_package(const char* body, std::string* url);

// True when `tag` (from its first digit on, "a.b.c", missing numbers 0) is a
// newer version than `current`.
bool upd_version_newer(const char* tag, const char* current);

// Splits "https://host/path" into host and path (from the '/' on). False for
// any other scheme, no path, a host of 255 characters or more, or a path of
// 2,048 characters or more.
bool upd_split_https_url(const std::string& url, std::string* host, std::string* path);

// The last path part of an address ("" when it ends with '/').
std::string upd_url_file_name(const std::string& url);

enum class UpdVerdict {
    Ok,
    BadManifest,    // not the format above
    BadSignature,   // the signature does not hold under the key
    WrongVersion,   // the version is not the release's tag
    NotNewer,       // the version is not newer than the running one
    WrongFile,      // the file name is not the package's
    WrongSize,      // the package's length differs (or is out of bounds)
    WrongHash,      // the package's SHA-256 differs
};

// Checks a downloaded package against its manifest, signed under `key` (the
// public point, X then Y, 32 bytes each). On Ok, *sha256_hex holds the
// package's hash for the update script.
UpdVerdict upd_verify_package(const std::string& manifest, const uint8_t key[64], const char* tag,
                              const char* current, const std::string& file_name,
                              std::string_view package, std::string* sha256_hex);

// The update script's text (PowerShell 5).
const char* upd_script_text();

// The command line that starts PowerShell (by its absolute path) on the
// script with its arguments.
std::string upd_command_line(const std::string& powershell, const std::string& script,
                             unsigned long process_id, const std::string& zip,
                             const std::string& folder, const std::string& exe,
                             const std::string& sha256_hex);

// ---------------------------------------------------------------------------
// Platform side (update_win32.cpp and update_start_win32.cpp; update_posix.cpp
// for the native build)
// ---------------------------------------------------------------------------

// GET https://host/path (TLS on UPD_RELEASE_PORT, 443; redirects to HTTPS
// only) with the updater's user agent and Accept header. Only status 200
// counts; a body longer than `cap` bytes fails. Name resolution, connecting
// and sending get `timeout_ms`, receiving 4 times it.
bool upd_http_get(const std::string& host, const std::string& path, size_t cap, unsigned timeout_ms,
                  std::string* body);

void upd_sha256(const void* data, size_t size, uint8_t out[32]);
// True when `signature` (r then s) is a valid ECDSA P-256 signature of the
// SHA-256 of `data` under `key` (X then Y).
bool upd_ecdsa_p256_verify(const uint8_t key[64], const void* data, size_t size,
                           const uint8_t signature[64]);

// A Yes/No box with an information icon and no owner; true for Yes.
bool upd_ask_yes_no(const char* title, const char* text);
// An OK box with a warning icon.
void upd_warn(const char* title, const char* text);
// The absolute path of PowerShell 5 or later, or "" when there is none.
std::string upd_powershell_path();
unsigned long upd_process_id();
// Starts `application` with `command_line` in `folder`: no console window,
// no inherited handles. True when the process started.
bool upd_start_process(const std::string& application, const std::string& command_line,
                       const std::string& folder);
