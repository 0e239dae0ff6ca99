| Our reading of the scene engine's routines (plane clears, engine step,
| in-game frame, scroll, HUD, random step, score) as 68000 code, each block
| at the address its block list gives (`at` stops the assembly when a block
| is not at its address; `fin` closes a routine, so reading_blocks.py can
| count every block's instructions). Linked at BASE; the gaps between the
| routines, SceneTable included, are NOPs (the tests write the table).
| PowersOfTen is the reading's data at 0x106F28, as in the module.
|
| Forms the block addresses and counts decided where the routines' text
| leaves a choice: the step's shift as two ADD.W D0,D0; explicit zero
| displacements in the tile and gauge copies; plane offsets added as
| ADDA.L #imm, data-area addresses formed as A6 + ADDA.L #imm where the
| blocks need six bytes for it; the long form of MOVE.L #-8 (not MOVEQ).
| Gas shortens such forms, so they are written out as words.

        .set    BASE, 0x1033A0
        .text
origin:
        .include "programs/reading.i"
| MOVE.B d16(A0),d16(A5) with both displacements written out.
        .macro  moveb_a0_a5 src, dst
        .word   0x1B68, \src, \dst
        .endm
| MOVE.L (A0)+,d16(A5) and MOVE.L (A2)+,d16(A3), the displacement written out.
        .macro  movel_a0p_a5 dst
        .word   0x2B58, \dst
        .endm
        .macro  movel_a2p_a3 dst
        .word   0x275A, \dst
        .endm
| MOVE.L #imm,D0 in its long form.
        .macro  movel_imm_d0 value
        .word   0x203C
        .long   \value
        .endm
        .macro  call addr                 | BSR.W to a routine outside this reading's labels
        bsr.w   origin + (\addr - BASE)
        .endm

| The data area: A6 + (offset - 0x8000).
        .set    dim_delay,      0x3D86 - 0x8000
        .set    draw_plane,     0x3CEC - 0x8000
        .set    display_plane,  0x3CF0 - 0x8000
        .set    background,     0x3CF4 - 0x8000
        .set    step_flag,      0x3CFC - 0x8000
        .set    saved_regs,     0x3D04 - 0x8000
        .set    hud_address,    0x3D44 - 0x8000
        .set    pointer_x,      0x3D48 - 0x8000
        .set    pointer_y,      0x3D4C - 0x8000
        .set    buttons,        0x3D60 - 0x8000
        .set    event_state,    0x3D68 - 0x8000
        .set    event_timer,    0x3D6A - 0x8000
        .set    fade_level,     0x3D74 - 0x8000
        .set    attenuation,    0x3D78 - 0x8000
        .set    pause_state,    0x3D7C - 0x8000
        .set    saved_x,        0x3D7E - 0x8000
        .set    saved_y,        0x3D82 - 0x8000
        .set    erase_write,    0x3D8C - 0x8000
        .set    erase_list,     0x4154 - 0x8000
        .set    erase_spare,    0x4158 - 0x8000
        .set    free_slot,      0x415C - 0x8000
        .set    record_2,       0x41A0 - 0x8000
        .set    gauge,          0x417A - 0x8000
        .set    script_resume,  0x4BCE - 0x8000
        .set    strip_list,     0x4C0A - 0x8000
        .set    stage_pointer,  0x4C8A - 0x8000
        .set    score,          0x4CA2 - 0x8000
        .set    lives,          0x4CA6 - 0x8000
        .set    countdown,      0x4CA8 - 0x8000
        .set    random_state,   0x4CAC - 0x8000
        .set    stage_skip,     0x4CB0 - 0x8000
        .set    pause_count,    0x4CB2 - 0x8000
        .set    scene,          0x4CC6 - 0x8000
        .set    strip_next,     0x4CCC - 0x8000
        .set    strip_base,     0x4CD0 - 0x8000
        .set    scroll_step,    0x4CD4 - 0x8000
        .set    table,          0x4CD8 - 0x8000
        .set    slot_0,         0x4CDC - 0x8000
        .set    trailing,       0x4CE4 - 0x8000
        .set    graphics,       0x0078 - 0x8000
        .set    sprite_bank,    0x007C - 0x8000
        .set    colours,        0x5CCA - 0x8000
        .set    band,           0x62FA - 0x8000
        .set    tiles,          0x71FA - 0x8000
        .set    life_icon,      0x7402 - 0x8000
        .set    gauge_set,      0x74A2 - 0x8000
        .set    gauge_clear,    0x75E2 - 0x8000

| ---- plane clears: the menu screens' group --------------------------------
        at 0x1033A0
        movea.l background(%a6),%a1
        moveq   #0,%d2
        move.l  #0x761F,%d0
        bsr.s   at_0x1033D2
        at 0x1033AE
        movea.l display_plane(%a6),%a1
        bsr.s   at_0x1033CA
        at 0x1033B4
        movea.l draw_plane(%a6),%a1
        bsr.s   at_0x1033CA
        at 0x1033BA
        rts
        fin
        at 0x1033BC
        movea.l background(%a6),%a1
        moveq   #0,%d2
        move.l  #0x761F,%d0
        bra.s   at_0x1033D2
        fin
        at 0x1033CA
        move.l  #0x6620,%d0
        moveq   #0,%d2
        fin
        at 0x1033D2
        move.l  %d2,(%a1)+
        dbra_w  0, at_0x1033D2
        at 0x1033D8
        rts
        fin

| ---- plane clears: the high-score screens' group --------------------------
        skip_to 0x103C94
        at 0x103C94
        movea.l background(%a6),%a1
        moveq   #0,%d2
        move.l  #0x761F,%d0
        bsr.s   at_0x103CB8
        at 0x103CA2
        movea.l display_plane(%a6),%a1
        bsr.s   at_0x103CB0
        at 0x103CA8
        movea.l draw_plane(%a6),%a1
        bsr.s   at_0x103CB0
        at 0x103CAE
        rts
        fin
        at 0x103CB0
        move.l  #0x6620,%d0
        moveq   #0,%d2
        fin
        at 0x103CB8
        move.l  %d2,(%a1)+
        dbra_w  0, at_0x103CB8
        at 0x103CBE
        rts
        fin

| ---- the engine step ------------------------------------------------------
        skip_to 0x104868
        at 0x104868
        movem.l %d0-%d7/%a0-%a6,saved_regs(%a6)
        move.w  scene(%a6),%d0
        add.w   %d0,%d0
        add.w   %d0,%d0
        move.l  (scene_table,%pc,%d0.w),%d0
        jsr     (scene_table,%pc,%d0.l)
        at 0x10487E
        move.l  fade_level(%a6),%d0
        lsr.w   #1,%d0
        move.w  #31,%d1
        sub.w   %d0,%d1
        lea     attenuation(%a6),%a0
        move.b  %d1,(%a0)+
        move.b  %d1,(%a0)+
        move.b  %d1,(%a0)+
        move.b  %d1,(%a0)+
        movem.l saved_regs(%a6),%d0-%d7/%a0-%a6
        rts
        fin
scene_table:                            | SceneTable, written by the tests
        skip_to 0x1048FE

| ---- the in-game frame ----------------------------------------------------
        at 0x1048FE
        tst.w   event_timer(%a6)
        bne.s   at_0x104912
        at 0x104904
        move.w  #100,event_state(%a6)
        move.w  #-1,event_timer(%a6)
        bra.s   at_0x104916
        at 0x104912
        subq.w  #1,event_timer(%a6)
        at 0x104916
        tst.w   pause_state(%a6)
        beq.s   at_0x104994
        at 0x10491C
        move.l  buttons(%a6),%d0
        andi.w  #3,%d0
        beq.s   at_0x104984
        at 0x104926
        cmpi.w  #2,pause_state(%a6)
        beq.s   at_0x104930
        at 0x10492E
        rts
        at 0x104930
        move.w  #3,pause_state(%a6)
        rts
        at 0x104938                     | resume
        move.w  #0,pause_state(%a6)
        move.l  pointer_x(%a6),saved_x(%a6)
        move.l  pointer_y(%a6),saved_y(%a6)
        move.l  draw_plane(%a6),%d0
        addi.l  #49920,%d0
        movea.l %d0,%a0
        move.l  #128,%d0
        moveq   #0,%d1
        moveq   #0,%d2
        moveq   #0,%d3
        moveq   #0,%d4
        moveq   #0,%d5
        moveq   #0,%d6
        moveq   #0,%d7
        movea.l %d1,%a1
        movea.l %d1,%a2
        movea.l %d1,%a3
        movea.l %d1,%a4
        movea.l %d1,%a5
        fin
        at 0x104974                     | func_104974: the clear loop
        movem.l %d1-%d7/%a1-%a5,(%a0)
        lea     48(%a0),%a0
        dbra_w  0, at_0x104974
        at 0x104980
        bra.w   at_0x104A1C
        fin
        at 0x104984
        cmpi.w  #3,pause_state(%a6)
        beq.s   at_0x104938
        at 0x10498C
        move.w  #2,pause_state(%a6)
        rts
        at 0x104994
        cmpi.l  #63,fade_level(%a6)
        bne.s   at_0x104A1C
        at 0x10499E
        move.l  buttons(%a6),%d0
        btst    #1,%d0
        beq.s   at_0x104A1C
        at 0x1049A8
        addq.w  #1,pause_count(%a6)
        tst.w   stage_skip(%a6)
        bne.s   at_0x1049EA
        at 0x1049B2                     | a pause
        move.l  #90000,dim_delay(%a6)
        move.w  #1,pause_state(%a6)
        move.l  pointer_x(%a6),saved_x(%a6)
        move.l  pointer_y(%a6),saved_y(%a6)
        move.l  draw_plane(%a6),%d0
        addi.l  #50022,%d0
        bclr    #0,%d0
        movea.l %d0,%a0
        movea.l sprite_bank(%a6),%a5
        lea     28(%a5),%a5
        adda.l  12(%a5),%a5
        jmp     (%a5)
        at 0x1049EA                     | a stage skip
        tst.w   countdown(%a6)
        beq.s   at_0x1049F2
        at 0x1049F0
        rts
        at 0x1049F2
        lea     stage_pointer(%a6),%a1
        addq.l  #4,(%a1)
        cmpi.l  #0x109B58,(%a1)
        bne.s   at_0x104A08
        at 0x104A00
        lea     0x109AF0,%a0
        move.l  %a0,(%a1)
        at 0x104A08
        clr.l   script_resume(%a6)
        st      step_flag(%a6)
        move.w  #7,scene(%a6)
        clr.l   fade_level(%a6)
        rts
        at 0x104A1C                     | the frame tail
        move.l  draw_plane(%a6),%d0
        move.l  display_plane(%a6),draw_plane(%a6)
        move.l  %d0,display_plane(%a6)
        move.l  erase_list(%a6),%d0
        move.l  erase_spare(%a6),erase_list(%a6)
        move.l  %d0,erase_spare(%a6)
        move.l  erase_list(%a6),%d0
        addq.l  #2,%d0
        move.l  %d0,erase_write(%a6)
        lea     record_2(%a6),%a0
        move.l  %a0,free_slot(%a6)
        jsr     0x106A0A
        at 0x104A50
        bsr.w   at_0x106EA8
        fin
        at 0x104A54
        call    0x104B6A
        fin
        at 0x104A58
        call    0x104C9A
        fin
        at 0x104A5C
        call    0x104CC6
        fin
        at 0x104A60
        rts
        fin

| ---- plane clears: the engine's group -------------------------------------
        skip_to 0x104B30
        at 0x104B30
        movea.l background(%a6),%a1
        moveq   #0,%d2
        move.l  #0x791F,%d0
        bsr.s   at_0x104B62
        fin
        at 0x104B3E
        movea.l display_plane(%a6),%a1
        bsr.s   at_0x104B5A
        at 0x104B44
        movea.l draw_plane(%a6),%a1
        bsr.s   at_0x104B5A
        at 0x104B4A
        rts
        fin
        at 0x104B4C
        movea.l background(%a6),%a1
        moveq   #0,%d2
        move.l  #0x791F,%d0
        bra.s   at_0x104B62
        fin
        at 0x104B5A
        move.l  #0x6620,%d0
        moveq   #0,%d2
        fin
        at 0x104B62
        move.l  %d2,(%a1)+
        dbra_w  0, at_0x104B62
        at 0x104B68
        rts
        fin

| ---- the scroll and the table fill ----------------------------------------
        skip_to 0x106A0A
        at 0x106A0A
        move.l  scroll_step(%a6),%d0
        addq.l  #8,%d0
        cmpi.l  #256,%d0
        bne.s   at_0x106A1A
        at 0x106A18
        moveq   #0,%d0
        at 0x106A1A
        move.l  %d0,scroll_step(%a6)
        movea.l %d0,%a0
        adda.l  %a6,%a0
        lea     trailing(%a0),%a0
        move.l  -8(%a0),(%a0)
        move.l  #0x10000000,%d1
        tst.w   %d0
        ble.s   at_0x106A38
        at 0x106A34
        move.l  %d1,-8(%a0)
        at 0x106A38
        subi.l  #384,slot_0(%a6)
        .irp    j, 0, 1, 2, 3, 4, 5
        move.l  248+256*\j(%a0),256+256*\j(%a0)
        .endr
        .irp    j, 0, 1, 2, 3, 4, 5
        move.l  %d1,248+256*\j(%a0)
        .endr
        tst.w   %d0
        bne.s   at_0x106AA4
        at 0x106A80
        movea.l strip_next(%a6),%a1
        move.l  (%a1)+,%d2
        bpl.s   at_0x106A8E
        at 0x106A88
        lea     strip_list(%a6),%a1
        move.l  (%a1)+,%d2
        at 0x106A8E
        move.l  %a1,strip_next(%a6)
        add.l   strip_base(%a6),%d2
        bset    #30,%d2
        subi.l  #384,%d2
        move.l  %d2,slot_0(%a6)
        at 0x106AA4
        rts
        fin
        skip_to 0x106AD6
        at 0x106AD6
        move.l  #0x10000000,%d0
        move.w  #425,%d7
        lea     table(%a6),%a0
        at 0x106AE4
        move.l  %d0,(%a0)+
        dbra_w  7, at_0x106AE4
        at 0x106AEA
        rts
        fin

| ---- the band, the lives, the tiles ---------------------------------------
        skip_to 0x106C14
        at 0x106C14
        movea.l %a6,%a0
        adda.l  #band,%a0
        movea.l background(%a6),%a1
        adda.l  #8864,%a1
        move.w  #11,%d7
        at 0x106C2A
        move.w  #79,%d6
        at 0x106C2E
        move.l  (%a0)+,(%a1)+
        dbra_w  6, at_0x106C2E
        at 0x106C34
        adda.w  #64,%a1
        dbra_w  7, at_0x106C2A
        at 0x106C3C
        bsr.s   at_0x106C42
        at 0x106C3E
        bra.w   at_0x106FE0
        fin
        at 0x106C42
        moveq   #9,%d0
        movea.l background(%a6),%a5
        adda.l  #9488,%a5
        movea.l %a6,%a0
        adda.l  #band+320+240,%a0
        at 0x106C56
        moveq   #15,%d1
        at 0x106C58
        move.l  (%a0)+,(%a5)+
        dbra_w  1, at_0x106C58
        at 0x106C5E
        adda.w  #256,%a0
        adda.w  #320,%a5
        dbra_w  0, at_0x106C56
        at 0x106C6A
        movea.l background(%a6),%a5
        adda.l  #9472,%a5
        move.w  lives(%a6),%d0
        bne.s   at_0x106C7C
        at 0x106C7A
        rts
        at 0x106C7C
        cmpi.w  #5,%d0
        bgt.s   at_0x106C8C
        at 0x106C82
        subq.w  #1,%d0
        at 0x106C84
        bsr.s   at_0x106CF2
        at 0x106C86
        dbra_w  0, at_0x106C84
        at 0x106C8A
        rts
        at 0x106C8C
        bsr.s   at_0x106CF2
        at 0x106C8E
        adda.w  #1154,%a5
        moveq   #10,%d0
        bsr.s   at_0x106CB4
        at 0x106C96
        addq.l  #2,%a5
        move.w  lives(%a6),%d1
        moveq   #0,%d0
        at 0x106C9E
        cmpi.w  #10,%d1
        blt.s   at_0x106CAC
        at 0x106CA4
        subi.w  #10,%d1
        addq.w  #1,%d0
        bra.s   at_0x106C9E
        at 0x106CAC
        tst.w   %d0
        beq.s   at_0x106CB2
        at 0x106CB0
        bsr.s   at_0x106CB4
        at 0x106CB2
        move.w  %d1,%d0
        fin
        at 0x106CB4
        movea.l %a6,%a0
        adda.l  #tiles,%a0
        lsl.w   #4,%d0
        adda.w  %d0,%a0
        add.w   %d0,%d0
        adda.w  %d0,%a0
        .irp    row, 0, 384, 768, 1152, 1536
        movel_a0p_a5 \row
        movel_a0p_a5 \row+4
        .endr
        lea     8(%a5),%a5
        rts
        fin
        at 0x106CF2
        movea.l %a6,%a0
        adda.l  #life_icon,%a0
        .irp    row, 0, 384, 768, 1152, 1536, 1920, 2304, 2688, 3072, 3456
        movel_a0p_a5 \row
        movel_a0p_a5 \row+4
        movel_a0p_a5 \row+8
        movel_a0p_a5 \row+12
        .endr
        lea     16(%a5),%a5
        rts
        fin

| ---- the scroll state build -----------------------------------------------
        at 0x106DA0
        movea.l graphics(%a6),%a0
        lea     28(%a0),%a0
        move.w  #47,%d7
        movea.l %a6,%a1
        adda.l  #colours,%a1
        at 0x106DB4
        move.b  (%a0)+,(%a1)+
        dbra_w  7, at_0x106DB4
        at 0x106DBA
        lea     strip_list(%a6),%a1
        at 0x106DBE
        move.l  (%a0)+,%d0
        cmpi.l  #-1,%d0
        beq.s   at_0x106DCC
        at 0x106DC8
        move.l  %d0,(%a1)+
        bra.s   at_0x106DBE
        at 0x106DCC
        move.l  %d0,(%a1)+
        move.l  %a0,-(%sp)
        movea.l %a6,%a1
        adda.l  #strip_list,%a1
        move.l  %a1,strip_next(%a6)
        move.l  background(%a6),%d0
        ori.l   #0x40000000,%d0
        addi.l  #13440,%d0
        move.l  %d0,strip_base(%a6)
        .irp    slot, 7, 6, 5, 4, 3, 2, 1
        move.l  (%a1)+,%d0
        add.l   strip_base(%a6),%d0
        subi.l  #12288,%d0
        move.l  %d0,slot_0+256*\slot(%a6)
        .endr
        move.l  (%a1)+,%d0
        add.l   strip_base(%a6),%d0
        subi.l  #11904,%d0
        move.l  %d0,slot_0(%a6)
        move.l  %a1,strip_next(%a6)
        movel_imm_d0 -8
        move.l  %d0,scroll_step(%a6)
        movea.l (%sp)+,%a0
        move.w  #287,%d7
        movea.l background(%a6),%a1
        adda.l  #13472,%a1
        bra.w   at_0x106C2A
        fin

| ---- the random step ------------------------------------------------------
        at 0x106E92
        movem.w random_state(%a6),%d4-%d5
        ror.w   #1,%d4
        addq.w  #7,%d4
        eor.w   %d5,%d4
        exg     %d4,%d5
        movem.w %d4-%d5,random_state(%a6)
        rts
        fin

| ---- the score, the lives count, one tile ---------------------------------
        .macro  digit compare, step, draw
        at \compare
        cmp.l   %d1,%d0
        blt.s   at_\draw
        at \step
        addq.w  #1,%d2
        sub.l   %d1,%d0
        bra.s   at_\compare
        at \draw
        bsr.s   at_0x106F40
        .endm
        at 0x106EA8
        movea.l hud_address(%a6),%a0
        move.l  score(%a6),%d0
        moveq   #0,%d2
        lea     (at_0x106F28,%pc),%a1
        move.l  (%a1)+,%d1
        digit   0x106EB8, 0x106EBC, 0x106EC2
        at 0x106EC4
        addq.w  #8,%a0
        moveq   #0,%d2
        move.l  (%a1)+,%d1
        digit   0x106ECA, 0x106ECE, 0x106ED4
        at 0x106ED6
        addq.w  #8,%a0
        moveq   #0,%d2
        move.l  (%a1)+,%d1
        digit   0x106EDC, 0x106EE0, 0x106EE6
        at 0x106EE8
        addq.w  #8,%a0
        moveq   #0,%d2
        move.l  (%a1)+,%d1
        digit   0x106EEE, 0x106EF2, 0x106EF8
        at 0x106EFA
        addq.w  #8,%a0
        moveq   #0,%d2
        move.l  (%a1)+,%d1
        digit   0x106F00, 0x106F04, 0x106F0A
        at 0x106F0C
        addq.w  #8,%a0
        move.l  %d0,%d2
        bsr.s   at_0x106F40
        at 0x106F12
        rts
        fin
        at 0x106F14
        movea.l hud_address(%a6),%a0
        lea     -78(%a0),%a0
        move.w  lives(%a6),%d2
        bpl.s   at_0x106F24
        at 0x106F22
        moveq   #0,%d2
        at 0x106F24
        bsr.s   at_0x106F40
        at 0x106F26
        rts
        fin
        at 0x106F28                     | PowersOfTen; entered, six ORI.B
        .long   100000, 10000, 1000, 100, 10, 1
        fin
        at 0x106F40
        movea.l %a0,%a3
        movea.l %a6,%a2
        adda.l  #tiles,%a2
        lsl.w   #4,%d2
        adda.w  %d2,%a2
        add.w   %d2,%d2
        adda.w  %d2,%a2
        .irp    row, 0, 384, 768, 1152, 1536
        movel_a2p_a3 \row
        movel_a2p_a3 \row+4
        .endr
        rts
        fin

| ---- the gauge ------------------------------------------------------------
        .macro  gauge_column
        moveb_a0_a5 0, 0
        .irp    r, 1, 2, 3, 4, 5, 6, 7
        moveb_a0_a5 40*\r, 384*\r
        .endr
        .endm
        skip_to 0x106FE0
        at 0x106FE0
        move.l  %a0,-(%sp)
        movea.l background(%a6),%a5
        adda.w  #10172,%a5
        move.w  gauge(%a6),%d0
        beq.s   at_0x10703C
        at 0x106FF0
        subq.w  #1,%d0
        movea.l %a6,%a0
        adda.l  #gauge_set,%a0
        at 0x106FFA
        gauge_column
        addq.l  #1,%a0
        addq.l  #1,%a5
        dbra_w  0, at_0x106FFA
        at 0x107032
        move.w  gauge(%a6),%d0
        cmpi.w  #40,%d0
        beq.s   at_0x107076
        at 0x10703C
        movea.l %a6,%a0
        adda.l  #gauge_clear,%a0
        adda.w  %d0,%a0
        gauge_column
        at 0x107076
        movea.l (%sp)+,%a0
        rts
        fin
