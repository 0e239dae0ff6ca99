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

        .include "display.inc"

        .equ    DRAWPAGE, -17172        | the buffer being drawn, read by the host
        .equ    PAGE0, -0x7EFC          | the two buffers
        .equ    PAGE1, -0x7EF8
        .equ    OLD0, -0x7EF4           | the erase destination in each buffer (0 none)
        .equ    OLD1, -0x7EF0
        .equ    ROUND, -0x7EEC          | n
        .equ    ERASELIST, -0x7E00      | {destination, erase routine}
        .equ    OBJECT, -0x7D00         | the sprite's object record (A1)

        module_header name, start
name:   .asciz  "ipolsprite"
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
        move.l  #0x01010101,%d0
        bsr     new_pages
        move.l  %a2,PAGE0(%a6)
        move.l  %a3,PAGE1(%a6)
| Three colours more.
        lea     FCTBUF+16(%a6),%a0
        move.l  #0x81EB1010,(%a0)+      | 1 red
        move.l  #0x8510EB10,(%a0)+      | 5 green
        move.l  #0x861010EB,(%a0)+      | 6 blue
        moveq   #3,%d7
        move.l  PAGE0(%a6),%d6
        bsr     open_display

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
        bsr     flip
        bra     round

        display_routines

| The object system's draw site: enters the routine in A3.
        .org    0x5396
draw_site:
        jsr     (%a3)
        rts
        .balign 4
module_end:
