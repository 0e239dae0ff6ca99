| Our reading of the menu screens' routines (small-font printer, software
| cursor, starfield and flip, panel strip, main menu and idle dimmer,
| pictures, the menu scene setters) as 68000 code, each block at the address
| its block list gives (`at` stops the assembly when a block is not at its
| address; `fin` closes a routine). Linked at BASE; the module data between
| the routines (texts, tables, glyphs, the motion script) are NOPs here: the
| tests write their own.
|
| Forms the block addresses and counts decided where the routines' text
| leaves a choice: the module's addresses PC-relative; plane offsets added as
| ADDA.L #imm; zero displacements written out; the cursor's bodies storing
| colour patterns from D0-D5 (the even one with displacements, the odd one
| walking A0 through the rows). Gas shortens such forms, so they are written
| out as words.

        .set    BASE, 0x101EE8
        .text
origin:
        .include "programs/reading.i"
        .macro  call addr                 | BSR.W to a routine outside this reading's labels
        bsr.w   origin + (\addr - BASE)
        .endm
| ADDA.L #imm,An in its long form.
        .macro  adda_l value, reg
        .word   0xD1FC + (\reg << 9)
        .long   \value
        .endm

| The data area: A6 + (offset - 0x8000).
        .set    graphics,       0x0078 - 0x8000
        .set    load_pointer,   0x0080 - 0x8000
        .set    read_pointer,   0x0084 - 0x8000
        .set    menu_loaded,    0x1770 - 0x8000
        .set    sound_follows,  0x1772 - 0x8000
        .set    pending_scene,  0x1808 - 0x8000
        .set    panel_buffer,   0x180A - 0x8000
        .set    panel_scroll,   0x27AA - 0x8000
        .set    panel_timer,    0x27AC - 0x8000
        .set    panel_text,     0x27AE - 0x8000
        .set    cursor_address, 0x27B2 - 0x8000
        .set    cursor_save,    0x27B6 - 0x8000
        .set    panel_wrapped,  0x285E - 0x8000
        .set    exit_timer,     0x2860 - 0x8000
        .set    button_lit,     0x2862 - 0x8000
        .set    button_drawn,   0x2864 - 0x8000
        .set    idle_timer,     0x2866 - 0x8000
        .set    idle_dimmed,    0x286A - 0x8000
        .set    dim_request,    0x005E - 0x8000
        .set    draw_plane,     0x3CEC - 0x8000
        .set    display_plane,  0x3CF0 - 0x8000
        .set    background,     0x3CF4 - 0x8000
        .set    mode_request,   0x3CF8 - 0x8000
        .set    step_flag,      0x3CFC - 0x8000
        .set    table_skip,     0x3D00 - 0x8000
        .set    saved_regs,     0x3D04 - 0x8000
        .set    pointer_x,      0x3D48 - 0x8000
        .set    pointer_y,      0x3D4C - 0x8000
        .set    buttons,        0x3D60 - 0x8000
        .set    fade_in,        0x3D6C - 0x8000
        .set    fade_out,       0x3D70 - 0x8000
        .set    fade_level,     0x3D74 - 0x8000
        .set    entry_is_code,  0x3CE4 - 0x8000
        .set    screen_timer,   0x3BCA - 0x8000
        .set    load_request,   0x4BD6 - 0x8000
        .set    load_slot,      0x4BDE - 0x8000
        .set    countdown,      0x4CA8 - 0x8000
        .set    start_stage,    0x4CBC - 0x8000
        .set    scene,          0x4CC6 - 0x8000

| func_101ee8: the menu opener.
        at 0x101EE8
        clr.w   start_stage(%a6)
        move.w  #18,scene(%a6)
        clr.l   fade_out(%a6)
        .word   0x2D7C                  | move.l #2,fade_in(a6)
        .long   2
        .word   fade_in
        call    0x104B30
        fin

| func_101f02: the menu setup.
        at 0x101F02
        call    0x106AD6
        at 0x101F06
        .word   0x2D7C                  | move.l #1,mode_request(a6)
        .long   1
        .word   mode_request
        clr.l   table_skip(%a6)
        movea.l graphics(%a6),%a0
        tst.w   menu_loaded(%a6)
        bne.s   at_0x101F44
        at 0x101F1C
        move.l  %a0,load_pointer(%a6)
        move.l  %a0,read_pointer(%a6)
        lea     origin + (0x101EDA - BASE)(%pc),%a2
        move.l  %a2,load_request(%a6)
        movem.l %d0-%d7/%a0-%a6,-(%a7)
        movem.l saved_regs(%a6),%d0-%d7/%a0-%a6
        call    0x10157C
        at 0x101F3A
        movem.l (%a7)+,%d0-%d7/%a0-%a6
        move.w  #1,menu_loaded(%a6)
        at 0x101F44
        lea     28(%a0),%a0
        movea.l background(%a6),%a1
        adda_l  7328, 1
        move.w  #199,%d7
        at 0x101F56
        moveq   #79,%d6
        at 0x101F58
        move.l  (%a0)+,(%a1)+
        dbra_w  6, at_0x101F58
        at 0x101F5E
        lea     64(%a1),%a1
        dbra_w  7, at_0x101F56
        at 0x101F66
        moveq   #0,%d7
        moveq   #0,%d0
        bsr.w   at_0x102130
        at 0x101F6E
        moveq   #1,%d0
        bsr.w   at_0x102130
        at 0x101F74
        moveq   #2,%d0
        bsr.w   at_0x102130
        at 0x101F7A
        moveq   #3,%d0
        bsr.w   at_0x102130
        at 0x101F80
        clr.w   panel_scroll(%a6)
        move.w  #4,panel_timer(%a6)
        clr.w   panel_wrapped(%a6)
        lea     origin + (0x1029FA - BASE)(%pc),%a0
        move.l  %a0,panel_text(%a6)
        lea     panel_buffer(%a6),%a0
        move.w  #959,%d1
        moveq   #0,%d0
        at 0x101FA0
        move.l  %d0,(%a0)+
        dbra_w  1, at_0x101FA0
        at 0x101FA6
        bsr.w   at_0x10235C
        at 0x101FAA
        clr.l   cursor_address(%a6)
        move.w  #-1,button_drawn(%a6)
        move.w  #-1,button_lit(%a6)
        bra.w   at_0x10307A
        fin

