// The command line: every option, values missing at the end, later options
// overriding earlier ones, and the lists.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/options.h"

namespace {

// Every field, so that a failing case shows what differs.
std::string describe(const HostOptions& o) {
    std::ostringstream s;
    s << "headless=" << o.headless << " no_update=" << o.no_update << " log=" << o.log_level
      << " dump=" << o.dump_interval << "/" << o.dump_from << " frames=" << o.frame_limit
      << " vdump=" << o.vdump_field << " aspect=" << o.aspect << " filter=" << o.filter << " size=" << o.size_width
      << "x" << o.size_height << " fullscreen=" << o.fullscreen << " d3d=" << o.d3d_allowed
      << " interp=" << o.interpret_all << " runahead=" << o.runahead << " shot=" << o.shot_frame << ":"
      << o.shot_path << " watch=" << std::hex << o.watch_address << std::dec << " fuzz=" << o.fuzz_seed << "/"
      << o.fuzz_from << " ramdump=[";
    for (int i = 0; i < o.ramdump_count; i++) s << o.ramdump_frames[i] << " ";
    s << "] script=[";
    for (int i = 0; i < o.script_count; i++)
        s << o.script[i].start << ":" << o.script[i].key << ":" << o.script[i].duration << " ";
    s << "] image=" << (o.has_image_arg ? o.image_arg : "(none)") << " lacks_value=" << o.lacks_value
      << " refused=" << o.refused;
    return s.str();
}

// A disc-image path given on the command line.
// Kept out of line: GCC 12 inlines the assignment and warns falsely (-Wrestrict).
[[gnu::noinline]] void image(HostOptions& o, const char* path) {
    o.has_image_arg = true;
    o.image_arg = path;
}

struct OptionCase {
    std::vector<std::string> words;
    void (*expected)(HostOptions&);  // turns the defaults into the expected record
};

const OptionCase OPTION_CASES[] = {
    {{}, [](HostOptions&) {}},
    {{"--headless", "--portable", "--no-update", "--interp", "--gdi"},
     [](HostOptions& o) { o.headless = o.no_update = o.interpret_all = true, o.d3d_allowed = false; }},
    // A value option at the end is the disc-image path; --aspect, --filter
    // and --size are dropped instead.
    // The option is noted, so the failing image search can name it.
    {{"--dump"}, [](HostOptions& o) { image(o, "--dump"), o.lacks_value = "--dump"; }},
    {{"game.cue", "--frames"}, [](HostOptions& o) { image(o, "--frames"), o.lacks_value = "--frames"; }},
    {{"--aspect"}, [](HostOptions&) {}},
    {{"game.cue", "--size"}, [](HostOptions& o) { image(o, "game.cue"); }},
    // --shot needs two words; with one, both become paths and the last wins.
    {{"--shot", "5"}, [](HostOptions& o) { image(o, "5"), o.lacks_value = "--shot"; }},
    {{"--shot", "7", "shot.bmp"}, [](HostOptions& o) { o.shot_frame = 7, o.shot_path = "shot.bmp"; }},
    // Two paths: the last wins.
    {{"a.cue", "--trace", "b.cue"},
     [](HostOptions& o) { image(o, "b.cue"), o.log_level = 2; }},
    // Later options override earlier ones.
    {{"--trace3", "--trace"}, [](HostOptions& o) { o.log_level = 2; }},
    {{"--trace", "--trace3"}, [](HostOptions& o) { o.log_level = 3; }},
    {{"--fullscreen", "--windowed"}, [](HostOptions& o) { o.fullscreen = 0; }},
    {{"--windowed", "--fullscreen"}, [](HostOptions& o) { o.fullscreen = 1; }},
    // Numbers read like atoi.
    {{"--dump", " 12abc", "--dump-from", "-3", "--frames", "x", "--vdump", "+4"},
     [](HostOptions& o) { o.dump_interval = 12, o.dump_from = -3, o.frame_limit = 0, o.vdump_field = 4; }},
    {{"--frames", "99999999999"}, [](HostOptions& o) { o.frame_limit = 2147483647; }},
    // Negative frame counts are refused, with the first refusal kept.
    {{"--frames", "-3", "--dump", "-1"},
     [](HostOptions& o) { o.refused = "--frames takes a number of frames of 0 or more, not -3"; }},
    {{"--dump", "-1"}, [](HostOptions& o) { o.refused = "--dump takes a number of frames of 0 or more, not -1"; }},
    {{"--runahead", "3", "--fuzz", "77", "--fuzz-from", "10"},
     [](HostOptions& o) { o.runahead = 3, o.fuzz_seed = 77, o.fuzz_from = 10; }},
    {{"--runahead", "-2"}, [](HostOptions& o) { o.runahead = -2; }},
    // Aspect and filter are brought into range, negative values too.
    {{"--aspect", "6", "--filter", "13"}, [](HostOptions& o) { o.aspect = 2, o.filter = 1; }},
    {{"--aspect", "-1", "--filter", "-7"}, [](HostOptions& o) { o.aspect = 3, o.filter = 5; }},
    {{"--size", "800x600"}, [](HostOptions& o) { o.size_width = 800, o.size_height = 600; }},
    {{"--size", "800"}, [](HostOptions& o) { o.size_width = 800; }},
    {{"--size", "x600"}, [](HostOptions&) {}},
    {{"--watch", "0x1234ab"}, [](HostOptions& o) { o.watch_address = 0x1234AB; }},
    {{"--watch", "FFFFFF"}, [](HostOptions& o) { o.watch_address = 0xFFFFFF; }},
    {{"--wav", "out.wav"}, [](HostOptions&) {}},
    // RAM-dump lists: a missing number is 0, a trailing comma ends the list,
    // lists given twice are joined.
    {{"--ramdump", "5,5", "--ramdump", "1,,3", "--ramdump", "7,", "--ramdump", ""},
     [](HostOptions& o) {
         const int frames[] = {5, 5, 1, 0, 3, 7};
         for (int f : frames) o.ramdump_frames[o.ramdump_count++] = f;
     }},
    // Script events: 100, 100:U, 100U:30 and 250:S are one event each; two
    // bare numbers make one event whose key is the comma.
    {{"--script", "100", "--script", "100:U", "--script", "100U:30", "--script", "250:S", "--script", "5,9"},
     [](HostOptions& o) {
         const ScriptEvent events[] = {{100, '1', 6}, {100, 'U', 6}, {100, 'U', 30}, {250, 'S', 6}, {5, ',', 6}};
         for (const ScriptEvent& e : events) o.script[o.script_count++] = e;
     }},
    {{"--script", "40:2:10,50:R"},
     [](HostOptions& o) {
         o.script[o.script_count++] = {40, '2', 10};
         o.script[o.script_count++] = {50, 'R', 6};
     }},
};

TEST(Options, CommandLineCases) {
    for (const OptionCase& c : OPTION_CASES) {
        std::string words;
        for (const std::string& w : c.words) words += "'" + w + "' ";
        SCOPED_TRACE(words);
        g_options = HostOptions{};
        host_parse_command_line(c.words);
        HostOptions expected;
        c.expected(expected);
        EXPECT_EQ(describe(g_options), describe(expected));
    }
}

TEST(Options, ListsStopAtTheirLimits) {
    g_options = HostOptions{};
    std::string frames;
    for (int i = 1; i <= 70; i++) frames += std::to_string(i) + ",";
    host_parse_ramdump_list(frames.c_str());
    host_parse_ramdump_list("99");
    ASSERT_EQ(g_options.ramdump_count, RAMDUMP_MAX);
    EXPECT_EQ(g_options.ramdump_frames[RAMDUMP_MAX - 1], 64);

    std::string events;
    for (int i = 0; i < 300; i++) events += std::to_string(i) + ":L,";
    host_parse_script(events.c_str());
    ASSERT_EQ(g_options.script_count, SCRIPT_MAX);
    EXPECT_EQ(g_options.script[SCRIPT_MAX - 1].start, 255);

    host_parse_shot(3, std::string(700, 'p').c_str());
    EXPECT_EQ(g_options.shot_path.size(), static_cast<size_t>(SHOT_PATH_MAX));
    // Characters, not bytes: a cut never splits one.
    std::string cyrillic;
    for (int i = 0; i < 700; i++) cyrillic += "\u0436";
    host_parse_shot(3, cyrillic.c_str());
    EXPECT_EQ(g_options.shot_path.size(), 2u * SHOT_PATH_MAX);
    EXPECT_TRUE(g_options.shot_path == cyrillic.substr(0, 2 * SHOT_PATH_MAX));
}

TEST(Options, ModeIndexNeverNegative) {
    const int cases[][3] = {{0, 4, 0}, {5, 4, 1}, {-1, 4, 3}, {-4, 4, 0}, {-13, 6, 5}, {-2147483647 - 1, 6, 4}};
    for (const auto& c : cases) EXPECT_EQ(host_mode_index(c[0], c[1]), c[2]) << c[0] << " mod " << c[1];
}

}  // namespace
