| Display control calls: opens /video and makes each call of the table
| below in turn, storing its outcome as a 16-byte record (status word, D0,
| D1, D2) from RES on, one record per row. Kept in step with the rows of
| video_driver_test.cpp.
        .include "../os9/m68k/os9.i"

        .equ    SS_GC, 0x52
        .equ    SS_DC, 0x56
        .equ    SS_PT, 0x59
        .equ    PATTERN, 0x18000        | cursor pattern, filled by the test
        .equ    BUF, 0x18800            | read-rectangle buffer

| One row: call (I$GetStt or I$SetStt), status code, then D2 (function),
| D3, D4, D5, D6, D7 and A0.
        .macro  row call, code, fn, d3=0, d4=0, d5=0, d6=0, d7=0, a0=0
        .word   \call, \code
        .long   \fn, \d3, \d4, \d5, \d6, \d7, \a0
        .endm
        .macro  dc fn, d3=0, d4=0, d5=0, d6=0, d7=0, a0=0
        row     I_SETSTT, SS_DC, \fn, \d3, \d4, \d5, \d6, \d7, \a0
        .endm

        .text
start:
        lea     video(%pc),%a0
        moveq   #3,%d0
        os9     I_OPEN
        bcs     fail
        move.l  %d0,%a4
        lea     table(%pc),%a1
        lea     (RES).l,%a2
loop:   moveq   #0,%d0
        move.w  (%a1)+,%d0
        beq.s   done
        move.l  %d0,%a3
        move.w  (%a1)+,%d1
        movem.l (%a1)+,%d2-%d7/%a0
        move.l  %a4,%d0
        cmp.w   #I_GETSTT,%a3
        bne.s   1f
        os9     I_GETSTT
        bra.s   2f
1:      os9     I_SETSTT
2:      move.w  %sr,(%a2)
        movem.l %d0-%d2,4(%a2)
        lea     16(%a2),%a2
        bra.s   loop
done:   moveq   #0,%d1
        os9     F_EXIT
fail:   moveq   #1,%d1
        os9     F_EXIT

video:  .asciz  "/video"
        .even
table:
| 0-31: 31 FCTs take ids 1-31, the 32nd finds the table full.
        .rept   32
        dc      0, 0, 4
        .endr
| 32-36: deleted ids come back lowest first.
        dc      5, 9
        dc      5, 5
        dc      0, 0, 4
        dc      0, 0, 4
        dc      0, 0, 4
| 37-41: bad ids; reading at the length.
        dc      5, 0
        dc      5, 40
        dc      3, 0
        dc      3, 40
        row     I_GETSTT, SS_DC, 3, 1, 4
| 42-45: a negative size allocates nothing.
        dc      5, 31
        dc      0, 0, 0xFFFF
        dc      0, 1, 0x8000
        dc      0, 0, 4
| 46-51: an LCT of 480 guest lines at half resolution holds 240.
        dc      6, 0, 480, 0
        dc      10, 1, 2, 0, 0x80111111
        dc      10, 1, 3, 0, 0x80222222
        dc      9, 1, 2, 0
        dc      9, 1, 479, 0
        dc      9, 1, 480, 0
| 52-57: LCTs 2-7 at full resolution, 20 lines.
        .rept   6
        dc      6, 0, 20, 1
        .endr
| 58-63: DC_LLnk, its encoding and its 12-bit line field; a bad target; a negative size.
        dc      13, 5, 10, 7, 3
        dc      9, 5, 10, 7
        dc      13, 5, 10, 60, 3
        dc      6, 0, 0xFFFE, 0
        dc      13, 5, 11, 5, 0x1234
        dc      9, 5, 11, 7
| 64-69: cursor pattern of 40 rows, an unknown function, an unknown code,
| the pointer on a video path, DC_Exec, a read rectangle from column -1.
        row     I_SETSTT, SS_GC, 3, 0x00020003, 0x00100028, 1, 0, 0, PATTERN
        dc      0x16, 1, 2, 3, 4, 5
        row     I_SETSTT, 0x51, 0
        row     I_GETSTT, SS_PT, 0
        dc      14, 1, 2
        dc      7, 1, 0, 0xFFFF, 4, 2, BUF
        .word   0