| func_101fbe.
        at 0x101FBE
        rts
        fin

| func_101fc0: the menu's frame.
        at 0x101FC0
        tst.l   fade_in(%a6)
        beq.s   at_0x101FD2
        at 0x101FC6
        cmpi.l  #63,fade_level(%a6)
        blt.w   at_0x1020EA
        at 0x101FD2
        tst.w   countdown(%a6)
        beq.s   at_0x102038
        at 0x101FD8
        subq.w  #1,countdown(%a6)
        bne.w   at_0x1020EA
        at 0x101FE0
        .word   0x2D7C                  | move.l #1,step_flag(a6)
        .long   1
        .word   step_flag
        clr.l   mode_request(%a6)
        clr.b   entry_is_code(%a6)
        move.w  pending_scene(%a6),scene(%a6)
        rts
        fin

| The idle dimmer.
        at 0x101FF8
        clr.b   idle_dimmed(%a6)
        move.l  #90000,idle_timer(%a6)
        rts
        fin
        at 0x102006
        tst.b   idle_dimmed(%a6)
        beq.s   at_0x102016
        at 0x10200C
        move.b  #2,dim_request(%a6)
        clr.b   idle_dimmed(%a6)
        at 0x102016
        move.l  #90000,idle_timer(%a6)
        rts
        fin
        at 0x102020
        tst.b   idle_dimmed(%a6)
        bne.s   at_0x102036
        at 0x102026
        subq.l  #1,idle_timer(%a6)
        bne.s   at_0x102036
        at 0x10202C
        move.b  #1,dim_request(%a6)
        st      idle_dimmed(%a6)
        at 0x102036
        rts
        fin

| func_102038: the button bar, running into the animation tail.
        at 0x102038
        move.w  #-1,button_lit(%a6)
        move.l  pointer_x(%a6),%d0
        asr.w   #1,%d0
        subi.w  #32,%d0
        cmpi.w  #254,%d0
        blt.s   at_0x102056
        at 0x10204E
        move.w  #3,button_lit(%a6)
        bra.s   at_0x10208E
        at 0x102056
        cmpi.w  #178,%d0
        bgt.s   at_0x10207E
        at 0x10205C
        cmpi.w  #89,%d0
        ble.s   at_0x102072
        at 0x102062
        cmpi.w  #167,%d0
        bgt.w   at_0x1020EA
        at 0x10206A
        move.w  #1,button_lit(%a6)
        bra.s   at_0x10208E
        at 0x102072
        cmpi.w  #79,%d0
        bgt.s   at_0x1020EA
        at 0x102078
        clr.w   button_lit(%a6)
        bra.s   at_0x10208E
        at 0x10207E
        cmpi.w  #243,%d0
        bgt.s   at_0x1020EA
        at 0x102084
        move.w  #2,button_lit(%a6)
        .word   0x6000, 2               | bra.w to the next instruction
        at 0x10208E
        move.l  buttons(%a6),%d0
        andi.w  #3,%d0
        beq.s   at_0x1020EA
        at 0x102098
        move.w  button_lit(%a6),%d0
        bmi.s   at_0x1020EA
        at 0x10209E
        cmpi.w  #3,%d0
        bne.s   at_0x1020AC
        at 0x1020A4
        move.w  #20,pending_scene(%a6)
        bra.s   at_0x1020D8
        at 0x1020AC
        cmpi.w  #1,%d0
        bne.s   at_0x1020BE
        at 0x1020B2
        clr.w   sound_follows(%a6)
        move.w  #15,pending_scene(%a6)
        bra.s   at_0x1020D8
        at 0x1020BE
        cmpi.w  #2,%d0
        bne.s   at_0x1020CC
        at 0x1020C4
        move.w  #23,pending_scene(%a6)
        bra.s   at_0x1020D2
        at 0x1020CC
        move.w  #3,pending_scene(%a6)
        at 0x1020D2
        move.w  #1,sound_follows(%a6)
        at 0x1020D8
        move.w  #70,countdown(%a6)
        clr.l   fade_in(%a6)
        .word   0x2D7C                  | move.l #2,fade_out(a6)
        .long   2
        .word   fade_out
        fin
| The animation tail.
        at 0x1020EA
        call    0x106E92
        at 0x1020EE
        bsr.w   at_0x102194
        at 0x1020F2
        bsr.s   at_0x102102
        at 0x1020F4
        bsr.w   at_0x102266
        at 0x1020F8
        bsr.w   at_0x1023FE
        at 0x1020FC
        bsr.w   at_0x1030EC
        at 0x102100
        rts
        fin

| func_102102: the button redraw.
        at 0x102102
        move.w  button_drawn(%a6),%d0
        cmp.w   button_lit(%a6),%d0
        bne.s   at_0x10210E
        at 0x10210C
        rts
        at 0x10210E
        tst.w   %d0
        bmi.s   at_0x102118
        at 0x102112
        moveq   #0,%d7
        bsr.w   at_0x102130
        at 0x102118
        move.w  button_lit(%a6),%d0
        move.w  %d0,button_drawn(%a6)
        tst.w   %d0
        bpl.s   at_0x102126
        at 0x102124
        rts
        at 0x102126
        move.w  #0x0A10,%d7
        bsr.w   at_0x102130
        at 0x10212E
        rts
        fin

