# The sound disc: a CD-i image whose CMDS/cdi_kelm (sounddisc.s) plays one
# known sound map and exits. The end-to-end tests of both builds record it
# with --wav. Built into <build>/discs/sounddisc/sounddisc.cue
# (SK_SOUND_DISC); target disc_sounddisc, part of the default build.
include(${CMAKE_SOURCE_DIR}/cmake/m68k.cmake)
include(${CMAKE_SOURCE_DIR}/cmake/disc_images.cmake)

sk_m68k_binary(sounddisc SOURCE ${CMAKE_CURRENT_LIST_DIR}/sounddisc.s)
sk_os9_module(sounddisc M68K sounddisc MODULE_NAME cdi_kelm DATA_SIZE 0x100 STACK_SIZE 0x800)
sk_disc_image(sounddisc DESCRIPTION ${CMAKE_CURRENT_LIST_DIR}/sounddisc.json
              FILES CMDS/cdi_kelm=${SK_MODULE_sounddisc} DEPENDS os9mod_sounddisc)
set(SK_SOUND_DISC ${SK_DISC_sounddisc})
add_custom_target(sounddisc_all ALL DEPENDS disc_sounddisc)
