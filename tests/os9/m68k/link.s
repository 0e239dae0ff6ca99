| F$Load and F$Fork find "CMDS/quick" by its last component; F$Link takes
| the whole name and does not find it.
        .include "m68k/os9.i"
        .text
start:
        lea     path(%pc),%a0
        os9     F_LOAD
        move.w  %sr,(RES+0x00).l
        movem.l %d0-%d1/%a0-%a2,(RES+0x04).l
        lea     path(%pc),%a0
        os9     F_LINK
        move.w  %sr,(RES+0x18).l
        move.l  %d1,(RES+0x1C).l
        lea     path+5(%pc),%a0
        os9     F_LINK
        move.w  %sr,(RES+0x20).l
        movem.l %d0-%d1/%a0-%a2,(RES+0x24).l
        lea     path(%pc),%a0
        moveq   #0,%d1
        moveq   #0,%d2
        moveq   #0,%d3
        os9     F_FORK
        move.w  %sr,(RES+0x38).l
        move.l  %d0,(RES+0x3C).l
        lea     path(%pc),%a0
        os9     F_LOAD
        move.w  %sr,(RES+0x40).l
        move.l  %a2,(RES+0x44).l
        lea     missing(%pc),%a0
        os9     F_LOAD
        move.w  %sr,(RES+0x48).l
        move.l  %d1,(RES+0x4C).l
        lea     missing(%pc),%a0
        moveq   #0,%d1
        os9     F_FORK
        move.w  %sr,(RES+0x50).l
        move.l  %d1,(RES+0x54).l
        os9     F_WAIT
        moveq   #0,%d1
        os9     F_EXIT
path:   .asciz  "CMDS/quick"
missing: .asciz "CMDS/nothing"
        .even
