| Our reading, as 68000 code, of C library routines whose translations the
| translation benchmark (bench/translation_bench.cpp) and the tests of loops
| run in bulk (reading_test.cpp) run against it: strlen and strcpy, the
| block copy and the integer multiply and divides. Each block sits at the
| address its translation's block list gives and holds the instructions it
| counts (`at` stops the assembly when a block is not at its address; `fin`
| closes a routine, so reading_blocks.py can count every block). The gaps
| between the routines are NOPs. strcpy's last block counts three
| instructions in four bytes, which no 68000 code fits: it runs on over the
| first bytes of strcat, which has no reading here.

        .set    BASE, 0x11D980              | (linked at a long-aligned address)
        .text
origin:
        .macro  at addr
        .ifne   (. - origin) - (\addr - BASE)
        .error  "a block is not at its address: \addr"
        .endif
at_\addr:
        .endm
        .macro  fin
fin_\@:
        .endm
        .macro  skip_to addr
        .fill   ((\addr - BASE) - (. - origin)) / 2, 2, 0x4E71
        .endm
| DBcc with its word displacement written out (the assembler sizes DBcc
| only after relaxation); cond is the condition's number (1 F, 4 CC, 5 CS).
        .macro  dbcc_w cond, reg, target
        .word   0x50C8 + (\cond << 8) + \reg
        .word   \target - .
        .endm

| ---- strlen: D0 = s, four bytes per pass ----------------------------------
        skip_to 0x11D982
        at 0x11D982
        move.l  %a0,-(%sp)
        movea.l %d0,%a0
        at 0x11D986
        tst.b   (%a0)+
        beq.s   at_0x11D996
        at 0x11D98A
        tst.b   (%a0)+
        beq.s   at_0x11D996
        at 0x11D98E
        tst.b   (%a0)+
        beq.s   at_0x11D996
        at 0x11D992
        tst.b   (%a0)+
        bne.s   at_0x11D986
        at 0x11D996
        suba.l  %d0,%a0
        move.l  %a0,%d0
        subq.l  #1,%d0
        movea.l (%sp)+,%a0
        rts
        fin

| ---- strcpy: D0 = destination, D1 = source --------------------------------
        at 0x11D9A0
        movem.l %a0-%a1,-(%sp)
        movea.l %d0,%a0
        movea.l %d1,%a1
        at 0x11D9A8
        move.b  (%a1)+,(%a0)+
        beq.s   at_0x11D9B8
        at 0x11D9AC
        move.b  (%a1)+,(%a0)+
        beq.s   at_0x11D9B8
        at 0x11D9B0
        move.b  (%a1)+,(%a0)+
        beq.s   at_0x11D9B8
        at 0x11D9B4
        move.b  (%a1)+,(%a0)+
        bne.s   at_0x11D9A8
        at 0x11D9B8
        move.l  %a1,%d1
        movem.l (%sp)+,%a0-%a1
        rts
        fin

