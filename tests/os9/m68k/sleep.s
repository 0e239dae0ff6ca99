| Sleeps five ticks, then exits with status 0x40 + D0 as F$Sleep left it.
        .include "m68k/os9.i"
        .text
start:
        moveq   #5,%d0
        os9     F_SLEEP
        move.l  %d0,%d1
        add.w   #0x40,%d1
        os9     F_EXIT
