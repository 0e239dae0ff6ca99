| Ev$WaitR on the event "bounds" (value 5, wait increment 100): with D2 = 1,
| D3 = 10 it waits for [6, 15]; the child "setter" sets 16, then 15. Then
| D2 = 0, D3 = 5 on 115 is satisfied at once at the lower bound.
|   RES+0x00 status word, +0x04 D1, +0x08 D2, +0x0C D3, +0x10 value after
|   RES+0x14 status word, +0x18 D1, +0x1C D2, +0x20 D3, +0x24 value after
        .include "m68k/os9.i"
        .text
start:
        lea     name(%pc),%a0
        moveq   #5,%d0
        moveq   #100,%d2
        moveq   #1,%d3
        moveq   #EV_CREAT,%d1
        os9     F_EVENT
        move.l  %d0,%d7
        lea     setter(%pc),%a0
        moveq   #0,%d1
        moveq   #0,%d2
        moveq   #0,%d3
        os9     F_FORK

        move.l  %d7,%d0
        moveq   #1,%d2
        moveq   #10,%d3
        moveq   #EV_WAITR,%d1
        os9     F_EVENT
        move.w  %sr,(RES+0x00).l
        movem.l %d1-%d3,(RES+0x04).l
        move.l  %d7,%d0
        moveq   #EV_READ,%d1
        os9     F_EVENT
        move.l  %d1,(RES+0x10).l

        move.l  %d7,%d0
        moveq   #0,%d2
        moveq   #5,%d3
        moveq   #EV_WAITR,%d1
        os9     F_EVENT
        move.w  %sr,(RES+0x14).l
        movem.l %d1-%d3,(RES+0x18).l
        move.l  %d7,%d0
        moveq   #EV_READ,%d1
        os9     F_EVENT
        move.l  %d1,(RES+0x24).l
        moveq   #0,%d1
        os9     F_EXIT

name:   .asciz  "bounds"
setter: .asciz  "setter"
        .even
