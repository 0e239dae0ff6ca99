| F$Wait collects exited children in slot order, not in the order they
| exited: pid 2 (slot 1) and pid 3 (slot 2) exit; after pid 2 is collected,
| pid 4 takes slot 1 and is collected before pid 3. A last F$Wait has no
| child left.
        .include "m68k/os9.i"
        .text
start:
        bsr.s   fork_quick
        bsr.s   fork_quick
        moveq   #1,%d0
        os9     F_SLEEP
        os9     F_WAIT
        move.l  %d0,(RES+0x00).l
        move.l  %d1,(RES+0x04).l
        bsr.s   fork_quick
        moveq   #1,%d0
        os9     F_SLEEP
        os9     F_WAIT
        move.l  %d0,(RES+0x08).l
        move.l  %d1,(RES+0x0C).l
        os9     F_WAIT
        move.l  %d0,(RES+0x10).l
        move.l  %d1,(RES+0x14).l
        os9     F_WAIT
        move.w  %sr,(RES+0x18).l
        move.l  %d1,(RES+0x1C).l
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
