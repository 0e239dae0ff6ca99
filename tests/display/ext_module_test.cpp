// The driver extension of CMDS/cdi_bp: our reading of its routines as 68000
// code (listings/ext_module.s) under the interpreter against the
// translation on the binding bench, with the real driver, the game's queue
// writer and a record's fallback as logging doubles (listings/ext_doubles.s);
// then the install and the status calls through the real kernel.
#include <vector>

#include "guest/modules/display_services/ext_frame.h"
#include "runtime/os9/ext.h"
#include "runtime/os9/modules.h"
#include "tests/guest/binding_bench.h"

namespace {

// The extension's frame in the bench's data area.
constexpr u32 STATIC = 0x214000;               // A2: the driver's static storage
// The extension context lives inside the driver's static storage at STATIC_EXT_CONTEXT, and the
// routines reach it through A3.
constexpr u32 XC = STATIC + STATIC_EXT_CONTEXT;  // A3
// InitCarvesItsBlockOnce shows the block's layout: the caller, pointer and cursor saved contexts
// 24 bytes apart from BLOCK, then the alarm image at BLOCK + 72.
constexpr u32 BLOCK = 0x214200;                // init's block: three contexts and the alarm image
constexpr u32 PATH = 0x214400;                 // A1: the calling path's descriptor
constexpr u32 IMAGE = 0x214500;                // A5: the caller's register image
constexpr u32 GLOBALS = 0x214600;              // A6 of the alarm calls
constexpr u32 OWNER = 0x214700;                // the records' owner process descriptor
constexpr u32 R1 = 0x215000, R2 = 0x215100, R3 = 0x215200;  // records
constexpr u32 STATE1 = 0x215400;               // a PointerState
constexpr u32 BUSY = 0x215800;                 // the queue's busy word
constexpr u32 GAME_A6 = 0x20F000;

// The doubles (listings/ext_doubles.s) and their log.
constexpr u32 DRIVER_SET = 0x138000, DRIVER_GET = 0x138040, WRITER = 0x138100, FALLBACK = 0x138180;
// LOG_END holds the address where the doubles write their next 24-byte entry, so storing LOG there
// empties the log. FAIL_FN names the function code the driver double fails. WRITER_D0 is what the
// writer double answers.
constexpr u32 LOG_END = 0x215FF0, FAIL_FN = 0x215FF4, WRITER_D0 = 0x215FF8, LOG = 0x216000;
constexpr u32 HEAD_WRITER = 0x1381C0, HIT_TEST = 0x138200, SOURCE = 0x138240, SOURCE_Z = 0x138280;
constexpr u32 DRIVER_D0_CELL = 0x215FEC, POLL_D1 = 0x215FE8, SOURCE_NEXT = 0x215FE0, SOURCE_LEFT = 0x215FE4;
constexpr u32 DRIVER_D0 = 0x00AB0000;  // what the driver double leaves in D0 unless a test says otherwise

// One log entry as log() decodes it: a tag byte, words at +2 and +4, and four longs from +8.
struct Entry {
    char tag;  // 'S' / 'G' driver, 'W' writer, 'F' fallback
    u16 d1, d2;
    u32 l[4];  // driver: D3, D4, D0, A0; writer: code, routine, data, A6; fallback: D0, D1, 0, A6
};

class ExtModule : public BindingBench {
protected:
    // Each test starts from an initialised extension context. Its marker and identity are set, and
    // its three saved contexts name paths 5, 6 and 7 with the same frame registers. A1 to A6 are
    // set to that frame.
    void SetUp() override {
        BindingBench::SetUp();
        // The extension routines called below (0xF00B4 up to 0xF0F7C) all lie in this loaded
        // range.
        ASSERT_TRUE(load_listing(LISTING_DISPLAY_EXT_MODULE, 0xF003C));
        ASSERT_TRUE(load_listing(LISTING_DISPLAY_EXT_DOUBLES, 0x138000));
        mem_write32(LOG_END, LOG);
        mem_write16(FAIL_FN, 0xFFFF);
        mem_write32(DRIVER_D0_CELL, DRIVER_D0);
        // The position the driver double reports on a poll, with x in the high word. For example,
        // the FieldAlarm cases clamp 0x0320 in the high word to the x limit 767.
        mem_write32(POLL_D1, 0x00500060);
        mem_write32(STATIC + STATIC_SETSTAT, DRIVER_SET);
        mem_write32(STATIC + STATIC_GETSTAT, DRIVER_GET);
        // The process field and the system process's: AlarmCreateAndDelete checks that the trap
        // runs with 0x2400 in the process field and that 0x2300 is back afterwards.
        mem_write32(GLOBALS + GLOBALS_PROCESS, 0x2300);
        mem_write32(GLOBALS + GLOBALS_SYSTEM_PROCESS, 0x2400);
        // An initialised context with all three saved contexts naming path 5.
        mem_write16(XC + XC_MARKER, EXT_MARKER);
        mem_write16(XC + XC_IDENTITY, EXT_IDENTITY);
        mem_write32(XC + XC_ALARM_IMAGE, BLOCK + BLOCK_ALARM_IMAGE);
        for (u32 n = 0; n < 3; n++) {
            const u32 context = BLOCK + SAVED_CONTEXT_SIZE * n;
            mem_write32(XC + XC_CALLER + 4 * n, context);
            // Six longs per saved context, starting with the path number.
            // CallThroughsReloadTheirContext checks that the driver double sees that first long in
            // D0.
            const u32 regs[6] = {5 + n, PATH, STATIC, 0x2300, IMAGE, GLOBALS};
            for (u32 r = 0; r < 6; r++) mem_write32(context + 4 * r, regs[r]);
        }
        mem_write32(IMAGE + IMAGE_A6, GAME_A6);
        for (u32 r : {R1, R2, R3}) make_record(r);
        A1 = PATH;
        A2 = STATIC;
        A3 = XC;
        A5 = IMAGE;
        A6 = GLOBALS;
    }

