// The update check: the release description, the version compare, the signed
// manifest, and the hand-over to the update script. The network, the crypto,
// the message boxes and the process start are the platform's
// (update_win32.cpp, update_start_win32.cpp); everything here is plain text
// and byte handling.
#include "host/update.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/log.h"
#include "runtime/cpu/ascii.h"
#include "host/platform.h"
#include "host/update_keys.h"
#include "host/version.h"

static const char UPD_TITLE[] = "Sorvu Kelm update";

// Finds the first quoted key anywhere in the text, not only as an object key, and takes the next
// pair of double quotes after it as the value; for "tag_name": "v1.2" that is v1.2. Returns -1
// when the key is too long for the 64-byte quoted buffer, a quote is missing, or the value does
// not fit out_size with its terminator.
int upd_json_string(const char* text, const char* key, char* out, size_t out_size) {
    char quoted[64];
    int n = std::snprintf(quoted, sizeof quoted, "\"%s\"", key);
    if (n < 0 || size_t(n) >= sizeof quoted) return -1;
    const char* at = std::strstr(text, quoted);
    if (!at) return -1;
    const char* open = std::strchr(at + n, '"');
    if (!open) return -1;
    const char* close = std::strchr(open + 1, '"');
    if (!close) return -1;
    size_t length = size_t(close - open - 1);
    if (length >= out_size) return -1;
    std::memcpy(out, open + 1, length);
    out[length] = '\0';
    return 0;
}

// Only text is lowered, so the tail must be given in lower case; text needs at least one character
// before the tail, so "-portable.zip" on its own does not match.
static bool ends_with_nocase(const char* text, size_t length, const char* tail) {
    size_t t = std::strlen(tail);
    if (length <= t) return false;
    for (size_t i = 0; i < t; i++) {
        if (ascii_lower(text[length - t + i]) != tail[i]) return false;
    }
    return true;
}

// Walks the download URLs in body order and returns the first ending in -portable.zip, in any
// case. A URL too long for UPD_URL_MAX ends the search with false instead of moving on to the
// next.
bool upd_find_package(const char* body, std::string* url) {
    static const char key[] = "\"browser_download_url\"";
    const char* from = body;
    while (const char* at = std::strstr(from, key)) {
        char value[UPD_URL_MAX];
        if (upd_json_string(at, "browser_download_url", value, sizeof value) != 0) return false;
        if (ends_with_nocase(value, std::strlen(value), "-portable.zip")) {
            *url = value;
            return true;
        }
        // Resuming inside the key just found cannot match it again, so the next search finds the
        // following key.
        from = at + 20;
    }
    return false;
}

// "a.b.c" from the first digit on; numbers not present count as 0, and a
// number too large for an int stops growing rather than overflowing.
static void parse_version(const char* text, long out[3]) {
    out[0] = out[1] = out[2] = 0;
    while (*text && !std::isdigit(static_cast<unsigned char>(*text))) text++;
    for (int i = 0; i < 3; i++) {
        if (!std::isdigit(static_cast<unsigned char>(*text))) return;
        long v = 0;
        while (std::isdigit(static_cast<unsigned char>(*text))) {
            // Digits after v reaches 100000000 are read but dropped, so "1234567890" parses as
            // 123456789.
            if (v < 100000000) v = v * 10 + (*text - '0');
            text++;
        }
        out[i] = v;
        if (*text != '.') return;
        text++;
    }
}

// Compares major, minor and patch in turn: "v1.10.0" is newer than "1.9.5" because 10 > 9, and
// equal versions are not newer.
bool upd_version_newer(const char* tag, const char* current) {
    long a[3], b[3];
    parse_version(tag, a);
    parse_version(current, b);
    for (int i = 0; i < 3; i++) {
        if (a[i] != b[i]) return a[i] > b[i];
    }
    return false;
}

bool upd_split_https_url(const std::string& url, std::string* host, std::string* path) {
    static const char scheme[] = "https://";
    if (url.compare(0, sizeof scheme - 1, scheme) != 0) return false;
    size_t slash = url.find('/', sizeof scheme - 1);
    if (slash == std::string::npos) return false;
    size_t host_length = slash - (sizeof scheme - 1);
    if (host_length == 0 || host_length >= 255) return false;
    if (url.size() - slash >= 2048) return false;
    *host = url.substr(sizeof scheme - 1, host_length);
    *path = url.substr(slash);
    return true;
}

