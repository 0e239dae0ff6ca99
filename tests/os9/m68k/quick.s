| Child: exits at once with status 0x100 + its pid.
        .include "m68k/os9.i"
        .text
start:
        move.l  %d0,%d1
        add.w   #0x100,%d1
        os9     F_EXIT
