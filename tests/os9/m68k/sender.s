| Child: sends 0x21 to process 1, sleeps a tick, sends 0x22 and exits.
        .include "m68k/os9.i"
        .text
start:
        moveq   #1,%d0
        moveq   #0x21,%d1
        os9     F_SEND
        moveq   #1,%d0
        os9     F_SLEEP
        moveq   #1,%d0
        moveq   #0x22,%d1
        os9     F_SEND
        moveq   #0,%d1
        os9     F_EXIT
