| The OS-9 service bindings of the main module's C library (guest
| 0x11e75e-0x11f11f; the routines of other groups in between are left out):
| the LINK A5 frame, the traps, and the shared tail at 0x11f0e0.
|
| Assembled with INTRO defined it is the intro player's copy of them
| (cdi_bumper): the same code, whose runs the bench loads each at its own
| distance below these addresses, with the intro's statics and exit's second
| call to the RTS behind the code (0x11f120).
        .set    BASE, 0x11e700          | the linker aligns the section start
        .include "listings/bench.i"
        skip_to 0x11e75e

        .ifdef  INTRO
        .set    CHUNK, -31538           | 0x4CE: next free byte of the chunk
        .set    CHUNK_LEFT, -31534      | 0x4D2: bytes left in it
        .set    GRANTED, -31530         | 0x4D6: heap_granted
        .set    SIGNAL_ROUTINE, -31526  | 0x4DA: the C signal routine
        .set    MIN_CHUNK, -31292       | 0x5C4: smallest chunk
        .else
        .set    CHUNK, -26852           | 0x171C: next free byte of the system-memory chunk
        .set    CHUNK_LEFT, -26848      | 0x1720: bytes left in it
        .set    GRANTED, -26844         | 0x1724: size granted by the last F$SRqMem
        .set    SIGNAL_ROUTINE, -26840  | 0x1728: the C signal routine
        .set    MIN_CHUNK, -10122       | 0x5876: minimum chunk size
        .endif
        .set    LAST_CMEM, -26836       | 0x172C: the last F$SRqCMem block
        .set    DATA_END, -32764        | 0x0004: end of the data in use
        .set    STACK_LOW, -32760       | 0x0008: stack low-water mark
        .set    TOTAL_MEM, -32752       | 0x0010: total memory of the program
        .set    DATA_SIZE, -32748       | 0x0014: data-area size

        .macro  frame
        link    %a5,#0
        movem.l %d1-%d2/%a0,-(%sp)
        .endm
        .macro  sys code
        trap    #0
        .word   \code
        .endm

| ---- path status --------------------------------------------------------
        at 0x11e75e                     | GetStt SS_Opt
        frame
        movea.l %d1,%a0
        move.w  #0x00,%d1
        at 0x11e76c
        sys     0x8D
        at 0x11e770
        bra.w   L0x11f0e0
        at 0x11e774                     | GetStt SS_Ready
        frame
        move.w  #0x01,%d1
        sys     0x8D
        at 0x11e784
        bcs.w   L0x11f0e2
        at 0x11e788
        move.l  %d1,%d0
        bra.w   L0x11f0e0
        at 0x11e78e                     | GetStt SS_EOF
        frame
        move.w  #0x06,%d1
        sys     0x8D
        at 0x11e79e
        bcc.w   L0x11f0ea
        at 0x11e7a2
        cmpi.w  #211,%d1
        bne.w   L0x11f0e2
        at 0x11e7aa
        moveq   #1,%d0
        bra.w   L0x11f0e0
        at 0x11e7b0                     | GetStt SS_FD
        frame
        movea.l %d1,%a0
        move.w  #0x0F,%d1
        move.l  8(%a5),%d2
        bra.s   L0x11e76c
        at 0x11e7c4                     | GetStt SS_DevNm
        frame
        movea.l %d1,%a0
        move.w  #0x0E,%d1
        bra.s   L0x11e76c
        at 0x11e7d4                     | GetStt SS_Size
        frame
        move.w  #0x02,%d1
        at 0x11e7e0
        sys     0x8D
        at 0x11e7e4
        bcs.w   L0x11f0e2
        at 0x11e7e8
        move.l  %d2,%d0
        bra.w   L0x11f0e0
        at 0x11e7ee                     | GetStt SS_Pos
        frame
        move.w  #0x05,%d1
        bra.s   L0x11e7e0
        at 0x11e7fc                     | SetStt SS_Opt
        frame
        movea.l %d1,%a0
        move.w  #0x00,%d1
        at 0x11e80a
        sys     0x8E
        at 0x11e80e
        bra.w   L0x11f0e0
        at 0x11e812                     | SetStt SS_Reset
        frame
        move.w  #0x03,%d1
        bra.s   L0x11e80a
        at 0x11e820                     | SetStt SS_Size
        frame
        move.l  %d1,%d2
        move.w  #0x02,%d1
        bra.s   L0x11e80a
        at 0x11e830                     | SetStt SS_FD
        frame
        movea.l %d1,%a0
        move.w  #0x0F,%d1
        bra.s   L0x11e80a
        at 0x11e840                     | SetStt SS_Ticks
        frame
        move.l  %d1,%d2
        move.w  #0x10,%d1
        bra.s   L0x11e80a
        at 0x11e850                     | SetStt SS_Lock
        frame
        move.l  %d1,%d2
        move.w  #0x11,%d1
        bra.s   L0x11e80a
        at 0x11e860                     | SetStt SS_SSig
        frame
        move.l  %d1,%d2
        move.w  #0x1A,%d1
        at 0x11e86e
        bra.s   L0x11e80a
        at 0x11e870                     | SetStt SS_Relea
        frame
        move.w  #0x1B,%d1
        bra.s   L0x11e86e
        at 0x11e87e                     | SetStt SS_WTrk
        frame
        movem.l %d3-%d4/%a1,-(%sp)
        move.l  %d1,%d2
        moveq   #4,%d1
        movem.l 8(%a5),%d3-%d4/%a0-%a1
        sys     0x8E
        at 0x11e898
        movem.l (%sp)+,%d3-%d4/%a1
        bra.w   L0x11f0e0
        at 0x11e8a0                     | SetStt SS_Attr
        frame
        move.l  %d1,%d2
        move.w  #0x1C,%d1
        bra.s   L0x11e86e
        at 0x11e8b0                     | SetStt SS_EnRTS
        frame
        move.w  #0x24,%d1
        bra.s   L0x11e86e
        at 0x11e8be                     | SetStt SS_DsRTS
        frame
        move.w  #0x25,%d1
        bra.s   L0x11e86e
        at 0x11e8cc                     | SetStt SS_DCOn
        frame
        move.w  %d1,%d2
        move.w  #0x26,%d1
        bra.s   L0x11e86e
        at 0x11e8dc                     | SetStt SS_DCOff
        frame
        move.w  %d1,%d2
        move.w  #0x27,%d1
        bra.s   L0x11e86e

