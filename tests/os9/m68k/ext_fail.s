| An init that fails: its error reaches the caller (record at RES), and
| the extension stays installed (record at RES + 0x10).
        .include "m68k/os9.i"
        .include "m68k/ext.i"
        .text
start:  move.l  #0xF5,(X_INIT_ERR).l
        ext_open
        ext_install
        rec     0x00
        setstt  %d6, 0x56, 0x4213, #0
        rec     0x10
        moveq   #0,%d1
        os9     F_EXIT
        ext_names
