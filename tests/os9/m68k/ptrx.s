| A driver extension for the tests, loaded into the guest heap. It keeps
| its state at X (m68k/ext.i) and answers through the caller's register
| image at A5: D0 at +0, D1 at +4, D2 at +8, D3 at +12, D4 at +16,
| D5 at +20, A0 at +32.
        .include "m68k/os9.i"
        .include "m68k/ext.i"
        .text
table:  .word   init-table, setstat-table, getstat-table, term-table
        .word   count-table, burn-table, renew-table, spin-table

| Counts its runs, notes D0 and A1, creates a cyclic system alarm
| (D2 = X_INIT_D2) for `tick` and answers X_INIT_ERR when it is not 0;
| never returns when X_INIT_SPIN is not 0.
init:   addq.l  #1,(X_INITS).l
        tst.l   (X_INIT_SPIN).l
        bne.w   spin
        move.l  %d0,(X_PATH).l
        move.l  %a1,(X_AREA).l
        lea     tick(%pc),%a0
        move.l  %a0,(X_BLOCK+B_ROUTINE).l
        move.w  #0x2000,(X_BLOCK+B_SR).l
        lea     (X_BLOCK).l,%a0
        moveq   #0,%d0
        moveq   #2,%d1
        move.l  (X_INIT_D2).l,%d2
        os9     F_ALARM
        bcs.s   1f
        move.l  %d0,(X_ALARM_ID).l
        move.l  (X_INIT_ERR).l,%d1
        beq.s   1f
        ori.b   #1,%ccr
1:      rts

tick:   addq.l  #1,(X_TICKS).l
term:   rts

| SetStat, by the caller's D2.w.
setstat:
        move.w  10(%a5),%d4
        cmpi.w  #0x4200,%d4
        beq.w   ss_echo
        cmpi.w  #0x4201,%d4
        beq.w   ss_fail
        cmpi.w  #0x4202,%d4
        beq.w   ss_alarm
        cmpi.w  #0x4203,%d4
        beq.w   ss_delete
        cmpi.w  #0x4204,%d4
        beq.w   ss_set
        cmpi.w  #0x4205,%d4
        beq.w   ss_get
        cmpi.w  #0x4210,%d4
        beq.w   ss_nest
        cmpi.w  #0x4211,%d4
        beq.w   ss_block
        cmpi.w  #0x4212,%d4
        beq.w   spin
        cmpi.w  #0x4213,%d4
        beq.w   ss_mark
        move.l  0x46(%a2),%a0           | everything else: the real driver
        jmp     (%a0)

ss_echo:                                | D0 := D3 + 1
        move.l  12(%a5),%d0
        addq.l  #1,%d0
        move.l  %d0,(%a5)
        rts
ss_fail:                                | error 0xF0
        move.w  #0xF0,%d1
        ori.b   #1,%ccr
        rts
ss_alarm:                               | system alarm (D2 = D3, A0) -> D0 id
        moveq   #2,%d1
        move.l  12(%a5),%d2
        move.l  32(%a5),%a0
        os9     F_ALARM
        bcs.s   1f
        move.l  %d0,(%a5)
1:      rts
ss_delete:                              | delete the alarm D3 (0: all)
        moveq   #0,%d1
        move.l  12(%a5),%d0
        os9     F_ALARM
        rts
ss_set: move.l  0x46(%a2),%a0           | the driver's SetStat: D1 = D3,
        bra.s   1f                      | D2 = D4, D3 = D5; D0, D1 back
ss_get: move.l  0x4A(%a2),%a0
1:      move.l  12(%a5),%d1
        move.l  16(%a5),%d2
        move.l  20(%a5),%d3
        jsr     (%a0)
        bcs.s   2f
        movem.l %d0-%d1,(%a5)
2:      rts
ss_nest:                                | again on the same path, X_NEST times
        addq.l  #1,(X_NESTED).l
        tst.l   (X_NEST).l
        beq.s   1f
        subq.l  #1,(X_NEST).l
        move.l  #0x4210,%d2
        os9     I_SETSTT
1:      rts
ss_block:                               | sleeps: a wait inside a kernel call
        moveq   #0,%d0
        os9     F_SLEEP
        rts
ss_mark:
        move.l  #0x4213,(%a5)
        rts

| GetStat: 0x4200 answers D2 = 0x600D, everything else goes to the driver.
getstat:
        cmpi.w  #0x4200,10(%a5)
        bne.s   1f
        move.l  #0x600D,8(%a5)
        rts
1:      move.l  0x4A(%a2),%a0
        jmp     (%a0)

| Alarm routines (A3 = their register block).
count:  addq.l  #1,B_RUNS(%a3)
        rts
burn:   move.w  #999,%d0                | 1,000 rounds
1:      dbra    %d0,1b
        addq.l  #1,B_RUNS(%a3)
        moveq   #-1,%d1                 | registers and flags the caller
        move.l  %d1,%a2                 | must get back unchanged
        move.l  %d1,%d7
        ori.b   #0x1F,%ccr
        rts
spin:   bra.s   spin                    | never returns
renew:  moveq   #0,%d1                  | deletes itself and makes a new one
        move.l  B_ID(%a3),%d0
        os9     F_ALARM
        moveq   #2,%d1
        moveq   #0,%d2
        move.l  %a3,%a0
        os9     F_ALARM
        bcs.s   1f
        move.l  %d0,B_ID(%a3)
        addq.l  #1,B_RUNS(%a3)
1:      rts
