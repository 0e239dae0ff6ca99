| A cyclic alarm (F$Alarm 2, signal 9, D3 = 0x80000100: 256/256 second);
| the handler logs the tick count of F$Time (log at RES + 0x10, next free
| address at RES). After three signals the alarm is deleted.
|   RES+0x04 the alarm id
        .include "m68k/os9.i"
        .text
start:
        move.l  #RES+0x10,(RES).l
        lea     handler(%pc),%a0
        os9     F_ICPT
        moveq   #2,%d1
        moveq   #9,%d2
        move.l  #0x80000100,%d3
        os9     F_ALARM
        move.l  %d0,(RES+0x04).l
1:      moveq   #0,%d0
        os9     F_SLEEP
        cmpi.l  #RES+0x10+4*3,(RES).l
        bne.s   1b
        move.l  (RES+0x04).l,%d0
        moveq   #0,%d1
        os9     F_ALARM
        moveq   #0,%d1
        os9     F_EXIT

handler:
        os9     F_TIME
        movea.l (RES).l,%a0
        move.l  %d3,(%a0)+
        move.l  %a0,(RES).l
        os9     F_RTE
