| Our reading of the driver extension at the start of CMDS/cdi_bp
| (0xF003C-0xF0FFF): the entry-offset table, init, the GetStat entry, the
| function table, the call-throughs, the function routines, the record list,
| posting, the alarm create and delete, the field alarm and the zone and
| recording routines. The SetStat entry is not
| read either: with the refusals it must make it does not fit between
| 0xF0126 and 0xF0164, so it is tested on the real kernel only.
        .set    BASE, 0xF003C
        .include "../guest/listings/bench.i"

        .macro  sys code
        trap    #0
        .word   \code
        .endm

        .set    SS_GC, 0x52
        .set    SS_DC, 0x56
        .set    SS_PT, 0x59

        at 0xf003c                      | ExtEntryTable
        .word   0xf00b4-0xf003c, 0xf0126-0xf003c, 0xf0164-0xf003c, 0x2329
        skip_to 0xf00b4

        at 0xf00b4                      | init
        movem.l %d0/%a0-%a1/%a3,-(%sp)
        lea     82(%a2),%a3
        cmpi.w  #0xBEEF,(%a3)
        beq.s   L0xf0110
        at 0xf00c2
        move.l  %a2,-(%sp)
        move.l  #0x90,%d0
        moveq   #0,%d1
        sys     0x5C                    | F$SRqCMem
        at 0xf00d0
        movea.l %a2,%a0
        movea.l (%sp)+,%a2
        bcs.s   L0xf0116
        at 0xf00d6
        move.l  %a0,40(%a3)
        lea     24(%a0),%a1
        move.l  %a1,44(%a3)
        lea     48(%a0),%a1
        move.l  %a1,48(%a3)
        lea     72(%a0),%a1
        move.l  %a1,8(%a3)
        move.w  #0xBEEF,(%a3)
        clr.w   2(%a3)
        clr.l   4(%a3)
        clr.l   16(%a3)
        clr.l   20(%a3)
        clr.l   24(%a3)
        move.w  #0x1323,52(%a3)
        at 0xf0110
        movem.l (%sp)+,%d0/%a0-%a1/%a3
        rts
        at 0xf0116
        movem.l (%sp)+,%d0/%a0-%a1/%a3
        rts
        skip_to 0xf0164

        at 0xf0164                      | GetStat entry
        move.l  74(%a2),-(%sp)
        rts

        at 0xf016a                      | 0x420C: detach the calling path's record
        movem.l %d0/%a0/%a3,-(%sp)
        movea.l 34(%a1),%a3
        move.l  %a3,%d0
        bne.s   L0xf017a
        at 0xf0176
        lea     82(%a2),%a3
        at 0xf017a
        bsr.w   L0xf0492
        at 0xf017e
        movem.l (%sp)+,%d0/%a0/%a3
        rts
        skip_to 0xf0188

        at 0xf0188                      | ExtFunctionTable, codes 0x4200-0x4212
        .word   0xf0636-0xf0188, 0xf062c-0xf0188, 0xf01b4-0xf0188, 0xf04f6-0xf0188
        .word   0xf02c4-0xf0188, 0xf01fe-0xf0188, 0xf016a-0xf0188, 0xf0210-0xf0188
        .word   0xf03d6-0xf0188, 0xf021a-0xf0188

        at 0xf019c                      | call-throughs: current caller, SetStat
        movem.l %a0-%a2/%a4-%a6,-(%sp)
        movea.l 40(%a3),%a0
        movem.l (%a0),%d0/%a1-%a2/%a4-%a6
        movea.l 70(%a2),%a0
        at 0xf01ac
        jsr     (%a0)
        at 0xf01ae
        movem.l (%sp)+,%a0-%a2/%a4-%a6
        rts
        at 0xf01b4                      | current caller, GetStat
        movem.l %a0-%a2/%a4-%a6,-(%sp)
        movea.l 40(%a3),%a0
        movem.l (%a0),%d0/%a1-%a2/%a4-%a6
        movea.l 74(%a2),%a0
        bra.s   L0xf01ac
        at 0xf01c6                      | pointer path, SetStat
        movem.l %a1-%a6,-(%sp)
        movea.l 44(%a3),%a3
        movem.l (%a3),%d0/%a1-%a2/%a4-%a6
        at 0xf01d2
        movea.l 70(%a2),%a3
        at 0xf01d6
        jsr     (%a3)
        at 0xf01d8
        movem.l (%sp)+,%a1-%a6
        rts
        at 0xf01de                      | pointer path, GetStat
        movem.l %a1-%a6,-(%sp)
        movea.l 44(%a3),%a3
        movem.l (%a3),%d0/%a1-%a2/%a4-%a6
        movea.l 74(%a2),%a3
        bra.s   L0xf01d6
        at 0xf01f0                      | cursor path, SetStat
        movem.l %a1-%a6,-(%sp)
        movea.l 48(%a3),%a3
        movem.l (%a3),%d0/%a1-%a2/%a4-%a6
        bra.s   L0xf01d2
        at 0xf01fe                      | cursor path, GetStat
        movem.l %a1-%a6,-(%sp)
        movea.l 48(%a3),%a3
        movem.l (%a3),%d0/%a1-%a2/%a4-%a6
        movea.l 74(%a2),%a3
        bra.s   L0xf01d6

        at 0xf0210                      | answer 0x005D
        lea     0xf005d,%a0
        move.w  %a0,(%a5)
        rts
        skip_to 0xf021a
        at 0xf021a                      | answer the identity word
        move.w  52(%a3),(%a5)
        rts
        skip_to 0xf0222

        at 0xf0222                      | configure the real driver for the current record
        movem.l %d2-%d4/%a0-%a1,-(%sp)
        movea.l 32(%a5),%a1
        cmpa.l  16(%a3),%a1
        bne.s   cf_ok
