// Logging and the fatal-error report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "host/log.h"
#include "host/platform.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, so line endings come back exactly as written and the tests
// can compare them byte for byte.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every test gets a fresh folder, used as the saves folder, with recomp.log open in it, logging
// unmuted and headless set; TearDown undoes this.
class Logging : public ::testing::Test {
protected:
    fs::path dir_;

    void SetUp() override {
        // A folder of our own, claimed by creating it: test runs of other
        // checkouts on the same machine use the same temporary folder.
        const std::string base = "sk_log_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // create_directory returns false for a folder that already exists, so the suffix counts up
        // until a new one is made; if sk_log_X_0 is taken, the test uses sk_log_X_1.
        for (int n = 0;; n++) {
            dir_ = fs::path(::testing::TempDir()) / (base + "_" + std::to_string(n));
            if (fs::create_directory(dir_)) break;
        }
        host_set_saves_dir(dir_.string());
        // ASSERT in SetUp ends the test here if the log cannot be opened, so later checks never
        // read a missing file.
        ASSERT_TRUE(log_open((dir_ / "recomp.log").string().c_str()));
        g_log_mute = 0;
        g_headless = 1;
    }
    void TearDown() override {
        // The log is closed before the folder is removed, so any pending repeat count is written
        // and the file is released first.
        log_close();
        g_log_mute = 0;
        fs::remove_all(dir_);
    }
    std::string log_text() { return read_file(dir_ / "recomp.log"); }
};

// 2000 characters go in, but both outputs get only the first 1023 and then the newline.
TEST_F(Logging, LongLineIsCutTo1023CharactersInBothOutputs) {
    std::string long_text(2000, 'x');
    ::testing::internal::CaptureStderr();
    log_print(LOG_NORMAL, "%s", long_text.c_str());
    std::string err = ::testing::internal::GetCapturedStderr();
    std::string expected = std::string(1023, 'x') + "\n";
    EXPECT_EQ(err, expected);
    EXPECT_EQ(log_text(), expected);
}

// With the mute on, LOG_NORMAL and LOG_TRACE lines are dropped and only the LOG_ERROR line reaches
// stderr and the file.
TEST_F(Logging, MuteDropsEverythingButErrors) {
    g_log_mute = 1;
    ::testing::internal::CaptureStderr();
    log_print(LOG_NORMAL, "hidden %d", 1);
    log_print(LOG_TRACE, "hidden %d", 2);
    log_print(LOG_ERROR, "shown %d", 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "shown 0\n");
    EXPECT_EQ(log_text(), "shown 0\n");
}

// The guest string is an argument to %s, so its %n and %x are printed as plain characters and are
// never read as directives.
TEST_F(Logging, GuestTextIsNeverAFormat) {
    const char* guest_name = "%s%n%x";
    log_print(LOG_NORMAL, "file '%s' not found", guest_name);
    EXPECT_EQ(log_text(), "file '%s%n%x' not found\n");
}

// Lines that repeat the 1 to 8 lines before them are counted; the count and
// the lines of an unfinished round come out when something else does.
TEST_F(Logging, RepeatedLinesAreCountedInsteadOfWritten) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> lines;  // level, text
        std::string written;
    };
    const auto normal = [](std::initializer_list<const char*> texts) {
        std::vector<std::pair<int, std::string>> out;
        for (const char* t : texts) out.emplace_back(LOG_NORMAL, t);
        return out;
    };
    // In "an unfinished round", a b a b counts one repeat of the two lines; the lone "a" that
    // follows only starts a round, so it is written just before "c" breaks it.
    const Case cases[] = {
        {"one line", normal({"a", "a", "a", "a", "b"}), "a\n(last line repeated 3 more times)\nb\n"},
        {"two lines", normal({"a", "b", "a", "b", "a", "b", "c"}), "a\nb\n(last 2 lines repeated 2 more times)\nc\n"},
        {"an unfinished round", normal({"a", "b", "a", "b", "a", "c"}),
         "a\nb\n(last 2 lines repeated 1 more times)\na\nc\n"},
        {"an unfinished round of two lines", normal({"a", "b", "c", "a", "b", "c", "a", "b", "d"}),
         "a\nb\nc\n(last 3 lines repeated 1 more times)\na\nb\nd\n"},
        {"no whole round", normal({"a", "b", "a", "c"}), "a\nb\na\nc\n"},
        {"eight lines", normal({"1", "2", "3", "4", "5", "6", "7", "8", "1", "2", "3", "4", "5", "6", "7", "8", "x"}),
         "1\n2\n3\n4\n5\n6\n7\n8\n(last 8 lines repeated 1 more times)\nx\n"},
        {"nine lines are no repeat",
         normal({"1", "2", "3", "4", "5", "6", "7", "8", "9", "1", "x"}), "1\n2\n3\n4\n5\n6\n7\n8\n9\n1\nx\n"},
        {"an error stands alone", {{LOG_NORMAL, "a"}, {LOG_NORMAL, "a"}, {LOG_ERROR, "a"}, {LOG_ERROR, "a"}},
         "a\n(last line repeated 1 more times)\na\na\n"},
        {"the count at the close", normal({"a", "a", "a"}), "a\n(last line repeated 2 more times)\n"},
    };
    // Each case reopens the log, and the test expects the file to hold only that case's lines;
    // closing writes any count still pending, as "the count at the close" needs.
    for (const Case& c : cases) {
        ASSERT_TRUE(log_open((dir_ / "recomp.log").string().c_str()));
        ::testing::internal::CaptureStderr();
        for (const auto& [level, text] : c.lines) log_print(level, "%s", text.c_str());
        log_close();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.written) << c.what;
        EXPECT_EQ(log_text(), c.written) << c.what;
    }
}

