| Interpreted code that calls translated code, which calls interpreted code
| again. Linked at 0x150000 (guest heap, outside the translated range).
| The test's translated function at 0x100500 runs `inner` through
| cpu_call_guest (a nested interp_run) and then returns as the test tells it.

        .text
start:  moveq   #1,%d1
        jsr     0x100500        | translated
        moveq   #2,%d2          | only when the callee came back to us
        jmp     0x100600        | translated: interp_run hands it back

        .org    0x100
inner:  moveq   #3,%d3          | 0x150100, interpreted inside the callee
        rts
