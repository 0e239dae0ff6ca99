| The intro player's pointer-signal pair and its typed-memory request
| (0xE1956-0xE199F), for the binding bench: the pair has no counterpart in
| the main module, and the request is the main module's F$SRqCMem binding
| without the store of the block's address in a static.
        .set    BASE, 0xe1954          | the linker aligns the section start
        .include "listings/bench.i"
        skip_to 0xe1956

        .macro  sys code
        trap    #0
        .word   \code
        .endm

        at 0xe1956                      | set the pointer signal (path, signal)
        movem.l %d1-%d3,-(%sp)
        move.l  %d1,%d3
        moveq   #1,%d2
        bra.s   L0xe1966
        at 0xe1960                      | release it (path)
        movem.l %d1-%d3,-(%sp)
        moveq   #2,%d2
        at 0xe1966
        move.w  #0x59,%d1
        sys     0x8E
        at 0xe196e
        bcs.s   L0xe1978
        at 0xe1970
        moveq   #0,%d0
        at 0xe1972
        movem.l (%sp)+,%d1-%d3
        rts
        at 0xe1978
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d0
        bra.s   L0xe1972

        at 0xe1980                      | F$SRqCMem (size, type)
        link    %a5,#0
        movem.l %d1/%a2,-(%sp)
        sys     0x5C
        at 0xe198c
        bcs.s   L0xe1998
        at 0xe198e
        move.l  %a2,%d0
        at 0xe1990
        movem.l (%sp)+,%d1/%a2
        unlk    %a5
        rts
        at 0xe1998
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d0
        bra.s   L0xe1990
