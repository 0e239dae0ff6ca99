| The hooked instructions of the object system, interpreted. Linked at
| 0x1050E8 so that the instructions under test sit at the hooked addresses.

        .text
        moveq   #1,%d0          | 0x1050E8
        addq.l  #1,%d0          | 0x1050EA: a sprite draw site
        bra.w   hit             | forward

        .org    0x1051F6 - 0x1050E8
hit:    tst.b   %a1@(26)        | 0x1051F6: the player's hit test
        sne     %d5
        jmp     (%a5)
