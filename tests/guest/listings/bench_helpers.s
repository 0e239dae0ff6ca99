| Guest routines the binding bench calls through the bindings: a C signal
| routine.
        .set    BASE, 0x130000
        .include "listings/bench.i"

        skip_to 0x130010
        at 0x130010                     | signal routine: D0 = the signal
        move.l  %d0,0x130104
        addq.l  #1,0x130108
        rts
