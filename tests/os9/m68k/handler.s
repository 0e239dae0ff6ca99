| TRAP handler: keeps its A6, its A7 and the frame it finds there, then
| returns to the caller with the caller's A6.
        .include "m68k/os9.i"
        .text
start:
        move.l  %a6,(RES+0x00).l
        move.l  %a7,(RES+0x04).l
        move.l  (%a7),(RES+0x08).l
        move.w  4(%a7),(RES+0x0C).l
        move.w  6(%a7),(RES+0x0E).l
        move.l  8(%a7),(RES+0x10).l
        move.l  (%a7)+,%a6
        addq.l  #4,%a7
        rts
