# The film disc: a CD-i image whose CMDS/cdi_kelm (filmdisc.s) plays the
# interleaved file RT/film (video on channel 0, XA audio on channel 1 sent to
# the decoder) again and again. The end-to-end tests record its audio with
# --wav, and bench_host runs the whole machine on it. Built into
# <build>/discs/filmdisc/filmdisc.cue (SK_FILM_DISC); target disc_filmdisc.
include(${CMAKE_SOURCE_DIR}/cmake/m68k.cmake)
include(${CMAKE_SOURCE_DIR}/cmake/disc_images.cmake)

sk_m68k_binary(filmdisc SOURCE ${CMAKE_CURRENT_LIST_DIR}/filmdisc.s)
sk_os9_module(filmdisc M68K filmdisc MODULE_NAME cdi_kelm DATA_SIZE 0x8000 STACK_SIZE 0x800)
sk_disc_image(filmdisc DESCRIPTION ${CMAKE_CURRENT_LIST_DIR}/filmdisc.json
              FILES CMDS/cdi_kelm=${SK_MODULE_filmdisc} DEPENDS os9mod_filmdisc)
set(SK_FILM_DISC ${SK_DISC_filmdisc})
add_custom_target(filmdisc_all ALL DEPENDS disc_filmdisc)
