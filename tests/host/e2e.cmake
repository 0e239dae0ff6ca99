# sk_add_e2e_tests(<prefix> <program> [<runner>])
# One test per case of tests/host/e2e.py: the program (run through the
# runner, e.g. wine, when given) boots the test disc SK_TEST_DISC (the wav
# case: the sound disc SK_SOUND_DISC; the film_wav case: the film disc
# SK_FILM_DISC; the intro cases: the intro discs SK_INTRO_DISC and
# SK_INTRO_NOMODULE_DISC, tests/intro/introdisc.cmake; the game case: the
# game's disc SK_GAME_DISC, the game intro cases: SK_GAME_INTRO_DISC and
# SK_GAME_INTRO_NOMODULE_DISC, the road cases: SK_GAME_ROAD_DISC and its
# scripts, tests/top_level/gamedisc.cmake). With a runner (the Windows program
# under wine) the windowed cases run too, each on a virtual X display.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(SK_E2E_CASES boot search not_headless no_image frames dumps runahead slots wav film_wav picture bad_cue
    bad_options intro intro_no_module game game_intro game_intro_no_module game_road)
set(SK_E2E_WINDOW_CASES window_size gdi_picture fullscreen pointer_keys d3d_blur d3d_aspects d3d_filters d3d_smoke
    d3d_fallback wave_out f2_held game_road_window)
# The native program, whose frame dumps the Windows program's must equal
# (game_road_window): tools/build.sh builds it first.
set(SK_NATIVE_PROGRAM ${CMAKE_SOURCE_DIR}/build/native/SorvuKelm CACHE FILEPATH "the native build's program")

# A test build of the Windows program, never released, whose Direct3D
# presenter can be told through SK_PRESENT_FAULT to fail its shader compile
# ("compile") or its first present ("present"). Its presenter is compiled
# again and takes the place of the one in sorvu_core.
if(WIN32)
  add_executable(sorvu_kelm_present_test host/main.cpp host/present/d3d_win32.cpp)
  target_compile_definitions(sorvu_kelm_present_test PRIVATE SK_PRESENT_FAULTS)
  target_link_libraries(sorvu_kelm_present_test PRIVATE sorvu_core)
  set_target_properties(sorvu_kelm_present_test PROPERTIES OUTPUT_NAME "SorvuKelmPresentTest"
                        WIN32_EXECUTABLE TRUE)
endif()

function(sk_add_e2e_tests prefix program)
  set(runner)
  set(cases ${SK_E2E_CASES})
  if(ARGC GREATER 2)
    set(runner --runner ${ARGV2} --present-test-exe $<TARGET_FILE:sorvu_kelm_present_test>
               --native-exe ${SK_NATIVE_PROGRAM})
    list(APPEND cases ${SK_E2E_WINDOW_CASES})
  endif()
  foreach(c ${cases})
    add_test(NAME ${prefix}_e2e_${c}
             COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tests/host/e2e.py
                     --exe ${program} ${runner} --disc ${SK_TEST_DISC} --sound-disc ${SK_SOUND_DISC}
                     --film-disc ${SK_FILM_DISC} --intro-disc ${SK_INTRO_DISC}
                     --intro-nomodule-disc ${SK_INTRO_NOMODULE_DISC} --game-disc ${SK_GAME_DISC}
                     --game-intro-disc ${SK_GAME_INTRO_DISC} --game-intro-nomodule-disc ${SK_GAME_INTRO_NOMODULE_DISC}
                     --game-road-disc ${SK_GAME_ROAD_DISC}
                     --game-road-script ${CMAKE_SOURCE_DIR}/tests/top_level/discs/game_road_script.txt
                     --game-road-menu-script ${CMAKE_SOURCE_DIR}/tests/top_level/discs/game_road_menu_script.txt
                     --picture ${SK_TEST_PICTURE} ${c})
    set_tests_properties(${prefix}_e2e_${c} PROPERTIES TIMEOUT 600)
    # A windowed case waits for wine's server to end and starts its own on
    # its display: these run one at a time, after the others.
    if(c IN_LIST SK_E2E_WINDOW_CASES)
      set_tests_properties(${prefix}_e2e_${c} PROPERTIES LABELS windowed)
    endif()
  endforeach()
endfunction()
