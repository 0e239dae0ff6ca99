| Child: waits on "pulse" for the range in its parameters {index, minimum,
| maximum}, then stores the phase it saw, D1 and its status word at
| RES + 0x40 + 16 x index.
        .include "m68k/os9.i"
        .text
start:
        movea.l %a5,%a4
        lea     name(%pc),%a0
        moveq   #EV_LINK,%d1
        os9     F_EVENT
        move.l  4(%a4),%d2
        move.l  8(%a4),%d3
        moveq   #EV_WAIT,%d1
        os9     F_EVENT
        move.w  %sr,%d4
        move.l  (%a4),%d5
        lsl.l   #4,%d5
        lea     (RES+0x40).l,%a0
        adda.l  %d5,%a0
        move.l  (RES+0x04).l,(%a0)+
        move.l  %d1,(%a0)+
        move.w  %d4,(%a0)
        moveq   #0,%d1
        os9     F_EXIT
name:   .asciz  "pulse"
        .even