| func_102130: one button image.
        at 0x102130
        lsl.w   #3,%d0
        lea     origin + (0x102174 - BASE)(%pc,%d0.w),%a5
        movea.l graphics(%a6),%a0
        adda_l  0x15F0C, 0
        movea.l background(%a6),%a1
        adda_l  0x11D20, 1
        adda.w  (%a5)+,%a1
        move.w  (%a5)+,%d0
        adda.w  (%a5)+,%a0
        adda.w  %d7,%a0
        moveq   #6,%d2
        at 0x102154
        move.w  %d0,%d1
        subq.w  #1,%d1
        at 0x102158
        move.w  (%a0)+,(%a1)+
        dbra_w  1, at_0x102158
        at 0x10215E
        lea     384(%a1),%a1
        suba.w  %d0,%a1
        suba.w  %d0,%a1
        lea     92(%a0),%a0
        suba.w  %d0,%a0
        suba.w  %d0,%a0
        dbra_w  2, at_0x102154
        at 0x102172
        rts
        fin

        skip_to 0x102194
| func_102194: the cursor erase.
        at 0x102194
        tst.l   cursor_address(%a6)
        bne.s   at_0x10219C
        at 0x10219A
        rts
        at 0x10219C
        movea.l cursor_address(%a6),%a0
        lea     cursor_save(%a6),%a1
        .word   0x2159, 0          | move.l (a1)+,0(a0)
        .word   0x2159, 4          | move.l (a1)+,4(a0)
        .word   0x2159, 8          | move.l (a1)+,8(a0)
        .word   0x3159, 12          | move.w (a1)+,12(a0)
        .word   0x2159, 384          | move.l (a1)+,384(a0)
        .word   0x2159, 388          | move.l (a1)+,388(a0)
        .word   0x2159, 392          | move.l (a1)+,392(a0)
        .word   0x3159, 396          | move.w (a1)+,396(a0)
        .word   0x2159, 768          | move.l (a1)+,768(a0)
        .word   0x2159, 772          | move.l (a1)+,772(a0)
        .word   0x2159, 776          | move.l (a1)+,776(a0)
        .word   0x3159, 780          | move.w (a1)+,780(a0)
        .word   0x2159, 1152          | move.l (a1)+,1152(a0)
        .word   0x2159, 1156          | move.l (a1)+,1156(a0)
        .word   0x2159, 1160          | move.l (a1)+,1160(a0)
        .word   0x3159, 1164          | move.w (a1)+,1164(a0)
        .word   0x2159, 1536          | move.l (a1)+,1536(a0)
        .word   0x2159, 1540          | move.l (a1)+,1540(a0)
        .word   0x2159, 1544          | move.l (a1)+,1544(a0)
        .word   0x3159, 1548          | move.w (a1)+,1548(a0)
        .word   0x2159, 1920          | move.l (a1)+,1920(a0)
        .word   0x2159, 1924          | move.l (a1)+,1924(a0)
        .word   0x2159, 1928          | move.l (a1)+,1928(a0)
        .word   0x3159, 1932          | move.w (a1)+,1932(a0)
        .word   0x2159, 2304          | move.l (a1)+,2304(a0)
        .word   0x2159, 2308          | move.l (a1)+,2308(a0)
        .word   0x2159, 2312          | move.l (a1)+,2312(a0)
        .word   0x3159, 2316          | move.w (a1)+,2316(a0)
        .word   0x2159, 2688          | move.l (a1)+,2688(a0)
        .word   0x2159, 2692          | move.l (a1)+,2692(a0)
        .word   0x2159, 2696          | move.l (a1)+,2696(a0)
        .word   0x3159, 2700          | move.w (a1)+,2700(a0)
        .word   0x2159, 3072          | move.l (a1)+,3072(a0)
        .word   0x2159, 3076          | move.l (a1)+,3076(a0)
        .word   0x2159, 3080          | move.l (a1)+,3080(a0)
        .word   0x3159, 3084          | move.w (a1)+,3084(a0)
        .word   0x2159, 3456          | move.l (a1)+,3456(a0)
        .word   0x2159, 3460          | move.l (a1)+,3460(a0)
        .word   0x2159, 3464          | move.l (a1)+,3464(a0)
        .word   0x3159, 3468          | move.w (a1)+,3468(a0)
        .word   0x2159, 3840          | move.l (a1)+,3840(a0)
        .word   0x2159, 3844          | move.l (a1)+,3844(a0)
        .word   0x2159, 3848          | move.l (a1)+,3848(a0)
        .word   0x3159, 3852          | move.w (a1)+,3852(a0)
        .word   0x2159, 4224          | move.l (a1)+,4224(a0)
        .word   0x2159, 4228          | move.l (a1)+,4228(a0)
        .word   0x2159, 4232          | move.l (a1)+,4232(a0)
        .word   0x3159, 4236          | move.w (a1)+,4236(a0)
        rts
        fin

