| Console output: 600 bytes (put at RES + 0x1000 by the test) written to
| path 1 in one I$Write, a line with a CR in its middle written by I$WritLn,
| and a write to a null path.
        .include "m68k/os9.i"
        .text
start:
        moveq   #1,%d0
        lea     (RES+0x1000).l,%a0
        move.l  #600,%d1
        os9     I_WRITE
        rec     0x00
        moveq   #1,%d0
        lea     line(%pc),%a0
        moveq   #5,%d1
        os9     I_WRITLN
        rec     0x10
        lea     nil(%pc),%a0
        moveq   #2,%d0
        os9     I_OPEN
        lea     line(%pc),%a0
        moveq   #5,%d1
        os9     I_WRITE
        rec     0x20
        moveq   #0,%d1
        os9     F_EXIT
line:   .ascii  "AB\rCD"
nil:    .asciz  "/nil"
        .even
