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
|
| Before the checks it sets up a picture on /video (the display programs of
| picture_setup); every soak round then draws two more lines of both planes,
| so the picture is complete after 120 rounds. The reference model of the
| video tests renders the same picture (testdisc_picture in video_model.py):
|   plane A  CLUT8, byte (x + 2y) & 0xFF at source pixel x of line y; CLUT
|            entry i = (3i & 0xFF) << 16 | (5i & 0xFF) << 8 | (7i & 0xFF)
|   plane B  CLUT7 (entries 128-255), 0x10 + y / 8 inside x 100-199, y
|            60-179, else 0, whose colour is plane B's transparent key
|   lines    plane A's contribution factor 32 from line 120, 63 from 200
| Every soak round also reads the pointer (SS_PT on /video) into its data
| area, behind the marker "PTR!", so a RAM dump shows where the host's input
| has moved it.
        .include "tests/testdisc/kelm.i"

        .equ    BUF, -0x7F00            | 64-byte read buffer (data area + 0x100)
        .equ    SUM, -0x7F80            | soak checksum (data area + 0x80)
        .equ    ROUND, -0x7F7C          | soak round counter
        .equ    CHILD, -0x7F78          | the child's pid
        .equ    PLANE_A, -0x7F74        | plane A's memory
        .equ    PLANE_B, -0x7F70        | plane B's memory
        .equ    VIDEO, -0x7F6C          | the /video path
        .equ    PTR_MARK, -0x7F68       | "PTR!" once the pointer has been read
        .equ    PTR_POS, -0x7F64        | the pointer: x << 16 | y
        .equ    FCTBUF, -0x7C00         | plane A's FCT as it is written (data area + 0x400)
        .equ    FCT_A_LEN, 4*65+5
        .equ    PICTURE_ROUNDS, 120     | rounds that draw (two lines each)
        .equ    ROUNDS, 200
        .equ    BUSY, 30000             | iterations of the busy loop per round

        .text
start:
        bsr     picture_setup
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
        move.l  ROUND(%a6),%d0
        cmp.l   #PICTURE_ROUNDS,%d0
        bhs.s   4f
        add.l   %d0,%d0
        bsr     draw_line
        addq.l  #1,%d0
        bsr     draw_line
4:      move.l  VIDEO(%a6),%d0
        moveq   #SS_PT,%d1
        moveq   #0,%d2
        os9     I_GETSTT
        bcs.s   5f
        move.l  #0x50545221,PTR_MARK(%a6)
        move.l  %d1,PTR_POS(%a6)
5:      moveq   #1,%d0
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

| The picture: two zeroed planes of 384 x 240 bytes, plane A's FCT with
| the whole CLUT, plane B's FCT, an LCT on plane A that lowers and restores
| its contribution factor, and DC_Exec of both. A failed call leaves the
| rest of the picture out (the frame checks then fail).
picture_setup:
        movem.l %d0-%d7/%a0-%a2,-(%sp)
        lea     video_name(%pc),%a0
        moveq   #3,%d0
        os9     I_OPEN
        bcs     9f
        move.l  %d0,VIDEO(%a6)
        move.l  #384*240,%d0
        os9     F_SRQMEM
        bcs     9f
        move.l  %a2,PLANE_A(%a6)
        move.l  #384*240,%d0
        os9     F_SRQMEM
        bcs     9f
        move.l  %a2,PLANE_B(%a6)
| Plane A's FCT: for each bank, the bank select and its 64 entries.
        lea     FCTBUF(%a6),%a0
        moveq   #0,%d3                  | CLUT entry i
1:      move.l  %d3,%d0
        and.w   #63,%d0
        bne.s   2f
        move.l  %d3,%d0
        lsr.w   #6,%d0
        or.l    #0xC3000000,%d0         | bank select
        move.l  %d0,(%a0)+
