| The intro's parent: what the game's initialisation does to run the intro
| player, in its order. It loads the player's module file (cdi_bumper, which
| the kernel places at 0xE0000), links the parameter data module, finds the
| video device in the csd file (the first record of type 3), copies its name
| to +40 of the block and opens it; creates two LCTs of 480 lines and two
| FCTs of 350 entries and links each FCT to its LCT at line 0; fills the
| block (the ids, height 480, flag 0, no play control block, two buffers of
| its own as large as the player carves, p7 from the test's note when that
| is not 0); writes contribution factor 0 into both FCTs and runs them; forks
| the player with the data module's name and a CR as its parameter (or with
| its own parameter text, when it was given one), waits for it, sleeps 200
| ticks and unloads the data module.
|
| It notes for the test, at NOTES: the step that failed (0 while none did),
| the block, the video path, the child's pid and the status F$Wait gave,
| the tick count after the wait and after the sleep, and the block's status
| long at the end. Position-independent; the notes are absolute.
|
| Assembled with PAD it stands in for the game as the disc's CMDS/cdi_kelm,
| which the program loads at 0x100000: PAD bytes of zeros put its code past
| the translated range (0x1201C2), so that it is interpreted there; with
| NO_MODULE it forks the player with a module name that no module has.
        .equ    F_LINK, 0x00
        .equ    F_LOAD, 0x01
        .equ    F_FORK, 0x03
        .equ    F_WAIT, 0x04
        .equ    F_EXIT, 0x06
        .equ    F_SLEEP, 0x0A
        .equ    F_UNLOAD, 0x1D
        .equ    F_SETSYS, 0x27
        .equ    F_SRQMEM, 0x28
        .equ    I_OPEN, 0x84
        .equ    I_READLN, 0x8B
        .equ    I_SETSTT, 0x8E
        .equ    I_CLOSE, 0x8F
        .equ    SS_DC, 0x56
        .equ    DC_CRFCT, 0
        .equ    DC_WRFI, 4
        .equ    DC_CRLCT, 6
        .equ    DC_FLNK, 12
        .equ    DC_EXEC, 14

        .equ    NOTES, 0x10000
        .equ    N_FAILED, 0x00
        .equ    N_BLOCK, 0x04
        .equ    N_PATH, 0x08
        .equ    N_CHILD, 0x0C
        .equ    N_STATUS, 0x10
        .equ    N_WAITED, 0x14
        .equ    N_SLEPT, 0x18
        .equ    N_RESULT, 0x1C
        .equ    N_REPLAY, 0x20          | set by the test: p7 when not 0
        .equ    N_LINE, 0x100           | a line of the csd file

        .macro  os9 code
        trap    #0
        .word   \code
        .endm
| The carry set: the step is noted and the process ends with the error.
        .macro  check step
        bcc.s   1f
        move.l  #\step,(NOTES+N_FAILED).l
        os9     F_EXIT
1:
        .endm

        .text
        .ifdef  PAD
        .skip   PAD
        .endif
start:
        move.l  %d5,%d7                 | our own parameter text, if any
        movea.l %a5,%a4
        lea     file(%pc),%a0           | 1: the player's module file
        move.l  #0x80,%d0
        move.l  #0x80,%d1
        os9     F_LOAD
        check   1
        lea     params(%pc),%a0         | 2: the parameter module
        moveq   #0,%d0
        os9     F_LINK
        check   2
        movea.l %a1,%a3                 | the block: the module + its exec offset
        move.l  %a3,(NOTES+N_BLOCK).l

        lea     csd(%pc),%a0            | 3: the video device's name from the csd
        moveq   #1,%d0
        os9     I_OPEN
        check   3
        move.l  %d0,%d6
next_line:
        move.l  %d6,%d0
        lea     (NOTES+N_LINE).l,%a0
        move.l  #255,%d1
        os9     I_READLN
        check   4
        lea     (NOTES+N_LINE).l,%a0
        cmpi.b  #'3',(%a0)+
        bne.s   next_line
        cmpi.b  #':',(%a0)+
        bne.s   next_line
        lea     40(%a3),%a1
copy:   move.b  (%a0)+,%d0
        cmpi.b  #':',%d0
        beq.s   copied
        move.b  %d0,(%a1)+
        bra.s   copy