| ---- file and path I/O ---------------------------------------------------
        at 0x11e8ec                     | access test: open, then close
        frame
        movea.l %d0,%a0
        move.w  %d1,%d0
        sys     0x84
        at 0x11e8fc
        bcs.w   L0x11f0e2
        at 0x11e900
        sys     0x8F
        at 0x11e904
        bra.w   L0x11f0ea
        at 0x11e908                     | open
        frame
        movea.l %d0,%a0
        move.w  %d1,%d0
        moveq   #0,%d2
        sys     0x84
        at 0x11e91a
        bra.w   L0x11f0e0
        at 0x11e91e                     | close
        frame
        sys     0x8F
        at 0x11e92a
        bra.w   L0x11f0e0
        at 0x11e92e                     | make directory
        frame
        movea.l %d0,%a0
        moveq   #-126,%d0
        moveq   #0,%d2
        at 0x11e93c
        sys     0x85
        at 0x11e940
        bra.w   L0x11f0ea
        at 0x11e944                     | make directory, four arguments
        frame
        movea.l %d0,%a0
        move.l  %d1,%d0
        move.l  8(%a5),%d1
        move.l  12(%a5),%d2
        bra.s   L0x11e93c
        at 0x11e95a                     | create
        frame
        movea.l %d0,%a0
        move.w  %d1,%d0
        move.l  8(%a5),%d1
        move.l  12(%a5),%d2
        sys     0x83
        at 0x11e972
        bra.w   L0x11f0e0
        at 0x11e976                     | create, or open and truncate
        link    %a5,#0
        movem.l %d0-%d2/%a0,-(%sp)
        movea.l %d0,%a0
        move.w  %d1,%d0
        moveq   #0,%d2
        andi.w  #0x24,%d1
        ori.w   #3,%d1
        sys     0x83
        at 0x11e990
        movea.l (%sp)+,%a0
        bcc.w   L0x11f0e0
        cmpi.b  #218,%d1
        bne.w   L0x11f0e2
        move.w  2(%sp),%d0
        bmi.w   L0x11f0e2
        andi.w  #7,%d0
        sys     0x84
        at 0x11e9ae
        bcs.w   L0x11f0e2
        moveq   #2,%d1
        moveq   #0,%d2
        sys     0x8E
        at 0x11e9ba
        bcc.w   L0x11f0e0
        move.w  %d1,%d2
        sys     0x8F
        at 0x11e9c4
        move.w  %d2,%d1
        bra.w   L0x11f0e2
        at 0x11e9ca                     | delete
        frame
        movea.l %d0,%a0
        move.w  %d1,%d0
        sys     0x87
        at 0x11e9da
        bra.w   L0x11f0ea
        at 0x11e9de                     | delete, mode 2
        frame
        movea.l %d0,%a0
        moveq   #2,%d0
        sys     0x87
        at 0x11e9ee
        bra.w   L0x11f0ea
        at 0x11e9f2                     | duplicate
        frame
        sys     0x82
        at 0x11e9fe
        bra.w   L0x11f0e0
        at 0x11ea02                     | read
        frame
        movea.l %d1,%a0
        move.l  8(%a5),%d1
        sys     0x89
        at 0x11ea14
        bcc.s   L0x11ea36
        at 0x11ea16
        cmpi.w  #211,%d1
        bne.w   L0x11f0e2
        bra.w   L0x11f0ea
        at 0x11ea22                     | read line
        frame
        movea.l %d1,%a0
        move.l  8(%a5),%d1
        sys     0x8B
        at 0x11ea34
        bcs.s   L0x11ea16
        at 0x11ea36
        move.l  %d1,%d0
        bra.w   L0x11f0e0
        at 0x11ea3c                     | write
        frame
        movea.l %d1,%a0
        move.l  8(%a5),%d1
        sys     0x8A
        at 0x11ea4e
        bcc.s   L0x11ea36
        bra.w   L0x11f0e2
        at 0x11ea54                     | write line
        frame
        movea.l %d1,%a0
        move.l  8(%a5),%d1
        sys     0x8C
        at 0x11ea66
        bcc.s   L0x11ea36
        bra.w   L0x11f0e2
        at 0x11ea6c                     | seek
        frame
        move.b  11(%a5),%d1
        beq.s   L0x11eaa0
        cmpi.b  #1,%d1
        beq.s   L0x11ea96
        cmpi.b  #2,%d1
        beq.s   L0x11ea8c
        moveq   #-53,%d1
        at 0x11ea88
        bra.w   L0x11f0e2
        at 0x11ea8c
        moveq   #2,%d1
        sys     0x8D
        at 0x11ea92
        bcs.s   L0x11ea88
        bra.s   L0x11eaa2
        at 0x11ea96
        moveq   #5,%d1
        sys     0x8D
        at 0x11ea9c
        bcs.s   L0x11ea88
        bra.s   L0x11eaa2
        at 0x11eaa0
        moveq   #0,%d2
        at 0x11eaa2
        add.l   (%sp),%d2
        move.l  %d2,%d1
        sys     0x88
        at 0x11eaaa
        bcs.s   L0x11ea88
        move.l  %d1,%d0
        bra.w   L0x11f0e0

