| Process 1 exits with D1 = 0x00010005: the program ends with status 5.
        .include "m68k/os9.i"
        .text
start:
        move.l  #0x00010005,%d1
        os9     F_EXIT
