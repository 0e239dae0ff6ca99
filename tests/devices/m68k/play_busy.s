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
        .include "m68k/audio.i"
        .equ    SS_PLAY, 0x2D

| One play control block at \pcb, its index list at \pcb+0x40 and its list
| at \pcb+0xC0 with an 8-sector buffer at \buf: channel 0, 3 records.
        .macro  play_records pcb buf signal
        move.l  #\signal,(\pcb).l       | status, submode, signal
        move.l  #3,(\pcb+4).l
        move.l  #1,(\pcb+8).l
        move.w  #0,(\pcb+12).l
        move.l  #\pcb+0x40,(\pcb+14).l
        clr.l   (\pcb+18).l
        clr.l   (\pcb+22).l
        move.l  #\pcb+0xC0,(\pcb+0x40).l
        clr.l   (\pcb+0xC0).l
        move.w  #0x21,(\pcb+0xC4).l
        clr.l   (\pcb+0xC6).l
        move.l  #\buf,(\pcb+0xCA).l
        move.l  #8,(\pcb+0xCE).l
        clr.l   (\pcb+0xD8).l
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

        play_records RES+0x100, RES+0x4000, 0x55
        play_records RES+0x300, RES+0x8000, 0x66
        move.w  %d7,%d0
        move.w  #SS_PLAY,%d1
        lea     (RES+0x100).l,%a0
        os9     I_SETSTT
        rec     0x20
        move.w  %d7,%d0
        move.w  #SS_PLAY,%d1
        lea     (RES+0x300).l,%a0
        os9     I_SETSTT
        rec     0x30
wait:
        btst    #0,(RES+0x300).l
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
