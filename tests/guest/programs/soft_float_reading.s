| Our reading of four of the library's floating-point routines as 68000
| code, each instruction at the address its block list gives: the normaliser
| of the add (0x11F81C), the sign change (0x11FED8) and the single and
| double unpack (0x12010E, 0x12012A). Linked at 0x11F81C; the tests run it under the interpreter
| against the translations.

        .text
| 0x11F81C: normalise and round D0:D1 with the rounding word D2, D7 the exponent
norm:   tst.l   %d0                     | 11F81C
        bne.s   n_big
        tst.l   %d1                     | 11F820
        bne.s   n_big
        tst.l   %d2                     | 11F824
        bne.s   n_big
        moveq   #0,%d7                  | 11F828
        rts
n_big:  cmpi.l  #0x200000,%d0           | 11F82C
        bcs.s   n_small
        lsr.l   #1,%d0                  | 11F834
        roxr.l  #1,%d1
        roxr.l  #1,%d2
        addq.w  #1,%d7
        bra.s   norm
n_small:
        cmpi.l  #0x100000,%d0           | 11F83E
        bcc.s   n_round
        lsl.l   #1,%d2                  | 11F846
        roxl.l  #1,%d1
        roxl.l  #1,%d0
        subq.w  #1,%d7
        bra.s   n_small
n_round:
        tst.l   %d2                     | 11F850
        bpl.s   n_done
        addq.l  #1,%d1                  | 11F854
        bcc.s   n_tie
        addq.l  #1,%d0                  | 11F858
        cmpi.l  #0x200000,%d0
        bcs.s   n_tie
        lsr.l   #1,%d0                  | 11F862
        roxr.l  #1,%d1
        addq.w  #1,%d7
        bra.s   n_done
n_tie:  cmpi.l  #0x80000000,%d2         | 11F86A
        bne.s   n_done
        bclr    #0,%d1                  | 11F872
n_done: andi.b  #0xFB,%ccr              | 11F876
        rts

| 0x11FED8: change the sign of D0:D1 (a high long of 0 stays)
        .org    0x11FED8 - 0x11F81C
chs:    tst.l   %d0                     | 11FED8
        beq.s   1f
        bchg    #31,%d0                 | 11FEDC
1:      tst.l   %d0                     | 11FEE0
        rts

| 0x12010E: unpack a single in D0
        .org    0x12010E - 0x11F81C
unpk_s: move.l  %d0,%d7                 | 12010E
        add.l   %d7,%d7
        beq.s   u_zero
        swap    %d7                     | 120114
        lsr.w   #8,%d7
        subi.w  #127,%d7
        ext.l   %d7
        andi.l  #0x807FFFFF,%d0
        bset    #23,%d0
        bra.s   u_sign
| 0x12012A: unpack a double in D0
unpk_d: move.l  %d0,%d7                 | 12012A
        add.l   %d7,%d7
        beq.s   u_zero
        swap    %d7                     | 120130
        lsr.w   #5,%d7
        subi.w  #1023,%d7
        ext.l   %d7
        andi.l  #0x800FFFFF,%d0
        bset    #20,%d0
u_sign: bclr    #31,%d0                 | 120144
        beq.s   u_pos
        bchg    #31,%d4                 | 12014A
        move.w  #8,%ccr
        rts
u_pos:  move.w  #0,%ccr                 | 120154
        rts
u_zero: move.w  #4,%ccr                 | 12015A
        rts
