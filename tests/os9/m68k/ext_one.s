| Installs ptrx and makes one SetStt with the function at X_FN (record at
| RES).
        .include "m68k/os9.i"
        .include "m68k/ext.i"
        .text
start:  ext_open
        ext_install
        move.l  %d6,%d0
        moveq   #0x56,%d1
        moveq   #0,%d2
        move.w  (X_FN).l,%d2
        os9     I_SETSTT
        rec     0x00
        moveq   #0,%d1
        os9     F_EXIT
        ext_names
