| Child: waits on line_event for [1, 1] in a loop, counting at RES+0x08.
        .include "m68k/os9.i"
        .text
start:
        lea     (RES+0x08).l,%a4
        lea     name(%pc),%a0
        moveq   #EV_LINK,%d1
        os9     F_EVENT
        move.l  %d0,%d7
1:      move.l  %d7,%d0
        moveq   #1,%d2
        moveq   #1,%d3
        moveq   #EV_WAIT,%d1
        os9     F_EVENT
        addq.l  #1,(%a4)
        bra.s   1b
name:   .asciz  "line_event"
        .even
