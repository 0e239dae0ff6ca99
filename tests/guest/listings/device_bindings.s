| The sound-map, display-control and pointer bindings (guest
| 0x11c1f4-0x11c511): no frame pointer; each saves its registers with one
| MOVEM (or MOVE), loads the status code into D1's low word, traps and has
| its own error tail or shares one with the members of its group.
        .set    BASE, 0x11c1f4
        .include "listings/bench.i"

        .macro  sys code
        trap    #0
        .word   \code
        .endm

| ---- sound maps and attenuation -------------------------------------------
        at 0x11c1f4                     | SM_Creat
        movem.l %d1-%d4/%a0-%a1,-(%sp)
        moveq   #0,%d2
        move.w  %d1,%d3
        move.w  #0x3B,%d1
        move.w  30(%sp),%d4
        movea.l 32(%sp),%a1
        sys     0x8E
        at 0x11c20c
        bcs.s   L0x11c216
        at 0x11c20e
        move.l  %a0,(%a1)
        at 0x11c210
        movem.l (%sp)+,%d1-%d4/%a0-%a1
        rts
        at 0x11c216
        moveq   #-1,%d0
        move.l  %d1,ERRNO(%a6)
        bra.s   L0x11c210

        at 0x11c21e                     | SM_Out
        movem.l %d1-%d4/%a0,-(%sp)
        moveq   #1,%d2
        movea.l 24(%sp),%a0
        at 0x11c228
        move.w  %d1,%d3
        move.w  #0x3B,%d1
        sys     0x8E
        at 0x11c232
        bcs.s   L0x11c23c
        at 0x11c234
        moveq   #0,%d0
        at 0x11c236
        movem.l (%sp)+,%d1-%d4/%a0
        rts
        at 0x11c23c
        moveq   #-1,%d0
        move.l  %d1,ERRNO(%a6)
        bra.s   L0x11c236
        at 0x11c244                     | stop the output
        movem.l %d1-%d4/%a0,-(%sp)
        moveq   #2,%d2
        bra.s   L0x11c228
        at 0x11c24c                     | release (function 3)
        movem.l %d1-%d4/%a0,-(%sp)
        moveq   #3,%d2
        movea.l 24(%sp),%a0
        bra.s   L0x11c228
        at 0x11c258                     | release (function 4)
        movem.l %d1-%d4/%a0,-(%sp)
        moveq   #4,%d2
        bra.s   L0x11c228

        at 0x11c260                     | GetStt SS_SM 0: the header's address
        movem.l %d1-%d3/%a0,-(%sp)
        moveq   #0,%d2
        move.w  %d1,%d3
        move.w  #0x3B,%d1
        sys     0x8D
        at 0x11c270
        bcs.s   L0x11c27a
        at 0x11c272
        move.l  %a0,%d0
        at 0x11c274
        movem.l (%sp)+,%d1-%d3/%a0
        rts
        at 0x11c27a
        move.l  %d1,ERRNO(%a6)
        moveq   #0,%d0
        bra.s   L0x11c274

        at 0x11c282                     | GetStt SS_SM 1: the play status
        movem.l %d1-%d2/%a0,-(%sp)
        movea.l %d1,%a0
        move.w  #0x3B,%d1
        moveq   #1,%d2
        sys     0x8D
        at 0x11c292
        bcs.s   L0x11c29c
        at 0x11c294
        moveq   #0,%d0
        at 0x11c296
        movem.l (%sp)+,%d1-%d2/%a0
        rts
        at 0x11c29c
        moveq   #-1,%d0
        move.l  %d1,ERRNO(%a6)
        bra.s   L0x11c296

        at 0x11c2a4                     | SC_Atten
        movem.l %d1-%d3,-(%sp)
        move.l  %d1,%d3
        move.w  #0x3D,%d1
        moveq   #0,%d2
        sys     0x8E
        at 0x11c2b4
        bcs.s   L0x11c2ba
        at 0x11c2b6
        moveq   #0,%d0
        bra.s   L0x11c2c0
        at 0x11c2ba
        moveq   #-1,%d0
        move.l  %d1,ERRNO(%a6)
        at 0x11c2c0
        movem.l (%sp)+,%d1-%d3
        rts

| ---- display control ------------------------------------------------------
        at 0x11c2c6                     | status 0x51: D0 of the service
        movem.l %d1-%d6/%a0-%a1,-(%sp)
        move.w  %d1,%d3
        move.w  38(%sp),%d4
        move.w  42(%sp),%d5
        swap    %d5
        move.w  46(%sp),%d5
        move.l  48(%sp),%d6
        moveq   #0,%d2
        move.w  #0x51,%d1
        sys     0x8E
        at 0x11c2e8
        bcc.s   L0x11c2f0
        at 0x11c2ea
        moveq   #-1,%d0
        move.l  %d1,ERRNO(%a6)
        at 0x11c2f0
        movem.l (%sp)+,%d1-%d6/%a0-%a1
        rts
        at 0x11c2f6                     | status 0x51: A0 of the service
        movem.l %d1-%d6/%a0,-(%sp)
        move.w  %d1,%d3
        move.w  34(%sp),%d4
        move.w  38(%sp),%d5
        swap    %d5
        move.w  42(%sp),%d5
        move.l  44(%sp),%d6
        moveq   #0,%d2
        move.w  #0x51,%d1
        sys     0x8E
        at 0x11c318
        bcs.s   L0x11c322
        at 0x11c31a
        move.l  %a0,%d0
        at 0x11c31c
        movem.l (%sp)+,%d1-%d6/%a0
        rts
        at 0x11c322
        moveq   #0,%d0
        move.l  %d1,ERRNO(%a6)
        bra.s   L0x11c31c

        .macro  head list, fn, body
        movem.l \list,-(%sp)
        moveq   #\fn,%d2
        bra.s   L\body
        .endm

        at 0x11c32a                     | three-argument body: DC_CrFCT
        movem.l %d1-%d5,-(%sp)
        moveq   #0,%d2
        at 0x11c330
        move.w  30(%sp),%d5
        move.w  26(%sp),%d4
        move.w  %d1,%d3
        move.w  #0x56,%d1
        sys     0x8E
        at 0x11c342
        bcs.s   L0x11c34a
        at 0x11c344
        movem.l (%sp)+,%d1-%d5
        rts
        at 0x11c34a
        moveq   #-1,%d0
        move.l  %d1,ERRNO(%a6)
        bra.s   L0x11c344
        at 0x11c352
        head    %d1-%d5, 6, 0x11c330
        at 0x11c35a
        head    %d1-%d5, 3, 0x11c330
        at 0x11c362
        head    %d1-%d5, 9, 0x11c330

        at 0x11c36a                     | two-argument body: delete LCT
        movem.l %d1-%d3,-(%sp)
        moveq   #11,%d2
        at 0x11c370
        move.w  %d1,%d3
        move.w  #0x56,%d1
        sys     0x8E
        at 0x11c37a
        bcs.s   L0x11c384
        at 0x11c37c
        moveq   #0,%d0
        at 0x11c37e
        movem.l (%sp)+,%d1-%d3
        rts
        at 0x11c384
        moveq   #-1,%d0
        move.l  %d1,ERRNO(%a6)
        bra.s   L0x11c37e
        at 0x11c38c
        head    %d1-%d3, 5, 0x11c370
        at 0x11c394
        head    %d1-%d3, 18, 0x11c370
        at 0x11c39c
        head    %d1-%d3, 15, 0x11c370
        at 0x11c3a4                     | function 19: D0 of the service
        movem.l %d1-%d3,-(%sp)
        moveq   #19,%d2
        move.w  %d1,%d3
        move.w  #0x56,%d1
        sys     0x8E
        at 0x11c3b4
        bcs.s   L0x11c384
        at 0x11c3b6
        movem.l (%sp)+,%d1-%d3
        rts

        at 0x11c3bc                     | four-argument body: DC_FLnk
        movem.l %d1-%d6,-(%sp)
        moveq   #12,%d2
        at 0x11c3c2
        move.l  32(%sp),%d5
        at 0x11c3c6
        move.w  30(%sp),%d4
        move.w  %d1,%d3
        move.w  #0x56,%d1
        sys     0x8E
        at 0x11c3d4
        bcs.s   L0x11c3de
        at 0x11c3d6
        moveq   #0,%d0
        at 0x11c3d8
        movem.l (%sp)+,%d1-%d6
        rts
        at 0x11c3de
        moveq   #-1,%d0
        move.l  %d1,ERRNO(%a6)
        bra.s   L0x11c3d8
        at 0x11c3e6                     | DC_LLnk: argument 5's low word
        movem.l %d1-%d6,-(%sp)
        moveq   #13,%d2
        move.w  38(%sp),%d6
        bra.s   L0x11c3c2
        at 0x11c3f2                     | DC_WrLI: argument 5 whole
        movem.l %d1-%d6,-(%sp)
        moveq   #10,%d2
        move.l  36(%sp),%d6
        bra.s   L0x11c3c2
        at 0x11c3fe
        head    %d1-%d6, 4, 0x11c3c2
        at 0x11c406
        head    %d1-%d6, 17, 0x11c3c6
        at 0x11c40e
        head    %d1-%d6, 14, 0x11c3c6

        at 0x11c416                     | block body: read an LCT rectangle
        movem.l %d1-%d7/%a0,-(%sp)
        moveq   #7,%d2
        at 0x11c41c
        movea.l 52(%sp),%a0
        at 0x11c420
        move.w  50(%sp),%d7
        move.w  46(%sp),%d6
        at 0x11c428
        move.w  42(%sp),%d5
        move.w  38(%sp),%d4
        move.w  %d1,%d3
        move.w  #0x56,%d1
        sys     0x8E
        at 0x11c43a
        bcs.s   L0x11c444
        at 0x11c43c
        moveq   #0,%d0
        at 0x11c43e
        movem.l (%sp)+,%d1-%d7/%a0
        rts
        at 0x11c444
        moveq   #-1,%d0
        move.l  %d1,ERRNO(%a6)
        bra.s   L0x11c43e
        at 0x11c44c
        head    %d1-%d7/%a0, 27, 0x11c41c
        at 0x11c454
        head    %d1-%d7/%a0, 8, 0x11c41c
        at 0x11c45c
        head    %d1-%d7/%a0, 28, 0x11c41c
        at 0x11c464                     | read an FCT block
        movem.l %d1-%d7/%a0,-(%sp)
        moveq   #1,%d2
        movea.l 44(%sp),%a0
        bra.s   L0x11c428
        at 0x11c470                     | write an FCT block
        movem.l %d1-%d7/%a0,-(%sp)
        moveq   #2,%d2
        movea.l 44(%sp),%a0
        bra.s   L0x11c428
        at 0x11c47c                     | fill an LCT rectangle: D2's low word only
        movem.l %d1-%d7/%a0,-(%sp)
        move.w  #16,%d2
        bra.s   L0x11c420

