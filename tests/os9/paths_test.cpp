// Paths and device routing: 68000 programs from the test disc open, read,
// write, seek and close paths on disc files, the console, NVRAM files and
// the other devices, run by the interpreter; the status routing is checked
// with single calls.
#include <string>
#include <vector>

#include "runtime/devices/cdfm.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/os9/paths.h"
#include "tests/os9/machine_fixture.h"

namespace {

constexpr u16 I_SEEK = 0x88;
constexpr u16 I_READLN = 0x8B;
constexpr u16 I_WRITE = 0x8A;
constexpr u16 I_GETSTT = 0x8D;
constexpr u16 I_SETSTT = 0x8E;
constexpr u16 I_CLOSE = 0x8F;

// One call's outcome as the programs store it (the rec macro of m68k/os9.i).
struct CallRecord {
    int c;
    u32 d0, d1, d2;
    u16 error() const { return static_cast<u16>(d1 & 0xFFFF); }
};

std::string guest_bytes(u32 address, size_t n) {
    std::string bytes;
    for (size_t i = 0; i < n; i++) bytes += static_cast<char>(mem_read8(address + static_cast<u32>(i)));
    return bytes;
}

class Paths : public MachineTest {
protected:
    std::string log_;         // what the run logged
    std::string blob_;        // DATA/blob of the test disc

    void SetUp() override {
        MachineTest::SetUp();
        cdfm_init();
        std::vector<u8> blob = disc_file_bytes("DATA/blob");
        blob_.assign(blob.begin(), blob.end());
        ASSERT_EQ(blob_.size(), 5000u);
    }

    // Runs MAIN/<name>, already started, to its exit and keeps the log.
    void run_started() {
        ::testing::internal::CaptureStderr();
        run();
        log_ = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(exit_status_, 0) << "process 1 did not exit cleanly\n" << log_;
    }

    static CallRecord rec(u32 offset) {
        return {carry(offset), res32(offset + 4), res32(offset + 8), res32(offset + 12)};
    }

    static int paths_in_use() {
        int n = 0;
        for (const PathDesc& p : g_kernel.paths) n += p.type != PATH_FREE;
        return n;
    }
    static int cd_files_open() {
        int n = 0;
        for (const CdOpenFile& f : g_cdfm.files) n += f.in_use != 0;
        return n;
    }

    // One I$GetStt or I$SetStt on `path` with the status code in D1 (its upper
    // half kept) and the function code in D2. Returns the error, 0 on success.
    static u16 status_call(u16 call_code, u32 path, u16 code, u32 function) {
        g_cpu.d[0] = path;
        g_cpu.d[1] = 0x12340000u | code;
        g_cpu.d[2] = function;
        g_cpu.a[0] = 0x30000;
        EXPECT_EQ(os9_syscall(call_code, RETURN_PC), RETURN_PC);
        if (!g_cpu.c) return 0;
        EXPECT_EQ(g_cpu.d[1] >> 16, 0x1234u) << "an error keeps D1's upper half";
        return static_cast<u16>(g_cpu.d[1]);
    }
};

TEST_F(Paths, DiscFilesOpenByPathByBareNameAndThroughCd) {
    start("cd_read");
    for (u32 i = 0; i < 128; i++) mem_write8(RES + 0x600 + i, 0xFF);
    run_started();

    // Three paths on the one file; a missing file is 216 and logged.
    EXPECT_EQ(rec(0x00).c, 0);
    EXPECT_EQ(rec(0x00).d0, 3u) << "the first open takes path 3";
    EXPECT_EQ(rec(0x10).d0, 4u);
    EXPECT_EQ(rec(0x20).d0, 5u);
    EXPECT_EQ(rec(0x30).c, 1);
    EXPECT_EQ(rec(0x30).error(), 216);
    EXPECT_NE(log_.find("I$Open 'DATA/blob' mode 1 -> 3"), std::string::npos) << log_;
    EXPECT_NE(log_.find("cdfm: file 'data/nothing' not found"), std::string::npos) << log_;
    EXPECT_NE(log_.find("I$Open '/CD/data/nothing' mode 1 -> -216"), std::string::npos) << log_;

    // Across the border of the first two sectors.
    EXPECT_EQ(rec(0x40).c, 0);
    EXPECT_EQ(rec(0x40).d1, 16u);
    EXPECT_EQ(guest_bytes(RES + 0x400, 16), blob_.substr(2040, 16));
    EXPECT_EQ(rec(0x50).d2, 2056u) << "position";
    EXPECT_EQ(rec(0x60).d2, 5000u) << "size";

    // To the end: 1000 of the 2000 asked, then 211 for the read and code 6.
    EXPECT_EQ(rec(0x70).c, 0);
    EXPECT_EQ(rec(0x70).d1, 1000u);
    EXPECT_EQ(guest_bytes(RES + 0x800, 1000), blob_.substr(4000, 1000));
    EXPECT_EQ(rec(0x80).c, 1);
    EXPECT_EQ(rec(0x80).error(), 211);
    EXPECT_EQ(rec(0x90).c, 1);
    EXPECT_EQ(rec(0x90).error(), 211);

    // The other paths read from their own positions; I$ReadLn reads like I$Read.
    EXPECT_EQ(rec(0xA0).d1, 4u);
    EXPECT_EQ(rec(0xB0).d1, 4u);
    EXPECT_EQ(guest_bytes(RES + 0x410, 8), blob_.substr(0, 8));
    EXPECT_EQ(rec(0xC0).c, 0);
    EXPECT_EQ(rec(0xC0).d1, 0u) << "code 6 before the end";

    // A seek past the end succeeds; the read after it is 211.
    EXPECT_EQ(rec(0xD0).c, 0);
    EXPECT_EQ(rec(0xE0).c, 1);
    EXPECT_EQ(rec(0xE0).error(), 211);

    EXPECT_EQ(rec(0xF0).c, 0);
    EXPECT_EQ(guest_bytes(RES + 0x600, 128), std::string(128, '\0')) << "code 0: the option section";

    // Closed once: a second close is 201; nothing stays open.
    EXPECT_EQ(rec(0x100).c, 1);
    EXPECT_EQ(rec(0x100).error(), 201);
    EXPECT_EQ(paths_in_use(), 3) << "only the console paths";
    EXPECT_EQ(cd_files_open(), 0);
}

TEST_F(Paths, SixteenCdFilesAndTwentyNinePathsAtOnce) {
    start("cd_many");
    run_started();
    // The 17th CD file: 216 without a log line, and its path stays free.
    EXPECT_EQ(rec(0x00).c, 1);
    EXPECT_EQ(rec(0x00).error(), 216);
    EXPECT_EQ(log_.find("not found"), std::string::npos) << log_;
    EXPECT_EQ(rec(0x10).d0, 19u);
    EXPECT_EQ(rec(0x20).d0, 31u);
    // The 30th path, and I$Dup with the table full: 200 even for a source
    // that would be 201.
    EXPECT_EQ(rec(0x30).c, 1);
    EXPECT_EQ(rec(0x30).error(), 200);
    EXPECT_EQ(rec(0x40).c, 1);
    EXPECT_EQ(rec(0x40).error(), 200);
    EXPECT_EQ(paths_in_use(), 3);
    EXPECT_EQ(cd_files_open(), 0);
}

TEST_F(Paths, DeviceNamesDecideThePathType) {
    struct Case {
        const char* name;
        u32 type;    // PATH_*, or 0 for a refused open
        u16 error;   // for a refused open
    };
    // In the order of the list in m68k/routing.s.
    const Case cases[] = {
        {"/VIDEO", PATH_VIDEO, 0},
        {"/dev/vid1", PATH_VIDEO, 0},
        {"/cdikeys", PATH_POINTER, 0},  // before "/cd"
        {"/ptx", PATH_POINTER, 0},
        {"/pt", PATH_POINTER, 0},
        {"/apple", PATH_AUDIO, 0},
        {"/adpcm", PATH_AUDIO, 0},
        {"/cd", PATH_AUDIO, 0},  // the CD device alone
        {"/cd/", PATH_AUDIO, 0},
        {"/Nil", PATH_NULL, 0},
        {"/term", PATH_NULL, 0},
        {"/t1", PATH_NULL, 0},
        {"/kb", PATH_KEYBOARD, 0},
        {"/nvr", PATH_NVR, 0},
        {"/foo", 0, 216},
        {"/cd/DATA/text", PATH_CD, 0},
        {"data/text", PATH_CD, 0},
        {"data/nothing", 0, 216},
        {"/nvr/missing", 0, 216},
    };
    start("routing");
    run_started();
    int opened = 0;
    for (u32 i = 0; i < std::size(cases); i++) {
        const Case& expect = cases[i];
        const CallRecord r = rec(16 * i);
        SCOPED_TRACE(expect.name);
        if (expect.type == 0) {
            EXPECT_EQ(r.c, 1);
            EXPECT_EQ(r.error(), expect.error);
            continue;
        }
        opened++;
        ASSERT_EQ(r.c, 0);
        ASSERT_LT(r.d0, PATH_COUNT);
        const PathDesc& path = g_kernel.paths[r.d0];
        EXPECT_EQ(path.type, expect.type);
        EXPECT_STREQ(path.name, expect.name) << "the name as passed";
        if (expect.type == PATH_NVR) {
            EXPECT_EQ(path.nvr_index, NVR_DEVICE);
        }
        if (expect.type == PATH_CD) {
            ASSERT_NE(cdfm_file(path.cd_handle), nullptr);
            EXPECT_STREQ(cdfm_file(path.cd_handle)->path, "DATA/text");
        }
    }
    EXPECT_EQ(paths_in_use(), 3 + opened) << "refused opens leave no path behind";
    EXPECT_NE(log_.find("I$Open of unknown device '/foo'"), std::string::npos) << log_;
}

TEST_F(Paths, StatusCallsGoToTheDeviceOfThePath) {
    struct Case {
        const char* name;
        u16 call;
        u16 code;
        u32 function;     // D2
        u16 error;        // 0 for success
        const char* log;  // the line expected, "" for none
    };
    const Case cases[] = {
        {"/VIDEO", I_GETSTT, 0x51, 0, 208, "UCM getstat 51 fn 0 not implemented"},
        {"/vid", I_SETSTT, 0x53, 3, 208, "UCM setstat 53 fn 3 not implemented"},
        {"/cdikeys", I_GETSTT, 0x59, 1, 208, "PTR getstat 59 fn 1"},
        {"/ptr", I_SETSTT, 0x59, 7, 208, "PTR setstat 59 fn 7"},
        {"/ptr", I_SETSTT, 0x5A, 0, 221, "driver extension '' not loaded"},
        {"/apple", I_GETSTT, 0x3B, 5, 208, "audio getstat 3b fn 5"},
        {"/cd", I_SETSTT, 0x3B, 9, 0, "SM function 9 not implemented"},
        {"/apple", I_SETSTT, 0x3C, 2, 0, "SD function 2 not implemented"},
        {"/adpcm", I_SETSTT, 0x40, 1, 208, "audio setstat 40 fn 1"},
        {"/nil", I_GETSTT, 1, 0, 246, ""},
        {"/term", I_GETSTT, 7, 0, 208, ""},
        {"/kb", I_SETSTT, 0x77, 0, 0, ""},
        {"/nvr", I_GETSTT, 2, 0, 208, "GetStt 2 on nvr path"},
        {"/nvr", I_SETSTT, 2, 0, 0, "SetStt 2 on nvr path"},
        {"/nvr", I_SETSTT, 0, 0, 0, ""},
        {"data/text", I_GETSTT, 0x3C, 0, 208, "audio getstat 3c fn 0"},
        {"data/text", I_GETSTT, 0x2C, 0, 208, "cdfm: unknown getstat 2c"},
        {"data/text", I_SETSTT, 0x36, 0, 0, "cdfm setstat 36 ignored"},
        {"data/text", I_SETSTT, 0x2E, 0, 208, "cdfm: unknown setstat 2e"},
        {"data/text", I_SETSTT, 0x31, 0, 0, ""},  // SS_Abort with nothing playing
    };
    for (const Case& expect : cases) {
        SCOPED_TRACE(std::string(expect.name) + (expect.call == I_GETSTT ? " getstat " : " setstat ") +
                     std::to_string(expect.code));
        const int path = os9_open_path(expect.name, false);
        ASSERT_GE(path, 3);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(status_call(expect.call, u32(path), expect.code, expect.function), expect.error);
        const std::string log = ::testing::internal::GetCapturedStderr();
        if (*expect.log)
            EXPECT_NE(log.find(expect.log), std::string::npos) << log;
        else
            EXPECT_EQ(log, "");
        g_cpu.d[0] = u32(path);
        call(I_CLOSE);
    }

    // Free NVRAM space and the seek of status code 0x30 on a CD path.
    int nvr = os9_open_path("/nvr", false);
    EXPECT_EQ(status_call(I_GETSTT, u32(nvr), 0x43, 0), 0);
    EXPECT_EQ(g_cpu.d[2], 8192u);
    int cd = os9_open_path("data/text", false);
    EXPECT_EQ(status_call(I_SETSTT, u32(cd), 0x30, 3), 0);
    EXPECT_EQ(status_call(I_GETSTT, u32(cd), 5, 0), 0);
    EXPECT_EQ(g_cpu.d[2], 3u);
}

TEST_F(Paths, ConsoleWritesAreCutAt511AndLinesEndAfterTheirCr) {
    start("console");
    std::string text;
    for (u32 i = 0; i < 600; i++) {
        const char ch = i == 100 ? '\r' : static_cast<char>('a' + i % 26);
        mem_write8(RES + 0x1000 + i, static_cast<u8>(ch));
        text += ch == '\r' ? '\n' : ch;
    }
    run_started();
    EXPECT_EQ(rec(0x00).c, 0);
    EXPECT_EQ(rec(0x00).d1, 511u);
    EXPECT_NE(log_.find("[console] " + text.substr(0, 511) + "\n"), std::string::npos) << log_;
    EXPECT_EQ(log_.find(text.substr(0, 512)), std::string::npos) << "cut at 511";
    EXPECT_EQ(rec(0x10).d1, 3u);
    EXPECT_NE(log_.find("[console] AB\n"), std::string::npos);
    EXPECT_EQ(log_.find("CD"), std::string::npos) << "I$WritLn stops after the CR";
    // A null path takes nothing; D1 keeps the count.
    EXPECT_EQ(rec(0x20).c, 0);
    EXPECT_EQ(rec(0x20).d1, 5u);

    // A console path survives its close.
    g_cpu.d[0] = 1;
    call(I_CLOSE);
    EXPECT_EQ(g_cpu.c, 0);
    EXPECT_EQ(g_kernel.paths[1].type, PATH_CONSOLE);
}

TEST_F(Paths, NvramWritesStopAtTheEndOfTheFileBufferWhateverThePosition) {
    start("nvr_edge");
    run_started();
    EXPECT_EQ(rec(0x00).c, 0);
    EXPECT_EQ(rec(0x10).c, 0);
    EXPECT_EQ(rec(0x10).d1, 2u) << "2 of 10 bytes at 8,190";
    EXPECT_EQ(rec(0x20).d2, 8192u);
    EXPECT_EQ(rec(0x30).c, 0);
    EXPECT_EQ(rec(0x30).d1, 0u) << "nothing at 9,000";
    EXPECT_EQ(rec(0x40).c, 1);
    EXPECT_EQ(rec(0x40).error(), 211);
    const std::string host = read_host_file(saves_ / "nvr_edge");
    ASSERT_EQ(host.size(), 8192u);
    EXPECT_EQ(host.substr(8190), "01");
    EXPECT_EQ(host.substr(0, 8190), std::string(8190, '\0'));
}

TEST_F(Paths, NvramLinesAndSize) {
    const int path = os9_open_path("/nvr/lines", true);
    ASSERT_GE(path, 3);
    put_guest_string(0x30000, "AB\rCD");
    g_cpu.d[0] = u32(path);
    g_cpu.a[0] = 0x30000;
    g_cpu.d[1] = 5;
    call(I_WRITE);
    g_cpu.d[1] = 0;
    call(I_SEEK);

    // I$ReadLn: up to and with the CR, then the rest, then the end.
    const struct {
        int c;
        u32 d1;
        const char* bytes;
    } reads[] = {{0, 3, "AB\r"}, {0, 2, "CD"}, {1, 211, ""}};
    for (const auto& expect : reads) {
        g_cpu.d[0] = u32(path);
        g_cpu.a[0] = 0x31000;
        g_cpu.d[1] = 10;
        call(I_READLN);
        EXPECT_EQ(g_cpu.c, expect.c);
        EXPECT_EQ(g_cpu.d[1] & 0xFFFF, expect.d1);
        if (!expect.c) {
            EXPECT_EQ(guest_bytes(0x31000, expect.d1), expect.bytes);
        }
    }

    // Code 2 sets the size, at most 8,192, and saves the file.
    EXPECT_EQ(status_call(I_SETSTT, u32(path), 2, 100000), 0);
    EXPECT_EQ(status_call(I_GETSTT, u32(path), 2, 0), 0);
    EXPECT_EQ(g_cpu.d[2], 8192u);
    EXPECT_EQ(read_host_file(saves_ / "nvr_lines").size(), 8192u);
}

TEST_F(Paths, DupSharesOneCdFileAndClosedPathsAnswer201) {
    start("cd_dup");
    run_started();
    EXPECT_EQ(rec(0x00).d0, 3u);
    EXPECT_EQ(rec(0x10).c, 0);
    EXPECT_EQ(rec(0x10).d0, 4u);
    EXPECT_EQ(rec(0x20).c, 0);
    EXPECT_EQ(rec(0x30).d0, 3u) << "the closed path is taken again";
    // The duplicate still reads the file it was made from.
    EXPECT_EQ(rec(0x40).c, 0);
    EXPECT_EQ(rec(0x40).d1, 4u);
    EXPECT_EQ(guest_bytes(RES + 0x400, 4), blob_.substr(0, 4));
    // I$Dup, I$Read, I$Write, I$GetStt, I$SetStt and I$Close on a closed path.
    for (u32 offset = 0x50; offset <= 0xA0; offset += 0x10) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(rec(offset).c, 1);
        EXPECT_EQ(rec(offset).error(), 201);
    }
    EXPECT_EQ(cd_files_open(), 0) << "the last close of the shared file closes it";
}

TEST_F(Paths, ASuccessfulSetStatOnACdPathDeliversAQueuedSignal) {
    Os9Process* p = os9_current_process();
    ASSERT_NE(p, nullptr);
    p->signal_handler = 0x5000;
    const int cd = os9_open_path("data/text", false);
    const int nvr = os9_open_path("/nvr", false);
    os9_queue_signal(1, 9);

    // Not after an NVRAM set, nor after a failing CD set.
    g_cpu.d[0] = u32(nvr);
    g_cpu.d[1] = 0;
    EXPECT_EQ(call(I_SETSTT), RETURN_PC);
    g_cpu.d[0] = u32(cd);
    g_cpu.d[1] = 0x2E;
    EXPECT_EQ(call(I_SETSTT), RETURN_PC);
    EXPECT_EQ(g_cpu.c, 1);

    g_cpu.d[0] = u32(cd);
    g_cpu.d[1] = 0x30;  // seek
    EXPECT_EQ(call(I_SETSTT), 0x5000u) << "continues at the handler";
    EXPECT_EQ(g_cpu.c, 0);
    EXPECT_EQ(g_cpu.d[1], 9u);
}

TEST_F(Paths, PathNumbersOf32OrMoreAre201) {
    for (u16 code : {u16(0x82), u16(0x88), u16(0x89), u16(0x8A), u16(0x8D), u16(0x8E), u16(0x8F)}) {
        SCOPED_TRACE(code);
        g_cpu.d[0] = 0xFFFF0020;  // D0.w = 32
        g_cpu.d[1] = 0;
        g_cpu.c = 0;
        call(code);
        EXPECT_EQ(g_cpu.c, 1);
        EXPECT_EQ(g_cpu.d[1], 201u);
    }
}

}  // namespace
