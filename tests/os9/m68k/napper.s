| Child: sleeps three ticks, then exits with status 0x155.
        .include "m68k/os9.i"
        .text
start:
        moveq   #3,%d0
        os9     F_SLEEP
        move.l  #0x155,%d1
        os9     F_EXIT
