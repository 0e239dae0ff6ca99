| A play whose lists are never emptied: channel 0 of RT/film goes into a ring
| of two one-sector lists (A -> B -> A, signal 0x21 when full) whose full bits
| the program never clears. The third sector finds list A still full: the
| play ends with error 244, the block's status bits 0 and 7, and its old
| signal 0x55 sent. The program sleeps until the finished bit is set.
|   RES+0x10 I$Open   RES+0x20 SS_Play   RES+0x100 the block
|   RES+0x140 the index list   RES+0x1C0 list A   RES+0x1E0 list B
|   RES+0x4000, RES+0x8000 their buffers   RES+0x200 the signal log
        .include "m68k/audio.i"
        .equ    SS_PLAY, 0x2D
        .equ    PCB, RES+0x100
        .equ    CIL, RES+0x140
        .equ    PCLA, RES+0x1C0
        .equ    PCLB, RES+0x1E0

        .macro  one_sector_list pcl next buf
        clr.l   (\pcl).l
        move.w  #0x21,(\pcl+4).l
        move.l  #\next,(\pcl+6).l
        move.l  #\buf,(\pcl+10).l
        move.l  #1,(\pcl+14).l
        clr.l   (\pcl+24).l
        .endm

        .text
start:
        move.l  #RES+0x200,(RES).l
        lea     handler(%pc),%a0
        os9     F_ICPT
        lea     film(%pc),%a0
        moveq   #1,%d0
        os9     I_OPEN
        rec     0x10
        move.w  %d0,%d7

        move.l  #0x00000055,(PCB).l     | status, submode, signal 0x55
        move.l  #1000,(PCB+4).l         | records: more than the film holds
        move.l  #1,(PCB+8).l            | channel 0
        move.w  #0,(PCB+12).l
        move.l  #CIL,(PCB+14).l
        clr.l   (PCB+18).l
        clr.l   (PCB+22).l
        move.l  #PCLA,(CIL).l
        one_sector_list PCLA, PCLB, RES+0x4000
        one_sector_list PCLB, PCLA, RES+0x8000

        move.w  %d7,%d0
        move.w  #SS_PLAY,%d1
        lea     (PCB).l,%a0
        os9     I_SETSTT
        rec     0x20
wait:
        btst    #0,(PCB).l
        bne.s   done
        moveq   #0,%d0
        os9     F_SLEEP
        bra.s   wait
done:
        moveq   #0,%d1
        os9     F_EXIT

        audio_handler
film:   .asciz  "RT/film"
        .even
