| Shared by the listings of the binding bench: each listing is assembled at
| the guest address of its first instruction (BASE), and every site that the
| translation names is written as `at 0x......`, which stops the assembly
| unless the site falls exactly at that address and defines the label
| L0x...... for the branches to it.

        .macro  at addr
        .ifne   (. - origin) - (\addr - BASE)
        .error  "a site is not at its address: \addr"
        .endif
L\addr:
        .endm

| Padding up to the next listed routine (code of other routines lies there).
        .macro  skip_to addr
        .space  (\addr - BASE) - (. - origin)
        .endm

        .set    ERRNO, -32756           | errno: data-area offset 0x000C from A6
        .text
origin:
