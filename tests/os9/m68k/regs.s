| Child: keeps the registers and the status word it starts with, then
| exits with status 0x7001 (D1's upper half is not part of the status).
        .include "m68k/os9.i"
        .text
start:
        move.w  %sr,(RES+0x40).l
        movem.l %d0-%d7/%a0-%a7,(RES).l
        move.l  #0x00077001,%d1
        os9     F_EXIT
