# The game's discs (discs/game.py): the main module with its initialised
# data, the display services, the intro's file (a stand-in player) and every
# file the top level reads; the second without one sound file. The game's
# runs from its start-up (game_run_test.cpp) and the end-to-end case "game"
# of both builds boot them. Built into <build>/discs/game/ and
# <build>/discs/game_nosound/ (SK_GAME_DISC, SK_GAME_NOSOUND_DISC).
include(${CMAKE_SOURCE_DIR}/cmake/disc_images.cmake)

set(game_disc_deps ${CMAKE_SOURCE_DIR}/guest/main_data_area.h ${CMAKE_SOURCE_DIR}/tests/guest/discs/sound_files.py
    ${CMAKE_SOURCE_DIR}/tests/display/discs/display_services.py ${CMAKE_SOURCE_DIR}/tests/intro/bumper_module.py)
sk_disc_image(game DESCRIPTION ${CMAKE_CURRENT_LIST_DIR}/discs/game.py DEPENDS ${game_disc_deps})
sk_disc_image(game_nosound DESCRIPTION ${CMAKE_CURRENT_LIST_DIR}/discs/game_nosound.py
              DEPENDS ${CMAKE_CURRENT_LIST_DIR}/discs/game.py ${game_disc_deps})
set(SK_GAME_DISC ${SK_DISC_game})
set(SK_GAME_NOSOUND_DISC ${SK_DISC_game_nosound})
add_custom_target(gamedisc_all ALL DEPENDS disc_game disc_game_nosound)
