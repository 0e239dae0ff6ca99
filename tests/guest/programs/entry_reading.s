| Our reading of the letter-entry screens' routines (the setters, the score's
| insert and the setup tail, the code entry's background, the frame) as
| 68000 code, each block at the address its block list gives (`at` stops
| the assembly when a block is not at its address; `fin` closes a routine).
| Linked at BASE, 0x103640 to 0x10392C; func_10379e's four instructions lie
| inside the frame's code and are written here as the engine's reading has
| them. The engine's reading is loaded first: this one lies over its gap.
|
| Forms the block addresses and counts decided where the routines' text
| leaves a choice: the restore's rows all with a displacement (the first
| one 0); the trail slot compared through A3; the plane address of a trail
| entry formed in A0 (ADDA.W of the x word: a 32-bit sum), the y word read
| with the x word and masked, then extended; StreakTable PC-relative.

        .set    BASE, 0x103640
        .text
origin:
        .include "programs/reading.i"
        .macro  call addr                 | BSR.W to a routine outside this reading
        bsr.w   origin + (\addr - BASE)
        .endm
| MOVEM.L D0-D3,d16(A0) with the displacement written out (also 0).
        .macro  rows_out disp
        .word   0x48E8, 0x000F, \disp
        .endm

| The data area: A6 + (offset - 0x8000).
        .set    graphics,       0x0078 - 0x8000
        .set    save_area,      0x04E0 - 0x8000
        .set    score_place,    0x0990 - 0x8000
        .set    trail_next,     0x0994 - 0x8000
        .set    entry_x,        0x0998 - 0x8000
        .set    entry_y,        0x099A - 0x8000
        .set    entry_latch,    0x099C - 0x8000
        .set    entry_cell,     0x099E - 0x8000
        .set    entry_row,      0x09A0 - 0x8000
        .set    entry_text,     0x09A4 - 0x8000
        .set    slot_7,         0x3C20 - 0x8000
        .set    newest_save,    0x3C60 - 0x8000
        .set    trail,          0x3C64 - 0x8000
        .set    trail_end,      0x3CC8 - 0x8000
        .set    entered_code,   0x3CC8 - 0x8000
        .set    entry_is_code,  0x3CE4 - 0x8000
        .set    cell_limit,     0x3CEA - 0x8000
        .set    background,     0x3CF4 - 0x8000
        .set    mode_request,   0x3CF8 - 0x8000
        .set    step_flag,      0x3CFC - 0x8000
        .set    table_skip,     0x3D00 - 0x8000
        .set    pointer_x,      0x3D48 - 0x8000
        .set    pointer_y,      0x3D4C - 0x8000
        .set    prev_x,         0x3D52 - 0x8000
        .set    prev_y,         0x3D56 - 0x8000
        .set    fade_in,        0x3D6C - 0x8000
        .set    fade_out,       0x3D70 - 0x8000
        .set    score,          0x4CA2 - 0x8000
        .set    countdown,      0x4CA8 - 0x8000
        .set    scene,          0x4CC6 - 0x8000
        .set    streak_table,   origin + (0x103FF0 - BASE)

| func_103640: the name entry's setter.
        at 0x103640
        cmpi.l  #-1,score_place(%a6)
        bne.s   at_0x103656
        at 0x10364A
        st      step_flag(%a6)
        move.w  #17,scene(%a6)
        rts
        at 0x103656
        clr.b   entry_is_code(%a6)
        move.w  #0x90,cell_limit(%a6)
        call    0x10307A
        at 0x103664
        call    0x103C94
        fin
| func_103668
        at 0x103668
        move.w  #13,scene(%a6)
        call    0x103C26
        fin
| func_103672: the insert, then the setup tail.
        at 0x103672
        lea     slot_7(%a6),%a0
        cmpi.l  #7,score_place(%a6)
        beq.s   at_0x1036A0
        at 0x103680
        moveq   #7,%d0
        sub.l   score_place(%a6),%d0
        subq.w  #1,%d0
        at 0x103688
        lea     -12(%a0),%a0
        move.l  (%a0),12(%a0)
        move.l  4(%a0),16(%a0)
        move.l  8(%a0),20(%a0)
        dbra_w  0, at_0x103688
        at 0x1036A0
        move.l  score(%a6),(%a0)+
        at 0x1036A4
        move.l  %a0,entry_text(%a6)
        move.l  #0x28282828,(%a0)+
        move.l  #0x28282828,(%a0)
        lea     trail(%a6),%a0
        move.l  %a0,trail_next(%a6)
        moveq   #24,%d0
        move.w  pointer_x+2(%a6),%d1
        asr.w   #1,%d1
        move.w  pointer_y+2(%a6),%d2
        asr.w   #1,%d2
        at 0x1036CA
        move.w  %d1,(%a0)+
        move.w  %d2,(%a0)+
        dbra_w  0, at_0x1036CA
        at 0x1036D2
        clr.w   entry_latch(%a6)
        clr.w   entry_cell(%a6)
        movea.l background(%a6),%a0
        .word   0xD1FC                  | adda.l #63480,a0
        .long   63480
        move.l  %a0,entry_row(%a6)
        call    0x101FF8
        at 0x1036EC
        clr.l   fade_out(%a6)
        .word   0x2D7C                  | move.l #2,fade_in(a6)
        .long   2
        .word   fade_in
        clr.l   table_skip(%a6)
        st      step_flag(%a6)
        move.w  #70,countdown(%a6)
        rts
        fin
| func_103708: the code entry's setter.
        at 0x103708
        st      entry_is_code(%a6)
        move.w  #0x48,cell_limit(%a6)
        call    0x103C94
        fin
