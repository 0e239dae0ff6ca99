| Four "waiter" children wait on "pulse" (value 100) for [1, 5], [3, 3],
| [2, 4] and [4, 9]. Phase 1: Ev$Pulse 3 marks the first of them only;
| phase 2: Ev$Pulse 3 with bit 15 marks every one left whose range holds 3;
| phase 3: Ev$Set 5 releases the last. The phase is at RES+0x04; the value
| after both pulses at RES+0x08.
        .include "m68k/os9.i"
        .text
start:
        lea     name(%pc),%a0
        moveq   #100,%d0
        moveq   #0,%d2
        moveq   #0,%d3
        moveq   #EV_CREAT,%d1
        os9     F_EVENT
        move.l  %d0,%d7
        lea     params(%pc),%a4
        moveq   #3,%d6
1:      movea.l %a4,%a1
        lea     waiter(%pc),%a0
        moveq   #0,%d1
        moveq   #12,%d2
        moveq   #0,%d3
        os9     F_FORK
        lea     12(%a4),%a4
        dbra    %d6,1b
        moveq   #1,%d0
        os9     F_SLEEP                 | every waiter blocks

        move.l  #1,(RES+0x04).l
        move.l  %d7,%d0
        moveq   #3,%d2
        moveq   #EV_PULSE,%d1
        os9     F_EVENT
        moveq   #1,%d0
        os9     F_SLEEP

        move.l  #2,(RES+0x04).l
        move.l  %d7,%d0
        moveq   #3,%d2
        move.l  #EV_ALL+EV_PULSE,%d1
        os9     F_EVENT
        moveq   #1,%d0
        os9     F_SLEEP
        move.l  %d7,%d0
        moveq   #EV_READ,%d1
        os9     F_EVENT
        move.l  %d1,(RES+0x08).l

        move.l  #3,(RES+0x04).l
        move.l  %d7,%d0
        moveq   #5,%d2
        moveq   #EV_SET,%d1
        os9     F_EVENT
        moveq   #1,%d0
        os9     F_SLEEP
        moveq   #0,%d1
        os9     F_EXIT

params: | index, minimum, maximum
        .long   0, 1, 5
        .long   1, 3, 3
        .long   2, 2, 4
        .long   3, 4, 9
name:   .asciz  "pulse"
waiter: .asciz  "waiter"
        .even
