// Plane buffer set-up: the PlaneBuffer record of one video plane, its image
// and line-table memory (from the typed allocator, or from the video driver
// with format bit 8) and the plane's default display-control words.
//
// The set-up keeps its PlaneSetupRequest (24 bytes) and three arrays of five
// longs (block sizes, memory types, addresses) in its own frame:
//   A5 - 24 request, A5 - 44 sizes, A5 - 64 types, A5 - 84 addresses.
#include "guest/display/library_records.h"
#include "guest/main_data_area.h"

constexpr s32 SETUP_REQUEST = -24, SETUP_SIZES = -44, SETUP_TYPES = -64, SETUP_ADDRESSES = -84;

static inline u32 format_coding(u32 format) { return format & PF_CODING; }

// func_118568: set up a buffer. D0 = plane, D1 = PlaneFormat, stack: width,
// height, minimum image size, minimum second-image size. The PlaneBuffer, or
// 0. Coding 9 always lies on plane B. D2 = the block index.
#define FUNC_118568_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x118568, 12, ESTIMATED)  /* frame, save D2-D3; the request; coding not 9 -> 0x11859A */ \
    BLOCK(0x118592, 2, CHOSEN)      /* plane not 0 -> 0x11859A */ \
    BLOCK(0x118596, 1, CHOSEN)      /* plane = 1 */ \
    BLOCK(0x11859A, 3, CHOSEN)      /* sizes: call 0x11864C */ \
    ENTRY(0x1185A6, 2, CHOSEN)      /* not -1 -> 0x1185B0 */ \
    BLOCK(0x1185AC, 2, CHOSEN)      /* D0 = 0; -> 0x118608 */ \
    BLOCK(0x1185B0, 9, CHOSEN)      /* memory types of the five blocks; D2 = 0 */ \
    ENTRY(0x1185D0, 3, CHOSEN)      /* size not 0 -> 0x1185E0 */ \
    BLOCK(0x1185D8, 2, CHOSEN)      /* address = 0; -> 0x1185F4 */ \
    BLOCK(0x1185E0, 3, CHOSEN)      /* allocate: call 0x11BA88 */ \
    ENTRY(0x1185EA, 3, CHOSEN)      /* keep the address; not 0 -> 0x1185F4 */ \
    BLOCK(0x1185F0, 2, CHOSEN)      /* D0 = 0; -> 0x118608 */ \
    BLOCK(0x1185F4, 3, CHOSEN)      /* next block; more -> 0x1185D0 */ \
    BLOCK(0x1185FC, 3, CHOSEN)      /* the record: call 0x11872E */ \
    ENTRY(0x118608, 3, CHOSEN)      /* restore, unlink, return */
GUEST_FUNCTION(func_118568, FUNC_118568_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_118568_BLOCKS);
AT(0x118568)
    link(A5, -84);
    movem_push_l(A7, reglist("d2-d3"));
    mem_write32(A5 + SETUP_REQUEST + PSR_PLANE, D0);
    mem_write32(A5 + SETUP_REQUEST + PSR_FORMAT, D1);
    mem_write32(A5 + SETUP_REQUEST + PSR_WIDTH, sext_w(mem_read32(A5 + 8)));
    mem_write32(A5 + SETUP_REQUEST + PSR_HEIGHT, sext_w(mem_read32(A5 + 12)));
    mem_write32(A5 + SETUP_REQUEST + PSR_MIN_SIZE, mem_read32(A5 + 16));
    mem_write32(A5 + SETUP_REQUEST + PSR_MIN_SIZE_2, mem_read32(A5 + 20));
    cmp_l(format_coding(D1), 9);
    if (cc_ne()) GOTO(0x11859A);
AT(0x118592)
    test_l(D0);
    if (cc_ne()) GOTO(0x11859A);
AT(0x118596)
    mem_write32(A5 + SETUP_REQUEST + PSR_PLANE, 1);
AT(0x11859A)
    D0 = A5 + SETUP_REQUEST;
    D1 = A5 + SETUP_SIZES;
    CALL(func_11864c, 0x1185A6);
AT(0x1185A6)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x1185B0);
AT(0x1185AC)
    D0 = 0;
    GOTO(0x118608);
AT(0x1185B0)
    D0 = mem_read32(A5 + SETUP_REQUEST + PSR_PLANE);
    D1 = mem_read32(A6 + DATA_PLANE_MEMORY_TYPE + 4 * D0);
    D3 = mem_read32(A6 + DATA_PLANE_MEMORY_TYPE + 4 * (D0 ^ 1));
    mem_write32(A5 + SETUP_TYPES + 0, D1);
    mem_write32(A5 + SETUP_TYPES + 4, D1);
    mem_write32(A5 + SETUP_TYPES + 8, D3);
    mem_write32(A5 + SETUP_TYPES + 12, D1);
    mem_write32(A5 + SETUP_TYPES + 16, D3);
    D2 = 0;
AT(0x1185D0)
    D0 = mem_read32(A5 + SETUP_SIZES + 4 * D2);
    test_l(D0);
    if (cc_ne()) GOTO(0x1185E0);
AT(0x1185D8)
    mem_write32(A5 + SETUP_ADDRESSES + 4 * D2, 0);
    GOTO(0x1185F4);