cf_bits:
        moveq   #0,%d3
        btst    #3,1(%a1)
        beq.s   cf_ptr
cf_modes:
        moveq   #SS_DC,%d1
        moveq   #0x0F,%d2
        moveq   #4,%d3
        and.b   1(%a1),%d3
        lsr.w   #2,%d3
        bsr.w   L0xf019c
cf_r1:  bcs.s   cf_out
cf_m2:  moveq   #SS_DC,%d1
        moveq   #0x13,%d2
        moveq   #2,%d3
        and.b   1(%a1),%d3
        lsr.w   #1,%d3
        bsr.w   L0xf019c
cf_r2:  bcs.s   cf_out
cf_d3:  move.l  %d0,%d3
        move.w  6(%a1),%d3
cf_ptr: tst.l   46(%a1)
        beq.s   cf_exec
cf_pt:  moveq   #SS_PT,%d1
        moveq   #4,%d2
        bsr.w   L0xf01c6
cf_r3:  bcs.s   cf_out
cf_gc:  moveq   #SS_GC,%d1
        moveq   #6,%d2
        bsr.w   L0xf01f0
cf_r4:  bcs.s   cf_out
cf_exec:
        moveq   #SS_DC,%d1
        moveq   #0x0E,%d2
        move.w  2(%a1),%d3
        move.w  4(%a1),%d4
        bsr.w   L0xf019c
cf_r5:  bcs.s   cf_out
cf_alarm:
        bsr.w   L0xf05a6
cf_r6:  bcs.s   cf_out
cf_ok:  andi.b  #0xFE,%ccr
cf_out: movem.l (%sp)+,%d2-%d4/%a0-%a1
        rts
        skip_to 0xf02c4

        at 0xf02c4                      | 0x4208: make a record current
        movem.l %d2-%d3/%a1-%a3,-(%sp)
        move.l  %a1,%d3
        movea.l 32(%a5),%a2
        cmpa.l  16(%a3),%a2
        bne.s   mc_old
mc_same:
        btst    #0,1(%a2)
        bne.s   mc_ok
mc_old: movea.l 16(%a3),%a0
        move.l  %a0,%d2
        beq.s   mc_take
mc_check:
        bsr.w   L0xf0500
mc_r1:  bcc.s   mc_off
mc_drop:
        bsr.w   L0xf0552
mc_r2:  bra.s   mc_take
mc_off: bsr.w   L0xf03e6
mc_r3:  movea.l 16(%a3),%a0
        move.l  %a0,%d2
        beq.s   mc_take
mc_push:
        move.l  %a2,18(%a0)
        move.l  %a0,14(%a2)
mc_take:
        move.l  %a2,16(%a3)
        movea.l 86(%a2),%a0
        move.l  %a0,20(%a3)
        move.l  704(%a0),24(%a3)
        bset    #0,1(%a2)
        move.l  %d3,10(%a2)
        movea.l 14(%a2),%a0
        move.l  %a0,%d2
        beq.s   mc_cfg
mc_cover:
        bsr.w   L0xf0364
mc_r4:  bcs.s   mc_out
mc_cfg: bsr.w   L0xf0222
mc_r5:  bcs.s   mc_out
mc_new: movea.l %a2,%a0
        bsr.w   L0xf034e
mc_r6:  bcs.s   mc_out
mc_ok:  andi.b  #0xFE,%ccr
mc_out: movem.l (%sp)+,%d2-%d3/%a1-%a3
        rts
        skip_to 0xf034e

        at 0xf034e                      | post 0xFE010000
        movem.l %a1/%a6,-(%sp)
        move.l  22(%a0),%d1
        beq.s   po_none
        at 0xf0358
        move.l  #0xFE010000,%d0
        move.l  26(%a0),-(%sp)
        bra.s   L0xf0378
        at 0xf0364                      | post 0xFE020000
        movem.l %a1/%a6,-(%sp)
        move.l  30(%a0),%d1
        beq.s   po_none
po_code:
        move.l  #0xFE020000,%d0
        move.l  34(%a0),-(%sp)
        at 0xf0378                      | the common tail
        movea.l 54(%a0),%a1
        tst.w   (%a1)
        beq.s   po_write
po_busy:
        bsr.s   L0xf03ac
po_r1:  move.l  #0x3302,%d1
        ori.b   #1,%ccr
        bra.s   po_drop
po_write:
        movea.l 56(%a5),%a6
        movea.l 58(%a0),%a1
        jsr     (%a1)
po_r2:  tst.l   %d0
        beq.s   po_drop
po_full:
        move.l  %d0,%d1
        ori.b   #1,%ccr
po_drop:
        addq.l  #4,%sp
po_none:
        movem.l (%sp)+,%a1/%a6
        rts
        skip_to 0xf03ac

        at 0xf03ac                      | the busy fallback
        movem.l %d0-%d1/%a1/%a6,-(%sp)
        movea.l 38(%a0),%a1
        move.l  %a1,%d1
        beq.s   fb_out
fb_data:
        move.l  42(%a0),%d1
        bne.s   fb_call
fb_code:
        move.l  %d0,%d1
fb_call:
        move.l  #0xFE040000,%d0
        movea.l 56(%a5),%a6
        jsr     (%a1)
fb_out: movem.l (%sp)+,%d0-%d1/%a1/%a6
        rts
        skip_to 0xf03d6

        at 0xf03d6                      | unsupported code
        movem.l %d2/%a1-%a3,-(%sp)
        moveq   #1,%d1
        ori.b   #1,%ccr
        movem.l (%sp)+,%d2/%a1-%a3
        rts

        at 0xf03e6                      | switch a record off
        movem.l %d2-%d4/%a1-%a3,-(%sp)
        tst.l   16(%a3)
        beq.w   so_out
