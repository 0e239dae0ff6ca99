#!/usr/bin/env python3
"""End-to-end tests: the program itself (native, or the Windows .exe under
wine) boots the test disc headless; the windowed cases run the Windows .exe
on a virtual X display of their own (Xvfb), press keys with xdotool and grab
the window's picture with ImageMagick's import.

Every case copies the program into a fresh folder of its own, five levels
below a temporary root, and runs it from another such folder, so that its
`saves` folder is its own and the disc image search never looks outside the
temporary root.

    e2e.py --exe PROGRAM [--runner wine] --disc testdisc.cue [--picture picture.frame]
           [--sound-disc ...] [--film-disc ...] [--intro-disc ...] [--intro-nomodule-disc ...]
           [--game-disc ...] [--game-intro-disc ...] [--game-intro-nomodule-disc ...]
           [--game-road-disc ... --game-road-script ... --game-road-menu-script ...] [--native-exe ...] CASE
"""
import argparse
import array
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "devices"))
import audio_reference  # noqa: E402  the project's own reference decoder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import present_reference  # noqa: E402  the Direct3D presenter's CPU model

MISSING = ("Could not find the Sorvu Kelm disc image.\n\nSet rom= in config.ini to the folder with the "
           ".cue/.bin, put them in a 'rom' folder next to the program, or pass the path to the .cue as "
           "an argument.")
ALL_CHECKS = 255          # the test program's exit status when every check passed
WAVEOUT_BUFFERS = 12      # the wave-out buffers the device may hold
WAVEOUT_BUFFER_FRAMES = 1470
FRAME_BYTES = 768 * 240 * 4


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