AT(0x1185E0)
    D1 = mem_read32(A5 + SETUP_TYPES + 4 * D2);
    CALL(func_11ba88, 0x1185EA);
AT(0x1185EA)
    mem_write32(A5 + SETUP_ADDRESSES + 4 * D2, D0);
    test_l(D0);
    if (cc_ne()) GOTO(0x1185F4);
AT(0x1185F0)
    D0 = 0;
    GOTO(0x118608);
AT(0x1185F4)
    D2 += 1;
    cmp_l(D2, PLANE_BLOCKS);
    if (cc_lt()) LOOP(0x1185D0);
AT(0x1185FC)
    D0 = A5 + SETUP_REQUEST;
    D1 = A5 + SETUP_ADDRESSES;
    CALL(func_11872e, 0x118608);
AT(0x118608)
    movem_pop_l(A7, reglist("d2-d3"));
    unlk(A5);
    RTS();
}

// func_11864c: block sizes. D0 = PlaneSetupRequest, D1 = five u32 sizes:
// the record (116), image, second image, line table, second line table.
// 0, or -1 with errno 0x2A01. The geometry runs on a scratch record in the
// frame (A5 - 116). A2 = request, A3 = sizes.
#define FUNC_11864C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11864C, 4, ESTIMATED)  /* frame, save A2-A3; request 0 -> 0x11865E */ \
    BLOCK(0x11865A, 2, CHOSEN)     /* sizes not 0 -> 0x11866A */ \
    BLOCK(0x11865E, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1; -> 0x118728 */ \
    BLOCK(0x11866A, 7, CHOSEN)     /* {116, 0, 0, 0, 0}; driver memory -> 0x118724 */ \
    BLOCK(0x11868A, 3, CHOSEN)     /* geometry on the scratch record: call 0x1188DE */ \
    ENTRY(0x118696, 4, CHOSEN)     /* image sizes; coding 6 -> 0x118724 */ \
    BLOCK(0x1186A6, 2, CHOSEN)     /* coding 7 -> 0x118724 */ \
    BLOCK(0x1186AC, 4, CHOSEN)     /* line table = 4 x lines; coding not 9 -> 0x1186C6 */ \
    BLOCK(0x1186C0, 2, CHOSEN)     /* second table = the same; -> 0x118724 */ \
    BLOCK(0x1186C6, 2, CHOSEN)     /* coding not 11 -> 0x118724 */ \
    BLOCK(0x1186CC, 3, CHOSEN)     /* second table = the same; line mode not 0xC0 -> 0x118724 */ \
    BLOCK(0x1186DA, 1, CHOSEN)     /* doubled */ \
    BLOCK(0x118724, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x118728, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11864c, FUNC_11864C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11864C_BLOCKS);
AT(0x11864C)
    link(A5, -static_cast<s32>(PLANE_BUFFER_SIZE));
    movem_push_l(A7, reglist("a2-a3"));
    A2 = D0;
    A3 = D1;
    test_l(D0);
    if (cc_eq()) GOTO(0x11865E);
AT(0x11865A)
    test_l(D1);
    if (cc_ne()) GOTO(0x11866A);
AT(0x11865E)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0xFFFFFFFF;
    GOTO(0x118728);
AT(0x11866A)
    mem_write32(A3 + 0, PLANE_BUFFER_SIZE);
    for (u32 i = 1; i < PLANE_BLOCKS; i++) mem_write32(A3 + 4 * i, 0);
    if (mem_read32(A2 + PSR_FORMAT) & PF_DRIVER_MEMORY) GOTO(0x118724);
AT(0x11868A)
    D0 = A5 - PLANE_BUFFER_SIZE;
    D1 = A2;
    CALL(func_1188de, 0x118696);
AT(0x118696)
    mem_write32(A3 + 4, mem_read32(A5 - PLANE_BUFFER_SIZE + PB_IMAGE_SIZE));
    mem_write32(A3 + 8, mem_read32(A5 - PLANE_BUFFER_SIZE + PB_IMAGE_2_SIZE));
    D0 = format_coding(mem_read32(A2 + PSR_FORMAT));
    cmp_l(D0, 6);
    if (cc_eq()) GOTO(0x118724);
AT(0x1186A6)
    cmp_l(D0, 7);
    if (cc_eq()) GOTO(0x118724);
AT(0x1186AC)
    D1 = sext_w(mem_read16(A5 - PLANE_BUFFER_SIZE + PB_LINES)) << 2;
    mem_write32(A3 + 12, D1);
    cmp_l(D0, 9);
    if (cc_ne()) GOTO(0x1186C6);
AT(0x1186C0)
    mem_write32(A3 + 16, D1);
    GOTO(0x118724);
AT(0x1186C6)
    cmp_l(D0, 11);
    if (cc_ne()) GOTO(0x118724);
AT(0x1186CC)
    mem_write32(A3 + 16, D1);
    if ((mem_read32(A2 + PSR_FORMAT) & PF_LINE_MODE) != PF_LINE_MODE_DOUBLE) GOTO(0x118724);
AT(0x1186DA)
    mem_write32(A3 + 16, D1 << 1);
AT(0x118724)
    D0 = 0;
AT(0x118728)
    movem_pop_l(A7, reglist("a2-a3"));
    unlk(A5);
    RTS();
}