so_which:
        movea.l 32(%a5),%a2
        cmpa.l  16(%a3),%a2
        beq.s   so_cur
so_other:
        bsr.s   L0xf045a
so_r1:  bra.s   so_clear
so_cur: movea.l %a2,%a0
        bsr.w   L0xf0364
so_r2:  bcs.s   so_out
so_unl: bsr.s   L0xf045a
so_r3:  move.l  16(%a3),32(%a5)
        beq.s   so_empty
so_cfg: bsr.w   L0xf0222
so_r4:  bcs.s   so_out
so_post:
        move.l  %a2,32(%a5)
        movea.l 16(%a3),%a0
        bsr.w   L0xf034e
so_r5:  bcs.s   so_out
so_empty:
        tst.l   16(%a3)
        bne.s   so_clear
so_stop:
        move.l  %a2,32(%a5)
        bsr.w   L0xf05a6
so_r6:  bcs.s   so_out
so_exec:
        moveq   #SS_DC,%d1
        moveq   #0x0E,%d2
        moveq   #0,%d3
        moveq   #0,%d4
        bsr.w   L0xf019c
so_r7:  bcs.s   so_out
so_clear:
        andi.w  #0xFFFE,(%a2)
        clr.l   10(%a2)
so_out: movem.l (%sp)+,%d2-%d4/%a1-%a3
        rts
        skip_to 0xf045a

        at 0xf045a                      | unlink the record at A2
        tst.l   18(%a2)
        bne.s   ul_prev
ul_head:
        cmpa.l  16(%a3),%a2
        bne.s   ul_next
ul_new: move.l  14(%a2),16(%a3)
        bra.s   ul_next
ul_prev:
        movea.l 18(%a2),%a0
        move.l  14(%a2),14(%a0)
ul_next:
        tst.l   14(%a2)
        beq.s   ul_clear
ul_back:
        movea.l 14(%a2),%a0
        move.l  18(%a2),18(%a0)
ul_clear:
        clr.l   14(%a2)
        clr.l   18(%a2)
        rts
        skip_to 0xf0492

        at 0xf0492                      | detach the calling path's record
        movem.l %d2-%d3/%a1-%a2,-(%sp)
        move.l  %a1,%d2
        move.l  16(%a3),%d3
        movea.l %d3,%a2
dt_walk:
        cmpa.w  #0,%a2
        beq.s   dt_done
dt_test:
        cmp.l   10(%a2),%d2
        bne.s   dt_adv
dt_unl: bsr.s   L0xf045a
dt_adv: movea.l 14(%a2),%a2
        bra.s   dt_walk
dt_done:
        tst.l   16(%a3)
        bne.s   dt_left
dt_empty:
        clr.l   20(%a3)
        clr.l   24(%a3)
        bsr.w   L0xf05a6
dt_r1:  bra.s   dt_ok
dt_left:
        cmp.l   16(%a3),%d3
        beq.s   dt_ok
dt_new: movea.l 16(%a3),%a0
        bsr.w   L0xf034e
dt_r2:  bcs.s   dt_out
dt_cfg: move.l  32(%a5),%d3
        move.l  16(%a3),32(%a5)
        bsr.w   L0xf0222
dt_r3:  bcs.s   dt_out
dt_back:
        move.l  %d3,32(%a5)
dt_ok:  andi.b  #0xFE,%ccr
dt_out: movem.l (%sp)+,%d2-%d3/%a1-%a2
        rts
        skip_to 0xf04f6

        at 0xf04f6                      | attach a record to the calling path
        movea.l 32(%a5),%a0
        move.l  %a1,10(%a0)
        rts

        at 0xf0500                      | validate the record at A0
        move.l  %a1,-(%sp)
        cmpa.w  #0,%a0
        beq.s   va_bad
va_cur: cmpa.l  16(%a3),%a0
        bne.s   va_owner
va_stamp:
        movea.l 20(%a3),%a1
        move.l  704(%a1),%d1
        cmp.l   24(%a3),%d1
        bne.s   va_bad
va_owner:
        movea.l 86(%a0),%a1
        cmpa.w  #0,%a1
        beq.s   va_bad
va_state:
        moveq   #3,%d1
        and.b   28(%a1),%d1
        bne.s   va_bad
va_good:
        movea.l (%sp)+,%a1
        rts
va_bad: move.l  #0x3303,%d1
        movea.l (%sp)+,%a1
        ori.b   #1,%ccr
        rts
        skip_to 0xf0552

        at 0xf0552                      | forget the record at A0
        move.l  %a1,-(%sp)
        cmpa.w  #0,%a0
        beq.s   fg_out
fg_cur: cmpa.l  16(%a3),%a0
        bne.s   fg_other
fg_drop:
        clr.l   16(%a3)
        clr.l   20(%a3)
        clr.l   24(%a3)
        bsr.s   L0xf05a6
fg_r1:  bra.s   fg_out
fg_other:
        movea.l 16(%a3),%a1
        cmpa.l  18(%a1),%a0
        bne.s   fg_next
fg_prev:
        clr.l   18(%a1)
fg_next:
        cmpa.l  14(%a1),%a0
        bne.s   fg_out
fg_clr: clr.l   14(%a1)
fg_out: movea.l (%sp)+,%a1
        rts
        skip_to 0xf05a6

        at 0xf05a6                      | restart the field alarm
        movem.l %d2-%d4/%a0,-(%sp)
        btst    #0,2(%a3)
        beq.s   ra_rec
