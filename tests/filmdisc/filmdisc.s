| The film disc's program: plays the interleaved file RT/film PASSES times
| and exits with status 0. Channel 0 (video) goes into a ring of two play
| control lists of 4 sectors each, which the signal handler empties whenever
| one fills, as a game does; channel 1 (XA audio) is set in both the channel
| mask and the audio mask, so it goes to the audio decoder and never into a
| list. The end-to-end test records the audio with --wav; the host
| benchmark runs the whole machine on it.
        .include "tests/os9/m68k/os9.i"
        .equ    SS_PLAY, 0x2D
        .equ    PASSES, 20
        .equ    LIST_FULL_SIGNAL, 0x21
        .equ    PLAY_SIGNAL, 0x55

| The data area (A6): the play control block, the video channel index list,
| the two lists and their buffers (4 form-2 sectors of 2,324 bytes each).
        .equ    PCB, 0x000
        .equ    CIL, 0x040
        .equ    PCLA, 0x080
        .equ    PCLB, 0x0C0
        .equ    BUFA, 0x1000
        .equ    BUFB, 0x4000

        .text
start:
        lea     handler(%pc),%a0
        os9     F_ICPT
        lea     film(%pc),%a0
        moveq   #1,%d0
        os9     I_OPEN
        bcs     fail
        move.w  %d0,%d7
        moveq   #PASSES,%d6
pass:
        move.w  %d7,%d0
        moveq   #0,%d1
        os9     I_SEEK
        bcs     fail

        lea     PCB(%a6),%a0            | the block and the lists start cleared
        moveq   #(PCLB+32-PCB)/4-1,%d0
clear:  clr.l   (%a0)+
        dbra    %d0,clear
        move.w  #PLAY_SIGNAL,PCB+2(%a6)
        move.l  #1000,PCB+4(%a6)        | records: more than the film holds
        move.l  #3,PCB+8(%a6)           | channels 0 and 1
        move.w  #2,PCB+12(%a6)          | channel 1's audio to the decoder
        lea     CIL(%a6),%a0
        move.l  %a0,PCB+14(%a6)
        lea     PCLA(%a6),%a1
        lea     PCLB(%a6),%a2
        move.l  %a1,(%a0)               | channel 0 starts with list A
        move.l  %a2,6(%a1)              | A -> B -> A
        move.l  %a1,6(%a2)
        lea     BUFA(%a6),%a0
        move.l  %a0,10(%a1)
        lea     BUFB(%a6),%a0
        move.l  %a0,10(%a2)
        moveq   #4,%d0
        move.l  %d0,14(%a1)
        move.l  %d0,14(%a2)
        move.w  #LIST_FULL_SIGNAL,4(%a1)
        move.w  #LIST_FULL_SIGNAL,4(%a2)

        move.w  %d7,%d0
        move.w  #SS_PLAY,%d1
        lea     PCB(%a6),%a0
        os9     I_SETSTT
        bcs     fail
wait:   btst    #0,PCB(%a6)
        bne.s   played
        moveq   #0,%d0
        os9     F_SLEEP
        bra.s   wait
played: subq.l  #1,%d6
        bne     pass
        moveq   #0,%d1
        os9     F_EXIT
fail:   moveq   #1,%d1
        os9     F_EXIT

| A full list is emptied: both lists' full bits and fill counts cleared.
handler:
        cmpi.w  #LIST_FULL_SIGNAL,%d1
        bne.s   1f
        clr.b   PCLA(%a6)
        clr.l   PCLA+24(%a6)
        clr.b   PCLB(%a6)
        clr.l   PCLB+24(%a6)
1:      os9     F_RTE

film:   .asciz  "RT/film"
        .even
