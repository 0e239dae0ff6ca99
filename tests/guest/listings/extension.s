| A driver extension for the install binding: its init counts its runs in
| the long at INITS (in the bench's room) and succeeds; its other entries
| return at once. The entry table comes first: the module's execution
| offset points at it.
        .equ    INITS, 0x131800
        .text
table:  .word   init-table, done-table, done-table, done-table
init:   addq.l  #1,(INITS).l
done:   rts
