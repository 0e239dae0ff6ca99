| OS-9 function codes and the system-call macro of the test disc's programs.
        .equ    F_FORK, 0x03
        .equ    F_WAIT, 0x04
        .equ    F_EXIT, 0x06
        .equ    F_SLEEP, 0x0A
        .equ    F_SRQMEM, 0x28
        .equ    F_SRTMEM, 0x29
        .equ    I_CREATE, 0x83
        .equ    I_OPEN, 0x84
        .equ    I_READ, 0x89
        .equ    I_WRITE, 0x8A
        .equ    I_WRITLN, 0x8C
        .equ    I_GETSTT, 0x8D
        .equ    I_SETSTT, 0x8E
        .equ    I_CLOSE, 0x8F
        .equ    SS_DC, 0x56
        .equ    SS_PT, 0x59
        .equ    E_EOF, 211

        .macro  os9 code
        trap    #0
        .word   \code
        .endm