// func_11872e: initialise the record. D0 = PlaneSetupRequest, D1 = the five
// block addresses (block 0 the record). The PlaneBuffer, or 0 with errno.
// A2 = request, A3 = addresses, A4 = record, D2 = coding, D3 = plane.
#define FUNC_11872E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11872E, 4, ESTIMATED)  /* frame, save D2-D3/A2-A4; request 0 -> 0x118748 */ \
    BLOCK(0x11873C, 2, CHOSEN)     /* addresses 0 -> 0x118748 */ \
    BLOCK(0x118740, 3, CHOSEN)     /* A4 = block 0; not 0 -> 0x118754 */ \
    BLOCK(0x118748, 3, CHOSEN)     /* errno = 0x2A01, D0 = 0; -> 0x1189F6 */ \
    BLOCK(0x118754, 4, CHOSEN)     /* clear 116 bytes: call 0x11BDF8 */ \
    ENTRY(0x118762, 4, CHOSEN)     /* D2 = coding, D3 = plane; coding not 5 -> 0x118786 */ \
    BLOCK(0x118772, 2, CHOSEN)     /* plane not 1 -> 0x118786 */ \
    BLOCK(0x118778, 3, CHOSEN)     /* errno = 0x2B1F, D0 = 0; -> 0x1189F6 */ \
    BLOCK(0x118786, 3, CHOSEN)     /* geometry: call 0x1188DE */ \
    ENTRY(0x118790, 12, CHOSEN)    /* plane, format, rectangle, 63, 8, no words; coding 8 -> 0x1187D0 */ \
    BLOCK(0x1187C8, 2, CHOSEN)     /* coding not 11 -> 0x1187E8 */ \
    BLOCK(0x1187D0, 3, CHOSEN)     /* DYUV start; plane A -> 0x1187E0 */ \
    BLOCK(0x1187DA, 2, CHOSEN)     /* plane B: 0xCB108080; -> 0x118806 */ \
    BLOCK(0x1187E0, 2, CHOSEN)     /* plane A: 0xCA108080; -> 0x118806 */ \
    BLOCK(0x1187E8, 2, CHOSEN)     /* coding 9 -> 0x118806 */ \
    BLOCK(0x1187EE, 2, CHOSEN)     /* plane A -> 0x1187FC */ \
    BLOCK(0x1187F2, 3, CHOSEN)     /* 0xC6000000, 0xC9000000; -> 0x118806 */ \
    BLOCK(0x1187FC, 2, CHOSEN)     /* 0xC4000000, 0xC7000000 */ \
    BLOCK(0x118806, 3, CHOSEN)     /* mosaic A; plane A -> 0x118814 */ \
    BLOCK(0x118810, 1, CHOSEN)     /* mosaic B */ \
    BLOCK(0x118814, 3, CHOSEN)     /* display parameters; not 4 bits -> 0x118824 */ \
    BLOCK(0x11881E, 1, CHOSEN)     /* | 0x100 */ \
    BLOCK(0x118824, 2, CHOSEN)     /* coding 6 -> 0x118830 */ \
    BLOCK(0x11882A, 2, CHOSEN)     /* coding not 7 -> 0x118834 */ \
    BLOCK(0x118830, 1, CHOSEN)     /* | 2 */ \
    BLOCK(0x118834, 2, CHOSEN)     /* not transparent -> 0x11886A */ \
    BLOCK(0x11883C, 2, CHOSEN)     /* coding not 9 -> 0x11884A */ \
    BLOCK(0x118842, 2, CHOSEN)     /* mode 2; -> 0x11886A */ \
    BLOCK(0x11884A, 3, CHOSEN)     /* coding below 3 or above 7 -> 0x11886A */ \
    BLOCK(0x118864, 1, CHOSEN)     /* mode 1 */ \
    BLOCK(0x11886A, 3, CHOSEN)     /* library memory -> 0x118880 */ \
    BLOCK(0x118874, 2, CHOSEN)     /* driver memory: call 0x1189FE */ \
    ENTRY(0x11887C, 1, CHOSEN)     /* -> 0x11888A */ \
    BLOCK(0x118880, 2, CHOSEN)     /* library memory: call 0x118ABC */ \
    ENTRY(0x11888A, 2, CHOSEN)     /* not -1 -> 0x118894 */ \
    BLOCK(0x118890, 2, CHOSEN)     /* D0 = 0; -> 0x1189F6 */ \
    BLOCK(0x118894, 1, CHOSEN)     /* D0 = the record */ \
    BLOCK(0x1189F6, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11872e, FUNC_11872E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11872E_BLOCKS);
AT(0x11872E)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3/a2-a4"));
    A2 = D0;
    A3 = D1;
    test_l(D0);
    if (cc_eq()) GOTO(0x118748);
AT(0x11873C)
    test_l(D1);
    if (cc_eq()) GOTO(0x118748);
AT(0x118740)
    A4 = mem_read32(A3);
    test_l(A4);
    if (cc_ne()) GOTO(0x118754);
AT(0x118748)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0;
    GOTO(0x1189F6);
