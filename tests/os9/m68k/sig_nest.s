| A cyclic alarm sends signal 9 every 5 ticks; the handler counts its depth
| at RES and sleeps, which clears the mask, so every signal nests a further
| context.
        .include "m68k/os9.i"
        .text
start:
        lea     handler(%pc),%a0
        os9     F_ICPT
        moveq   #2,%d1                  | cyclic
        moveq   #9,%d2
        moveq   #5,%d3
        os9     F_ALARM
1:      moveq   #0,%d0
        os9     F_SLEEP
        bra.s   1b

handler:
        addq.l  #1,(RES).l
        moveq   #0,%d0
        os9     F_SLEEP
        os9     F_RTE
