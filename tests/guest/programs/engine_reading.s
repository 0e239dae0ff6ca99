| Our reading of the scene engine's routines (plane clears, level codes,
| engine step, in-game frame, stage set-up, life lost, new game, engine
| start-up, scroll, stage load, HUD, random step, score, player creation,
| stage intro and select, text printer) as 68000 code, each block
| at the address its block list gives (`at` stops the assembly when a block
| is not at its address; `fin` closes a routine, so reading_blocks.py can
| count every block's instructions). Linked at BASE; the gaps between the
| routines, SceneTable, the shared file's name, the printer's texts and
| the stage-select check's values included, are NOPs or the machine's
| values (the tests write that module data). PowersOfTen is the reading's
| data at 0x106F28, as in the module. A TRAP's code word lies between a
| `fin` and the next block, outside every block's count.
|
| Forms the block addresses and counts decided where the routines' text
| leaves a choice: the step's shift as two ADD.W D0,D0; the absolute
| module addresses PC-relative; explicit zero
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
        .set    load_pointer,   0x0080 - 0x8000
        .set    read_pointer,   0x0084 - 0x8000
        .set    audio_path,     0x048C - 0x8000
        .set    picture_loaded, 0x1770 - 0x8000
        .set    entry_x,        0x0998 - 0x8000
        .set    entry_y,        0x099A - 0x8000
        .set    entry_latch,    0x099C - 0x8000
        .set    entry_cell,     0x099E - 0x8000
        .set    entry_row,      0x09A0 - 0x8000
        .set    entry_text,     0x09A4 - 0x8000
        .set    screen_timer,   0x3BCA - 0x8000
        .set    highscores,     0x3BCC - 0x8000
        .set    code_seed,      0x3C2C - 0x8000
        .set    file_ok,        0x3C38 - 0x8000
        .set    entered_code,   0x3CC8 - 0x8000
        .set    is_code,        0x3CE4 - 0x8000
        .set    level_codes,    0x3CD0 - 0x8000
        .set    mode_request,   0x3CF8 - 0x8000
        .set    cell_limit,     0x3CEA - 0x8000
        .set    table_hold,     0x3D00 - 0x8000
        .set    min_x,          0x3D58 - 0x8000
        .set    max_x,          0x3D5C - 0x8000
        .set    fade_in,        0x3D6C - 0x8000
        .set    fade_out,       0x3D70 - 0x8000
        .set    flag_byte,      0x3D8A - 0x8000
        .set    erase_buffers,  0x3D90 - 0x8000
        .set    objects,        0x4160 - 0x8000
        .set    record_1,       0x4180 - 0x8000
        .set    word_b,         0x4BCC - 0x8000
        .set    stage_data,     0x4BD2 - 0x8000
        .set    load_request,   0x4BD6 - 0x8000
        .set    load_sound,     0x4BDA - 0x8000
        .set    load_slot,      0x4BDE - 0x8000
        .set    file_table,     0x4BE2 - 0x8000
        .set    counter_limit,  0x4C82 - 0x8000
        .set    object_counter, 0x4C84 - 0x8000
        .set    script_pointer, 0x4C86 - 0x8000
        .set    script_mark,    0x4C8E - 0x8000
        .set    word_a,         0x4C92 - 0x8000
        .set    stage_counter,  0x4C94 - 0x8000
        .set    carry_22,       0x4C96 - 0x8000
        .set    carry_20,       0x4C98 - 0x8000
        .set    player_extra,   0x4C9A - 0x8000
        .set    carry_12,       0x4C9C - 0x8000
        .set    carry_10,       0x4CA0 - 0x8000
        .set    event_count,    0x4CB4 - 0x8000
        .set    stage_number,   0x4CB6 - 0x8000
        .set    number_address, 0x4CB8 - 0x8000
        .set    start_stage,    0x4CBC - 0x8000
        .set    select_latch,   0x4CBE - 0x8000
        .set    intro_flag,     0x4CC0 - 0x8000
        .set    stage_text,     0x4CC2 - 0x8000
        .set    table_pointer,  0x4CC8 - 0x8000
        .set    sound_stop,     0x5A3C - 0x8000
        .set    text_font,      0x7722 - 0x8000

| The stage-select check's values: the engine machine's (ACCESS_PAUSES and
| ACCESS_EVENTS); the tests write others into the CMPI.W words.
        .set    ACCESS_PAUSES,  0x0003
        .set    ACCESS_EVENTS,  0x0111

| Module addresses the routines reach PC-relative.
        .set    stage_table,    origin + (0x109AF0 - BASE)
        .set    stage_table_end, origin + (0x109B58 - BASE)
        .set    shared_name,    origin + (0x106B12 - BASE)
        .set    caption,        origin + (0x1091F0 - BASE)
        .set    message,        origin + (0x109212 - BASE)
        .set    alternative,    origin + (0x109288 - BASE)
        .set    code_line,      origin + (0x1092EB - BASE)
        .set    code_letters,   origin + (0x1092F7 - BASE)
        .set    glyph_offsets,  origin + (0x109364 - BASE)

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

| ---- the engine screens' setters and the letter entry's End action -------
        skip_to 0x10379E
| func_10379e: the letter entry is over.
        at 0x10379E
        st      step_flag(%a6)
        move.w  #14,scene(%a6)
        move.l  #6,mode_request(%a6)
        rts
        fin
        skip_to 0x10392C
| func_10392c: the letter entry's input step.
        at 0x10392C
        tst.l   fade_out(%a6)
        beq.s   at_0x103934
        at 0x103932
        rts
        at 0x103934
        movea.l entry_text(%a6),%a5
        move.l  buttons(%a6),%d0
        andi.w  #3,%d0
        bne.s   at_0x103948
        at 0x103942
        clr.w   entry_latch(%a6)
        rts
        at 0x103948
        call    0x102006
        at 0x10394C
        tst.w   entry_latch(%a6)
        beq.s   at_0x103954
        at 0x103952
        rts
        at 0x103954
        move.w  #1,entry_latch(%a6)
        move.w  entry_y(%a6),%d0
        cmpi.w  #131,%d0
        bgt.s   at_0x10396E
        at 0x103964
        cmpi.w  #125,%d0
        blt.w   at_0x103A4C
        at 0x10396C
        rts
        at 0x10396E
        move.w  entry_x(%a6),%d0
        cmpi.w  #100,%d0
        ble.s   at_0x1039AA
        at 0x103978
        cmpi.w  #281,%d0
        bgt.w   at_0x103A32
        at 0x103980
        cmpi.w  #105,%d0
        bgt.s   at_0x103988
        at 0x103986
        rts
        at 0x103988
        cmpi.w  #158,%d0
        ble.s   at_0x103990
        at 0x10398E
        rts
        at 0x103990
        move.w  entry_cell(%a6),%d1
        cmp.w   cell_limit(%a6),%d1
        bne.s   at_0x10399C
        at 0x10399A
        rts
        at 0x10399C
        addi.w  #18,entry_cell(%a6)
        addq.l  #1,%a5
        move.l  %a5,entry_text(%a6)
        rts
        at 0x1039AA
        tst.w   entry_cell(%a6)
        bne.s   at_0x1039B2
        at 0x1039B0
        rts
        at 0x1039B2
        subi.w  #18,entry_cell(%a6)
        movea.l entry_row(%a6),%a0
        adda.w  entry_cell(%a6),%a0
        moveq   #0,%d0
        moveq   #0,%d1
        moveq   #0,%d2
        moveq   #0,%d3
        movem.l %d0-%d3,(%a0)
        .irp    row, 384, 768, 1152, 1536, 1920, 2304, 2688, 3072, 3456, 3840, 4224, 4608, 4992, 5376, 5760
        movem.l %d0-%d3,\row(%a0)
        .endr
        subq.l  #1,%a5
        move.b  #0x28,(%a5)
        move.l  %a5,entry_text(%a6)
        rts
| The End action, also the timed screen's.
        at 0x103A32
        move.w  #70,countdown(%a6)
        clr.l   fade_in(%a6)
        move.l  #2,fade_out(%a6)
        move.w  #-1,screen_timer(%a6)
        rts
        at 0x103A4C
        move.w  entry_cell(%a6),%d1
        cmp.w   cell_limit(%a6),%d1
        bne.s   at_0x103A58
        at 0x103A56
        rts
        at 0x103A58
        moveq   #0,%d1
        cmpi.w  #106,%d0
        ble.s   at_0x103A62
        at 0x103A60
        moveq   #15,%d1
        at 0x103A62
        move.w  entry_x(%a6),%d0
        subi.w  #48,%d0
        divu.w  #19,%d0
        add.w   %d0,%d1
        move.b  %d1,(%a5)+
        move.l  %a5,entry_text(%a6)
        lsl.w   #8,%d1
        movea.l graphics(%a6),%a0
        .word   0xD1FC                  | adda.l #64028,a0
        .long   64028
        adda.l  %d1,%a0
        movea.l entry_row(%a6),%a1
        move.w  entry_cell(%a6),%d0
        adda.w  %d0,%a1
        .rept   16
        move.l  (%a0)+,(%a1)+
        move.l  (%a0)+,(%a1)+
        move.l  (%a0)+,(%a1)+
        move.l  (%a0)+,(%a1)+
        lea     368(%a1),%a1
        .endr
        addi.w  #18,entry_cell(%a6)
        rts
        fin
| func_103b56: the screen block save.
        at 0x103B56
        move.l  %a4,(%a3)+
        movea.l %d0,%a5
        movem.l (%a5),%d0-%d3
        movem.l %d0-%d3,(%a4)
        .irp    row, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14
        movem.l \row*384(%a5),%d0-%d3
        movem.l %d0-%d3,\row*16(%a4)
        .endr
        lea     240(%a4),%a4
        rts
        fin

| ---- plane clears: the high-score screens' group --------------------------
        skip_to 0x103C26
| func_103c26: the letter-entry screens' picture.
        at 0x103C26
        move.l  graphics(%a6),load_pointer(%a6)
        move.l  graphics(%a6),read_pointer(%a6)
        lea     origin + (0x103C14 - BASE)(%pc),%a2
        move.l  %a2,load_request(%a6)
        clr.l   load_slot(%a6)
        movem.l %d0-%d7/%a0-%a6,-(%a7)
        movem.l saved_regs(%a6),%d0-%d7/%a0-%a6
        call    0x10157C
        at 0x103C4C
        movem.l (%a7)+,%d0-%d7/%a0-%a6
        movea.l graphics(%a6),%a0
        lea     28(%a0),%a0
        movea.l background(%a6),%a1
        .word   0xD3FC                  | adda.l #9632,a1
        .long   9632
        move.w  #199,%d7
        at 0x103C66
        move.w  #79,%d6
        at 0x103C6A
        move.l  (%a0)+,(%a1)+
        dbra_w  6, at_0x103C6A
        at 0x103C70
        lea     64(%a1),%a1
        dbra_w  7, at_0x103C66
        at 0x103C78
        rts
        fin
        skip_to 0x103C88
| func_103c88: scene 15.
        at 0x103C88
        move.w  #15,scene(%a6)
        st      step_flag(%a6)
        rts
        fin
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

| ---- the high-score table screen and the level-code check -------------------
| func_103cc0
        at 0x103CC0
        tst.w   picture_loaded(%a6)
        bne.s   at_0x103CF2
        at 0x103CC6
        movea.l graphics(%a6),%a0
        move.l  %a0,load_pointer(%a6)
        move.l  %a0,read_pointer(%a6)
        lea     origin + (0x103C7A - BASE)(%pc),%a1
        move.l  %a1,load_request(%a6)
        movem.l %d0-%d7/%a0-%a6,-(%a7)
        movem.l saved_regs(%a6),%d0-%d7/%a0-%a6
        call    0x10157C
        at 0x103CE8
        movem.l (%a7)+,%d0-%d7/%a0-%a6
        move.w  #1,picture_loaded(%a6)
        at 0x103CF2
        tst.b   is_code(%a6)
        bne.w   at_0x103F74
        at 0x103CFA
        movea.l background(%a6),%a1
        moveq   #0,%d2
        move.l  #0x761F,%d0
        bsr.s   at_0x103CB8
        at 0x103D08
        movea.l display_plane(%a6),%a1
        moveq   #0,%d2
        move.l  #0x653F,%d0
        bsr.s   at_0x103CB8
        at 0x103D16
        movea.l draw_plane(%a6),%a1
        moveq   #0,%d2
        move.l  #0x653F,%d0
        bsr.s   at_0x103CB8
        at 0x103D24
        clr.l   fade_out(%a6)
        move.l  #2,fade_in(%a6)
        move.w  #1000,screen_timer(%a6)
| A band of 320-byte rows from the picture file to the background plane:
| ADDA.L #source,A0 and #destination,A1, D7 := rows - 1.
        .macro  band source, destination, rows_less_one, row, long, row_end
        movea.l graphics(%a6),%a0
        .word   0xD1FC
        .long   \source
        movea.l background(%a6),%a1
        .word   0xD3FC
        .long   \destination
        move.w  #\rows_less_one,%d7
        at \row
        move.w  #79,%d6
        at \long
        move.l  (%a0)+,(%a1)+
        dbra_w  6, at_\long
        at \row_end
        lea     64(%a1),%a1
        dbra_w  7, at_\row
        .endm
        band    74268, 10400, 37, 0x103D4E, 0x103D52, 0x103D58
        at 0x103D60
        tst.l   file_ok(%a6)
        bne.s   at_0x103D90
        at 0x103D66
        band    88268, 89888, 4, 0x103D7E, 0x103D82, 0x103D88
        at 0x103D90
        movea.l background(%a6),%a0
        .word   0xD1FC                  | adda.l #26544,a0
        .long   26544
        movea.l graphics(%a6),%a3
        .word   0xD7FC                  | adda.l #64028,a3
        .long   64028
        lea     highscores(%a6),%a1
        moveq   #7,%d0
        at 0x103DAA
        lea     4(%a1),%a2
        moveq   #7,%d1
        at 0x103DB0
        moveq   #0,%d2
        move.b  (%a2)+,%d2
        cmpi.b  #0x28,%d2
        beq.s   at_0x103DBE
        at 0x103DBA
        bsr.w   at_0x103E50
        at 0x103DBE
        lea     18(%a0),%a0
        dbra_w  1, at_0x103DB0
        at 0x103DC6
        lea     36(%a0),%a0
        move.l  (%a1),%d3
        moveq   #0,%d5
        lea     (at_0x103F1A,%pc),%a2
        move.l  (%a2)+,%d4
        moveq   #0,%d2
| A score place: the count of D4 in D3, then its glyph (func_103e3a).
        .macro  place compare, step, draw, next
        at \compare
        cmp.l   %d4,%d3
        blt.s   at_\draw
        at \step
        addq.w  #1,%d2
        sub.l   %d4,%d3
        bra.s   at_\compare
        at \draw
        bsr.s   at_0x103E3A
        at \next
        .endm
        place   0x103DD6, 0x103DDA, 0x103DE0, 0x103DE2
        move.l  (%a2)+,%d4
        moveq   #0,%d2
        place   0x103DE6, 0x103DEA, 0x103DF0, 0x103DF2
        move.l  (%a2)+,%d4
        moveq   #0,%d2
        place   0x103DF6, 0x103DFA, 0x103E00, 0x103E02
        move.l  (%a2)+,%d4
        moveq   #0,%d2
        place   0x103E06, 0x103E0A, 0x103E10, 0x103E12
        move.l  (%a2)+,%d4
        moveq   #0,%d2
        place   0x103E16, 0x103E1A, 0x103E20, 0x103E22
        move.l  %d3,%d2
        bsr.s   at_0x103E3A
        at 0x103E26
        lea     6624(%a0),%a0
        lea     12(%a1),%a1
        dbra_w  0, at_0x103DAA
        at 0x103E32
        move.w  #16,scene(%a6)
        rts
        fin
| func_103e3a: one score place.
        at 0x103E3A
        tst.w   %d2
        bne.s   at_0x103E42
        at 0x103E3E
        tst.w   %d5
        beq.s   at_0x103E4A
        at 0x103E42
        moveq   #1,%d5
        addi.w  #30,%d2
        bsr.s   at_0x103E50
        at 0x103E4A
        lea     18(%a0),%a0
        rts
        fin
| func_103e50: a 16 x 16 glyph.
        at 0x103E50
        movea.l %a0,%a4
        lsl.w   #8,%d2
        lea     0(%a3,%d2.w),%a5
        .rept   16
        move.l  (%a5)+,(%a4)+
        move.l  (%a5)+,(%a4)+
        move.l  (%a5)+,(%a4)+
        move.l  (%a5)+,(%a4)+
        lea     368(%a4),%a4
        .endr
        rts
        fin
        at 0x103F1A                     | DecimalPowers; entered, six ORI.B
        .long   100000, 10000, 1000, 100, 10, 1
        fin

| ---- the timed screen's frame ------------------------------------------------
        at 0x103F32
        tst.l   fade_in(%a6)
        bne.s   at_0x103F56
        at 0x103F38
        subq.w  #1,countdown(%a6)
        bne.s   at_0x103F56
        at 0x103F3E
        bsr.w   at_0x103C94
        at 0x103F42
        st      step_flag(%a6)
        move.w  #6,scene(%a6)
        move.l  #8,mode_request(%a6)
        rts
        at 0x103F56
        tst.w   screen_timer(%a6)
        beq.w   at_0x103A32
        at 0x103F5E
        subq.w  #1,screen_timer(%a6)
        call    0x1030EC
        at 0x103F66
        move.l  buttons(%a6),%d0
        andi.w  #3,%d0
        bne.w   at_0x103A32
        at 0x103F72
        rts
        fin
| func_103cc0's code check.
        at 0x103F74
        clr.w   start_stage(%a6)
        moveq   #4,%d0
        moveq   #4,%d1
        lea     level_codes(%a6),%a0
        lea     entered_code(%a6),%a1
        at 0x103F84
        move.l  (%a0)+,%d2
        cmp.l   (%a1),%d2
        bne.s   at_0x103F9A
        at 0x103F8A
        move.w  %d0,start_stage(%a6)
        st      step_flag(%a6)
        move.w  #3,scene(%a6)
        rts
        at 0x103F9A
        addq.w  #5,%d0
        dbra_w  1, at_0x103F84
        at 0x103FA0
        st      step_flag(%a6)
        move.w  #17,scene(%a6)
        rts
        fin

| ---- level codes ------------------------------------------------------------
        at 0x103FAC
        movem.l %d0-%d7/%a0-%a5,-(%sp)
        trap    #0
        fin
        .word   0x15                    | F$Time
        at 0x103FB4
        eor.l   %d1,%d0
        move.l  %d0,code_seed(%a6)
        movem.l (%sp)+,%d0-%d7/%a0-%a5
        rts
        fin
        at 0x103FC0
        move.l  code_seed(%a6),random_state(%a6)
        lea     level_codes(%a6),%a0
        moveq   #4,%d0
        at 0x103FCC
        bsr.w   at_0x106E92
        at 0x103FD0
        moveq   #3,%d2
        at 0x103FD2
        move.w  %d5,%d3
        lsr.l   #5,%d5
        andi.w  #0x1F,%d3
        cmpi.w  #26,%d3
        blt.s   at_0x103FE4
        at 0x103FE0
        subi.w  #26,%d3
        at 0x103FE4
        move.b  %d3,(%a0)+
        dbra_w  2, at_0x103FD2
        at 0x103FEA
        dbra_w  0, at_0x103FCC
        at 0x103FEE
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

| ---- the stage set-up's chain ----------------------------------------------
        at 0x104A62
        clr.w   scene(%a6)
        jsr     0x10707A
        fin
        at 0x104A6C
        bsr.w   at_0x106F7C
        at 0x104A70
        bsr.w   at_0x106AEC
        fin
        at 0x104A74
        bsr.w   at_0x106C14
        fin
        at 0x104A78
        movea.l script_pointer(%a6),%a0
        move.w  (%a0)+,word_a(%a6)
        move.w  (%a0)+,word_b(%a6)
        move.l  %a0,script_pointer(%a6)
        move.l  %a0,script_mark(%a6)
        clr.l   fade_out(%a6)
        move.l  #2,fade_in(%a6)
        clr.w   stage_counter(%a6)
        clr.l   saved_x(%a6)
        rts
        fin

| ---- life lost ---------------------------------------------------------------
        skip_to 0x104AA4
        at 0x104AA4
        subq.w  #1,countdown(%a6)
        beq.s   at_0x104AC0
        at 0x104AAA
        cmpi.w  #70,countdown(%a6)
        bne.s   at_0x104B2E
        at 0x104AB2
        clr.l   fade_in(%a6)
        move.l  #2,fade_out(%a6)
        rts
        at 0x104AC0
        move.l  audio_path(%a6),%d0
        jsr     sound_stop(%a6)
        at 0x104AC8
        move.w  #8,carry_22(%a6)
        clr.w   carry_20(%a6)
        clr.w   player_extra(%a6)
        clr.w   carry_10(%a6)
        move.l  #2,carry_12(%a6)
        move.l  #646,max_x(%a6)
        move.l  #64,min_x(%a6)
        subq.w  #1,lives(%a6)
        bmi.s   at_0x104B04
        at 0x104AF8
        st      step_flag(%a6)
        move.w  #5,scene(%a6)
        at 0x104B02
        rts
        at 0x104B04
        st      step_flag(%a6)
        move.w  #4,scene(%a6)
        lea     stage_table(%pc),%a0
        cmpa.l  stage_pointer(%a6),%a0
        bne.s   at_0x104B2E
        at 0x104B18
        cmpi.w  #ACCESS_PAUSES,pause_count(%a6)
        bne.s   at_0x104B2E
        at 0x104B20
        cmpi.w  #ACCESS_EVENTS,event_count(%a6)
        bne.s   at_0x104B2E
        at 0x104B28
        move.w  #1,stage_skip(%a6)
        at 0x104B2E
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

| ---- the new game -----------------------------------------------------------
        skip_to 0x106966
        at 0x106966
        lea     stage_table(%pc),%a1
        move.w  start_stage(%a6),%d0
        beq.s   at_0x106996
        at 0x106970
        move.l  #160,carry_12(%a6)
        move.w  #1,carry_20(%a6)
        move.w  #36,carry_10(%a6)
        move.l  #104,min_x(%a6)
        move.l  #608,max_x(%a6)
        bra.s   at_0x1069B6
        at 0x106996
        move.l  #2,carry_12(%a6)
        clr.w   carry_20(%a6)
        clr.w   carry_10(%a6)
        move.l  #64,min_x(%a6)
        move.l  #646,max_x(%a6)
        at 0x1069B6
        lsl.w   #2,%d0
        adda.w  %d0,%a1
        move.l  %a1,stage_pointer(%a6)
        clr.b   intro_flag(%a6)
        move.w  #8,carry_22(%a6)
        clr.w   pause_count(%a6)
        clr.w   event_count(%a6)
        move.l  #0,script_resume(%a6)
        move.w  #3,lives(%a6)
        clr.l   score(%a6)
        move.w  #0,countdown(%a6)
        move.l  #2,mode_request(%a6)
        st      step_flag(%a6)
        move.w  #7,scene(%a6)
        bsr.w   at_0x106AD6
        at 0x1069FE
        clr.l   table_hold(%a6)
        move.w  #100,event_state(%a6)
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

| ---- the engine's start-up ---------------------------------------------------
        at 0x106AA6
        movem.l %d0-%d7/%a0-%a6,-(%sp)
        lea     table(%a6),%a0
        move.l  %a0,table_pointer(%a6)
        st      step_flag(%a6)
        move.w  #17,scene(%a6)
        move.l  background(%a6),%d0
        addi.l  #10414,%d0
        move.l  %d0,hud_address(%a6)
        bsr.s   at_0x106AD6
        at 0x106ACC
        bsr.w   at_0x103FC0
        at 0x106AD0
        movem.l (%sp)+,%d0-%d7/%a0-%a6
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

| ---- the stage load ------------------------------------------------------------
        .macro  bridge_in
        movem.l %d0-%d7/%a0-%a6,-(%sp)
        movem.l saved_regs(%a6),%d0-%d7/%a0-%a6
        .endm
        .macro  from_buffer_start
        move.l  graphics(%a6),load_pointer(%a6)
        move.l  graphics(%a6),read_pointer(%a6)
        .endm
        .macro  table_entry
        move.l  read_pointer(%a6),%d0
        addi.l  #30,%d0
        move.l  %d0,(%a3)+
        move.l  load_pointer(%a6),read_pointer(%a6)
        .endm
        at 0x106AEC
        movea.l stage_data(%a6),%a2
        movem.l (%a2)+,%d0-%d7
        lea     record_1(%a6),%a0
        movem.l %d0-%d7,(%a0)
        move.w  (%a2)+,counter_limit(%a6)
        tst.l   script_resume(%a6)
        beq.s   at_0x106B24
        at 0x106B06
        call    0x104B3E
        at 0x106B0A
        move.l  script_resume(%a6),script_pointer(%a6)
        rts
        fin
        skip_to 0x106B24                | the shared file's name
        at 0x106B24
        bridge_in
        call    0x101612
        at 0x106B32
        movem.l (%sp)+,%d0-%d7/%a0-%a6
        move.w  #8,scene(%a6)
        move.l  #3,mode_request(%a6)
        call    0x104B4C
        at 0x106B48
        bsr.s   at_0x106AD6
        at 0x106B4A
        lea     file_table(%a6),%a3
        from_buffer_start
        move.l  %a2,load_request(%a6)
        clr.l   load_slot(%a6)
        bridge_in
        call    0x10157C
        at 0x106B70
        movem.l (%sp)+,%d0-%d7/%a0-%a6
        bsr.w   at_0x106C0E
        at 0x106B78
        movem.l %d0-%d7/%a0-%a6,-(%sp)
        bsr.w   at_0x106DA0
        at 0x106B80
        movem.l (%sp)+,%d0-%d7/%a0-%a6
        from_buffer_start
        lea     shared_name(%pc),%a0
        move.l  %a0,load_request(%a6)
        clr.l   load_slot(%a6)
        bridge_in
        call    0x10157C
        at 0x106BAA
        movem.l (%sp)+,%d0-%d7/%a0-%a6
        table_entry
        move.l  #3,load_slot(%a6)
        move.w  (%a2)+,%d7
        subq.w  #1,%d7
        at 0x106BCC
        move.l  %a2,load_request(%a6)
        bsr.s   at_0x106C0E
        at 0x106BD2
        move.l  %a2,load_sound(%a6)
        bsr.s   at_0x106C0E
        at 0x106BD8
        bridge_in
        call    0x10157C
        at 0x106BE6
        movem.l (%sp)+,%d0-%d7/%a0-%a6
        move.l  %a2,script_pointer(%a6)
        move.l  %a2,script_resume(%a6)
        table_entry
        addq.l  #1,load_slot(%a6)
        dbra_w  7, at_0x106BCC
        at 0x106C0C
        rts
        fin
        at 0x106C0E
        move.w  (%a2)+,%d0
        bne.s   at_0x106C0E
        at 0x106C12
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

| ---- player creation ----------------------------------------------------------
        at 0x106F7C
        lea     objects(%a6),%a0
        move.l  #0x4C8,(%a0)
        move.w  #192,4(%a0)
        move.w  #175,6(%a0)
        move.w  #0,8(%a0)
        move.w  carry_10(%a6),10(%a0)
        move.l  carry_12(%a6),12(%a0)
        move.l  #12,16(%a0)
        move.w  carry_20(%a6),20(%a0)
        move.w  carry_22(%a6),22(%a0)
        move.w  #120,24(%a0)
        move.w  #40,26(%a0)
        move.w  #2,28(%a0)
        clr.b   flag_byte(%a6)
        tst.w   player_extra(%a6)
        beq.s   at_0x106FD8
        at 0x106FD4
        call    0x1064B0
        at 0x106FD8
        clr.w   30(%a0)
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

| ---- the object table's and erase buffers' clear ---------------------------------
        skip_to 0x10707A
        at 0x10707A
        moveq   #59,%d0
        lea     objects(%a6),%a0
        at 0x107080
        clr.l   (%a0)
        lea     32(%a0),%a0
        dbra_w  0, at_0x107080
        at 0x10708A
        clr.w   object_counter(%a6)
        lea     erase_buffers(%a6),%a0
        bsr.w   at_0x10709A
        at 0x107096
        lea     erase_buffers+482(%a6),%a0
        fin
        at 0x10709A
        clr.w   (%a0)+
        moveq   #119,%d0
        at 0x10709E
        clr.l   (%a0)+
        dbra_w  0, at_0x10709E
        at 0x1070A4
        rts
        fin

| ---- the stage intro and select ----------------------------------------------------
        .macro  even_a0 test, step, done
        at \test
        move.l  %a0,%d0
        btst    #0,%d0
        beq.s   at_\done
        at \step
        lea     1(%a0),%a0
        .endm
        .macro  code_test site, value, code
        at \site
        moveq   #\code,%d1
        cmpi.w  #\value,%d0
        beq.s   at_0x1090AA
        .endm
        skip_to 0x108FDE
        at 0x108FDE
        call    0x104B30
        fin
        at 0x108FE2
        tst.w   stage_skip(%a6)
        beq.s   at_0x109026
        at 0x108FE8
        lea     caption(%pc),%a0
        bsr.w   at_0x1092FC
        at 0x108FF0
        moveq   #1,%d0
        moveq   #1,%d1
        lea     stage_table(%pc),%a0
        movea.l stage_pointer(%a6),%a1
        at 0x108FFC
        cmpa.l  %a0,%a1
        beq.s   at_0x109006
        at 0x109000
        addq.l  #4,%a0
        abcd    %d1,%d0
        bra.s   at_0x108FFC
        at 0x109006
        move.w  %d0,stage_number(%a6)
        lea     16(%a4),%a4
        move.l  %a4,number_address(%a6)
        move.w  #19,scene(%a6)
        clr.l   fade_out(%a6)
        move.l  #1,fade_in(%a6)
        rts
        at 0x109026
        movea.l stage_pointer(%a6),%a1
        lea     stage_table(%pc),%a0
        adda.l  (%a1)+,%a0
        move.l  %a0,stage_text(%a6)
        tst.b   intro_flag(%a6)
        beq.s   at_0x10903E
        at 0x10903A
        lea     alternative(%pc),%a0
        at 0x10903E
        bsr.w   at_0x1092FC
        fin
        at 0x109042
        tst.b   intro_flag(%a6)
        beq.s   at_0x109050
        at 0x109048
        movea.l stage_text(%a6),%a0
        at 0x10904C
        tst.b   (%a0)+
        bpl.s   at_0x10904C
        even_a0 0x109050, 0x109058, 0x10905C
        at 0x10905C
        move.l  %a0,script_pointer(%a6)
        move.l  %a0,stage_data(%a6)
        move.w  start_stage(%a6),%d0
        addq.w  #1,%d0
        move.w  %d0,start_stage(%a6)
        moveq   #0,%d1
        cmpi.w  #5,%d0
        beq.s   at_0x1090AA
        code_test 0x109076, 10, 4
        code_test 0x10907E, 15, 8
        code_test 0x109086, 20, 12
        code_test 0x10908E, 25, 16
        at 0x109096
        clr.l   fade_out(%a6)
        move.l  #1,fade_in(%a6)
        move.w  #9,scene(%a6)
        rts
        at 0x1090AA
        moveq   #3,%d0
        lea     code_letters(%pc),%a0
        lea     level_codes(%a6),%a2
        adda.w  %d1,%a2
        at 0x1090B6
        move.b  (%a2)+,%d1
        addi.b  #65,%d1
        move.b  %d1,(%a0)+
        dbra_w  0, at_0x1090B6
        at 0x1090C2
        lea     code_line(%pc),%a0
        bsr.w   at_0x109306
        at 0x1090CA
        bra.s   at_0x109096
        fin
        at 0x1090CC
        cmpi.l  #63,fade_level(%a6)
        bge.s   at_0x1090D8
        at 0x1090D6
        rts
        at 0x1090D8
        st      step_flag(%a6)
        move.w  #5,scene(%a6)
        rts
        fin
        at 0x1090E4
        clr.l   fade_in(%a6)
        move.l  #1,fade_out(%a6)
        tst.l   fade_level(%a6)
        beq.s   at_0x1090F8
        at 0x1090F6
        rts
        at 0x1090F8
        move.w  #10,scene(%a6)
        st      step_flag(%a6)
        rts
        fin
        at 0x109104
        call    0x104B3E
        fin
        at 0x109108
        clr.w   scene(%a6)
        clr.l   fade_out(%a6)
        move.l  #2,fade_in(%a6)
        rts
        fin
        skip_to 0x10911C
        at 0x10911C
        move.w  stage_number(%a6),%d0
        bsr.s   at_0x10919A
        at 0x109122
        move.l  buttons(%a6),%d0
        andi.w  #3,%d0
        bne.s   at_0x109132
        at 0x10912C
        clr.w   select_latch(%a6)
        rts
        at 0x109132
        tst.w   select_latch(%a6)
        beq.s   at_0x10913A
        at 0x109138
        rts
        at 0x10913A
        move.w  #1,select_latch(%a6)
        btst    #1,%d0
        beq.s   at_0x10916C
        at 0x109146
        move.w  stage_number(%a6),%d0
        moveq   #1,%d1
        abcd    %d1,%d0
        lea     stage_table_end(%pc),%a0
        movea.l stage_pointer(%a6),%a1
        addq.l  #4,%a1
        cmpa.l  %a0,%a1
        bne.s   at_0x109162
        at 0x10915C
        lea     stage_table(%pc),%a1
        moveq   #1,%d0
        at 0x109162
        move.l  %a1,stage_pointer(%a6)
        move.w  %d0,stage_number(%a6)
        rts
        at 0x10916C
        call    0x104B30
        at 0x109170
        movea.l stage_pointer(%a6),%a1
        lea     stage_table(%pc),%a0
        adda.l  (%a1),%a0
        bsr.w   at_0x1092FC
        even_a0 0x10917E, 0x109186, 0x10918A
        at 0x10918A
        move.l  %a0,script_pointer(%a6)
        move.l  %a0,stage_data(%a6)
        move.w  #9,scene(%a6)
        rts
        fin
        at 0x10919A
        movea.l number_address(%a6),%a4
        movea.l %a6,%a2
        adda.l  #text_font,%a2
        move.l  %d0,%d2
        andi.l  #15,%d2
        addi.w  #27,%d2
        lsl.w   #8,%d2
        movea.l %a2,%a3
        adda.w  %d2,%a3
        bsr.w   at_0x10934E
        at 0x1091BC
        move.l  %d0,%d2
        lsr.l   #4,%d2
        andi.l  #15,%d2
        addi.w  #27,%d2
        lea     -16(%a4),%a4
        lsl.w   #8,%d2
        movea.l %a2,%a3
        adda.w  %d2,%a3
        bsr.w   at_0x10934E
        at 0x1091D8
        rts
        fin

| ---- the message screen and the printer ----------------------------------------------
        at 0x1091DA
        movem.l %d0-%d7/%a0-%a5,-(%sp)
        call    0x104B30
        at 0x1091E2
        lea     message(%pc),%a0
        bsr.w   at_0x1092FC
        at 0x1091EA
        movem.l (%sp)+,%d0-%d7/%a0-%a5
        rts
        fin
        skip_to 0x1092FC                | the texts
        at 0x1092FC
        movea.l draw_plane(%a6),%a1
        fin
        at 0x109300
        adda.l  #5760,%a1
        fin
        at 0x109306
        lea     glyph_offsets(%pc),%a5
        movea.l %a6,%a2
        adda.l  #text_font,%a2
        at 0x109312
        movea.l %a0,%a3
        moveq   #0,%d0
        at 0x109316
        tst.b   (%a3)+
        ble.s   at_0x10931E
        at 0x10931A
        addq.w  #1,%d0
        bra.s   at_0x109316
        at 0x10931E
        lsl.w   #3,%d0
        movea.l %a1,%a4
        suba.w  %d0,%a4
        lea     192(%a4),%a4
        at 0x109328
        moveq   #0,%d0
        move.b  (%a0)+,%d0
        beq.s   at_0x109348
        at 0x10932E
        bmi.s   at_0x109346
        at 0x109330
        subi.w  #0x20,%d0
        add.w   %d0,%d0
        move.w  (glyph_offsets,%pc,%d0.w),%d0
        lea     (%a2,%d0.l),%a3
        bsr.s   at_0x10934E
        at 0x109340
        lea     16(%a4),%a4
        bra.s   at_0x109328
        at 0x109346
        rts
        at 0x109348
        adda.w  #7296,%a1
        bra.s   at_0x109312
        fin
        at 0x10934E
        movea.l %a4,%a5
        moveq   #15,%d3
        at 0x109352
        moveq   #15,%d4
        at 0x109354
        move.b  (%a3)+,(%a5)+
        dbra_w  4, at_0x109354
        at 0x10935A
        adda.w  #368,%a5
        dbra_w  3, at_0x109352
        at 0x109362
        rts
        fin
                                        | GlyphOffsetTable follows, written by the tests
