| A main module that runs the object system's three passes once per game
| frame, as the scene engine's in-game frame does, and shows the page just
| drawn every second video field.
|
| Linked at 0x100000, where the main module is loaded. Its own code lies at
| 0x120400, past the translated range, so that it runs under the
| interpreter while the passes, the handlers and the sprite routines it
| reaches run as their translations. The module's room below holds nothing
| of its own: the test puts the sprite banks and routines the objects draw
| with there, at their addresses in the game's module, and the objects into
| the data area's table.
|
| A game frame: the planes and the erase lists are swapped, erase_start and
| free_slot reset, then the collision, erase and handler passes; line 0 of
| the line control table shows the plane just drawn and the program waits
| for two fields on line_event. Plane A in CLUT8, plane B off; the pages
| start cleared to colour 0.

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

        .equ    PAGE_BYTES, 104576      | one display page
        | The object system's words (data-area offset - 0x8000).
        .equ    DRAW_PLANE, 0x3CEC-0x8000
        .equ    DISPLAY_PLANE, 0x3CF0-0x8000
        .equ    ERASE_WRITE, 0x3D8C-0x8000
        .equ    ERASE_BUFFERS, 0x3D90-0x8000
        .equ    ERASE_BUFFER_BYTES, 482
        .equ    ERASE_LIST, 0x4154-0x8000
        .equ    ERASE_SPARE, 0x4158-0x8000
        .equ    FREE_SLOT, 0x415C-0x8000
        .equ    OBJECTS, 0x4160-0x8000
        | The program's own.
        .equ    VIDEO, -0x7F00          | the /video path
        .equ    FRAMES, -0x7EFC         | game frames run
        .equ    FCT, -0x7EE8
        .equ    LCT, -0x7EE4
        .equ    EVID, -0x7EE0           | line_event
        .equ    FCTBUF, -0x7C00         | plane A's FCT as it is written

        .equ    COLLISION_PASS, 0x104B6A
        .equ    ERASE_PASS, 0x104C9A
        .equ    HANDLER_PASS, 0x104CC6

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
name:   .asciz  "objframes"

        .org    0x20400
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
        move.l  %a2,DISPLAY_PLANE(%a6)
        add.l   #PAGE_BYTES,%a2
        move.l  %a2,DRAW_PLANE(%a6)     | the first frame swaps: page 0 is drawn first
        moveq   #0,%d0
        move.l  #2*PAGE_BYTES/4-1,%d1
1:      move.l  %d0,(%a0)+
        subq.l  #1,%d1
        bpl.s   1b
        lea     ERASE_BUFFERS(%a6),%a0
        move.l  %a0,ERASE_LIST(%a6)
        lea     ERASE_BUFFER_BYTES(%a0),%a0
        move.l  %a0,ERASE_SPARE(%a6)
| Plane A's FCT: coding, transparency and a CLUT entry.
        lea     FCTBUF(%a6),%a0
        move.l  #0xC0000001,(%a0)+      | plane A CLUT8, plane B off
        move.l  #0xC1000008,(%a0)+      | plane A never transparent
        move.l  #0xC3000000,(%a0)+      | CLUT bank 0
        move.l  #0x80101010,(%a0)+      | 0 black
        moveq   #0,%d2
        moveq   #0,%d3
        moveq   #4,%d4
        moveq   #0,%d5
        bsr     dc_call                 | DC_CrFCT plane A
        bcs     fail
        move.l  %d0,FCT(%a6)
        moveq   #2,%d2
        move.l  %d0,%d3
        moveq   #0,%d4
        moveq   #4,%d5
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
        move.l  DISPLAY_PLANE(%a6),%d6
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

frame:
        move.l  DRAW_PLANE(%a6),%d0
        move.l  DISPLAY_PLANE(%a6),DRAW_PLANE(%a6)
        move.l  %d0,DISPLAY_PLANE(%a6)
        move.l  ERASE_LIST(%a6),%d0
        move.l  ERASE_SPARE(%a6),%a0
        move.l  %d0,ERASE_SPARE(%a6)
        move.l  %a0,ERASE_LIST(%a6)
        addq.l  #2,%a0
        move.l  %a0,ERASE_WRITE(%a6)
        lea     OBJECTS+64(%a6),%a0
        move.l  %a0,FREE_SLOT(%a6)
        jsr     COLLISION_PASS
        jsr     ERASE_PASS
        jsr     HANDLER_PASS
        addq.l  #1,FRAMES(%a6)
        move.l  DRAW_PLANE(%a6),%d6
        bsr     show
        bcs     fail
        bsr     wait_field
        bcs     fail
        bsr     wait_field
        bcs     fail
        bra     frame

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

video_name:
        .asciz  "/video"
event_name:
        .asciz  "line_event"
        .balign 4
module_end:
