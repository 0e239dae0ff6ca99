| Links the handler to TRAP #5 (twice), calls it with function code 3, then
| uses TRAP #7, which has no handler, twice.
        .include "m68k/os9.i"
        .text
start:
        moveq   #5,%d0
        lea     hname(%pc),%a0
        os9     F_TLINK
        move.w  %sr,(RES+0x40).l
        movem.l %a0-%a2,(RES+0x44).l
        moveq   #5,%d0
        lea     hname(%pc),%a0
        os9     F_TLINK
        movem.l %a1-%a2,(RES+0x50).l
        movea.l #0x00ABCDE0,%a6
        move.l  %a7,(RES+0x58).l
        lea     back(%pc),%a4
        move.l  %a4,(RES+0x5C).l
        trap    #5
        .word   3
back:   move.l  %a6,(RES+0x60).l
        move.l  %a7,(RES+0x64).l
        move.l  #0x12340000,%d1
        trap    #7
        .word   1
        move.w  %sr,(RES+0x68).l
        move.l  %d1,(RES+0x6C).l
        trap    #7
        .word   2
        moveq   #0,%d1
        os9     F_EXIT
hname:  .asciz  "CMDS/handler"
        .even