ra_del: bsr.w   L0xf0d64
ra_r1:  bcc.s   ra_clear
ra_err: cmpi.w  #225,%d1
        bne.s   ra_fail
ra_clear:
        bclr    #0,2(%a3)
ra_rec: movea.l 16(%a3),%a0
        cmpa.w  #0,%a0
        beq.s   ra_hide
ra_copy:
        move.l  58(%a0),28(%a3)
        move.l  62(%a0),32(%a3)
        move.l  50(%a0),36(%a3)
        tst.l   46(%a0)
        beq.s   ra_hide
ra_make:
        movea.l 46(%a0),%a1
        move.l  64(%a1),%d3
        lea     0xf065a,%a1
        bsr.w   L0xf0d1e
ra_r2:  bcs.s   ra_out
ra_run: bset    #0,2(%a3)
        move.l  80(%a0),12(%a3)
        bra.s   ra_out
ra_hide:
        moveq   #SS_GC,%d1
        moveq   #2,%d2
        bsr.w   L0xf01f0
ra_r3:  andi.b  #0xFE,%ccr
        bra.s   ra_out
ra_fail:
        ori.b   #1,%ccr
ra_out: movem.l (%sp)+,%d2-%d4/%a0
        rts
        skip_to 0xf062c

        at 0xf062c                      | 0x4202: register the pointer context
        movea.l 44(%a3),%a0
        movem.l %d0/%a1-%a2/%a4-%a6,(%a0)
        rts
        at 0xf0636                      | 0x4200: register the cursor context
        movea.l 48(%a3),%a0
        movem.l %d0/%a1-%a2/%a4-%a6,(%a0)
        rts
        skip_to 0xf065a

        .macro  post_ff routine
        movem.l %a0-%a1/%a6,-(%sp)
        move.l  #0xFF010000,%d0
        move.l  \routine(%a1),%d1
        movea.l 36(%a3),%a6
        move.l  76(%a1),-(%sp)
        movea.l 28(%a3),%a0
        jsr     (%a0)
        .endm

        at 0xf065a                      | the field alarm routine
        movem.l %a4/%a6,-(%sp)
        bsr.w   L0xf0500
al_r1:  bcc.s   al_ok
al_bad: bsr.w   L0xf0552
al_r2:  bra.w   al_ret
al_ok:  movea.l 46(%a0),%a1
        cmpa.w  #0,%a1
        beq.w   al_ret
al_busy:
        movea.l 54(%a0),%a4
        tst.w   (%a4)
        bne.w   al_skip
al_susp:
        tst.b   (%a1)
        bmi.w   al_skip
al_req: move.w  6(%a1),%d6
        beq.s   al_ev
al_call:
        bsr.w   L0xf0c4a
al_ev:  clr.w   96(%a1)
        btst    #6,(%a1)
        bne.s   al_still
al_rec: btst    #2,(%a1)
        beq.s   al_poll
al_rec2:
        tst.l   84(%a1)
        beq.s   al_poll
al_play:
        movea.l 84(%a1),%a2
        bsr.w   L0xf0de8
al_r3:  bcs.s   al_still
al_r3b: bra.s   al_take
al_poll:
        moveq   #0x59,%d1
        moveq   #0,%d2
        bsr.w   L0xf01de
al_r4:  moveq   #0,%d7
        move.b  26(%a1),%d3
        move.b  %d0,26(%a1)
        cmp.l   22(%a1),%d1
        bne.s   al_take
al_same:
        cmp.b   %d3,%d0
        bne.s   al_take
al_still:
        bclr    #1,(%a1)
        bra.w   al_mask
al_take:
        bset    #1,(%a1)
        move.l  %d1,%d6
        moveq   #0,%d2
        move.w  %d1,%d2
        clr.w   %d1
        swap    %d1
        tst.l   44(%a1)
        beq.s   al_offs
al_f7:  tst.l   %d7
        bne.s   al_offs
al_filter:
        move.w  %d1,98(%a1)
        move.w  %d2,100(%a1)
        movem.l %a0-%a1/%a6,-(%sp)
        movea.l 36(%a3),%a6
        move.l  %a1,%d0
        addi.l  #98,%d0
        movea.l 44(%a1),%a0
        jsr     (%a0)
al_r5:  movem.l (%sp)+,%a0-%a1/%a6
        moveq   #0,%d1
        move.w  98(%a1),%d1
        moveq   #0,%d2
        move.w  100(%a1),%d2
        move.l  98(%a1),%d6
        move.b  26(%a1),%d0
al_offs:
        move.l  %d1,%d4
        move.l  %d2,%d5
        add.l   8(%a1),%d1
        move.w  %d1,98(%a1)
        add.l   12(%a1),%d2
        move.w  %d2,100(%a1)
        move.b  %d3,%d1
        not.b   %d1
        and.b   %d0,%d1
        andi.b  #3,%d1
        lsl.b   #2,%d1
        move.b  %d0,%d2
        not.b   %d2
        and.b   %d3,%d2
        andi.b  #3,%d2
        lsl.b   #4,%d2
        or.b    %d2,%d1
        or.b    %d1,97(%a1)
        cmp.l   22(%a1),%d6
        bne.s   al_act
al_btn: tst.b   97(%a1)
        beq.w   al_mask
al_act: move.l  80(%a1),12(%a3)
        btst    #0,(%a1)
        beq.s   al_moved
al_idle1:
        tst.l   72(%a1)
        beq.s   al_moved
al_wake:
        post_ff 72
al_r6:  addq.l  #4,%sp
        movem.l (%sp)+,%a0-%a1/%a6
        andi.b  #0xEE,(%a1)
al_moved:
        cmp.l   22(%a1),%d6
        beq.w   al_mask