    // The 94 bytes are cleared, then filled from the record's own address so each record's values
    // differ. For R1 = 0x215000, FCT_A is 0x1500 (the u16 of r >> 4) and FCT_B 0x1501. Its shown
    // routine is 0x11105000 and its covered routine 0x22205000, which are the values the trails
    // print as W11105000 and W22205000.
    static void make_record(u32 r) {
        for (u32 i = 0; i < 94; i++) mem_write8(r + i, 0);
        mem_write16(r + PR_FCT_A, static_cast<u16>(r >> 4));
        mem_write16(r + PR_FCT_B, static_cast<u16>((r >> 4) + 1));
        // The long after each routine is the data the writer receives with that message; Posting
        // checks 0xDA7A0001 and 0xDA7A0002.
        mem_write32(r + PR_SHOWN, 0x11100000 | (r & 0xFFFF));
        mem_write32(r + PR_SHOWN + 4, 0xDA7A0001);
        mem_write32(r + PR_COVERED, 0x22200000 | (r & 0xFFFF));
        mem_write32(r + PR_COVERED + 4, 0xDA7A0002);
        mem_write32(r + PR_FALLBACK, FALLBACK);
        mem_write32(r + PR_GAME_A6, GAME_A6);
        mem_write32(r + PR_QUEUE_BUSY, BUSY);
        mem_write32(r + PR_TAIL_WRITER, WRITER);
        mem_write32(r + PR_HEAD_WRITER, HEAD_WRITER);
        // AlarmRestart expects this value to be copied into XC_IDLE_COUNT.
        mem_write32(r + PR_IDLE_START, 600);
        mem_write32(r + PR_OWNER, OWNER);
    }
    // The list, head first: current record and links.
    static void set_list(std::initializer_list<u32> records) {
        // The list is built head first. The current record is the first one, each PREVIOUS names
        // the record before it and each NEXT the one after, with 0 at both ends. An empty list
        // only sets the current record to 0.
        u32 above = 0;
        mem_write32(XC + XC_CURRENT, records.size() ? *records.begin() : 0);
        for (u32 r : records) {
            mem_write32(r + PR_PREVIOUS, above);
            if (above) mem_write32(above + PR_NEXT, r);
            mem_write32(r + PR_NEXT, 0);
            // Option bit 0 is set on every listed record; the show test clears it to model a
            // detached record.
            mem_write8(r + PR_OPTIONS, mem_read8(r + PR_OPTIONS) | 1);
            mem_write32(r + PR_OWNER_PATH, PATH);
            above = r;
        }
    }
    static std::vector<u32> list() {
        std::vector<u32> out;
        // The walk is capped at 8 records so a looping NEXT chain cannot hang the test.
        for (u32 r = mem_read32(XC + XC_CURRENT); r && out.size() < 8; r = mem_read32(r + PR_NEXT)) out.push_back(r);
        return out;
    }
    static std::vector<Entry> log() {
        std::vector<Entry> out;
        // Entries are 24 bytes apart from LOG up to the address the doubles left in LOG_END.
        for (u32 a = LOG; a < mem_read32(LOG_END); a += 24) {
            Entry e{static_cast<char>(mem_read8(a)), mem_read16(a + 2), mem_read16(a + 4), {}};
            for (u32 i = 0; i < 4; i++) e.l[i] = mem_read32(a + 8 + 4 * i);
            out.push_back(e);
        }
        return out;
    }
    // The log as text: "S56:E" driver SetStat of SS_DC function 0x0E, "W11105000"
    // a message posted with that routine, "F" a fallback call.
    static std::string trail() {
        std::string out;
        char text[32];
        for (const Entry& e : log()) {
            // Writer entries ('W', 'V') print their routine from l[1], fallback entries their D1
            // from l[1], and driver entries their D1 and D2 words.
            if (e.tag == 'W' || e.tag == 'V')
                std::snprintf(text, sizeof text, "%c%x ", e.tag, e.l[1]);
            else if (e.tag == 'F')
                std::snprintf(text, sizeof text, "F%x ", e.l[1]);
            else
                std::snprintf(text, sizeof text, "%c%x:%x ", e.tag, e.d1, e.d2);
            out += text;
        }
        return out;
    }
    // The registers as the test left them are passed through. may_change is handed to call()
    // unchanged, 0xFFFF unless a test names registers with reglist.
    BenchResult run(u32 entry, u16 may_change = 0xFFFF) { return call(entry, D0, D1, {}, may_change); }
};

TEST_F(ExtModule, InitCarvesItsBlockOnce) {
    // A zero marker and a zero first saved-context pointer make the context look uninitialised.
    mem_write16(XC + XC_MARKER, 0);
    mem_write32(XC + XC_CALLER, 0);
    // The memory request answers with BLOCK in A2; init must still return the caller's A2.
    answer(success([] { A2 = BLOCK; }));
    run(0xF00B4, reglist("d1"));
    ASSERT_EQ(traps().size(), 1u);
    EXPECT_EQ(traps()[0].code, F_SRQCMEM);
    EXPECT_EQ(traps()[0].regs.d[0], EXT_BLOCK_SIZE);
    EXPECT_EQ(traps()[0].regs.d[1], 0u);
    EXPECT_FALSE(g_cpu.c);
    EXPECT_EQ(A2, STATIC) << "A2 survives the request";
    EXPECT_EQ(mem_read16(XC + XC_MARKER), EXT_MARKER);
    EXPECT_EQ(mem_read32(XC + XC_CALLER), BLOCK);
    EXPECT_EQ(mem_read32(XC + XC_POINTER), BLOCK + 24);
    EXPECT_EQ(mem_read32(XC + XC_CURSOR), BLOCK + 48);
    EXPECT_EQ(mem_read32(XC + XC_ALARM_IMAGE), BLOCK + 72);
    EXPECT_EQ(mem_read16(XC + XC_IDENTITY), EXT_IDENTITY);

    // Again: the marker is there, nothing is asked for or changed.
    answers_clear();
    // A current record is set so the check below can show that a second init writes nothing.
    mem_write32(XC + XC_CURRENT, R1);
    run(0xF00B4, reglist("d1"));
    EXPECT_TRUE(traps().empty());
    EXPECT_EQ(mem_read32(XC + XC_CURRENT), R1);
    EXPECT_FALSE(g_cpu.c);
}

TEST_F(ExtModule, FailedInitLeavesTheContextUnmarked) {
    mem_write16(XC + XC_MARKER, 0);
    mem_write32(XC + XC_CALLER, 0);
    // The failed memory request's error comes back as carry with 207 in D1's low word, and the
    // context stays unmarked.
    answer(error(207));
    run(0xF00B4, reglist("d1"));
    EXPECT_TRUE(g_cpu.c);
    EXPECT_EQ(D1 & 0xFFFF, 207u);
    EXPECT_EQ(mem_read16(XC + XC_MARKER), 0u);
    EXPECT_EQ(mem_read32(XC + XC_CALLER), 0u);
}

// Each entry passes a SetStat ('S') or GetStat ('G') to the driver after reloading a saved
// context. The first pair reloads the caller's context (path 5), the next pair the pointer's (6)
// and the last pair the cursor's (7).
TEST_F(ExtModule, CallThroughsReloadTheirContext) {
    struct Case {
        u32 entry;
        char tag;
        u32 path;         // D0 of the context used
        bool keeps_a0;    // the pointer and cursor ones pass the caller's A0 on
    };
    const Case cases[] = {
        {0xF019C, 'S', 5, false}, {0xF01B4, 'G', 5, false}, {0xF01C6, 'S', 6, true},
        {0xF01DE, 'G', 6, true},  {0xF01F0, 'S', 7, true},  {0xF01FE, 'G', 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The log is emptied for each case so exactly one driver entry is expected.
        mem_write32(LOG_END, LOG);
        // The registers the context loads are the caller's afterwards.
        A1 = 0x111;
        A2 = STATIC;
        A4 = 0x444;
        A5 = 0x555;
        A6 = 0x666;
        A0 = 0x123400;
        D1 = SS_GC_CODE;
        D2 = 3;
        D3 = 0x33;
        D4 = 0x44;
        run(c.entry, reglist("d0-d1"));
        const std::vector<Entry> l = log();
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].tag, c.tag);
        EXPECT_EQ(l[0].d1, SS_GC_CODE);
        EXPECT_EQ(l[0].d2, 3u);
        EXPECT_EQ(l[0].l[0], 0x33u);
        // l[2] is the driver's D0, which is the path number from the reloaded context, not the
        // caller's D0.
        EXPECT_EQ(l[0].l[2], c.path);
        if (c.keeps_a0) {
            EXPECT_EQ(l[0].l[3], 0x123400u);
        }
        // D0 on return is whatever the driver double left.
        EXPECT_EQ(D0, DRIVER_D0);
        EXPECT_FALSE(g_cpu.c);
    }
    // A failing driver call comes back with its carry and D1.
    mem_write16(FAIL_FN, 3);
    run(0xF01C6, reglist("d0-d1"));
    EXPECT_TRUE(g_cpu.c);
    EXPECT_EQ(D1 & 0xFFFF, 246u);
}

TEST_F(ExtModule, TableRoutines) {
    // The path number 3 sits in the image's low word; the table routines replace only the high
    // word.
    mem_write32(IMAGE + IMAGE_D0, 0x00000003);
    run(0xF021A);
    EXPECT_EQ(mem_read32(IMAGE + IMAGE_D0), 0x13230003u) << "identity in the high word, the path kept";
    run(0xF0210);
    // 0xF0210 puts 0x005D in the high word the same way.
    EXPECT_EQ(mem_read32(IMAGE + IMAGE_D0), 0x005D0003u);
    EXPECT_FALSE(g_cpu.c);

    // This table entry refuses with carry set and EXT_REFUSED in D1.
    run(0xF03D6);
    EXPECT_TRUE(g_cpu.c);
    EXPECT_EQ(D1, EXT_REFUSED);

    // The attach takes its record from the caller's image A0 and gives it the calling path's
    // descriptor as owner.
    mem_write32(IMAGE + IMAGE_A0, R2);
    run(0xF04F6);
    EXPECT_EQ(mem_read32(R2 + PR_OWNER_PATH), PATH);
    EXPECT_TRUE(list().empty()) << "an attach joins no list";

    // The context registrations, twice: the latest caller wins.
    for (u32 path : {9u, 10u}) {
        D0 = path;
        A1 = PATH + path;
        run(0xF062C);
        run(0xF0636);
        for (u32 context : {BLOCK + 24, BLOCK + 48}) {
            EXPECT_EQ(mem_read32(context), path);
            EXPECT_EQ(mem_read32(context + 4), PATH + path);
            EXPECT_EQ(mem_read32(context + 8), STATIC);
            EXPECT_EQ(mem_read32(context + 16), IMAGE);
        }
    }
}

