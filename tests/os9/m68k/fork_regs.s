| Forks the regs child with five parameter bytes, 0x300 bytes of extra
| memory and three paths, waits for it, then waits once more without
| children left.
        .include "m68k/os9.i"
        .text
start:
        lea     name(%pc),%a0
        lea     params(%pc),%a1
        moveq   #5,%d2
        move.l  #0x300,%d1
        moveq   #3,%d3
        os9     F_FORK
        move.w  %sr,(RES+0x80).l
        move.l  %d0,(RES+0x84).l
        move.l  %a0,(RES+0x88).l
        os9     F_WAIT
        move.w  %sr,(RES+0x8C).l
        move.l  %d0,(RES+0x90).l
        move.l  %d1,(RES+0x94).l
        os9     F_WAIT
        move.w  %sr,(RES+0x98).l
        move.l  %d1,(RES+0x9C).l
        moveq   #0,%d1
        os9     F_EXIT
name:   .asciz  "regs"
params: .ascii  "hello"
        .even
