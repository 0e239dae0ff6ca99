| Device names: each name of the list below is opened in turn and the
| outcome stored as a 16-byte record from RES on, in list order.
        .include "m68k/os9.i"
        .text
start:
        lea     names(%pc),%a1
        lea     (RES).l,%a2
next:   tst.b   (%a1)
        beq.s   done
        move.l  %a1,%a0
        moveq   #1,%d0
        os9     I_OPEN
        move.w  %sr,(%a2)
        movem.l %d0-%d2,4(%a2)
        lea     16(%a2),%a2
skip:   tst.b   (%a1)+
        bne.s   skip
        bra.s   next
done:   moveq   #0,%d1
        os9     F_EXIT
| Kept in step with the table in paths_test.cpp.
names:  .asciz  "/VIDEO"
        .asciz  "/dev/vid1"
        .asciz  "/cdikeys"
        .asciz  "/ptx"
        .asciz  "/pt"
        .asciz  "/apple"
        .asciz  "/adpcm"
        .asciz  "/cd"
        .asciz  "/cd/"
        .asciz  "/Nil"
        .asciz  "/term"
        .asciz  "/t1"
        .asciz  "/kb"
        .asciz  "/nvr"
        .asciz  "/foo"
        .asciz  "/cd/DATA/text"
        .asciz  "data/text"
        .asciz  "data/nothing"
        .asciz  "/nvr/missing"
        .byte   0
        .even
