| CMDS/kelm_child, the module the test disc's main program forks: a few
| rounds of busy work and one-tick sleeps, then F$Exit with status 42.
        .include "tests/testdisc/kelm.i"

        .equ    ROUNDS, 20
        .equ    BUSY, 20000

        .text
start:
        moveq   #ROUNDS-1,%d6
1:      move.w  #BUSY-1,%d5
2:      add.l   %d5,%d4
        dbra    %d5,2b
        moveq   #1,%d0
        os9     F_SLEEP
        dbra    %d6,1b
        moveq   #42,%d1
        os9     F_EXIT
