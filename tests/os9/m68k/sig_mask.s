| Signals held by the mask. A signal sent to itself from inside a handler
| waits: until F$SigMask 0 (delivered at once there), or after F$RTE until
| the next slice end. Each step appends a long word to the log at RES + 4
| (RES holds the next free address):
|   signals 1-4 as the handler sees them; 0xA, 0xB, 0xE from the handlers,
|   0xC, 0xD from the main program.
        .include "m68k/os9.i"
        .text
start:
        move.l  #RES+4,(RES).l
        lea     handler(%pc),%a0
        os9     F_ICPT
        moveq   #0,%d0
        moveq   #1,%d1
        os9     F_SEND                  | handler(1) runs at once
        moveq   #0x0C,%d1
        bsr.s   log
        moveq   #0,%d0
        moveq   #3,%d1
        os9     F_SEND                  | handler(3) runs at once and sends 4
        moveq   #0x0D,%d1
        bsr.s   log
1:      cmpi.l  #RES+4+4*9,(RES).l      | until 4 has come (at a slice end)
        bne.s   1b
        moveq   #0,%d1
        os9     F_EXIT

| Appends D1 to the log; keeps every register.
log:    move.l  %a0,-(%sp)
        movea.l (RES).l,%a0
        move.l  %d1,(%a0)+
        move.l  %a0,(RES).l
        movea.l (%sp)+,%a0
        rts

handler:
        bsr.s   log
        cmpi.l  #1,%d1
        beq.s   first
        cmpi.l  #3,%d1
        beq.s   third
        os9     F_RTE
first:  moveq   #0,%d0
        moveq   #2,%d1
        os9     F_SEND                  | mask 1: only queued
        moveq   #0x0A,%d1
        bsr.s   log
        moveq   #0,%d1
        os9     F_SIGMASK               | mask 0: handler(2) runs here
        moveq   #0x0B,%d1
        bsr.s   log
        os9     F_RTE
third:  moveq   #0,%d0
        moveq   #4,%d1
        os9     F_SEND                  | only queued
        moveq   #0x0E,%d1
        bsr.s   log
        os9     F_RTE
