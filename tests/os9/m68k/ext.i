| The test extension's own memory (absolute), its entry table and the
| register blocks of the test programs' system alarms.
        .equ    X, 0x3000
        .equ    X_INITS, X+0x00         | init runs
        .equ    X_INIT_ERR, X+0x04      | init answers this error when nonzero
        .equ    X_INIT_D2, X+0x08       | D2 of the alarm init creates
        .equ    X_ALARM_ID, X+0x0C      | its id
        .equ    X_PATH, X+0x10          | D0 of the last init
        .equ    X_AREA, X+0x14          | A1 of the last init
        .equ    X_TICKS, X+0x18         | runs of the init alarm's routine
        .equ    X_NEST, X+0x1C          | nested calls still to make (0x4210)
        .equ    X_NESTED, X+0x20        | calls of 0x4210 made
        .equ    X_FN, X+0x24            | the function ext_one calls (word)
        .equ    X_INIT_SPIN, X+0x28     | init never returns when nonzero
        .equ    X_BLOCK, X+0x40         | the init alarm's register block

| Entry table words: init, SetStat, GetStat, terminate, then the offsets of
| the alarm routines the test programs use.
        .equ    T_COUNT, 8
        .equ    T_BURN, 10
        .equ    T_RENEW, 12
        .equ    T_SPIN, 14

| A register block of a test alarm: the routine gets A3 = the block and
| counts its runs at +72; a renewing routine keeps its id at +76.
        .equ    B_A3, 44
        .equ    B_SR, 64
        .equ    B_ROUTINE, 66
        .equ    B_RUNS, 72
        .equ    B_ID, 76
        .equ    BLOCK_SIZE, 0x60
        .equ    BLOCKS, 0x4000

        .equ    SS_EXT, 0x5A            | I$SetStt: install a driver extension

| Makes the block at \addr for the routine at table word \word (A4 = the
| entry table).
        .macro  block addr, word
        move.l  #\addr,(\addr+B_A3).l
        clr.w   (\addr+B_SR).l
        move.w  \word(%a4),%d0
        lea     (%a4,%d0.w),%a0
        move.l  %a0,(\addr+B_ROUTINE).l
        clr.l   (\addr+B_RUNS).l
        .endm

| I$SetStt on \path (status code \code, function \fn, D3 from the operand \d3).
        .macro  setstt path, code, fn, d3
        move.l  \path,%d0
        move.l  #\code,%d1
        move.l  #\fn,%d2
        move.l  \d3,%d3
        os9     I_SETSTT
        .endm

| Loads CMDS/ptrx (A4 = its entry table), opens /video (path in D6) and /ptr
| (path in D7). Needs the texts modname, video and ptr.
        .macro  ext_open
        lea     modname(%pc),%a0
        moveq   #0,%d0
        os9     F_LOAD
        move.l  %a1,%a4
        lea     video(%pc),%a0
        moveq   #3,%d0
        os9     I_OPEN
        move.l  %d0,%d6
        lea     ptr(%pc),%a0
        moveq   #3,%d0
        os9     I_OPEN
        move.l  %d0,%d7
        .endm

| Installs ptrx on path %d6.
        .macro  ext_install
        move.l  %d6,%d0
        moveq   #SS_EXT,%d1
        lea     extname(%pc),%a0
        os9     I_SETSTT
        .endm

| A system alarm (D2 = \time) for the block at \addr, made through the
| extension on path %d6.
        .macro  alarm addr, time
        lea     (\addr).l,%a0
        setstt  %d6, 0x56, 0x4202, #\time
        .endm

| Deletes the system alarm \id (0: all) through the extension.
        .macro  unalarm id
        setstt  %d6, 0x56, 0x4203, \id
        .endm

        .macro  ext_names
modname: .asciz "CMDS/ptrx"
extname: .asciz "ptrx"
video:  .asciz  "/video"
ptr:    .asciz  "/ptr"
        .even
        .endm
