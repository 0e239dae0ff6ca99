| Signals from the child "sender" end an F$Wait and an Ev$Wait; the handler
| logs each signal (log at RES + 4, next free address at RES) after the
| wait has ended.
|   RES+0x40 status word, +0x44 D0, +0x48 D1 behind F$Wait
|   RES+0x4C the event's id
|   RES+0x50 status word, +0x54 D1 behind Ev$Wait, +0x58 the value afterwards
|   RES+0x5C D0 of the last F$Wait (the sender's pid)
        .include "m68k/os9.i"
        .text
start:
        move.l  #RES+4,(RES).l
        lea     handler(%pc),%a0
        os9     F_ICPT
        lea     sender(%pc),%a0
        moveq   #0,%d1
        moveq   #0,%d2
        moveq   #0,%d3
        os9     F_FORK
        move.l  #0x5555,%d0
        move.l  #0x12345678,%d1
        os9     F_WAIT                  | the child runs on: ended by signal 0x21
        move.w  %sr,(RES+0x40).l
        move.l  %d0,(RES+0x44).l
        move.l  %d1,(RES+0x48).l

        suba.l  %a0,%a0                 | unnamed, value 0, wait increment 7
        moveq   #0,%d0
        moveq   #7,%d2
        moveq   #0,%d3
        moveq   #EV_CREAT,%d1
        os9     F_EVENT
        move.l  %d0,(RES+0x4C).l
        moveq   #5,%d2
        moveq   #5,%d3
        moveq   #EV_WAIT,%d1
        os9     F_EVENT                 | 0 is outside [5, 5]: ended by signal 0x22
        move.w  %sr,(RES+0x50).l
        move.l  %d1,(RES+0x54).l
        move.l  (RES+0x4C).l,%d0
        moveq   #EV_READ,%d1
        os9     F_EVENT
        move.l  %d1,(RES+0x58).l

        os9     F_WAIT
        move.l  %d0,(RES+0x5C).l
        moveq   #0,%d1
        os9     F_EXIT

handler:
        movea.l (RES).l,%a0
        move.l  %d1,(%a0)+
        move.l  %a0,(RES).l
        os9     F_RTE

sender: .asciz  "sender"
        .even
