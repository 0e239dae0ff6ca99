| Our reading of the display library's column-mask maker, run clearing and
| byte loop (0x119DE6-0x119ED1) as 68000 code.
        .set    BASE, 0x119DE4          | the linker aligns the section start
        .include "../guest/listings/bench.i"
        skip_to 0x119de6

        at 0x119de6                     | mask maker: D0 = shift, D1 = width
        move.l  %d0,-(%sp)
        moveq   #8,%d0
        sub.b   %d1,%d0
        moveq   #-1,%d1
        lsr.b   %d0,%d1
        move.l  (%sp)+,%d0
        lsl.b   %d0,%d1
        moveq   #0,%d0
        move.b  %d1,%d0
        rts

        skip_to 0x119dfc
        at 0x119dfc                     | clear a run: D0 = first byte, D1.w = length
        link    %a5,#0
        movem.l %d2-%d4/%a0,-(%sp)
        movea.l %d0,%a0
        move.l  %d1,%d3
        moveq   #0,%d2
        cmpi.w  #16,%d3
        bgt.s   L0x119e16
        at 0x119e10
        move.w  %d3,%d1
        bra.w   L0x119e9a
        at 0x119e16
        move.b  (%a0),%d0
        move.w  %a0,%d4
        btst    #0,%d4
        beq.s   L0x119e24
        at 0x119e20
        clr.b   (%a0)+
        subq.w  #1,%d3
        at 0x119e24
        move.l  (%a0),%d4
        at 0x119e26
        subi.w  #4,%d3
        move.w  %d3,%d1
        cmp.b   (%a0),%d0
        bne.w   L0x119e96
        at 0x119e32
        clr.b   (%a0)+
        cmp.b   (%a0),%d0
        bne.s   L0x119e96
        at 0x119e38
        clr.b   (%a0)+
        cmp.b   (%a0),%d0
        bne.s   L0x119e96
        at 0x119e3e
        clr.b   (%a0)+
        lsr.w   #2,%d1
        cmp.b   (%a0)+,%d0
        bne.w   L0x119e9c
        at 0x119e48
        clr.l   -4(%a0)
        subq.w  #1,%d1
        bmi.w   L0x119e62
        at 0x119e52
        cmp.l   (%a0),%d4
        bne.w   L0x119e6c
        at 0x119e58
        lea     4(%a0),%a0
        subq.w  #4,%d3
        bra.w   L0x119e48
        at 0x119e62
        move.w  %d3,%d1
        andi.w  #3,%d1
        beq.w   L0x119e96
        at 0x119e6c
        moveq   #0,%d1
        at 0x119e6e
        cmp.b   (%a0),%d0
        bne.s   L0x119e96
        at 0x119e72
        clr.b   (%a0)+
        subq.w  #1,%d3
        beq.w   L0x119e96
        at 0x119e7a
        cmp.b   (%a0),%d0
        bne.s   L0x119e96
        at 0x119e7e
        clr.b   (%a0)+
        subq.w  #1,%d3
        beq.w   L0x119e96
        at 0x119e86
        cmp.b   (%a0),%d0
        bne.s   L0x119e96
        at 0x119e8a
        clr.b   (%a0)+
        subq.w  #1,%d3
        beq.w   L0x119e96
        at 0x119e92                     | the fourth byte of a long that differs
        move.l  %a0,%d0
        bra.s   L0x119ea2
        at 0x119e96
        move.l  %a0,%d0
        bra.s   L0x119ea2
        at 0x119e9a
        bsr.s   L0x119eac
        at 0x119e9c
        lea     -1(%a0),%a0
        move.l  %a0,%d0
        at 0x119ea2
        movem.l (%sp)+,%d2-%d4/%a0
        unlk    %a5
        rts

        skip_to 0x119eac
        at 0x119eac                     | byte loop: A0 = first byte, D1.w = length, D2.b = fill
        move.b  (%a0)+,%d0
        subq.w  #1,%d1
        cmp.b   %d0,%d0
        bra.w   L0x119ebc
        at 0x119eb6
        move.b  %d2,-1(%a0)
        cmp.b   (%a0)+,%d0
        at 0x119ebc
        .word   0x56c9, L0x119eb6 - .   | dbne d1,0x119eb6 (gas would let it relax)
        at 0x119ec0
        tst.w   %d1
        bpl.w   L0x119ed0
        at 0x119ec6
        move.b  %d2,-1(%a0)
        adda.l  #1,%a0
        at 0x119ed0
        rts
