| Child: counts for ever in the long word at RES + 4 x pid.
        .include "m68k/os9.i"
        .text
start:
        lsl.l   #2,%d0
        movea.l %d0,%a0
        adda.l  #RES,%a0
1:      addq.l  #1,(%a0)
        bra.s   1b
