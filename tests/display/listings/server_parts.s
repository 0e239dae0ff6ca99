| Our reading of parts of the display server program of CMDS/cdi_bp: the
| stack words and check, the write to path 2, its stack message, and the
| F$TLink of trap 5.
        .set    BASE, 0xF11D8           | the linker aligns the section start
        .include "../guest/listings/bench.i"
        skip_to 0xf11da

        .macro  sys code
        trap    #0
        .word   \code
        .endm

        at 0xf11da                      | stack words and check for 252 bytes
        lea     -0x7C5A(%a6),%a0
        move.l  %a0,-32764(%a6)
        move.l  %sp,-32768(%a6)
        move.l  %sp,-32760(%a6)
        move.l  %sp,%d0
        subi.l  #252,%d0
        cmp.l   -32760(%a6),%d0
        bcc.s   L0xf120e
        at 0xf11f8
        cmp.l   -32764(%a6),%d0
        bcc.s   L0xf120a
        at 0xf11fe
        lea     L0xf127c(%pc),%a0
        bsr.s   L0xf1220
        at 0xf1204
        move.l  %d0,%d1
        sys     0x06
        at 0xf120a
        move.l  %d0,-32760(%a6)
        at 0xf120e
        rts
        skip_to 0xf1220
        at 0xf1220                      | write the text at A0 to path 2
        move.w  %d1,-(%sp)
        moveq   #2,%d0
        moveq   #100,%d1
        sys     0x8C
        at 0xf122a
        move.w  (%sp)+,%d1
        rts
        skip_to 0xf127c
        at 0xf127c
        .ascii  "stack overflow\r"
        skip_to 0xf1342
        at 0xf1342                      | F$TLink of trap 5 to the module named by D0
        movem.l %a0-%a2,-(%sp)
        movea.l %d0,%a0
        moveq   #5,%d0
        moveq   #0,%d1
        sys     0x21
        at 0xf1350
        bcs.s   L0xf135a
        at 0xf1352
        moveq   #0,%d0
        at 0xf1354
        movem.l (%sp)+,%a0-%a2
        rts
        at 0xf135a
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d0
        bra.s   L0xf1354
