| Installs ptrx (init alarm every field), adds a renewing alarm and a
| 1,000-round alarm, then counts at RES + 0x100 for ever.
        .equ    B1, BLOCKS
        .equ    B2, BLOCKS+BLOCK_SIZE
        .include "m68k/os9.i"
        .include "m68k/ext.i"
        .text
start:  ext_open
        ext_install
        block   B1, T_RENEW
        block   B2, T_BURN
        alarm   B1, 0
        move.l  %d0,(B1+B_ID).l
        alarm   B2, 3
1:      addq.l  #1,(RES+0x100).l
        bra.s   1b
        ext_names
