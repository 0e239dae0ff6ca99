| A small OS-9 program for the disc tests: it exits with status 0. The
| tests only check that its bytes arrive on the disc inside a module.
        .text
start:
        lea     message(%pc),%a0
        moveq   #0,%d1
        trap    #0
        .word   0x0006          | F$Exit
message:
        .ascii  "hello from the disc"
        .byte   0
        .even