| ---- block copy: D0 = destination, D1 = source, stack: the byte count -----
        skip_to 0x11E3EA
        at 0x11E3EA
        link    %a5,#0
        movem.l %d0-%d2/%a0-%a2,-(%sp)
        movea.l %d0,%a0
        movea.l %d1,%a2
        move.l  8(%a5),%d2
        beq.s   at_0x11E3FE
        at 0x11E3FC
        bsr.s   at_0x11E408
        at 0x11E3FE
        movem.l -24(%a5),%d0-%d2/%a0-%a2
        unlk    %a5
        rts
        fin

        at 0x11E408                     | the core: count 0 -> done
        tst.l   %d2
        beq.s   at_0x11E456
        at 0x11E40C
        cmpa.l  %a2,%a0
        bhi.s   at_0x11E458             | destination above source: downwards
        at 0x11E410
        beq.s   at_0x11E456
        at 0x11E412
        move.w  %a2,%d0
        btst    #0,%d0
        beq.s   at_0x11E41E
        at 0x11E41A                     | an odd source: one byte first
        move.b  (%a2)+,(%a0)+
        subq.l  #1,%d2
        at 0x11E41E
        move.w  %a0,%d0
        btst    #0,%d0
        bne.s   at_0x11E44A             | parities differ: bytes
        at 0x11E426
        lsr.l   #1,%d2
        bcc.s   at_0x11E430
        at 0x11E42A
        bsr.s   at_0x11E430
        at 0x11E42C
        move.b  (%a2)+,(%a0)+
        rts

        at 0x11E430                     | D2 words upwards: one, then longs
        lsr.l   #1,%d2
        bcc.s   at_0x11E43A
        at 0x11E434
        move.w  (%a2)+,(%a0)+
        bra.s   at_0x11E43A
        at 0x11E438
        move.l  (%a2)+,(%a0)+
        at 0x11E43A
        dbcc_w  1, 2, at_0x11E438
        at 0x11E43E
        clr.w   %d2
        subq.l  #1,%d2
        bcc.s   at_0x11E438
        at 0x11E444
        moveq   #0,%d2
        rts
        fin

        at 0x11E448                     | bytes upwards
        move.b  (%a2)+,(%a0)+
        at 0x11E44A
        dbcc_w  1, 2, at_0x11E448
        at 0x11E44E
        clr.w   %d2
        subq.l  #1,%d2
        bcc.s   at_0x11E448
        at 0x11E454
        moveq   #0,%d2
        at 0x11E456
        rts
        at 0x11E458                     | downwards from the ends
        adda.l  %d2,%a2
        adda.l  %d2,%a0
        move.w  %a2,%d0
        btst    #0,%d0
        beq.s   at_0x11E468
        at 0x11E464
        move.b  -(%a2),-(%a0)
        subq.l  #1,%d2
        at 0x11E468
        move.w  %a0,%d0
        btst    #0,%d0
        bne.s   at_0x11E494
        at 0x11E470
        lsr.l   #1,%d2
        bcc.s   at_0x11E47A
        at 0x11E474
        bsr.s   at_0x11E47A
        at 0x11E476
        move.b  -(%a2),-(%a0)
        rts

        at 0x11E47A                     | D2 words downwards
        lsr.l   #1,%d2
        bcc.s   at_0x11E484
        at 0x11E47E
        move.w  -(%a2),-(%a0)
        bra.s   at_0x11E484
        at 0x11E482
        move.l  -(%a2),-(%a0)
        at 0x11E484
        dbcc_w  1, 2, at_0x11E482
        at 0x11E488
        clr.w   %d2
        subq.l  #1,%d2
        bcc.s   at_0x11E482
        at 0x11E48E
        moveq   #0,%d2
        rts
        fin

        at 0x11E492                     | bytes downwards
        move.b  -(%a2),-(%a0)
        at 0x11E494
        dbcc_w  1, 2, at_0x11E492
        at 0x11E498
        clr.w   %d2
        subq.l  #1,%d2
        bcc.s   at_0x11E492
        at 0x11E49E
        moveq   #0,%d2
        rts
        fin

| ---- 32-bit multiply: D0 = low, D1 = high long of the unsigned product ----
| Four word products; the middle columns' sum may carry into the high long.
        skip_to 0x11E5E4
        at 0x11E5E4
        movem.l %d2-%d4,-(%sp)
        move.l  %d0,%d2
        swap    %d2                     | D2.w = a high
        move.l  %d1,%d3
        swap    %d3                     | D3.w = b high
        move.w  %d2,%d4
        mulu.w  %d1,%d4                 | a high x b low
        mulu.w  %d3,%d2                 | a high x b high
        mulu.w  %d0,%d3                 | b high x a low
        mulu.w  %d1,%d0                 | a low x b low
        moveq   #0,%d1
        add.l   %d4,%d3                 | the middle sum ...
        addx.l  %d1,%d1                 | ... and its carry
        swap    %d1
        add.l   %d1,%d2                 | the carry at bit 48
        move.l  %d3,%d4
        swap    %d4
        clr.w   %d4                     | the middle sum's low word, at 16
        clr.w   %d3
        swap    %d3                     | its high word
        add.l   %d4,%d0
        addx.l  %d3,%d2                 | the high long; never carries: X = 0
        move.l  %d2,%d1
        movem.l (%sp)+,%d2-%d4
        tst.l   %d0
        rts
        fin

