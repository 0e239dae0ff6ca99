| The test disc's main program, CMDS/cdi_kelm. It checks the services a game
| needs first and ends with F$Exit; the status has one bit per check that
| passed, so 255 means all of them:
|   1   I$WritLn of a line to the console (path 1)
|   2   I$Open of the disc file DATA/kelm.txt
|   4   I$Read gives that file's text exactly
|   8   the next I$Read ends with E$EOF, and I$Close succeeds
|   16  F$SRqMem gives a zeroed block, F$SRtMem takes it back (asked again,
|       the same block comes back)
|   32  I$Create, I$Write and I$Close of the NVRAM file /nvr/kelm_test
|   64  F$Fork of kelm_child, a module loaded from the disc
|   128 F$Wait after the soak below answers the child's pid and status 42
| Between the fork and the wait the program soaks for about 300 video fields:
| rounds of a busy loop that keeps a checksum in its data area, each followed
| by a one-tick F$Sleep, while the child runs rounds of its own.
        .include "tests/testdisc/kelm.i"

        .equ    BUF, -0x7F00            | 64-byte read buffer (data area + 0x100)
        .equ    SUM, -0x7F80            | soak checksum (data area + 0x80)
        .equ    ROUND, -0x7F7C          | soak round counter
        .equ    CHILD, -0x7F78          | the child's pid
        .equ    ROUNDS, 200
        .equ    BUSY, 30000             | iterations of the busy loop per round

        .text
start:
        moveq   #0,%d7

| 1: console
        moveq   #1,%d0
        lea     hello(%pc),%a0
        moveq   #hello_end-hello,%d1
        os9     I_WRITLN
        bcs.s   1f
        cmp.l   #hello_end-hello,%d1
        bne.s   1f
        or.b    #1,%d7
1:

| 2, 4, 8: a disc file
        moveq   #1,%d0
        lea     data_name(%pc),%a0
        os9     I_OPEN
        bcs.s   no_file
        or.b    #2,%d7
        move.w  %d0,%d6
        lea     BUF(%a6),%a0
        moveq   #64,%d1
        os9     I_READ
        bcs.s   read_done
        cmp.l   #text_end-text,%d1
        bne.s   read_done
        lea     BUF(%a6),%a0
        lea     text(%pc),%a1
        moveq   #text_end-text-1,%d2
2:      cmpm.b  (%a0)+,(%a1)+
        dbne    %d2,2b
        bne.s   read_done
        or.b    #4,%d7
        move.w  %d6,%d0
        lea     BUF(%a6),%a0
        moveq   #64,%d1
        os9     I_READ
        bcc.s   read_done
        cmp.w   #E_EOF,%d1
        bne.s   read_done
        move.w  %d6,%d0
        os9     I_CLOSE
        bcs.s   no_file
        or.b    #8,%d7
        bra.s   no_file
read_done:
        move.w  %d6,%d0
        os9     I_CLOSE
no_file:

| 16: memory
        move.l  #0x1000,%d0
        os9     F_SRQMEM
        bcs.s   mem_done
        cmp.l   #0x1000,%d0
        bne.s   mem_done
        tst.l   (%a2)
        bne.s   mem_done
        move.l  #0x12345678,(%a2)
        move.l  %a2,%a3
        os9     F_SRTMEM
        bcs.s   mem_done
        move.l  #0x1000,%d0
        os9     F_SRQMEM
        bcs.s   mem_done
        cmp.l   %a2,%a3
        bne.s   mem_done
        tst.l   (%a2)
        bne.s   mem_done
        os9     F_SRTMEM
        bcs.s   mem_done
        or.b    #16,%d7
mem_done:

| 32: an NVRAM file
        moveq   #2,%d0
        moveq   #0,%d1
        lea     nvr_name(%pc),%a0
        os9     I_CREATE
        bcs.s   nvr_done
        move.w  %d0,%d6
        lea     nvr_text(%pc),%a0
        moveq   #nvr_text_end-nvr_text,%d1
        os9     I_WRITE
        bcs.s   nvr_done
        cmp.l   #nvr_text_end-nvr_text,%d1
        bne.s   nvr_done
        move.w  %d6,%d0
        os9     I_CLOSE
        bcs.s   nvr_done
        or.b    #32,%d7
nvr_done:

| 64: fork the child
        lea     child_name(%pc),%a0
        moveq   #0,%d1
        moveq   #0,%d2
        moveq   #3,%d3
        os9     F_FORK
        bcs.s   fork_done
        move.l  %d0,CHILD(%a6)
        or.b    #64,%d7
fork_done:

| The soak.
        clr.l   SUM(%a6)
        clr.l   ROUND(%a6)
soak:
        move.w  #BUSY-1,%d5
3:      add.l   %d5,SUM(%a6)
        dbra    %d5,3b
        moveq   #1,%d0
        os9     F_SLEEP
        addq.l  #1,ROUND(%a6)
        cmp.l   #ROUNDS,ROUND(%a6)
        blo.s   soak

| 128: collect the child
        btst    #6,%d7
        beq.s   finish
        os9     F_WAIT
        bcs.s   finish
        cmp.l   CHILD(%a6),%d0
        bne.s   finish
        cmp.w   #42,%d1
        bne.s   finish
        or.b    #128,%d7

finish:
        moveq   #0,%d1
        move.b  %d7,%d1
        os9     F_EXIT

hello:  .ascii  "Sorvu Kelm test disc: hello\r"
hello_end:
data_name:
        .asciz  "DATA/kelm.txt"
text:   .ascii  "The test disc's data file.\n"
text_end:
nvr_name:
        .asciz  "/nvr/kelm_test"
nvr_text:
        .ascii  "kelm test 1"
nvr_text_end:
child_name:
        .asciz  "kelm_child"
        .even