// Past its cap the file says so once and takes nothing more but errors;
// stderr still gets every line.
TEST_F(Logging, TheFileStopsAtItsCapButErrorsStillGoIn) {
    // A 1000-byte file cap; it is set back to 0 before the file is read, so later tests run
    // without it.
    g_log_file_cap = 1000;
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 500; i++) log_print(LOG_NORMAL, "line %d", i);
    log_print(LOG_ERROR, "FATAL: %s", "the end");
    const std::string err = ::testing::internal::GetCapturedStderr();
    g_log_file_cap = 0;
    const std::string text = log_text();
    const std::string note = "log file reached ";
    // The file may run up to 80 bytes past the cap, room for the one note and the error line that
    // still go in.
    EXPECT_LE(text.size(), 1000u + 80u);
    EXPECT_NE(text.find(note), std::string::npos);
    EXPECT_EQ(text.find(note), text.rfind(note)) << "said once";
    EXPECT_EQ(text.find("line 499\n"), std::string::npos);
    EXPECT_NE(text.find("\nFATAL: the end\n"), std::string::npos);
    EXPECT_NE(err.find("line 499\n"), std::string::npos);
}

// Two translated functions; the fatal report names return addresses on the guest stack by these
// start addresses.
const u32 kEntries[] = {0x0E0048};
const TranslatedFunction kFunctions[] = {
    {0x0E0048, "func_0e0048", nullptr, kEntries, 0},
    {0x100052, "func_100052", nullptr, kEntries, 0},
};

// The child of a death test writes the report; the parent reads the files.
TEST_F(Logging, FatalReportListsTranslatedReturnAddressesAndDumpsRam) {
    // RAM has to exist before mem_write32 and before the report can dump it.
    ASSERT_TRUE(cpu_alloc_ram());
    cpu_install_translations(kFunctions, 2);
    g_cpu = GuestCpu{};
    g_cpu.pc = 0x100060;
    g_cpu.d[0] = 0x12345678;
    g_cpu.a[7] = 0x7000;
    mem_write32(0x7000, 0x0E0048);    // lowest translated address: listed
    mem_write32(0x7004, 0x1201C2);    // end of the range: not listed
    mem_write32(0x7008, 0xFF100070);  // upper byte ignored: listed
    mem_write32(0x7000 + 4 * 64, 0x100052);  // beyond the 64 scanned words
    mem_write8(0xFFFFFF, 0xAB);
    // log_fatal runs in a child process that must exit with code 1 and print the message to
    // stderr; the parent then reads the files the child left in the shared folder.
    EXPECT_EXIT(log_fatal("guest %s", "gone"), ::testing::ExitedWithCode(1), "FATAL: guest gone");

    std::string text = log_text();
    EXPECT_NE(text.find("FATAL: guest gone\n"), std::string::npos);
    EXPECT_NE(text.find("  pc=100060 d=12345678 00000000"), std::string::npos);
    EXPECT_NE(text.find("  a=00000000 00000000 00000000 00000000 00000000 00000000 00000000 00007000"),
              std::string::npos);
    EXPECT_NE(text.find("  stack+000: 0e0048 (func_0e0048)\n"), std::string::npos);
    EXPECT_EQ(text.find("stack+004"), std::string::npos);
    EXPECT_NE(text.find("  stack+008: 100070 (func_100052)\n"), std::string::npos);
    // stack+100 is offset 0x100 = 4 * 64, the first word past the scanned range, so the 0x100052
    // written there must not be listed.
    EXPECT_EQ(text.find("stack+100"), std::string::npos);

    std::string dump = read_file(dir_ / "ramdump.bin");
    // 16777216 is 2^24 bytes, the whole 24-bit address space, so the byte written at 0xFFFFFF is
    // the dump's last byte.
    ASSERT_EQ(dump.size(), 16777216u);
    EXPECT_EQ(static_cast<u8>(dump[0xFFFFFF]), 0xAB);
}

// g_ram is cleared only in the death test's child, so the parent's memory is untouched; the report
// then holds only the message, and no ramdump.bin is made.
TEST_F(Logging, FatalBeforeGuestMemoryReportsOnlyTheMessage) {
    EXPECT_EXIT(
        {
            g_ram = nullptr;  // as at start, before guest memory is allocated
            log_fatal("no disc");
        },
        ::testing::ExitedWithCode(1), "FATAL: no disc");
    EXPECT_EQ(log_text(), "FATAL: no disc\n");
    EXPECT_FALSE(fs::exists(dir_ / "ramdump.bin"));
}

}  // namespace