| ---- sleeping --------------------------------------------------------------
        at 0x11eab2
        frame
        moveq   #0,%d0
        sys     0x0A
        at 0x11eac0
        bra.w   L0x11f0e0

| ---- system information and unserved services ------------------------------
        at 0x11eac4                     | F$CRC: the accumulator through argument 3
        frame
        movea.l 8(%a5),%a0
        move.l  (%a0),%d1
        movea.l %d0,%a0
        move.l  (%sp),%d0
        sys     0x17
        at 0x11eada
        bcs.w   L0x11f0e2
        at 0x11eade
        movea.l 8(%a5),%a0
        move.l  %d1,(%a0)
        bra.w   L0x11f0ea
        at 0x11eae8                     | F$PErr
        frame
        sys     0x0F
        at 0x11eaf4
        bra.w   L0x11f0e0
        at 0x11eaf8                     | never reached
        lsl.l   #8,%d0
        bset    #31,%d0
        at 0x11eafe
        frame
        sys     0x0A
        at 0x11eb0a
        bra.w   L0x11f0e0

        at 0x11eb0e                     | F$CmpNam
        link    %a5,#0
        movem.l %d1/%a0-%a1,-(%sp)
        movea.l %d1,%a0
        movea.l %d0,%a1
        move.l  8(%a5),%d1
        sys     0x11
        at 0x11eb22
        bcs.s   L0x11eb84
        at 0x11eb24
        moveq   #0,%d0
        bra.s   L0x11eb90
        at 0x11eb28                     | F$PrsNam: the first element's length
        link    %a5,#0
        movem.l %d0-%d1/%a0-%a1,-(%sp)
        movea.l %d0,%a0
        sys     0x10
        at 0x11eb36
        bcc.s   L0x11eb8c
        at 0x11eb38
        bra.s   L0x11eb84
        at 0x11eb3a                     | the path-list scanner
        link    %a5,#0
        movem.l %d0-%d1/%a0-%a1,-(%sp)
        movea.l %d0,%a0
        movea.l %d0,%a1
        at 0x11eb46
        move.b  (%a1)+,%d0
        cmpi.b  #'/',%d0
        beq.s   L0x11eb68
        at 0x11eb4e
        cmpi.b  #'.',%d0
        bne.s   L0x11eb76
        at 0x11eb54
        cmpi.b  #'.',(%a1)+
        beq.s   L0x11eb54
        at 0x11eb5a
        move.b  -(%a1),%d0
        beq.s   L0x11eb8c
        at 0x11eb5e
        cmpi.b  #'/',%d0
        bne.s   L0x11eb76
        at 0x11eb64
        movea.l %a1,%a0
        bra.s   L0x11eb46
        at 0x11eb68
        move.b  (%a1)+,%d0
        cmpi.b  #'/',%d0
        beq.s   L0x11eb76
        at 0x11eb70
        cmpi.b  #'.',%d0
        beq.s   L0x11eb54
        at 0x11eb76
        sys     0x10
        at 0x11eb7a
        bcs.s   L0x11eb84
        at 0x11eb7c
        tst.b   %d0
        beq.s   L0x11eb8c
        at 0x11eb80
        movea.l %a1,%a0
        bra.s   L0x11eb46
        at 0x11eb84
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d0
        bra.s   L0x11eb90
        at 0x11eb8c
        move.l  %a1,%d0
        sub.l   (%sp),%d0
        at 0x11eb90
        movem.l -12(%a5),%d1/%a0-%a1
        unlk    %a5
        rts

        at 0x11eb9a                     | F$DatMod, D3 and D4 when bit 15 asks
        frame
        movem.l %d3-%d4/%a1-%a2,-(%sp)
        move.l  12(%a5),%d2
        btst    #15,%d2
        beq.s   L0x11ebb8
        at 0x11ebb0
        move.l  16(%a5),%d3
        move.l  20(%a5),%d4
        at 0x11ebb8
        movea.l %d0,%a0
        move.l  %d1,%d0
        move.l  8(%a5),%d1
        sys     0x25
        at 0x11ebc4
        bcs.s   L0x11ebc8
        at 0x11ebc6
        move.l  %a2,%d0
        at 0x11ebc8
        movem.l (%sp)+,%d3-%d4/%a1-%a2
        bra.w   L0x11f0e0

        at 0x11ebd0                     | F$GModDr
        frame
        movea.l %d0,%a0
        sys     0x1A
        at 0x11ebde
        bcs.w   L0x11f0e2
        at 0x11ebe2
        move.l  %d1,%d0
        bra.w   L0x11f0e0
        at 0x11ebe8                     | F$GPrDBT
        frame
        movea.l %d0,%a0
        sys     0x1F
        at 0x11ebf6
        bcs.w   L0x11f0e2
        at 0x11ebfa
        move.l  %d1,%d0
        bra.w   L0x11f0e0
        at 0x11ec00                     | F$GPrDsc
        frame
        movea.l 8(%a5),%a0
        sys     0x18
        at 0x11ec10
        bra.w   L0x11f0e0
        at 0x11ec14                     | F$SetCRC
        frame
        movea.l %d0,%a0
        sys     0x26
        at 0x11ec22
        bra.w   L0x11f0e0
        at 0x11ec26                     | F$SetSys, read
        frame
        bset    #31,%d1
        bra.s   L0x11ec40
        at 0x11ec34                     | F$SetSys, write
        frame
        move.l  8(%a5),%d2
        at 0x11ec40
        sys     0x27
        at 0x11ec44
        bcs.w   L0x11f0e2
        at 0x11ec48
        move.l  %d2,%d0
        bra.w   L0x11f0e0
        at 0x11ec4e                     | F$SSpd
        frame
        sys     0x0B
        at 0x11ec5a
        bra.w   L0x11f0e0
        at 0x11ec5e                     | F$SysDbg: no carry test
        link    %a5,#0
        sys     0x52
        at 0x11ec66
        unlk    %a5
        rts
        at 0x11ec6a                     | F$CpyMem
        frame
        move.l  %a1,-(%sp)
        movea.l 8(%a5),%a0
        movea.l 12(%a5),%a1
        sys     0x1B
        at 0x11ec80
        movea.l (%sp)+,%a1
        bra.w   L0x11f0e0

