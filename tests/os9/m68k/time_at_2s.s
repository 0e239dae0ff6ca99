| A one-shot alarm 200 ticks (two seconds) away wakes the sleeping program
| (no handler: the signal only wakes it); then F$Time.
|   RES+0x00 D0-D3 of F$Time, RES+0x10 status word
        .include "m68k/os9.i"
        .text
start:
        moveq   #1,%d1
        moveq   #5,%d2
        move.l  #200,%d3
        os9     F_ALARM
        moveq   #0,%d0
        os9     F_SLEEP
        os9     F_TIME
        movem.l %d0-%d3,(RES).l
        move.w  %sr,(RES+0x10).l
        moveq   #0,%d1
        os9     F_EXIT
