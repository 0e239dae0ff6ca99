| A play of the interleaved file RT/film from the guest's side: the program
| builds its play control block, one channel index list and one play control
| list, starts SS_Play on channel 0 with 3 records and sleeps until the
| block's finished bit is set; every signal is logged by the handler.
|   RES+0x10 I$Open of RT/film     RES+0x20 SS_Play
|   RES+0x100 the block   RES+0x140 the video index list   RES+0x1C0 the list
|   RES+0x4000 the list's buffer (8 sectors)   RES+0x200 the signal log
        .include "m68k/play.i"
        .equ    PCB, RES+0x100
        .equ    CIL, RES+0x140
        .equ    PCL, RES+0x1C0
        .equ    BUF, RES+0x4000
        .text
start:
        play_open

        move.l  #0xFFFF0055,(PCB).l     | status, submode, signal 0x55
        move.l  #3,(PCB+4).l            | records
        move.l  #1,(PCB+8).l            | channel 0
        move.w  #0,(PCB+12).l           | no audio to the decoder
        move.l  #CIL,(PCB+14).l
        clr.l   (PCB+18).l
        clr.l   (PCB+22).l
        move.l  #PCL,(CIL).l
        move.l  #0x00000000,(PCL).l     | control, submode, coding
        move.w  #0x21,(PCL+4).l         | signal when full (never: 8 sectors)
        clr.l   (PCL+6).l
        move.l  #BUF,(PCL+10).l
        move.l  #8,(PCL+14).l
        clr.l   (PCL+24).l

        play_start PCB, 0x20
        play_wait_and_exit PCB