| func_102266: the cursor draw.
        at 0x102266
        move.l  pointer_x(%a6),%d0
        asr.w   #1,%d0
        move.l  pointer_y(%a6),%d1
        lsr.w   #1,%d1
        lsl.w   #7,%d1
        add.l   %d1,%d0
        add.l   %d1,%d1
        add.l   %d1,%d0
        add.l   background(%a6),%d0
        movea.l %d0,%a0
        move.l  %d0,%d2
        andi.w  #0xFFFE,%d2
        movea.l %d2,%a1
        move.l  %d2,cursor_address(%a6)
        lea     cursor_save(%a6),%a2
        .word   0x24E9, 0          | move.l 0(a1),(a2)+
        .word   0x24E9, 4          | move.l 4(a1),(a2)+
        .word   0x24E9, 8          | move.l 8(a1),(a2)+
        .word   0x34E9, 12          | move.w 12(a1),(a2)+
        .word   0x24E9, 384          | move.l 384(a1),(a2)+
        .word   0x24E9, 388          | move.l 388(a1),(a2)+
        .word   0x24E9, 392          | move.l 392(a1),(a2)+
        .word   0x34E9, 396          | move.w 396(a1),(a2)+
        .word   0x24E9, 768          | move.l 768(a1),(a2)+
        .word   0x24E9, 772          | move.l 772(a1),(a2)+
        .word   0x24E9, 776          | move.l 776(a1),(a2)+
        .word   0x34E9, 780          | move.w 780(a1),(a2)+
        .word   0x24E9, 1152          | move.l 1152(a1),(a2)+
        .word   0x24E9, 1156          | move.l 1156(a1),(a2)+
        .word   0x24E9, 1160          | move.l 1160(a1),(a2)+
        .word   0x34E9, 1164          | move.w 1164(a1),(a2)+
        .word   0x24E9, 1536          | move.l 1536(a1),(a2)+
        .word   0x24E9, 1540          | move.l 1540(a1),(a2)+
        .word   0x24E9, 1544          | move.l 1544(a1),(a2)+
        .word   0x34E9, 1548          | move.w 1548(a1),(a2)+
        .word   0x24E9, 1920          | move.l 1920(a1),(a2)+
        .word   0x24E9, 1924          | move.l 1924(a1),(a2)+
        .word   0x24E9, 1928          | move.l 1928(a1),(a2)+
        .word   0x34E9, 1932          | move.w 1932(a1),(a2)+
        .word   0x24E9, 2304          | move.l 2304(a1),(a2)+
        .word   0x24E9, 2308          | move.l 2308(a1),(a2)+
        .word   0x24E9, 2312          | move.l 2312(a1),(a2)+
        .word   0x34E9, 2316          | move.w 2316(a1),(a2)+
        .word   0x24E9, 2688          | move.l 2688(a1),(a2)+
        .word   0x24E9, 2692          | move.l 2692(a1),(a2)+
        .word   0x24E9, 2696          | move.l 2696(a1),(a2)+
        .word   0x34E9, 2700          | move.w 2700(a1),(a2)+
        .word   0x24E9, 3072          | move.l 3072(a1),(a2)+
        .word   0x24E9, 3076          | move.l 3076(a1),(a2)+
        .word   0x24E9, 3080          | move.l 3080(a1),(a2)+
        .word   0x34E9, 3084          | move.w 3084(a1),(a2)+
        .word   0x24E9, 3456          | move.l 3456(a1),(a2)+
        .word   0x24E9, 3460          | move.l 3460(a1),(a2)+
        .word   0x24E9, 3464          | move.l 3464(a1),(a2)+
        .word   0x34E9, 3468          | move.w 3468(a1),(a2)+
        .word   0x24E9, 3840          | move.l 3840(a1),(a2)+
        .word   0x24E9, 3844          | move.l 3844(a1),(a2)+
        .word   0x24E9, 3848          | move.l 3848(a1),(a2)+
        .word   0x34E9, 3852          | move.w 3852(a1),(a2)+
        .word   0x24E9, 4224          | move.l 4224(a1),(a2)+
        .word   0x24E9, 4228          | move.l 4228(a1),(a2)+
        .word   0x24E9, 4232          | move.l 4232(a1),(a2)+
        .word   0x34E9, 4236          | move.w 4236(a1),(a2)+
        btst    #0,%d0
        bne.w   at_0x102F22
        at 0x102358
        bra.w   at_0x102E84
        fin

| func_10235c: MenuText.
        at 0x10235C
        movea.l graphics(%a6),%a0
        adda_l  0x1519C, 0
        lea     origin + (0x1027FC - BASE)(%pc),%a2
        movea.l background(%a6),%a5
        adda_l  0x25F4, 5
        bra.s   at_0x10239A
        fin

| func_102376: StartText, every register kept.
        at 0x102376
        movem.l %d0-%d7/%a0-%a6,-(%a7)
        movea.l graphics(%a6),%a0
        adda_l  0x1519C, 0
        lea     origin + (0x102772 - BASE)(%pc),%a2
        movea.l background(%a6),%a5
        adda_l  0xA520, 5
        bsr.s   at_0x10239A
        at 0x102394
        movem.l (%a7)+,%d0-%d7/%a0-%a6
        rts
        fin

| func_10239a: the small-font printer.
        at 0x10239A
        lea     origin + (0x1024C4 - BASE)(%pc),%a3
        at 0x10239E
        movea.l %a5,%a1
        at 0x1023A0
        moveq   #0,%d1
        move.b  (%a2)+,%d1
        bmi.s   at_0x1023F4
        at 0x1023A6
        beq.s   at_0x1023EE
        at 0x1023A8
        cmpi.b  #0x24,%d1
        bne.s   at_0x1023B4
        at 0x1023AE
        lea     origin + (0x102FCE - BASE)(%pc),%a4
        bra.s   at_0x1023C2
        at 0x1023B4
        subi.w  #32,%d1
        add.w   %d1,%d1
        move.w  0(%a3,%d1.w),%d1
        lea     0(%a0,%d1.w),%a4
        at 0x1023C2
        .word   0x235C, 0          | move.l (a4)+,0(a1)
        .word   0x235C, 4          | move.l (a4)+,4(a1)
        .word   0x235C, 384          | move.l (a4)+,384(a1)
        .word   0x235C, 388          | move.l (a4)+,388(a1)
        .word   0x235C, 768          | move.l (a4)+,768(a1)
        .word   0x235C, 772          | move.l (a4)+,772(a1)
        .word   0x235C, 1152          | move.l (a4)+,1152(a1)
        .word   0x235C, 1156          | move.l (a4)+,1156(a1)
        .word   0x235C, 1536          | move.l (a4)+,1536(a1)
        .word   0x235C, 1540          | move.l (a4)+,1540(a1)
        addq.l  #8,%a1
        bra.s   at_0x1023A0
        at 0x1023EE
        lea     3072(%a5),%a5
        bra.s   at_0x10239E
        at 0x1023F4
        rts
        fin