class Run:
    """One program run: its folders, exit status and output."""

    def __init__(self, args, root, program_folder="program"):
        self.root = root
        self.program_dir = os.path.join(root, "p1", "p2", "p3", "p4", program_folder)
        self.cwd = os.path.join(root, "c1", "c2", "c3", "c4", "cwd")
        os.makedirs(self.program_dir, exist_ok=True)
        os.makedirs(self.cwd, exist_ok=True)
        self.exe = os.path.join(self.program_dir, os.path.basename(args.exe))
        shutil.copy2(args.exe, self.exe)
        self.runner = args.runner
        self.disc = args.disc
        self.saves = os.path.join(self.program_dir, "saves")
        self.extra_env = {}  # added to the program's environment

    def run(self, words, timeout=600):
        self.start(words)
        return self.wait(timeout)

    def start(self, words, display=None):
        """Starts the program; on `display` (a Display) when given, else with no display at all, so
        that a message box cannot wait for a user who is not there."""
        command = ([self.runner] if self.runner else []) + [self.exe] + words
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        if display:
            env["DISPLAY"] = display.name
        env.update(self.extra_env)
        self.process = subprocess.Popen(command, cwd=self.cwd, env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        return self

    def running(self):
        return self.process.poll() is None

    def wait(self, timeout=600):
        try:
            _, stderr = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            _, stderr = self.process.communicate()
        self.status = self.process.returncode
        # Text files and streams end their lines with CR LF on Windows.
        self.stderr = stderr.decode("utf-8", "replace").replace("\r\n", "\n")
        self.log = self.read("recomp.log").decode("utf-8", "replace").replace("\r\n", "\n") \
            if self.has("recomp.log") else ""
        return self

    def has(self, name):
        return os.path.isfile(os.path.join(self.saves, name))

    def read(self, name):
        with open(os.path.join(self.saves, name), "rb") as f:
            return f.read()

    def saves_matching(self, prefix):
        return sorted(n for n in os.listdir(self.saves) if n.startswith(prefix))

    def expect_status(self, status):
        expect(self.status == status,
               f"exit status {self.status}, expected {status}\n--- log:\n{self.log}\n--- stderr:\n{self.stderr}")

    def expect_log(self, *texts):
        for text in texts:
            expect(text in self.log, f"recomp.log lacks {text!r}\n--- log:\n{self.log}")


def copy_disc(disc, folder):
    """Copies the .cue sheet and its track files into `folder`."""
    os.makedirs(folder, exist_ok=True)
    source = os.path.dirname(disc)
    for name in os.listdir(source):
        shutil.copy2(os.path.join(source, name), folder)
    return os.path.join(folder, os.path.basename(disc))


def expect_booted(run):
    """The test program ran to its end: every check passed."""
    run.expect_status(ALL_CHECKS)
    expect(run.log.startswith("Sorvu Kelm 1.0.0\n"), "the log does not start with the version line")
    run.expect_log("disc image: ", "[console] Sorvu Kelm test disc: hello",
                   "F$Fork 'kelm_child' -> pid 2 (parent 1)", f"F$Exit({ALL_CHECKS})")
    expect(run.has("nvr_csd"), "no nvr_csd in saves")
    expect(run.read("nvr_kelm_test") == b"kelm test 1", "nvr_kelm_test does not hold what the program wrote")


# ---------------------------------------------------------------------------
# Cases
# ---------------------------------------------------------------------------

def case_boot(args, root):
    """The disc named on the command line boots and its program passes every check."""
    expect_booted(Run(args, root).run(["--headless", "--interp", args.disc]))


def case_search(args, root):
    """Without a path, the image in the 'rom' folder next to the program is found, from a program
    folder whose name is not ASCII."""
    run = Run(args, root, program_folder="prögram ü ж 漢")
    copy_disc(args.disc, os.path.join(run.program_dir, "rom"))
    run.run(["--headless", "--interp"])
    expect_booted(run)
    run.expect_log("prögram ü ж 漢")


def case_not_headless(args, root):
    """Without --headless the Windows program opens its window; where none can be made (no
    display at all) it stops with a fatal message rather than run on invisibly. The native
    program has no window system and always runs headless."""
    run = Run(args, root).run(["--no-update", "--interp", args.disc])
    if args.runner:
        run.expect_status(1)
        run.expect_log("FATAL: the window could not be created")
    else:
        expect_booted(run)


def case_no_image(args, root):
    """Headless without an image anywhere: the fatal message and status 1."""
    run = Run(args, root).run(["--headless"])
    run.expect_status(1)
    run.expect_log("FATAL: " + MISSING)
    expect(MISSING in run.stderr, "the fatal message is not on stderr")


def case_bad_cue(args, root):
    """A cue sheet whose FILE name is no UTF-8 (a legacy code page) is refused with a log line
    during the search, and the search goes on to the image in the 'rom' folder next to the
    program."""
    run = Run(args, root)
    copy_disc(args.disc, os.path.join(run.program_dir, "rom"))
    with open(os.path.join(run.cwd, "legacy.cue"), "wb") as f:
        f.write(b'FILE "caf\xe9.bin" BINARY\r\n')
    run.run(["--headless", "--interp"])
    expect_booted(run)
    run.expect_log("is not valid UTF-8")


def case_bad_options(args, root):
    """An option without its value, and a negative --frames, end the program with a message
    that names the option."""
    run = Run(args, root).run(["--headless", "--frames"])
    run.expect_status(1)
    run.expect_log("option --frames needs a value")
    run = Run(args, root).run(["--headless", "--frames", "-2", args.disc])
    run.expect_status(1)
    run.expect_log("--frames takes a number of frames of 0 or more, not -2")


def case_frames(args, root):
    """--frames ends the run after that host frame, with status 0."""
    run = Run(args, root).run(["--headless", "--interp", "--frames", "3", args.disc])
    run.expect_status(0)
    run.expect_log("reached 3 fields, exiting")
    expect("F$Exit" not in run.log, "the guest program ended before the frame limit")


def check_bmp(data):
    expect(len(data) == FRAME_BYTES + 54, f"frame dump of {len(data)} bytes")
    fields = struct.unpack("<2sIIIIiiHHI", data[:34])
    expect(fields == (b"BM", FRAME_BYTES + 54, 0, 54, 40, 768, -240, 1, 32, 0), f"BMP header {fields}")
    expect(data[34:54] == bytes(20), "BMP header tail is not zero")


def case_dumps(args, root):
    """Frame dumps every 10 frames from frame 25; RAM dumps at the frames listed."""
    run = Run(args, root).run(["--headless", "--interp", "--dump", "10", "--dump-from", "25",
                               "--ramdump", "5,5,12", "--frames", "60", args.disc])
    run.expect_status(0)
    frames = run.saves_matching("frame_")
    expect(frames == [f"frame_{n:06d}.bmp" for n in (30, 40, 50, 60)], f"frame dumps {frames}")
    for name in frames:
        check_bmp(run.read(name))
    rams = run.saves_matching("ram_")
    expect(rams == ["ram_12.bin", "ram_5.bin"], f"RAM dumps {rams}")
    for name in rams:
        data = run.read(name)
        # Up to the heap top, which lies above 0x140000 once process 1 has its data area.
        expect(len(data) > 0x140000 and len(data) % 16 == 0, f"{name} holds {len(data):#x} bytes")
        expect(data[0x100000:0x100002] == b"\x4a\xfc", f"{name} lacks the main module at 0x100000")


def case_runahead(args, root):
    """Run-ahead leaves the guest state of every host frame as it is without it, and a run with
    run-ahead still ends with every check passed."""
    frames = 40
    listed = ",".join(str(n) for n in range(1, frames + 1))
    runs = {}
    for n in (0, 1, 3):
        run = Run(args, os.path.join(root, f"ra{n}"))
        run.run(["--headless", "--interp", "--runahead", str(n), "--ramdump", listed,
                 "--frames", str(frames), args.disc])
        run.expect_status(0)
        runs[n] = run
    for frame in range(1, frames + 1):
        base = runs[0].read(f"ram_{frame}.bin")
        for n in (1, 3):
            expect(runs[n].read(f"ram_{frame}.bin") == base,
                   f"guest memory after host frame {frame} differs with run-ahead {n}")
    expect_booted(Run(args, os.path.join(root, "full")).run(["--headless", "--interp", "--runahead", "2",
                                                             args.disc]))


def case_slots(args, root):
    """Scripted hotkeys save slot 1 after host frame 10 and load it after frame 20: the next frame
    repeats frame 11. A later run of the same program reads the slot file on its first load."""
    words = ["--headless", "--interp", "--runahead", "0"]
    run = Run(args, root).run(words + ["--script", "10:S,20:O,21:N,22:O", "--ramdump", "11,21",
                                       "--frames", "24", args.disc])
    run.expect_status(0)
    run.expect_log("SLOT 1 SAVED", "SLOT 1 LOADED", "SLOT 2 - EMPTY", "SLOT 2: EMPTY")
    expect(run.read("ram_21.bin") == run.read("ram_11.bin"), "the field after the load differs from the saved one's")
    state = run.read("state_1.sav")
    expect(state[:12] == b"SKSNAP01" + struct.pack("<I", 32) and state[12:22] == b"Sorvu Kelm",
           f"slot file header {state[:44]!r}")
    expect(struct.unpack_from("<Q", state, 44)[0] == len(state) - 52, "payload length")
    expect(not run.has("state_1.sav.tmp"), "a temporary file is left behind")

    later = Run(args, root).run(words + ["--script", "3:O", "--ramdump", "4", "--frames", "6", args.disc])
    later.expect_status(0)
    later.expect_log("SLOT 1 LOADED")
    expect(later.read("ram_4.bin") == run.read("ram_11.bin"), "the slot read from its file differs")


def sound_disc_map():
    """The sound map that the sound disc's program plays (sounddisc.s), as 44.1 kHz frames."""
    data = bytes((k * 37 + 11) & 0xFF for k in range(40 * 128))
    left, right = audio_reference.decode_groups(data, 0x10, [[0, 0], [0, 0]])
    return audio_reference.resample_map(left, right, 0x10)


def read_wav(path):
    with open(path, "rb") as f:
        raw = f.read()
    expect(len(raw) >= 44, f"{path}: {len(raw)} bytes")
    riff, data_size = struct.unpack_from("<I", raw, 4)[0], struct.unpack_from("<I", raw, 40)[0]
    expect(raw[:4] == b"RIFF" and raw[8:16] == b"WAVEfmt " and raw[36:40] == b"data", "WAV header tags")
    expect(data_size == len(raw) - 44 and riff == 36 + data_size,
           f"header sizes {riff}, {data_size} for a file of {len(raw)} bytes")
    with wave.open(path, "rb") as w:
        expect((w.getnchannels(), w.getsampwidth(), w.getframerate()) == (2, 2, 44100),
               f"format {w.getparams()}")
        frames = w.readframes(w.getnframes())
    return [struct.unpack_from("<hh", frames, at) for at in range(0, len(frames), 4)]


def case_wav(args, root):
    """--wav records the sound map the sound disc plays, frame for frame, with silence around it;
    the header is written both when the frame limit ends the run and when the guest exits."""
    want = sound_disc_map()
    expect(len(want) == 5226, f"the reference map has {len(want)} frames")
    path = os.path.join(root, "limit.wav")
    run = Run(args, os.path.join(root, "limit")).run(["--headless", "--interp", "--wav", path, "--frames", "60",
                                                      args.sound_disc])
    run.expect_status(0)
    got = read_wav(path)
    # 60 fields end at time 3,999,960: sample index 44,099.
    expect(len(got) == 44099, f"{len(got)} frames recorded in 60 fields")
    start = next((i for i in range(len(got) - len(want)) if got[i:i + len(want)] == want), None)
    expect(start is not None and start < 1000, f"the map's frames are not in the recording (start {start})")
    expect(all(f == (0, 0) for f in got[:start] + got[start + len(want):]), "sound outside the map")

    path = os.path.join(root, "exit.wav")
    run = Run(args, os.path.join(root, "exit")).run(["--headless", "--interp", "--wav", path, args.sound_disc])
    run.expect_status(0)
    run.expect_log("F$Exit(0)")
    got = read_wav(path)
    expect(len(got) > 2 * 44100 and got[start:start + len(want)] == want,
           f"the guest's own exit: {len(got)} frames")


def film_audio_sectors(cue):
    """The XA audio sectors of the film disc's RT/film (channel 1), raw, in disc order."""
    with open(os.path.splitext(cue)[0] + ".bin", "rb") as f:
        image = f.read()
    sectors = [image[at:at + 2352] for at in range(0, len(image), 2352)]
    return [s for s in sectors if s[18] & 0x04 and s[17] == 1]


def case_film_wav(args, root):
    """The film disc plays an interleaved file whose audio channel is set in both the channel mask
    and the audio mask: that audio reaches the decoder, and --wav records it sector after sector
    as the reference decoder decodes the disc's own sectors (silence between them, where the film
    has video only)."""
    audio = film_audio_sectors(args.film_disc)
    expect(len(audio) == 7, f"the film holds {len(audio)} audio sectors")
    path = os.path.join(root, "film.wav")
    run = Run(args, root).run(["--headless", "--interp", "--wav", path, "--frames", "200", args.film_disc])
    run.expect_status(0)
    got = [f for f in read_wav(path) if f != (0, 0)]
    # The program plays the film again and again; the decoder's history runs on across plays.
    want = [f for f in audio_reference.resample_stream(audio * 5) if f != (0, 0)]
    per_play = len(want) // 5
    expect(len(got) >= 3 * per_play, f"{len(got)} sounding frames in 200 fields, a play gives {per_play}")
    expect(got == want[:len(got)], f"the recording differs from the film's audio at sounding frame "
                                   f"{next((i for i in range(len(got)) if got[i] != want[i]), len(got))}")


def case_picture(args, root):
    """The test program's finished picture, dumped as host frame 300, equals the video reference
    model's rendering of it pixel for pixel."""
    run = Run(args, root).run(["--headless", "--interp", "--dump", "1", "--dump-from", "300",
                               "--frames", "300", args.disc])
    run.expect_status(0)
    expect(run.saves_matching("frame_") == ["frame_000300.bmp"], f"frame dumps {run.saves_matching('frame_')}")
    data = run.read("frame_000300.bmp")
    check_bmp(data)
    with open(args.picture, "rb") as f:
        golden = f.read()
    expect(len(golden) == FRAME_BYTES, f"the golden picture holds {len(golden)} bytes")
    got = struct.unpack("<%dI" % (768 * 240), data[54:])
    want = struct.unpack("<%dI" % (768 * 240), golden)
    wrong = [i for i in range(len(want)) if got[i] != want[i]]
    expect(not wrong, f"{len(wrong)} pixels differ from the model, the first at "
                      f"({wrong[0] % 768 if wrong else 0}, {wrong[0] // 768 if wrong else 0})")


# The intro discs (tests/intro/introdisc.cmake): the intro's parent stands in for the game as
# CMDS/cdi_kelm (interpreted, its code past the translated range) and forks the intro player,
# which runs as translated code. It notes its steps at INTRO_NOTES (tests/intro/m68k/parent.s).
INTRO_NOTES = 0x10000
INTRO_PICTURE_FRAME = 45    # the player shows its first plane-A picture


def intro_run(args, root, disc, sleeping):
    """The program on an intro disc, headless and with translations: the player's exit status and
    the parameter block's status (+52) from the parent's notes in a RAM dump of host frame
    `sleeping`, taken while the parent sleeps its 200 ticks after the player's exit."""
    run = Run(args, root).run(["--headless", "--dump", str(INTRO_PICTURE_FRAME), "--dump-from",
                               str(INTRO_PICTURE_FRAME), "--ramdump", str(sleeping), disc])
    run.expect_status(0)
    run.expect_log("F$Load 'cdi_bumper' -> 0e0000", "F$Fork 'cdi_bumper' -> pid 2 (parent 1)", "F$Exit(0)")
    expect(not run.has("missed_entries.txt"), "guest code in the translated range was interpreted:\n"
           + (run.read("missed_entries.txt").decode() if run.has("missed_entries.txt") else ""))
    ram = run.read(f"ram_{sleeping}.bin")
    failed, block, _, child, status, waited, slept = struct.unpack_from(">7I", ram, INTRO_NOTES)
    expect((failed, child, slept) == (0, 2, 0), f"the parent's notes at frame {sleeping}: failed step "
           f"{failed}, child {child}, waited at tick {waited}, slept until tick {slept}")
    return run, status, struct.unpack_from(">I", ram, block + 52)[0]


def case_intro(args, root):
    """The game's stand-in forks the intro player, which plays its real-time file: a frame mid-
    sequence is plane A's red picture; the player leaves 0 at +52 and exits 0; the game goes on
    and exits 0."""
    run, status, result = intro_run(args, root, args.intro_disc, 400)
    expect((status, result) == (0, 0), f"the player's exit status {status}, +52 {result:#x}")
    run.expect_log("process 2 exited (0)")
    dump = f"frame_{INTRO_PICTURE_FRAME:06d}.bmp"
    data = run.read(dump)
    check_bmp(data)
    pixels = struct.unpack("<%dI" % (768 * 240), data[54:])
    red = sum(1 for p in pixels if p >> 16 & 0xFF > 200 and p >> 8 & 0xFF < 40 and p & 0xFF < 40)
    expect(red >= len(pixels) * 99 // 100, f"{dump}: {red} of {len(pixels)} pixels show plane A's red")


def case_intro_no_module(args, root):
    """The player's argument names no module: it exits 221 without touching +52, and the game
    still goes on and exits 0."""
    run, status, result = intro_run(args, root, args.intro_nomodule_disc, 60)
    expect((status, result) == (221, 0xFFFFFFFF), f"the player's exit status {status}, +52 {result:#x}")
    run.expect_log("F$Link 'nomodule' failed", "process 2 exited (221)")


# The game's disc (tests/top_level/discs/game.py): the game's own module, every routine translated
# but two stand-ins, the intro player (MOVEQ #0,D1; F$Exit at 0x0E0048, the one missed entry) and
# the scene handler (an RTS behind the translated code). Its high-score file cannot be made, so
# the start-up shows its notice and waits for a pointer button.
GAME_BUTTON_FRAME = 300     # past the notice's first field (about 130)


def case_game(args, root):
    """The game as a new user would start it, headless: the start-up runs to its notice and waits;
    a scripted second button quits it: the display server ends with 0, then the game with 0."""
    run = Run(args, root).run(["--headless", "--frames", "1200", "--script", f"{GAME_BUTTON_FRAME}:2:10",
                               args.game_disc])
    run.expect_status(0)
    run.expect_log("F$Load 'CMDS/cdi_bp' -> 0f0000", "F$Fork 'cdi_bps' -> pid 2 (parent 1)",
                   "F$Fork 'cdi_bumper' -> pid 3 (parent 1)", "process 3 exited (0)",
                   "I$Open 'DATA/PICTURE' mode 1", "process 2 exited (0)\nF$Wait: child pid 2 exited (0)\n"
                   "F$Exit(0)")
    expect("reached 1200 fields" not in run.log, f"the game did not quit\n{run.log}")
    missed = run.read("missed_entries.txt").decode().split() if run.has("missed_entries.txt") else []
    expect(missed == ["0x0E0048"], f"missed entries besides the intro stand-in's: {missed}")


# The game's intro discs (tests/top_level/discs/game_intro.py): the game's disc with the intro
# player's own file and real-time file in place of the stand-in, every routine translated. The
# game forks the player, goes on 200 ticks after its exit to its start-up notice and quits on the
# scripted second button.
GAME_INTRO_BUTTON_FRAME = 700   # past the notice's first field (about 480)
GAME_INTRO_PARAMS = 0x48        # the parameter block in cdi_bparam


def game_intro_run(args, root, disc):
    """The program on a game intro disc, headless: the run, and the parameter block's status (+52)
    in a RAM dump taken while the notice waits for the button."""
    sleeping = GAME_INTRO_BUTTON_FRAME - 10
    run = Run(args, root).run(["--headless", "--frames", "1200", "--script", f"{GAME_INTRO_BUTTON_FRAME}:2:10",
                               "--dump", str(INTRO_PICTURE_FRAME), "--dump-from", str(INTRO_PICTURE_FRAME),
                               "--ramdump", str(sleeping), disc])
    run.expect_status(0)
    run.expect_log("F$Fork 'cdi_bumper' -> pid 3 (parent 1)", "I$Open 'DATA/PICTURE' mode 1",
                   "process 2 exited (0)\nF$Wait: child pid 2 exited (0)\nF$Exit(0)")
    expect("reached 1200 fields" not in run.log, f"the game did not quit\n{run.log}")
    expect(run.log.index("F$Wait: child pid 3") < run.log.index("I$Open 'DATA/PICTURE'"),
           f"the game went on before the player's exit\n{run.log}")
    expect(not run.has("missed_entries.txt"), "guest code in the translated range was interpreted:\n"
           + (run.read("missed_entries.txt").decode() if run.has("missed_entries.txt") else ""))
    params = re.search(r"F\$Link 'cdi_bparam' -> ([0-9a-f]{6})", run.log)
    expect(params is not None, f"cdi_bparam was not linked\n{run.log}")
    ram = run.read(f"ram_{sleeping}.bin")
    return run, struct.unpack_from(">I", ram, int(params.group(1), 16) + GAME_INTRO_PARAMS + 52)[0]


def case_game_intro(args, root):
    """The game forks the intro player, which plays its real-time file: a frame mid-sequence is
    plane A's red picture, 40 lines down as the game asks; the player leaves 0 at +52 and exits 0;
    the game goes on to its notice and quits with 0."""
    run, result = game_intro_run(args, root, args.game_intro_disc)
    expect(result == 0, f"+52 {result:#x}")
    run.expect_log("I$Open 'intro.rtf' mode 1", "process 3 exited (0)")
    dump = f"frame_{INTRO_PICTURE_FRAME:06d}.bmp"
    data = run.read(dump)
    check_bmp(data)
    pixels = struct.unpack("<%dI" % (768 * 240), data[54:])
    lines = "".join("K" if all(p & 0xFFFFFF < 0x181818 for p in pixels[y * 768:(y + 1) * 768])
                    else "A" if all(p >> 16 & 0xFF > 200 and p >> 8 & 0xFF < 40 for p in pixels[y * 768:(y + 1) * 768])
                    else "~" for y in range(239))
    expect(lines == "K" * 20 + "A" * 219, f"{dump}: its lines {lines}")


def case_game_intro_no_module(args, root):
    """The game hands the player an argument that names no module: it exits 221 without touching
    +52, and the game still goes on to its notice and quits with 0."""
    run, result = game_intro_run(args, root, args.game_intro_nomodule_disc)
    expect(result == 0xFFFFFFFF, f"+52 {result:#x}")
    run.expect_log("F$Link 'nomodule' failed", "process 3 exited (221)")


# ---------------------------------------------------------------------------
# The game's road: the road's disc (tests/top_level/discs/game_road.py), the game with everything
# it reads, played by the program from its script (discs/game_road_script.txt) from the start-up
# through a stage, the game over, the letter entry and the high-score table to the menu again.
# ---------------------------------------------------------------------------

ROAD_FRAMES = 6450
# The scene (data-area word 0x4CC6) at frames of the road, in order: the menu, the stage's intro
# waiting for its fade-in, play, the game over's picture, the letter entry, the table, the menu,
# the table the menu left alone shows, the menu again.
ROAD_SCENES = [(560, 18), (700, 9), (2600, 0), (4800, 2), (5300, 13), (5500, 16), (5800, 18), (6250, 16),
               (6420, 18)]
ROAD_DUMP_STEP, ROAD_DUMP_FROM = 100, 600  # frame dumps: the menu (600), mid-stage (2600), the
ROAD_CHECKPOINTS = (600, 2600, 5300, 5500)  # letter entry with the name typed (5300), the table (5500)
ROAD_LIVES = (1200, 1800, 2600)            # frame dumps in the first life and in the second
ROAD_NAME = [17, 14, 0, 3, 0x28, 0x28, 0x28, 0x28]  # R O A D, as glyph numbers; 0x28 empty
ROAD_SCORE = 150                           # three descenders shot down
ROAD_SLOT = "2700:S:1,2740:O:1"            # a slot saved in the second life, loaded 40 frames later
DA_SCENE, DA_HIGHSCORES, DA_SCORE, DA_START_STAGE, DA_ENTERED_CODE = 0x4CC6, 0x3BCC, 0x4CA2, 0x4CBC, 0x3CC8
CODE_LINE_LETTERS = 0x1092F7               # where the stage's intro writes the code it prints
UNTRANSLATED = {"0x104F96", "0x106298"}    # the two handlers left to the interpreter


def script_text(path):
    """A script file as one --script text: its lines joined, comments left out."""
    with open(path) as f:
        lines = [line.split("#")[0].strip() for line in f]
    return ",".join(line for line in lines if line)


def road_data_area(run):
    """The game's data area, from the log's line of the main module."""
    found = re.search(r"main module 'cdi_kelm' at [0-9a-f]+, data ([0-9a-f]+)", run.log)
    expect(found is not None, f"the main module did not start\n{run.log}")
    return int(found.group(1), 16)


def road_table_file(run):
    """The high-score file's data block (the table), from the saves folder."""
    data = run.read("nvr_scores.hsc")
    at = data[6] << 8 | data[7]
    expect(len(data) == at + 108, f"nvr_scores.hsc: {len(data)} bytes, the data from {at}")
    return data[at:]


def road_missed(run):
    missed = set(run.read("missed_entries.txt").decode().split()) if run.has("missed_entries.txt") else set()
    expect(missed <= UNTRANSLATED, f"code in the translated range interpreted: {sorted(missed - UNTRANSLATED)}")


def road_words(args, extra=(), dumps=True):
    """The options of a road's run (the disc's path not included): the script, and unless `dumps`
    is false the RAM dumps of ROAD_SCENES and the frame dumps."""
    words = ["--frames", str(ROAD_FRAMES), "--script", script_text(args.game_road_script)] + list(extra)
    if dumps:
        words += ["--ramdump", ",".join(str(f) for f, _ in ROAD_SCENES),
                  "--dump", str(ROAD_DUMP_STEP), "--dump-from", str(ROAD_DUMP_FROM)]
    return words


def non_black(bmp):
    """The share of a frame dump's pixels that are not black."""
    pixels = array.array("I", bmp[54:])
    return sum(1 for v in pixels if v & 0xFFFFFF) / len(pixels)


def check_road(run):
    """The road as a run went it: the scenes in order at the RAM dumps; the name typed and the score
    in place 1 of the table shown, and the same one entry in the table the menu left alone shows
    later and in the NVRAM file; the first life over its background like the second (most of its
    frames not black); no code of the translated range interpreted but the two handlers left to
    the interpreter."""
    expect(f"reached {ROAD_FRAMES} fields" in run.log, f"the road did not run to its end\n{run.log}")
    da = road_data_area(run)
    scenes = [struct.unpack_from(">H", run.read(f"ram_{f}.bin"), da + DA_SCENE)[0] for f, _ in ROAD_SCENES]
    expect(scenes == [s for _, s in ROAD_SCENES], f"the scenes {scenes}")
    table = run.read(f"ram_{ROAD_CHECKPOINTS[3]}.bin")[da + DA_HIGHSCORES:da + DA_HIGHSCORES + 108]
    expect(struct.unpack_from(">I", table)[0] == ROAD_SCORE and list(table[4:12]) == ROAD_NAME,
           f"place 1 of the table shown: {table[:12].hex()}")
    expect(all(list(table[12 * k + 4:12 * k + 12]) == [0x28] * 8 for k in range(1, 8)), "the other places")
    later = run.read(f"ram_{ROAD_SCENES[-2][0]}.bin")[da + DA_HIGHSCORES:da + DA_HIGHSCORES + 108]
    expect(later == table, "the table the menu left alone shows is another")
    expect(road_table_file(run) == table, "the NVRAM file's table differs from the table shown")
    if run.has(f"frame_{ROAD_LIVES[0]:06d}.bmp"):
        shares = [non_black(run.read(f"frame_{f:06d}.bmp")) for f in ROAD_LIVES]
        expect(min(shares) > 0.5, f"frames {ROAD_LIVES} not black: {shares}")
    run.expect_log("I$Open 'BACKDROP' mode 1", "I$Open 'DATA000' mode 1", "I$Open 'PLAY.RTF' mode 1",
                   "I$Open 'ENTRYPIC' mode 1", "I$Open 'TABLEPIC' mode 1")
    road_missed(run)


def road_typing(start, glyphs):
    """Script events that put the pointer in the letter entry's upper left corner (98, 173 in
    pointer units), then on each glyph's hot spot and on End, pressing each: the columns are 19
    plane pixels wide from x 48, 3 pointer units a frame are 1.5 pixels."""
    events = [(start, "L", 100), (start, "U", 100)]
    f, a, b = start + 100, 0, 0
    targets = [(round((8 + 19 * (g % 15 if g < 15 else g - 15)) / 3), 3 if g < 15 else 9) for g in glyphs]
    for ta, tb in targets + [(80, 16)]:
        if ta != a:
            events.append((f, "R" if ta > a else "L", abs(ta - a)))
        if tb != b:
            events.append((f, "D" if tb > b else "U", abs(tb - b)))
        f += max(abs(ta - a), abs(tb - b)) + 2
        events.append((f, "1", 3))
        f += 8
        a, b = ta, tb
    return events


def code_letters(seed):
    """The twenty letters of the five level codes of `seed` (the random step's numbers, five bits a
    letter, 26-31 folded onto 0-5)."""
    s0, s1, letters = seed >> 16, seed & 0xFFFF, []
    for _ in range(5):
        x = ((((s0 >> 1) | (s0 << 15)) & 0xFFFF) + 7 & 0xFFFF) ^ s1
        d5 = (0xFFFF0000 if s0 & 0x8000 else 0) | x
        s0, s1 = s1, x
        for _ in range(4):
            letters.append(d5 % 32 % 26)
            d5 >>= 5
    return letters


def road_second_start(args, root, first):
    """A second start on the first run's saves: the table read back; the menu's third button, code
    1 of the table's seed typed on the level-code entry: the game starts at stage 4 + 5, whose intro
    counts it on to 10 and prints that code."""
    run = Run(args, root)
    os.makedirs(run.saves, exist_ok=True)
    shutil.copy2(os.path.join(first.saves, "nvr_scores.hsc"), run.saves)
    table = road_table_file(first)
    letters = code_letters(struct.unpack_from(">I", table, 96)[0])[4:8]
    events = [(540, "R", 21), (600, "1", 3)] + road_typing(760, letters)
    script = ",".join(f"{f}:{k}:{d}" for f, k, d in events)
    run.run(["--headless", "--frames", "1140", "--script", script, "--ramdump", "600,1140", args.game_road_disc])
    run.expect_status(0)
    expect("I$Create" not in run.log, "the table was made again")
    da = road_data_area(run)
    menu, intro = run.read("ram_600.bin"), run.read("ram_1140.bin")
    expect(menu[da + DA_HIGHSCORES:da + DA_HIGHSCORES + 108] == table, "the table read back differs")
    expect(menu[da + DA_SCORE:da + DA_SCORE + 4] == table[96:100], "the score is not the seed")
    expect(list(intro[da + DA_ENTERED_CODE:da + DA_ENTERED_CODE + 4]) == letters, "the code typed")
    expect(struct.unpack_from(">H", intro, da + DA_START_STAGE)[0] == 10, "the stage started")
    expect(list(intro[CODE_LINE_LETTERS:CODE_LINE_LETTERS + 4]) == [65 + g for g in letters],
           f"the intro's code line {intro[CODE_LINE_LETTERS:CODE_LINE_LETTERS + 4]!r}")
    road_missed(run)


# The road's disc left in its menu, then each other button (discs/game_road_menu_script.txt): the
# scene at frames of it, and the share of the frame dump's pixels that are not black there (the
# menu's picture, the table's heading on black, the code entry's picture, the exit screen's text).
ROAD_MENU_FRAMES = 4700
ROAD_MENU_SCREENS = [(700, 18, 0.6, 1), (1500, 16, 0.05, 0.35), (2200, 18, 0.6, 1), (3000, 16, 0.05, 0.35),
                     (3800, 16, 0.05, 0.35), (4000, 18, 0.6, 1), (4150, 13, 0.6, 1), (4350, 18, 0.6, 1),
                     (4500, 21, 0.0005, 0.05)]


def road_menu(args, root):
    """A first start whose menu is left alone: it shows the table, which ends by itself, and comes
    back, twice; then the second button (the table), the third (the code entry, ended with no code
    typed: the menu again) and the fourth (the exit screen, left with a press): the program ends
    with status 0. Under wine every frame dump equals the native program's."""
    words = ["--headless", "--frames", str(ROAD_MENU_FRAMES), "--script", script_text(args.game_road_menu_script),
             "--dump", "50", "--dump-from", str(ROAD_MENU_SCREENS[0][0]),
             "--ramdump", ",".join(str(f) for f, *_ in ROAD_MENU_SCREENS), args.game_road_disc]
    run = Run(args, root).run(words)
    run.expect_status(0)
    run.expect_log("F$Exit(0)")
    expect(f"reached {ROAD_MENU_FRAMES} fields" not in run.log, "the program did not end at the exit screen")
    da = road_data_area(run)
    for frame, scene, low, high in ROAD_MENU_SCREENS:
        got = struct.unpack_from(">H", run.read(f"ram_{frame}.bin"), da + DA_SCENE)[0]
        expect(got == scene, f"frame {frame}: scene {got}, not {scene}")
        share = non_black(run.read(f"frame_{frame:06d}.bmp"))
        expect(low <= share <= high, f"frame {frame} (scene {scene}): {share:.3f} of it not black")
    road_missed(run)
    if args.native_exe:
        native_args = argparse.Namespace(**vars(args))
        native_args.exe, native_args.runner = args.native_exe, ""
        native = Run(native_args, os.path.join(root, "native")).run(words)
        native.expect_status(0)
        dumps = run.saves_matching("frame_")
        expect(dumps == native.saves_matching("frame_"), f"frame dumps {dumps}")
        for name in dumps:
            expect(run.read(name) == native.read(name), f"{name} differs from the native program's")


def case_game_road(args, root):
    """The program plays the road headless from its script (check_road); the same road with
    run-ahead 2, and with a slot saved in the second life and loaded 40 frames later, ends with
    the same table; a second start reads the table back and starts a stage from a typed level
    code; a first start leaves the menu alone and takes its other buttons (road_menu)."""
    plain = Run(args, os.path.join(root, "plain")).run(["--headless"] + road_words(args) + [args.game_road_disc])
    plain.expect_status(0)
    check_road(plain)
    for name, extra in (("run-ahead 2", ["--runahead", "2"]), ("a slot", ["--script", ROAD_SLOT])):
        run = Run(args, os.path.join(root, name.replace(" ", "_"))).run(
            ["--headless"] + road_words(args, extra, False) + [args.game_road_disc])
        run.expect_status(0)
        expect(run.read("nvr_scores.hsc") == plain.read("nvr_scores.hsc"), f"the road with {name}: another table")
    run.expect_log("SLOT 1 SAVED", "SLOT 1 LOADED")
    road_second_start(args, os.path.join(root, "second"), plain)
    road_menu(args, os.path.join(root, "menu"))


# ---------------------------------------------------------------------------
# Windowed cases (the Windows program on a virtual X display)
# ---------------------------------------------------------------------------

SCREEN = (1600, 1200)
BLACK = (0, 0, 0)


class Display:
    """A virtual X display of its own: Xvfb picks a free display number and reports it."""

    def __init__(self, screen=SCREEN):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{screen[0]}x{screen[1]}x24",
             "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            expect(chunk, "Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.name = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name)

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=30)

    def tool(self, *words):
        done = subprocess.run(list(words), env=self.env, capture_output=True, timeout=60)
        return done.stdout

    def find_window(self, run, timeout=90):
        """The program's window, once it exists."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            found = self.tool("xdotool", "search", "--name", "^Sorvu Kelm").split()
            if found:
                window = found[0].decode()
                self.tool("xdotool", "windowfocus", "--sync", window)
                return window
            if not run.running():
                raise Failure(f"the program ended before its window appeared\n{run.wait().log}")
            time.sleep(0.1)
        raise Failure("no window appeared")

    def geometry(self, window):
        """The window's client area on the screen: x, y, width, height."""
        text = self.tool("xwininfo", "-id", window).decode()
        found = [re.search(key + r":\s+(-?\d+)", text)
                 for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
        return tuple(int(m.group(1)) for m in found) if all(found) else None

    def wait_geometry(self, window, want, timeout=20):
        end = time.monotonic() + timeout
        while True:
            # While wine restyles the window (fullscreen on or off) the X
            # window can briefly answer nothing: ask again.
            got = self.geometry(window)
            if (got is not None and want(got)) or time.monotonic() > end:
                return got
            time.sleep(0.1)

    def title(self, window):
        return self.tool("xdotool", "getwindowname", window).decode("utf-8", "replace").strip()

    def wait_title(self, window, want, timeout=90):
        """The window's title once want(title) holds (the presenter may still be starting), or
        the last one seen."""
        end = time.monotonic() + timeout
        while True:
            got = self.title(window)
            if want(got) or time.monotonic() > end:
                return got
            time.sleep(0.1)

    def grab(self, window, width, height):
        """The window's pixels as (r, g, b) rows."""
        raw = self.tool("import", "-window", window, "-depth", "8", "rgb:-")
        expect(len(raw) == width * height * 3, f"a grab of {len(raw)} bytes for {width}x{height}")
        return raw

    def keys(self, *words):
        self.tool("xdotool", *words)


def read_picture(path):
    with open(path, "rb") as f:
        data = f.read()
    expect(len(data) == FRAME_BYTES, f"the golden picture holds {len(data)} bytes")
    return struct.unpack("<%dI" % (768 * 240), data)


def picture_mismatch(raw, width, height, picture, target):
    """Why the grab differs from the picture stretched into `target` (left, top, right, bottom)
    with black strips around it, or None. Every fifth pixel both ways is checked; a pixel counts as
    the picture's when it equals a source pixel at or next to the one it stretches from, whatever
    way the system rounds."""
    left, top, right, bottom = target
    for y in range(0, height, 5):
        for x in range(0, width, 5):
            at = (y * width + x) * 3
            got = (raw[at], raw[at + 1], raw[at + 2])
            if not (left <= x < right and top <= y < bottom):
                if got != BLACK:
                    return f"strip pixel ({x}, {y}) is {got}"
                continue
            sx = (x - left) * 768 // (right - left)
            sy = (y - top) * 240 // (bottom - top)
            near = set()
            for yy in range(max(sy - 1, 0), min(sy + 2, 240)):
                for xx in range(max(sx - 1, 0), min(sx + 2, 768)):
                    v = picture[yy * 768 + xx]
                    near.add(((v >> 16) & 255, (v >> 8) & 255, v & 255))
            if got not in near:
                return f"pixel ({x}, {y}) is {got}, not the picture's {sorted(near)[:3]}"
    return None


def windowed(args, root, words, check, settings=None, statuses=(0,), screen=SCREEN, env=None, disc=None,
             interp=True, saves=None):
    """Runs the Windows program on a display of its own with `words` and calls check(display,
    run, window); the program must end with one of `statuses` (Esc gives 0). `env` adds to the
    program's environment; `disc` replaces the test disc; `interp` false runs the translations;
    `saves` lists files copied into the saves folder first."""
    expect(args.runner, "windowed cases run the Windows program")
    # Wine's server outlives its last program for a moment and keeps the display it was started
    # with: this run waits for it to end, so that its window opens on this run's display.
    subprocess.run(["wineserver", "-w"], timeout=120)
    display = Display(screen)
    try:
        run = Run(args, root)
        run.extra_env = env or {}
        if settings is not None:
            os.makedirs(run.saves, exist_ok=True)
            with open(os.path.join(run.saves, "settings.ini"), "w") as f:
                f.write(settings)
        for path in saves or ():
            os.makedirs(run.saves, exist_ok=True)
            shutil.copy2(path, run.saves)
        run.start(["--no-update"] + (["--interp"] if interp else []) + ["--runahead", "0"] + words +
                  [disc or args.disc], display)
        try:
            window = display.find_window(run)
            check(display, run, window)
        finally:
            if run.running():
                display.keys("key", "Escape")
            run.wait(timeout=120)
        expect(run.status in statuses, f"exit status {run.status}, expected one of {statuses}\n--- log:\n{run.log}")
        return run
    finally:
        display.close()


def case_window_size(args, root):
    """--size 1280x0 gives a 1280 x 720 client area; Esc ends the program with status 0."""
    def check(display, run, window):
        expect(display.geometry(window)[2:] == (1280, 720), f"client {display.geometry(window)}")
        display.keys("key", "Escape")
    run = windowed(args, root, ["--size", "1280x0"], check)
    run.expect_log("quit requested")
    expect("F$Exit" not in run.log, "the guest ended before Esc did")


def case_gdi_picture(args, root):
    """GDI draws the picture into the largest 4:3 rectangle of the client area, centred, with
    black strips: at 1000 x 600 it is 800 x 600 at x = 100; at 1024 x 768 it fills the area."""
    picture = read_picture(args.picture)
    for size, target in (((1000, 600), (100, 0, 900, 600)), ((1024, 768), (0, 0, 1024, 768))):
        def check(display, run, window):
            x, y, width, height = display.geometry(window)
            expect((width, height) == size, f"client {width}x{height}")
            why = "no grab"
            # The test program's picture is complete after some 200 fields and stays until it ends.
            while run.running():
                why = picture_mismatch(display.grab(window, width, height), width, height, picture, target)
                if why is None:
                    return
                time.sleep(0.2)
            raise Failure(f"the window never showed the picture at {size}: {why}")
        # On a slow machine the test program may reach its own end before Esc arrives.
        windowed(args, os.path.join(root, f"{size[0]}"), ["--gdi", "--size", f"{size[0]}x{size[1]}"], check,
                 statuses=(0, ALL_CHECKS))


def case_fullscreen(args, root):
    """A stored fullscreen of 1 wins over --windowed; Alt+Enter leaves and enters fullscreen, and
    leaving again puts the window back where it was; settings.ini follows."""
    def check(display, run, window):
        full = (0, 0) + SCREEN
        expect(display.wait_geometry(window, lambda g: g == full) == full,
               f"started at {display.geometry(window)}, not fullscreen")
        display.keys("key", "alt+Return")
        placed = display.wait_geometry(window, lambda g: g != full)
        expect(placed[2:] == (800, 600), f"windowed at {placed}")
        display.keys("key", "alt+Return")
        expect(display.wait_geometry(window, lambda g: g == full) == full, "Alt+Enter did not go fullscreen")
        display.keys("key", "alt+Return")
        back = display.wait_geometry(window, lambda g: g != full)
        expect(back == placed, f"back at {back}, was {placed}")
        display.keys("key", "Escape")
    run = windowed(args, root, ["--windowed", "--size", "800x600"], check,
                   settings="fullscreen=1\nrunahead=0\n")
    expect(run.read("settings.ini") == b"aspect=0\nfilter=0\nfullscreen=0\nrunahead=0\ninterpolation=1\n",
           f"settings.ini holds {run.read('settings.ini')!r}")


def case_f2_held(args, root):
    """F2 held for two seconds (the display repeats a held key after 660 ms, 25 times a second)
    saves slot 1 once: the repeated key-downs queue no more saves."""
    def check(display, run, window):
        display.keys("keydown", "F2")
        try:
            time.sleep(2)
        finally:
            display.keys("keyup", "F2")
        time.sleep(0.5)  # a few frames for the hotkeys queued last
        display.keys("key", "Escape")
    # On a slow machine the test program may reach its own end before Esc arrives.
    run = windowed(args, root, ["--gdi"], check, statuses=(0, ALL_CHECKS))
    saves = run.log.count("SLOT 1 SAVED")
    expect(saves == 1, f"{saves} saves for one held F2\n--- log:\n{run.log}")
    expect(run.has("state_1.sav"), "no slot file")


def holding(key, timeout):
    """A windowed case's check that holds `key` down until the program ends."""
    def check(display, run, window):
        display.keys("keydown", key)
        try:
            run.wait(timeout=timeout)
        finally:
            display.keys("keyup", key)
    return check


def case_pointer_keys(args, root):
    """A held arrow key moves the CD-i pointer: the test program's reading of it, in a RAM dump,
    lies to the right of the start (384, 240). No game pad is present, and that is no fault."""
    run = windowed(args, root, ["--ramdump", "150", "--frames", "150"], holding("Right", 120))
    run.expect_log("reached 150 fields, exiting")
    data = run.read("ram_150.bin")
    at = data.find(b"PTR!", 0x140000)
    expect(at >= 0, "the test program never read the pointer")
    x, y = struct.unpack_from(">HH", data, at + 4)
    expect(x > 384 + 6 * 20 and y == 240, f"the pointer stands at ({x}, {y})")


# ALSA as wine sees it in the sound case: the default device writes the stream it is given to a
# file, raw, and plays nothing. Wine's ALSA driver opens it like any sound card.
ALSA_FILE_SINK = """pcm.!default {{
    type file
    slave.pcm "null"
    file "{path}"
    format "raw"
}}
pcm.null {{
    type null
}}
"""


def case_wave_out(args, root):
    """The windowed program plays the film disc's sound through wave-out: wine's ALSA output,
    pointed at a file by a configuration of the test's own, receives the --wav recording's
    sounding frames, identical and in order, all but those the program still held when it ended
    (its partly filled buffer and the 12 the device may hold: 0.43 s at most); the device opened
    (no "waveOutOpen failed")."""
    capture = os.path.join(root, "capture.raw")
    config = os.path.join(root, "asound.conf")
    with open(config, "w") as f:
        f.write(ALSA_FILE_SINK.format(path=capture))
    recording = os.path.join(root, "film.wav")

    def check(display, run, window):
        run.wait(timeout=300)
    # A PulseAudio server that is not there: wine takes its ALSA driver.
    env = {"ALSA_CONFIG_PATH": config, "PULSE_SERVER": "unix:" + os.path.join(root, "no-pulse")}
    run = windowed(args, root, ["--gdi", "--size", "640x480", "--wav", recording, "--frames", "200"], check,
                   env=env, disc=args.film_disc)
    run.expect_log("reached 200 fields, exiting")
    expect("waveOutOpen failed" not in run.log, f"the device did not open\n{run.log}")
    recorded = read_wav(recording)
    sounding = [i for i, f in enumerate(recorded) if f != (0, 0)]
    want = [recorded[i] for i in sounding]
    expect(os.path.isfile(capture), "wine's ALSA output wrote nothing")
    with open(capture, "rb") as f:
        raw = f.read()
    # Wine fills the gaps while it waits for the next buffer with silence: sounding frames only.
    got = [f for f in (struct.unpack_from("<hh", raw, at) for at in range(0, len(raw) - 3, 4)) if f != (0, 0)]
    expect(got == want[:len(got)], f"the stream played differs from the recording at sounding frame "
                                   f"{next((i for i in range(len(got)) if got[i] != want[i]), len(got))}")
    played_to = sounding[len(got) - 1] + 1 if got else 0
    held = (WAVEOUT_BUFFERS + 1) * WAVEOUT_BUFFER_FRAMES
    expect(len(recorded) - played_to <= held,
           f"{len(got)} of {len(want)} sounding frames played: the recording's last "
           f"{len(recorded) - played_to} frames never arrived")


# ---------------------------------------------------------------------------
# The Direct3D presenter (the Windows program under wine, software rendering)
# ---------------------------------------------------------------------------

WIDE_SCREEN = (2400, 1400)  # room for a 1920 x 1080 client area and its frame
SHOT_FRAME = 40             # the test program has drawn the top seventh of its picture by then
# A channel of a shot pixel may differ from the CPU model by this much (the software rasteriser
# computes in single precision and rounds to 8 bits); where a value sits on a floor() boundary
# the last bits may pick the other texel, so 1 % of the compared pixels may differ more.
SHOT_TOLERANCE = 4
SHOT_OUTLIERS = 0.01


def read_shot(data, width, height):
    """The pixels of a --shot file (blue, green, red, alpha rows from the top) after checking its
    size and header."""
    expect(len(data) == 54 + width * height * 4, f"a shot of {len(data)} bytes for {width}x{height}")
    fields = struct.unpack("<2sIIIIiiHHI", data[:34])
    expect(fields == (b"BM", len(data), 0, 54, 40, width, -height, 1, 32, 0), f"shot header {fields}")
    expect(data[34:54] == bytes(20), "shot header tail is not zero")
    expect(set(data[57::4]) == {255}, "shot alpha is not 0xFF throughout")
    return data[54:]


def shot_mismatch(pixels, width, height, frame, aspect, filter_number, step):
    """Why the shot differs from the CPU model of the presenter drawing `frame`, or None. Pixels
    on a grid of `step` are compared."""
    texture = present_reference.Texture(frame)
    compared, off = 0, []
    for y in range(step // 2, height, step):
        for x in range(step // 2, width, step):
            want = present_reference.expected_pixel(texture, aspect, filter_number, width, height, x, y)
            if want is None:
                continue
            at = (y * width + x) * 4
            got = (pixels[at + 2], pixels[at + 1], pixels[at])
            compared += 1
            if max(abs(g - w * 255) for g, w in zip(got, want)) > SHOT_TOLERANCE:
                off.append(((x, y), got, tuple(round(w * 255, 1) for w in want)))
    if len(off) > compared * SHOT_OUTLIERS:
        return f"{len(off)} of {compared} pixels differ from the model, e.g. {off[:3]}"
    return None


def d3d_shot(args, root, size, aspect, filter_number, step, words=()):
    """Runs the program at `size` with the aspect mode and filter until SHOT_FRAME, takes a shot
    and a frame dump of that frame, and compares them with the model."""
    width, height = size

    def check(display, run, window):
        got = display.geometry(window)[2:]
        expect(got == size, f"client {got}")
        run.wait(timeout=580)

    run = windowed(args, root, ["--size", f"{width}x{height}", "--aspect", str(aspect), "--filter",
                                str(filter_number), "--shot", str(SHOT_FRAME), "shot.bmp", "--dump", "1",
                                "--dump-from", str(SHOT_FRAME), "--frames", str(SHOT_FRAME)] + list(words),
                   check, screen=WIDE_SCREEN)
    run.expect_log(f"renderer: Direct3D 11, {width}x{height}")
    expect("falling back" not in run.log, f"the presenter fell back to GDI\n{run.log}")
    with open(os.path.join(run.cwd, "shot.bmp"), "rb") as f:
        pixels = read_shot(f.read(), width, height)
    dump = run.read(f"frame_{SHOT_FRAME:06d}.bmp")
    frame = struct.unpack("<%dI" % (768 * 240), dump[54:])
    why = shot_mismatch(pixels, width, height, frame, aspect, filter_number, step)
    expect(why is None, f"{width}x{height}, aspect {aspect}, filter {filter_number}: {why}")


def case_d3d_blur(args, root):
    """1920 x 1080 in aspect mode 0: the picture 1440 x 1080 in the middle, the blurred
    half-bright covering picture in the 240-pixel bars."""
    d3d_shot(args, root, (1920, 1080), 0, 0, 23)


def case_d3d_aspects(args, root):
    """The other aspect modes: black bars, stretched, covering (cut off); a square client in mode 0
    draws 1000 x 750 with black bars and no blur. The wide cases take half of 1920 x 1080: the
    rectangles depend on the ratio alone, and the software renderer is four times as fast."""
    for n, (size, aspect) in enumerate((((960, 540), 1), ((960, 540), 2), ((960, 540), 3),
                                        ((1000, 1000), 0), ((1000, 1000), 3))):
        d3d_shot(args, os.path.join(root, str(n)), size, aspect, 0, 23)


def case_d3d_filters(args, root):
    """Each filter against the model: CRT on a 720-pixel-high picture (strength 0.125), the
    cartoon filters on the diagonal edges of the test picture."""
    expect(present_reference.crt_strength(720, 240) == 0.125, "the model's CRT strength")
    for n, (size, aspect, filter_number) in enumerate((((800, 600), 1, 1), ((960, 720), 1, 2), ((1000, 600), 1, 3),
                                                       ((960, 720), 1, 4), ((960, 720), 1, 5))):
        d3d_shot(args, os.path.join(root, str(n)), size, aspect, filter_number, 7)


def case_d3d_smoke(args, root):
    """Every aspect mode with every filter, switched with F9 and F10 while the test program
    runs: Direct3D keeps presenting (no fall-back) and the title follows."""
    def check(display, run, window):
        for aspect in range(4):
            for filter_number in range(6):
                want = (f"[{present_reference.ASPECT_NAMES[aspect]}, "
                        f"{present_reference.FILTER_NAMES[filter_number]}]")
                title = display.wait_title(window, lambda t: want in t or not run.running())
                expect(run.running(), f"the test program ended before {want}")
                expect(want in title, f"title {title!r}, expected {want}")
                time.sleep(0.1)  # a few frames in this combination
                display.keys("key", "F10" if filter_number < 5 else "F9")
            display.keys("key", "F10")
        display.keys("key", "Escape")
    run = windowed(args, root, ["--size", "640x480"], check)
    run.expect_log("renderer: Direct3D 11, 640x480")
    expect("falling back" not in run.log, f"the presenter fell back to GDI\n{run.log}")


def case_d3d_fallback(args, root):
    """With the shader compile forced to fail, GDI presents from the start ("(GDI)" title); with
    the first present forced to fail, the program falls back once and GDI shows the picture."""
    exe = args.present_test_exe
    expect(exe, "the fall-back case needs the present test program")
    fault_args = argparse.Namespace(**dict(vars(args), exe=exe))
    picture = read_picture(args.picture)
    for fault in ("compile", "present"):
        def check(display, run, window):
            why = "no grab"
            while run.running():
                title = display.title(window)
                why = picture_mismatch(display.grab(window, 1000, 600), 1000, 600, picture, (100, 0, 900, 600))
                if why is None and title == "Sorvu Kelm  (GDI)":
                    return
                why = why or f"title {title!r}"
                time.sleep(0.2)
            raise Failure(f"GDI never showed the picture after the {fault} fault: {why}")
        run = windowed(fault_args, os.path.join(root, fault), ["--size", "1000x600"], check,
                       statuses=(0, ALL_CHECKS), env={"SK_PRESENT_FAULT": fault})
        if fault == "compile":
            run.expect_log("shader compile failed: ")
            expect("renderer: Direct3D 11" not in run.log, "Direct3D started despite the failed compile")
        else:
            run.expect_log("renderer: Direct3D 11, 1000x600")
            expect(run.log.count("GPU present failed; falling back to GDI") == 1,
                   f"the fall-back is not logged once\n{run.log}")


def road_disc_file(args, run, name):
    """The raw sectors of the road's disc file `name`, from the disc's listing in the log."""
    found = re.search(r"disc: %s +lsn +(\d+) size +(\d+)" % re.escape(name), run.log)
    expect(found is not None, f"{name} is not on the disc")
    lsn, size = int(found.group(1)), int(found.group(2))
    with open(os.path.splitext(args.game_road_disc)[0] + ".bin", "rb") as f:
        f.seek(lsn * 2352)
        return [f.read(2352) for _ in range((size + 2047) // 2048)]


def road_sounds(args, run, recording):
    """The recording holds the music and the effects: the first eight notes of the menu's music,
    MUSIC/TRK1.AIF, as the CD plays its sectors (each sector's 512 frames of user data, left and
    right added by the full matrix the fade leaves, at full level once the menu has faded in), in
    order; and the first 200 frames of two effects' sound maps decoded by the reference decoder:
    the lost ship's (SOUNDS/UNITS.AIF) and the descenders' spawn sound (SND000)."""
    got = read_wav(recording)
    mono = [f[0] if f[0] == f[1] else None for f in got]

    def find(want, start=0):
        for i in range(start, len(mono) - len(want)):
            if mono[i] == want[0] and mono[i:i + len(want)] == want:
                return i
        return None

    at = 0
    for n, sector in enumerate(road_disc_file(args, run, "MUSIC/TRK1.AIF")[:8]):
        note = [max(-32768, min(32767, sum(struct.unpack_from("<hh", sector, 4 * k)))) for k in range(6, 518)]
        at = find(note, at)
        expect(at is not None, f"the music's note {n} is not in the recording")
    for name in ("SOUNDS/UNITS.AIF", "SND000"):
        data = b"".join(sector[24:24 + 2048] for sector in road_disc_file(args, run, name))
        sound = data[data.index(b"SSND") + 16:]
        left, right = audio_reference.decode_groups(sound, 0x04, [[0, 0], [0, 0]])
        frames = audio_reference.resample_map(left, right, 0x04)
        expect(find([max(-32768, min(32767, l + r)) for l, r in frames[:200]]) is not None,
               f"the effect {name} is not in the recording")


def case_game_road_window(args, root):
    """The Windows program, windowed on a display of its own (GDI), plays the road from its script
    with Tab held (no pacing) and --wav: the road as check_road sees it; its frame dumps (the menu,
    mid-stage, the letter entry with the name typed, the table, and every 100th frame between)
    equal the native program's from the same script pixel for pixel; the recording holds the
    music and the effects (road_sounds). A windowed run's clock is the host's, so the high-score
    file that the start-up makes (its seed drives the starfield and the debris) comes, for both
    runs, from a short native run before."""
    expect(args.native_exe and os.path.isfile(args.native_exe), f"no native program ({args.native_exe!r})")
    native_args = argparse.Namespace(**vars(args))
    native_args.exe, native_args.runner = args.native_exe, ""
    start = Run(native_args, os.path.join(root, "start")).run(["--headless", "--frames", "480", args.game_road_disc])
    start.expect_status(0)
    table_file = os.path.join(start.saves, "nvr_scores.hsc")
    expect(os.path.isfile(table_file), f"the start-up made no high-score file\n{start.log}")
    recording = os.path.join(root, "road.wav")
    run = windowed(args, os.path.join(root, "window"), ["--gdi", "--size", "640x480", "--wav", recording] +
                   road_words(args), holding("Tab", 900), disc=args.game_road_disc, interp=False, saves=[table_file])
    check_road(run)
    native = Run(native_args, os.path.join(root, "native"))
    os.makedirs(native.saves)
    shutil.copy2(table_file, native.saves)
    native.run(["--headless"] + road_words(args) + [args.game_road_disc])
    native.expect_status(0)
    dumps = run.saves_matching("frame_")
    expect(dumps == native.saves_matching("frame_") and len(dumps) == (ROAD_FRAMES - ROAD_DUMP_FROM) //
           ROAD_DUMP_STEP + 1, f"frame dumps {dumps}")
    expect(all(f"frame_{f:06d}.bmp" in dumps for f in ROAD_CHECKPOINTS), "a checkpoint's frame dump is missing")
    for name in dumps:
        expect(run.read(name) == native.read(name), f"{name} differs from the native program's")
    road_sounds(args, run, recording)


CASES = {name[5:]: fn for name, fn in globals().items() if name.startswith("case_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--runner", default="")
    parser.add_argument("--disc", required=True)
    parser.add_argument("--sound-disc", default="")
    parser.add_argument("--film-disc", default="")
    parser.add_argument("--picture", default="")
    parser.add_argument("--intro-disc", default="")
    parser.add_argument("--intro-nomodule-disc", default="")
    parser.add_argument("--game-disc", default="")
    parser.add_argument("--game-intro-disc", default="")
    parser.add_argument("--game-intro-nomodule-disc", default="")
    parser.add_argument("--game-road-disc", default="")
    parser.add_argument("--game-road-script", default="")
    parser.add_argument("--game-road-menu-script", default="")
    parser.add_argument("--native-exe", default="")
    parser.add_argument("--present-test-exe", default="")
    parser.add_argument("case", choices=sorted(CASES))
    args = parser.parse_args()
    root = tempfile.mkdtemp(prefix="sk_e2e_")
    try:
        CASES[args.case](args, root)
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        shutil.rmtree(root, ignore_errors=True)
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
