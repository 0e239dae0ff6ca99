| System alarms made and deleted through the extension; one record per call
| from RES on. The init alarm takes slot 0.
        .equ    B1, BLOCKS
        .equ    B2, BLOCKS+BLOCK_SIZE
        .equ    B3, BLOCKS+2*BLOCK_SIZE
        .equ    B4, BLOCKS+3*BLOCK_SIZE
        .equ    B5, BLOCKS+4*BLOCK_SIZE
        .equ    B6, BLOCKS+5*BLOCK_SIZE
        .equ    B7, BLOCKS+6*BLOCK_SIZE
        .include "m68k/os9.i"
        .include "m68k/ext.i"
        .text
start:  ext_open
        ext_install
        block   B1, T_COUNT
        block   B2, T_COUNT
        block   B3, T_COUNT
        block   B4, T_RENEW
        alarm   B1, 0                   | 0x00: every field
        rec     0x00
        alarm   B2, 3                   | 0x10: every 3 ticks
        rec     0x10
        alarm   B3, 0x80000100          | 0x20: every 256/256 second
        rec     0x20
        alarm   B4, 0                   | 0x30: renews itself every field
        rec     0x30
        move.l  %d0,(B4+B_ID).l
        move.l  #1,(RES+0x100).l        | made; two seconds pass
        move.l  #200,%d0
        os9     F_SLEEP
        block   B5, T_COUNT
        block   B6, T_COUNT
        block   B7, T_COUNT
        alarm   B5, 0                   | 0x40-0x60: the table fills up
        rec     0x40
        alarm   B6, 0
        rec     0x50
        alarm   B7, 0
        rec     0x60
        alarm   B7, 0                   | 0x70: the ninth
        rec     0x70
        unalarm (RES+0x54).l          | 0x80: delete one by id
        rec     0x80
        alarm   B6, 0                   | 0x90: its slot again, a new id
        rec     0x90
        unalarm #0x99                    | 0xA0: an id that does not exist
        rec     0xA0
        alarm   B7, 0                   | 0xB0: still full
        rec     0xB0
        unalarm #0                       | 0xC0: delete all
        rec     0xC0
        alarm   B1, 0                   | 0xD0: slot 0 again
        rec     0xD0
        moveq   #0,%d1
        os9     F_EXIT
        ext_names
