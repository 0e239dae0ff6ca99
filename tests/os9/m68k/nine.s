| Seven children fill the table: three that have exited (not collected)
| and four that have not run yet. The ninth process cannot be forked.
        .include "m68k/os9.i"
        .text
start:
        moveq   #2,%d7
1:      bsr.s   fork_quick
        dbra    %d7,1b
        moveq   #1,%d0
        os9     F_SLEEP
        moveq   #3,%d7
2:      bsr.s   fork_quick
        dbra    %d7,2b
        lea     quick(%pc),%a0
        move.l  #0x00010000,%d1
        moveq   #0,%d2
        moveq   #0,%d3
        moveq   #-1,%d0
        os9     F_FORK
        move.w  %sr,(RES+0x00).l
        move.l  %d1,(RES+0x04).l
        move.l  %d0,(RES+0x08).l
        moveq   #0,%d1
        os9     F_EXIT

fork_quick:
        lea     quick(%pc),%a0
        moveq   #0,%d1
        moveq   #0,%d2
        moveq   #0,%d3
        os9     F_FORK
        rts
quick:  .asciz  "quick"
        .even