al_cx:  cmp.l   28(%a1),%d4
        bge.s   al_cxh
al_cxl: move.l  28(%a1),%d4
        bra.s   al_cxs
al_cxh: cmp.l   36(%a1),%d4
        ble.s   al_cy
al_cxm: move.l  36(%a1),%d4
al_cxs: swap    %d6
        move.w  %d4,%d6
        swap    %d6
        move.l  %d4,%d1
        add.l   8(%a1),%d1
        move.w  %d1,98(%a1)
al_cy:  cmp.l   32(%a1),%d5
        bge.s   al_cyh
al_cyl: move.l  32(%a1),%d5
        bra.s   al_cys
al_cyh: cmp.l   40(%a1),%d5
        ble.s   al_move
al_cym: move.l  40(%a1),%d5
al_cys: move.w  %d5,%d6
        move.l  %d5,%d1
        add.l   12(%a1),%d1
        move.w  %d1,100(%a1)
        cmp.l   22(%a1),%d6
        bne.s   al_move
al_back:
        andi.b  #0x3C,97(%a1)
        bne.w   al_mask
al_move:
        btst    #4,1(%a1)
        bne.s   al_pt
al_gc:  move.l  %d6,%d3
        moveq   #0x52,%d1
        moveq   #0,%d2
        bsr.w   L0xf01f0
al_pt:  move.l  %d6,%d3
        moveq   #0x59,%d1
        moveq   #3,%d2
        bsr.w   L0xf01c6
al_r7:  move.l  %d6,22(%a1)
        bset    #0,97(%a1)
al_mask:
        btst    #6,1(%a1)
        beq.s   al_idle
al_ref: bclr    #2,1(%a1)
        bne.s   al_idle
al_drop:
        andi.b  #0xC3,97(%a1)
al_idle:
        btst    #4,(%a1)
        bne.s   al_count
al_idle2:
        btst    #0,(%a1)
        bne.s   al_scanq
al_count:
        subq.l  #1,12(%a3)
        bne.s   al_scanq
al_due: tst.l   68(%a1)
        beq.s   al_scanq
al_sleep:
        bclr    #4,(%a1)
        bset    #0,(%a1)
        post_ff 68
al_r8:  addq.l  #4,%sp
        movem.l (%sp)+,%a0-%a1/%a6
al_scanq:
        bclr    #6,1(%a1)
        beq.s   al_chg
al_refr:
        bset    #0,97(%a1)
        bra.s   al_zones
al_chg: btst    #1,(%a1)
        beq.w   L0xf0a26
al_zones:
        move.l  84(%a6),110(%a1)
        clr.b   16(%a1)
        bclr    #3,1(%a1)
        movea.l 48(%a1),%a0
zn_loop:
        cmpa.w  #0,%a0
        beq.w   L0xf0a26
zn_open:
        btst    #7,(%a0)
        bne.w   zn_next
zn_fresh:
        bclr    #6,(%a0)
        beq.s   zn_items
zn_moved:
        bset    #0,97(%a1)
zn_items:
        tst.l   12(%a0)
        beq.w   zn_next
zn_rel: moveq   #0,%d4
        move.w  98(%a1),%d4
        sub.l   4(%a0),%d4
        move.l  %d4,102(%a1)
        moveq   #0,%d5
        move.w  100(%a1),%d5
        sub.l   8(%a0),%d5
        move.l  %d5,106(%a1)
        move.l  16(%a0),114(%a1)
        btst    #7,1(%a1)
        beq.s   zn_hit
zn_all: bsr.w   L0xf0b32
zn_r1:  bra.s   zn_after
zn_hit: andi.b  #0xFC,96(%a1)
        move.l  12(%a0),%d0
        bsr.w   L0xf0986
zn_after:
        btst    #7,(%a0)
        beq.s   zn_keep
zn_shut:
        clr.l   16(%a0)
        bra.s   zn_cur
zn_keep:
        move.l  114(%a1),16(%a0)
zn_cur: move.l  114(%a1),%d0
        beq.s   zn_next
zn_item:
        movea.l %d0,%a2
        btst    #6,(%a2)
        bne.w   L0xf0a26
zn_cap: btst    #5,(%a2)
        beq.s   zn_next
zn_capt:
        bset    #3,1(%a1)
zn_next:
        movea.l 20(%a0),%a0
        bra.w   zn_loop
        skip_to 0xf0986

        at 0xf0986                      | hit test of one zone
        movem.l %a2/%a6,-(%sp)
        btst    #3,1(%a1)
        bne.s   hz_cap
hz_find:
        movea.l 36(%a3),%a6
        move.l  %a1,-(%sp)
        move.l  %d5,-(%sp)
        move.l  %d4,%d1
        bsr.w   L0xf0f7c
hz_r1:  addq.l  #4,%sp
        movea.l (%sp)+,%a1
        bra.s   hz_got
hz_cap: moveq   #0,%d0
hz_got: moveq   #0x0E,%d6
        movea.l %d0,%a2
        tst.l   %d0
        beq.s   hz_leave
hz_hit: movea.l 2(%a2),%a6
        move.b  1(%a6),%d1
        cmp.b   16(%a1),%d1
        bls.s   hz_same
hz_prio:
        move.b  %d1,16(%a1)
        cmpa.l  2(%a1),%a6
        beq.s   hz_same
hz_shape:
        move.l  %a6,2(%a1)
        move.b  %d6,7(%a1)
hz_same:
        cmpa.l  114(%a1),%a2
        beq.s   hz_disp
hz_leave:
        move.b  %d6,7(%a1)
        bsr.s   L0xf09f8
hz_r2:  move.l  %a2,114(%a1)
        beq.s   hz_out