// 0xF034E posts the record's shown message and 0xF0364 its covered message, each through the tail
// writer with the game's A6. A zero routine posts nothing and sets no carry, even with the queue
// busy. A non-zero writer answer comes back in D1 with carry. With the queue busy, the fallback
// gets MSG_QUEUE_BUSY. Its D1 is the record's fallback data, or 0xFE010000 when that data is 0,
// and the call ends with carry and ERR_QUEUE_BUSY.
TEST_F(ExtModule, Posting) {
    struct Case {
        const char* what;
        u32 entry;
        u32 routine_field;
        bool no_routine, busy;
        u32 fallback_data, writer_answer;
        const char* trail;
        bool carry;
        u32 d1;
    };
    const Case cases[] = {
        {"shown", 0xF034E, PR_SHOWN, false, false, 0, 0, "W11105000 ", false, 0},
        {"covered", 0xF0364, PR_COVERED, false, false, 0, 0, "W22205000 ", false, 0},
        {"no routine", 0xF034E, PR_SHOWN, true, false, 0, 0, "", false, 0},
        {"no routine, busy", 0xF0364, PR_COVERED, true, true, 0, 0, "", false, 0},
        {"queue full", 0xF0364, PR_COVERED, false, false, 0, 0x3500, "W22205000 ", true, 0x3500},
        {"busy, fallback gets the code", 0xF034E, PR_SHOWN, false, true, 0, 0, "Ffe010000 ", true, ERR_QUEUE_BUSY},
        {"busy, fallback gets its data", 0xF0364, PR_COVERED, false, true, 0x77, 0, "F77 ", true, ERR_QUEUE_BUSY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_record(R1);
        mem_write32(LOG_END, LOG);
        // A zero routine field models a record without that message.
        if (c.no_routine) mem_write32(R1 + c.routine_field, 0);
        mem_write16(BUSY, c.busy ? 1 : 0);
        mem_write32(R1 + PR_FALLBACK_DATA, c.fallback_data);
        mem_write32(WRITER_D0, c.writer_answer);
        A0 = R1;
        run(c.entry, reglist("d0-d1"));
        EXPECT_EQ(trail(), c.trail);
        EXPECT_EQ(static_cast<bool>(g_cpu.c), c.carry);
        if (c.carry) {
            EXPECT_EQ(D1, c.d1);
        }
        for (const Entry& e : log()) {
            EXPECT_EQ(e.l[3], GAME_A6) << "the game's A6";
            if (e.tag == 'W') {
                EXPECT_EQ(e.l[0], c.entry == 0xF034E ? MSG_SHOWN : MSG_COVERED);
                EXPECT_EQ(e.l[2], c.entry == 0xF034E ? 0xDA7A0001u : 0xDA7A0002u);
            } else {
                EXPECT_EQ(e.l[0], MSG_QUEUE_BUSY);
            }
        }
    }
    // The busy word and the writer's answer are left at 0 after the loop.
    mem_write16(BUSY, 0);
    mem_write32(WRITER_D0, 0);
}

// 0xF045A unlinks the record in A2 from the list that starts at the current record. It clears the
// record's own links and returns Z set and carry clear in every case, including a record that was
// never listed.
TEST_F(ExtModule, Unlink) {
    struct Case {
        const char* what;
        std::vector<u32> before;
        u32 record;
        std::vector<u32> after;
    };
    const Case cases[] = {
        {"the head", {R1, R2, R3}, R1, {R2, R3}},
        {"the middle", {R1, R2, R3}, R2, {R1, R3}},
        {"the last", {R1, R2, R3}, R3, {R1, R2}},
        {"the only one", {R1}, R1, {}},
        {"one outside the list", {R1, R2}, R3, {R1, R2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 r : {R1, R2, R3}) make_record(r);
        // The list is emptied first; an initializer_list cannot be built from the vector, hence
        // the three branches by size.
        set_list({});
        if (c.before.size() == 3) set_list({c.before[0], c.before[1], c.before[2]});
        if (c.before.size() == 2) set_list({c.before[0], c.before[1]});
        if (c.before.size() == 1) set_list({c.before[0]});
        A2 = c.record;
        run(0xF045A, reglist("a0"));
        EXPECT_EQ(list(), c.after);
        EXPECT_EQ(mem_read32(c.record + PR_NEXT), 0u);
        EXPECT_EQ(mem_read32(c.record + PR_PREVIOUS), 0u);
        if (!c.after.empty()) {
            EXPECT_EQ(mem_read32(c.after[0] + PR_PREVIOUS), 0u);
        }
        if (c.after.size() == 2) {
            EXPECT_EQ(mem_read32(c.after[1] + PR_PREVIOUS), c.after[0]);
        }
        EXPECT_TRUE(g_cpu.z);
        EXPECT_FALSE(g_cpu.c);
    }
}

// 0xF0500 validates the record in A0. A null record, a record with no owner, and an owner with
// state bit 0 or 1 fail. The owner's stamp is compared with XC_OWNER_STAMP only for the current
// record. A failure gives carry and ERR_RECORD, and A1 is kept in every case.
TEST_F(ExtModule, ValidateAndForget) {
    struct Case {
        const char* what;
        u32 record;
        std::function<void()> spoil;
        bool valid;
    };
    const Case cases[] = {
        {"the current record", R1, [] {}, true},
        {"another record", R2, [] {}, true},
        {"no record", 0, [] {}, false},
        {"the owner's stamp changed", R1, [] { mem_write32(OWNER + PD_STAMP, 9); }, false},
        {"another record, stamp changed", R2, [] { mem_write32(OWNER + PD_STAMP, 9); }, true},
        {"no owner", R2, [] { mem_write32(R2 + PR_OWNER, 0); }, false},
        {"owner state bit 0", R1, [] { mem_write8(OWNER + PD_STATE, 1); }, false},
        {"owner state bit 1", R1, [] { mem_write8(OWNER + PD_STATE, 2); }, false},
        {"owner state bit 2 only", R1, [] { mem_write8(OWNER + PD_STATE, 4); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_record(R2);
        mem_write32(OWNER + PD_STAMP, 7);
        mem_write8(OWNER + PD_STATE, 0);
        set_list({R1, R2});
        mem_write32(XC + XC_OWNER, OWNER);
        mem_write32(XC + XC_OWNER_STAMP, 7);
        // The baseline is rebuilt above, so each case changes exactly one thing.
        c.spoil();
        A0 = c.record;
        A1 = 0x5A5A5A;
        run(0xF0500, reglist("d1"));
        EXPECT_EQ(static_cast<bool>(g_cpu.c), !c.valid);
        if (!c.valid) {
            EXPECT_EQ(D1, ERR_RECORD);
        }
        EXPECT_EQ(A1, 0x5A5A5Au);
    }

    // Forget another record: it is cut from the current record's links only.
    mem_write32(OWNER + PD_STAMP, 7);
    // 0xF0552 forgets the record in A0.
    set_list({R1, R2, R3});
    A0 = R2;
    run(0xF0552, reglist("d0-d2"));
    // The walk from R1 now ends at R1, so R3 drops out of the list too, while R2 still points at
    // R3.
    EXPECT_EQ(list(), (std::vector<u32>{R1}));
    EXPECT_EQ(mem_read32(R2 + PR_NEXT), R3) << "its own links stay";
    EXPECT_EQ(trail(), "");
    // Forget the current record: the list is dropped, the alarm restarts
    // without a record and so hides the cursor.
    set_list({R1, R2});
    mem_write32(XC + XC_OWNER, OWNER);
    A0 = R1;
    run(0xF0552, reglist("d0-d2"));
    EXPECT_TRUE(list().empty());
    EXPECT_EQ(mem_read32(XC + XC_OWNER), 0u);
    EXPECT_EQ(mem_read32(R1 + PR_NEXT), R2) << "members keep their links";
    EXPECT_EQ(trail(), "S52:2 ");
    // LOG_END is not reset, so the unchanged trail shows that a null record logs nothing more.
    A0 = 0;
    run(0xF0552, reglist("d0-d2"));
    EXPECT_EQ(trail(), "S52:2 ");
}

// 0xF0D1E asks F_ALARM for a cyclic alarm with D2 = 0 and A0 naming the alarm image. It runs the
// trap with the system process in the process field and restores the process afterwards. It stores
// the id returned in D0 and fills the image with the routine from A1, the supervisor SR, the
// current record as A0 and the context as A3.
TEST_F(ExtModule, AlarmCreateAndDelete) {
    set_list({R1});
    u32 process_at_trap = 0;
    answer(success([&] {
        process_at_trap = mem_read32(GLOBALS + GLOBALS_PROCESS);
        D0 = 0x10005;
    }));
    // 0xF065A is the field alarm routine that FieldAlarm enters directly.
    A1 = 0xF065A;
    run(0xF0D1E, reglist("d0-d1"));
    ASSERT_EQ(traps().size(), 1u);
    EXPECT_EQ(traps()[0].code, F_ALARM);
    EXPECT_EQ(traps()[0].regs.d[1], ALARM_CYCLIC);
    EXPECT_EQ(traps()[0].regs.d[2], 0u);
    EXPECT_EQ(traps()[0].regs.a[0], BLOCK + BLOCK_ALARM_IMAGE);
    EXPECT_EQ(process_at_trap, 0x2400u) << "made as the system process's";
    EXPECT_EQ(mem_read32(GLOBALS + GLOBALS_PROCESS), 0x2300u);
    EXPECT_EQ(mem_read32(XC + XC_ALARM_ID), 0x10005u);
    const u32 image = BLOCK + BLOCK_ALARM_IMAGE;
    EXPECT_EQ(mem_read32(image + IMG_ROUTINE), 0xF065Au);
    EXPECT_EQ(mem_read16(image + IMG_SR), IMG_SUPERVISOR);
    EXPECT_EQ(mem_read32(image + IMG_A0), R1);
    EXPECT_EQ(mem_read32(image + IMG_A3), XC);

    // A full table: nothing stored, the error returned, the process back.
    answers_clear();
    // A failed create keeps the earlier alarm id.
    answer(error(207));
    run(0xF0D1E, reglist("d0-d1"));
    EXPECT_TRUE(g_cpu.c);
    EXPECT_EQ(D1 & 0xFFFF, 207u);
    EXPECT_EQ(mem_read32(XC + XC_ALARM_ID), 0x10005u);
    EXPECT_EQ(mem_read32(GLOBALS + GLOBALS_PROCESS), 0x2300u);

    // 0xF0D64 deletes the stored id with D1 = 0 and clears the id only on success; here error 225
    // still ends with carry, unlike in the restart.
    for (bool fails : {true, false}) {
        answers_clear();
        answer(fails ? error(225) : success());
        run(0xF0D64, reglist("d0-d1"));
        EXPECT_EQ(traps()[0].regs.d[0], 0x10005u);
        EXPECT_EQ(traps()[0].regs.d[1], 0u);
        EXPECT_EQ(static_cast<bool>(g_cpu.c), fails);
        EXPECT_EQ(mem_read32(XC + XC_ALARM_ID), fails ? 0x10005u : 0u);
        EXPECT_EQ(mem_read32(GLOBALS + GLOBALS_PROCESS), 0x2300u);
    }
}

// 0xF05A6 deletes the running alarm, then creates a new one. Delete error 225 counts as success.
// Another delete error gives carry but leaves the state byte at 1. A failed create gives carry and
// state 0.
TEST_F(ExtModule, AlarmRestart) {
    // Running alarm, record with a PointerState: delete, create, countdown.
    make_record(R1);
    mem_write32(R1 + PR_POINTER_STATE, STATE1);
    mem_write32(STATE1 + PS_ALARM_D3, 0x3333);
    set_list({R1});
    mem_write8(XC + XC_STATE, 1);
    mem_write32(XC + XC_ALARM_ID, 0x10001);
    struct Case {
        const char* what;
        u16 delete_error;
        u16 create_error;
        bool carry;
        u8 state;
    };
    const Case cases[] = {
        {"restarted", 0, 0, false, 1},
        {"delete error 225 counts as done", 225, 0, false, 1},
        {"other delete error", 1, 0, true, 1},
        {"create fails", 0, 207, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers_clear();
        mem_write8(XC + XC_STATE, 1);
        mem_write32(XC + XC_IDLE_COUNT, 0);
        answer(c.delete_error ? error(c.delete_error) : success());
        // Answers are used in order: the first for the delete trap, the second for the create
        // trap.
        answer(c.create_error ? error(c.create_error) : success([] { D0 = 0x10002; }));
        run(0xF05A6, reglist("d0-d1/a1"));
        EXPECT_EQ(static_cast<bool>(g_cpu.c), c.carry);
        EXPECT_EQ(mem_read8(XC + XC_STATE), c.state);
        if (!c.carry) {
            ASSERT_EQ(traps().size(), 2u);
            // After a restart, the create trap's D3 is the PointerState's PS_ALARM_D3. The idle
            // count, both writers and the game's A6 are copied from the record into the context.
            EXPECT_EQ(traps()[1].regs.d[3], 0x3333u);
            EXPECT_EQ(mem_read32(XC + XC_IDLE_COUNT), 600u);
            EXPECT_EQ(mem_read32(XC + XC_TAIL_WRITER), WRITER);
            EXPECT_EQ(mem_read32(XC + XC_HEAD_WRITER), HEAD_WRITER);
            EXPECT_EQ(mem_read32(XC + XC_GAME_A6), GAME_A6);
        }
    }
    // A record without a PointerState: no alarm, the cursor hidden.
    answers_clear();
    mem_write32(R1 + PR_POINTER_STATE, 0);
    mem_write8(XC + XC_STATE, 0);
    mem_write32(LOG_END, LOG);
    // Without a PointerState no trap is made and only the cursor-hiding SetStat is logged.
    run(0xF05A6, reglist("d0-d1/a1"));
    EXPECT_TRUE(traps().empty());
    EXPECT_EQ(trail(), "S52:2 ");
    EXPECT_FALSE(g_cpu.c);
}

// 0xF0222 configures the record named by the caller's image A0, and only when that record is
// current. Option bit 3 adds the two mode calls: DC_MODE_A gets bit 2 in D3 and DC_MODE_B gets bit
// 1. A PointerState turns the tail of the sequence into SS_PT 4, SetStat 0x52 function 6 and
// DC_EXEC. Without one, DC_EXEC is followed by 0x52 function 2.
TEST_F(ExtModule, Configure) {
    struct Case {
        const char* what;
        u8 options;
        bool pointer;
        const char* trail;
        u32 line_d3;  // D3 of SS_PT 4
    };
    const Case cases[] = {
        {"plain", 0, false, "S56:e S52:2 ", 0},
        {"display modes", 0x0E, false, "S56:f S56:13 S56:e S52:2 ", 0},
        {"pointer", 0, true, "S59:4 S52:6 S56:e ", 0},
        {"modes and pointer", 0x08, true, "S56:f S56:13 S59:4 S52:6 S56:e ", DRIVER_D0 | 0xFFD8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers_clear();
        make_record(R1);
        mem_write8(R1 + PR_OPTIONS, c.options);
        // In these cases the line value reaches D3 of SS_PT 4 only when the mode calls ran before
        // it, with the driver double's D0 in the upper half.
        mem_write16(R1 + PR_LINE_VALUE, 0xFFD8);
        if (c.pointer) mem_write32(R1 + PR_POINTER_STATE, STATE1);
        set_list({R1});
        mem_write8(XC + XC_STATE, 0);
        mem_write32(LOG_END, LOG);
        mem_write32(IMAGE + IMAGE_A0, R1);
        run(0xF0222, reglist("d0-d1"));
        EXPECT_EQ(trail(), c.trail);
        EXPECT_FALSE(g_cpu.c);
        for (const Entry& e : log()) {
            if (e.d1 == SS_DC_CODE && e.d2 == DC_MODE_A) {
                EXPECT_EQ(e.l[0], (c.options >> 2) & 1u);
            }
            if (e.d1 == SS_DC_CODE && e.d2 == DC_MODE_B) {
                EXPECT_EQ(e.l[0], (c.options >> 1) & 1u);
            }
            if (e.d1 == SS_PT_CODE) {
                EXPECT_EQ(e.l[0], c.line_d3);
            }
            // DC_EXEC carries the record's FCT_A and FCT_B in the low words of D3 and D4.
            if (e.d2 == DC_EXEC && e.d1 == SS_DC_CODE) {
                EXPECT_EQ(e.l[0] & 0xFFFF, R1 >> 4 & 0xFFFF);
                EXPECT_EQ(e.l[1] & 0xFFFF, ((R1 >> 4) + 1) & 0xFFFF);
            }
        }
    }
    // Not the current record: nothing. A failing call ends the sequence.
    mem_write32(LOG_END, LOG);
    mem_write32(IMAGE + IMAGE_A0, R2);
    run(0xF0222, reglist("d0-d1"));
    EXPECT_EQ(trail(), "");
    EXPECT_FALSE(g_cpu.c);
    mem_write32(IMAGE + IMAGE_A0, R1);
    // The driver double fails function 0x13, so the sequence stops right after that call with
    // carry and error 246.
    mem_write16(FAIL_FN, 0x13);
    run(0xF0222, reglist("d0-d1"));
    EXPECT_EQ(trail(), "S56:f S56:13 ");
    EXPECT_TRUE(g_cpu.c);
    EXPECT_EQ(D1 & 0xFFFF, 246u);
}

// Show, switch off and hide: the list, the messages and the driver calls.
TEST_F(ExtModule, ShowAndHide) {
    const u32 PATH_B = PATH + 0x40;
    struct Case {
        const char* what;
        std::function<void()> before;
        u32 entry, record, path;
        std::vector<u32> after;
        const char* trail;
        bool carry;
    };
    // In the trails, a show first covers the current record (W2220...), configures the driver,
    // then posts the shown message of the new head. An invalid current record is forgotten first
    // (S52:2). The shown record goes to the head of the list.
    const Case cases[] = {
        {"show the current attached record again", [] { set_list({R1}); }, 0xF02C4, R1, PATH, {R1}, "", false},
        {"show into an empty list", [] { set_list({}); }, 0xF02C4, R1, PATH, {R1}, "S56:e S52:2 W11105000 ", false},
        {"show a second record", [] { set_list({R1}); }, 0xF02C4, R2, PATH_B, {R2, R1},
         "W22205000 S56:e S52:2 W11105100 ", false},
        {"show a covered record again", [] { set_list({R2, R1}); }, 0xF02C4, R1, PATH, {R1, R2},
         "W22205100 S56:e S52:2 W11105000 ", false},
        {"show the current record while detached",
         [] {
             set_list({R1, R2});
             mem_write8(R1 + PR_OPTIONS, 0);
         },
         0xF02C4, R1, PATH, {R1, R2}, "W22205000 S56:e S52:2 W11105100 W22205100 S56:e S52:2 W11105000 ", false},
        {"show over an invalid current record", [] {
             set_list({R2});
             mem_write8(OWNER + PD_STATE, 1);
         },
         0xF02C4, R1, PATH, {R1}, "S52:2 S56:e S52:2 W11105000 ", false},
        {"show with the queue busy", [] {
             set_list({});
             mem_write16(BUSY, 1);
         },
         0xF02C4, R1, PATH, {R1}, "S56:e S52:2 Ffe010000 ", true},
        {"show with no 0xFE01 routine", [] {
             set_list({});
             mem_write32(R1 + PR_SHOWN, 0);
         },
         0xF02C4, R1, PATH, {R1}, "S56:e S52:2 ", false},
        {"switch off the only record", [] { set_list({R1}); }, 0xF03E6, R1, PATH, {}, "W22205000 S52:2 S56:e ", false},
        {"switch off a covered record", [] { set_list({R2, R1}); }, 0xF03E6, R1, PATH, {R2}, "", false},
        {"hide the current record", [] {
             set_list({R2, R1});
             mem_write32(R2 + PR_OWNER_PATH, PATH_B);
         },
         0xF016A, R2, PATH_B, {R1}, "W11105000 S56:e S52:2 ", false},
        {"hide the first of two owned records", [] { set_list({R1, R2, R3}); }, 0xF016A, 0, PATH, {R2, R3},
         "W11105100 S56:e S52:2 ", false},
        {"hide through a path that owns nothing", [] { set_list({R1, R2}); }, 0xF016A, 0, PATH_B, {R1, R2}, "", false},
        {"hide with an empty list", [] { set_list({}); }, 0xF016A, 0, PATH, {}, "S52:2 ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers_clear();
        for (u32 r : {R1, R2, R3}) make_record(r);
        mem_write8(OWNER + PD_STATE, 0);
        mem_write16(BUSY, 0);
        mem_write8(XC + XC_STATE, 0);
        c.before();
        // The owner and its stamp are set after the case's setup so that both the current record's
        // validation and the case's own spoiling take effect.
        mem_write32(XC + XC_OWNER, OWNER);
        mem_write32(XC + XC_OWNER_STAMP, 0);
        mem_write32(LOG_END, LOG);
        mem_write32(IMAGE + IMAGE_A0, c.record);
        // Each case starts with PATH's descriptor naming XC and PATH_B's naming no context.
        mem_write32(PATH + PATH_EXT_CONTEXT, XC);
        mem_write32(PATH_B + PATH_EXT_CONTEXT, 0);
        A1 = c.path;
        run(c.entry, reglist("d0-d1/a0"));
        EXPECT_EQ(list(), c.after);
        EXPECT_EQ(trail(), c.trail);
        EXPECT_EQ(static_cast<bool>(g_cpu.c), c.carry);
        // A successful show leaves the record owned by the calling path and marked attached.
        if (!c.after.empty() && c.entry == 0xF02C4 && !c.carry) {
            EXPECT_EQ(mem_read32(c.record + PR_OWNER_PATH), c.path);
            EXPECT_TRUE(mem_read8(c.record + PR_OPTIONS) & 1);
        }
        // With two or more records, the first two must still be linked in both directions.
        if (c.after.size() >= 2) {
            EXPECT_EQ(mem_read32(c.after[1] + PR_PREVIOUS), c.after[0]);
            EXPECT_EQ(mem_read32(c.after[0] + PR_NEXT), c.after[1]);
        }
    }
    EXPECT_EQ(mem_read32(PATH + 0x40 + PATH_EXT_CONTEXT), 0u) << "a hide does not store the context";
}


// Zones, items and their events. Items at ITEMS + 32 x n, tables at TABLES.
constexpr u32 ZONE = 0x216400, ITEMS = 0x216A00, TABLES = 0x216E00, POOL = 0x217000, RECORDING = 0x216500;
constexpr u32 STEPS = 0x216600, SHAPES = 0x216480;

// The area from 0x216400 to 0x2173FF is cleared, covering the zone, items, tables and record pool.
// R1 is made current with a zeroed PointerState whose record source hands out pool records, 8 of
// them. PS_X and the stamp are preset so the posted records can be checked.
class ExtZones : public ExtModule {
protected:
    void SetUp() override {
        ExtModule::SetUp();
        for (u32 a = 0x216400; a < 0x217400; a += 4) mem_write32(a, 0);
        set_list({R1});
        mem_write32(R1 + PR_POINTER_STATE, STATE1);
        mem_write32(XC + XC_TAIL_WRITER, WRITER);
        mem_write32(XC + XC_HEAD_WRITER, HEAD_WRITER);
        mem_write32(XC + XC_GAME_A6, GAME_A6);
        for (u32 i = 0; i < 134; i++) mem_write8(STATE1 + i, 0);
        mem_write32(STATE1 + PS_RECORD_SOURCE, SOURCE);
        mem_write32(SOURCE_NEXT, POOL);
        mem_write32(SOURCE_LEFT, 8);
        mem_write32(STATE1 + PS_X, 0x00280014);
        mem_write32(STATE1 + PS_REL_X, 0x28);
        mem_write32(STATE1 + PS_STAMP, 0x57A3);
        A0 = ZONE;
        A1 = STATE1;
        A6 = 0x2100;
        D7 = 0;
    }
    static u32 item(int n) { return ITEMS + 32 * static_cast<u32>(n); }
    // Item n: its rectangle, next item, and its own one-entry table
    // (mask `mask`, routine 0xA0 + n) unless `mask` is 0.
    static void put_item(int n, s16 left, s16 top, s16 right, s16 bottom, u32 next, u16 mask = 0x3FF) {
        const u32 a = item(n);
        mem_write16(a + ZI_LEFT, static_cast<u16>(left));
        mem_write16(a + ZI_TOP, static_cast<u16>(top));
        mem_write16(a + ZI_RIGHT, static_cast<u16>(right));
        mem_write16(a + ZI_BOTTOM, static_cast<u16>(bottom));
        mem_write32(a + ZI_NEXT, next);
        mem_write32(a + ZI_SHAPE, SHAPES);
        if (!mask) return;
        const u32 table = TABLES + 10 * static_cast<u32>(n);
        mem_write16(table + ZE_CONTROL, static_cast<u16>(mask | 0x4000));
        mem_write32(table + ZE_ROUTINE, 0xA0u + static_cast<u32>(n));
        mem_write32(table + ZE_USER, 0x0500u + static_cast<u32>(n));
        mem_write32(a + ZI_EVENTS, table);
    }
    // The posted messages as "W ff010105:a1" (writer, code, routine).
    static std::string posts() {
        std::string out;
        char text[40];
        for (const Entry& e : log()) {
            // Driver calls print as their bare tag, so the order of polls and posts stays visible.
            if (e.tag == 'S' || e.tag == 'G')
                std::snprintf(text, sizeof text, "%c ", e.tag);
            else
                std::snprintf(text, sizeof text, "%c %x:%x ", e.tag, e.l[0], e.l[1]);
            out += text;
        }
        return out;
    }
};

TEST_F(ExtZones, ItemSearch) {
    // A hit-test pair is an answer long followed by the HIT_TEST double's address. PAIR_MISS
    // answers 0 and PAIR_HIT answers 1.
    constexpr u32 PAIR_MISS = 0x216480 + 0x40, PAIR_HIT = PAIR_MISS + 8;
    mem_write32(PAIR_MISS, 0);
    mem_write32(PAIR_MISS + 4, HIT_TEST);
    mem_write32(PAIR_HIT, 1);
    mem_write32(PAIR_HIT + 4, HIT_TEST);
    put_item(1, 0, 0, 9, 9, item(2));
    put_item(2, 9, 0, 19, 9, item(3));          // shares the edge x = 9
    put_item(3, -20, -20, -1, -1, item(4));     // left of and above the origin
    put_item(4, 30, 0, 39, 9, item(5));         // its hit routine says no
    mem_write32(item(4) + ZI_HIT_TEST, PAIR_MISS);
    put_item(5, 30, 0, 39, 9, item(6));         // a nested list inside
    mem_write32(item(5) + ZI_NESTED, item(9));
    put_item(9, 32, 2, 33, 3, 0);
    put_item(6, 50, 0, 59, 9, item(7));         // disabled
    mem_write8(item(6) + ZI_FLAGS, 0x80);
    put_item(7, 50, 0, 59, 9, 0);               // its hit routine says yes
    mem_write32(item(7) + ZI_HIT_TEST, PAIR_HIT);
    struct Case {
        s32 x, y;
        int hit;  // item number, 0 none
    };
    // Rectangles include both edges. On a shared edge the earlier item wins: (9,5) hits item 1. A
    // nested item wins inside its parent: (32,3) hits 9, but (34,3) hits 5. Item 4's "no" and the
    // disabled item 6 are passed over.
    const Case cases[] = {
        {5, 5, 1}, {9, 5, 1}, {10, 5, 2}, {19, 9, 2}, {20, 9, 0}, {-5, -5, 3}, {-21, -5, 0},
        {30, 5, 5}, {32, 3, 9}, {34, 3, 5}, {55, 5, 7}, {100, 100, 0},
    };
    A6 = GAME_A6;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        mem_write32(LOG_END, LOG);
        // D0 is the first item and D1 and D2 are x and y; the result is the hit item or 0.
        call(0xF0F7C, item(1), static_cast<u32>(c.x), {static_cast<u32>(c.y)});
        EXPECT_EQ(D0, c.hit ? item(c.hit) : 0u);
        for (const Entry& e : log()) {
            // Every hit-test call receives the searched x and y.
            EXPECT_EQ(e.l[1], static_cast<u32>(c.x));
            EXPECT_EQ(e.l[2], static_cast<u32>(c.y));
        }
    }
}

TEST_F(ExtZones, LeaveThenEnter) {
    put_item(1, 0, 0, 9, 9, item(2));
    put_item(2, 10, 0, 19, 9, 0);
    mem_write32(ZONE + 12, item(1));
    mem_write8(SHAPES + CS_PRIORITY, 3);
    struct Case {
        const char* what;
        s32 x;
        u8 flags_b;
        u32 current;
        const char* posts;
        int after;
    };
    // Moving from item 1 to item 2 posts 0xFF010201 to item 1's routine, then 0xFF010105 to item
    // 2's. Staying posts only 0xFF010005. A capture flag from an earlier zone posts the leave but
    // takes no item.
    const Case cases[] = {
        {"from one item to the other", 15, 0, item(1), "W ff010201:a1 W ff010105:a2 ", 2},
        {"staying on the item", 15, 0, item(2), "W ff010005:a2 ", 2},
        {"onto no item", 40, 0, item(1), "W ff010201:a1 ", 0},
        {"captured by an earlier zone", 15, 0x08, item(1), "W ff010201:a1 ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem_write32(LOG_END, LOG);
        mem_write32(SOURCE_NEXT, POOL);
        mem_write32(SOURCE_LEFT, 8);
        mem_write16(STATE1 + PS_EVENTS, 0x0005);  // moved, button 1 pressed
        mem_write8(STATE1 + PS_FLAGS_B, c.flags_b);
        mem_write32(STATE1 + PS_ITEM, c.current);
        mem_write8(STATE1 + PS_REQUEST + 1, 0);
        mem_write8(STATE1 + PS_BEST_PRIORITY, 0);
        mem_write32(STATE1 + PS_SHAPE, 0);
        D4 = static_cast<u32>(c.x);
        D5 = 5;
        // D4 and D5 hold the pointer's x and y for the zone search.
        call(0xF0986, item(1), 0, {}, reglist("d0-d1/d6"));
        EXPECT_EQ(posts(), c.posts);
        EXPECT_EQ(mem_read32(STATE1 + PS_ITEM), c.after ? item(c.after) : 0u);
        EXPECT_EQ(mem_read16(STATE1 + PS_EVENTS) & 0xFF, 0x05u) << "the run's events are kept";
        if (c.current != item(2) || c.after == 0) {
            // A shape request is raised whenever the item changed or none was found.
            EXPECT_EQ(mem_read8(STATE1 + PS_REQUEST + 1), PS_REQUEST_SHAPE);
        }
        if (c.after) {
            EXPECT_EQ(mem_read32(STATE1 + PS_SHAPE), SHAPES) << "the item's shape wins";
            EXPECT_EQ(mem_read8(STATE1 + PS_BEST_PRIORITY), 3u);
        }
    }
    // The record of the last post carries the pointer's state.
    const u32 record = POOL;
    EXPECT_EQ(mem_read32(record + 0), 0x0501u);
    EXPECT_EQ(mem_read16(record + 4), 0x0201u);
    EXPECT_EQ(mem_read32(record + 6), 0x00280014u);
    EXPECT_EQ(mem_read32(record + 18), 0x57A3u);
    EXPECT_EQ(mem_read32(record + 22), item(1));
}

TEST_F(ExtZones, EntryControlBits) {
    struct Case {
        const char* what;
        u16 control;  // besides the last-entry bit
        std::function<void()> before;
        const char* posts;  // of two dispatches
    };
    // Both 0x8000 entries go to the second writer ('V', 0xFF02...). 0x0400 posts the buttons byte
    // instead of the matched bits. 0x2000 disables the entry. 0x1000 fires once. A one-shot whose
    // post fails stays armed and calls the fallback both times. A playback step in D7 changes the
    // code to 0xFF11....
    const Case cases[] = {
        {"first writer", 0x0001, [] {}, "W ff010001:a1 W ff010001:a1 "},
        {"second writer", 0x8001, [] {}, "V ff020001:a1 V ff020001:a1 "},
        {"buttons byte instead of the matched bits", 0x0401, [] { mem_write8(STATE1 + PS_BUTTONS, 3); },
         "W ff010003:a1 W ff010003:a1 "},
        {"a playback step in D7", 0x0001, [] { D7 = EVENT_PLAYBACK_STEP; }, "W ff110001:a1 W ff110001:a1 "},
        {"no match", 0x0004, [] {}, ""},
        {"disabled", 0x2001, [] {}, ""},
        {"one-shot", 0x1001, [] {}, "W ff010001:a1 "},
        {"one-shot, queue full", 0x1001, [] { mem_write32(WRITER_D0, 0x3500); },
         "W ff010001:a1 F fe040000:0 W ff010001:a1 F fe040000:0 "},
        {"no record", 0x0001, [] { mem_write32(SOURCE_LEFT, 0); }, ""},
        {"a record source that sets Z", 0x0001, [] { mem_write32(STATE1 + PS_RECORD_SOURCE, SOURCE_Z); }, ""},
        {"no routine", 0x0001, [] { mem_write32(TABLES + 10 + ZE_ROUTINE, 0); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_item(1, 0, 0, 9, 9, 0, static_cast<u16>(c.control));
        mem_write32(STATE1 + PS_ITEM, item(1));
        mem_write16(STATE1 + PS_EVENTS, 0x0001);
        mem_write32(STATE1 + PS_RECORD_SOURCE, SOURCE);
        mem_write32(SOURCE_NEXT, POOL);
        mem_write32(SOURCE_LEFT, 8);
        mem_write32(WRITER_D0, 0);
        mem_write32(LOG_END, LOG);
        D7 = 0;
        c.before();
        // Each case dispatches twice so one-shot entries show whether they fire again.
        call(0xF0B32, 0, 0, {}, 0);
        call(0xF0B32, 0, 0, {}, 0);
        EXPECT_EQ(posts(), c.posts);
        if (std::string(c.what) == "no routine") {
            // Two dispatches take two of the eight records even though nothing is posted.
            EXPECT_EQ(mem_read32(SOURCE_LEFT), 6u) << "the record is still taken";
        }
    }
    mem_write32(WRITER_D0, 0);

    // A close entry closes the zone and asks the next run for a refresh with
    // button events.
    put_item(1, 0, 0, 9, 9, 0, 0x0801);
    mem_write8(STATE1 + PS_FLAGS_B, 0);
    call(0xF0B32, 0, 0, {}, 0);
    EXPECT_EQ(mem_read8(ZONE + PZ_FLAGS), 0x80u);
    EXPECT_EQ(mem_read8(STATE1 + PS_FLAGS_B), PSB_REFRESH_WITH_BUTTONS);
}

TEST_F(ExtZones, RecordingAndPlayback) {
    mem_write32(STATE1 + PS_RECORDING, RECORDING);
    // Playback with an abort routine: only a new press aborts.
    struct Abort {
        u8 before, now;
        bool aborts;
    };
    // An abort fires only when a button bit is newly set: 0 to 1, 0 to 2 and 2 to 3 abort; 1 to 1
    // and 1 to 0 do not.
    const Abort aborts[] = {{0, 1, true}, {0, 2, true}, {1, 1, false}, {1, 0, false}, {2, 3, true}};
    for (const Abort& a : aborts) {
        SCOPED_TRACE(std::to_string(a.before) + " -> " + std::to_string(a.now));
        mem_write32(LOG_END, LOG);
        mem_write8(STATE1 + PS_FLAGS_A, 0x04);
        mem_write8(RECORDING + RC_FLAGS, 0);
        mem_write8(RECORDING + RC_BUTTONS, a.before);
        mem_write16(RECORDING + RC_COUNT, 3);
        mem_write16(RECORDING + RC_DONE, 1);
        mem_write16(RECORDING + RC_COUNTDOWN, 5);
        mem_write32(RECORDING + RC_STEP, STEPS);
        mem_write32(RECORDING + RC_ABORT, 0xAB);
        mem_write32(RECORDING + RC_ABORT_DATA, 0xABDA);
        mem_write32(DRIVER_D0_CELL, a.now);
        A2 = RECORDING;
        // A2 names the recording. Each run polls the driver ('G') for the buttons and stores them
        // in RC_BUTTONS.
        call(0xF0DE8, 0, 0, {}, reglist("d0-d1/d3/d7"));
        EXPECT_TRUE(g_cpu.c) << "no pointer state while the countdown runs";
        EXPECT_EQ(mem_read8(RECORDING + RC_BUTTONS), a.now);
        EXPECT_EQ(mem_read8(STATE1 + PS_FLAGS_A) >> 7, a.aborts ? 1u : 0u);
        EXPECT_EQ(mem_read8(RECORDING + RC_FLAGS) >> 7, a.aborts ? 1u : 0u);
        EXPECT_EQ(posts(), a.aborts ? "G W f9040001:ab " : "G ");
        // An abort sets the top bit of flags A and of the recording's flags. It posts 0xF9040001
        // to the abort routine and leaves the countdown, which otherwise drops by 1.
        EXPECT_EQ(mem_read16(RECORDING + RC_COUNTDOWN), a.aborts ? 5u : 4u);
    }
    mem_write32(DRIVER_D0_CELL, DRIVER_D0);

    // Playback of two steps: the first moves on (D7), the second finishes.
    mem_write32(LOG_END, LOG);
    mem_write8(STATE1 + PS_FLAGS_A, 0x04);
    mem_write8(STATE1 + PS_BUTTONS, 2);
    mem_write8(RECORDING + RC_FLAGS, 0);
    mem_write16(RECORDING + RC_COUNT, 2);
    mem_write16(RECORDING + RC_DONE, 0);
    mem_write16(RECORDING + RC_COUNTDOWN, 1);
    mem_write32(RECORDING + RC_STEP, STEPS);
    mem_write32(RECORDING + RC_ABORT, 0);
    mem_write32(RECORDING + RC_ROUTINE, 0xF9);
    // Steps are 10 bytes apart, each with a position, buttons and a run count.
    mem_write32(STEPS + RS_POSITION, 0x00100020);
    mem_write16(STEPS + RS_BUTTONS, 1);
    mem_write16(STEPS + 10 + RS_RUNS, 2);
    mem_write32(STEPS + 10 + RS_POSITION, 0x00300040);
    mem_write16(STEPS + 10 + RS_BUTTONS, 0);
    A2 = RECORDING;
    // The first step comes back with its position in D1, its buttons in D0, the previous buttons
    // in D3 and EVENT_PLAYBACK_STEP in D7, and RC_STEP moves to the next step.
    call(0xF0DE8, 0, 0, {}, reglist("d0-d1/d3/d7"));
    EXPECT_FALSE(g_cpu.c);
    EXPECT_EQ(D1, 0x00100020u);
    EXPECT_EQ(D0 & 0xFFFF, 1u);
    EXPECT_EQ(D3 & 0xFF, 2u) << "the last buttons";
    EXPECT_EQ(D7, EVENT_PLAYBACK_STEP);
    EXPECT_EQ(mem_read32(RECORDING + RC_STEP), STEPS + 10);
    call(0xF0DE8, 0, 0, {}, reglist("d0-d1/d3/d7"));
    // The second step's run count of 2 makes one run wait with carry before it is played.
    EXPECT_TRUE(g_cpu.c) << "one run to wait";
    call(0xF0DE8, 0, 0, {}, reglist("d0-d1/d3/d7"));
    EXPECT_FALSE(g_cpu.c);
    EXPECT_EQ(D1, 0x00300040u);
    EXPECT_EQ(D0 & 0xFFFF, 0u);
    EXPECT_EQ(mem_read8(RECORDING + RC_FLAGS), RC_FINISHED);
    EXPECT_EQ(mem_read8(STATE1 + PS_FLAGS_A) >> 7, 0u) << "a finished playback does not suspend";
    // Finishing posts 0xF9010002 to RC_ROUTINE through the second writer.
    EXPECT_EQ(posts(), "V f9010002:f9 ");
    call(0xF0DE8, 0, 0, {}, reglist("d0-d1/d3/d7"));
    EXPECT_TRUE(g_cpu.c) << "finished";

    // A recording of capacity 1 finishes with its first step.
    mem_write32(LOG_END, LOG);
    mem_write8(STATE1 + PS_FLAGS_A, 0x0C);
    mem_write8(RECORDING + RC_FLAGS, 0x02);
    mem_write16(RECORDING + RC_COUNT, 1);
    mem_write16(RECORDING + RC_DONE, 0);
    mem_write16(RECORDING + RC_COUNTDOWN, 0);
    mem_write32(RECORDING + RC_STEP, STEPS);
    // A recording step takes its position from the last position, 0x00500060.
    mem_write32(STATE1 + PS_LAST_POSITION, 0x00500060);
    mem_write32(DRIVER_D0_CELL, 0);
    call(0xF0DE8, 0, 0, {}, reglist("d0-d1/d3/d7"));
    EXPECT_FALSE(g_cpu.c);
    EXPECT_EQ(D1, 0x00500060u);
    EXPECT_EQ(mem_read32(STEPS + RS_POSITION), 0x00500060u) << "written for the start flag alone";
    EXPECT_EQ(mem_read16(STEPS + RS_RUNS), 1u);
    EXPECT_EQ(mem_read8(RECORDING + RC_FLAGS), RC_FINISHED);
    EXPECT_EQ(mem_read8(STATE1 + PS_FLAGS_A) >> 7, 1u) << "a full recording suspends";
    EXPECT_EQ(posts(), "G V f9020001:f9 ");
}


// The field alarm routine, entered as the system-alarm service does: A0 =
// the record, A3 = the context, A6 the image's (here a block whose +84 is
// the stamp), everything else zero.
class FieldAlarm : public ExtZones {
protected:
    // The alarm's A6 block; its +84 long is the stamp written into posted records.
    static constexpr u32 ALARM_A6 = 0x216300;
    void SetUp() override {
        ExtZones::SetUp();
        mem_write32(XC + XC_OWNER, OWNER);
        mem_write32(XC + XC_OWNER_STAMP, 0);
        // The four longs are min x, min y, max x and max y: positions are clamped to 0..767 and
        // 0..479.
        mem_write32(STATE1 + PS_MIN_X, 0);
        mem_write32(STATE1 + PS_MIN_X + 4, 0);
        mem_write32(STATE1 + PS_MIN_X + 8, 767);
        mem_write32(STATE1 + PS_MIN_X + 12, 479);
        // The stored pointer position is the polled one plus these offsets. For example,
        // 0x0014001E becomes 0x0019001D: x 20 + 5 = 25 and y 30 - 1 = 29.
        mem_write32(STATE1 + PS_X_OFFSET, 5);
        mem_write32(STATE1 + PS_Y_OFFSET, 0xFFFFFFFF);
        mem_write32(STATE1 + PS_LAST_POSITION, 0x000A000A);
        mem_write32(STATE1 + PS_IDLE_TIMEOUT, 100);
        mem_write32(XC + XC_IDLE_COUNT, 50);
        mem_write32(ALARM_A6 + 84, 0x57A4);
        mem_write32(DRIVER_D0_CELL, 0);
    }
    BenchResult run_alarm() {
        mem_write32(LOG_END, LOG);
        // Every data register and the unused address registers start at 0.
        for (int n = 0; n < 8; n++) g_cpu.d[n] = 0;
        A0 = R1;
        A1 = A2 = A4 = A5 = 0;
        A3 = XC;
        A6 = ALARM_A6;
        return call(0xF065A, 0, 0, {}, 0x7FFF);
    }
    // The device calls and posts as "G S52:0/140014 S59:3/140014 W ff010000:68".
    static std::string calls() {
        std::string out;
        char text[48];
        for (const Entry& e : log()) {
            if (e.tag == 'S' || e.tag == 'G')
                std::snprintf(text, sizeof text, "%c%x:%x/%x ", e.tag, e.d1, e.d2, e.l[0]);
            else
                std::snprintf(text, sizeof text, "%c %x:%x ", e.tag, e.l[0], e.l[1]);
            out += text;
        }
        return out;
    }
};

TEST_F(FieldAlarm, PointerMovesAndButtons) {
    struct Case {
        const char* what;
        u32 last;      // +22 before
        u8 before;     // buttons before
        u32 polled;    // position long
        u8 now;        // buttons
        const char* calls;
        u32 position;  // +22 after
        u8 events;     // +97 after
        u32 seen;      // +98/+100
    };
    // x 0x320 (800) is clamped to 0x2FF (767). y 0x1F4 (500) is out of range, so the last y
    // (0x1DF) is kept. A move calls SetStat 0x52 function 0 and SS_PT 3 with the position, but a
    // press in the same run sends neither. The event byte gets 0x01 for a move, 0x04 for a
    // button-1 press, 0x08 for button 2 and 0x10 for a button-1 release.
    const Case cases[] = {
        {"a move", 0x000A000A, 0, 0x0014001E, 0, "G59:0/0 S52:0/14001e S59:3/14001e ", 0x0014001E, 0x01, 0x0019001D},
        {"nothing changed", 0x000A000A, 1, 0x000A000A, 1, "G59:0/0 ", 0x000A000A, 0x00, 0},
        {"x clamped", 0x000A000A, 0, 0x0320001E, 0, "G59:0/0 S52:0/2ff001e S59:3/2ff001e ", 0x02FF001E, 0x01,
         0x0304001D},
        {"y clamped back to the last position", 0x001401DF, 0, 0x001401F4, 0, "G59:0/0 S52:0/1401df S59:3/1401df ",
         0x001401DF, 0x01, 0x001901DE},
        {"y clamped back, with a press", 0x001401DF, 0, 0x001401F4, 1, "G59:0/0 ", 0x001401DF, 0x04, 0x001901DE},
        {"both buttons pressed", 0x000A000A, 0, 0x000A000A, 3, "G59:0/0 ", 0x000A000A, 0x0C, 0x000F0009},
        {"button 1 released, button 2 pressed", 0x000A000A, 1, 0x000A000A, 2, "G59:0/0 ", 0x000A000A, 0x18,
         0x000F0009},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem_write32(STATE1 + PS_LAST_POSITION, c.last);
        mem_write8(STATE1 + PS_BUTTONS, c.before);
        mem_write32(POLL_D1, c.polled);
        mem_write32(DRIVER_D0_CELL, c.now);
        mem_write32(STATE1 + PS_X, 0);
        mem_write32(XC + XC_IDLE_COUNT, 50);
        run_alarm();
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(mem_read32(STATE1 + PS_LAST_POSITION), c.position);
        EXPECT_EQ(mem_read8(STATE1 + PS_EVENTS + 1), c.events);
        if (c.seen) {
            EXPECT_EQ(mem_read32(STATE1 + PS_X), c.seen);
        }
        // Any event reloads the idle count to the timeout less one (99); otherwise it drops from
        // 50 to 49.
        EXPECT_EQ(mem_read32(XC + XC_IDLE_COUNT), c.events ? 99u : 49u) << "activity restarts the count";
        // Flags A bit 1 is set whenever the run sent position calls or raised an event.
        EXPECT_EQ(mem_read8(STATE1 + PS_FLAGS_A) & 2, c.calls == std::string("G59:0/0 ") && !c.events ? 0u : 2u);
    }
}

TEST_F(FieldAlarm, SkippedRuns) {
    // Queue busy: only flags B bit 5 changes.
    mem_write8(STATE1 + PS_FLAGS_B, 0x20);
    mem_write16(BUSY, 1);
    run_alarm();
    EXPECT_EQ(calls(), "");
    EXPECT_EQ(mem_read8(STATE1 + PS_FLAGS_B), 0u);
    EXPECT_EQ(mem_read32(XC + XC_IDLE_COUNT), 50u);
    mem_write16(BUSY, 0);
    // No PointerState: nothing at all.
    mem_write32(R1 + PR_POINTER_STATE, 0);
    mem_write8(STATE1 + PS_FLAGS_B, 0x20);
    run_alarm();
    EXPECT_EQ(calls(), "");
    EXPECT_EQ(mem_read8(STATE1 + PS_FLAGS_B), 0x20u);
}

TEST_F(FieldAlarm, FailedValidationRestartsTheAlarmFromInside) {
    // Owner state bit 0 makes the current record fail validation inside the alarm.
    mem_write8(OWNER + PD_STATE, 1);
    mem_write8(XC + XC_STATE, 1);
    mem_write32(XC + XC_ALARM_ID, 0x10003);
    mem_write32(ALARM_A6 + GLOBALS_PROCESS, 0x4C4C);
    run_alarm();
    ASSERT_EQ(traps().size(), 1u);
    EXPECT_EQ(traps()[0].code, F_ALARM);
    // The single trap deletes the alarm's own id from the context.
    EXPECT_EQ(traps()[0].regs.d[0], 0x10003u) << "its own alarm deleted";
    EXPECT_EQ(mem_read32(ALARM_A6 + GLOBALS_PROCESS), 0x4C4Cu) << "the process switch undone";
    EXPECT_TRUE(list().empty());
    EXPECT_EQ(mem_read8(XC + XC_STATE), 0u);
    EXPECT_EQ(calls(), "S52:2/0 ") << "no record: the cursor hidden";
}

TEST_F(FieldAlarm, IdleAndWake) {
    mem_write32(STATE1 + PS_IDLE_ROUTINE, 0x1D1E);
    mem_write32(STATE1 + PS_WAKE_ROUTINE, 0x3A4E);
    mem_write32(STATE1 + PS_IDLE_DATA, 0xDA7A);
    mem_write32(POLL_D1, 0x000A000A);
    // A count of 1 reaches 0 on this run, which posts the idle routine with code 0xFF010000 and
    // sets flags A bit 0.
    mem_write32(XC + XC_IDLE_COUNT, 1);
    run_alarm();
    EXPECT_EQ(calls(), "G59:0/0 W ff010000:1d1e ");
    EXPECT_EQ(mem_read8(STATE1 + PS_FLAGS_A) & 1, 1u);
    run_alarm();
    EXPECT_EQ(calls(), "G59:0/0 ") << "idle: the count stops";
    EXPECT_EQ(mem_read32(XC + XC_IDLE_COUNT), 0u);
    // A move while idle posts the wake routine, sends the position, clears bit 0 and reloads the
    // count to 99.
    mem_write32(POLL_D1, 0x000B000A);
    run_alarm();
    EXPECT_EQ(calls(), "G59:0/0 W ff010000:3a4e S52:0/b000a S59:3/b000a ");
    EXPECT_EQ(mem_read8(STATE1 + PS_FLAGS_A) & 1, 0u);
    EXPECT_EQ(mem_read32(XC + XC_IDLE_COUNT), 99u);

    // Without an idle routine the count goes on below 0.
    mem_write32(STATE1 + PS_IDLE_ROUTINE, 0);
    mem_write32(XC + XC_IDLE_COUNT, 1);
    run_alarm();
    run_alarm();
    EXPECT_EQ(mem_read32(XC + XC_IDLE_COUNT), 0xFFFFFFFFu);
    EXPECT_EQ(mem_read8(STATE1 + PS_FLAGS_A) & 1, 0u);
}

TEST_F(FieldAlarm, CursorShape) {
    // A shape of three frames; the third's pattern is 0 (the forward end).
    constexpr u32 SHAPE = SHAPES, FRAMES = SHAPES + 0x20;
    mem_write32(SHAPE + CS_FIRST, FRAMES);
    mem_write32(SHAPE + CS_LAST, FRAMES + 10);
    mem_write32(SHAPE + CS_FRAME, FRAMES);
    mem_write32(SHAPE + CS_PATTERN_D3, 0x33);
    mem_write32(SHAPE + CS_PATTERN_SIZE, 0x00100010);
    for (u32 f = 0; f < 2; f++) {
        mem_write32(FRAMES + 10 * f + CF_PATTERN, 0xBA0 + f);
        mem_write32(FRAMES + 10 * f + CF_COLOUR, 0xC0 + f);
        mem_write16(FRAMES + 10 * f + CF_DURATION, 1);
    }
    mem_write32(STATE1 + PS_SHAPE, SHAPE);
    mem_write32(POLL_D1, 0x000A000A);

    // Requests: hot spot 0 sends 16, the frame, the visibility.
    mem_write16(STATE1 + PS_REQUEST, 0x000E);
    run_alarm();
    EXPECT_EQ(calls(), "S52:5/10 S52:3/33 S52:4/c0 S52:1/c0 G59:0/c0 ");
    EXPECT_EQ(mem_read16(STATE1 + PS_REQUEST), 0u);

    struct Step {
        const char* what;
        u8 flags;
        u32 frame;  // current frame after the run
        const char* calls;
    };
    // With flags 0x14 a due frame advances; the frame whose pattern is 0 wraps back to CS_FIRST.
    // 0x1C steps backwards and wraps from the first frame to CS_LAST. With 0x04 a frame moves only
    // when 0x40 is also set. 0x24 stays on the first frame.
    const Step steps[] = {
        {"timed forwards", 0x14, FRAMES + 10, "G59:0/0 S52:3/33 S52:4/c1 "},
        {"wraps at the frame without a pattern", 0x14, FRAMES, "G59:0/0 S52:3/33 S52:4/c0 "},
        {"backwards wraps below the first", 0x1C, FRAMES + 10, "G59:0/0 S52:3/33 S52:4/c1 "},
        {"not animated", 0x00, FRAMES + 10, "G59:0/0 "},
        {"stepped without a step request", 0x04, FRAMES + 10, "G59:0/0 "},
        {"stepped with one", 0x44, FRAMES, "G59:0/0 S52:3/33 S52:4/c0 "},
        {"held on the first frame", 0x24, FRAMES, "G59:0/0 "},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        mem_write8(SHAPE + CS_FLAGS, st.flags);
        // A countdown of 1 makes the frame due on this run.
        mem_write16(SHAPE + CS_COUNTDOWN, 1);
        run_alarm();
        EXPECT_EQ(calls(), st.calls);
        EXPECT_EQ(mem_read32(SHAPE + CS_FRAME), st.frame);
    }
    // A forced shape equal to the current one sends nothing.
    mem_write8(SHAPE + CS_FLAGS, 0);
    // A forced shape that equals the current one triggers no shape calls.
    mem_write32(STATE1 + PS_FORCED_SHAPE, SHAPE);
    run_alarm();
    EXPECT_EQ(calls(), "G59:0/0 ");
}

TEST_F(FieldAlarm, ZoneScan) {
    // One zone with two items; the pointer moves onto the second.
    put_item(1, 0, 0, 9, 9, item(2));
    put_item(2, 10, 0, 19, 9, 0);
    mem_write32(ZONE + PZ_ITEMS, item(1));
    // The pointer at (115, 205) less the zone origin (100, 200) is (15, 5), inside item 2.
    mem_write32(ZONE + PZ_ORIGIN_X, 100);
    mem_write32(ZONE + PZ_ORIGIN_X + 4, 200);
    mem_write32(ZONE + PZ_CURRENT, item(1));
    mem_write32(STATE1 + PS_ZONES, ZONE);
    mem_write32(STATE1 + PS_X_OFFSET, 0);
    mem_write32(STATE1 + PS_Y_OFFSET, 0);
    mem_write32(POLL_D1, (115u << 16) | 205u);
    run_alarm();
    EXPECT_EQ(posts(), "G S S W ff010201:a1 W ff010101:a2 ");
    EXPECT_EQ(mem_read32(ZONE + PZ_CURRENT), item(2));
    EXPECT_EQ(mem_read32(POOL + 10), 15u) << "x relative to the zone";
    // Posted records are 26 bytes apart, so the second post's stamp lies at POOL + 26 + 18 and
    // comes from the alarm's A6 block.
    EXPECT_EQ(mem_read32(POOL + 26 + 18), 0x57A4u) << "the stamp from the alarm's A6";
    // No change: no scan. A refresh: a motion event and a scan.
    run_alarm();
    EXPECT_EQ(posts(), "G ");
    // Flags B 0x40 forces a refresh: the scan posts a motion event (0xFF010001) to the current
    // item even though the press is dropped.
    mem_write8(STATE1 + PS_FLAGS_B, 0x40);
    mem_write32(DRIVER_D0_CELL, 1);  // a press the refresh drops
    run_alarm();
    EXPECT_EQ(posts(), "G W ff010001:a2 ");
}

}  // namespace

namespace {

// The install and the status calls through the real kernel: the module's
// header at 0xF0000 in the module directory, the extension's code the
// translation, its tables from the listing.
class ExtOnKernel : public ExtModule {
protected:
    // An OS-9 module header: the sync word, size, name offset, and at +0x30 the execution offset
    // 0x3C, which puts the entry at 0xF003C where SetUp loaded the listing.
    static constexpr u32 MODULE = 0xF0000;
    // The extension context as the kernel-run driver's static storage holds it, STATIC_EXT_CONTEXT
    // past 0x2500.
    static constexpr u32 KERNEL_CONTEXT = 0x2500 + STATIC_EXT_CONTEXT;
    int path_ = -1;

    void SetUp() override {
        ExtModule::SetUp();
        mem_write16(MODULE, 0x4AFC);
        mem_write32(MODULE + 0x04, 0x2000);
        mem_write32(MODULE + 0x0C, 0x34);
        mem_write32(MODULE + 0x30, 0x3C);
        put_string(MODULE + 0x34, "cdi_bp");
        os9_register_module(MODULE);
        path_ = open_path("/video", 3);
        ASSERT_GE(path_, 0);
    }
    // Path n's descriptor is read at 0x2800 + 64 x n.
    static u32 descriptor(int path) { return 0x2800 + 64 * static_cast<u32>(path); }
    // I$SetStt (or I$GetStt) on `path`: the carry; D0 and D1 as answered.
    int status(int path, u16 d1, u16 code, u32 a0 = 0, u16 call = 0x8E) {
        D0 = static_cast<u32>(path);
        D1 = d1;
        D2 = code;
        A0 = a0;
        return kernel_call(call);
    }
    // The install is a SetStat 0x5A on the path with A0 naming the module "cdi_bp".
    int install(int path) {
        put_string(NAMES, "cdi_bp");
        return status(path, 0x5A, 0, NAMES);
    }
    static u32 context(u32 field) { return mem_read32(KERNEL_CONTEXT + field); }
};

TEST_F(ExtOnKernel, InstallAndDispatch) {
    ASSERT_EQ(install(path_), 0);
    EXPECT_EQ(mem_read16(KERNEL_CONTEXT + XC_MARKER), EXT_MARKER);
    const u32 block = context(XC_CALLER);
    ASSERT_NE(block, 0u);
    ASSERT_EQ(install(path_), 0) << "installed again";
    // A second install finds the marker and keeps the block the first one carved.
    EXPECT_EQ(context(XC_CALLER), block) << "init ran once";

    EXPECT_EQ(mem_read32(descriptor(path_) + PATH_EXT_CONTEXT), 0u);
    // The first extension call through a path stores the context in that path's descriptor and
    // answers the identity 0x1323 above the path number.
    ASSERT_EQ(status(path_, 0x51, 0x4212), 0);
    EXPECT_EQ(D0, 0x13230000u | static_cast<u32>(path_));
    EXPECT_EQ(mem_read32(descriptor(path_) + PATH_EXT_CONTEXT), KERNEL_CONTEXT) << "set on first use";

    // The cursor context, registered twice from two paths: the latest wins.
    const int second = open_path("/video", 3);
    ASSERT_GE(second, 0);
    EXPECT_EQ(status(path_, SS_GC_CODE, 0x4200), 0);
    EXPECT_EQ(mem_read32(context(XC_CURSOR)), static_cast<u32>(path_));
    EXPECT_EQ(status(second, SS_GC_CODE, 0x4200), 0);
    EXPECT_EQ(mem_read32(context(XC_CURSOR)), static_cast<u32>(second));
    EXPECT_EQ(mem_read32(context(XC_CURSOR) + 4), descriptor(second));

    // A GetStat in the extension's range reaches the real driver.
    EXPECT_EQ(status(path_, 0x51, 0x4202, 0, 0x8D), 1);
    EXPECT_EQ(D1 & 0xFFFF, 208u);
}

TEST_F(ExtOnKernel, AttachAndAnswerInEitherTableOrder) {
    ASSERT_EQ(install(path_), 0);
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "0x4206 answers, 0x420E attaches" : "0x4206 attaches, 0x420E answers");
        const u16 attach = swapped ? 0x420E : 0x4206, answer = swapped ? 0x4206 : 0x420E;
        // Table entries are 16-bit offsets from EXT_FUNCTION_TABLE, indexed by code - 0x4200.
        // Writing two of them swaps which code attaches and which one answers 0x005D.
        mem_write16(EXT_FUNCTION_TABLE + (attach - 0x4200), 0xF04F6 - EXT_FUNCTION_TABLE);
        mem_write16(EXT_FUNCTION_TABLE + (answer - 0x4200), 0xF0210 - EXT_FUNCTION_TABLE);
        make_record(R1);
        // The answering code leaves the record unowned; only the attach gives it the path's
        // descriptor.
        ASSERT_EQ(status(path_, 0x51, answer, R1), 0);
        EXPECT_EQ(D0 >> 16, 0x005Du);
        EXPECT_EQ(mem_read32(R1 + PR_OWNER_PATH), 0u);
        ASSERT_EQ(status(path_, 0x51, attach, R1), 0);
        EXPECT_EQ(mem_read32(R1 + PR_OWNER_PATH), descriptor(path_));
    }
    // The kernel writes nothing at the descriptor's start, so a reader of the
    // path number there (the display server's bracketed calls) finds path 0,
    // and a display call on path 0 is accepted without effect.
    EXPECT_EQ(mem_read16(descriptor(path_)), 0u);
    EXPECT_EQ(status(mem_read16(mem_read32(R1 + PR_OWNER_PATH)), SS_DC_CODE, 0x0E), 0);
}

TEST_F(ExtOnKernel, RefusedCodesWriteNothing) {
    ASSERT_EQ(install(path_), 0);
    ASSERT_EQ(status(path_, 0x51, 0x4212), 0);  // the path has its context
    const u32 caller = context(XC_CALLER);
    const u32 saved = mem_read32(caller);
    // Odd codes are refused with EXT_REFUSED before the caller's saved context is touched.
    for (u16 odd : {0x4201, 0x4207, 0x4213}) {
        SCOPED_TRACE(odd);
        EXPECT_EQ(status(path_, 0x51, odd), 1);
        EXPECT_EQ(D1 & 0xFFFF, EXT_REFUSED);
        EXPECT_EQ(mem_read32(caller), saved) << "the caller's context is kept";
    }

    // What a failed init leaves: no marker, context addresses 0. Every code
    // is refused, and neither guest 0-23 nor the path's +34 is written.
    const int fresh = open_path("/video", 3);
    ASSERT_GE(fresh, 0);
    // The 54 bytes of context words are cleared, which leaves the context in the same state as a
    // failed init.
    for (u32 field = 0; field < 54; field += 2) mem_write16(KERNEL_CONTEXT + field, 0);
    // Low guest memory is preset so any write through a zero context address would show up.
    for (u32 a = 0; a < 24; a += 4) mem_write32(a, 0x5A5A5A5A);
    for (u16 code : {0x4200, 0x4202, 0x4208, 0x420C, 0x4212}) {
        SCOPED_TRACE(code);
        make_record(R1);
        EXPECT_EQ(status(fresh, 0x51, code, R1), 1);
        EXPECT_EQ(D1 & 0xFFFF, EXT_REFUSED);
        for (u32 a = 0; a < 24; a += 4) EXPECT_EQ(mem_read32(a), 0x5A5A5A5Au);
        EXPECT_EQ(mem_read32(descriptor(fresh) + PATH_EXT_CONTEXT), 0u);
    }
}

}  // namespace
