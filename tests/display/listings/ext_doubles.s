| Doubles for the driver extension on the binding bench: the real driver's
| SetStat and GetStat, the game queue's tail writer and a record's busy
| fallback, a head writer, an item hit test and two record sources. Each
| of the first five appends a 24-byte entry to the log whose end pointer is at
| LOG_END: u16 tag, u16 D1, u16 D2, u16 0, then four longs (below).
        .set    BASE, 0x138000
        .include "../guest/listings/bench.i"

        .set    LOG_END, 0x215FF0       | u32: where the next entry goes
        .set    FAIL_FN, 0x215FF4       | u16: the driver fails this function (D2.w)
        .set    WRITER_D0, 0x215FF8     | u32: the writer's answer
        .set    DRIVER_D0, 0x215FEC     | u32: D0 the driver answers
        .set    POLL_D1, 0x215FE8       | u32: D1 the GetStat answers (the pointer position)
        .set    SOURCE_NEXT, 0x215FE0   | u32: the record source's next record
        .set    SOURCE_LEFT, 0x215FE4   | u32: records it has left

        | Entry: tag, D1.w, D2.w, 0, then D3, D4, D0, A0.
        .macro  log tag, l1, l2, l3, l4
        move.l  %a1,-(%sp)
        movea.l LOG_END,%a1
        move.w  #\tag,(%a1)+
        move.w  %d1,(%a1)+
        move.w  %d2,(%a1)+
        clr.w   (%a1)+
        move.l  \l1,(%a1)+
        move.l  \l2,(%a1)+
        move.l  \l3,(%a1)+
        move.l  \l4,(%a1)+
        move.l  %a1,LOG_END
        movea.l (%sp)+,%a1
        .endm

        at 0x138000                     | driver SetStat: tag 'S', D3, D4, D0, A0
        log     0x5300, %d3, %d4, %d0, %a0
        bra.s   answer
        skip_to 0x138040
        at 0x138040                     | driver GetStat: tag 'G'
        log     0x4700, %d3, %d4, %d0, %a0
        move.l  POLL_D1,%d1
answer: cmp.w   FAIL_FN,%d2
        beq.s   failed
        move.l  DRIVER_D0,%d0
        rts
failed: move.w  #246,%d1
        ori.b   #1,%ccr
        rts
        skip_to 0x138100
        at 0x138100                     | tail writer: tag 'W', code, routine, data, A6
        log     0x5700, %d0, %d1, 8(%sp), %a6
        move.l  WRITER_D0,%d0
        rts
        skip_to 0x138180
        at 0x138180                     | fallback: tag 'F', D0, D1, 0, A6
        log     0x4600, %d0, %d1, #0, %a6
        rts
        skip_to 0x1381C0
        at 0x1381C0                     | head writer: tag 'V', code, routine, data, A6
        log     0x5600, %d0, %d1, 8(%sp), %a6
        move.l  WRITER_D0,%d0
        rts
        skip_to 0x138200
        at 0x138200                     | item hit test: tag 'H', data, x, y, A6; hit when the data is not 0
        log     0x4800, %d0, %d1, 8(%sp), %a6
        tst.l   %d0
        rts
        skip_to 0x138240
        at 0x138240                     | record source: the next record of the pool, Z set when none is left
        move.l  SOURCE_LEFT,%d0
        beq.s   src_none
        subq.l  #1,SOURCE_LEFT
        move.l  SOURCE_NEXT,%d0
        addi.l  #26,SOURCE_NEXT
        tst.l   %d0
src_none:
        rts
        skip_to 0x138280
        at 0x138280                     | a record source that answers an address with Z set
        move.l  #0x215E00,%d0
        ori.b   #4,%ccr
        rts
