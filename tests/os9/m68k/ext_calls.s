| Install and the routing of status calls through the test extension ptrx;
| one record (m68k/os9.i `rec`) per call from RES on.
        .include "m68k/os9.i"
        .include "m68k/ext.i"
        .text
start:  ext_open
        lea     nomod(%pc),%a0          | 0x00: a module that is not loaded
        move.l  %d6,%d0
        moveq   #SS_EXT,%d1
        os9     I_SETSTT
        rec     0x00
        ext_install                     | 0x10: install
        rec     0x10
        ext_install                     | 0x20: the same module again
        rec     0x20
        setstt  %d6, 0x56, 0x4200, #41   | 0x30: the extension answers D0 = 42
        rec     0x30
        setstt  %d7, 0xABCD0059, 0x4201, #0  | 0x40: the extension's error
        rec     0x40
        setstt  %d7, 0x59, 0x4213, #0    | 0x50: the last code it serves
        rec     0x50
        setstt  %d7, 0x59, 0x4214, #0    | 0x60: past it: the pointer driver
        rec     0x60
        move.l  %d6,%d0                 | 0x70: GetStt for the extension
        moveq   #0x56,%d1
        move.l  #0x4200,%d2
        os9     I_GETSTT
        rec     0x70
        moveq   #3,%d4                  | 0x80: A001 SS_PT: pointer at 100,50
        move.l  #0x00640032,%d5
        setstt  %d6, 0x56, 0x4204, #0x59
        rec     0x80
        moveq   #0,%d4                  | 0x90: A001 SS_GC: cursor at 7,9
        move.l  #0x00070009,%d5
        setstt  %d6, 0x56, 0x4204, #0x52
        rec     0x90
        moveq   #0,%d4                  | 0xA0: A002 SS_PT: buttons, position
        setstt  %d6, 0x56, 0x4205, #0x59
        rec     0xA0
        moveq   #9,%d4                  | 0xB0: A001 answering an error
        setstt  %d6, 0x56, 0x4204, #0x59
        rec     0xB0
        moveq   #0,%d1
        os9     F_EXIT
nomod:  .asciz  "nomod"
        ext_names
