| A main module that draws one sprite the way the game does and flips
| between two display buffers every second video field.
|
| Linked at 0x100000, where the main module is loaded, so that its draw
| call lies at the sprite draw site 0x105396 of the object system. Round n
| (from 1): the back buffer is buffer n AND 1; the sprite drawn into it two
| rounds ago is erased (painted over with the background), the sprite is
| drawn at x = 40 + 10n, y = 20 + 3n through the bank entry's draw routine
| for the destination's parity, with the game's registers (A0 destination,
| A1 object, A2 past its erase-list pair, A5 bank entry, D0 destination
| made even), then line 0 of the line control table shows the buffer and
| the program waits for two fields on line_event.
|
| Colours (CLUT8 on plane A, plane B off): 1 background, 5 a sprite pixel
| drawn at an even x, 6 one drawn at an odd x.

        .equ    F_EXIT, 0x06
        .equ    F_SRQMEM, 0x28
        .equ    F_EVENT, 0x53
        .equ    I_OPEN, 0x84
        .equ    I_SETSTT, 0x8E
        .equ    SS_DC, 0x56

        .macro  os9 code
        trap    #0
        .word   \code
        .endm

        .equ    PAGE_BYTES, 104576      | one display buffer
        .equ    DRAWPAGE, -17172        | the buffer being drawn, read by the host
        .equ    VIDEO, -0x7F00          | the /video path
        .equ    PAGE0, -0x7EFC          | the two buffers
        .equ    PAGE1, -0x7EF8
        .equ    OLD0, -0x7EF4           | the erase destination in each buffer (0 none)
        .equ    OLD1, -0x7EF0
        .equ    ROUND, -0x7EEC          | n
        .equ    FCT, -0x7EE8
        .equ    LCT, -0x7EE4
        .equ    EVID, -0x7EE0           | line_event
        .equ    ERASELIST, -0x7E00      | {destination, erase routine}
        .equ    OBJECT, -0x7D00         | the sprite's object record (A1)
        .equ    FCTBUF, -0x7C00         | plane A's FCT as it is written

module:
        .word   0x4AFC                  | sync
        .word   1                       | system revision
        .long   module_end - module     | size
        .long   0                       | owner
        .long   name - module
        .word   0x0555                  | access
        .word   0x0101                  | program, 68000 object code
        .word   0x8000                  | attributes, revision
        .word   1                       | edition
        .long   0, 0                    | usage, symbols
        .fill   14, 1, 0
        .word   0                       | header parity
        .long   start - module          | execution entry
        .long   0                       | exception entry
        .long   0x8000                  | data size
        .long   0x800                   | stack size
        .long   0, 0                    | no initialised data
name:   .asciz  "ipolsprite"
video_name:
        .asciz  "/video"
event_name:
        .asciz  "line_event"
        .balign 4

| The sprite's bank entry: draw routine for an even x, for an odd x, and
| the erase routine, each relative to the entry.
bank:   .long   draw_even - bank
        .long   draw_odd - bank
        .long   erase - bank

| Two by two pixels of one colour at A0.
        .macro  sprite colour
        move.b  #\colour,(%a0)
        move.b  #\colour,1(%a0)
        move.b  #\colour,384(%a0)
        move.b  #\colour,385(%a0)
        rts
        .endm

draw_even:
        sprite  5
draw_odd:
        sprite  6
| Three by two pixels of background at A0 (the even destination).
erase:
        move.b  #1,(%a0)
        move.b  #1,1(%a0)
        move.b  #1,2(%a0)
        move.b  #1,384(%a0)
        move.b  #1,385(%a0)
        move.b  #1,386(%a0)
        rts

start:
        lea     video_name(%pc),%a0
        moveq   #3,%d0
        os9     I_OPEN
        bcs     fail
        move.l  %d0,VIDEO(%a6)
        move.l  #2*PAGE_BYTES,%d0
        os9     F_SRQMEM
        bcs     fail
        move.l  %a2,%a0
        move.l  %a2,PAGE0(%a6)
        add.l   #PAGE_BYTES,%a2
        move.l  %a2,PAGE1(%a6)
        move.l  #0x01010101,%d0
        move.l  #2*PAGE_BYTES/4-1,%d1
1:      move.l  %d0,(%a0)+
        subq.l  #1,%d1
        bpl.s   1b
