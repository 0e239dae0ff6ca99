// The update check's portable pieces: the release description, versions,
// addresses, the signed manifest and the update script's text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "host/update.h"

namespace {

// Each case gives the out size handed to upd_json_string and the expected return, 0 with the value
// copied or -1; a value must leave room for its terminating zero, so "abcd" fails with size 4
// while "abc" fits.
TEST(UpdateJson, StringValues) {
    struct Case {
        const char* text;
        const char* key;
        size_t size;
        int result;
        const char* value;
    } cases[] = {
        {R"({"tag_name": "v1.2.0", "x": 1})", "tag_name", 64, 0, "v1.2.0"},
        {R"({"name":"a","tag_name":"b"})", "tag_name", 64, 0, "b"},
        {R"({"name": "tag_name"})", "tag_name", 64, -1, ""},    // key text as a value: no quote after it
        {R"({"name": "x"})", "tag_name", 64, -1, ""},           // missing key
        {R"({"tag_name": "v1.2.0)", "tag_name", 64, -1, ""},    // unterminated value
        {R"({"tag_name": )", "tag_name", 64, -1, ""},           // no value at all
        {R"({"tag_name": "abcd"})", "tag_name", 4, -1, ""},     // value as long as the out size
        {R"({"tag_name": "abc"})", "tag_name", 4, 0, "abc"},    // fits with its zero
        {R"({"tag_name": "a\"b"})", "tag_name", 64, 0, "a\\"},  // escapes are not interpreted
    };
    // out starts empty for every case and is compared only when the case expects 0, since nothing
    // is required of its contents after a -1.
    for (const Case& c : cases) {
        char out[64] = "";
        EXPECT_EQ(upd_json_string(c.text, c.key, out, c.size), c.result) << c.text;
        if (c.result == 0) {

            EXPECT_STREQ(out, c.value) << c.text;
        }
    }
    // The key plus its two quotes and a zero is 62 + 2 + 1 = 65 bytes, one more than 64, and the
    // call must fail although the text holds that key and a value.
    char out[64];
    std::string long_key(62, 'k');  // quoted it needs 65 bytes
    EXPECT_EQ(upd_json_string(("\"" + long_key + "\": \"v\"").c_str(), long_key.c_str(), out, 64), -1);
}

// Every tag is compared with a running "1.0.0": a prefix such as "v" or "release-" is passed over,
// "v1.0" counts as equal and so not newer, a tag without digits is never newer, and a component
// too large for any integer still compares as newer.
TEST(UpdateVersion, NewerThanRunning) {
    struct Case {
        const char* tag;
        bool newer;
    } cases[] = {
        {"v1.2.0", true}, {"1.0.1", true}, {"2", true},  {"release-1.10.0", true},
        {"1.0.0", false}, {"v1.0", false}, {"0.9.9", false}, {"x", false}, {"", false},
        {"99999999999999999999.0.0", true},  // huge numbers do not overflow
    };
    for (const Case& c : cases) EXPECT_EQ(upd_version_newer(c.tag, "1.0.0"), c.newer) << c.tag;
    // Components compare as numbers: 2 against 10 makes 1.2.9 older than 1.10.0, where a
    // comparison of the text would call it newer.
    EXPECT_FALSE(upd_version_newer("1.2.9", "1.10.0"));
}

// One asset entry in the release description's shape; the trailing comma and space let entries be
// concatenated into one body.
std::string asset(const std::string& url) { return "{\"browser_download_url\": \"" + url + "\"}, "; }

