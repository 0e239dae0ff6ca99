| Initialised data of the trap handler: moved by the module's and by the
| data area's address.
        .text
        .long   0x00000100
        .long   0x00000200
