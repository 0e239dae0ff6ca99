| A second SS_Play while one is running: the program starts a play of RT/film
| with block 1 (signal 0x55) and at once another with block 2 (signal 0x66),
| both on channel 0 with 3 records, each with a list of its own, then sleeps
| until block 2's finished bit is set. The second play replaces the first:
| every signal and sector belongs to block 2.
|   RES+0x10 I$Open   RES+0x20 SS_Play 1   RES+0x30 SS_Play 2
|   RES+0x100 block 1, its index list at RES+0x140, its list at RES+0x1C0
|   RES+0x300 block 2, its index list at RES+0x340, its list at RES+0x3C0
|   RES+0x4000, RES+0x8000 the two lists' buffers (8 sectors each)
|   RES+0x200 the signal log
        .include "m68k/play.i"

        .text
start:
        play_open

        play_block RES+0x100, 0x55, 3, RES+0x140, RES+0x1C0
        play_list RES+0x1C0, 0, RES+0x4000, 8
        play_block RES+0x300, 0x66, 3, RES+0x340, RES+0x3C0
        play_list RES+0x3C0, 0, RES+0x8000, 8
        play_start RES+0x100, 0x20
        play_start RES+0x300, 0x30
        play_wait_and_exit RES+0x300