| Plane A's FCT: coding, transparency and four CLUT entries.
        lea     FCTBUF(%a6),%a0
        move.l  #0xC0000001,(%a0)+      | plane A CLUT8, plane B off
        move.l  #0xC1000008,(%a0)+      | plane A never transparent
        move.l  #0xC3000000,(%a0)+      | CLUT bank 0
        move.l  #0x80101010,(%a0)+      | 0 black
        move.l  #0x81EB1010,(%a0)+      | 1 red
        move.l  #0x8510EB10,(%a0)+      | 5 green
        move.l  #0x861010EB,(%a0)+      | 6 blue
        moveq   #0,%d2
        moveq   #0,%d3
        moveq   #7,%d4
        moveq   #0,%d5
        bsr     dc_call                 | DC_CrFCT plane A
        bcs     fail
        move.l  %d0,FCT(%a6)
        moveq   #2,%d2
        move.l  %d0,%d3
        moveq   #0,%d4
        moveq   #7,%d5
        lea     FCTBUF(%a6),%a0
        bsr     dc_call                 | its instructions
        bcs     fail
        moveq   #6,%d2
        moveq   #0,%d3
        move.l  #240,%d4
        moveq   #1,%d5
        bsr     dc_call                 | DC_CrLCT
        bcs     fail
        move.l  %d0,LCT(%a6)
        move.l  PAGE0(%a6),%d6
        bsr     show
        bcs     fail
        moveq   #12,%d2
        move.l  FCT(%a6),%d3
        move.l  LCT(%a6),%d4
        moveq   #0,%d5
        bsr     dc_call                 | DC_FLnk FCT -> line 0
        bcs     fail
        moveq   #14,%d2
        move.l  FCT(%a6),%d3
        moveq   #0,%d4
        bsr     dc_call                 | DC_Exec plane A only
        bcs     fail
        lea     event_name(%pc),%a0
        moveq   #0,%d1
        os9     F_EVENT                 | Ev$Link
        bcs     fail
        move.l  %d0,EVID(%a6)

round:
        addq.l  #1,ROUND(%a6)
        move.l  ROUND(%a6),%d7
        lea     PAGE0(%a6),%a3
        lea     OLD0(%a6),%a4
        btst    #0,%d7
        beq.s   1f
        addq.l  #4,%a3
        addq.l  #4,%a4
1:      move.l  (%a3),%d6               | the back buffer
        move.l  %d6,DRAWPAGE(%a6)
        move.l  (%a4),%d0
        beq.s   2f
        move.l  %d0,%a0
        bsr     erase
2:      move.l  %d7,%d0
        mulu    #10,%d0
        add.l   #40,%d0                 | x
        move.l  %d7,%d1
        mulu    #3,%d1
        add.l   #20,%d1                 | y
        mulu    #384,%d1
        add.l   %d1,%d0
        add.l   %d6,%d0
        move.l  %d0,%a0                 | destination
        bclr    #0,%d0
        move.l  %d0,(%a4)
        lea     ERASELIST(%a6),%a2
        move.l  %d0,(%a2)+
        move.l  #erase,(%a2)+
        lea     OBJECT(%a6),%a1
        lea     bank(%pc),%a5
        move.l  %a0,%d1
        and.w   #1,%d1
        lsl.w   #2,%d1
        move.l  0(%a5,%d1.w),%d1
        lea     0(%a5,%d1.l),%a3
        bsr     draw_site
        bsr     show
        bcs     fail
        bsr     wait_field
        bcs     fail
        bsr     wait_field
        bcs     fail
        bra     round

| Line 0, column 0 of the LCT: the display start D6.
show:
        moveq   #10,%d2
        move.l  LCT(%a6),%d3
        moveq   #0,%d4
        moveq   #0,%d5
        or.l    #0x40000000,%d6
| I$SetStt SS_DC on the video path with D2-D6 and A0 as set.
dc_call:
        move.l  VIDEO(%a6),%d0
        moveq   #SS_DC,%d1
        os9     I_SETSTT
        rts

wait_field:
        move.l  EVID(%a6),%d0
        moveq   #4,%d1
        moveq   #1,%d2
        move.l  #0x7FFFFFFF,%d3
        os9     F_EVENT                 | Ev$Wait: one field
        rts

fail:
        moveq   #1,%d1
        os9     F_EXIT

| The object system's draw site: enters the routine in A3.
        .org    0x5396
draw_site:
        jsr     (%a3)
        rts
        .balign 4
module_end:
