| Our reading of the TRAP #5 display service module of CMDS/cdi_bp from its
| function table on (0xF1538-0xF1987): the function routines, the serve
| loop's wait and quit paths, the A6 swap, the unlink, the brackets and the
| display-control bindings. Not read here: the dispatcher (whose tail does
| not fit between its call's return point and the table), the serve loop's
| sleep after a failed wait and the request processor, which the guest
| fixture tests.
        .set    BASE, 0xF1538
        .include "../guest/listings/bench.i"

        .macro  sys code
        trap    #0
        .word   \code
        .endm

        at 0xf1538                      | DisplayTrapTable
        .word   0xf1544-0xf1538, 0xf1560-0xf1538, 0xf1576-0xf1538
        .word   0xf15b4-0xf1538, 0xf154e-0xf1538, 0xf1554-0xf1538

        at 0xf1544                      | 0: register the context
        move.l  %d0,(%a3)
        clr.l   8(%a3)
        rts
        skip_to 0xf154e
        at 0xf154e                      | 8: post a block
        move.l  %d0,8(%a3)
        rts
        at 0xf1554                      | 10: cancel the pending block
        cmp.l   8(%a3),%d0
        bne.s   L0xf155e
        at 0xf155a
        clr.l   8(%a3)
        at 0xf155e
        rts
        at 0xf1560                      | 2: link the service event
        move.l  %a0,-(%sp)
        move.w  #0,%d1
        lea     L0xf15e2(%pc),%a0
        sys     0x53
        at 0xf156e
        move.l  %d0,4(%a3)
        movea.l (%sp)+,%a0
        rts

        at 0xf1576                      | 4: the serve loop
        move.l  %d3,-(%sp)
        at 0xf1578
        move.l  4(%a3),%d0
        moveq   #4,%d1
        moveq   #1,%d2
        moveq   #1,%d3
        sys     0x53
        at 0xf1586
        bcs.s   L0xf15a6
        at 0xf1588
        tst.l   %d1
        beq.s   L0xf1578
        at 0xf158c
        move.l  8(%a3),%d0
        move.l  (%a3),%d1
        movea.l %d1,%a4
        btst    #6,(%a4)
        bne.s   L0xf15ae
        at 0xf159a
        move.l  %d1,16(%a3)
        move.l  %a3,-(%sp)
        bsr.s   L0xf15ee
        at 0xf15a2
        addq.l  #4,%sp
        bra.s   L0xf1578
        at 0xf15a6                      | the sleep after a failed wait: not read here
        skip_to 0xf15ae
        at 0xf15ae
        bsr.s   L0xf15b4
        at 0xf15b0
        move.l  (%sp)+,%d3
        rts
        at 0xf15b4                      | 6: unlink the service event
        move.l  4(%a3),%d0
        clr.l   4(%a3)
        move.w  #1,%d1
        sys     0x53
        at 0xf15c4
        rts
        at 0xf15c6                      | exit stub
        move.w  #0x8000,%d1
        sys     0x06
        at 0xf15ce                      | DisplayMailbox
        .space  20
        at 0xf15e2                      | the service event's name
        .ascii  "line_event"
        .space  2
        at 0xf15ee                      | the request processor: not read here
        skip_to 0xf18a2

        at 0xf18a2                      | A6 swap
        exg     %d0,%a6
        rts
        at 0xf18a6
        rts
        at 0xf18a8                      | unlink a LineRequest
        link    %a5,#0
        movem.l %d0-%d1/%d4/%a0/%a2-%a4,-(%sp)
        movea.l %d0,%a2
        movea.l %d1,%a3
        move.l  4(%a3),%d4
        movea.l %d4,%a4
        at 0xf18ba
        move.l  %a4,%d0
        beq.s   L0xf18c6
        at 0xf18be
        cmpa.l  (%a4),%a3
        beq.s   L0xf18cc
        at 0xf18c2
        movea.l (%a4),%a4
        bra.s   L0xf18ba
        at 0xf18c6
        addq.l  #1,-32768(%a6)
        bra.s   L0xf18e4
        at 0xf18cc
        move.l  (%a3),(%a4)
        movea.l %d4,%a0
        subq.b  #1,28(%a0)
        bne.s   L0xf18dc
        at 0xf18d6
        move.b  #2,29(%a0)
        at 0xf18dc
        move.l  78(%a2),(%a3)
        move.l  %a3,78(%a2)
        at 0xf18e4
        move.l  %a4,%d0
        movem.l -20(%a5),%d4/%a0/%a2-%a4
        unlk    %a5
        rts

        skip_to 0xf18f4
        at 0xf18f4                      | enter bracket, context in D0
        move.l  %a0,-(%sp)
        movea.l %d0,%a0
        bra.s   L0xf1900
        at 0xf18fa                      | enter bracket, context at 16(A6)
        move.l  %a0,-(%sp)
        movea.l 16(%a6),%a0
        at 0xf1900
        tst.b   (%a0)
        bpl.s   L0xf190e
        at 0xf1904
        move.l  %a1,2(%a0)
        movea.l 6(%a0),%a1
        move.w  (%a1),%d0
        at 0xf190e
        movea.l (%sp)+,%a0
        rts
        skip_to 0xf1914
        at 0xf1914                      | leave bracket, context in D0
        move.l  %a0,-(%sp)
        movea.l %d0,%a0
        bra.s   L0xf1920
        at 0xf191a                      | leave bracket, context at 16(A6)
        move.l  %a0,-(%sp)
        movea.l 16(%a6),%a0
        at 0xf1920
        tst.b   (%a0)
        bpl.s   L0xf1928
        at 0xf1924
        movea.l 2(%a0),%a1
        at 0xf1928
        movea.l (%sp)+,%a0
        rts
        skip_to 0xf192e

        at 0xf192e                      | DC_FLnk and the bindings' body
        movem.l %d1-%d6,-(%sp)
        moveq   #12,%d2
        at 0xf1934
        move.l  32(%sp),%d5
        at 0xf1938
        move.w  30(%sp),%d4
        move.w  %d1,%d3
        move.w  #0x56,%d1
        sys     0x8E
        at 0xf1946
        bcs.s   L0xf1950
        at 0xf1948
        moveq   #0,%d0
        at 0xf194a
        movem.l (%sp)+,%d1-%d6
        rts
        at 0xf1950
        moveq   #-1,%d0
        move.l  %d1,12(%a6)
        bra.s   L0xf194a
        at 0xf1958                      | DC_LLnk
        movem.l %d1-%d6,-(%sp)
        moveq   #13,%d2
        move.w  38(%sp),%d6
        bra.s   L0xf1934
        at 0xf1964                      | DC_WrLI
        movem.l %d1-%d6,-(%sp)
        moveq   #10,%d2
        move.l  36(%sp),%d6
        bra.s   L0xf1934
        at 0xf1970                      | DC_WrFI
        movem.l %d1-%d6,-(%sp)
        moveq   #4,%d2
        bra.s   L0xf1934
        at 0xf1978                      | line signal
        movem.l %d1-%d6,-(%sp)
        moveq   #17,%d2
        bra.s   L0xf1938
        at 0xf1980                      | DC_Exec
        movem.l %d1-%d6,-(%sp)
        moveq   #14,%d2
        bra.s   L0xf1938
