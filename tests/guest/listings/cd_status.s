| The CD file status and play-control bindings (guest 0x11c080-0x11c1f3):
| one MOVEM frame without a frame pointer, two shared traps and two shared
| tails.
        .set    BASE, 0x11c080
        .include "listings/bench.i"

        .macro  setstt_to_shared code
        movem.l %d1-%d2/%a0,-(%sp)
        move.w  #\code,%d1
        bra.s   L0x11c108
        .endm

        at 0x11c080                     | status 0x30: position D2, A0 = argument 3
        movem.l %d1-%d2/%a0,-(%sp)
        move.l  %d1,%d2
        movea.l 16(%sp),%a0
        move.w  #0x30,%d1
        trap    #0
        .word   0x8E
        at 0x11c092
        bcs.w   L0x11c1ae
        at 0x11c096
        move.l  %a0,%d0
        bra.w   L0x11c1c0

        at 0x11c09c                     | SS_Play
        movem.l %d1-%d2/%a0,-(%sp)
        movea.l %d1,%a0
        move.w  #0x2D,%d1
        bra.s   L0x11c108
        at 0x11c0a8                     | SS_Abort
        setstt_to_shared 0x31
        at 0x11c0b2                     | SS_CDDA
        movem.l %d1-%d2/%a0,-(%sp)
        move.l  %d1,%d2
        movea.l 16(%sp),%a0
        move.w  #0x32,%d1
        bra.s   L0x11c108
        at 0x11c0c2
        setstt_to_shared 0x33
        at 0x11c0cc
        setstt_to_shared 0x34
        at 0x11c0d6
        movem.l %d1-%d2/%a0,-(%sp)
        move.l  %d1,%d2
        move.w  #0x35,%d1
        bra.s   L0x11c108
        at 0x11c0e2
        setstt_to_shared 0x38
        at 0x11c0ec
        setstt_to_shared 0x39
        at 0x11c0f6
        setstt_to_shared 0x37
        at 0x11c100
        movem.l %d1-%d2/%a0,-(%sp)
        move.w  #0x36,%d1
        at 0x11c108                     | the shared I$SetStt trap
        trap    #0
        .word   0x8E
        at 0x11c10c
        bcs.w   L0x11c1ae
        at 0x11c110
        bra.w   L0x11c1ba

        at 0x11c114                     | status 0x2F: result D1
        movem.l %d1-%d2/%a0,-(%sp)
        movea.l %d1,%a0
        move.l  16(%sp),%d2
        move.w  #0x2F,%d1
        trap    #0
        .word   0x8E
        at 0x11c126
        bcs.w   L0x11c1ae
        at 0x11c12a
        move.l  %d1,%d0
        bra.w   L0x11c1c0

        at 0x11c130                     | status 0x3A
        movem.l %d1-%d2/%a0,-(%sp)
        movea.l %d1,%a0
        move.l  16(%sp),%d2
        move.w  #0x3A,%d1
        trap    #0
        .word   0x8E
        at 0x11c142
        bcs.w   L0x11c1ae
        at 0x11c146
        bra.w   L0x11c1ba

        at 0x11c14a                     | SetStt SS_Opt
        movem.l %d1-%d2/%a0,-(%sp)
        movea.l %d1,%a0
        move.w  #0,%d1
        trap    #0
        .word   0x8E
        at 0x11c158
        bcs.w   L0x11c1ae
        at 0x11c15c
        bra.w   L0x11c1ba

        at 0x11c160                     | status 0x91, back to the shared trap
        setstt_to_shared 0x91

        at 0x11c16a                     | GetStt SS_Opt
        movem.l %d1-%d2/%a0,-(%sp)
        movea.l %d1,%a0
        move.w  #0,%d1
        trap    #0
        .word   0x8D
        at 0x11c178
        bcs.s   L0x11c1ae
        at 0x11c17a
        bra.s   L0x11c1ba

        at 0x11c17c                     | SS_Size
        movem.l %d1-%d2/%a0,-(%sp)
        move.w  #2,%d1
        at 0x11c184                     | the shared I$GetStt trap
        trap    #0
        .word   0x8D
        at 0x11c188
        bcs.s   L0x11c1ae
        at 0x11c18a
        move.l  %d2,%d0
        bra.s   L0x11c1c0

        at 0x11c18e                     | GetStt 0x90: D2's low word only
        movem.l %d1-%d2/%a0,-(%sp)
        movea.l %d1,%a0
        move.w  #0x90,%d1
        move.w  18(%sp),%d2
        trap    #0
        .word   0x8D
        at 0x11c1a0
        bcs.s   L0x11c1ae
        at 0x11c1a2
        bra.s   L0x11c1ba

        at 0x11c1a4                     | SS_Pos, back to the shared trap
        movem.l %d1-%d2/%a0,-(%sp)
        move.w  #5,%d1
        bra.s   L0x11c184

        at 0x11c1ae                     | error tail
        move.l  %d1,ERRNO(%a6)
        movem.l (%sp)+,%d1-%d2/%a0
        moveq   #-1,%d0
        rts
        at 0x11c1ba                     | zero result
        .word   0x203C, 0, 0            | move.l #0,d0 (the six-byte form)
        at 0x11c1c0                     | success tail
        bcs.s   L0x11c1ae
        at 0x11c1c2
        movem.l (%sp)+,%d1-%d2/%a0
        rts

        at 0x11c1c8                     | SS_EOF: 211 gives 1
        movem.l %d1-%d2/%a0,-(%sp)
        move.w  #6,%d1
        trap    #0
        .word   0x8D
        at 0x11c1d4
        bcc.s   L0x11c1ba
        at 0x11c1d6
        cmpi.w  #211,%d1
        bne.s   L0x11c1ae
        at 0x11c1dc
        moveq   #1,%d0
        bra.s   L0x11c1c0

        at 0x11c1e0                     | GetStt 0x2C: result A0
        movem.l %d1-%d2/%a0,-(%sp)
        movea.l %d1,%a0
        move.w  #0x2C,%d1
        trap    #0
        .word   0x8D
        at 0x11c1ee
        bcs.s   L0x11c1ae
        at 0x11c1f0
        move.l  %a0,%d0
        bra.s   L0x11c1c0
        at 0x11c1f4
