// The sound-file loader on the binding bench with the real kernel and audio
// device: AIFF files as NVRAM files the test writes, the maps SM_Creat made,
// and a failure forced at each system call of a load.
#include <cstring>
#include <string>
#include <vector>

#include "runtime/devices/audio.h"
#include "runtime/os9/kernel.h"
#include "tests/guest/binding_bench.h"
#include "tests/guest/iff_files.h"

namespace {

constexpr u32 LOAD = 0x1143CA;
constexpr u32 FAILED = 0xFFFFFFFF;
constexpr u16 I_OPEN = 0x84, I_READ = 0x89, I_SEEK = 0x88, I_CLOSE = 0x8F, F_SRTMEM = 0x29;
constexpr u32 BLOCK = 2304;

// n bytes of sound, numbered so that a copy shows where each came from.
std::string sound_bytes(u32 n) {
    std::string s;
    for (u32 i = 0; i < n; i++) s += static_cast<char>(i * 13 + i / 256);
    return s;
}

class SoundLoader : public BindingBench {
protected:
    static constexpr u32 NAME = BUFFER, ENV = BUFFER + 0x100, ENV_TEXT = BUFFER + 0x110;

    void SetUp() override {
        BindingBench::SetUp();
        use_kernel();
        translation_only();
        g_audio = AudioState{};
        put_string(0x1144AE, "SNDDIR");  // the variable's name
        put_string(0x1144B6, "/");
        set_directory(nullptr);
        audio_ = open_path("/audio");
        ASSERT_GE(audio_, 0);
        mem_write32(DATA_A6 + DATA_ERRNO, 0);
    }
    // The environment: SNDDIR=<directory>, or none.
    static void set_directory(const char* directory) {
        mem_write32(DATA_A6 + DATA_ENVIRON, ENV);
        if (directory) put_string(ENV_TEXT, std::string("SNDDIR=") + directory);
        mem_write32(ENV, directory ? ENV_TEXT : 0);
        mem_write32(ENV + 4, 0);
    }
    void file(const std::string& name, const std::string& bytes) { write_host_file(saves_ / ("nvr_" + name), bytes); }
    // An AIFF form: 4-bit mono at 18900 Hz unless told otherwise.
    static std::string aiff(const std::string& sound, u16 channels = 1, u16 bits = 4,
                            const std::string& rate = RATE_18900) {
        return group("FORM", "AIFF", comm(channels, bits, rate) + ssnd(sound));
    }
    u32 load(const std::string& name, u32 sectors = 0) {
        put_string(NAME, name);
        call(LOAD, static_cast<u32>(audio_), NAME, {sectors});
        return D0;
    }
    std::string opened_name() const {
        for (const SeamTrap& t : traps())
            if (t.code == I_OPEN) {
                std::string s;
                for (u32 a = t.regs.a[0]; mem_read8(a) && s.size() < 100; a++) s += static_cast<char>(mem_read8(a));
                return s;
            }
        return "";
    }
    static int open_paths() {
        int n = 0;
        for (const PathDesc& p : g_kernel.paths) n += p.type != PATH_FREE;
        return n;
    }
    int audio_ = -1;
};

TEST_F(SoundLoader, CodingTable) {
    struct Case {
        u16 bits;
        const std::string& rate;
        u16 channels;
        u32 coding;  // FAILED: refused
    };
    const Case cases[] = {
        {8, RATE_37800, 1, 0}, {8, RATE_37800, 2, 1}, {4, RATE_37800, 1, 2}, {4, RATE_37800, 2, 3},
        {4, RATE_18900, 1, 4}, {4, RATE_18900, 2, 5},
        {8, RATE_18900, 1, FAILED}, {16, RATE_37800, 1, FAILED}, {4, RATE_37800, 3, FAILED},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bits << " bits, " << c.channels << " channels, coding " << c.coding);
        const std::string name = std::string("c").append(std::to_string(n++)).append(".aif");
        file(name, aiff(sound_bytes(BLOCK), c.channels, c.bits, c.rate));
        mem_write32(DATA_A6 + DATA_ERRNO, 0);
        const u32 id = load("/nvr/" + name);
        if (c.coding == FAILED) {
            EXPECT_EQ(id, FAILED);
            EXPECT_EQ(guest_errno_value(), 0u) << "errno unchanged";
        } else {
            ASSERT_GT(id, 0u);
            ASSERT_LT(id, SOUND_MAP_COUNT);
            EXPECT_EQ(g_audio.maps[id].coding, c.coding);
            EXPECT_EQ(g_audio.maps[id].groups, 18u);
        }
        close_and_delete(-1, "/nvr/" + name);
    }
}

