| What the play programs share: the signal log and RT/film opened into D7;
| SS_Play on it; the sleep until a play control block's finished bit is set.
        .include "m68k/audio.i"
        .equ    SS_PLAY, 0x2D

| Installs the handler that logs each signal (log at RES + 0x200) and opens
| RT/film into D7; the open's record at RES + 0x10.
        .macro  play_open
        move.l  #RES+0x200,(RES).l
        lea     handler(%pc),%a0
        os9     F_ICPT
        lea     film(%pc),%a0
        moveq   #1,%d0
        os9     I_OPEN
        rec     0x10
        move.w  %d0,%d7
        .endm

| A play control block at \pcb for video channel 0 (status, submode and
| the signal \signal; \records records), whose index list at \cil names
| the list \pcl for the channel.
        .macro  play_block pcb signal records cil pcl
        move.l  #\signal,(\pcb).l
        move.l  #\records,(\pcb+4).l
        move.l  #1,(\pcb+8).l
        move.w  #0,(\pcb+12).l
        move.l  #\cil,(\pcb+14).l
        clr.l   (\pcb+18).l
        clr.l   (\pcb+22).l
        move.l  #\pcl,(\cil).l
        .endm

| A play control list at \pcl: \sectors sectors into \buf, signal 0x21
| when full, then \next (0 for none).
        .macro  play_list pcl next buf sectors
        clr.l   (\pcl).l
        move.w  #0x21,(\pcl+4).l
        move.l  #\next,(\pcl+6).l
        move.l  #\buf,(\pcl+10).l
        move.l  #\sectors,(\pcl+14).l
        clr.l   (\pcl+24).l
        .endm

| SS_Play with the block at \pcb; the call's record at RES + \off.
        .macro  play_start pcb off
        move.w  %d7,%d0
        move.w  #SS_PLAY,%d1
        lea     (\pcb).l,%a0
        os9     I_SETSTT
        rec     \off
        .endm

| Sleeps until the block at \pcb is finished, then exits with status 0.
| The handler and the file name follow.
        .macro  play_wait_and_exit pcb
wait:
        btst    #0,(\pcb).l
        bne.s   done
        moveq   #0,%d0
        os9     F_SLEEP
        bra.s   wait
done:
        moveq   #0,%d1
        os9     F_EXIT

        audio_handler
film:   .asciz  "RT/film"
        .even
        .endm
