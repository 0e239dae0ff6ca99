| What every reading of translated routines shares: `at` marks a block's
| address (the assembly stops when a block is not there), `fin` closes a
| routine (so reading_blocks.py can count every block's instructions),
| `skip_to` fills a gap with NOPs, `dbra_w` is DBRA with its displacement
| written out (as assembled, DBRA's size is only known after relaxation, and
| the block checks need it at once). The reading sets BASE, the address it
| is linked at, and the label `origin` at its first byte before including
| this file.
        .macro  at addr
        .ifne   (. - origin) - (\addr - BASE)
        .error  "a block is not at its address: \addr"
        .endif
at_\addr:
        .endm
        .macro  fin
fin_\@:
        .endm
        .macro  dbra_w reg, target
        .word   0x51C8 + \reg
        .word   \target - .
        .endm
        .macro  skip_to addr
        .fill   ((\addr - BASE) - (. - origin)) / 2, 2, 0x4E71
        .endm