| ---- events -----------------------------------------------------------------
        at 0x11ec86                     | Ev$Creat
        link    %a5,#0
        movem.l %d2-%d3/%a0,-(%sp)
        move.l  %d1,%d2
        move.l  8(%a5),%d3
        movea.l 12(%a5),%a0
        moveq   #2,%d1
        at 0x11ec9a
        sys     0x53
        at 0x11ec9e
        bcc.s   L0x11eca6
        at 0x11eca0
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d0
        at 0x11eca6
        movem.l -12(%a5),%d2-%d3/%a0
        unlk    %a5
        rts
        at 0x11ecb0                     | Ev$Link
        link    %a5,#0
        movem.l %d1-%d3/%a0,-(%sp)
        movea.l %d0,%a0
        moveq   #0,%d1
        at 0x11ecbc
        sys     0x53
        at 0x11ecc0
        bcc.s   L0x11ecc8
        at 0x11ecc2
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d0
        at 0x11ecc8
        movem.l -16(%a5),%d1-%d3/%a0
        unlk    %a5
        rts
        at 0x11ecd2                     | Ev$UnLnk
        link    %a5,#0
        movem.l %d1-%d3/%a0,-(%sp)
        moveq   #1,%d1
        bra.s   L0x11ecbc
        at 0x11ecde                     | Ev$Delet
        link    %a5,#0
        movem.l %d1-%d3/%a0,-(%sp)
        movea.l %d0,%a0
        moveq   #3,%d1
        bra.s   L0x11ecbc
        at 0x11ecec                     | Ev$Info
        link    %a5,#0
        movem.l %d2-%d3/%a0,-(%sp)
        movea.l %d1,%a0
        moveq   #7,%d1
        bra.s   L0x11ec9a
        at 0x11ecfa                     | Ev$Signl
        link    %a5,#0
        ori.w   #8,%d1
        sys     0x53
        at 0x11ed06
        bcc.s   L0x11ed0e
        at 0x11ed08
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d1
        at 0x11ed0e
        move.l  %d1,%d0
        unlk    %a5
        rts
        at 0x11ed14                     | Ev$Read
        link    %a5,#0
        move.l  %d1,-(%sp)
        moveq   #6,%d1
        sys     0x53
        at 0x11ed20
        bcc.s   L0x11ed28
        at 0x11ed22
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d1
        at 0x11ed28
        move.l  %d1,%d0
        move.l  -4(%a5),%d1
        unlk    %a5
        rts
        at 0x11ed32                     | Ev$Pulse
        link    %a5,#0
        move.l  %d2,-(%sp)
        moveq   #9,%d2
        bra.s   L0x11ed4e
        at 0x11ed3c                     | Ev$Set
        link    %a5,#0
        move.l  %d2,-(%sp)
        moveq   #10,%d2
        bra.s   L0x11ed4e
        at 0x11ed46                     | Ev$SetR
        link    %a5,#0
        move.l  %d2,-(%sp)
        moveq   #11,%d2
        at 0x11ed4e
        exg     %d1,%d2
        or.w    14(%sp),%d1
        sys     0x53
        at 0x11ed58
        bcc.s   L0x11ed60
        at 0x11ed5a
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d1
        at 0x11ed60
        move.l  %d1,%d0
        move.l  -4(%a5),%d2
        unlk    %a5
        rts
        at 0x11ed6a                     | Ev$Wait
        link    %a5,#0
        movem.l %d2-%d3,-(%sp)
        moveq   #4,%d2
        at 0x11ed74
        exg     %d1,%d2
        move.l  16(%sp),%d3
        sys     0x53
        at 0x11ed7e
        bcc.s   L0x11ed86
        at 0x11ed80
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d1
        at 0x11ed86
        move.l  %d1,%d0
        movem.l -8(%a5),%d2-%d3
        unlk    %a5
        rts
        at 0x11ed92                     | Ev$WaitR
        link    %a5,#0
        movem.l %d2-%d3,-(%sp)
        moveq   #5,%d2
        bra.s   L0x11ed74

