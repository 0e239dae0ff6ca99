| Our reading, as 68000 code, of the record files' bit-packing codec
| (guest/toolkit/record_codec.cpp), which codec_reading_test.cpp runs under
| the interpreter against the translation from the same states: whole calls
| and states entering the loops with any registers. The loop heads hold
| their code at their own addresses (`at`); the starts branch to their
| set-up, which lies behind the decoder with the encoder's items. The
| translation's blocks count the bit writes and reads coarsely, so this
| reading matches its results, not its blocks or its guest time.
|
| A value of w bits goes out with `put w` and comes in with `take`; every
| shift by a count in a register takes that count modulo 64, as the 68000
| does.

        .set    BASE, 0x114E6C              | (linked at a long-aligned address)
        .text
origin:
        .include "programs/reading.i"

| put w: the low w bits of D3 (w is D6 or #8) at A1, which has D4 free
| bits; D5 is work, D3 is left changed. With the bits spanning two bytes,
| D3 << 8 >> (w - D4) holds this byte's share in bits 8-15 and the next
| byte's in bits 0-7.
        .macro  put w
        cmp.l   \w,%d4
        bcs.s   1f
        sub.l   \w,%d4
        move.l  %d3,%d5
        lsl.l   %d4,%d5
        or.b    %d5,(%a1)
        tst.l   %d4
        bne.s   2f
        addq.l  #1,%a1
        clr.b   (%a1)
        moveq   #8,%d4
        bra.s   2f
1:      move.l  \w,%d5
        sub.l   %d4,%d5
        lsl.l   #8,%d3
        lsr.l   %d5,%d3
        addq.l  #1,%a1
        move.b  %d3,(%a1)
        lsr.l   #8,%d3
        or.b    %d3,-1(%a1)
        moveq   #8,%d4
        sub.l   %d5,%d4
2:
        .endm

| take spare: the next D5 bits from A0, which has D4 unread bits, into the
| low bits of D3 (the byte's bits read before them above them). Bits that
| run past the current byte continue in the next counted one, and so does a
| read that would use up exactly the current byte when `spare` is 1; no
| next byte ends the decoder. D5 is left changed.
        .macro  take spare
        moveq   #0,%d3
        move.b  (%a0),%d3
        cmp.l   %d5,%d4
        bhi.s   1f
        .if     \spare == 0
        beq.s   1f
        .endif
        cmpi.b  #1,%d1
        beq.w   dec_exit
        sub.l   %d4,%d5
        lsl.l   %d5,%d3
        addq.l  #1,%a0
        subq.b  #1,%d1
        moveq   #8,%d4
        sub.l   %d5,%d4
        moveq   #0,%d5
        move.b  (%a0),%d5
        lsr.l   %d4,%d5
        or.l    %d5,%d3
        bra.s   2f
1:      sub.l   %d5,%d4
        lsr.l   %d4,%d3
2:
        .endm

| ---- encoder: D0 = source, D1 = output; stack: count, table, N -----------
        skip_to 0x114E6E
        at 0x114E6E
        bra.w   enc_start

        skip_to 0x114EA2
        at 0x114EA2                     | the next source byte
        move.b  (%a0)+,%d0
        moveq   #0,%d5
        at 0x114EA6                     | the table search
        cmp.b   0(%a2,%d5.l),%d0
        beq.w   enc_table
        addq.l  #1,%d5
        move.l  %d5,%d3
        addq.l  #2,%d3
        cmp.l   %d7,%d3
        blt.s   at_0x114EA6
        bra.w   enc_plain

        skip_to 0x114F70
        at 0x114F70                     | count down
        subq.b  #1,%d1
        bne.w   at_0x114EA2
enc_exit:
        move.l  %a1,%d0
        sub.l   %d2,%d0
        addq.l  #1,%d0
        movem.l (%sp)+,%d2-%d7/%a0-%a2
        rts

| ---- decoder: D0 = packed bytes, D1 = output; stack: length, table, N -----
        skip_to 0x114F9E
        at 0x114F9E
        bra.w   dec_start

        skip_to 0x114FD0
        at 0x114FD0                     | the next item
        tst.l   %d4
        bne.s   dec_code
        cmpi.b  #1,%d1
        beq.w   dec_exit
        addq.l  #1,%a0
        subq.b  #1,%d1
        moveq   #8,%d4
dec_code:                               | N bits: a code, or a run literal's top
        move.l  %d6,%d5
        take    0
        and.l   %d7,%d3
        andi.l  #0x80000000,%d0
        or.l    %d3,%d0
        btst    #31,%d0
        beq.s   dec_in_hand
        moveq   #8,%d5                  | run mode: the literal's other 8 - N bits
        sub.l   %d6,%d5
        lsl.b   %d5,%d0
        take    1
        lsl.b   %d6,%d3
        lsr.b   %d6,%d3
        or.b    %d3,%d0
        bra.s   dec_literal
dec_in_hand:
        cmpi.b  #2,%d0
        bcs.s   dec_escape
        moveq   #0,%d3                  | a table code
        move.b  %d0,%d3
        move.b  -2(%a2,%d3.l),(%a1)+
        bclr    #31,%d0
        bra.w   at_0x114FD0
dec_escape:
        cmpi.b  #1,%d0
        bne.s   1f
        bset    #30,%d0
1:      moveq   #8,%d5
        take    0
        move.b  %d3,%d0
        btst    #30,%d0
        beq.s   dec_literal
        move.b  %d0,(%a1)+              | escape 1: the literal as it is
        andi.l  #0x3FFFFFFF,%d0
        bra.w   at_0x114FD0
dec_literal:
        tst.b   %d0
        bpl.s   1f
        move.b  %d0,(%a1)               | 0x80 and above: less 0x80, run mode on
        eori.b  #0x80,(%a1)+
        bset    #31,%d0
        bra.w   at_0x114FD0
1:      move.b  %d0,(%a1)+
        bclr    #31,%d0
        bra.w   at_0x114FD0
dec_exit:
        move.l  %a1,%d0
        sub.l   %d2,%d0
        movem.l (%sp)+,%d2-%d7/%a0-%a2
        rts

dec_start:
        movem.l %d2-%d7/%a0-%a2,-(%sp)
        tst.l   %d0
        beq.w   dec_exit
        tst.l   %d1
        beq.w   dec_exit
        movea.l %d0,%a0
        movea.l %d1,%a1
        move.l  %d1,%d2
        move.l  40(%sp),%d1
        ble.w   dec_exit
        move.l  48(%sp),%d6
        cmpi.b  #7,%d6
        bgt.w   dec_exit
        movea.l 44(%sp),%a2
        andi.l  #7,%d6
        moveq   #1,%d7
        lsl.l   %d6,%d7
        subq.l  #1,%d7
        moveq   #8,%d4
        moveq   #0,%d0
        bra.w   at_0x114FD0

| ---- the encoder's set-up and items ----------------------------------------
enc_start:
        movem.l %d2-%d7/%a0-%a2,-(%sp)
        tst.l   %d0
        beq.w   enc_exit
        tst.l   %d1
        beq.w   enc_exit
        movea.l %d0,%a0
        movea.l %d1,%a1
        move.l  %d1,%d2
        move.l  40(%sp),%d1
        ble.w   enc_exit
        move.l  48(%sp),%d6
        cmpi.b  #7,%d6
        bgt.w   enc_exit
        movea.l 44(%sp),%a2
        andi.l  #7,%d6
        moveq   #1,%d7
        lsl.l   %d6,%d7
        subq.l  #2,%d7
        clr.b   (%a1)
        moveq   #8,%d4
        moveq   #0,%d0
        bra.w   at_0x114EA2

enc_table:                              | table code: closes the run
        bclr    #31,%d0
        move.l  %d5,%d3
        addq.l  #2,%d3
        put     %d6
        bra.w   at_0x114F70
enc_plain:
        tst.b   %d0
        bpl.s   enc_below
        bclr    #31,%d0                 | escape 1: closes the run
        moveq   #1,%d3
        put     %d6
        moveq   #0,%d3
        move.b  %d0,%d3
        put     #8
        bra.w   at_0x114F70
enc_below:
        btst    #31,%d0
        beq.s   enc_open
        move.l  %d4,%d5                 | run literal: the previous one's top bit
        subq.l  #1,%d5
        bset    %d5,-1(%a1)
        moveq   #0,%d3
        move.b  %d0,%d3
        put     #8
        bra.w   at_0x114F70
enc_open:
        bset    #31,%d0                 | escape 0: opens a run
        moveq   #0,%d3
        put     %d6
        moveq   #0,%d3
        move.b  %d0,%d3
        put     #8
        bra.w   at_0x114F70
