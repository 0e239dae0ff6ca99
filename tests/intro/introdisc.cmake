# The intro discs: the intro's disc (discs/intro.py: the player's module
# file and its real-time file) with the intro's parent (m68k/parent.s) as
# CMDS/cdi_kelm, standing in for the game's start-up that forks the player.
# Its code lies past the translated range, so the program interprets it and
# runs the player as translated code. The second disc's parent forks the
# player with a module name that no module has. The end-to-end tests of both
# builds run the program on them. Built into <build>/discs/introdisc/ and
# <build>/discs/introdisc_nomodule/ (SK_INTRO_DISC, SK_INTRO_NOMODULE_DISC).
include(${CMAKE_SOURCE_DIR}/cmake/m68k.cmake)
include(${CMAKE_SOURCE_DIR}/cmake/disc_images.cmake)

foreach(v introdisc introdisc_nomodule)
  set(defines PAD=0x20400)
  if(v STREQUAL "introdisc_nomodule")
    list(APPEND defines NO_MODULE=1)
  endif()
  sk_m68k_binary(${v} SOURCE ${CMAKE_CURRENT_LIST_DIR}/m68k/parent.s DEFINES ${defines})
  sk_os9_module(${v} M68K ${v} MODULE_NAME cdi_kelm ENTRY 0x20400 DATA_SIZE 0x100 STACK_SIZE 0x400)
  sk_disc_image(${v} DESCRIPTION ${CMAKE_CURRENT_LIST_DIR}/discs/intro.py
                FILES CMDS/cdi_kelm=${SK_MODULE_${v}}
                DEPENDS os9mod_${v} ${CMAKE_CURRENT_LIST_DIR}/bumper_module.py)
endforeach()
set(SK_INTRO_DISC ${SK_DISC_introdisc})
set(SK_INTRO_NOMODULE_DISC ${SK_DISC_introdisc_nomodule})
add_custom_target(introdisc_all ALL DEPENDS disc_introdisc disc_introdisc_nomodule)