| ---- modules and directories -----------------------------------------------
        at 0x11ed9e                     | F$Link
        frame
        movem.l %a1-%a2,-(%sp)
        movea.l %d0,%a0
        move.w  %d1,%d0
        sys     0x00
        at 0x11edb2
        bcs.s   L0x11edb6
        at 0x11edb4
        move.l  %a2,%d0
        at 0x11edb6
        movem.l (%sp)+,%a1-%a2
        bra.w   L0x11f0e0
        at 0x11edbe                     | F$Load
        frame
        movem.l %a1-%a2,-(%sp)
        movea.l %d0,%a0
        move.w  %d1,%d0
        sys     0x01
        at 0x11edd2
        bra.s   L0x11edb2
        at 0x11edd4                     | F$UnLink
        frame
        move.l  %a2,-(%sp)
        movea.l %d0,%a2
        sys     0x02
        at 0x11ede4
        movea.l (%sp)+,%a2
        bra.w   L0x11f0e0
        at 0x11edea                     | F$UnLoad
        frame
        movea.l %d0,%a0
        move.w  %d1,%d0
        sys     0x1D
        at 0x11edfa
        bra.w   L0x11f0e0
        at 0x11edfe                     | I$ChgDir, the data directory
        frame
        moveq   #3,%d1
        at 0x11ee08
        exg     %d0,%d1
        movea.l %d1,%a0
        sys     0x86
        at 0x11ee10
        bra.w   L0x11f0ea
        at 0x11ee14                     | I$ChgDir, the execution directory
        frame
        moveq   #4,%d1
        bra.s   L0x11ee08