AT(0x118754)
    push32(PLANE_BUFFER_SIZE);
    D1 = 0;
    D0 = A4;
    CALL(func_11bdf8, 0x118762);
AT(0x118762)
    A7 += 4;
    D2 = format_coding(mem_read32(A2 + PSR_FORMAT));
    D3 = mem_read32(A2 + PSR_PLANE);
    cmp_l(D2, 5);
    if (cc_ne()) GOTO(0x118786);
AT(0x118772)
    cmp_l(D3, 1);
    if (cc_ne()) GOTO(0x118786);
AT(0x118778)
    guest_set_errno(DISPLAY_PLANE_B_REFUSED);
    D0 = 0;
    GOTO(0x1189F6);
AT(0x118786)
    D0 = A4;
    D1 = A2;
    CALL(func_1188de, 0x118790);
AT(0x118790)
    mem_write16(A4 + PB_PLANE, D3);
    mem_write16(A4 + PB_FORMAT, mem_read32(A2 + PSR_FORMAT));
    mem_write16(A4 + PB_BOTTOM, mem_read16(A4 + PB_HEIGHT) - 1);
    mem_write16(A4 + PB_RIGHT, mem_read32(A2 + PSR_WIDTH) - 1);
    mem_write16(A4 + PB_CONTRIBUTION, 63);
    mem_write16(A4 + PB_TRANSPARENCY, 8);
    mem_write32(A4 + PB_TRANSPARENT, 0xFFFFFFFF);
    mem_write32(A4 + PB_MASK, 0xFFFFFFFF);
    mem_write32(A4 + PB_DYUV, 0xFFFFFFFF);
    cmp_l(D2, 8);
    if (cc_eq()) GOTO(0x1187D0);
AT(0x1187C8)
    cmp_l(D2, 11);
    if (cc_ne()) GOTO(0x1187E8);
AT(0x1187D0)
    test_l(D3);
    if (cc_eq()) GOTO(0x1187E0);
AT(0x1187DA)
    mem_write32(A4 + PB_DYUV, 0xCB108080);
    GOTO(0x118806);
AT(0x1187E0)
    mem_write32(A4 + PB_DYUV, 0xCA108080);
    GOTO(0x118806);
AT(0x1187E8)
    cmp_l(D2, 9);
    if (cc_eq()) GOTO(0x118806);
AT(0x1187EE)
    test_l(D3);
    if (cc_eq()) GOTO(0x1187FC);
AT(0x1187F2)
    mem_write32(A4 + PB_TRANSPARENT, 0xC6000000);
    mem_write32(A4 + PB_MASK, 0xC9000000);
    GOTO(0x118806);
AT(0x1187FC)
    mem_write32(A4 + PB_TRANSPARENT, 0xC4000000);
    mem_write32(A4 + PB_MASK, 0xC7000000);
AT(0x118806)
    mem_write32(A4 + PB_MOSAIC, 0xD9800001);
    test_l(D3);
    if (cc_eq()) GOTO(0x118814);
AT(0x118810)
    mem_write32(A4 + PB_MOSAIC, 0xDA800001);
AT(0x118814)
    mem_write32(A4 + PB_PARAMETERS, 0x78000400);
    cmp_w(mem_read16(A4 + PB_BITS), 4);
    if (cc_ne()) GOTO(0x118824);
AT(0x11881E)
    mem_write32(A4 + PB_PARAMETERS, mem_read32(A4 + PB_PARAMETERS) | 0x100);
AT(0x118824)
    cmp_l(D2, 6);
    if (cc_eq()) GOTO(0x118830);
AT(0x11882A)
    cmp_l(D2, 7);
    if (cc_ne()) GOTO(0x118834);
AT(0x118830)
    mem_write32(A4 + PB_PARAMETERS, mem_read32(A4 + PB_PARAMETERS) | 2);
AT(0x118834)
    if (!(mem_read32(A2 + PSR_FORMAT) & PF_TRANSPARENT)) GOTO(0x11886A);
AT(0x11883C)
    cmp_l(D2, 9);
    if (cc_ne()) GOTO(0x11884A);
AT(0x118842)
    mem_write16(A4 + PB_TRANSPARENCY, 2);
    GOTO(0x11886A);
AT(0x11884A)
    if (D2 < 3 || D2 > 7) GOTO(0x11886A);
AT(0x118864)
    mem_write16(A4 + PB_TRANSPARENCY, 1);
AT(0x11886A)
    D0 = A4;
    D1 = A3;
    if (!(mem_read32(A2 + PSR_FORMAT) & PF_DRIVER_MEMORY)) GOTO(0x118880);
AT(0x118874)
    CALL(func_1189fe, 0x11887C);
AT(0x11887C)
    GOTO(0x11888A);
AT(0x118880)
    CALL(func_118abc, 0x11888A);
AT(0x11888A)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x118894);
AT(0x118890)
    D0 = 0;
    GOTO(0x1189F6);
AT(0x118894)
    D0 = A4;
AT(0x1189F6)
    movem_pop_l(A7, reglist("d2-d3/a2-a4"));
    unlk(A5);
    RTS();
}