TEST_F(SoundLoader, BlocksBackToBackAndInSectorUnits) {
    // Three blocks and 60 bytes back to back: the map gets the three blocks.
    const std::string sound = sound_bytes(3 * BLOCK + 60);
    file("back.aif", aiff(sound));
    const u32 id = load("/nvr/back.aif");
    ASSERT_NE(id, FAILED);
    EXPECT_EQ(g_audio.maps[id].groups, 54u);
    for (u32 i = 0; i < 3 * BLOCK; i++) ASSERT_EQ(mem_read8(g_audio.maps[id].buffer + i), static_cast<u8>(sound[i])) << i;

    // Three 2324-byte units: three 2304-byte reads, each followed by a 20-byte skip.
    std::string units, expected;
    for (u32 u = 0; u < 3; u++) {
        const std::string block = sound_bytes(BLOCK).substr(0, BLOCK);
        std::string b = block;
        for (char& ch : b) ch = static_cast<char>(ch + u);
        units += b + std::string(20, '\x7E');
        expected += b;
    }
    file("units.aif", aiff(units));
    const u32 id2 = load("/nvr/units.aif", 1);
    ASSERT_NE(id2, FAILED);
    EXPECT_EQ(g_audio.maps[id2].groups, 54u);
    for (u32 i = 0; i < 3 * BLOCK; i++) ASSERT_EQ(mem_read8(g_audio.maps[id2].buffer + i), static_cast<u8>(expected[i])) << i;
    // Behind the sound chunk's first 8 bytes (the last 8-byte read): the
    // blocks, each followed by a seek 20 bytes on (to an absolute position).
    size_t from = 0;
    for (size_t i = 0; i < traps().size(); i++)
        if (traps()[i].code == I_READ && traps()[i].regs.d[1] == 8) from = i + 1;
    std::vector<u32> reads, seeks;
    for (size_t i = from; i < traps().size(); i++) {
        const SeamTrap& t = traps()[i];
        if (t.code == I_READ) reads.push_back(t.regs.d[1]);
        if (t.code == I_SEEK) seeks.push_back(t.regs.d[1]);
    }
    const u32 body = 12 + 26 + 8 + 8;  // group header, 'COMM', the 'SSND' header and its two longs
    EXPECT_EQ(reads, (std::vector<u32>{BLOCK, BLOCK, BLOCK}));
    EXPECT_EQ(seeks, (std::vector<u32>{body + 2324, body + 2 * 2324, body + 3 * 2324}));
}