hz_enter:
        bset    #0,96(%a1)
hz_disp:
        bsr.w   L0xf0b32
hz_out: movem.l (%sp)+,%a2/%a6
        rts
        skip_to 0xf09f8

        at 0xf09f8                      | leave the current item
        tst.l   114(%a1)
        beq.s   lv_out
lv_go:  move.l  %d4,-(%sp)
        move.b  97(%a1),%d4
        andi.b  #1,97(%a1)
        bset    #1,96(%a1)
        bsr.w   L0xf0b32
lv_r1:  bclr    #1,96(%a1)
        move.b  %d4,97(%a1)
        move.l  (%sp)+,%d4
lv_out: rts
        skip_to 0xf0a26
        at 0xf0a26                      | the field alarm: the cursor shape
        move.l  88(%a1),%d0
        beq.s   sh_cur
sh_force:
        cmp.l   2(%a1),%d0
        beq.s   sh_cur
sh_new: move.l  %d0,2(%a1)
        move.b  #0x0E,7(%a1)
sh_cur: move.l  2(%a1),%d0
        beq.w   al_skip
sh_frame:
        movea.l %d0,%a2
        move.l  10(%a2),%d0
        beq.w   al_skip
sh_have:
        movea.l %d0,%a4
        btst    #2,7(%a1)
        bne.s   sh_send
sh_hold:
        btst    #5,(%a2)
        beq.s   sh_anim
sh_first:
        movea.l 2(%a2),%a4
        bra.s   sh_due
sh_anim:
        btst    #2,(%a2)
        beq.w   al_skip
sh_kind:
        btst    #4,(%a2)
        beq.s   sh_step
sh_timed:
        subq.w  #1,14(%a2)
        bgt.w   al_skip
sh_timed2:
        bra.s   sh_adv
sh_step:
        bclr    #6,(%a2)
        beq.w   al_skip
sh_adv: btst    #3,(%a2)
        beq.s   sh_fwd
sh_back:
        lea     -10(%a4),%a4
        cmpa.l  2(%a2),%a4
        bcc.s   sh_due
sh_wrapb:
        movea.l 6(%a2),%a4
        bra.s   sh_due
sh_fwd: lea     10(%a4),%a4
        tst.l   (%a4)
        bne.s   sh_due
sh_wrapf:
        movea.l 2(%a2),%a4
sh_due: move.w  8(%a4),14(%a2)
        cmpa.l  10(%a2),%a4
        beq.w   al_skip
sh_set: move.l  %a4,10(%a2)
sh_send:
        movea.l (%a4),%a0
        bclr    #2,7(%a1)
        move.l  16(%a2),%d3
        move.l  22(%a2),%d4
        moveq   #3,%d5
        and.b   (%a2),%d5
        moveq   #0x52,%d1
        moveq   #3,%d2
        bsr.w   L0xf01f0
sh_r1:  move.l  4(%a4),%d3
        cmp.l   18(%a1),%d3
        beq.s   al_skip
sh_col: move.l  %d3,18(%a1)
        moveq   #0x52,%d1
        moveq   #4,%d2
        bsr.w   L0xf01f0
al_skip:
        bclr    #5,1(%a1)
al_ret: movem.l (%sp)+,%a4/%a6
        rts
        skip_to 0xf0b32

        at 0xf0b32                      | dispatch the event word
        movem.l %d0-%d1/%d3/%a2/%a4-%a5,-(%sp)
        move.l  114(%a1),%d0
        beq.w   dp_out
dp_item:
        movea.l %d0,%a2
        move.l  26(%a2),%d0
        beq.w   dp_out
dp_table:
        movea.l %d0,%a2
dp_loop:
        move.w  (%a2),%d3
        btst    #13,%d3
        bne.w   dp_next
dp_mask:
        move.w  %d3,%d0
        and.w   96(%a1),%d0
        beq.w   dp_next
dp_user:
        move.l  6(%a2),92(%a1)
        btst    #10,%d3
        beq.s   dp_get
dp_buttons:
        moveq   #0,%d0
        move.b  26(%a1),%d0
dp_get: bsr.w   L0xf0d98
dp_r1:  bcs.w   dp_next
dp_routine:
        move.l  2(%a2),%d1
        beq.s   dp_next
dp_code:
        andi.l  #0xFFFF,%d0
        or.l    %d7,%d0
        btst    #15,%d3
        bne.s   dp_second
dp_first:
        ori.l   #0xFF010000,%d0
        movea.l 28(%a3),%a5
        bra.s   dp_post
dp_second:
        ori.l   #0xFF020000,%d0
        movea.l 32(%a3),%a5
dp_post:
        movem.l %a0-%a1/%a6,-(%sp)
        movea.l 36(%a3),%a6
        move.l  %a4,-(%sp)
        jsr     (%a5)
dp_r2:  addq.l  #4,%sp
        movem.l (%sp)+,%a0-%a1/%a6
        tst.l   %d0
        beq.s   dp_ok
dp_full:
        movea.l 16(%a3),%a5
        move.l  42(%a5),%d1
        movea.l 38(%a5),%a5
        cmpa.w  #0,%a5
        beq.s   dp_next
dp_over:
        move.l  #0xFE040000,%d0
        movem.l %a0-%a1/%a6,-(%sp)
        movea.l 36(%a3),%a6
        jsr     (%a5)
dp_r3:  movem.l (%sp)+,%a0-%a1/%a6
        bra.s   dp_next
dp_ok:  btst    #12,%d3
        beq.s   dp_close
dp_once:
        bset    #5,(%a2)
dp_close:
        btst    #11,%d3
        beq.s   dp_next