// The expected choice is the first browser_download_url whose value ends in "-portable.zip"
// regardless of case, with at least one character before that ending; a ".sha256" file beside it
// is passed over.
TEST(UpdateAssets, PackageChoice) {
    const std::string a = "https://h/o/r/releases/download/v1.2.0/";
    struct Case {
        std::string body;
        bool found;
        std::string url;
    } cases[] = {
        {asset(a + "SK-Portable.ZIP"), true, a + "SK-Portable.ZIP"},
        {asset(a + "SK-portable.zip.sha256"), false, ""},
        {asset(a + "SK-portable.zip.sha256") + asset(a + "SK-portable.zip"), true, a + "SK-portable.zip"},
        {asset(a + "one-portable.zip") + asset(a + "two-portable.zip"), true, a + "one-portable.zip"},
        {asset("-portable.zip"), false, ""},  // 13 characters: not longer than the ending
        {asset(a + "SK.zip"), false, ""},
        {"{\"browser_download_url\": \"" + a + "SK-portable.zip", false, ""},  // unterminated
        {"{\"assets\": []}", false, ""},
        // A value of 1,024 characters ends the search, even with a package after it.
        {asset(std::string(1024, 'a')) + asset(a + "SK-portable.zip"), false, ""},
        {asset(std::string(1023, 'a')) + asset(a + "SK-portable.zip"), true, a + "SK-portable.zip"},
    };
    // Failure messages show only the first 120 characters, because two bodies hold values of over
    // 1,000 characters; a 1,024-character value stops the search while a 1,023-character one is
    // skipped.
    for (const Case& c : cases) {
        std::string url;
        EXPECT_EQ(upd_find_package(c.body.c_str(), &url), c.found) << c.body.substr(0, 120);
        if (c.found) {

            EXPECT_EQ(url, c.url);
        }
    }
}

TEST(UpdateAssets, HttpsAddressesOnly) {
    struct Case {
        std::string url;
        bool ok;
        const char* host;
        const char* path;
    } cases[] = {
        {"https://example.org/a/b-portable.zip", true, "example.org", "/a/b-portable.zip"},
        {"http://example.org/a/b-portable.zip", false, "", ""},
        {"HTTPS://example.org/a", false, "", ""},
        {"https://example.org", false, "", ""},
        {"https:///a", false, "", ""},
        {"https://" + std::string(254, 'h') + "/a", true, nullptr, "/a"},
        {"https://" + std::string(255, 'h') + "/a", false, "", ""},
        {"https://h/" + std::string(2047, 'p'), false, "", ""},
    };
    // The 254-character host case gives a null expected host, so only its path is compared; every
    // accepted address has its path checked.
    for (const Case& c : cases) {
        std::string host, path;
        EXPECT_EQ(upd_split_https_url(c.url, &host, &path), c.ok) << c.url.substr(0, 40);
        if (c.ok && c.host) {

            EXPECT_EQ(host, c.host);
        }
        if (c.ok) {
            EXPECT_EQ(path, c.path);
        }
    }
    // Here the file name is the final path segment of the download address.
    EXPECT_EQ(upd_url_file_name("https://h/x/SK-portable.zip"), "SK-portable.zip");
}

