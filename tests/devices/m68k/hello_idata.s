| Initialised data for the hello module: two long words that the
| relocation table names (module address, then data-area address) and a
| text.
        .text
        .long   0x00000010
        .long   0x00000020
        .ascii  "idata"
        .byte   0
