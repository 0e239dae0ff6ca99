| One sound map's life: created, played to its end with a status block and a
| signal, then a 2-second map asked for its progress, stopped and released.
|   RES+0x10 SM_Creat (4-bit mono 37.8 kHz, 10 groups)    +0x20 its A0
|   RES+0x24 SM_Out with the status block at RES+0x80 (signal 0x41)
|   RES+0x34 the status word right after SM_Out     +0x36 after the signal
|   RES+0xE0 SM_Out of a one-group map (status block RES+0x84, signal 0x42)
|   RES+0x38 SM_Creat (8-bit stereo 18.9 kHz, 675 groups: 2 s)
|   RES+0x48 SM_Out without a status block
|   RES+0x58 progress after 50 ticks, the words at RES+0x90
|   RES+0x68 SM_Off          RES+0x78 progress again, the words at RES+0x98
|   RES+0xA0 release of map 1   RES+0xB0 header query of map 1
|   RES+0xC0 header query of map 3   RES+0xD0 its A0
        .include "m68k/audio.i"
        .text
start:
        audio_start
        moveq   #0,%d3
        moveq   #10,%d4
        audio   I_SETSTT, SS_SM, SM_CREAT
        rec     0x10
        move.l  %a0,(RES+0x20).l
        move.l  %d0,%d6                 | map 1

        move.l  #0xFFFF0041,(RES+0x80).l
        move.l  %d6,%d3
        lea     (RES+0x80).l,%a0
        audio   I_SETSTT, SS_SM, SM_OUT
        rec     0x24
        move.w  (RES+0x80).l,(RES+0x34).l
        moveq   #0,%d0
        os9     F_SLEEP                 | until the map's signal
        move.w  (RES+0x80).l,(RES+0x36).l

        moveq   #0x11,%d3               | 8-bit stereo 37.8 kHz, one group: 65 frames,
        moveq   #1,%d4                  | over before the next sector or field
        audio   I_SETSTT, SS_SM, SM_CREAT
        move.l  %d0,%d3
        move.l  #0x00000042,(RES+0x84).l
        lea     (RES+0x84).l,%a0
        audio   I_SETSTT, SS_SM, SM_OUT
        rec     0xE0
        moveq   #0,%d0
        os9     F_SLEEP

        moveq   #0x15,%d3
        move.l  #675,%d4
        audio   I_SETSTT, SS_SM, SM_CREAT
        rec     0x38
        move.l  %d0,%d3
        suba.l  %a0,%a0
        audio   I_SETSTT, SS_SM, SM_OUT
        rec     0x48
        moveq   #50,%d0
        os9     F_SLEEP                 | half a second
        lea     (RES+0x90).l,%a0
        audio   I_GETSTT, SS_SM, SM_STAT
        rec     0x58
        audio   I_SETSTT, SS_SM, SM_OFF
        rec     0x68
        move.l  #-1,(RES+0x98).l
        move.w  #-1,(RES+0x9C).l
        lea     (RES+0x98).l,%a0
        audio   I_GETSTT, SS_SM, SM_STAT
        rec     0x78

        move.l  %d6,%d3
        audio   I_SETSTT, SS_SM, SM_RELEASE
        rec     0xA0
        move.l  %d6,%d3
        audio   I_GETSTT, SS_SM, SM_CREAT
        rec     0xB0
        moveq   #3,%d3
        audio   I_GETSTT, SS_SM, SM_CREAT
        rec     0xC0
        move.l  %a0,(RES+0xD0).l
        moveq   #0,%d1
        os9     F_EXIT

        audio_handler
