| Back-edges and the deadline. Linked at 0x150000. Every loop below counts
| its passes in D1, leaves forward (which never ends a slice) on the second
| pass, and then jumps through A5 to a translated address. A back-edge that
| counts for the deadline ends the slice on the first pass instead.

        .text
| 0x150000: a branch to itself
self:   bra.s   self

        .org    0x10
| 0x150010: forward branches only
fwd:    bra.s   1f
        nop
1:      beq.s   2f              | Z set by the test: taken
        nop
2:      jmp     (%a5)

        .org    0x20
| 0x150020: BRA back
l_bra:  addq.l  #1,%d1
        cmpi.l  #2,%d1
        beq.s   1f
        bra.s   l_bra
1:      jmp     (%a5)

        .org    0x40
| 0x150040: Bcc back (BNE, taken)
l_bne:  addq.l  #1,%d1
        cmpi.l  #2,%d1
        bne.s   l_bne
        jmp     (%a5)

        .org    0x60
| 0x150060: DBF back (D2 = 5 from the test)
l_dbf:  addq.l  #1,%d1
        cmpi.l  #2,%d1
        beq.s   1f
        dbf     %d2,l_dbf
1:      jmp     (%a5)

        .org    0x80
| 0x150080: JMP d16(PC) back
l_jpc:  addq.l  #1,%d1
        cmpi.l  #2,%d1
        beq.s   1f
        jmp     %pc@(l_jpc)
1:      jmp     (%a5)

        .org    0xA0
| 0x1500A0: JMP d8(PC,D0.W) back (D0 = 0 from the test)
l_jix:  addq.l  #1,%d1
        cmpi.l  #2,%d1
        beq.s   1f
        jmp     %pc@(l_jix,%d0:w)
1:      jmp     (%a5)

        .org    0xC0
| 0x1500C0: JMP (A0) back (A0 = 0x1500C0 from the test): no branch
l_jan:  addq.l  #1,%d1
        cmpi.l  #2,%d1
        beq.s   1f
        jmp     (%a0)
1:      jmp     (%a5)

        .org    0xE0
| 0x1500E0: BSR back: a call, no branch
l_bsr:  addq.l  #1,%d1
        cmpi.l  #2,%d1
        beq.s   1f
        bsr.s   l_bsr
1:      jmp     (%a5)

        .org    0x100
| 0x150100: RTS back: a return, no branch
l_rts:  addq.l  #1,%d1
        cmpi.l  #2,%d1
        beq.s   1f
        pea     %pc@(l_rts)
        rts
1:      jmp     (%a5)
