| Process 1 and the child "liner" each wait on line_event for [1, 1] in a
| loop and count their releases at RES+0x04 (process 1) and RES+0x08.
        .include "m68k/os9.i"
        .text
start:
        lea     liner(%pc),%a0
        moveq   #0,%d1
        moveq   #0,%d2
        moveq   #0,%d3
        os9     F_FORK
        lea     (RES+0x04).l,%a4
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
liner:  .asciz  "liner"
        .even
