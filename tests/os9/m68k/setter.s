| Child: links "Bounds" (any case), sets it to 16, sleeps a tick, sets it to
| 15 and exits.
        .include "m68k/os9.i"
        .text
start:
        lea     name(%pc),%a0
        moveq   #EV_LINK,%d1
        os9     F_EVENT
        move.l  %d0,%d7
        moveq   #16,%d2
        moveq   #EV_SET,%d1
        os9     F_EVENT
        moveq   #1,%d0
        os9     F_SLEEP
        move.l  %d7,%d0
        moveq   #15,%d2
        moveq   #EV_SET,%d1
        os9     F_EVENT
        moveq   #0,%d1
        os9     F_EXIT
name:   .asciz  "Bounds"
        .even
