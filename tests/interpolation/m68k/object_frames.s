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

        .include "display.inc"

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
        .equ    FRAMES, -0x7EFC         | game frames run

        .equ    COLLISION_PASS, 0x104B6A
        .equ    ERASE_PASS, 0x104C9A
        .equ    HANDLER_PASS, 0x104CC6

        module_header name, start
name:   .asciz  "objframes"

        .org    0x20400
start:
        moveq   #0,%d0
        bsr     new_pages
        move.l  %a2,DISPLAY_PLANE(%a6)
        move.l  %a3,DRAW_PLANE(%a6)     | the first frame swaps: page 0 is drawn first
        lea     ERASE_BUFFERS(%a6),%a0
        move.l  %a0,ERASE_LIST(%a6)
        lea     ERASE_BUFFER_BYTES(%a0),%a0
        move.l  %a0,ERASE_SPARE(%a6)
        moveq   #0,%d7                  | no colours but black
        move.l  DISPLAY_PLANE(%a6),%d6
        bsr     open_display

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
        bsr     flip
        bra     frame

        display_routines
        .balign 4
module_end:
