| Forks two spinners, then counts for ever; slices end at the loop's
| backward branch.
        .include "m68k/os9.i"
        .text
start:
        bsr.s   fork_spinner
        bsr.s   fork_spinner
1:      addq.l  #1,(RES).l
        bra.s   1b

fork_spinner:
        lea     spinner(%pc),%a0
        moveq   #0,%d1
        moveq   #0,%d2
        moveq   #0,%d3
        os9     F_FORK
        rts
spinner: .asciz "spinner"
        .even
