| OS-9 function codes, the system-call macro and the result area that the
| kernel tests read back (absolute, below every module).
        .equ    F_LINK, 0x00
        .equ    F_LOAD, 0x01
        .equ    F_FORK, 0x03
        .equ    F_WAIT, 0x04
        .equ    F_EXIT, 0x06
        .equ    F_SLEEP, 0x0A
        .equ    F_SEND, 0x08
        .equ    F_ICPT, 0x09
        .equ    F_TIME, 0x15
        .equ    F_RTE, 0x1E
        .equ    F_TLINK, 0x21
        .equ    F_SETSYS, 0x27
        .equ    F_EVENT, 0x53
        .equ    F_ALARM, 0x56
        .equ    F_SIGMASK, 0x57
        .equ    I_DUP, 0x82
        .equ    I_CREATE, 0x83
        .equ    I_OPEN, 0x84
        .equ    I_SEEK, 0x88
        .equ    I_READ, 0x89
        .equ    I_WRITE, 0x8A
        .equ    I_READLN, 0x8B
        .equ    I_WRITLN, 0x8C
        .equ    I_GETSTT, 0x8D
        .equ    I_SETSTT, 0x8E
        .equ    I_CLOSE, 0x8F
| F$Event functions (D1)
        .equ    EV_LINK, 0
        .equ    EV_CREAT, 2
        .equ    EV_WAIT, 4
        .equ    EV_WAITR, 5
        .equ    EV_READ, 6
        .equ    EV_PULSE, 9
        .equ    EV_SET, 10
        .equ    EV_ALL, 0x8000
        .equ    RES, 0x10000

        .macro  os9 code
        trap    #0
        .word   \code
        .endm

| Stores a call's outcome as a 16-byte record at RES + off: the status
| word, then D0, D1 and D2.
        .macro  rec off
        move.w  %sr,(RES+\off).l
        movem.l %d0-%d2,(RES+\off+4).l
        .endm