| func_1023f6: one character step, D0.W counted down.
        at 0x1023F6
        addq.l  #8,%a1
        .word   0x51C8, 0x102436 - 0x1023FA  | dbra d0,0x102436 (a forward DBRA, its displacement written out)
        at 0x1023FC
        rts
        fin

| func_1023fe: the strip's frame step.
        at 0x1023FE
        move.w  panel_scroll(%a6),%d0
        addq.w  #2,%d0
        cmpi.w  #392,%d0
        bne.s   at_0x10240C
        at 0x10240A
        moveq   #0,%d0
        at 0x10240C
        move.w  %d0,panel_scroll(%a6)
        subq.w  #1,panel_timer(%a6)
        bne.w   at_0x102568
        at 0x102418
        move.w  #4,panel_timer(%a6)
        movea.l graphics(%a6),%a0
        adda_l  86428, 0
        lea     panel_buffer(%a6),%a1
        adda.w  %d0,%a1
        lea     392(%a1),%a4
        movea.l panel_text(%a6),%a2
        fin
| The character step.
        at 0x102436
        moveq   #0,%d1
        move.b  (%a2)+,%d1
        bpl.s   at_0x102448
        at 0x10243C
        lea     origin + (0x1029FA - BASE)(%pc),%a2
        move.b  (%a2)+,%d1
        move.w  #1,panel_wrapped(%a6)
        at 0x102448
        move.l  %a2,panel_text(%a6)
        cmpi.b  #0x24,%d1
        bne.s   at_0x102458
        at 0x102452
        lea     origin + (0x102FCE - BASE)(%pc),%a3
        bra.s   at_0x102466
        at 0x102458
        subi.w  #32,%d1
        add.w   %d1,%d1
        move.w  origin + (0x1024C4 - BASE)(%pc,%d1.w),%d1
        lea     0(%a0,%d1.l),%a3
        at 0x102466
        .word   0x2353, 0          | move.l (a3),0(a1)
        .word   0x295B, 0          | move.l (a3)+,0(a4)
        .word   0x2353, 4          | move.l (a3),4(a1)
        .word   0x295B, 4          | move.l (a3)+,4(a4)
        .word   0x2353, 784          | move.l (a3),784(a1)
        .word   0x295B, 784          | move.l (a3)+,784(a4)
        .word   0x2353, 788          | move.l (a3),788(a1)
        .word   0x295B, 788          | move.l (a3)+,788(a4)
        .word   0x2353, 1568          | move.l (a3),1568(a1)
        .word   0x295B, 1568          | move.l (a3)+,1568(a4)
        .word   0x2353, 1572          | move.l (a3),1572(a1)
        .word   0x295B, 1572          | move.l (a3)+,1572(a4)
        .word   0x2353, 2352          | move.l (a3),2352(a1)
        .word   0x295B, 2352          | move.l (a3)+,2352(a4)
        .word   0x2353, 2356          | move.l (a3),2356(a1)
        .word   0x295B, 2356          | move.l (a3)+,2356(a4)
        .word   0x2353, 3136          | move.l (a3),3136(a1)
        .word   0x295B, 3136          | move.l (a3)+,3136(a4)
        .word   0x2353, 3140          | move.l (a3),3140(a1)
        .word   0x295B, 3140          | move.l (a3)+,3140(a4)
        bsr.w   at_0x102568
        at 0x1024BA
        tst.w   panel_wrapped(%a6)
        bne.w   at_0x102546
        at 0x1024C2
        rts
        fin
        skip_to 0x102546
        at 0x102546
        clr.w   panel_wrapped(%a6)
        move.w  #15,pending_scene(%a6)
        move.w  #70,countdown(%a6)
        clr.l   fade_in(%a6)
        .word   0x2D7C                  | move.l #2,fade_out(a6)
        .long   2
        .word   fade_out
        clr.w   sound_follows(%a6)
        rts
        fin