| ---- memory ----------------------------------------------------------------
        at 0x11ee20                     | pieces of system memory, cut from chunks
        frame
        move.l  %d0,%d1
        bne.s   L0x11ee32
        at 0x11ee2c
        moveq   #-53,%d1
        bra.w   L0x11f0e2
        at 0x11ee32
        addq.l  #1,%d1
        andi.b  #0xFE,%d1
        move.l  CHUNK_LEFT(%a6),%d2
        sub.l   %d1,%d2
        bcs.s   L0x11ee50
        at 0x11ee40
        move.l  CHUNK(%a6),%d0
        add.l   %d1,CHUNK(%a6)
        move.l  %d2,CHUNK_LEFT(%a6)
        bra.w   L0x11eed0
        at 0x11ee50
        move.l  MIN_CHUNK(%a6),%d0
        cmp.l   %d1,%d0
        bhi.s   L0x11ee5a
        at 0x11ee58
        move.l  %d1,%d0
        at 0x11ee5a
        movea.l %a2,%a0
        sys     0x28
        at 0x11ee60
        exg     %a0,%a2
        bcs.w   L0x11f0e2
        at 0x11ee66
        move.l  %a0,CHUNK(%a6)
        move.l  %d0,CHUNK_LEFT(%a6)
        add.l   %d0,TOTAL_MEM(%a6)
        bra.s   L0x11ee32
        at 0x11ee74                     | pieces between the data and the stack
        frame
        move.l  %d0,%d1
        addq.l  #1,%d1
        andi.b  #0xFE,%d1
        move.l  %d1,%d2
        add.l   DATA_END(%a6),%d1
        bcs.s   L0x11ee9e
        at 0x11ee8c
        cmp.l   STACK_LOW(%a6),%d1
        bcc.s   L0x11ee9e
        at 0x11ee92
        move.l  DATA_END(%a6),%d0
        move.l  %d1,DATA_END(%a6)
        move.l  %d2,%d1
        bra.s   L0x11eed0
        at 0x11ee9e
        moveq   #-49,%d1
        bra.w   L0x11f0e2
        at 0x11eea4                     | a piece at the top of a grown data area
        frame
        addq.l  #1,%d0
        andi.b  #0xFE,%d0
        move.l  %d0,%d1
        add.l   DATA_SIZE(%a6),%d0
        movea.l %a1,%a0
        sys     0x07
        at 0x11eebe
        exg     %a0,%a1
        bcs.w   L0x11f0e2
        at 0x11eec4
        move.l  %d0,DATA_SIZE(%a6)
        add.l   %d1,TOTAL_MEM(%a6)
        suba.l  %d1,%a0
        move.l  %a0,%d0
        at 0x11eed0                     | the clear loop
        movea.l %d0,%a0
        moveq   #0,%d2
        lsr.l   #2,%d1
        bcc.s   L0x11eede
        at 0x11eed8
        move.w  %d2,(%a0)+
        bra.s   L0x11eede
        at 0x11eedc
        move.l  %d2,(%a0)+
        at 0x11eede
        .word   0x51C9, L0x11eedc - .   | dbra d1,0x11eedc (GAS would relax the form)
        at 0x11eee2
        addq.w  #1,%d1
        subq.l  #1,%d1
        bcc.s   L0x11eedc
        at 0x11eee8
        tst.l   %d0
        bra.w   L0x11f0e0
        at 0x11eeee                     | F$SRqMem
        link    %a5,#0
        move.l  %a2,-(%sp)
        sys     0x28
        at 0x11eef8
        bcs.s   L0x11ef16
        at 0x11eefa
        move.l  %d0,GRANTED(%a6)
        move.l  %a2,%d0
        at 0x11ef00
        movea.l -4(%a5),%a2
        unlk    %a5
        rts
        at 0x11ef08                     | F$SRtMem
        link    %a5,#0
        move.l  %a2,-(%sp)
        movea.l %d1,%a2
        sys     0x29
        at 0x11ef14
        bcc.s   L0x11ef00
        at 0x11ef16
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d0
        bra.s   L0x11ef00

