| Our reading of the display library's driver-extension wrappers
| (0x11AD66-0x11AE17) and of its install, path registration and identity
| query (0x11B9D6-0x11BA7D) as 68000 code.
        .set    BASE, 0x11AD64          | the linker aligns the section start
        .include "../guest/listings/bench.i"
        skip_to 0x11ad66

        .set    CONTEXT_PTR, -10392     | DISPLAY_CONTEXT_PTR: data-area offset 0x5768
        .set    IDENTITY, -10438        | the extension's identity: data-area offset 0x573A

        .macro  sys code
        trap    #0
        .word   \code
        .endm

| The three wrappers of 0x11ADA0's form: the block's path, D1.w = 0x51,
| D2.w = the function code, I$SetStt; errno := D1 and -1 on a carry.
        .macro  wrapper code, trap_at, resume, exit, failure
        movem.l %d1-%d2/%a0-%a1,-(%sp)
        movea.l %d0,%a0
        move.w  8(%a0),%d0
        move.w  #0x51,%d1
        move.w  #\code,%d2
        at \trap_at
        sys     0x8E
        at \resume
        bcs.s   L\failure
        moveq   #0,%d0
        at \exit
        movem.l (%sp)+,%d1-%d2/%a0-%a1
        rts
        at \failure
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d0
        bra.s   L\exit
        .endm

        at 0x11ad66                     | 0x4206: link
        movem.l %d1-%d2/%a0-%a2,-(%sp)
        movea.l %d0,%a0
        movea.l CONTEXT_PTR(%a6),%a1
        btst    #7,(%a1)
        beq.s   L0x11ad7e
        at 0x11ad76
        movea.l 10(%a0),%a2
        move.w  (%a2),%d0
        bra.s   L0x11ad82
        at 0x11ad7e
        move.w  8(%a0),%d0
        at 0x11ad82
        move.w  #0x51,%d1
        move.w  #0x4206,%d2
        sys     0x8E
        at 0x11ad8e
        bcs.s   L0x11ad98
        at 0x11ad90
        moveq   #0,%d0
        at 0x11ad92
        movem.l (%sp)+,%d1-%d2/%a0-%a2
        rts
        at 0x11ad98
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d0
        bra.s   L0x11ad92

        at 0x11ada0                     | 0x4208: show
        wrapper 0x4208, 0x11adb2, 0x11adb6, 0x11adba, 0x11adc0
        at 0x11adc8                     | 0x420C: hide
        wrapper 0x420C, 0x11adda, 0x11adde, 0x11ade2, 0x11ade8
        at 0x11adf0                     | 0x420E: the back end's start
        wrapper 0x420E, 0x11ae02, 0x11ae06, 0x11ae0a, 0x11ae10
        at 0x11ae18

        skip_to 0x11b9d6
        at 0x11b9d6                     | register the path: SS_GC, then SS_PT
        movem.l %d2-%d3,-(%sp)
        move.l  %d0,%d3
        moveq   #0,%d1
        move.w  #0x52,%d1
        move.l  #0x4200,%d2
        sys     0x8E
        at 0x11b9ec
        bcs.s   L0x11ba0a
        at 0x11b9ee
        moveq   #0,%d1
        move.w  #0x59,%d1
        move.l  %d3,%d0
        move.l  #0x4202,%d2
        sys     0x8E
        at 0x11ba00
        bcs.s   L0x11ba0a
        at 0x11ba02
        moveq   #0,%d0
        at 0x11ba04
        movem.l (%sp)+,%d2-%d3
        rts
        at 0x11ba0a
        move.l  %d1,ERRNO(%a6)
        moveq   #-1,%d0
        bra.s   L0x11ba04

        at 0x11ba12                     | identity: 0x4212
        movem.l %d2,-(%sp)
        moveq   #0,%d1
        move.w  #0x51,%d1
        move.w  #0x4212,%d2
        sys     0x8E
        at 0x11ba24
        clr.w   %d0
        swap    %d0
        movem.l (%sp)+,%d2
        rts

        at 0x11ba2e                     | install
        link    %a5,#0
        movem.l %d0-%d1/%d4-%d6/%a0,-(%sp)
        move.l  %d0,%d4
        lea     L0x11ba7e(%pc),%a0
        move.l  %a0,%d1
        move.l  %d4,%d0
        bsr.w   origin + (0x11c4f6 - BASE)
        at 0x11ba44
        moveq   #-1,%d1
        cmp.l   %d1,%d0
        beq.s   L0x11ba74
        at 0x11ba4a
        move.l  %d4,%d0
        bsr.s   L0x11ba12
        at 0x11ba4e
        move.l  %d0,%d6
        cmp.l   IDENTITY(%a6),%d6
        beq.s   L0x11ba62
        at 0x11ba56
        move.l  #0x2A03,ERRNO(%a6)
        moveq   #-1,%d5
        bra.s   L0x11ba64
        at 0x11ba62
        moveq   #0,%d5
        at 0x11ba64
        move.l  %d4,%d0
        bsr.w   L0x11b9d6
        at 0x11ba6a
        tst.l   %d0
        beq.s   L0x11ba72
        at 0x11ba6e
        moveq   #-1,%d0
        bra.s   L0x11ba74
        at 0x11ba72
        move.l  %d5,%d0
        at 0x11ba74
        movem.l -20(%a5),%d1/%d4-%d6/%a0
        unlk    %a5
        rts
        at 0x11ba7e                     | DisplayExtensionName: the test's