// Everything after the last slash; a string without one is returned whole.
std::string upd_url_file_name(const std::string& url) {
    size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

static int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Exactly 2 * size hex digits into `out`.
static bool read_hex(const std::string& text, uint8_t* out, size_t size) {
    // The length must be exact, so a hash or signature of the wrong size fails; "0aFF" with size 2
    // gives 0x0a, 0xff.
    if (text.size() != 2 * size) return false;
    for (size_t i = 0; i < size; i++) {
        int hi = hex_digit(text[2 * i]), lo = hex_digit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[i] = uint8_t(hi << 4 | lo);
    }
    return true;
}

// Lower-case digits; the update script compares them with Get-FileHash's upper-case output using
// -ne, which is case-insensitive in PowerShell.
static std::string to_hex(const uint8_t* data, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; i++) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

struct UpdManifest {
    std::string version;  // release version, equal to the tag
    std::string file;     // package file name
    uint64_t size = 0;    // package length in bytes
    uint8_t sha256[32];   // package hash
    uint8_t signature[64];// r then s, over the bytes before the signature line
    // The manifest bytes before the line beginning "signature=", the part the signature covers.
    size_t signed_length = 0;
};

// The manifest's lines in their fixed order; false for anything else.
static bool parse_manifest(const std::string& text, UpdManifest* m) {
    static const char* const names[] = {"version=", "file=", "size=", "sha256=", "signature="};
    static const char header[] = "sorvu-kelm-manifest 1\n";
    // The manifest must be exactly the header line and five name=value lines in this order, each
    // ending in a line feed, with nothing after; an extra, missing or reordered line rejects it.
    if (text.compare(0, sizeof header - 1, header) != 0) return false;
    size_t pos = sizeof header - 1;
    std::string values[5];
    for (int i = 0; i < 5; i++) {
        size_t name_length = std::strlen(names[i]);
        if (text.compare(pos, name_length, names[i]) != 0) return false;
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) return false;
        if (i == 4) m->signed_length = pos;
        values[i] = text.substr(pos + name_length, end - pos - name_length);
        pos = end + 1;
    }
    if (pos != text.size()) return false;
    m->version = values[0];
    m->file = values[1];
    if (m->version.empty() || m->version.size() >= UPD_TAG_MAX || m->file.empty()) return false;
    const std::string& size = values[2];
    // At most 12 digits, so the largest value, 999999999999, fits the uint64 accumulation without
    // wrapping.
    if (size.empty() || size.size() > 12) return false;
    m->size = 0;
    for (char c : size) {
        if (c < '0' || c > '9') return false;
        m->size = m->size * 10 + uint64_t(c - '0');
    }
    return read_hex(values[3], m->sha256, 32) && read_hex(values[4], m->signature, 64);
}

// The signature is checked before any manifest field is used; then the version must equal the
// release tag and be newer than current, the file name must equal the URL's, the length must match
// the package and lie within the package limits, and the SHA-256 must match. sha256_hex is written
// only on Ok.
UpdVerdict upd_verify_package(const std::string& manifest, const uint8_t key[64], const char* tag,
                              const char* current, const std::string& file_name,
                              std::string_view package, std::string* sha256_hex) {
    UpdManifest m;
    if (manifest.size() > UPD_MANIFEST_MAX || !parse_manifest(manifest, &m)) return UpdVerdict::BadManifest;
    if (!upd_ecdsa_p256_verify(key, manifest.data(), m.signed_length, m.signature))
        return UpdVerdict::BadSignature;
    if (m.version != tag) return UpdVerdict::WrongVersion;
    if (!upd_version_newer(m.version.c_str(), current)) return UpdVerdict::NotNewer;
    if (m.file != file_name) return UpdVerdict::WrongFile;
    if (m.size != package.size() || m.size < UPD_PACKAGE_MIN || m.size > UPD_PACKAGE_MAX)
        return UpdVerdict::WrongSize;
    uint8_t hash[32];
    upd_sha256(package.data(), package.size(), hash);
    if (std::memcmp(hash, m.sha256, 32) != 0) return UpdVerdict::WrongHash;
    *sha256_hex = to_hex(hash, 32);
    return UpdVerdict::Ok;
}

