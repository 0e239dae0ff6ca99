#!/usr/bin/env python3
"""tools/run.sh as a newcomer meets it where there is no display: on a checkout
of its own that holds the scripts and the built Windows program but no
sources (so nothing is built) and no wine prefix yet.

1. The first run, with a disc: the prefix is set up in one line, the program
   opens its window on the script's virtual display and runs to its end;
   nothing in the terminal looks like a failure.
2. A path that names no disc: the fatal message once, and status 1.
3. No path and no image to be found: the question for the image's folder
   ends the run, and status 1.

    run_script_test.py --source ROOT --exe SorvuKelm.exe --disc testdisc.cue
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

SCRIPTS = ("run.sh", "wine-env.sh", "install-deps.sh")
FRAMES = 60
MISSING = "Could not find the Sorvu Kelm disc image."
# What a run must not show: wine's first-run and display chatter, ALSA's
# account of a missing sound device, a box that was never there.
NOISE = ("rundll32", "c0000135", "X connection to", "XIO:", "ALSA lib", "message box")


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


def run_script(checkout, cwd, words):
    """run.sh with `words`, no display: its exit status and everything it printed, both streams
    in the order written."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WINEPREFIX")}
    done = subprocess.run(["bash", os.path.join(checkout, "tools", "run.sh")] + words, cwd=cwd, env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
    return done.returncode, done.stdout.decode("utf-8", "replace")


def check(args, root):
    # Four folders deep, so that the image search from the program folder and from the current
    # folder (each with four parent levels) stays inside the temporary root.
    checkout = os.path.join(root, "r1", "r2", "checkout")
    cwd = os.path.join(checkout, "c1", "c2", "c3", "c4")
    os.makedirs(os.path.join(checkout, "tools"))
    os.makedirs(os.path.join(checkout, "build", "win64"))
    os.makedirs(cwd)
    for name in SCRIPTS:
        shutil.copy2(os.path.join(args.source, "tools", name), os.path.join(checkout, "tools", name))
    shutil.copy2(args.exe, os.path.join(checkout, "build", "win64", "SorvuKelm.exe"))

    status, out = run_script(checkout, cwd, ["--no-update", "--interp", "--frames", str(FRAMES), args.disc])
    expect(status == 0, f"a disc and no display: exit status {status}\n{out}")
    expect(out.count("first run: setting up wine") == 1, f"the first run does not say it sets up wine\n{out}")
    expect("renderer: " in out and f"reached {FRAMES} fields, exiting" in out,
           f"the program did not open its window and run to its end\n{out}")
    expect(out.rstrip().splitlines()[-1].startswith("exit status 0 (log: "), f"the last line\n{out}")

    missing = os.path.join(root, "nothing", "game.cue")
    status, wrong = run_script(checkout, cwd, ["--no-update", missing])
    expect(status == 1, f"a wrong path: exit status {status}\n{wrong}")
    expect(wrong.count(MISSING) == 1, f"the fatal message is not there once\n{wrong}")
    expect("setting up wine" not in wrong, f"the second run sets up wine again\n{wrong}")

    status, asked = run_script(checkout, cwd, ["--no-update"])
    expect(status == 1 and "asks in a message box for the folder of the disc image" in asked,
           f"no image: exit status {status}, and the question is not reported\n{asked}")

    for text, words in ((out, "a disc"), (wrong, "a wrong path")):
        for noise in NOISE:
            expect(noise not in text, f"{words}: the terminal shows {noise!r}\n{text}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--disc", required=True)
    args = parser.parse_args()
    root = tempfile.mkdtemp(prefix="sk_run_script_")
    try:
        check(args, root)
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        # A run that timed out leaves wine's server and programs in the checkout's prefix.
        prefix = os.path.join(root, "r1", "r2", "checkout", "build", "wineprefix")
        if os.path.isdir(prefix):
            subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=prefix), timeout=60)
        shutil.rmtree(root, ignore_errors=True)
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