// func_1188de: geometry. D0 = record to fill, D1 = PlaneSetupRequest. Sizes,
// bits per pixel, requested size, lines, bytes per line (a multiple of 4) and
// the image sizes raised to what the lines need. Always 0; a null argument
// sets errno 0x2A01 and writes nothing. A0 = record, A1 = request, D2 =
// coding, D3 = lines, D4 = bytes per line.
#define FUNC_1188DE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1188DE, 4, ESTIMATED)  /* frame, save D2-D4; record 0 -> 0x1188F0 */ \
    BLOCK(0x1188EA, 2, CHOSEN)     /* request not 0 -> 0x1188F8 */ \
    BLOCK(0x1188F0, 2, CHOSEN)     /* errno = 0x2A01; -> 0x1189A2 */ \
    BLOCK(0x1188F8, 6, CHOSEN)     /* minimum sizes, D2 = coding, 8 bits; coding 3 -> 0x118916 */ \
    BLOCK(0x118910, 2, CHOSEN)     /* coding not 6 -> 0x11891C */ \
    BLOCK(0x118916, 1, CHOSEN)     /* 4 bits; -> 0x118926 */ \
    BLOCK(0x11891C, 2, CHOSEN)     /* coding not 9 -> 0x118926 */ \
    BLOCK(0x118922, 1, CHOSEN)     /* 16 bits */ \
    BLOCK(0x118926, 4, CHOSEN)     /* width, height; coding 6 -> 0x1189A2 */ \
    BLOCK(0x118936, 2, CHOSEN)     /* coding 7 -> 0x1189A2 */ \
    BLOCK(0x11893C, 3, CHOSEN)     /* D3 = height; one line each -> 0x11894C */ \
    BLOCK(0x118946, 3, CHOSEN)     /* D3 = (height + 1) >> 1 */ \
    BLOCK(0x11894C, 4, CHOSEN)     /* lines; D4 = width; 4 bits -> 0x11895E */ \
    BLOCK(0x118958, 2, CHOSEN)     /* full width -> 0x118962 */ \
    BLOCK(0x11895E, 2, CHOSEN)     /* D4 = (width + 1) / 2 */ \
    BLOCK(0x118962, 5, CHOSEN)     /* round up to 4; size = D4 x D3; not above the image size -> 0x118974 */ \
    BLOCK(0x118970, 1, CHOSEN)     /* image size = size */ \
    BLOCK(0x118974, 2, CHOSEN)     /* coding 9 -> 0x11898E */ \
    BLOCK(0x11897A, 2, CHOSEN)     /* coding not 11 -> 0x1189A2 */ \
    BLOCK(0x118980, 2, CHOSEN)     /* no second image -> 0x1189A2 */ \
    BLOCK(0x118986, 2, CHOSEN)     /* line mode not 0xC0 -> 0x11898E */ \
    BLOCK(0x11898C, 1, CHOSEN)     /* doubled */ \
    BLOCK(0x11898E, 2, CHOSEN)     /* not above the second size -> 0x1189A2 */ \
    BLOCK(0x118994, 1, CHOSEN)     /* second size = size */ \
    BLOCK(0x1189A2, 4, CHOSEN)     /* D0 = 0; restore, unlink, return */
GUEST_FUNCTION(func_1188de, FUNC_1188DE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1188DE_BLOCKS);
AT(0x1188DE)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d4"));
    A0 = D0;
    A1 = D1;
    test_l(D0);
    if (cc_eq()) GOTO(0x1188F0);
AT(0x1188EA)
    test_l(D1);
    if (cc_ne()) GOTO(0x1188F8);
AT(0x1188F0)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    GOTO(0x1189A2);
AT(0x1188F8)
    mem_write32(A0 + PB_IMAGE_SIZE, mem_read32(A1 + PSR_MIN_SIZE));
    mem_write32(A0 + PB_IMAGE_2_SIZE, mem_read32(A1 + PSR_MIN_SIZE_2));
    D2 = format_coding(mem_read32(A1 + PSR_FORMAT));
    mem_write16(A0 + PB_BITS, 8);
    cmp_l(D2, 3);
    if (cc_eq()) GOTO(0x118916);
AT(0x118910)
    cmp_l(D2, 6);
    if (cc_ne()) GOTO(0x11891C);
AT(0x118916)
    mem_write16(A0 + PB_BITS, 4);
    GOTO(0x118926);
AT(0x11891C)
    cmp_l(D2, 9);
    if (cc_ne()) GOTO(0x118926);
AT(0x118922)
    mem_write16(A0 + PB_BITS, 16);
AT(0x118926)
    mem_write16(A0 + PB_WIDTH, mem_read32(A1 + PSR_WIDTH));
    mem_write16(A0 + PB_HEIGHT, mem_read32(A1 + PSR_HEIGHT));
    cmp_l(D2, 6);
    if (cc_eq()) GOTO(0x1189A2);
AT(0x118936)
    cmp_l(D2, 7);
    if (cc_eq()) GOTO(0x1189A2);
AT(0x11893C)
    D3 = mem_read32(A1 + PSR_HEIGHT);
    if ((mem_read32(A1 + PSR_FORMAT) & PF_LINE_MODE) == PF_LINE_MODE_ONE) GOTO(0x11894C);
