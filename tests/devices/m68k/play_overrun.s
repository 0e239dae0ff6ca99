| A play whose lists are never emptied: channel 0 of RT/film goes into a ring
| of two one-sector lists (A -> B -> A, signal 0x21 when full) whose full bits
| the program never clears. The third sector finds list A still full: the
| play ends with error 244, the block's status bits 0 and 7, and its old
| signal 0x55 sent. The program sleeps until the finished bit is set.
|   RES+0x10 I$Open   RES+0x20 SS_Play   RES+0x100 the block
|   RES+0x140 the index list   RES+0x1C0 list A   RES+0x1E0 list B
|   RES+0x4000, RES+0x8000 their buffers   RES+0x200 the signal log
        .include "m68k/play.i"
        .equ    PCB, RES+0x100
        .equ    CIL, RES+0x140
        .equ    PCLA, RES+0x1C0
        .equ    PCLB, RES+0x1E0

        .text
start:
        play_open

        play_block PCB, 0x55, 1000, CIL, PCLA  | more records than the film holds
        play_list PCLA, PCLB, RES+0x4000, 1
        play_list PCLB, PCLA, RES+0x8000, 1

        play_start PCB, 0x20
        play_wait_and_exit PCB