| ---- processes -------------------------------------------------------------
        at 0x11ef1e                     | F$Send
        frame
        sys     0x08
        at 0x11ef2a
        bra.w   L0x11f0e0
        at 0x11ef2e                     | F$Wait
        frame
        movea.l %d0,%a0
        moveq   #0,%d0
        sys     0x04
        at 0x11ef3e
        bcs.w   L0x11f0e2
        at 0x11ef42
        move.l  %a0,%d2
        beq.w   L0x11f0e0
        at 0x11ef48
        clr.w   (%a0)+
        move.w  %d1,(%a0)
        bra.w   L0x11f0e0
        at 0x11ef50                     | F$SPrior
        frame
        sys     0x0D
        at 0x11ef5c
        bra.w   L0x11f0e0
        .irp    sel, 3, 1, 2            | the chain and fork entries
        link    %a5,#0
        movem.l %d1-%d2/%a0,-(%sp)
        movem.l %d3-%d5/%a1,-(%sp)
        moveq   #\sel,%d5
        bra.s   L0x11ef9e
        .endr
        at 0x11ef90
        frame
        movem.l %d3-%d5/%a1,-(%sp)
        moveq   #0,%d5
        at 0x11ef9e                     | the process-start body
        move.l  %d1,%d2
        movea.l %d0,%a0
        movea.l 8(%a5),%a1
        move.w  18(%a5),%d0
        swap    %d0
        move.w  14(%a5),%d0
        move.l  20(%a5),%d1
        moveq   #3,%d3
        btst    #1,%d5
        beq.s   L0x11efc0
        at 0x11efbc
        move.l  28(%a5),%d3
        at 0x11efc0
        move.l  24(%a5),%d4
        btst    #0,%d5
        bne.s   L0x11efd0
        at 0x11efca
        sys     0x03
        at 0x11efce
        bra.s   L0x11efd4
        at 0x11efd0
        sys     0x05
        at 0x11efd4
        movem.l (%sp)+,%d3-%d5/%a1
        bra.w   L0x11f0e0
        at 0x11efdc                     | F$ID: the process id
        frame
        sys     0x0C
        at 0x11efe8
        bra.w   L0x11f0e0
        at 0x11efec                     | F$ID: the user id
        frame
        sys     0x0C
        at 0x11eff8
        bcs.w   L0x11f0e2
        at 0x11effc
        move.l  %d1,%d0
        bra.w   L0x11f0e0
        at 0x11f002                     | F$SUser
        frame
        move.l  %d0,%d1
        sys     0x1C
        at 0x11f010
        bra.w   L0x11f0e0

