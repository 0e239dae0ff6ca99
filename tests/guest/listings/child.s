| A child process for the wait binding: it exits at once with status 0x1234.
        .text
start:
        move.l  #0x00AB1234,%d1
        trap    #0
        .word   0x06                    | F$Exit
