#!/usr/bin/env python3
"""A model of --fuzz's random input, written from its description on its own:
prints the choice of every host frame for a few seeds, one line each:
"seed frame dx dy button1 button2". The input tests compare the program's
generator with it.

    random_input_model.py OUTPUT
"""
import sys

SEEDS = (1, 12345, -7, 0x7FFFFFFF, -0x80000000)
FRAMES = 400


def choices(seed, frames):
    state, hold, last = 0, 0, (0, 0, 0, 0)
    for _ in range(frames):
        if state == 0:
            state = (1 - seed * 0x61C8864F) % 2**32
        hold -= 1
        if hold <= 0:
            state = (state * 1103515245 + 12345) % 2**32
            r = state >> 8
            hold = r % 40 + 2
            d = (r >> 6) % 9
            last = ((d % 3) * 6 - 6, (d // 3) * 6 - 6,
                    1 if (r >> 10) & 3 == 0 else 0,
                    1 if (r >> 13) % 6 == 0 else 0)
        yield last


def main():
    with open(sys.argv[1], "w") as out:
        for seed in SEEDS:
            for frame, c in enumerate(choices(seed, FRAMES)):
                out.write(f"{seed} {frame} {c[0]} {c[1]} {c[2]} {c[3]}\n")


if __name__ == "__main__":
    main()