AT(0x118946)
    D3 = asr_l(D3 + 1, 1);
AT(0x11894C)
    mem_write16(A0 + PB_LINES, D3);
    mem_write16(A0 + PB_LINES_COPY, D3);
    D4 = mem_read32(A1 + PSR_WIDTH);
    if (mem_read16(A0 + PB_BITS) == 4) GOTO(0x11895E);
AT(0x118958)
    if (mem_read32(A1 + PSR_FORMAT) & PF_FULL_WIDTH) GOTO(0x118962);
AT(0x11895E)
    D4 = asr_l(D4 + 1, 1);
AT(0x118962)
    D4 = (D4 + 3) & 0xFFFC;
    mem_write16(A0 + PB_LINE_BYTES, D4);
    D0 = static_cast<u32>(static_cast<s32>(static_cast<s16>(D4)) * static_cast<s32>(static_cast<s16>(D3)));
    D1 = D0;
    cmp_l(D0, mem_read32(A0 + PB_IMAGE_SIZE));
    if (cc_le()) GOTO(0x118974);
AT(0x118970)
    mem_write32(A0 + PB_IMAGE_SIZE, D0);
AT(0x118974)
    cmp_l(D2, 9);
    if (cc_eq()) GOTO(0x11898E);
AT(0x11897A)
    cmp_l(D2, 11);
    if (cc_ne()) GOTO(0x1189A2);
AT(0x118980)
    if (!(mem_read32(A1 + PSR_FORMAT) & PF_SECOND_IMAGE)) GOTO(0x1189A2);
AT(0x118986)
    if ((mem_read32(A1 + PSR_FORMAT) & PF_LINE_MODE) != PF_LINE_MODE_DOUBLE) GOTO(0x11898E);
AT(0x11898C)
    D1 = D0 << 1;
AT(0x11898E)
    cmp_l(D1, mem_read32(A0 + PB_IMAGE_2_SIZE));
    if (cc_le()) GOTO(0x1189A2);
AT(0x118994)
    mem_write32(A0 + PB_IMAGE_2_SIZE, D1);
AT(0x1189A2)
    D0 = 0;
    movem_pop_l(A7, reglist("d2-d4"));
    unlk(A5);
    RTS();
}

// func_1189fe: driver memory. D0 = PlaneBuffer, D1 = block addresses. Asks
// the video device (I$SetStt 0x51 function 0) for the buffer's memory and
// copies six fields of the PlaneDriverDescriptor it answers in A0. 0, or -1.
#define FUNC_1189FE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1189FE, 4, ESTIMATED)  /* frame, save A2; buffer 0 -> 0x118A10 */ \
    BLOCK(0x118A0C, 2, CHOSEN)     /* addresses not 0 -> 0x118A1C */ \
    BLOCK(0x118A10, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1; -> 0x118AB4 */ \
    BLOCK(0x118A1C, 9, CHOSEN)     /* mode, width, height, sizes: call 0x11C2F6 */ \
    ENTRY(0x118A4A, 2, CHOSEN)     /* drop the arguments; descriptor -> 0x118A56 */ \
    BLOCK(0x118A50, 2, CHOSEN)     /* D0 = -1; -> 0x118AB4 */ \
    BLOCK(0x118A56, 8, CHOSEN)     /* +44 and the six fields, D0 = 0 */ \
    BLOCK(0x118AB4, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_1189fe, FUNC_1189FE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1189FE_BLOCKS);
AT(0x1189FE)
    link(A5, 0);
    movem_push_l(A7, reglist("a2"));
    A2 = D0;
    test_l(D0);
    if (cc_eq()) GOTO(0x118A10);
AT(0x118A0C)
    test_l(D1);
    if (cc_ne()) GOTO(0x118A1C);
AT(0x118A10)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0xFFFFFFFF;
    GOTO(0x118AB4);
AT(0x118A1C)
    push32(mem_read32(A2 + PB_IMAGE_2_SIZE));
    push32(mem_read32(A2 + PB_IMAGE_SIZE));
    push32(mem_read16(A2 + PB_HEIGHT));
    push32(mem_read16(A2 + PB_WIDTH));
    push32(mem_read16(A2 + PB_FORMAT) & 0x800F);
    D1 = mem_read16(A2 + PB_PLANE);
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11c2f6, 0x118A4A);
AT(0x118A4A)
    A7 += 20;
    test_l(D0);
    if (cc_ne()) GOTO(0x118A56);
AT(0x118A50)
    D0 = 0xFFFFFFFF;
    GOTO(0x118AB4);
AT(0x118A56)
    A0 = D0;
    mem_write32(A2 + PB_DRIVER, A0);
    mem_write32(A2 + PB_LINE_TABLE, mem_read32(A0 + PDD_LINE_TABLE));
    mem_write32(A2 + PB_LINE_TABLE_2, mem_read32(A0 + PDD_LINE_TABLE_2));
    mem_write32(A2 + PB_IMAGE, mem_read32(A0 + PDD_IMAGE));
    mem_write32(A2 + PB_IMAGE_2, mem_read32(A0 + PDD_IMAGE_2));
    mem_write32(A2 + PB_IMAGE_SIZE, mem_read32(A0 + PDD_IMAGE_SIZE));
    mem_write32(A2 + PB_IMAGE_2_SIZE, mem_read32(A0 + PDD_IMAGE_2_SIZE));
    D0 = 0;
