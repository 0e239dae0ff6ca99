# The game's discs (discs/game.py): the main module with its initialised
# data, the display services, the intro's file (a stand-in player) and every
# file the top level reads; the second without one sound file. The game's
# runs from its start-up (game_run_test.cpp) and the end-to-end case "game"
# of both builds boot them. Built into <build>/discs/game/ and
# <build>/discs/game_nosound/ (SK_GAME_DISC, SK_GAME_NOSOUND_DISC). The road's
# disc (discs/game_road.py) carries everything the game reads on its road from
# the start-up to the high-score table (SK_GAME_ROAD_DISC); its compiled
# sprites are assembled by GNU as for m68k (discs/m68k_code.py), the object
# system's module image written by tests/objects/object_images.py.
# The game's intro discs carry the intro player's own file and real-time
# file (discs/game_intro.py), the second with an argument that names no
# module: the intro's runs in the whole machine (tests/intro/machine_test.cpp)
# and the end-to-end cases "game_intro" and "game_intro_no_module" boot them
# (SK_GAME_INTRO_DISC, SK_GAME_INTRO_NOMODULE_DISC).
include(${CMAKE_SOURCE_DIR}/cmake/disc_images.cmake)

set(game_disc_deps ${CMAKE_SOURCE_DIR}/guest/main_data_area.h ${CMAKE_SOURCE_DIR}/tests/guest/discs/sound_files.py
    ${CMAKE_SOURCE_DIR}/tests/display/discs/display_services.py ${CMAKE_SOURCE_DIR}/tests/intro/bumper_module.py)
sk_disc_image(game DESCRIPTION ${CMAKE_CURRENT_LIST_DIR}/discs/game.py DEPENDS ${game_disc_deps})
sk_disc_image(game_nosound DESCRIPTION ${CMAKE_CURRENT_LIST_DIR}/discs/game_nosound.py
              DEPENDS ${CMAKE_CURRENT_LIST_DIR}/discs/game.py ${game_disc_deps})
set(intro_disc_deps ${CMAKE_CURRENT_LIST_DIR}/discs/game.py ${CMAKE_SOURCE_DIR}/tests/intro/discs/intro.py
    ${game_disc_deps})
sk_disc_image(game_road DESCRIPTION ${CMAKE_CURRENT_LIST_DIR}/discs/game_road.py
              DEPENDS ${CMAKE_CURRENT_LIST_DIR}/discs/game_intro.py ${CMAKE_CURRENT_LIST_DIR}/discs/font5x7.py
                      ${CMAKE_CURRENT_LIST_DIR}/discs/m68k_code.py ${CMAKE_SOURCE_DIR}/tests/objects/object_images.py
                      ${CMAKE_SOURCE_DIR}/tests/objects/sprite_encoder.py ${intro_disc_deps})
sk_disc_image(game_intro DESCRIPTION ${CMAKE_CURRENT_LIST_DIR}/discs/game_intro.py DEPENDS ${intro_disc_deps})
sk_disc_image(game_intro_nomodule DESCRIPTION ${CMAKE_CURRENT_LIST_DIR}/discs/game_intro_nomodule.py
              DEPENDS ${CMAKE_CURRENT_LIST_DIR}/discs/game_intro.py ${intro_disc_deps})
set(SK_GAME_DISC ${SK_DISC_game})
set(SK_GAME_NOSOUND_DISC ${SK_DISC_game_nosound})
set(SK_GAME_ROAD_DISC ${SK_DISC_game_road})
set(SK_GAME_INTRO_DISC ${SK_DISC_game_intro})
set(SK_GAME_INTRO_NOMODULE_DISC ${SK_DISC_game_intro_nomodule})
add_custom_target(gamedisc_all ALL DEPENDS disc_game disc_game_nosound disc_game_road disc_game_intro
                  disc_game_intro_nomodule)