| ---- signals and colour memory -----------------------------------------
        at 0x11f014                     | F$Icpt with the glue
        frame
        lea     L0x11f030(%pc),%a0
        move.l  %d0,SIGNAL_ROUTINE(%a6)
        bne.s   L0x11f028
        at 0x11f026
        suba.l  %a0,%a0
        at 0x11f028
        sys     0x09
        at 0x11f02c
        bra.w   L0x11f0e0
        at 0x11f030                     | the glue the kernel enters on a signal
        move.l  %d1,%d0
        movea.l SIGNAL_ROUTINE(%a6),%a0
        jsr     (%a0)
        at 0x11f038
        sys     0x1E
        at 0x11f03c                     | F$SRqCMem
        link    %a5,#0
        movem.l %d1/%a2,-(%sp)
        sys     0x5C
        at 0x11f048
        bcs.s   L0x11f058
        at 0x11f04a
        move.l  %a2,LAST_CMEM(%a6)
        move.l  %a2,%d0
        at 0x11f050
        movem.l (%sp)+,%d1/%a2
        unlk    %a5
        rts
        at 0x11f058
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d0
        bra.s   L0x11f050

        at 0x11f060                     | F$Load with a memory type
        link    %a5,#0
        movem.l %d1/%a0-%a2,-(%sp)
        movea.l %d0,%a0
        move.b  %d1,%d0
        ori.b   #0x80,%d0
        move.l  8(%a5),%d1
        sys     0x01
        at 0x11f078
        bcs.s   L0x11f084
        at 0x11f07a
        move.l  %a2,%d0
        at 0x11f07c
        movem.l (%sp)+,%d1/%a0-%a2
        unlk    %a5
        rts
        at 0x11f084
        moveq   #-1,%d0
        move.l  %d1,ERRNO(%a6)
        bra.s   L0x11f07c
        at 0x11f08c                     | F$DatMod, D3 and D4 always
        frame
        movem.l %d3-%d4/%a1-%a2,-(%sp)
        movea.l %d0,%a0
        move.l  %d1,%d0
        move.l  8(%a5),%d1
        move.l  12(%a5),%d2
        bset    #15,%d2
        move.l  16(%a5),%d3
        move.l  20(%a5),%d4
        sys     0x25
        at 0x11f0b4
        bcs.s   L0x11f0b8
        at 0x11f0b6
        move.l  %a2,%d0
        at 0x11f0b8
        movem.l (%sp)+,%d3-%d4/%a1-%a2
        bra.w   L0x11f0e0

        at 0x11f0c0                     | F$SigMask
        link    %a5,#0
        move.l  %d1,-(%sp)
        move.l  %d0,%d1
        moveq   #0,%d0
        sys     0x57
        at 0x11f0ce
        bcs.s   L0x11f0d8
        at 0x11f0d0
        moveq   #0,%d0
        at 0x11f0d2
        move.l  (%sp)+,%d1
        unlk    %a5
        rts
        at 0x11f0d8
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d0
        bra.s   L0x11f0d2

| ---- the shared tail ---------------------------------------------------------
        at 0x11f0e0
        bcc.s   L0x11f0ee
        at 0x11f0e2
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d0
        bra.s   L0x11f0ee
        at 0x11f0ea
        bcs.s   L0x11f0e2
        at 0x11f0ec
        moveq   #0,%d0
        at 0x11f0ee
        movem.l -12(%a5),%d1-%d2/%a0
        unlk    %a5
        rts

| ---- exit -------------------------------------------------------------------
        at 0x11f0f8
        link    %a5,#0
        move.l  %d0,%d1
        bsr.w   L0x11f11e
        at 0x11f102
        .ifdef  INTRO
        bsr.w   L0x11f120               | the RTS behind the code
        .else
        bsr.w   origin + (0x11d528 - BASE)   | close every stream
        .endif
        at 0x11f106
        bra.w   L0x11f110
        unlk    %a5                     | never reached
        rts
        at 0x11f10e
        move.l  %d0,%d1
        at 0x11f110
        sys     0x06
        at 0x11f114                     | never reached
        add.l   -8531(%a5),%d7
        at 0x11f118
        ori     #1,%ccr
        rts
        at 0x11f11e
        rts
        at 0x11f120
        .ifdef  INTRO
        rts
        .endif
