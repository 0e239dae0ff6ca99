| OS-9 function codes, the system-call macro and the result area that the
| kernel tests read back (absolute, below every module).
        .equ    F_LINK, 0x00
        .equ    F_LOAD, 0x01
        .equ    F_FORK, 0x03
        .equ    F_WAIT, 0x04
        .equ    F_EXIT, 0x06
        .equ    F_SLEEP, 0x0A
        .equ    F_TLINK, 0x21
        .equ    RES, 0x10000

        .macro  os9 code
        trap    #0
        .word   \code
        .endm
