| Our reading of the display library's TRAP #5 bindings and display-context
| bracket (0x11BADA-0x11BB3F) as 68000 code.
        .set    BASE, 0x11BAD8          | the linker aligns the section start
        .include "../guest/listings/bench.i"
        skip_to 0x11bada

        .set    CONTEXT_PTR, -10392     | DISPLAY_CONTEXT_PTR: data-area offset 0x5768

        at 0x11bada                     | TRAP #5 function 10: withdraw
        trap    #5
        .word   10
        at 0x11bade
        bcs.s   L0x11bae4
        at 0x11bae0
        moveq   #0,%d0
        rts
        at 0x11bae4
        move.l  %d1,ERRNO(%a6)
        move.l  #-1,%d0
        rts
        skip_to 0x11baf0
        at 0x11baf0                     | TRAP #5 function 8: post
        trap    #5
        .word   8
        at 0x11baf4
        bcs.s   L0x11bafa
        at 0x11baf6
        moveq   #0,%d0
        rts
        at 0x11bafa
        move.l  %d1,ERRNO(%a6)
        move.l  #-1,%d0
        rts
        skip_to 0x11bb06
        at 0x11bb06                     | enter with the context in D0
        move.l  %a0,-(%sp)
        movea.l %d0,%a0
        bra.s   L0x11bb12
        at 0x11bb0c                     | enter
        move.l  %a0,-(%sp)
        movea.l CONTEXT_PTR(%a6),%a0
        at 0x11bb12
        btst    #7,(%a0)
        beq.s   L0x11bb22
        at 0x11bb18
        move.l  %a1,2(%a0)
        movea.l 6(%a0),%a1
        move.w  (%a1),%d0
        at 0x11bb22
        movea.l (%sp)+,%a0
        rts
        at 0x11bb26                     | leave with the context in D0
        move.l  %a0,-(%sp)
        movea.l %d0,%a0
        bra.s   L0x11bb32
        at 0x11bb2c                     | leave
        move.l  %a0,-(%sp)
        movea.l CONTEXT_PTR(%a6),%a0
        at 0x11bb32
        btst    #7,(%a0)
        beq.s   L0x11bb3c
        at 0x11bb38
        movea.l 2(%a0),%a1
        at 0x11bb3c
        movea.l (%sp)+,%a0
        rts
        at 0x11bb40