dp_shut:
        bset    #7,(%a0)
        ori.b   #0x44,1(%a1)
dp_next:
        btst    #14,%d3
        bne.s   dp_out
dp_step:
        lea     10(%a2),%a2
        bra.w   dp_loop
dp_out: movem.l (%sp)+,%d0-%d1/%d3/%a2/%a4-%a5
        rts
        skip_to 0xf0c4a
        at 0xf0c4a                      | cursor requests
        movea.l 2(%a1),%a2
        cmpa.w  #0,%a2
        beq.w   cr_done
cr_pos: btst    #0,%d6
        beq.s   cr_hot
cr_pos2:
        move.l  22(%a1),%d3
        move.l  %d3,%d4
        btst    #4,1(%a1)
        bne.s   cr_pt
cr_gc:  moveq   #0x52,%d1
        moveq   #0,%d2
        bsr.w   L0xf01f0
cr_pt:  move.l  %d4,%d3
        moveq   #0x59,%d1
        moveq   #3,%d2
        bsr.w   L0xf01c6
cr_hot: btst    #1,%d6
        beq.s   cr_pat
cr_hot2:
        move.w  20(%a2),%d3
        bne.s   cr_hs
cr_16:  move.w  #16,%d3
cr_hs:  moveq   #0x52,%d1
        moveq   #5,%d2
        bsr.w   L0xf01f0
cr_pat: btst    #2,%d6
        beq.s   cr_vis
cr_pat2:
        movea.l 10(%a2),%a4
        move.w  8(%a4),14(%a2)
        movea.l (%a4),%a0
        move.l  16(%a2),%d3
        move.l  22(%a2),%d4
        moveq   #3,%d5
        and.b   (%a2),%d5
        moveq   #0x52,%d1
        moveq   #3,%d2
        bsr.w   L0xf01f0
cr_r1:  move.l  4(%a4),%d3
        move.l  %d3,18(%a1)
        moveq   #0x52,%d1
        moveq   #4,%d2
        bsr.w   L0xf01f0
cr_vis: btst    #3,%d6
        beq.s   cr_idle
cr_vis2:
        moveq   #0x52,%d1
        moveq   #1,%d2
        btst    #5,(%a1)
        beq.s   cr_show
cr_hide:
        moveq   #2,%d2
cr_show:
        bsr.w   L0xf01f0
cr_idle:
        btst    #4,%d6
        beq.s   cr_done
cr_count:
        move.l  80(%a1),12(%a3)
cr_done:
        clr.w   6(%a1)
        rts
        skip_to 0xf0d1e

        at 0xf0d1e                      | create the field alarm
        movem.l %d2/%a0/%a2,-(%sp)
        movea.l 76(%a6),%a2
        move.l  80(%a6),76(%a6)
        movea.l 8(%a3),%a0
        move.l  %a1,66(%a0)
        move.w  #0x2000,64(%a0)
        move.l  16(%a3),32(%a0)
        move.l  %a3,44(%a0)
        moveq   #0,%d0
        moveq   #0,%d2
        moveq   #2,%d1
        sys     0x56                    | F$Alarm
ac_ret: move.w  %sr,-(%sp)
        move.l  %a2,76(%a6)
        move.w  (%sp)+,%ccr
        bcs.s   ac_out
ac_id:  move.l  %d0,4(%a3)
ac_out: movem.l (%sp)+,%d2/%a0/%a2
        rts
        skip_to 0xf0d64

        at 0xf0d64                      | delete the field alarm
        movem.l %d2/%a2,-(%sp)
        movea.l 76(%a6),%a2
        move.l  80(%a6),76(%a6)
        moveq   #0,%d1
        moveq   #0,%d2
        move.l  4(%a3),%d0
        sys     0x56                    | F$Alarm
ad_ret: move.w  %sr,-(%sp)
        move.l  %a2,76(%a6)
        move.w  (%sp)+,%ccr
        bcs.s   ad_out
ad_clr: clr.l   4(%a3)
ad_out: movem.l (%sp)+,%d2/%a2
        rts
        skip_to 0xf0d98

        at 0xf0d98                      | get and fill a PointerEventRecord
        movem.l %d0/%a0/%a6,-(%sp)
        move.l  %a1,-(%sp)
        movea.l 36(%a3),%a6
        movea.l 52(%a1),%a0
        move.l  %a1,%d0
        jsr     (%a0)
fr_r1:  movea.l (%sp)+,%a1
        movea.l %d0,%a4
        beq.s   fr_none
fr_fill:
        move.l  92(%a1),(%a4)+
        lea     96(%a1),%a0
        moveq   #10,%d0
fr_copy:
        move.w  (%a0)+,(%a4)+
        dbra    %d0,fr_copy
fr_done:
        lea     -26(%a4),%a4
        movem.l (%sp)+,%d0/%a0/%a6
        rts
fr_none:
        ori.b   #1,%ccr
        movem.l (%sp)+,%d0/%a0/%a6
        rts
        skip_to 0xf0de8

        .macro  post9 code, routine, data, writer
        move.w  %d0,%d5
        move.l  %d1,%d6
        move.l  #\code,%d0
        move.w  4(%a2),%d0
        move.l  \routine(%a2),%d1
        movem.l %a0-%a1/%a6,-(%sp)
        movea.l 36(%a3),%a6
        move.l  \data(%a2),-(%sp)
        movea.l \writer(%a3),%a5
        jsr     (%a5)
        .endm

L0xf0de8:                               | one step of a PointerRecording (placed by skip_to; checked by the test)
        movem.l %d2/%d4-%d6/%a4-%a5,-(%sp)
        move.b  (%a2),%d2
        andi.b  #0xC0,%d2
        bne.w   rc_stop