// The update script. PowerShell 5 runs it with the old program's process id,
// the package, the program folder, the program's path and the package's
// SHA-256. Whatever happens, the program (new or old) is started again at the
// end, and every step is logged to update.log beside the package.
static const char UPD_SCRIPT[] = R"PS1(param([int]$ProcId, [string]$Zip, [string]$Dir, [string]$Exe, [string]$Sha256)
$ErrorActionPreference = 'Stop'
$updateDir = Split-Path -Parent $Zip
$log = Join-Path $updateDir 'update.log'
function Log([string]$text) {
    try { Add-Content -LiteralPath $log -Value ((Get-Date -Format s) + ' ' + $text) } catch { }
}
$staging = Join-Path $updateDir 'staging'
$backup = Join-Path $updateDir 'backup'
$keep = @('saves', 'rom', 'config.ini', 'update')
$replaced = @()
$added = @()
try {
    Log 'update started'
    $old = Get-Process -Id $ProcId -ErrorAction SilentlyContinue
    if ($old -and -not $old.WaitForExit(30000)) { throw 'the program is still running' }
    $hash = (Get-FileHash -LiteralPath $Zip -Algorithm SHA256).Hash
    if ($hash -ne $Sha256) { throw 'the package does not match its hash' }
    foreach ($d in @($staging, $backup)) {
        if (Test-Path -LiteralPath $d) { Remove-Item -LiteralPath $d -Recurse -Force }
        New-Item -ItemType Directory -Path $d | Out-Null
    }
    Add-Type -AssemblyName System.IO.Compression.FileSystem
    $root = [System.IO.Path]::GetFullPath($staging).TrimEnd('\') + '\'
    $archive = [System.IO.Compression.ZipFile]::OpenRead($Zip)
    try {
        foreach ($entry in $archive.Entries) {
            $target = [System.IO.Path]::GetFullPath([System.IO.Path]::Combine($root, $entry.FullName))
            if (-not $target.StartsWith($root, [System.StringComparison]::OrdinalIgnoreCase)) {
                throw ('archive entry outside the staging folder: ' + $entry.FullName)
            }
            if ($entry.Name -eq '') { New-Item -ItemType Directory -Force -Path $target | Out-Null; continue }
            New-Item -ItemType Directory -Force -Path (Split-Path -Parent $target) | Out-Null
            [System.IO.Compression.ZipFileExtensions]::ExtractToFile($entry, $target, $true)
        }
    } finally { $archive.Dispose() }
    $source = $staging
    $items = @(Get-ChildItem -LiteralPath $staging -Force)
    if ($items.Count -eq 1 -and $items[0].PSIsContainer) { $source = $items[0].FullName }
    foreach ($item in Get-ChildItem -LiteralPath $source -Force) {
        if ($keep -contains $item.Name) { continue }
        $dest = Join-Path $Dir $item.Name
        if (Test-Path -LiteralPath $dest) {
            Move-Item -LiteralPath $dest -Destination (Join-Path $backup $item.Name)
            $replaced += $item.Name
        } else {
            $added += $item.Name
        }
        Copy-Item -LiteralPath $item.FullName -Destination $dest -Recurse -Force
    }
    Remove-Item -LiteralPath $staging -Recurse -Force
    Remove-Item -LiteralPath $Zip -Force
    Remove-Item -LiteralPath $backup -Recurse -Force
    Log 'update installed'
} catch {
    Log ('update failed: ' + $_)
    foreach ($name in $added) {
        Remove-Item -LiteralPath (Join-Path $Dir $name) -Recurse -Force -ErrorAction SilentlyContinue
    }
    foreach ($name in $replaced) {
        $dest = Join-Path $Dir $name
        Remove-Item -LiteralPath $dest -Recurse -Force -ErrorAction SilentlyContinue
        Move-Item -LiteralPath (Join-Path $backup $name) -Destination $dest -ErrorAction SilentlyContinue
    }
    Log 'rolled back'
} finally {
    Log 'starting the program'
    Start-Process -FilePath $Exe -ArgumentList '--portable' -WorkingDirectory $Dir
}
)PS1";

// The same text that is written to apply_update.ps1.
const char* upd_script_text() { return UPD_SCRIPT; }

std::string upd_command_line(const std::string& powershell, const std::string& script,
                             unsigned long process_id, const std::string& zip,
                             const std::string& folder, const std::string& exe,
                             const std::string& sha256_hex) {
    // Paths are wrapped in double quotes so spaces survive, while the process id and hex hash need
    // none; the script binds its parameters by these names.
    return "\"" + powershell + "\" -NoProfile -ExecutionPolicy Bypass -WindowStyle Hidden -File \"" +
           script + "\" -ProcId " + std::to_string(process_id) + " -Zip \"" + zip + "\" -Dir \"" + folder +
           "\" -Exe \"" + exe + "\" -Sha256 " + sha256_hex;
}