// Files of ten blocks on the disc (tests/guest/discs/sound_files.py; too
// large for an NVRAM file): 23,100 bytes back to back, and 23,240 bytes in
// ten sector units. Either way the map gets the ten whole blocks.
TEST_F(SoundLoader, TenBlocksFromTheDisc) {
    struct Case {
        const char* name;
        u32 sectors;
        std::vector<u32> reads;  // of the sound data, behind the 'SSND' body's two longs
        u32 seeks;               // each 20 bytes on
    };
    const Case cases[] = {
        {"/cd/SOUNDS/back.aif", 0, {23'100}, 0},
        {"/cd/SOUNDS/units.aif", 1, std::vector<u32>(10, BLOCK), 10},
    };
    const std::string sound = sound_bytes(10 * BLOCK);
    const u32 body = 12 + 26 + 8 + 8;  // group header, 'COMM', the 'SSND' header and its two longs
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const u32 id = load(c.name, c.sectors);
        ASSERT_NE(id, FAILED) << std::hex << guest_errno_value();
        EXPECT_EQ(g_audio.maps[id].groups, 180u);
        const u32 map = g_audio.maps[id].buffer;
        for (u32 i = 0; i < 10 * BLOCK; i++) ASSERT_EQ(mem_read8(map + i), static_cast<u8>(sound[i])) << i;
        if (c.sectors == 0) {
            // The 60 bytes behind the last whole block stay out of the map.
            const std::string tail = sound_bytes(23'100).substr(10 * BLOCK);
            std::string behind;
            for (u32 i = 0; i < 60; i++) behind += static_cast<char>(mem_read8(map + 10 * BLOCK + i));
            EXPECT_NE(behind, tail);
        }
        size_t from = 0;
        for (size_t i = 0; i < traps().size(); i++)
            if (traps()[i].code == I_READ && traps()[i].regs.d[1] == 8) from = i + 1;
        std::vector<u32> reads, seeks;
        u32 groups = 0;
        for (size_t i = from; i < traps().size(); i++) {
            const SeamTrap& t = traps()[i];
            if (t.code == I_READ) reads.push_back(t.regs.d[1]);
            if (t.code == I_SEEK) seeks.push_back(t.regs.d[1]);
            if (t.code == 0x8E && t.regs.d[2] == 0) groups = t.regs.d[4] & 0xFFFF;  // SM_Creat
        }
        EXPECT_EQ(reads, c.reads);
        std::vector<u32> expected_seeks;
        for (u32 k = 1; k <= c.seeks; k++) expected_seeks.push_back(body + k * 2324);
        EXPECT_EQ(seeks, expected_seeks);
        EXPECT_EQ(groups, 180u);
    }
}

// A file whose 'SSND' claims 3,641 blocks: 65,538 groups, of which SM_Creat
// gets the low 16 bits, 2; the copy fills the small map and stops there. The
// file itself ends early (the read comes back short, which the loader does
// not look at).
TEST_F(SoundLoader, MoreThan65535GroupsMakeTheSmallerMap) {
    const std::string sound = sound_bytes(512);
    std::string f = aiff(sound);
    const u32 claimed = 3641 * BLOCK;
    const size_t ssnd_size = 12 + 26 + 4;
    f.replace(ssnd_size, 4, be32(8 + claimed));
    f.replace(4, 4, be32(4 + 26 + 16 + claimed));
    file("huge.aif", f);
    const u32 id = load("/nvr/huge.aif");
    ASSERT_NE(id, FAILED) << std::hex << guest_errno_value();
    EXPECT_EQ(g_audio.maps[id].groups, 2u);
    const u32 map = g_audio.maps[id].buffer;
    std::string copied, behind;
    for (u32 i = 0; i < 256; i++) copied += static_cast<char>(mem_read8(map + i));
    for (u32 i = 256; i < 512; i++) behind += static_cast<char>(mem_read8(map + i));
    EXPECT_EQ(copied, sound.substr(0, 256));
    EXPECT_NE(behind, sound.substr(256)) << "copied past the map";
    for (const SeamTrap& t : traps()) {
        if (t.code == 0x8E && t.regs.d[2] == 0) {
            EXPECT_EQ(t.regs.d[4] & 0xFFFF, 2u) << "SM_Creat's group count";
        }
    }
}

TEST_F(SoundLoader, FindsTheFile) {
    struct Case {
        const char* directory;  // SNDDIR, or none
        std::string name, opened;
    };
    const Case cases[] = {
        {"/nvr", "boom.aif", "/nvr/boom.aif"},
        {nullptr, "/nvr/boom.aif", "/nvr/boom.aif"},
        {"/cd/sfx", "/nvr/boom.aif", "/nvr/boom.aif"},  // a leading '/' ignores the variable
        {nullptr, "boom.aif", "boom.aif"},
    };
    file("boom.aif", aiff(sound_bytes(BLOCK)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_directory(c.directory);
        load(c.name);
        EXPECT_EQ(opened_name(), c.opened);
    }
}

TEST_F(SoundLoader, RefusalsAndErrors) {
    // No name, an empty one, and one too long for the 80-byte path buffer:
    // 0x2A01 without any system call.
    set_directory("/nvr");
    put_string(NAME + 0x80, "");
    for (const std::string& name : {std::string(), std::string(80, 'n'), std::string(75, 'n')}) {
        mem_write32(DATA_A6 + DATA_ERRNO, 0);
        if (name.empty()) {
            call(LOAD, static_cast<u32>(audio_), 0, {0});
            EXPECT_EQ(D0, FAILED);
            EXPECT_EQ(guest_errno_value(), 0x2A01u);
            EXPECT_TRUE(traps().empty());
        }
        EXPECT_EQ(load(name), FAILED) << name.size();
        EXPECT_EQ(guest_errno_value(), 0x2A01u);
        EXPECT_TRUE(traps().empty());
    }
    // An 8SVX form: 0x3803.
    file("svx.aif", group("FORM", "8SVX", chunk("BODY", "ab")));
    EXPECT_EQ(load("svx.aif"), FAILED);
    EXPECT_EQ(guest_errno_value(), 0x3803u);
}

TEST_F(SoundLoader, AFailureAtEachStepReleasesEverything) {
    file("boom.aif", aiff(sound_bytes(BLOCK)));
    const int paths = open_paths();
    ASSERT_NE(load("/nvr/boom.aif"), FAILED);
    const std::vector<SeamTrap> all = traps();
    for (size_t i = 0; i < all.size(); i++) {
        const u16 code = all[i].code;
        // Releases and closes are not looked at, nor is the path options' answer.
        if (code == F_SRTMEM || code == I_CLOSE || (code == 0x8D && (all[i].regs.d[1] & 0xFFFF) == 0)) continue;
        // Up to SM_Creat (I$SetStt), everything the load took goes back.
        const bool before_map = code != 0x8E && code != 0x8D;
        SCOPED_TRACE(::testing::Message() << "trap " << i << " code " << std::hex << code);
        const HeapFreeList heap = g_kernel.heap;
        answers_clear();
        for (size_t k = 0; k < i; k++) answer(kernel());
        answer(error(200));
        EXPECT_EQ(load("/nvr/boom.aif"), FAILED);
        const u32 e = guest_errno_value();
        EXPECT_TRUE((e & 0xFFFF) == 200 || e == 0x0805) << std::hex << e;  // a short group header is 0x0805
        EXPECT_EQ(open_paths(), paths);
        if (before_map) {
            // The free blocks as they were (the top mark may have risen).
            EXPECT_EQ(std::memcmp(&heap, &g_kernel.heap, offsetof(HeapFreeList, top)), 0) << "the heap is not at its baseline";
        }
    }
}

}  // namespace