2:      move.w  %d3,%d0
        mulu    #3,%d0
        and.l   #0xFF,%d0
        swap    %d0                     | red
        move.w  %d3,%d1
        mulu    #5,%d1
        and.w   #0xFF,%d1
        lsl.w   #8,%d1
        or.w    %d1,%d0                 | green
        move.w  %d3,%d1
        mulu    #7,%d1
        and.w   #0xFF,%d1
        or.w    %d1,%d0                 | blue
        moveq   #63,%d1
        and.w   %d3,%d1
        add.w   #0x80,%d1
        ror.l   #8,%d1                  | opcode 0x80 + i % 64
        or.l    %d1,%d0
        move.l  %d0,(%a0)+
        addq.w  #1,%d3
        cmp.w   #256,%d3
        blo.s   1b
        move.l  #0xC3000000,(%a0)+      | bank 0
        move.l  #0xC0000301,(%a0)+      | A CLUT8, B CLUT7
        move.l  #0xC1000108,(%a0)+      | A opaque, B keyed, planes mixed
        move.l  #0xC6808080,(%a0)+      | B's key: the colour of entry 128
        move.l  PLANE_A(%a6),%d0
        or.l    #0x40000000,%d0
        move.l  %d0,(%a0)+              | display start
        moveq   #0,%d2
        moveq   #0,%d3
        move.w  #FCT_A_LEN,%d4
        moveq   #0,%d5
        bsr     dc_call                 | DC_CrFCT plane A
        bcs     9f
        move.l  %d0,%d7                 | FCT A
        moveq   #2,%d2
        move.l  %d7,%d3
        moveq   #0,%d4
        move.w  #FCT_A_LEN,%d5
        lea     FCTBUF(%a6),%a0
        bsr     dc_call                 | its instructions as one block
        bcs     9f
        moveq   #0,%d2
        moveq   #1,%d3
        moveq   #1,%d4
        bsr     dc_call                 | DC_CrFCT plane B, one instruction
        bcs     9f
        move.l  %d0,%a1                 | FCT B
        moveq   #4,%d2
        move.l  %a1,%d3
        moveq   #0,%d4
        move.l  PLANE_B(%a6),%d5
        or.l    #0x40000000,%d5
        bsr     dc_call                 | DC_WrFI: plane B's display start
        bcs     9f
        moveq   #6,%d2
        moveq   #0,%d3
        move.w  #240,%d4
        moveq   #1,%d5
        bsr     dc_call                 | DC_CrLCT, full resolution
        bcs.s   9f
        move.l  %d0,%a2                 | the LCT
        moveq   #10,%d2
        move.l  %a2,%d3
        moveq   #120,%d4
        moveq   #0,%d5
        move.l  #0xDB000020,%d6
        bsr.s   dc_call                 | DC_WrLI line 120: factor 32
        bcs.s   9f
        move.w  #200,%d4
        move.l  #0xDB00003F,%d6
        bsr.s   dc_call                 | DC_WrLI line 200: factor 63
        bcs.s   9f
        moveq   #12,%d2
        move.l  %d7,%d3
        move.l  %a2,%d4
        moveq   #0,%d5
        bsr.s   dc_call                 | DC_FLnk FCT A -> the LCT's line 0
        bcs.s   9f
        moveq   #14,%d2
        move.l  %d7,%d3
        move.l  %a1,%d4
        bsr.s   dc_call                 | DC_Exec A, B
9:      movem.l (%sp)+,%d0-%d7/%a0-%a2
        rts

| I$SetStt SS_DC on the video path with D2-D6 and A0 as set.
dc_call:
        move.l  VIDEO(%a6),%d0
        moveq   #SS_DC,%d1
        os9     I_SETSTT
        rts

| Draws line D0 of both planes (D0 kept).
draw_line:
        movem.l %d0-%d3/%a0-%a1,-(%sp)
        move.l  %d0,%d1
        mulu    #384,%d1
        move.l  PLANE_A(%a6),%a0
        add.l   %d1,%a0
        move.l  PLANE_B(%a6),%a1
        add.l   %d1,%a1
        move.l  %d0,%d2
        add.w   %d2,%d2                 | 2y
        moveq   #0,%d1                  | x
        move.l  %d0,%d3
        lsr.w   #3,%d3
        add.w   #0x10,%d3               | plane B's box colour
1:      move.b  %d2,(%a0)+
        addq.b  #1,%d2
        clr.b   (%a1)
        cmp.w   #60,%d0
        blo.s   2f
        cmp.w   #180,%d0
        bhs.s   2f
        cmp.w   #100,%d1
        blo.s   2f
        cmp.w   #200,%d1
        bhs.s   2f
        move.b  %d3,(%a1)
2:      addq.l  #1,%a1
        addq.w  #1,%d1
        cmp.w   #384,%d1
        blo.s   1b
        movem.l (%sp)+,%d0-%d3/%a0-%a1
        rts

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
video_name:
        .asciz  "/video"
        .even
