| An NVRAM file at its 8,192-byte limit: a write of 10 bytes at 8,190
| writes 2; after a seek to 9,000 a write writes nothing.
        .include "m68k/os9.i"
        .text
start:
        lea     name(%pc),%a0
        moveq   #3,%d0
        os9     I_CREATE
        rec     0x00
        move.l  %d0,%d5
        move.l  #8190,%d1
        os9     I_SEEK
        move.l  %d5,%d0
        lea     digits(%pc),%a0
        moveq   #10,%d1
        os9     I_WRITE
        rec     0x10
        move.l  %d5,%d0
        moveq   #2,%d1
        os9     I_GETSTT
        rec     0x20
        move.l  %d5,%d0
        move.l  #9000,%d1
        os9     I_SEEK
        move.l  %d5,%d0
        lea     digits(%pc),%a0
        moveq   #10,%d1
        os9     I_WRITE
        rec     0x30
        move.l  %d5,%d0
        moveq   #6,%d1
        os9     I_GETSTT
        rec     0x40
        move.l  %d5,%d0
        os9     I_CLOSE
        moveq   #0,%d1
        os9     F_EXIT
name:   .asciz  "/nvr/edge"
digits: .ascii  "0123456789"
        .even
