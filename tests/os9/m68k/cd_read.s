| Disc files through paths: one file opened by its path, by its bare name
| and through "/cd/"; reads across a sector border and to the end of the
| file, seeks, and the status codes the kernel answers itself. D5-D7 hold
| the three path numbers.
        .include "m68k/os9.i"
        .text
start:
        lea     by_path(%pc),%a0
        moveq   #1,%d0
        os9     I_OPEN
        rec     0x00
        move.l  %d0,%d5
        lea     by_name(%pc),%a0
        moveq   #1,%d0
        os9     I_OPEN
        rec     0x10
        move.l  %d0,%d6
        lea     by_cd(%pc),%a0
        moveq   #1,%d0
        os9     I_OPEN
        rec     0x20
        move.l  %d0,%d7
        lea     missing(%pc),%a0
        moveq   #1,%d0
        os9     I_OPEN
        rec     0x30
| 16 bytes from 2040: 8 from the first sector, 8 from the second
        move.l  %d5,%d0
        move.l  #2040,%d1
        os9     I_SEEK
        move.l  %d5,%d0
        lea     (RES+0x400).l,%a0
        moveq   #16,%d1
        os9     I_READ
        rec     0x40
        move.l  %d5,%d0
        moveq   #5,%d1
        os9     I_GETSTT
        rec     0x50
        move.l  %d5,%d0
        moveq   #2,%d1
        os9     I_GETSTT
        rec     0x60
| 2000 asked at 4000 of 5000: 1000 read, then the end of the file
        move.l  %d5,%d0
        move.l  #4000,%d1
        os9     I_SEEK
        move.l  %d5,%d0
        lea     (RES+0x800).l,%a0
        move.l  #2000,%d1
        os9     I_READ
        rec     0x70
        move.l  %d5,%d0
        lea     (RES+0x800).l,%a0
        moveq   #1,%d1
        os9     I_READ
        rec     0x80
        move.l  %d5,%d0
        moveq   #6,%d1
        os9     I_GETSTT
        rec     0x90
| the other paths keep positions of their own; ReadLn reads like Read
        move.l  %d6,%d0
        lea     (RES+0x410).l,%a0
        moveq   #4,%d1
        os9     I_READ
        rec     0xA0
        move.l  %d6,%d0
        lea     (RES+0x414).l,%a0
        moveq   #4,%d1
        os9     I_READLN
        rec     0xB0
        move.l  %d7,%d0
        moveq   #6,%d1
        os9     I_GETSTT
        rec     0xC0
| a seek past the end succeeds, the read after it does not
        move.l  %d7,%d0
        move.l  #10000,%d1
        os9     I_SEEK
        rec     0xD0
        move.l  %d7,%d0
        lea     (RES+0x418).l,%a0
        moveq   #4,%d1
        os9     I_READ
        rec     0xE0
| the option section
        move.l  %d5,%d0
        moveq   #0,%d1
        lea     (RES+0x600).l,%a0
        os9     I_GETSTT
        rec     0xF0
        move.l  %d5,%d0
        os9     I_CLOSE
        move.l  %d6,%d0
        os9     I_CLOSE
        move.l  %d7,%d0
        os9     I_CLOSE
        move.l  %d5,%d0
        os9     I_CLOSE
        rec     0x100
        moveq   #0,%d1
        os9     F_EXIT
by_path: .asciz "DATA/blob"
by_name: .asciz "blob"
by_cd:  .asciz  "/cd/data/BLOB"
missing: .asciz "/CD/data/nothing"
        .even