AT(0x118AB4)
    movem_pop_l(A7, reglist("a2"));
    unlk(A5);
    RTS();
}

// func_118abc: library memory. D0 = PlaneBuffer, D1 = block addresses. Takes
// the image and table addresses and fills the line tables. 0, or -1 with
// errno 0x2A01. A2 = buffer, A3 = addresses; for coding 11 D3 = the lines,
// and without format bit 12 D4 = the second table, D5 = the second image and
// D6 = its entries, filled with the second image's address at the end.
#define FUNC_118ABC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x118ABC, 5, ESTIMATED)  /* frame, save D2-D6/A2-A3, D4 = 0; buffer 0 -> 0x118AD2 */ \
    BLOCK(0x118ACE, 2, CHOSEN)     /* addresses not 0 -> 0x118ADE */ \
    BLOCK(0x118AD2, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1; -> 0x118B96 */ \
    BLOCK(0x118ADE, 5, CHOSEN)     /* the four addresses; a table -> 0x118AF2 */ \
    BLOCK(0x118AEE, 2, CHOSEN)     /* D0 = 0; -> 0x118B96 */ \
    BLOCK(0x118AF2, 2, CHOSEN)     /* D2 = coding; not 11 -> 0x118B3A */ \
    BLOCK(0x118AF8, 2, CHOSEN)     /* D3 = lines; line mode not 0xC0 -> 0x118B04 */ \
    BLOCK(0x118B00, 1, CHOSEN)     /* lines doubled */ \
    BLOCK(0x118B04, 2, CHOSEN)     /* no second image -> 0x118B18 */ \
    BLOCK(0x118B0A, 3, CHOSEN)     /* fill table 1: call 0x118B9E */ \
    ENTRY(0x118B14, 1, CHOSEN)     /* -> 0x118B24 */ \
    BLOCK(0x118B18, 3, CHOSEN)     /* note table 1, image 2, lines */ \
    BLOCK(0x118B24, 1, CHOSEN)     /* lines restored */ \
    BLOCK(0x118B3A, 3, CHOSEN)     /* fill table 0: call 0x118B9E */ \
    ENTRY(0x118B44, 2, CHOSEN)     /* coding not 9 -> 0x118B56 */ \
    BLOCK(0x118B4A, 3, CHOSEN)     /* fill table 1: call 0x118B9E */ \
    ENTRY(0x118B56, 2, CHOSEN)     /* no noted table -> 0x118B92 */ \
    BLOCK(0x118B5A, 2, CHOSEN)     /* A0 = the table; no entries -> 0x118B92 */ \
    ENTRY(0x118B84, 3, CHOSEN)     /* entry = image 2; more -> 0x118B84 */ \
    BLOCK(0x118B92, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x118B96, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_118abc, FUNC_118ABC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_118ABC_BLOCKS);
AT(0x118ABC)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d6/a2-a3"));
    D4 = 0;
    A2 = D0;
    A3 = D1;
    test_l(D0);
    if (cc_eq()) GOTO(0x118AD2);
AT(0x118ACE)
    test_l(D1);
    if (cc_ne()) GOTO(0x118ADE);
AT(0x118AD2)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0xFFFFFFFF;
    GOTO(0x118B96);
AT(0x118ADE)
    mem_write32(A2 + PB_IMAGE, mem_read32(A3 + 4));
    mem_write32(A2 + PB_IMAGE_2, mem_read32(A3 + 8));
    mem_write32(A2 + PB_LINE_TABLE, mem_read32(A3 + 12));
    mem_write32(A2 + PB_LINE_TABLE_2, mem_read32(A3 + 16));
    test_l(mem_read32(A2 + PB_LINE_TABLE) | mem_read32(A2 + PB_LINE_TABLE_2));
    if (cc_ne()) GOTO(0x118AF2);
AT(0x118AEE)
    D0 = 0;
    GOTO(0x118B96);
AT(0x118AF2)
    D2 = format_coding(mem_read16(A2 + PB_FORMAT));
    cmp_l(D2, 11);
    if (cc_ne()) GOTO(0x118B3A);
AT(0x118AF8)
    D3 = mem_read16(A2 + PB_LINES);
    if ((mem_read16(A2 + PB_FORMAT) & PF_LINE_MODE) != PF_LINE_MODE_DOUBLE) GOTO(0x118B04);
AT(0x118B00)
    mem_write16(A2 + PB_LINES, D3 << 1);
AT(0x118B04)
    if (!(mem_read16(A2 + PB_FORMAT) & PF_SECOND_IMAGE)) GOTO(0x118B18);
AT(0x118B0A)
    D0 = A2;
    D1 = 1;
    CALL(func_118b9e, 0x118B14);
AT(0x118B14)
    GOTO(0x118B24);
AT(0x118B18)
    D4 = mem_read32(A2 + PB_LINE_TABLE_2);
    D5 = mem_read32(A2 + PB_IMAGE_2);
    D6 = sext_w(mem_read16(A2 + PB_LINES));
AT(0x118B24)
    mem_write16(A2 + PB_LINES, D3);
AT(0x118B3A)
    D0 = A2;
    D1 = 0;
    CALL(func_118b9e, 0x118B44);
AT(0x118B44)
    cmp_l(D2, 9);
    if (cc_ne()) GOTO(0x118B56);
AT(0x118B4A)
    D0 = A2;
    D1 = 1;
    CALL(func_118b9e, 0x118B56);
AT(0x118B56)
    test_l(D4);
    if (cc_eq()) GOTO(0x118B92);
AT(0x118B5A)
    A0 = D4;
    test_l(D6);
    if (cc_le()) GOTO(0x118B92);
AT(0x118B84)
    mem_write32(A0, D5);
    A0 += 4;
    D6 = sub_l(D6, 1);
    if (cc_gt()) LOOP(0x118B84);
AT(0x118B92)
    D0 = 0;
AT(0x118B96)
    movem_pop_l(A7, reglist("d2-d6/a2-a3"));
    unlk(A5);
    RTS();
}

