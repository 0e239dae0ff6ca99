| The audio driver's status codes and sound-map functions, and a macro for
| one status call on the audio path kept in D7.
        .include "../os9/m68k/os9.i"
        .equ    SS_SM, 0x3B
        .equ    SS_SC, 0x3D
        .equ    SM_CREAT, 0
        .equ    SM_OUT, 1
        .equ    SM_OFF, 2
        .equ    SM_RELEASE, 4
        .equ    SM_STAT, 1

| I$SetStt or I$GetStt on the audio path: code, function; D3, D4, A0 as set.
        .macro  audio call code fn
        move.w  %d7,%d0
        move.w  #\code,%d1
        move.w  #\fn,%d2
        os9     \call
        .endm

| Opens /audio into D7 and installs the signal handler that logs each signal
| (log at RES + 0x200, next free address at RES).
        .macro  audio_start
        move.l  #RES+0x200,(RES).l
        lea     handler(%pc),%a0
        os9     F_ICPT
        lea     audio_name(%pc),%a0
        moveq   #3,%d0
        os9     I_OPEN
        move.w  %d0,%d7
        .endm

        .macro  audio_handler
handler:
        movea.l (RES).l,%a0
        move.l  %d1,(%a0)+
        move.l  %a0,(RES).l
        os9     F_RTE
audio_name:
        .asciz  "/audio"
        .even
        .endm
