| I$Dup of a CD path shares its file: after the original path is closed and
| another file opened, the duplicate still reads the first file. Then every
| call on a path that is not open answers 201.
        .include "m68k/os9.i"
        .text
start:
        lea     blob(%pc),%a0
        moveq   #1,%d0
        os9     I_OPEN
        rec     0x00
        move.l  %d0,%d5
        os9     I_DUP
        rec     0x10
        move.l  %d0,%d6
        move.l  %d5,%d0
        os9     I_CLOSE
        rec     0x20
        lea     text(%pc),%a0
        moveq   #1,%d0
        os9     I_OPEN
        rec     0x30
        move.l  %d0,%d7
        move.l  %d6,%d0
        lea     (RES+0x400).l,%a0
        moveq   #4,%d1
        os9     I_READ
        rec     0x40
        move.l  %d6,%d0
        os9     I_CLOSE
        move.l  %d7,%d0
        os9     I_CLOSE
| path D6 is closed now
        move.l  %d6,%d0
        os9     I_DUP
        rec     0x50
        move.l  %d6,%d0
        lea     (RES+0x400).l,%a0
        moveq   #4,%d1
        os9     I_READ
        rec     0x60
        move.l  %d6,%d0
        lea     (RES+0x400).l,%a0
        moveq   #4,%d1
        os9     I_WRITE
        rec     0x70
        move.l  %d6,%d0
        moveq   #2,%d1
        os9     I_GETSTT
        rec     0x80
        move.l  %d6,%d0
        moveq   #0,%d1
        os9     I_SETSTT
        rec     0x90
        move.l  %d6,%d0
        os9     I_CLOSE
        rec     0xA0
        moveq   #0,%d1
        os9     F_EXIT
blob:   .asciz  "DATA/blob"
text:   .asciz  "DATA/text"
        .even