// func_118b9e: fill a line table. D0 = PlaneBuffer, D1 = 0 for the first
// table and image, else the second. Entry i := image + i x bytes per line;
// with format bit 15 even entries run through the first half of the image
// and odd ones through the second half (image + image size / 2). 0, or -1
// with errno 0x2A01. A0 = the next entry, D1 = the first-half line, D2 = the
// second-half line, D3 = entries left, D4 = bytes per line.
#define FUNC_118B9E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x118B9E, 4, ESTIMATED)  /* frame, save D2-D4; buffer not 0 -> 0x118BB4 */ \
    BLOCK(0x118BA8, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1; -> 0x118C16 */ \
    BLOCK(0x118BB4, 3, CHOSEN)     /* A1 = buffer; the second table -> 0x118BC4 */ \
    BLOCK(0x118BBA, 2, CHOSEN)     /* table 0, image 0; -> 0x118BCA */ \
    BLOCK(0x118BC4, 2, CHOSEN)     /* table 1, image 1 */ \
    BLOCK(0x118BCA, 3, CHOSEN)     /* either 0 -> 0x118C14 */ \
    BLOCK(0x118BD2, 6, CHOSEN)     /* D3 = lines, D4 = step, D2 = second half; none -> 0x118C14 */ \
    BLOCK(0x118BE6, 2, CHOSEN)     /* interleaved -> 0x118BF8 */ \
    ENTRY(0x118BEC, 4, CHOSEN)     /* entry = D1, D1 += step; more -> 0x118BEC */ \
    BLOCK(0x118BF6, 1, CHOSEN)     /* -> 0x118C14 */ \
    ENTRY(0x118BF8, 4, CHOSEN)     /* entry = D1, D1 += step; none left -> 0x118C14 */ \
    BLOCK(0x118C06, 4, CHOSEN)     /* entry = D2, D2 += step; more -> 0x118BF8 */ \
    BLOCK(0x118C14, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x118C16, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_118b9e, FUNC_118B9E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_118B9E_BLOCKS);
AT(0x118B9E)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d4"));
    test_l(D0);
    if (cc_ne()) GOTO(0x118BB4);
AT(0x118BA8)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0xFFFFFFFF;
    GOTO(0x118C16);
AT(0x118BB4)
    A1 = D0;
    test_l(D1);
    if (cc_ne()) GOTO(0x118BC4);
AT(0x118BBA)
    A0 = mem_read32(A1 + PB_LINE_TABLE);
    D1 = mem_read32(A1 + PB_IMAGE);
    GOTO(0x118BCA);
AT(0x118BC4)
    A0 = mem_read32(A1 + PB_LINE_TABLE_2);
    D1 = mem_read32(A1 + PB_IMAGE_2);
AT(0x118BCA)
    if (A0 == 0 || D1 == 0) GOTO(0x118C14);
AT(0x118BD2)
    D3 = sext_w(mem_read16(A1 + PB_LINES));
    D4 = sext_w(mem_read16(A1 + PB_LINE_BYTES));
    D2 = D1 + asr_l(mem_read32(A1 + PB_IMAGE_SIZE), 1);
    test_l(D3);
    if (cc_le()) GOTO(0x118C14);
AT(0x118BE6)
    if (mem_read16(A1 + PB_FORMAT) & PF_INTERLEAVED) GOTO(0x118BF8);
AT(0x118BEC)
    mem_write32(A0, D1);
    A0 += 4;
    D1 += D4;
    D3 = sub_l(D3, 1);
    if (cc_gt()) LOOP(0x118BEC);
AT(0x118BF6)
    GOTO(0x118C14);
AT(0x118BF8)
    mem_write32(A0, D1);
    A0 += 4;
    D1 += D4;
    D3 = sub_l(D3, 1);
    if (cc_le()) GOTO(0x118C14);
AT(0x118C06)
    mem_write32(A0, D2);
    A0 += 4;
    D2 += D4;
    D3 = sub_l(D3, 1);
    if (cc_gt()) LOOP(0x118BF8);
AT(0x118C14)
    D0 = 0;
AT(0x118C16)
    movem_pop_l(A7, reglist("d2-d4"));
    unlk(A5);
    RTS();
}
