| Sends itself signal 0x42 with a handler set: the handler runs before F$Send
| returns, and F$RTE comes back behind the TRAP with every register, the
| flags and the system byte as they were at delivery.
|   RES+0x00  D0-D7/A0-A7 behind the TRAP      RES+0x50  the same in the handler
|   RES+0x40  status word behind the TRAP      RES+0x90  status word in the handler
        .include "m68k/os9.i"
        .text
start:
        lea     handler(%pc),%a0
        movea.l #0x00123400,%a6
        os9     F_ICPT
        movea.l #0x00567800,%a6
        moveq   #0,%d0                  | pid 0: the caller
        move.l  #0xAAAA0042,%d1         | signal 0x42 in D1.w
        move.l  #0x22222222,%d2
        move.l  #0x33333333,%d3
        move.l  #0x44444444,%d4
        move.l  #0x55555555,%d5
        move.l  #0x66666666,%d6
        move.l  #0x77777777,%d7
        movea.l #0x00A00000,%a0
        movea.l #0x00A11111,%a1
        movea.l #0x00A22222,%a2
        movea.l #0x00A33333,%a3
        movea.l #0x00A44444,%a4
        movea.l #0x00A55555,%a5
        move.w  #0x271F,%sr             | system byte 0x27, X N Z V C
        os9     F_SEND
        move.w  %sr,(RES+0x40).l
        movem.l %d0-%d7/%a0-%a7,(RES+0x00).l
        move.w  #0,%sr
        moveq   #0,%d1
        os9     F_EXIT

handler:
        move.w  %sr,(RES+0x90).l
        movem.l %d0-%d7/%a0-%a7,(RES+0x50).l
        moveq   #-1,%d0
        moveq   #-1,%d2
        moveq   #-1,%d7
        suba.l  %a0,%a0
        suba.l  %a5,%a5
        lea     -16(%a7),%a7
        move.w  #0,%sr
        os9     F_RTE
