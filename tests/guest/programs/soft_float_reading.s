| Our reading of the library's floating-point routines as 68000 code, each
| block at the address its block list gives (`at` stops the assembly when a
| block is not at its address; `fin` closes a routine, so reading_blocks.py
| can count every block's instructions). Linked at BASE; the gaps between
| the routines (the increment and decrement are host arithmetic, correctly
| rounded, with no reading) are NOPs, as are two words of the double to
| digits no path reaches (0x11F210). The divide alone is read but not laid
| out on its blocks (see there). The tests run it under the interpreter
| against the translations.

        .set    BASE, 0x11F120
        .text
origin:
        .include "programs/reading.i"

| ---- integers to ten digits: signed, unsigned -----------------------------
        at 0x11F120                     | signed: the status word in D5
        move.l  %d5,-(%sp)
        moveq   #0,%d5
        tst.l   %d0
        bpl.s   at_0x11F12C
        at 0x11F128                     | negative: N, the magnitude
        moveq   #8,%d5
        neg.l   %d0
        at 0x11F12C
        bsr.s   at_0x11F136
        at 0x11F12E
        move.w  %d5,%ccr
        movem.l (%sp)+,%d5              | (MOVEM keeps the flags)
        rts
        fin

        at 0x11F136                     | unsigned: D7 = the buffer, A0 its end
        movem.l %d1/%d7/%a0,-(%sp)
        move.l  %a0,%d7
        moveq   #10,%d1
        adda.w  %d1,%a0
        clr.b   (%a0)                   | the zero byte at A0 + 10
        cmp.l   %d1,%d0
        bcs.w   at_0x11F160             | below 10: one digit
        at 0x11F148                     | divide by ten
        .word   0x223C                  | move.l #10,%d1 (the long form)
        .long   10
        bsr.w   origin + (0x11E656 - BASE)   | the unsigned divide (not in this image)
        at 0x11F152                     | the remainder is the next digit down
        addi.b  #0x30,%d1
        move.b  %d1,-(%a0)
        at 0x11F158
        cmpi.l  #10,%d0
        bcc.s   at_0x11F148
        at 0x11F160                     | the last digit; the places left ...
        addi.b  #0x30,%d0
        move.b  %d0,-(%a0)
        exg     %d7,%a0
        sub.l   %a0,%d7
        bra.s   at_0x11F170
        at 0x11F16C                     | ... filled with "0" from the buffer up
        move.b  #0x30,(%a0)+
        at 0x11F170
        dbra_w  7, at_0x11F16C
        at 0x11F174
        movem.l (%sp)+,%d0/%d7/%a0      | D0 = the saved D1
        rts
        fin

| ---- a single to digits: widened, then as a double ------------------------
        at 0x11F17A
        move.l  %d1,-(%sp)
        bsr.w   origin + (0x11F696 - BASE)   | the single to double (read elsewhere)
        at 0x11F180
        bsr.s   origin + (0x11F188 - BASE)   | the double to digits
        at 0x11F182
        movem.l (%sp)+,%d1              | (MOVEM keeps the flags)
        rts
        fin

| ---- a double to digits ---------------------------------------------------
| D4 indexes the power tables by entry x 8; A1 = the table. Table A's
| entries -20 (high long 0) and 20 (+inf) bound its search for every finite
| double, and a field of 2047 is scaled as 0x7FEFFFFF:D1, inside them.
        .set    TABLE_A, 0x11F3E4
        .set    TABLE_B, 0x11F514
        at 0x11F188
        movem.l %d2-%d7/%a0-%a1,-(%sp)
        moveq   #0,%d5
        bclr    #31,%d0
        beq.s   at_0x11F196
        at 0x11F194
        moveq   #8,%d5
        at 0x11F196
        move.w  %d5,-(%sp)
        move.l  %d0,%d4
        swap    %d4
        bne.w   at_0x11F1A8
        at 0x11F1A0
        moveq   #0,%d1
        moveq   #0,%d6
        bra.w   at_0x11F2A2
        at 0x11F1A8
        lea     origin + (TABLE_A - BASE)(%pc),%a1
        at 0x11F1AC
        cmpi.w  #0x7FF0,%d4
        bcs.s   at_0x11F1B8
        at 0x11F1B2
        move.l  #0x7FEFFFFF,%d0
        at 0x11F1B8
        lsr.w   #4,%d4
        at 0x11F1BA
        subi.w  #1023,%d4
        muls.w  #1233,%d4
        swap    %d4
        lsl.w   #3,%d4
        at 0x11F1C6
        cmp.l   0(%a1,%d4.w),%d0
        bhi.s   at_0x11F1DA
        at 0x11F1CC
        bcs.s   at_0x11F1D4
        at 0x11F1CE
        cmp.l   4(%a1,%d4.w),%d1
        bcc.s   at_0x11F1DA
        at 0x11F1D4
        subq.w  #8,%d4
        bra.s   at_0x11F1C6
        at 0x11F1D8
        addq.w  #8,%d4
        at 0x11F1DA
        cmp.l   8(%a1,%d4.w),%d0
        bcs.s   at_0x11F1E8
        at 0x11F1E0
        bhi.s   at_0x11F1D8
        at 0x11F1E2
        cmp.l   12(%a1,%d4.w),%d1
        bcc.s   at_0x11F1D8
        at 0x11F1E8                     | the entry found: i x 8 in D4
        moveq   #0,%d6                  | the entry's index x -8 (none yet)
        move.w  %d4,%d7
        at 0x11F1EC
        bgt.s   at_0x11F214                   | i > 0: times A[-i]
        at 0x11F1EE
        addq.w  #8,%d7                  | i < 0: times A[-i-1]
        at 0x11F1F0
        beq.s   at_0x11F222             | i = -1: nothing to multiply
        at 0x11F1F2
        bpl.s   at_0x11F222             | i = 0
        at 0x11F1F4
        neg.w   %d7                     | i < -1: A[-i-1] to D2:D3
        movem.l 0(%a1,%d7.w),%d2-%d3
        at 0x11F1FC
        bra.w   at_0x11F21C
        at 0x11F200                     | the first digit: read 10?
        subq.w  #1,%d4                  | the digits after the first
        cmpi.l  #0xA00000,%d0
        bcs.w   at_0x11F2E6
        at 0x11F20C
        bra.w   at_0x11F326
        at 0x11F210
        .word   0x4E71, 0x4E71          | (not read: no path comes here)
        at 0x11F214                     | i > 0: A[-i] to D2:D3
        neg.w   %d7
        movem.l 0(%a1,%d7.w),%d2-%d3
        at 0x11F21C
        move.w  %d7,%d6
        bsr.w   origin + (0x11FB16 - BASE)
        at 0x11F222
        move.l  %d0,%d7
        at 0x11F224
        swap    %d7
        andi.w  #0x7FF0,%d7
        at 0x11F22A
        subi.w  #0x3FF0,%d7
        at 0x11F22E
        asr.w   #4,%d7
        at 0x11F230
        muls.w  #19728,%d7
        swap    %d7
        at 0x11F236
        move.w  %d7,%d4
        at 0x11F238
        lsl.w   #3,%d4
        lea     origin + (TABLE_B - BASE)(%pc),%a1
        at 0x11F23E
        neg.w   %d6                     | the exponent so far, 16 j
        add.w   %d6,%d6
        at 0x11F242
        cmp.l   0(%a1,%d4.w),%d0
        bhi.s   at_0x11F256
        at 0x11F248
        bcs.s   at_0x11F250
        at 0x11F24A
        cmp.l   4(%a1,%d4.w),%d1
        bcc.s   at_0x11F256
        at 0x11F250
        subq.w  #8,%d4
        bra.s   at_0x11F242
        at 0x11F254
        addq.w  #8,%d4
        at 0x11F256
        cmp.l   8(%a1,%d4.w),%d0
        bcs.w   at_0x11F26A
        at 0x11F25E
        bhi.w   at_0x11F254
        at 0x11F262
        cmp.l   12(%a1,%d4.w),%d1
        bcc.w   at_0x11F254
        at 0x11F26A
        move.w  %d4,%d7
        beq.s   at_0x11F282
        at 0x11F26E
        asr.w   #3,%d4
        add.w   %d4,%d6
        at 0x11F272
        neg.w   %d7
        ext.l   %d7
        move.l  0(%a1,%d7.l),%d2
        move.l  4(%a1,%d7.l),%d3
        bsr.w   origin + (0x11FB16 - BASE)
        at 0x11F282
        move.l  %d0,%d7
        swap    %d7
        lsr.w   #4,%d7
        subi.w  #1023,%d7
        bset    #20,%d0
        at 0x11F290
        andi.l  #0x1FFFFF,%d0
        at 0x11F296
        subq.w  #1,%d7
        bmi.w   at_0x11F2A2
        at 0x11F29C
        add.l   %d1,%d1
        addx.l  %d0,%d0
        bra.s   at_0x11F296
        at 0x11F2A2
        addq.w  #1,%d6
        at 0x11F2A4
        move.l  2(%sp),%d4
        move.w  %d4,%d7
        swap    %d4
        at 0x11F2AC
        add.w   %d6,%d4
        cmp.w   %d7,%d4
        ble.s   at_0x11F2B4
        at 0x11F2B2
        move.w  %d7,%d4
        at 0x11F2B4
        tst.w   %d4
        at 0x11F2B6
        bgt.s   at_0x11F2CC
        at 0x11F2B8
        bmi.s   at_0x11F336
        at 0x11F2BA
        cmpi.l  #0x500000,%d0
        bcs.s   at_0x11F336
        at 0x11F2C2
        move.b  #'1',(%a0)+
        at 0x11F2C6
        addq.w  #1,%d6
        bra.w   at_0x11F336
        at 0x11F2CC
        move.l  %a0,%d5
        at 0x11F2CE
        bra.w   at_0x11F200
        at 0x11F2D2
        add.l   %d1,%d1
        addx.l  %d0,%d0
        move.l  %d0,%d2
        move.l  %d1,%d3
        add.l   %d1,%d1
        addx.l  %d0,%d0
        add.l   %d1,%d1
        addx.l  %d0,%d0
        add.l   %d3,%d1
        addx.l  %d2,%d0
        at 0x11F2E6
        move.l  %d0,%d7
        swap    %d7
        lsr.w   #4,%d7
        addi.b  #'0',%d7
        move.b  %d7,(%a0)+
        at 0x11F2F2
        andi.l  #0xFFFFF,%d0
        dbra_w  4, at_0x11F2D2
        at 0x11F2FC
        cmpi.l  #0x80000,%d0
        bcs.w   at_0x11F336
        at 0x11F306
        movea.l %a0,%a1
        at 0x11F308
        cmpa.l  %d5,%a1
        beq.s   at_0x11F31E
        at 0x11F30C
        cmpi.b  #'9',-(%a1)
        at 0x11F310
        bne.s   at_0x11F318
        at 0x11F312
        move.b  #'0',(%a1)
        bra.s   at_0x11F308
        at 0x11F318
        addq.b  #1,(%a1)
        bra.w   at_0x11F336
        at 0x11F31E                     | all were 9: 1 in front, a 0 more
        addq.b  #1,(%a1)
        move.b  #'0',(%a0)+
        bra.s   at_0x11F334
        at 0x11F326                     | the first digit 10: "10", E + 1 (the
        addq.w  #1,%d6                  | digit is cleared at 0x11F2F2)
        move.b  #'1',(%a0)+
        move.b  #'0',(%a0)+
        bra.w   at_0x11F2F2
        at 0x11F334
        addq.w  #1,%d6
        at 0x11F336
        clr.b   (%a0)
        move.w  %d6,%d0
        ext.l   %d0
        move.w  (%sp)+,%ccr
        movem.l (%sp)+,%d2-%d7/%a0-%a1
        rts
        fin

        skip_to 0x11F5C0
| ---- the single-precision front ends: widen, call the double routine,
| narrow what comes back ---------------------------------------------------
        at 0x11F5C0                     | to signed long
        movem.l %d1,-(%sp)
        bsr.w   at_0x11F696
        at 0x11F5C8
        bsr.w   at_0x11FF20
        at 0x11F5CC
        movem.l (%sp)+,%d1
        rts
        fin
        at 0x11F5D2                     | to unsigned long
        movem.l %d1,-(%sp)
        bsr.w   at_0x11F696
        at 0x11F5DA
        bsr.w   at_0x11FF54
        at 0x11F5DE
        movem.l (%sp)+,%d1
        rts
        fin
        at 0x11F5E4                     | split
        movem.l %d2-%d3,-(%sp)
        bsr.w   at_0x11F696
        at 0x11F5EC
        bsr.w   origin + (0x11FFB6 - BASE)
        at 0x11F5F0
        bsr.w   at_0x11F6B6             | the integral part
        at 0x11F5F4
        exg     %d0,%d2                 | kept in D2; the fractional part
        move.l  %d3,%d1
        bsr.w   at_0x11F6B6
        at 0x11F5FC
        move.l  %d0,%d1
        move.l  %d2,%d0
        movem.l (%sp)+,%d2-%d3
        rts
        fin
        at 0x11F606                     | round
        movem.l %d1,-(%sp)
        bsr.w   at_0x11F696
        at 0x11F60E
        bsr.s   origin + (0x11F61A - BASE)
        at 0x11F610
        bsr.w   at_0x11F6B6
        at 0x11F614
        movem.l (%sp)+,%d1
        rts
        fin

| ---- round to integral ----------------------------------------------------
| Unpacked (D7 the exponent, D4 the sign): zero and below 1 clear D0:D1 and
| leave, except from one half on, where the integral part 0 is rounded up;
| from 2^52 on the value is packed as it is. Otherwise the mantissa moves
| right one bit per pass, 52 - exponent passes, into the rounding word D2,
| the bits leaving D2 gathered in D3; the integral part is rounded to even
| on them, normalised with exponent 52 and packed.
        skip_to 0x11F61A
        at 0x11F61A
        movem.l %d2-%d7,-(%sp)
        moveq   #0,%d4
        bsr.w   at_0x12012A
        at 0x11F624
        beq.w   at_0x11F684             | zero
        at 0x11F628
        tst.l   %d7
        at 0x11F62A
        bmi.s   at_0x11F684             | below 1
        at 0x11F62C
        moveq   #51,%d5
        sub.l   %d7,%d5                 | the passes - 1
        bmi.w   at_0x11F678             | from 2^52 on: integral already
        at 0x11F634
        moveq   #0,%d2                  | the rounding word
        moveq   #0,%d3                  | the bits below it
        at 0x11F638
        move.l  %d2,%d6                 | the rounding word's low bit ...
        andi.w  #1,%d6
        at 0x11F63E
        or.w    %d6,%d3                 | ... kept below it
        lsr.l   #1,%d2
        moveq   #0,%d6
        lsr.l   #1,%d1                  | the low long's low bit ...
        at 0x11F646
        roxr.l  #1,%d6
        or.l    %d6,%d2                 | ... to the rounding word's top
        moveq   #0,%d6
        at 0x11F64C
        lsr.l   #1,%d0                  | the high long's low bit ...
        roxr.l  #1,%d6
        at 0x11F650
        or.l    %d6,%d1                 | ... to the low long's top
        at 0x11F652
        dbra_w  5, at_0x11F638
        at 0x11F656
        tst.l   %d2
        bpl.w   at_0x11F670             | below one half: stays
        at 0x11F65C
        or.w    %d3,%d2                 | the bits below
        add.l   %d2,%d2                 | and below the half
        at 0x11F660
        bne.s   at_0x11F66A             | above one half: up
        at 0x11F662
        moveq   #1,%d6
        and.l   %d1,%d6
        at 0x11F666
        beq.w   at_0x11F670             | one half, even: stays
        at 0x11F66A
        addq.l  #1,%d1                  | up
        moveq   #0,%d6
        addx.l  %d6,%d0
        at 0x11F670
        moveq   #0,%d2
        moveq   #52,%d7
        at 0x11F674
        bsr.w   at_0x12002E
        at 0x11F678
        bsr.w   at_0x12017A
        at 0x11F67C
        movem.l (%sp)+,%d2-%d7
        tst.l   %d0
        rts
        at 0x11F684                     | zero, below 1: +0.0 ...
        moveq   #0,%d0
        moveq   #0,%d1
        addq.l  #1,%d7
        bne.s   at_0x11F690
        at 0x11F68C                     | ... except from one half on: 0 rounded up
        bra.w   at_0x11F66A
        at 0x11F690
        movem.l (%sp)+,%d2-%d7
        rts
        fin

        skip_to 0x11F696
| ---- single to double (a negative zero: see the translation) --------------
        at 0x11F696
        movem.l %d2/%d4/%d7,-(%sp)
        moveq   #0,%d4
        bsr.w   at_0x12010E
        at 0x11F6A0
        moveq   #0,%d1
        moveq   #2,%d2
        at 0x11F6A4                     | down one place, three times
        lsr.l   #1,%d0
        roxr.l  #1,%d1
        dbra_w  2, at_0x11F6A4
        at 0x11F6AC
        bsr.w   at_0x12017A
        at 0x11F6B0
        movem.l (%sp)+,%d2/%d4/%d7
        rts
        fin

        skip_to 0x11F6B6
| ---- double to single ----------------------------------------------------
        at 0x11F6B6
        movem.l %d2-%d5/%d7,-(%sp)
        moveq   #0,%d4
        moveq   #0,%d5
        bsr.w   at_0x12012A
        at 0x11F6C2
        beq.s   at_0x11F6EE             | zero: D0 as it is
        at 0x11F6C4                     | up three places: D0 the 24-bit mantissa,
        lsl.l   #1,%d1                  | D1 the discarded bits, the rounding word
        roxl.l  #1,%d0
        lsl.l   #1,%d1
        roxl.l  #1,%d0
        at 0x11F6CC
        lsl.l   #1,%d1
        roxl.l  #1,%d0
        at 0x11F6D0
        moveq   #24,%d2                 | the bit a carry out reaches
        moveq   #1,%d3
        ror.l   #1,%d3                  | one half (and bit number 0)
        cmp.l   %d3,%d1
        bcs.s   at_0x11F6EA             | below one half
        at 0x11F6DA
        addq.l  #1,%d0
        cmp.l   %d3,%d1
        at 0x11F6DE
        bne.s   at_0x11F6E2
        at 0x11F6E0
        bclr    %d3,%d0                 | a tie: even
        at 0x11F6E2
        btst    %d2,%d0
        beq.s   at_0x11F6EA
        at 0x11F6E6
        lsr.l   #1,%d0                  | carried out: down one place
        addq.w  #1,%d7
        at 0x11F6EA
        bsr.w   at_0x120160
        at 0x11F6EE
        move.w  %d5,%ccr
        movem.l (%sp)+,%d2-%d5/%d7
        trapv                           | 11F6F4
        rts
        fin

        skip_to 0x11F6F8
| ---- subtract and add: the front end ------------------------------------
        at 0x11F6F8                     | subtract: b zero -> add
        tst.l   %d2
        beq.s   at_0x11F700
        at 0x11F6FC
        bchg    #31,%d2
        at 0x11F700                     | add
        tst.l   %d2
        bne.s   at_0x11F708
        at 0x11F704
        tst.l   %d0
        rts
        at 0x11F708
        tst.l   %d0
        bne.s   at_0x11F714
        at 0x11F70C
        move.l  %d2,%d0
        move.l  %d3,%d1
        tst.l   %d0
        rts
        fin

| ---- the add body ---------------------------------------------------------
        at 0x11F714
        movem.l %d4-%d7,-(%sp)
        swap    %d0                     | a's sign, field and top fraction bits in the low word
        move.w  %d0,%d7
        andi.w  #0xFFF0,%d7             | D7 = sign and field of a (x 16)
        eor.w   %d7,%d0                 | leaves the four fraction bits
        swap    %d2                     | the same for b in D6
        move.w  %d2,%d6
        andi.w  #0xFFF0,%d6
        eor.w   %d6,%d2
        moveq   #16,%d4                 | the hidden bits
        or.w    %d4,%d0
        or.w    %d4,%d2
        swap    %d0
        swap    %d2
        moveq   #0,%d5                  | status
        asr.w   #4,%d7                  | a's sign and field; N = the sign
        bpl.s   at_0x11F740
        at 0x11F73C                     | a negative: its mantissa's two's complement
        neg.l   %d1
        negx.l  %d0
        at 0x11F740
        add.w   %d6,%d6                 | b's field x 32; C = b's sign
        bcc.s   at_0x11F748
        at 0x11F744
        neg.l   %d3
        negx.l  %d2
        at 0x11F748
        andi.w  #0x7FF,%d7              | a's field
        lsr.w   #5,%d6                  | b's field
        move.w  %d7,%d4
        sub.w   %d6,%d4                 | D4 = the difference
        subi.w  #1023,%d7               | a's exponent
        moveq   #0,%d6                  | b's extension word
        ext.l   %d4
        beq.s   at_0x11F7C6
        at 0x11F75C
        bpl.s   at_0x11F766
        at 0x11F75E                     | b the larger: exchange
        neg.l   %d4
        add.w   %d4,%d7
        exg     %d0,%d2
        exg     %d1,%d3
        at 0x11F766
        moveq   #0,%d6
        cmpi.w  #54,%d4
        ble.s   at_0x11F782
        at 0x11F76E                     | b too small: a alone
        .word   0x283C                  | move.l #0,%d4 (the long form)
        .long   0
        tst.l   %d0
        bpl.s   at_0x11F77E
        at 0x11F778
        neg.l   %d1
        negx.l  %d0                     | X = 1 (a non-zero operand)
        roxr.l  #1,%d4                  | the sign
        at 0x11F77E
        bra.w   at_0x11F800
        at 0x11F782
        cmpi.w  #32,%d4
        blt.s   at_0x11F796
        at 0x11F788                     | right by 32, the sign fill above
        move.l  %d3,%d6
        move.l  %d2,%d3
        add.l   %d2,%d2
        subx.l  %d2,%d2
        subi.w  #32,%d4
        beq.s   at_0x11F7CA
        at 0x11F796
        cmpi.w  #16,%d4
        blt.s   at_0x11F7AC
        at 0x11F79C                     | right by 16
        move.w  %d3,%d6
        swap    %d6
        move.w  %d2,%d3
        swap    %d3
        swap    %d2
        ext.l   %d2
        subi.w  #16,%d4
        at 0x11F7AC
        cmpi.w  #8,%d4
        blt.s   at_0x11F7C6
        at 0x11F7B2                     | right by 8
        move.b  %d3,%d6
        ror.l   #8,%d6
        move.b  %d2,%d3
        ror.l   #8,%d3
        asr.l   #8,%d2
        subq.w  #8,%d4
        bra.s   at_0x11F7C6
        at 0x11F7C0                     | right by one
        asr.l   #1,%d2
        roxr.l  #1,%d3
        roxr.l  #1,%d6
        at 0x11F7C6
        dbra_w  4, at_0x11F7C0
        at 0x11F7CA
        add.l   %d3,%d1
        at 0x11F7CC
        addx.l  %d2,%d0
        at 0x11F7CE
        move.l  %d6,%d2                 | the rounding word
        moveq   #0,%d4
        tst.l   %d0
        bpl.s   at_0x11F7E8
        at 0x11F7D6                     | a negative sum: its 96-bit two's complement
        neg.l   %d2
        negx.l  %d1
        negx.l  %d0
        .word   0x283C                  | move.l #1,%d4 (the long form)
        .long   1
        at 0x11F7E2
        ror.l   #1,%d4                  | the sign
        tst.l   %d0
        bne.s   at_0x11F7FE
        at 0x11F7E8
        tst.l   %d0
        bne.s   at_0x11F7FE
        at 0x11F7EC                     | high long zero: up by 32 bits
        exg     %d0,%d1
        exg     %d1,%d2
        at 0x11F7F0
        subi.w  #32,%d7
        move.l  %d0,%d6
        at 0x11F7F6
        or.l    %d1,%d6
        beq.w   at_0x11F80E             | all zero
        at 0x11F7FC
        bra.s   at_0x11F7E8
        at 0x11F7FE
        bsr.s   at_0x11F81C
        at 0x11F800
        bsr.w   at_0x12017A
        at 0x11F804
        tst.l   %d0
        bpl.s   at_0x11F80C
        at 0x11F808
        ori.b   #8,%d5
        at 0x11F80C
        bne.s   at_0x11F812
        at 0x11F80E
        ori.b   #4,%d5
        at 0x11F812
        move.w  %d5,%ccr
        movem.l (%sp)+,%d4-%d7
        trapv                           | 11F818
        rts
        fin

| ---- normalise and round for the add -----------------------------------
        skip_to 0x11F81C
        at 0x11F81C
        tst.l   %d0
        bne.s   at_0x11F82C
        at 0x11F820
        tst.l   %d1
        bne.s   at_0x11F82C
        at 0x11F824
        tst.l   %d2
        bne.s   at_0x11F82C
        at 0x11F828
        moveq   #0,%d7
        rts
        at 0x11F82C
        cmpi.l  #0x200000,%d0
        bcs.s   at_0x11F83E
        at 0x11F834
        lsr.l   #1,%d0
        roxr.l  #1,%d1
        roxr.l  #1,%d2
        addq.w  #1,%d7
        bra.s   at_0x11F81C
        at 0x11F83E
        cmpi.l  #0x100000,%d0
        bcc.s   at_0x11F850
        at 0x11F846
        lsl.l   #1,%d2
        roxl.l  #1,%d1
        roxl.l  #1,%d0
        subq.w  #1,%d7
        bra.s   at_0x11F83E
        at 0x11F850
        tst.l   %d2
        bpl.s   at_0x11F876
        at 0x11F854
        addq.l  #1,%d1
        bcc.s   at_0x11F86A
        at 0x11F858
        addq.l  #1,%d0
        cmpi.l  #0x200000,%d0
        bcs.s   at_0x11F86A
        at 0x11F862
        lsr.l   #1,%d0
        roxr.l  #1,%d1
        addq.w  #1,%d7
        bra.s   at_0x11F876
        at 0x11F86A
        cmpi.l  #0x80000000,%d2
        bne.s   at_0x11F876
        at 0x11F872
        bclr    #0,%d1
        at 0x11F876
        andi.b  #0xFB,%ccr
        rts
        fin


| ---- multiply ---------------------------------------------------------------
| D4 = the result sign, D6 = the exponent word (biased exponent x 16, so
| that swapping it puts the field in place), D5 the status. The product of
| the two 53-bit mantissas is summed from sixteen 16 x 16-bit products into
| D0:D1:D2 without its lowest 16 bits.
        skip_to 0x11FB16
        at 0x11FB16
        movem.l %d2-%d7,-(%sp)
        move.l  %d0,%d4
        eor.l   %d2,%d4                 | the sign in bit 31
        moveq   #0,%d5
        move.l  %d0,%d6
        swap    %d6
        andi.w  #0x7FFF,%d6             | a's high word without the sign
        beq.s   at_0x11FB5C             | zero (Z: the BLE there is taken)
        at 0x11FB2A
        move.l  %d2,%d7
        swap    %d7
        add.w   %d7,%d7                 | b's high word without the sign (x 2)
        beq.s   at_0x11FB5C
        at 0x11FB32
        andi.w  #0x7FF0,%d6             | a's field x 16
        at 0x11FB36
        andi.w  #0xFFE0,%d7             | b's field x 32
        at 0x11FB3A
        lsr.w   #1,%d7
        subi.w  #0x3FF0,%d7             | b's (field - 1023) x 16
        add.l   %d4,%d4                 | X = the sign ...
        .word   0x283C                  | move.l #0,%d4 (the long form; X kept)
        .long   0
        roxr.l  #1,%d4                  | ... alone in bit 31
        andi.l  #0xFFFFF,%d0            | the fractions
        andi.l  #0xFFFFF,%d2
        add.w   %d7,%d6                 | the exponent word
        bvs.w   at_0x11FCE6
        at 0x11FB5C
        ble.w   at_0x11FCD6             | at or below 0: +0.0
        at 0x11FB60
        move.l  %d0,%d7
        or.l    %d1,%d7
        bne.w   at_0x11FB6C
        at 0x11FB68                     | a is 1.0: b's mantissa is the result
        exg     %d0,%d2
        exg     %d1,%d3
        at 0x11FB6C
        move.l  %d2,%d7
        or.l    %d3,%d7
        at 0x11FB70
        beq.w   at_0x11FCB4             | b is 1.0: a's mantissa is the result
        at 0x11FB74
        bset    #20,%d0                 | the hidden bits
        moveq   #20,%d7
        bset    %d7,%d2
        at 0x11FB7C
        move.l  %d6,-(%sp)              | the exponent word and the sign
        move.l  %d4,-(%sp)
        at 0x11FB80
        move.l  %d1,-(%sp)              | a on the stack: words a3 a2 a1 a0 at 0-6
        move.l  %d0,-(%sp)
        move.l  %d3,%d6                 | b's words in D3-D6: b3 b2 b1 b0
        move.l  %d3,%d5
        clr.w   %d5
        swap    %d5
        move.l  %d2,%d4
        move.l  %d2,%d3
        clr.w   %d3
        swap    %d3
| The products of even weight (a_i b_j, i + j = 2, 4, 6) summed as E into
| D0:D1:D2, each at 32 x ((i + j) / 2 - 1) bits.
        move.w  (%sp),%d0
        mulu.w  %d3,%d0                 | a3 b3
        move.w  (%sp),%d1
        mulu.w  %d5,%d1                 | a3 b1
        move.w  4(%sp),%d7
        mulu.w  %d3,%d7                 | a1 b3
        add.l   %d7,%d1
        moveq   #0,%d7                  | (MOVEQ keeps X)
        addx.l  %d7,%d0
        move.w  2(%sp),%d7
        mulu.w  %d4,%d7                 | a2 b2
        add.l   %d7,%d1
        moveq   #0,%d7
        addx.l  %d7,%d0
        move.w  4(%sp),%d2
        mulu.w  %d5,%d2                 | a1 b1
        move.w  2(%sp),%d7
        mulu.w  %d6,%d7                 | a2 b0
        add.l   %d7,%d2
        moveq   #0,%d7
        addx.l  %d7,%d1
        addx.l  %d7,%d0
        move.w  6(%sp),%d7
        mulu.w  %d4,%d7                 | a0 b2
        add.l   %d7,%d2
        moveq   #0,%d7
        addx.l  %d7,%d1
        addx.l  %d7,%d0
| E x 2^16, and the high word of a0 b0 below it.
        swap    %d0
        swap    %d1
        move.w  %d1,%d0
        swap    %d2
        move.w  %d2,%d1
        clr.w   %d2
        move.w  6(%sp),%d7
        mulu.w  %d6,%d7                 | a0 b0
        clr.w   %d7
        swap    %d7
        add.l   %d7,%d2
| The products of odd weight, each at 32 x ((i + j - 1) / 2) bits.
        move.w  6(%sp),%d7
        mulu.w  %d5,%d7                 | a0 b1
        add.l   %d7,%d2
        moveq   #0,%d7
        addx.l  %d7,%d1
        addx.l  %d7,%d0
        move.w  4(%sp),%d7
        mulu.w  %d6,%d7                 | a1 b0
        add.l   %d7,%d2
        moveq   #0,%d7
        addx.l  %d7,%d1
        addx.l  %d7,%d0
        move.w  6(%sp),%d7
        mulu.w  %d3,%d7                 | a0 b3
        add.l   %d7,%d1
        moveq   #0,%d7
        addx.l  %d7,%d0
        move.w  4(%sp),%d7
        mulu.w  %d4,%d7                 | a1 b2
        add.l   %d7,%d1
        moveq   #0,%d7
        addx.l  %d7,%d0
        move.w  2(%sp),%d7
        mulu.w  %d5,%d7                 | a2 b1
        add.l   %d7,%d1
        moveq   #0,%d7
        addx.l  %d7,%d0
        move.w  (%sp),%d7
        mulu.w  %d6,%d7                 | a3 b0
        add.l   %d7,%d1
        moveq   #0,%d7
        addx.l  %d7,%d0
        move.w  2(%sp),%d7
        mulu.w  %d3,%d7                 | a2 b3
        add.l   %d7,%d0
        move.w  (%sp),%d7
        mulu.w  %d4,%d7                 | a3 b2
        add.l   %d7,%d0
        lea     8(%sp),%sp
        movem.l (%sp)+,%d4              | the sign
        moveq   #0,%d5
        moveq   #0,%d7                  | no extra place
        at 0x11FC52
        btst    #25,%d0
        beq.s   at_0x11FC60
        at 0x11FC58                     | the leading bit one place higher
        lsr.l   #1,%d0
        roxr.l  #1,%d1
        roxr.l  #1,%d2
        moveq   #16,%d7
        at 0x11FC60
        move.l  (%sp)+,%d6              | the exponent word
        add.w   %d7,%d6
        .rept   4                       | right by 4: the hidden bit to bit 20
        lsr.l   #1,%d0
        roxr.l  #1,%d1
        roxr.l  #1,%d2
        .endr
        at 0x11FC7C
        tst.l   %d2
        bpl.s   at_0x11FCB4
        at 0x11FC80                     | round up
        .word   0x0681                  | addi.l #1,%d1 (the long form)
        .long   1
        bcc.w   at_0x11FCA2
        at 0x11FC8A                     | the carry into D0
        addq.l  #1,%d0
        btst    #21,%d0
        beq.w   at_0x11FCA2
        at 0x11FC94                     | out of the mantissa: 1.0 x 2 (D1 is 0)
        move.l  #0x100000,%d0
        addi.w  #16,%d6
        bra.w   at_0x11FCB4
        at 0x11FCA2
        cmpi.l  #0x80000000,%d2
        bne.w   at_0x11FCB4
        at 0x11FCAC                     | a tie: to even
        .word   0x263C                  | move.l #-2,%d3 (the long form)
        .long   0xFFFFFFFE
        and.l   %d3,%d1
        at 0x11FCB4
        tst.w   %d6
        bmi.s   at_0x11FCE6             | beyond field 2047
        at 0x11FCB8
        andi.l  #0xFFFFF,%d0
        swap    %d6
        clr.w   %d6
        or.l    %d6,%d0
        at 0x11FCC4
        or.l    %d4,%d0
        tst.l   %d0
        at 0x11FCC8
        bpl.w   at_0x11FCD2
        at 0x11FCCC
        ori.b   #8,%d5
        bra.s   at_0x11FCDC
        at 0x11FCD2
        bne.w   at_0x11FCDC
        at 0x11FCD6                     | +0.0
        moveq   #0,%d0
        at 0x11FCD8
        moveq   #0,%d1
        moveq   #4,%d5
        at 0x11FCDC
        move.w  %d5,%ccr
        movem.l (%sp)+,%d2-%d7
        trapv                           | 11FCE2
        rts
        at 0x11FCE6                     | out of range: V (the TRAPV ends the program)
        moveq   #0,%d1
        moveq   #2,%d5
        bra.s   at_0x11FCDC
        fin

| ---- divide ----------------------------------------------------------------
| Not laid out on the routine's block addresses: no plain shift-and-subtract
| loop that fits the 74 bytes from 0x11FD9E costs what 1.0 / 3.0 takes
| (1,553 instructions; this reading takes 822). The reading below is the
| divide's steps in order, from its start, with only the exit at its own
| address (so the TRAPV sits at 0x11FE9A); the tests compare its registers,
| flags and stack with the translation's, not its time.
| D4 the sign, D6 the exponent word (dividend field x 16 - divisor field
| x 16 + 0x3FF0), D5 the status. The mantissas, hidden bits set, move up
| until the divisor's top bit is set (11 places); the quotient is developed
| one bit per pass, 64 passes, from the bit of weight 1: a bit shifted out
| of the remainder, or a remainder at or above the divisor, subtracts and
| gives a one; a remainder whose top bit is clear gives a zero at once. The
| remainder left is discarded; the 64-bit normaliser rounds the quotient,
| and its shift count (11 from a quotient of at least 1, 10 below) corrects
| the exponent word.
        skip_to 0x11FCEC
div_start:
        movem.l %d2-%d7,-(%sp)
        move.l  %d0,%d4
        eor.l   %d2,%d4                 | the sign in bit 31
        moveq   #0,%d5                  | the status
        move.l  %d2,%d7
        swap    %d7
        add.w   %d7,%d7                 | the divisor's high word without the sign (x 2)
        bne.s   div_divisor
        andi.l  #0x80000000,%d4         | a zero divisor: infinity with the sign,
        ori.b   #3,%d5                  | V and C; D1 kept
        bra.w   div_infinity
div_divisor:
        move.l  %d0,%d6
        swap    %d6
        andi.w  #0x7FFF,%d6             | the dividend's high word without the sign
        beq.w   div_zero                | (so both zeros are zero)
        andi.w  #0x7FF0,%d6             | its field x 16
        andi.w  #0xFFE0,%d7             | the divisor's field x 32 ...
        lsr.w   #1,%d7                  | ... x 16
        sub.w   %d7,%d6
        andi.l  #0x80000000,%d4         | the sign alone
        addi.w  #0x3FF0,%d6             | the exponent word
        bvs.w   div_overflow
        tst.w   %d6
        ble.w   div_zero                | at or below 0: +0.0, no trap
        andi.l  #0xFFFFF,%d0            | the fractions
        andi.l  #0xFFFFF,%d2
        move.l  %d2,%d7
        or.l    %d3,%d7
        bne.s   div_develop
        moveq   #11,%d7                 | the divisor is 1.0: the dividend's mantissa
        bra.s   div_exponent
div_develop:
        move.l  %d4,-(%sp)              | the sign
        moveq   #20,%d7
        bset    %d7,%d0                 | the hidden bits
        bset    %d7,%d2
        move.l  %d0,%d4                 | the remainder
        move.l  %d1,%d5
        moveq   #10,%d7
div_align:
        add.l   %d5,%d5                 | remainder and divisor up by one
        addx.l  %d4,%d4
        add.l   %d3,%d3
        addx.l  %d2,%d2
        dbra_w  7, div_align
        moveq   #0,%d0                  | the quotient
        moveq   #0,%d1
        moveq   #63,%d7                 | 64 bits (C clear)
div_bit:
        bcs.s   div_one                 | a bit was shifted out: above the divisor
        tst.l   %d4
        bpl.s   div_zero_bit            | top bit clear: below it
        cmp.l   %d2,%d4
        bhi.s   div_one
        bcs.s   div_zero_bit
        cmp.l   %d3,%d5
        bcs.s   div_zero_bit
div_one:
        sub.l   %d3,%d5                 | subtract the divisor: a one
        subx.l  %d2,%d4
        add.l   %d1,%d1
        addx.l  %d0,%d0
        addq.l  #1,%d1
        bra.s   div_next
div_zero_bit:
        add.l   %d1,%d1                 | a zero
        addx.l  %d0,%d0
div_next:
        add.l   %d5,%d5                 | remainder up by one (X and C: the bit out)
        addx.l  %d4,%d4
        dbra_w  7, div_bit
        move.l  (%sp)+,%d4
        moveq   #0,%d2                  | rounding word 0: the remainder is discarded
        moveq   #0,%d5
        moveq   #0,%d7
        bsr.w   at_0x12002E
div_exponent:
        subi.w  #11,%d7                 | the shifts less 11 ...
        lsl.w   #4,%d7                  | ... x 16 ...
        add.w   %d7,%d6                 | ... corrects the exponent word
        cmpi.w  #0x7FF0,%d6
        bcc.s   div_overflow            | field 2047 or more
        andi.l  #0xFFFFF,%d0            | pack: the fraction, the field, the sign
        swap    %d6
        clr.w   %d6
        or.l    %d6,%d0
        or.l    %d4,%d0
        tst.l   %d0
        bpl.s   div_positive
        ori.b   #8,%d5                  | N
        bra.w   at_0x11FE94
div_positive:
        bne.w   at_0x11FE94
        ori.b   #4,%d5                  | Z
        bra.w   at_0x11FE94
div_zero:
        moveq   #0,%d0                  | +0.0
        moveq   #0,%d1
        moveq   #4,%d5
        bra.w   at_0x11FE94
div_overflow:
        moveq   #0,%d1                  | out of range: infinity with the sign, V and C
        ori.b   #3,%d5
div_infinity:
        move.l  #0x7FF00000,%d0
        or.l    %d4,%d0
        skip_to 0x11FE94
        at 0x11FE94
        move.w  %d5,%ccr
        movem.l (%sp)+,%d2-%d7
        trapv                           | 11FE9A
        rts

        skip_to 0x11FE9E
| ---- compare: a's sign, b's sign; the high longs, the low longs (reversed
| for two negatives); the condition codes by MOVE to CCR --------------------
        skip_to 0x11FE9E
        at 0x11FE9E
        tst.l   %d0
        bmi.s   at_0x11FEB6
        at 0x11FEA2
        tst.l   %d2
        bmi.s   at_0x11FECC             | a positive, b negative: greater
        at 0x11FEA6
        cmp.l   %d2,%d0
        at 0x11FEA8
        bne.w   at_0x11FECA
        at 0x11FEAC
        cmp.l   %d3,%d1
        bne.s   at_0x11FECA
        at 0x11FEB0
        move.w  #4,%ccr                 | equal
        rts
        at 0x11FEB6
        tst.l   %d2
        bpl.s   at_0x11FED2             | a negative, b positive: less
        at 0x11FEBA
        cmp.l   %d0,%d2
        at 0x11FEBC
        bne.w   at_0x11FECA
        at 0x11FEC0
        cmp.l   %d1,%d3
        bne.s   at_0x11FECA
        at 0x11FEC4
        move.w  #4,%ccr                 | equal
        rts
        at 0x11FECA
        bcs.s   at_0x11FED2
        at 0x11FECC
        move.w  #0,%ccr                 | greater
        rts
        at 0x11FED2
        move.w  #8,%ccr                 | less
        rts
        fin

| ---- change sign ----------------------------------------------------------
        at 0x11FED8
        tst.l   %d0
        beq.s   at_0x11FEE0
        at 0x11FEDC
        bchg    #31,%d0
        at 0x11FEE0
        tst.l   %d0
        rts
        fin

| ---- signed and unsigned long to double ---------------------------------
        at 0x11FEE4
        movem.l %d4/%d7,-(%sp)
        moveq   #0,%d4                  | the sign
        move.l  %d0,%d1                 | the magnitude below a zero high long
        beq.s   at_0x11FF0E             | zero: +0.0
        at 0x11FEEE
        bpl.s   at_0x11FEF6
        at 0x11FEF0
        neg.l   %d1                     | (0x80000000 stays: 2^31)
        bset    #31,%d4
        at 0x11FEF6
        moveq   #0,%d0
        moveq   #52,%d7
        bra.s   at_0x11FF02
        at 0x11FEFC                     | up one bit
        add.l   %d1,%d1
        addx.l  %d0,%d0
        subq.w  #1,%d7
        at 0x11FF02
        cmpi.l  #0x100000,%d0           | the hidden bit in place?
        bcs.s   at_0x11FEFC
        at 0x11FF0A
        bsr.w   at_0x12017A
        at 0x11FF0E
        movem.l (%sp)+,%d4/%d7
        rts
        fin
        at 0x11FF14                     | unsigned: as above, never negative
        movem.l %d4/%d7,-(%sp)
        moveq   #0,%d4
        move.l  %d0,%d1
        beq.s   at_0x11FF0E
        at 0x11FF1E
        bra.s   at_0x11FEF6
        fin

| ---- double to signed long -----------------------------------------------
        at 0x11FF20
        move.l  %d5,-(%sp)
        move.l  %d2,-(%sp)
        move.l  %d0,%d2                 | the sign
        at 0x11FF26
        bsr.s   at_0x11FF54
        at 0x11FF28
        moveq   #0,%d5                  | status
        tst.l   %d2
        bmi.s   at_0x11FF38
        at 0x11FF2E
        tst.l   %d0
        bmi.s   at_0x11FF3C             | bit 31 set: out of range
        at 0x11FF32
        bne.s   at_0x11FF4A
        at 0x11FF34
        moveq   #4,%d5                  | Z
        at 0x11FF36
        bra.s   at_0x11FF4A
        at 0x11FF38                     | negative: the two's complement of
        tst.l   %d0                     | a magnitude above 2^31 is above 0
        ble.s   at_0x11FF42
        at 0x11FF3C
        moveq   #2,%d5                  | V
        bra.w   at_0x11FF4A
        at 0x11FF42
        bmi.s   at_0x11FF48
        at 0x11FF44
        moveq   #4,%d5                  | Z
        bra.s   at_0x11FF4A
        at 0x11FF48
        moveq   #8,%d5                  | N
        at 0x11FF4A
        move.w  %d5,%ccr
        movem.l (%sp)+,%d2/%d5
        trapv                           | 11FF50
        rts
        fin

| ---- double to unsigned long ----------------------------------------------
        at 0x11FF54
        movem.l %d2/%d4/%d5/%d7,-(%sp)
        moveq   #0,%d4
        moveq   #0,%d5
        bsr.w   at_0x12012A
        at 0x11FF60
        beq.s   at_0x11FFA4             | zero
        at 0x11FF62
        cmpi.l  #31,%d7
        bgt.s   at_0x11FFAA             | beyond 32 bits
        at 0x11FF6A
        move.l  %d7,%d2                 | the places to move: 52 - exponent
        neg.l   %d2
        addi.l  #52,%d2
        at 0x11FF74
        lsr.l   #1,%d0
        at 0x11FF76
        roxr.l  #1,%d1
        subq.w  #1,%d2
        bne.s   at_0x11FF74
        at 0x11FF7C
        move.l  %d1,%d0                 | the magnitude
        tst.l   %d4
        bmi.s   at_0x11FF92
        at 0x11FF82
        tst.l   %d0
        at 0x11FF84
        bpl.s   at_0x11FF8A
        at 0x11FF86
        ori.b   #8,%d5                  | N
        at 0x11FF8A
        bne.s   at_0x11FFAC
        at 0x11FF8C
        ori.b   #4,%d5                  | Z
        at 0x11FF90
        bra.s   at_0x11FFAC
        at 0x11FF92                     | negative: the two's complement
        neg.l   %d0
        bpl.w   at_0x11FFA0
        at 0x11FF98
        ori.b   #8,%d5                  | N
        at 0x11FF9C
        bra.w   at_0x11FFAC
        at 0x11FFA0
        bne.w   at_0x11FFAC
        at 0x11FFA4                     | zero
        moveq   #0,%d0
        moveq   #4,%d5                  | Z
        bra.s   at_0x11FFAC
        at 0x11FFAA
        moveq   #2,%d5                  | V
        at 0x11FFAC
        move.w  %d5,%ccr
        at 0x11FFAE
        movem.l (%sp)+,%d2/%d4/%d5/%d7
        trapv                           | 11FFB2
        rts
        fin

| ---- split into integral and fractional parts -----------------------------
| Unpacked (D7 the exponent, D4 the sign). Zero and below 1: the fraction
| is x, packed back, the integral part +0.0 (D2:D3 cleared before the pack,
| the two pairs exchanged after it). From 2^52 on: x and +0.0. Otherwise the
| fraction mask D5:D6, the 52 fraction-field bits, moves right one bit per
| integral bit above the hidden one (exponent passes); the masked bits are
| the fraction (D2:D3), the rest the integral part, which is packed; the
| fraction, at the same exponent, is normalised (exactly: no bits leave it)
| and packed with the integral part held in D2:D3.
        skip_to 0x11FFB6
        at 0x11FFB6
        movem.l %d4-%d7,-(%sp)
        moveq   #0,%d4
        bsr.w   at_0x12012A
        at 0x11FFC0
        beq.w   at_0x12001C             | zero
        at 0x11FFC4
        tst.l   %d7
        bmi.s   at_0x12001C             | below 1
        at 0x11FFC8
        moveq   #0,%d2                  | the fraction +0.0 ...
        moveq   #0,%d3
        cmpi.l  #52,%d7
        at 0x11FFD2
        bge.w   at_0x120016             | ... from 2^52 on
        at 0x11FFD6
        move.l  #0x000FFFFF,%d5         | the fraction field's bits
        at 0x11FFDC
        moveq   #-1,%d6
        move.w  %d7,%d2                 | the passes
        bra.s   at_0x11FFE6
        at 0x11FFE2
        lsr.l   #1,%d5
        roxr.l  #1,%d6
        at 0x11FFE6
        dbra_w  2, at_0x11FFE2
        at 0x11FFEA
        move.l  %d0,%d2                 | the fraction ...
        and.l   %d5,%d2
        at 0x11FFEE
        move.l  %d1,%d3
        and.l   %d6,%d3
        not.l   %d5                     | ... and the integral part
        not.l   %d6
        and.l   %d5,%d0
        and.l   %d6,%d1
        movem.l %d2-%d3/%d7,-(%sp)      | the fraction and the exponent kept
        bsr.w   at_0x12017A
        at 0x120002
        move.l  %d0,%d5                 | the integral part
        move.l  %d1,%d6
        movem.l (%sp)+,%d0-%d1/%d7      | the fraction, the exponent again
        moveq   #0,%d2
        bsr.w   at_0x12002E
        at 0x120010
        move.l  %d5,%d2
        move.l  %d6,%d3
        bra.s   at_0x120020
        at 0x120016                     | integral already (D2:D3 = +0.0)
        bsr.w   at_0x12017A
        at 0x12001A
        bra.s   at_0x120028
        at 0x12001C                     | zero, below 1: +0.0 and x
        moveq   #0,%d2
        moveq   #0,%d3
        at 0x120020
        bsr.w   at_0x12017A
        at 0x120024
        exg     %d0,%d2
        exg     %d1,%d3
        at 0x120028
        movem.l (%sp)+,%d4-%d7
        rts
        fin

| ---- normalise and round, 64-bit form ------------------------------------
| D0:D1 the mantissa, D2 the rounding word below it, D7 the exponent word.
| A zero high long moves the rest up by 32 (or by 64 when D1 is zero too);
| a mantissa at or above 0x200000 moves right (8 bits while at least
| 0x20000000, then one bit per pass, every pass starting over at the top);
| one below 0x100000 moves left (16 bits while below 0x10, 8 while below
| 0x1000, then one bit); bits leaving D2 are lost. Then the rounding on D2
| alone: below one half stays; above rounds up; one half exactly rounds up
| an odd mantissa only. A carry out of the mantissa moves it right by one.
        skip_to 0x12002E
        at 0x12002E
        cmpi.l  #0x200000,%d0
        bcc.w   at_0x1200A0             | too large: right
        at 0x120038
        tst.l   %d0
        bne.s   at_0x12005C             | too small: left
        at 0x12003C
        tst.l   %d1
        beq.w   at_0x12004E
        at 0x120042                     | up by 32
        move.l  %d1,%d0
        move.l  %d2,%d1
        moveq   #0,%d2
        at 0x120048
        subi.w  #32,%d7
        bra.s   at_0x12002E
        at 0x12004E                     | D0 and D1 zero: up by 64
        exg     %d0,%d2
        at 0x120050
        tst.l   %d0
        beq.w   at_0x120106             | all zero
        at 0x120056
        subi.w  #64,%d7
        at 0x12005A
        bra.s   at_0x12002E
        at 0x12005C                     | left by 16 when below 0x10
        cmpi.l  #0x10,%d0
        at 0x120062
        bcc.s   at_0x120078
        at 0x120064
        swap    %d0
        swap    %d1
        move.w  %d1,%d0
        swap    %d2
        move.w  %d2,%d1
        clr.w   %d2
        at 0x120070
        subi.w  #16,%d7                 | (once: now at least 0x10000)
        bra.w   at_0x120078
        at 0x120078                     | left by 8 while below 0x1000
        cmpi.l  #0x1000,%d0
        bcc.s   at_0x12008E
        at 0x120080
        lsl.l   #8,%d0
        rol.l   #8,%d1
        move.b  %d1,%d0
        rol.l   #8,%d2
        move.b  %d2,%d1
        clr.b   %d2
        subq.w  #8,%d7
        at 0x12008E                     | left by one while below 0x100000
        cmpi.l  #0x100000,%d0
        bcc.s   at_0x1200CE
        at 0x120096
        add.l   %d2,%d2
        addx.l  %d1,%d1
        addx.l  %d0,%d0
        subq.w  #1,%d7
        bra.s   at_0x120078
        at 0x1200A0                     | right by 8 while at least 0x20000000
        cmpi.l  #0x20000000,%d0
        bcs.s   at_0x1200BA
        at 0x1200A8
        move.b  %d1,%d2
        ror.l   #8,%d2
        move.b  %d0,%d1
        ror.l   #8,%d1
        lsr.l   #8,%d0
        addi.w  #8,%d7
        bra.w   at_0x1200A0
        at 0x1200BA                     | right by one while at least 0x200000
        cmpi.l  #0x200000,%d0
        bcs.s   at_0x1200CE
        at 0x1200C2
        lsr.l   #1,%d0
        roxr.l  #1,%d1
        roxr.l  #1,%d2
        addq.w  #1,%d7
        at 0x1200CA
        bra.w   at_0x1200A0
        at 0x1200CE                     | round: below one half stays
        cmpi.l  #0x80000000,%d2
        bcs.w   at_0x120100
        at 0x1200D8
        andi.l  #0x7FFFFFFF,%d2         | above one half: up
        bne.s   at_0x1200E8
        at 0x1200E0
        btst    #0,%d1                  | one half: an even mantissa stays
        beq.w   at_0x120100
        at 0x1200E8
        addq.l  #1,%d1
        bcc.s   at_0x120100
        at 0x1200EC
        addq.l  #1,%d0
        btst    #21,%d0
        bne.s   at_0x1200F8
        at 0x1200F4
        bra.w   at_0x120100
        at 0x1200F8                     | out of the mantissa: right by one
        lsr.l   #1,%d0
        roxr.l  #1,%d1
        roxr.l  #1,%d2
        addq.w  #1,%d7
        at 0x120100
        andi.b  #0xFB,%ccr              | Z clear
        rts
        at 0x120106                     | all zero: D7 = 0, Z
        moveq   #0,%d7
        move.w  #4,%ccr
        rts
        fin

| ---- unpack a single, a double -------------------------------------------
        skip_to 0x12010E
        at 0x12010E
        move.l  %d0,%d7
        add.l   %d7,%d7
        beq.s   at_0x12015A
        at 0x120114
        swap    %d7
        lsr.w   #8,%d7
        subi.w  #127,%d7
        ext.l   %d7
        andi.l  #0x807FFFFF,%d0
        bset    #23,%d0
        bra.s   at_0x120144
        fin
        at 0x12012A
        move.l  %d0,%d7
        add.l   %d7,%d7
        beq.s   at_0x12015A
        at 0x120130
        swap    %d7
        lsr.w   #5,%d7
        subi.w  #1023,%d7
        ext.l   %d7
        andi.l  #0x800FFFFF,%d0
        bset    #20,%d0
        fin
        at 0x120144
        bclr    #31,%d0
        beq.s   at_0x120154
        at 0x12014A
        bchg    #31,%d4
        move.w  #8,%ccr
        rts
        at 0x120154
        move.w  #0,%ccr
        rts
        at 0x12015A
        move.w  #4,%ccr
        rts
        fin

| ---- pack a single, a double ---------------------------------------------
        skip_to 0x120160
        at 0x120160
        movem.l %d2-%d3,-(%sp)
        bclr    #23,%d0
        beq.s   at_0x1201BC
        at 0x12016A
        addi.w  #127,%d7
        move.w  #255,%d2                | the field's limit
        move.l  #0x7F800000+23,%d3      | infinity, the field's position in the low bits
        bra.s   at_0x120192
        fin
        at 0x12017A
        movem.l %d2-%d3,-(%sp)
        bclr    #20,%d0
        beq.s   at_0x1201BC
        at 0x120184
        addi.w  #1023,%d7
        move.w  #2047,%d2
        move.l  #0x7FF00000+20,%d3
        fin
        at 0x120192
        tst.w   %d7
        bgt.s   at_0x12019E
        at 0x120196
        moveq   #0,%d0
        ori.b   #4,%d5
        bra.s   at_0x1201AA
        at 0x12019E
        cmp.w   %d2,%d7
        bcs.s   at_0x1201B2
        at 0x1201A2
        move.l  %d3,%d0                 | infinity ...
        andi.w  #0xFFE0,%d0             | ... without the position
        or.l    %d4,%d0                 | ... with the sign
        at 0x1201AA
        moveq   #0,%d1
        ori.b   #2,%d5
        bra.s   at_0x1201BC
        at 0x1201B2
        moveq   #0,%d2
        move.w  %d7,%d2
        lsl.l   %d3,%d2                 | (the count is D3 modulo 64: the position)
        or.l    %d2,%d0
        or.l    %d4,%d0
        at 0x1201BC
        movem.l (%sp)+,%d2-%d3
        rts
        fin
