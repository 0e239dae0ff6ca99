| A child process for the event bindings: it links the event "benchev",
| pulses it with 0x77 (the first waiter whose range holds it) and exits.
        .text
start:
        lea     name(%pc),%a0
        moveq   #0,%d1                  | Ev$Link
        trap    #0
        .word   0x53
        move.l  #0x77,%d2
        moveq   #9,%d1                  | Ev$Pulse
        trap    #0
        .word   0x53
        moveq   #0,%d1
        trap    #0
        .word   0x06                    | F$Exit
name:   .asciz  "benchev"