| func_102568: the window copy.
        at 0x102568
        move.w  panel_scroll(%a6),%d0
        addq.w  #8,%d0
        lea     panel_buffer(%a6),%a0
        adda.w  %d0,%a0
        movea.l background(%a6),%a1
        adda_l  81408, 1
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 0    | movem.l d0-d7/a2-a5,0(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 48    | movem.l d0-d7/a2-a5,48(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 96    | movem.l d0-d7/a2-a5,96(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 144    | movem.l d0-d7/a2-a5,144(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 192    | movem.l d0-d7/a2-a5,192(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 240    | movem.l d0-d7/a2-a5,240(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 288    | movem.l d0-d7/a2-a5,288(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 336    | movem.l d0-d7/a2-a5,336(a1)
        lea     400(%a0),%a0
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 384    | movem.l d0-d7/a2-a5,384(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 432    | movem.l d0-d7/a2-a5,432(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 480    | movem.l d0-d7/a2-a5,480(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 528    | movem.l d0-d7/a2-a5,528(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 576    | movem.l d0-d7/a2-a5,576(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 624    | movem.l d0-d7/a2-a5,624(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 672    | movem.l d0-d7/a2-a5,672(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 720    | movem.l d0-d7/a2-a5,720(a1)
        lea     400(%a0),%a0
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 768    | movem.l d0-d7/a2-a5,768(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 816    | movem.l d0-d7/a2-a5,816(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 864    | movem.l d0-d7/a2-a5,864(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 912    | movem.l d0-d7/a2-a5,912(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 960    | movem.l d0-d7/a2-a5,960(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 1008    | movem.l d0-d7/a2-a5,1008(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 1056    | movem.l d0-d7/a2-a5,1056(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 1104    | movem.l d0-d7/a2-a5,1104(a1)
        lea     400(%a0),%a0
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 1152    | movem.l d0-d7/a2-a5,1152(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 1200    | movem.l d0-d7/a2-a5,1200(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 1248    | movem.l d0-d7/a2-a5,1248(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 1296    | movem.l d0-d7/a2-a5,1296(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 1344    | movem.l d0-d7/a2-a5,1344(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 1392    | movem.l d0-d7/a2-a5,1392(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 1440    | movem.l d0-d7/a2-a5,1440(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 1488    | movem.l d0-d7/a2-a5,1488(a1)
        lea     400(%a0),%a0
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 1536    | movem.l d0-d7/a2-a5,1536(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 1584    | movem.l d0-d7/a2-a5,1584(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 1632    | movem.l d0-d7/a2-a5,1632(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 1680    | movem.l d0-d7/a2-a5,1680(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 1728    | movem.l d0-d7/a2-a5,1728(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 1776    | movem.l d0-d7/a2-a5,1776(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 1824    | movem.l d0-d7/a2-a5,1824(a1)
        movem.l (%a0)+,%d0-%d7/%a2-%a5
        .word   0x48E9, 0x3CFF, 1872    | movem.l d0-d7/a2-a5,1872(a1)
        lea     400(%a0),%a0
        rts
        fin

| func_102724: the exit screen.
        at 0x102724
        move.w  #21,scene(%a6)
        clr.l   fade_out(%a6)
        .word   0x2D7C                  | move.l #2,fade_in(a6)
        .long   2
        .word   fade_in
        call    0x104B30
        at 0x10273A
        move.w  #1000,exit_timer(%a6)
        movea.l graphics(%a6),%a0
        adda_l  86428, 0
        lea     origin + (0x102810 - BASE)(%pc),%a2
        movea.l background(%a6),%a5
        adda_l  9632, 5
        bra.w   at_0x10239A
        fin

| func_10275c: the exit screen's frame.
        at 0x10275C
        subq.w  #1,exit_timer(%a6)
        bne.s   at_0x102766
        at 0x102762
        bra.w   origin + (0x10186E - BASE)
        at 0x102766
        move.l  buttons(%a6),%d0
        andi.w  #3,%d0
        bne.s   at_0x102762
        at 0x102770
        rts
        fin

| The cursor's two drawing bodies, between module tables.
        skip_to 0x102E84
        at 0x102E84
        move.l  #0x06070605,%d0
        move.l  %d0,%d1
        ror.l   #8,%d1
        move.l  #0x09080807,%d2
        move.l  %d2,(%a0)
        move.w  %d0,4(%a0)
        move.b  %d0,6(%a0)
        move.l  #0x08080706,%d3
        move.l  %d3,384(%a0)
        move.w  %d0,388(%a0)
        move.l  #0x08070706,%d4
        move.l  %d4,768(%a0)
        move.w  #0x0502,772(%a0)
        move.l  #0x07060607,%d5
        move.l  %d5,1152(%a0)
        move.w  %d0,1156(%a0)
        move.l  #0x06060506,%d2
        move.l  %d2,1536(%a0)
        move.w  %d1,1540(%a0)
        move.b  %d0,1542(%a0)
        move.l  #0x05050205,%d3
        move.l  %d3,1920(%a0)
        move.l  %d0,1924(%a0)
        move.b  %d0,2304(%a0)
        move.l  %d1,2308(%a0)
        move.b  %d0,2312(%a0)
        move.b  %d0,2693(%a0)
        move.l  %d0,2694(%a0)
        move.l  %d1,3078(%a0)
        move.b  %d0,3082(%a0)
        move.b  %d0,3463(%a0)
        move.l  %d0,3464(%a0)
        move.l  #0x05060605,%d4
        move.l  %d4,3848(%a0)
        move.b  %d0,4233(%a0)
        move.b  %d0,4234(%a0)
        rts
        fin
        skip_to 0x102F22
        at 0x102F22
        move.l  #0x06070605,%d0
        move.l  %d0,%d1
        ror.l   #8,%d1
        moveq   #8,%d2
        move.w  #0x0505,%d3
        move.b  #9,(%a0)+
        move.l  #0x08080706,(%a0)+
        move.w  %d3,(%a0)+
        lea     377(%a0),%a0
        move.b  %d2,(%a0)+
        move.l  #0x08070606,(%a0)+
        move.b  %d0,(%a0)+
        lea     378(%a0),%a0
        move.b  %d2,(%a0)+
        move.l  #0x07070605,(%a0)+
        move.b  #2,(%a0)+
        lea     378(%a0),%a0
        move.b  #7,(%a0)+
        move.l  #0x06060706,(%a0)+
        move.b  %d0,(%a0)+
        lea     378(%a0),%a0
        move.b  #6,(%a0)+
        move.l  #0x06050607,(%a0)+
        move.w  %d0,(%a0)+
        lea     377(%a0),%a0
        move.b  %d0,(%a0)+
        move.l  #0x05020506,(%a0)+
        move.w  %d1,(%a0)+
        move.b  %d0,(%a0)+
        lea     376(%a0),%a0
        move.b  %d0,(%a0)
        move.b  %d0,4(%a0)
        move.l  %d0,5(%a0)
        lea     389(%a0),%a0
        move.l  %d1,(%a0)+
        move.b  %d0,(%a0)+
        lea     380(%a0),%a0
        move.b  %d0,(%a0)+
        move.l  %d0,(%a0)+
        lea     380(%a0),%a0
        move.l  %d1,(%a0)+
        move.b  %d0,(%a0)+
        lea     380(%a0),%a0
        move.b  %d0,(%a0)+
        move.w  #0x0606,(%a0)+
        move.b  %d0,(%a0)+
        lea     381(%a0),%a0
        move.w  %d3,(%a0)
        rts
        fin

| StarScript lies here, then the starfield's set-up.
        skip_to 0x10307A
| func_10307a: the starfield's set-up.
        .set    star_script,    0x286C - 0x8000
        .set    star_frames,    0x2870 - 0x8000
        .set    star_accel,     0x2872 - 0x8000
        .set    star_velocity,  0x2878 - 0x8000
        .set    star_position,  0x287E - 0x8000
        .set    star_list,      0x2884 - 0x8000
        .set    star_spare,     0x2888 - 0x8000
        .set    star_buffers,   0x288C - 0x8000
        .set    star_points,    0x2ECC - 0x8000
        .set    star_copy,      0x31EC - 0x8000
        .set    star_scale,     0x350C - 0x8000
        .set    line_offsets,   0x3808 - 0x8000
        at 0x10307A
        lea     origin + (0x102FF6 - BASE)(%pc),%a0
        move.l  %a0,star_script(%a6)
        move.l  #0x00010000,star_frames(%a6)
        moveq   #0,%d0
        move.l  %d0,star_accel + 2(%a6)
        move.l  %d0,star_velocity(%a6)
        move.w  #200,star_velocity + 4(%a6)
        lea     star_buffers(%a6),%a0
        move.l  %a0,star_list(%a6)
        lea     star_buffers + 800(%a6),%a0
        move.l  %a0,star_spare(%a6)
        bsr.w   at_0x103258
        at 0x1030AE
        bsr.w   at_0x10322C
        at 0x1030B2
        bra.w   at_0x103204
        fin

| func_1030b6: an erase list replayed.
        at 0x1030B6
        tst.l   (%a1)
        beq.s   at_0x1030EA
        at 0x1030BA
        move.w  #19,%d7
        at 0x1030BE
        .rept   10
        movea.l (%a1)+,%a0
        move.b  %d0,(%a0)
        .endr
        dbra_w  7, at_0x1030BE
        at 0x1030EA
        rts
        fin

| func_1030ec: the menu flip.
        at 0x1030EC
        move.l  draw_plane(%a6),%d0
        move.l  display_plane(%a6),draw_plane(%a6)
        move.l  %d0,display_plane(%a6)
        move.l  star_list(%a6),%d0
        move.l  star_spare(%a6),star_list(%a6)
        move.l  %d0,star_spare(%a6)
        movea.l star_list(%a6),%a1
        moveq   #0,%d0
        bsr.w   at_0x1030B6
        at 0x103112
        subq.w  #1,star_frames(%a6)
        bne.s   at_0x103132
        at 0x103118
        movea.l star_script(%a6),%a0
        tst.w   (%a0)
        bne.s   at_0x103124
        at 0x103120
        lea     origin + (0x102FF6 - BASE)(%pc),%a0
        at 0x103124
        movem.l (%a0)+,%d3-%d4
        movem.l %d3-%d4,star_frames(%a6)
        move.l  %a0,star_script(%a6)
        at 0x103132
        movem.w star_accel(%a6),%d3-%d5
        lea     star_velocity(%a6),%a0
        add.w   %d3,(%a0)+
        add.w   %d4,(%a0)+
        add.w   %d5,(%a0)+
        movem.w star_velocity(%a6),%d3-%d5
        add.w   %d3,(%a0)+
        add.w   %d4,(%a0)+
        add.w   (%a0),%d5
        andi.l  #0x3FFF,%d5
        move.w  %d5,(%a0)
        divu.w  #83,%d5
        lea     star_points(%a6),%a0
        mulu.w  #4,%d5
        adda.w  %d5,%a0
        movem.w star_position(%a6),%d0-%d1
        .word   0x243C                  | move.l #1,d2
        .long   1
        move.w  #383,%d6
        move.w  #99,%d7
        lea     star_scale + 14(%a6),%a1
        movea.l draw_plane(%a6),%a2
        movea.l star_list(%a6),%a3
        movea.l draw_plane(%a6),%a4
        lea     line_offsets(%a6),%a5
        at 0x10318C
        move.w  (%a0)+,%d3
        move.w  (%a0)+,%d4
        add.w   %d0,%d3
        muls.w  (%a1)+,%d3
        swap    %d3
        addi.w  #192,%d3
        cmp.w   %d6,%d3
        bhi.s   at_0x1031C0
        at 0x10319E
        add.w   %d1,%d4
        muls.w  -2(%a1),%d4
        swap    %d4
        moveq   #119,%d5
        add.w   %d5,%d4
        cmpi.w  #239,%d4
        bhi.s   at_0x1031C0
        at 0x1031B0
        add.w   %d4,%d4
        add.w   %d4,%d4
        movea.l 0(%a5,%d4.w),%a4
        adda.l  %a2,%a4
        adda.w  %d3,%a4
        .word   0x1942, 0               | move.b d2,0(a4)
        at 0x1031C0
        move.l  %a4,(%a3)+
        move.l  (%a0)+,%d4
        move.l  %d4,%d3
        swap    %d3
        add.w   %d0,%d3
        muls.w  (%a1)+,%d3
        swap    %d3
        addi.w  #192,%d3
        cmp.w   %d6,%d3
        bhi.s   at_0x1031F8
        at 0x1031D6
        add.w   %d1,%d4
        muls.w  -2(%a1),%d4
        swap    %d4
        moveq   #119,%d5
        add.w   %d5,%d4
        cmpi.w  #239,%d4
        bhi.s   at_0x1031F8
        at 0x1031E8
        add.w   %d4,%d4
        add.w   %d4,%d4
        movea.l 0(%a5,%d4.w),%a4
        adda.l  %a2,%a4
        adda.w  %d3,%a4
        .word   0x1942, 0               | move.b d2,0(a4)
        at 0x1031F8
        move.l  %a4,(%a3)+
        addq.w  #1,%d2
        ext.l   %d2
        dbra_w  7, at_0x10318C
        at 0x103202
        rts
        fin

| The rest of the starfield's set-up: the scale table.
        at 0x103204
        move.l  #0x3FFF80,%d1
        .word   0x243C                  | move.l #0x4100,d2
        .long   0x4100
        move.w  #0x40FF,%d0
        lea     star_scale(%a6),%a0
        at 0x103218
        move.l  %d2,%d3
        sub.w   %d0,%d3
        add.w   %d3,%d3
        move.l  %d1,%d4
        divu.w  %d3,%d4
        move.w  %d4,(%a0)+
        subi.w  #82,%d0
        bpl.s   at_0x103218
        at 0x10322A
        rts
        fin

| func_10322c: the star points.
        at 0x10322C
        move.w  #199,%d7
        lea     star_points(%a6),%a0
        at 0x103234
        call    0x106E92
        at 0x103238
        move.w  %d4,(%a0)+
        call    0x106E92
        at 0x10323E
        move.w  %d4,(%a0)+
        dbra_w  7, at_0x103234
        at 0x103244
        move.w  #199,%d7
        lea     star_points(%a6),%a0
        lea     star_copy(%a6),%a1
        at 0x103250
        move.l  (%a0)+,(%a1)+
        dbra_w  7, at_0x103250
        at 0x103256
        rts
        fin

| func_103258: the line offsets.
        at 0x103258
        .word   0x243C                  | move.l #384,d2
        .long   384
        moveq   #0,%d1
        moveq   #0,%d0
        move.w  #239,%d0
        lea     line_offsets(%a6),%a0
        at 0x10326A
        move.l  %d1,(%a0)+
        add.l   %d2,%d1
        dbra_w  0, at_0x10326A
        at 0x103272
        rts
        fin

| func_103274: the timed screen's frame.
        at 0x103274
        tst.l   fade_in(%a6)
        bne.w   at_0x1032A4
        at 0x10327C
        subq.w  #1,countdown(%a6)
        bne.s   at_0x1032A2
        at 0x103282
        call    0x1033A0
        at 0x103286
        st      step_flag(%a6)
        move.w  #11,scene(%a6)
        .word   0x2D7C                  | move.l #5,mode_request(a6)
        .long   5
        .word   mode_request
        at 0x103298
        tst.w   countdown(%a6)
        beq.s   at_0x1032A2
        at 0x10329E
        subq.w  #1,countdown(%a6)
        at 0x1032A2
        rts
        at 0x1032A4
        subq.w  #1,screen_timer(%a6)
        beq.s   at_0x1032B6
        at 0x1032AA
        move.l  buttons(%a6),%d0
        andi.w  #3,%d0
        beq.w   at_0x103298
        at 0x1032B6
        move.w  #70,countdown(%a6)
        clr.l   fade_in(%a6)
        .word   0x2D7C                  | move.l #2,fade_out(a6)
        .long   2
        .word   fade_out
        bra.s   at_0x103298
        fin

| func_1032da: the timed screen's picture and caption.
        skip_to 0x1032DA
        at 0x1032DA
        move.l  graphics(%a6),load_pointer(%a6)
        move.l  graphics(%a6),read_pointer(%a6)
        lea     origin + (0x1032CC - BASE)(%pc),%a2
        move.l  %a2,load_request(%a6)
        clr.l   load_slot(%a6)
        bsr.s   at_0x10333A
        at 0x1032F4
        movea.l graphics(%a6),%a0
        lea     28(%a0),%a0
        movea.l background(%a6),%a1
        adda_l  9632, 1
        move.w  #199,%d7
        at 0x10330A
        move.w  #79,%d6
        at 0x10330E
        move.l  (%a0)+,(%a1)+
        dbra_w  6, at_0x10330E
        at 0x103314
        lea     64(%a1),%a1
        dbra_w  7, at_0x10330A
        at 0x10331C
        lea     origin + (0x10332A - BASE)(%pc),%a0
        movea.l display_plane(%a6),%a1
        call    0x109300
        at 0x103328
        rts
        fin

| func_10333a: the loader through the C side.
        skip_to 0x10333A
        at 0x10333A
        movem.l %d0-%d7/%a0-%a6,-(%a7)
        movem.l saved_regs(%a6),%d0-%d7/%a0-%a6
        call    0x10157C
        at 0x103348
        movem.l (%a7)+,%d0-%d7/%a0-%a6
        rts
        fin

| func_10334e: scene 12.
        at 0x10334E
        move.w  #12,scene(%a6)
        st      step_flag(%a6)
        move.w  #1,sound_follows(%a6)
        move.w  #0xFFFF,screen_timer(%a6)
        rts
        fin

| func_103366: the timed screen.
        at 0x103366
        bsr.s   origin + (0x1033A0 - BASE)
        at 0x103368
        move.w  #2,scene(%a6)
        bsr.w   at_0x1032DA
        at 0x103372
        clr.l   fade_out(%a6)
        .word   0x2D7C                  | move.l #2,fade_in(a6)
        .long   2
        .word   fade_in
        clr.l   table_skip(%a6)
        st      step_flag(%a6)
        .word   0x2D7C                  | move.l #4,mode_request(a6)
        .long   4
        .word   mode_request
        movea.l graphics(%a6),%a1
        move.w  #70,countdown(%a6)
        move.w  #3000,screen_timer(%a6)
        rts
        fin