| ---- pointer and driver extension ----------------------------------------
        at 0x11c486                     | read the pointer
        movem.l %d1-%d2/%a0,-(%sp)
        moveq   #0x59,%d1
        move.w  #0,%d2
        sys     0x8D
        at 0x11c494
        bcs.s   L0x11c4be
        at 0x11c496
        movea.l (%sp),%a0
        clr.l   (%a0)
        move.w  %d0,2(%a0)
        move.w  %d1,%d0
        ext.l   %d0
        movea.l 20(%sp),%a0
        clr.l   (%a0)
        move.l  %d0,(%a0)
        swap    %d1
        ext.l   %d1
        movea.l 16(%sp),%a0
        clr.l   (%a0)
        move.l  %d1,(%a0)
        moveq   #0,%d0
        at 0x11c4b8
        movem.l (%sp)+,%d1-%d2/%a0
        rts
        at 0x11c4be
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d0
        bra.s   L0x11c4b8

        at 0x11c4c6                     | set the pointer
        movem.l %d1-%d3,-(%sp)
        moveq   #3,%d2
        at 0x11c4cc
        move.w  %d1,%d3
        swap    %d3
        move.w  18(%sp),%d3
        move.w  #0x59,%d1
        sys     0x8E
        at 0x11c4dc
        bcs.s   L0x11c4e6
        at 0x11c4de
        moveq   #0,%d0
        at 0x11c4e0
        movem.l (%sp)+,%d1-%d3
        rts
        at 0x11c4e6
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d0
        bra.s   L0x11c4e0
        at 0x11c4ee                     | SS_PT function 4
        movem.l %d1-%d3,-(%sp)
        moveq   #4,%d2
        bra.s   L0x11c4cc

        at 0x11c4f6                     | install a driver extension
        move.l  %a0,-(%sp)
        movea.l %d1,%a0
        move.w  #0x5A,%d1
        sys     0x8E
        at 0x11c502
        bcs.s   L0x11c50a
        at 0x11c504
        moveq   #0,%d0
        at 0x11c506
        movea.l (%sp)+,%a0
        rts
        at 0x11c50a
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d0
        bra.s   L0x11c506
        at 0x11c512
