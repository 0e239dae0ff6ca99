| The sound disc's program: plays one known sound map (8-bit mono ADPCM at
| 37.8 kHz, 40 groups whose bytes follow a fixed pattern), waits for its
| end signal, sleeps two seconds and exits with status 0. The end-to-end
| test records it with --wav and checks the recording against its own
| reference decoder.
        .equ    F_EXIT, 0x06
        .equ    F_SLEEP, 0x0A
        .equ    F_ICPT, 0x09
        .equ    F_RTE, 0x1E
        .equ    I_OPEN, 0x84
        .equ    I_SETSTT, 0x8E
        .equ    SS_SM, 0x3B
        .equ    GROUPS, 40

        .macro  os9 code
        trap    #0
        .word   \code
        .endm

        .text
start:
        lea     handler(%pc),%a0
        os9     F_ICPT
        lea     name(%pc),%a0
        moveq   #3,%d0
        os9     I_OPEN
        bcs     fail
        move.w  %d0,%d7

        moveq   #0x10,%d3               | SM_Creat: coding, groups
        moveq   #GROUPS,%d4
        move.w  %d7,%d0
        move.w  #SS_SM,%d1
        moveq   #0,%d2
        os9     I_SETSTT
        bcs     fail
        move.l  %d0,%d6

        | Byte k of the buffer is (k x 37 + 11) mod 256.
        move.w  #GROUPS*128-1,%d5
        moveq   #11,%d4
fill:   move.b  %d4,(%a0)+
        add.b   #37,%d4
        dbra    %d5,fill

        lea     -4(%a7),%a7             | status block on the stack: signal 0x60
        move.l  #0x60,(%a7)
        movea.l %a7,%a0
        move.l  %d6,%d3
        move.w  %d7,%d0
        move.w  #SS_SM,%d1
        moveq   #1,%d2
        os9     I_SETSTT
        bcs     fail
wait:   btst    #0,1(%a7)
        bne.s   done
        moveq   #0,%d0
        os9     F_SLEEP
        bra.s   wait
done:   move.l  #200,%d0
        os9     F_SLEEP
        moveq   #0,%d1
        os9     F_EXIT
fail:   moveq   #1,%d1
        os9     F_EXIT

handler:
        os9     F_RTE

name:   .asciz  "/audio"
        .even
