| Three maps sent out while the first plays: the second is queued, then
| pushed out of the queue by the third and completed unplayed; the third
| follows the first. Each has a status block at RES + 0x80 + 4 x n with
| signal 0x50 + n; the program sleeps until all three signals arrived.
|   RES+0x10, +0x14, +0x18: the map ids
|   RES+0x20 the second map's status word right after the third SM_Out
        .include "m68k/audio.i"
        .text
start:
        audio_start
        lea     (RES+0x10).l,%a2
        lea     groups(%pc),%a3
        moveq   #2,%d5
create: moveq   #0,%d3
        move.w  (%a3)+,%d4
        audio   I_SETSTT, SS_SM, SM_CREAT
        move.l  %d0,(%a2)+
        dbra    %d5,create

        lea     (RES+0x10).l,%a2
        lea     (RES+0x84).l,%a0
        moveq   #0x51,%d5
        moveq   #2,%d6
out:    move.w  #0xFFFF,(%a0)
        move.w  %d5,2(%a0)
        move.l  (%a2)+,%d3
        move.l  %a0,-(%a7)
        audio   I_SETSTT, SS_SM, SM_OUT
        movea.l (%a7)+,%a0
        addq.l  #4,%a0
        addq.w  #1,%d5
        dbra    %d6,out
        move.w  (RES+0x88).l,(RES+0x20).l

wait:   cmpi.l  #RES+0x20C,(RES).l
        beq.s   done
        moveq   #0,%d0
        os9     F_SLEEP
        bra.s   wait
done:   moveq   #0,%d1
        os9     F_EXIT

groups: .word   10, 1, 2
        audio_handler
