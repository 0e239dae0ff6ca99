| The map table and the guest pool: 31 maps of one group, the 32nd create,
| an id handed out again after release, and a map too large for the pool.
|   RES+0x100: the 31 ids (words)
|   RES+0x10 the 32nd SM_Creat     RES+0x20 SM_Creat after releasing map 5
|   RES+0x30 a 65,535-group map after releasing map 7
|   RES+0x40 a second one after releasing map 8 (the pool is too small)
|   RES+0x50 a one-group map afterwards
        .include "m68k/audio.i"
        .text
start:
        audio_start
        lea     (RES+0x100).l,%a2
        moveq   #30,%d5
more:   moveq   #0,%d3
        moveq   #1,%d4
        audio   I_SETSTT, SS_SM, SM_CREAT
        move.w  %d0,(%a2)+
        dbra    %d5,more
        moveq   #1,%d4
        audio   I_SETSTT, SS_SM, SM_CREAT
        rec     0x10

        moveq   #5,%d3
        audio   I_SETSTT, SS_SM, SM_RELEASE
        moveq   #1,%d4
        audio   I_SETSTT, SS_SM, SM_CREAT
        rec     0x20

        moveq   #7,%d3
        audio   I_SETSTT, SS_SM, SM_RELEASE
        move.l  #0xFFFF,%d4
        audio   I_SETSTT, SS_SM, SM_CREAT
        rec     0x30
        moveq   #8,%d3
        audio   I_SETSTT, SS_SM, SM_RELEASE
        move.l  #0xFFFF,%d4
        audio   I_SETSTT, SS_SM, SM_CREAT
        rec     0x40
        moveq   #1,%d4
        audio   I_SETSTT, SS_SM, SM_CREAT
        rec     0x50
        moveq   #0,%d1
        os9     F_EXIT

        audio_handler
