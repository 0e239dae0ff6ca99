| Forks the napper and waits for it; the test takes a snapshot while both
| are blocked.
|   RES+0x00 status word, +0x04 D0, +0x08 D1 behind F$Wait
        .include "m68k/os9.i"
        .text
start:
        lea     napper(%pc),%a0
        moveq   #0,%d1
        moveq   #0,%d2
        moveq   #0,%d3
        os9     F_FORK
        move.l  #0x12345678,%d1
        os9     F_WAIT
        move.w  %sr,(RES+0x00).l
        move.l  %d0,(RES+0x04).l
        move.l  %d1,(RES+0x08).l
        moveq   #0,%d1
        os9     F_EXIT
napper: .asciz  "napper"
        .even