copied: clr.b   (%a1)
        move.l  %d6,%d0
        os9     I_CLOSE
        lea     40(%a3),%a0             | 5: open it
        moveq   #3,%d0
        os9     I_OPEN
        check   5
        move.l  %d0,%d6
        move.l  %d6,(NOTES+N_PATH).l

        moveq   #0,%d3                  | 6-9: the LCTs of planes A and B, their FCTs
        move.w  #480,%d4
        moveq   #0,%d5
        moveq   #DC_CRLCT,%d2
        bsr     display_call
        check   6
        move.l  %d0,8(%a3)
        moveq   #1,%d3
        moveq   #DC_CRLCT,%d2
        bsr     display_call
        check   7
        move.l  %d0,12(%a3)
        moveq   #0,%d3
        move.w  #350,%d4
        moveq   #DC_CRFCT,%d2
        bsr     display_call
        check   8
        move.l  %d0,(%a3)
        moveq   #1,%d3
        moveq   #DC_CRFCT,%d2
        bsr     display_call
        check   9
        move.l  %d0,4(%a3)
        move.l  (%a3),%d3               | 10, 11: each FCT to its LCT, at line 0
        move.l  8(%a3),%d4
        moveq   #0,%d5
        moveq   #DC_FLNK,%d2
        bsr     display_call
        check   10
        move.l  4(%a3),%d3
        move.l  12(%a3),%d4
        moveq   #DC_FLNK,%d2
        bsr     display_call
        check   11

        move.l  #480,16(%a3)            | the height, the keyword flag
        clr.l   20(%a3)
        move.l  (NOTES+N_REPLAY).l,%d0  | the replay sector, when the test asks
        beq.s   1f
        move.l  %d0,28(%a3)
1:      move.l  #0x3810,%d0             | 12, 13: two plane buffers of our own
        os9     F_SRQMEM
        check   12
        move.l  %a2,32(%a3)
        move.l  #0x17470,%d0
        os9     F_SRQMEM
        check   13
        move.l  %a2,36(%a3)
        clr.l   24(%a3)                 | no play control block

        move.l  (%a3),%d3               | contribution factor 0 on both planes
        moveq   #4,%d4
        move.l  #0xDB000000,%d5
        moveq   #DC_WRFI,%d2
        bsr     display_call
        move.l  4(%a3),%d3
        move.l  #0xDC000000,%d5
        moveq   #DC_WRFI,%d2
        bsr     display_call
        move.l  (%a3),%d3               | and the two FCTs run
        move.l  4(%a3),%d4
        moveq   #DC_EXEC,%d2
        bsr     display_call

        lea     file(%pc),%a0           | 14: the player, 4 paths
        moveq   #0,%d0
        moveq   #0,%d1
        lea     fork_text(%pc),%a1
        moveq   #fork_text_end - fork_text,%d2
        tst.l   %d7
        beq.s   1f
        movea.l %a4,%a1
        move.l  %d7,%d2
1:      moveq   #4,%d3
        os9     F_FORK
        check   14
        move.l  %d0,(NOTES+N_CHILD).l
        os9     F_WAIT                  | 15: until it ends
        check   15
        move.l  %d1,(NOTES+N_STATUS).l
        bsr     ticks
        move.l  %d2,(NOTES+N_WAITED).l
        move.l  #200,%d0
        os9     F_SLEEP
        bsr     ticks
        move.l  %d2,(NOTES+N_SLEPT).l
        lea     params(%pc),%a0
        moveq   #0,%d0
        os9     F_UNLOAD
        move.l  52(%a3),(NOTES+N_RESULT).l
        moveq   #0,%d1
        os9     F_EXIT

| SS_DC function D2 on the video path, D3-D5 as set.
display_call:
        move.l  %d6,%d0
        move.w  #SS_DC,%d1
        os9     I_SETSTT
        rts

| D2 := the ticks since start (a system global read at an offset other
| than 0x0E).
ticks:  moveq   #0x7C,%d0
        move.l  #0x80000004,%d1
        os9     F_SETSYS
        rts

file:   .asciz  "cdi_bumper"
params: .asciz  "cdi_bparam"
csd:    .asciz  "/nvr/csd"
fork_text:
        .ifdef  NO_MODULE
        .ascii  "nomodule\r"
        .else
        .ascii  "cdi_bparam\r"
        .endif
fork_text_end:
        .even
