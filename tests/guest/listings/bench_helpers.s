| Guest routines the binding bench calls through the bindings: a double for
| the C library's stream closer and a C signal routine.
        .set    BASE, 0x130000
        .include "listings/bench.i"

        at 0x130000                     | closes every stream: counts its calls, keeps D1
        addq.l  #1,0x130100
        rts
        skip_to 0x130010
        at 0x130010                     | signal routine: D0 = the signal
        move.l  %d0,0x130104
        addq.l  #1,0x130108
        rts
