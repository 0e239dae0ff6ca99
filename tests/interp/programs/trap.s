| System calls from interpreted code. Linked at 0x150000.

        .text
        moveq   #5,%d0
        trap    #0
        .word   0x0028          | OS-9 function code
        moveq   #1,%d7          | 0x150006
        trap    #3
        .word   0x0010          | user-trap function code
        moveq   #2,%d6          | 0x15000C
        jmp     (%a5)