| ---- signed divide: D0 / D1, quotient toward zero, remainder in D1 -------
        skip_to 0x11E61C
        at 0x11E61C
        move.l  %d2,-(%sp)
        moveq   #0,%d2
        tst.l   %d0
        bpl.s   at_0x11E628
        at 0x11E624
        neg.l   %d0
        moveq   #3,%d2
        at 0x11E628
        tst.l   %d1
        bpl.s   at_0x11E632
        at 0x11E62C
        neg.l   %d1
        eori.b  #1,%d2
        at 0x11E632
        bsr.s   at_0x11E656
        at 0x11E634
        lsr.l   #1,%d2
        bcc.s   at_0x11E63A
        at 0x11E638
        neg.l   %d0
        at 0x11E63A
        lsr.l   #1,%d2
        bcc.s   at_0x11E640
        at 0x11E63E
        neg.l   %d1
        at 0x11E640
        move.l  (%sp)+,%d2
        tst.l   %d0
        rts
        fin

| ---- unsigned divide: D0 / D1, remainder in D1 ----------------------------
        skip_to 0x11E656
        at 0x11E656
        movem.l %d2-%d4,-(%sp)
        move.l  %d1,%d2
        bne.s   at_0x11E664
        at 0x11E65E
        divs.w  %d2,%d0                 | by zero: CPU exception 5
        bra.w   at_0x11E6D2
        at 0x11E664
        subq.l  #1,%d1
        beq.s   at_0x11E6D2
        at 0x11E668
        move.l  %d1,%d4                 | D4 = d - 1
        move.l  %d0,%d1
        cmp.l   %d2,%d1
        bhi.s   at_0x11E67C
        at 0x11E670
        beq.s   at_0x11E676
        at 0x11E672
        moveq   #0,%d0
        bra.s   at_0x11E6D2
        at 0x11E676
        moveq   #1,%d0
        sub.l   %d2,%d1
        bra.s   at_0x11E6D2
        at 0x11E67C
        move.l  %d2,%d3
        bmi.s   at_0x11E676
        at 0x11E680
        and.l   %d4,%d3
        bne.s   at_0x11E696
        at 0x11E684                     | a power of two: count its shift
        moveq   #-1,%d3
        lsr.l   #1,%d2
        at 0x11E688
        lsr.l   #1,%d2
        dbcc_w  5, 3, at_0x11E688
        at 0x11E68E
        neg.l   %d3
        lsr.l   %d3,%d0
        and.l   %d4,%d1
        bra.s   at_0x11E6D2
        at 0x11E696                     | align d below n
        moveq   #0,%d0
        moveq   #-1,%d3
        at 0x11E69A
        add.l   %d2,%d2
        bpl.s   at_0x11E6A4
        at 0x11E69E
        cmp.l   %d1,%d2
        bhi.s   at_0x11E6AC
        at 0x11E6A2
        bra.s   at_0x11E6B0
        at 0x11E6A4
        cmp.l   %d1,%d2
        dbcc_w  4, 3, at_0x11E69A
        at 0x11E6AA
        beq.s   at_0x11E6B0
        at 0x11E6AC
        addq.l  #1,%d3
        lsr.l   #1,%d2
        at 0x11E6B0
        neg.l   %d3
        bra.s   at_0x11E6B8
        at 0x11E6B4                     | one quotient bit per step
        add.l   %d0,%d0
        lsr.l   #1,%d2
        at 0x11E6B8
        sub.l   %d2,%d1
        bcs.s   at_0x11E6CC
        at 0x11E6BC
        addq.l  #1,%d0
        dbcc_w  1, 3, at_0x11E6B4
        at 0x11E6C2
        bra.s   at_0x11E6D2
        at 0x11E6C4
        add.l   %d0,%d0
        lsr.l   #1,%d2
        add.l   %d2,%d1
        bcs.s   at_0x11E6BC
        at 0x11E6CC
        dbcc_w  1, 3, at_0x11E6C4
        at 0x11E6D0
        add.l   %d2,%d1
        at 0x11E6D2
        movem.l (%sp)+,%d2-%d4
        tst.l   %d0
        rts
        fin