// Manifests signed by the release tool with the test key, at build time
// (make_update_fixtures.py).
std::string fixture(const std::string& name) {
    // A missing fixture yields an empty string rather than an error, which sign() turns into a
    // test failure.
    std::ifstream f(std::string(SK_UPDATE_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream out;
    out << f.rdbuf();
    return out.str();
}

// SetUp loads the 3,000-byte package and the 64-byte public key for each test; the ASSERT stops
// SetUp before the memcpy when the key file has any other length.
class UpdateManifest : public ::testing::Test {
protected:
    void SetUp() override {
        package_ = fixture("SK-1.2.0-portable.zip");
        std::string key = fixture("public.bin");
        ASSERT_EQ(package_.size(), 3000u);
        ASSERT_EQ(key.size(), 64u);
        std::memcpy(key_, key.data(), 64);
    }
    static std::string sign(const std::string& version, const std::string& file_name = "SK-1.2.0-portable.zip") {
        std::string m = fixture(version + "_" + file_name + ".manifest");
        EXPECT_FALSE(m.empty()) << version << " " << file_name;
        return m;
    }
    // The running version "1.0.0" and the expected file name are fixed, so a table case varies
    // only the manifest, the package bytes and the release tag; the hash is discarded.
    UpdVerdict verify(const std::string& manifest, const std::string& package, const char* tag) {
        std::string hash;
        return upd_verify_package(manifest, key_, tag, "1.0.0", "SK-1.2.0-portable.zip", package, &hash);
    }
    std::string package_;
    uint8_t key_[64];
};

// The first call keeps the hash to check that it is the 64-character SHA-256 text written on the
// manifest's sha256 line.
TEST_F(UpdateManifest, Verdicts) {
    std::string good = sign("1.2.0");
    std::string hash;
    ASSERT_EQ(upd_verify_package(good, key_, "1.2.0", "1.0.0", "SK-1.2.0-portable.zip", package_, &hash),
              UpdVerdict::Ok);
    EXPECT_EQ(hash.size(), 64u);
    EXPECT_NE(good.find("sha256=" + hash + "\n"), std::string::npos);

    // A flipped bit in the signature, and a manifest edited after signing.
    std::string bad_sig = good;
    // Adding the 10 characters of "signature=" points at the signature's first character, which is
    // toggled between '0' and '1' so it changes value while staying a valid character.
    size_t s = bad_sig.find("signature=") + 10;
    bad_sig[s] = bad_sig[s] == '0' ? '1' : '0';
    std::string edited = good;
    // Raising the signed size to 3001 leaves the signature unchanged but no longer matching the
    // text, so the verdict must be a bad signature, not a wrong size.
    edited.replace(edited.find("size=3000"), 9, "size=3001");
    std::string other_key = good;
    uint8_t wrong_key[64];
    std::memcpy(wrong_key, key_, 64);
    // One bit of the public key's last byte is flipped, so a correctly signed manifest must fail
    // against it.
    wrong_key[63] ^= 1;
    std::string package_bad_hash = package_;
    // One bit in the middle of the package changes, keeping its size at 3,000 so that only the
    // hash check can catch it.
    package_bad_hash[1500] ^= 0x40;

    struct Case {
        const char* what;
        std::string manifest;
        std::string package;
        const char* tag;
        UpdVerdict verdict;
    } cases[] = {
        {"bad signature", bad_sig, package_, "1.2.0", UpdVerdict::BadSignature},
        {"edited after signing", edited, package_, "1.2.0", UpdVerdict::BadSignature},
        {"signed for another version", sign("1.1.0"), package_, "1.2.0", UpdVerdict::WrongVersion},
        {"old release replayed", sign("0.9.9"), package_, "0.9.9", UpdVerdict::NotNewer},
        {"same version", sign("1.0.0"), package_, "1.0.0", UpdVerdict::NotNewer},
        {"other file", sign("1.2.0", "SK-1.2.0-other.zip"), package_, "1.2.0", UpdVerdict::WrongFile},
        {"wrong size", good, package_ + "x", "1.2.0", UpdVerdict::WrongSize},
        {"wrong hash", good, package_bad_hash, "1.2.0", UpdVerdict::WrongHash},
        {"not a manifest", "hello", package_, "1.2.0", UpdVerdict::BadManifest},
        {"trailing text", good + "x", package_, "1.2.0", UpdVerdict::BadManifest},
        {"too long", good + std::string(UPD_MANIFEST_MAX, '\n'), package_, "1.2.0", UpdVerdict::BadManifest},
    };
    for (const Case& c : cases) EXPECT_EQ(verify(c.manifest, c.package, c.tag), c.verdict) << c.what;
    // The wrong key is tried outside the table because verify always passes key_.
    EXPECT_EQ(upd_verify_package(good, wrong_key, "1.2.0", "1.0.0", "SK-1.2.0-portable.zip", package_, &hash),
              UpdVerdict::BadSignature);
}

// Packages at the size limits, signed and hashed as a release would publish
// them: 1,024 bytes is the fewest taken, one fewer is no package; one byte
// above the 512 MiB cap is refused by its size before its bytes are hashed
// (the zero bytes come from calloc, so the test costs no memory until read).
TEST_F(UpdateManifest, PackagesOutsideTheSizeLimitsAreRefused) {
    std::string hash;
    // The 1023 and 1024 manifests match the first 1,023 and 1,024 bytes of the package; a
    // string_view prefix hands them over without copying.
    for (size_t size : {1023u, 1024u}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(upd_verify_package(fixture(std::to_string(size) + ".manifest"), key_, "1.2.0", "1.0.0",
                                     "SK-1.2.0-portable.zip", std::string_view(package_).substr(0, size), &hash),
                  size < 1024 ? UpdVerdict::WrongSize : UpdVerdict::Ok);
    }
    // UPD_PACKAGE_MAX + 1 is 536,870,913 bytes; wrapping the calloc buffer in a string_view avoids
    // a copy that would touch every page.
    const size_t size = UPD_PACKAGE_MAX + 1;
    char* zeros = static_cast<char*>(std::calloc(size, 1));
    ASSERT_NE(zeros, nullptr);
    EXPECT_EQ(upd_verify_package(fixture("oversized.manifest"), key_, "1.2.0", "1.0.0", "SK-1.2.0-portable.zip",
                                 std::string_view(zeros, size), &hash),
              UpdVerdict::WrongSize);
    std::free(zeros);
}

// The caps are pinned at 1 MiB for the release description, 512 MiB and 1,024 bytes for packages,
// so changing a limit means changing this test as well.
TEST(UpdateLimits, Caps) {
    EXPECT_EQ(UPD_RELEASE_MAX, 1048576u);
    EXPECT_EQ(UPD_PACKAGE_MAX, 536870912u);
    EXPECT_EQ(UPD_PACKAGE_MIN, 1024u);
}

// Every path, the PowerShell one included, is quoted, while the process id and the hash go bare;
// the hidden window and bypassed execution policy are part of the expected text.
TEST(UpdateScript, CommandLine) {
    std::string line = upd_command_line("C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\powershell.exe",
                                        "C:\\G\\update\\apply_update.ps1", 1234, "C:\\G\\update\\package.zip",
                                        "C:\\G", "C:\\G\\SorvuKelm.exe", "ab12");
    EXPECT_EQ(line,
              "\"C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\powershell.exe\" -NoProfile -ExecutionPolicy "
              "Bypass -WindowStyle Hidden -File \"C:\\G\\update\\apply_update.ps1\" -ProcId 1234 -Zip "
              "\"C:\\G\\update\\package.zip\" -Dir \"C:\\G\" -Exe \"C:\\G\\SorvuKelm.exe\" -Sha256 ab12");
}

// No PowerShell here: the script's text is reviewed for the parts that make
// it safe.
TEST(UpdateScript, RequiredParts) {
    // Each part must appear verbatim, so rewording the script, even its spacing, fails the test.
    std::string s = upd_script_text();
    const char* parts[] = {
        "param([int]$ProcId, [string]$Zip, [string]$Dir, [string]$Exe, [string]$Sha256)",
        "$ErrorActionPreference = 'Stop'",
        "'update.log'",
        "WaitForExit(30000)",                                   // the old process has ended
        "throw 'the program is still running'",
        "Get-FileHash -LiteralPath $Zip -Algorithm SHA256",    // the hash before unpacking
        "if ($hash -ne $Sha256)",
        ".StartsWith($root, [System.StringComparison]::OrdinalIgnoreCase)",  // no entry outside staging
        "$keep = @('saves', 'rom', 'config.ini', 'update')",
        "if ($keep -contains $item.Name) { continue }",
        "Move-Item -LiteralPath $dest -Destination (Join-Path $backup $item.Name)",  // backup
        "} catch {",
        "Move-Item -LiteralPath (Join-Path $backup $name) -Destination $dest",      // rollback
        "} finally {",
        "Start-Process -FilePath $Exe -ArgumentList '--portable' -WorkingDirectory $Dir",
    };
    for (const char* p : parts) EXPECT_NE(s.find(p), std::string::npos) << p;
    // The hash is checked before anything is unpacked, the restart comes last.
    EXPECT_LT(s.find("Get-FileHash"), s.find("ZipFile]::OpenRead"));
    // Waiting for the old process must come before any copy into the program's folder.
    EXPECT_LT(s.find("WaitForExit"), s.find("Copy-Item"));
    // The restart must follow the finally block's opening "Log 'starting" line, four spaces in, so
    // it runs after a completed update and after a rollback alike.
    EXPECT_GT(s.find("Start-Process"), s.find("} finally {\n    Log 'starting"));
    // No ExtractToDirectory call may appear, so every entry is unpacked one by one through the
    // StartsWith check.
    EXPECT_EQ(s.find("ExtractToDirectory"), std::string::npos);  // unpacking unchecked
}

}  // namespace