| func_103716
        at 0x103716
        move.w  #13,scene(%a6)
        call    0x103C26
        fin
| func_103720: the code entry's background.
        at 0x103720
        movea.l background(%a6),%a1
        .word   0xD3FC                  | adda.l #70080,a1
        .long   70080
        moveq   #3,%d0
        moveq   #0,%d2
        at 0x10372E
        moveq   #20,%d1
        movea.l %a1,%a2
        at 0x103732
        move.l  %d2,(%a2)+
        dbra_w  1, at_0x103732
        at 0x103738
        lea     384(%a1),%a1
        dbra_w  0, at_0x10372E
        at 0x103740
        movea.l graphics(%a6),%a0
        .word   0xD1FC                  | adda.l #74268,a0
        .long   74268
        movea.l background(%a6),%a1
        .word   0xD3FC                  | adda.l #82560,a1
        .long   82560
        move.w  #671,%d0
        fin
| func_103758: the two bands, then back into the setup tail.
        at 0x103758
        move.l  (%a0)+,(%a1)+
        dbra_w  0, at_0x103758
        at 0x10375E
        movea.l background(%a6),%a1
        .word   0xD3FC                  | adda.l #9984,a1
        .long   9984
        move.w  #3263,%d0
        at 0x10376C
        move.l  (%a0)+,(%a1)+
        dbra_w  0, at_0x10376C
        at 0x103772
        lea     entered_code(%a6),%a0
        bra.w   at_0x1036A4
        fin
| func_10377a: scene 22, mode request 7.
        at 0x10377A
        st      step_flag(%a6)
        .word   0x2D7C                  | move.l #7,mode_request(a6)
        .long   7
        .word   mode_request
        move.w  #22,scene(%a6)
        rts
        fin
| func_10378e: the frame.
        at 0x10378E
        tst.l   fade_in(%a6)
        bne.s   at_0x1037B2
        at 0x103794
        subq.w  #1,countdown(%a6)
        bne.s   at_0x1037B2
        at 0x10379A
        call    0x103C94
        fin
| func_10379e's code (the engine's).
        st      step_flag(%a6)
        move.w  #14,scene(%a6)
        move.l  #6,mode_request(%a6)
        rts
        fin
        at 0x1037B2
        call    0x102020
        at 0x1037B6
        lea     trail(%a6),%a2
        tst.l   newest_save(%a6)
        beq.w   at_0x103862
        at 0x1037C2
        moveq   #4,%d7
        at 0x1037C4
        movea.l -(%a2),%a1
        movea.l -(%a2),%a0
        .irp    row, 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14
        movem.l (%a1)+,%d0-%d3
        rows_out 384*\row
        .endr
        dbra_w  7, at_0x1037C4
        at 0x103862
        movea.l trail_next(%a6),%a0
        movea.l %a0,%a1
        move.w  pointer_x+2(%a6),%d0
        asr.w   #1,%d0
        cmp.w   prev_x(%a6),%d0
        beq.s   at_0x10387C
        at 0x103874
        move.w  %d0,prev_x(%a6)
        call    0x102006
        at 0x10387C
        move.w  %d0,(%a0)
        move.w  %d0,entry_x(%a6)
        move.w  pointer_y+2(%a6),%d0
        asr.w   #1,%d0
        cmp.w   prev_y(%a6),%d0
        beq.s   at_0x103896
        at 0x10388E
        move.w  %d0,prev_y(%a6)
        call    0x102006
        at 0x103896
        move.w  %d0,2(%a0)
        move.w  %d0,entry_y(%a6)
        lea     trail(%a6),%a3
        cmpa.l  %a3,%a0
        bne.s   at_0x1038AA
        at 0x1038A6
        lea     trail_end(%a6),%a0
        at 0x1038AA
        subq.l  #4,%a0
        move.l  %a0,trail_next(%a6)
        moveq   #4,%d7
        lea     trail_end(%a6),%a2
        lea     trail(%a6),%a3
        at 0x1038BA
        cmpa.l  %a2,%a1
        bcs.s   at_0x1038C2
        at 0x1038BE
        lea     -100(%a1),%a1
        at 0x1038C2
        movea.l background(%a6),%a0
        adda.w  (%a1),%a0
        move.l  (%a1),%d1
        andi.w  #0x1FF,%d1
        ext.l   %d1
        lsl.l   #7,%d1
        adda.l  %d1,%a0
        add.l   %d1,%d1
        adda.l  %d1,%a0
        lea     20(%a1),%a1
        clr.l   -(%a3)
        move.l  %a0,-(%a3)
        dbra_w  7, at_0x1038BA
        at 0x1038E4
        moveq   #4,%d7
        lea     save_area(%a6),%a4
        lea     streak_table(%pc),%a1
        at 0x1038EE
        move.l  (%a3),%d0
        movea.l %d0,%a0
        btst    #0,%d0
        bne.s   at_0x10390E
        at 0x1038F8
        move.l  %d0,(%a3)+
        call    0x103B56
        at 0x1038FE
        lea     streak_table(%pc),%a2
        adda.l  (%a1),%a2
        jsr     (%a2)
        at 0x103906
        addq.l  #8,%a1
        dbra_w  7, at_0x1038EE
        at 0x10390C
        bra.s   at_0x103928
        at 0x10390E
        bclr    #0,%d0
        move.l  %d0,(%a3)+
        call    0x103B56
        at 0x103918
        lea     streak_table(%pc),%a2
        adda.l  4(%a1),%a2
        jsr     (%a2)
        at 0x103922
        addq.l  #8,%a1
        dbra_w  7, at_0x1038EE
        at 0x103928
        call    0x1030EC
        fin