// Writes all of `data` to `path`; false when any part of it did not land.
static bool write_file(const std::string& path, const void* data, size_t size) {
    // The fclose result counts, since buffered data may fail to land only when the file is closed;
    // any failure removes the partial file.
    std::FILE* f = host_fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) host_remove_file(path.c_str());
    return ok;
}

void upd_check_and_install(const char* program_folder, const char* program_path) {
    std::string body;
    std::string release_path =
        std::string("/repos/") + UPD_RELEASE_OWNER + "/" + UPD_RELEASE_REPO + "/releases/latest";
    // No answer ends the check with only a log line; the player sees nothing.
    if (!upd_http_get(UPD_RELEASE_HOST, release_path, UPD_RELEASE_MAX, 3000, &body)) {
        log_print(LOG_NORMAL, "update check: no answer (offline?)");
        return;
    }
    char tag[UPD_TAG_MAX];
    // A missing or oversized tag_name leaves an empty tag, which ends the check below after the
    // package search has run.
    if (upd_json_string(body.c_str(), "tag_name", tag, sizeof tag) != 0) tag[0] = '\0';
    std::string url;
    bool found = upd_find_package(body.c_str(), &url);
    // The release text is no longer needed; only tag and url are used from here.
    body.clear();
    body.shrink_to_fit();
    if (tag[0] == '\0') return;
    log_print(LOG_NORMAL, "update check: latest release %s, this is %s", tag, SK_VERSION);
    // Nothing is offered unless the tag is newer than SK_VERSION and a portable package was found.
    if (!upd_version_newer(tag, SK_VERSION) || !found) return;
    // The script needs PowerShell 5; without it no update is offered.
    std::string powershell = upd_powershell_path();
    if (powershell.empty()) return;

    char question[512];
    std::snprintf(question, sizeof question,
                  "A new version of Sorvu Kelm is available: %s (you have %s).\n\n"
                  "Download and install it now? Your saves and settings are kept.",
                  tag, SK_VERSION);
    if (!upd_ask_yes_no(UPD_TITLE, question)) return;

    std::string host, path;
    // A package URL that is not https, or has an unusable host or path, ends the update without a
    // message after the player said yes.
    if (!upd_split_https_url(url, &host, &path)) return;
    std::string package, manifest, sha256_hex;
    // The package is fetched first and must reach UPD_PACKAGE_MIN before the manifest, at the
    // package path plus ".manifest", is fetched and checked; any failure gives one warning and the
    // program keeps running.
    bool sound = upd_http_get(host, path, UPD_PACKAGE_MAX, 15000, &package) &&
                 package.size() >= UPD_PACKAGE_MIN &&
                 upd_http_get(host, path + ".manifest", UPD_MANIFEST_MAX, 15000, &manifest) &&
                 upd_verify_package(manifest, UPD_RELEASE_KEY, tag, SK_VERSION, upd_url_file_name(url),
                                    package, &sha256_hex) == UpdVerdict::Ok;
    if (!sound) {
        upd_warn(UPD_TITLE, "The update could not be downloaded. The current version will start.");
        return;
    }

    // The update folder sits inside the program folder; "update" is in the script's keep list, so
    // a package entry of that name is skipped.
    std::string folder = std::string(program_folder) + "\\update";
    if (!host_make_dir(folder)) return;
    std::string zip = folder + "\\package.zip";
    std::string script = folder + "\\apply_update.ps1";
    if (!write_file(zip, package.data(), package.size())) return;
    package.clear();
    package.shrink_to_fit();
    // The package bytes are freed before the script is written; a failed write of either leaves
    // the program running without a message.
    if (!write_file(script, UPD_SCRIPT, std::strlen(UPD_SCRIPT))) return;
    std::string command = upd_command_line(powershell, script, upd_process_id(), zip, program_folder,
                                           program_path, sha256_hex);
    // The script receives this process's id and waits up to 30 seconds for it to exit before it
    // touches any files.
    if (!upd_start_process(powershell, command, program_folder)) return;
    log_print(LOG_NORMAL, "updating to %s", tag);
    log_close();
    // Exiting here lets the script's wait end; the script restarts the program with --portable
    // whether the install succeeded or was rolled back.
    std::exit(0);
}