rc_mode:
        movea.l 12(%a2),%a4
        btst    #3,(%a1)
        bne.w   rc_rec
pb_abort:
        tst.l   24(%a2)
        beq.s   pb_count
pb_poll:
        moveq   #0x59,%d1
        moveq   #0,%d2
        bsr.w   L0xf01de
pb_r1:  move.b  1(%a2),%d3
        move.b  %d0,1(%a2)
        move.b  %d3,%d4
        not.b   %d4
        and.b   %d0,%d4
        andi.b  #3,%d4
        beq.s   pb_count
pb_stop:
        move.l  #0xF9040000,%d0
        move.w  4(%a2),%d0
        move.l  24(%a2),%d1
        movem.l %a0-%a1/%a6,-(%sp)
        movea.l 36(%a3),%a6
        move.l  28(%a2),-(%sp)
        movea.l 28(%a3),%a5
        jsr     (%a5)
pb_r2:  addq.l  #4,%sp
        movem.l (%sp)+,%a0-%a1/%a6
        bset    #7,(%a2)
        bset    #7,(%a1)
        bra.w   rc_stop
pb_count:
        subq.w  #1,6(%a2)
        bgt.w   rc_stop
pb_take:
        move.l  4(%a4),%d1
        move.w  8(%a4),%d0
        addq.w  #1,4(%a2)
        move.w  4(%a2),%d2
        cmp.w   2(%a2),%d2
        bne.s   pb_more
pb_end: bset    #6,(%a2)
        post9   0xF9010000, 16, 8, 32
pb_r3:  addq.l  #4,%sp
        movem.l (%sp)+,%a0-%a1/%a6
        move.l  %d6,%d1
        move.w  %d5,%d0
        bra.w   rc_ok
pb_more:
        lea     10(%a4),%a4
        move.l  %a4,12(%a2)
        move.w  2(%a4),6(%a2)
        move.l  #0x00100000,%d7
        tst.b   (%a4)
        bne.w   rc_stop
pb_live:
        move.b  26(%a1),%d3
        move.b  %d0,26(%a1)
        bra.w   rc_ok
rc_rec: moveq   #0x59,%d1
        moveq   #0,%d2
        bsr.w   L0xf01de
rc_r1:  move.w  6(%a2),%d6
        addq.w  #1,%d6
        move.w  %d6,6(%a2)
        moveq   #0,%d7
        move.b  26(%a1),%d3
        move.b  %d0,26(%a1)
        bclr    #1,(%a2)
        bne.s   rc_write
rc_same:
        cmp.l   22(%a1),%d1
        bne.s   rc_write
rc_btn: cmp.b   %d3,%d0
        beq.s   rc_ok
rc_write:
        clr.b   (%a4)
        move.l  %d1,4(%a4)
        move.w  %d0,8(%a4)
        move.w  %d6,2(%a4)
        clr.w   6(%a2)
        addq.w  #1,4(%a2)
        move.w  4(%a2),%d2
        cmp.w   2(%a2),%d2
        bne.s   rc_next
rc_full:
        bset    #6,(%a2)
        bset    #7,(%a1)
        post9   0xF9020000, 16, 8, 32
rc_r2:  addq.l  #4,%sp
        movem.l (%sp)+,%a0-%a1/%a6
        move.l  %d6,%d1
        move.w  %d5,%d0
        bra.s   rc_ok
rc_next:
        addi.l  #10,12(%a2)
rc_ok:  andi.b  #0xFE,%ccr
        movem.l (%sp)+,%d2/%d4-%d6/%a4-%a5
        rts
rc_stop:
        ori.b   #1,%ccr
        movem.l (%sp)+,%d2/%d4-%d6/%a4-%a5
        rts
        skip_to 0xf0f7c

L0xf0f7c:                               | search a list of items (placed by skip_to; checked by the test)
        movem.l %d4-%d5/%a0/%a2-%a4,-(%sp)
        move.l  %d1,%d4
        move.l  28(%sp),%d5
        movea.l %d0,%a2
sr_loop:
        cmpa.w  #0,%a2
        beq.s   sr_done
sr_test:
        btst    #7,(%a2)
        bne.s   sr_next
sr_left:
        movea.w 6(%a2),%a0
        cmp.l   %a0,%d4
        blt.s   sr_next
sr_right:
        movea.w 10(%a2),%a0
        cmp.l   %a0,%d4
        bgt.s   sr_next
sr_top: movea.w 8(%a2),%a0
        cmp.l   %a0,%d5
        blt.s   sr_next
sr_bottom:
        movea.w 12(%a2),%a0
        cmp.l   %a0,%d5
        bgt.s   sr_next
sr_pair:
        move.l  14(%a2),%d0
        beq.s   sr_hit
sr_call:
        movea.l %d0,%a4
        move.l  %d5,-(%sp)
        move.l  (%a4),%d0
        move.l  %d4,%d1
        movea.l 4(%a4),%a0
        jsr     (%a0)
sr_r1:  addq.l  #4,%sp
        tst.l   %d0
        beq.s   sr_next
sr_hit: move.l  22(%a2),%d0
        beq.s   sr_self
sr_deep:
        move.l  %d5,-(%sp)
        move.l  %d4,%d1
        bsr.s   L0xf0f7c
sr_r2:  addq.l  #4,%sp
        tst.l   %d0
        bne.s   sr_out
sr_self:
        move.l  %a2,%d0
        bra.s   sr_out
sr_next:
        movea.l 18(%a2),%a2
        bra.s   sr_loop
sr_done:
        moveq   #0,%d0
sr_out: movem.l (%sp)+,%d4-%d5/%a0/%a2-%a4
        rts
