| Initialised data of the regs child: two long words that relocation
| moves by the module's and by the data area's address.
        .text
        .long   0x00000010
        .long   0x00000020
