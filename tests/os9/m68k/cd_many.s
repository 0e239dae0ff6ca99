| Sixteen CD files open at once, a seventeenth refused with 216 and its path
| left free; then /nil paths up to the last of 3-31, and the 30th path
| refused with 200, also for I$Dup (before its source is looked at).
        .include "m68k/os9.i"
        .text
start:
        moveq   #15,%d7
open16: lea     blob(%pc),%a0
        moveq   #1,%d0
        os9     I_OPEN
        dbra    %d7,open16
        lea     blob(%pc),%a0
        moveq   #1,%d0
        os9     I_OPEN
        rec     0x00
        lea     nil(%pc),%a0
        moveq   #2,%d0
        os9     I_OPEN
        rec     0x10
        moveq   #11,%d7
open12: lea     nil(%pc),%a0
        moveq   #2,%d0
        os9     I_OPEN
        dbra    %d7,open12
        rec     0x20
        lea     nil(%pc),%a0
        moveq   #2,%d0
        os9     I_OPEN
        rec     0x30
        moveq   #32,%d0
        os9     I_DUP
        rec     0x40
        moveq   #3,%d6
close:  move.l  %d6,%d0
        os9     I_CLOSE
        addq.l  #1,%d6
        cmp.l   #32,%d6
        bne.s   close
        moveq   #0,%d1
        os9     F_EXIT
blob:   .asciz  "DATA/blob"
nil:    .asciz  "/nil"
        .even
