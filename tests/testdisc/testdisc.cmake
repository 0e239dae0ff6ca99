# The test disc: a small CD-i image whose CMDS/cdi_kelm is the project's own
# 68000 program (cdi_kelm.s), with a child module and a data file. The
# end-to-end tests boot it with both programs, and tools/run.sh runs it when
# no disc image is given. Built by both builds into
#   <build>/discs/testdisc/testdisc.cue
# (SK_TEST_DISC); target disc_testdisc, part of the default build.
include(${CMAKE_SOURCE_DIR}/cmake/m68k.cmake)
include(${CMAKE_SOURCE_DIR}/cmake/disc_images.cmake)

set(SK_TEST_DISC_PROGRAMS cdi_kelm kelm_child)
set(testdisc_files)
set(testdisc_deps)
foreach(p ${SK_TEST_DISC_PROGRAMS})
  sk_m68k_binary(testdisc_${p} SOURCE ${CMAKE_CURRENT_LIST_DIR}/${p}.s)
  sk_os9_module(testdisc_${p} M68K testdisc_${p} MODULE_NAME ${p} DATA_SIZE 0x1000 STACK_SIZE 0x800)
  list(APPEND testdisc_files CMDS/${p}=${SK_MODULE_testdisc_${p}})
  list(APPEND testdisc_deps os9mod_testdisc_${p})
endforeach()
sk_disc_image(testdisc DESCRIPTION ${CMAKE_CURRENT_LIST_DIR}/testdisc.json
              FILES ${testdisc_files} DEPENDS ${testdisc_deps})
set(SK_TEST_DISC ${SK_DISC_testdisc})

# The picture its program draws, as the video reference model renders it
# (768 x 240 little-endian 0x00RRGGBB): the end-to-end tests compare the
# program's frame dump with it.
set(SK_TEST_PICTURE ${CMAKE_BINARY_DIR}/discs/testdisc/picture.frame)
add_custom_command(OUTPUT ${SK_TEST_PICTURE}
  COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tests/devices/video_model.py --picture ${SK_TEST_PICTURE}
  DEPENDS ${CMAKE_SOURCE_DIR}/tests/devices/video_model.py
  COMMENT "Video reference model: the test disc's picture")
add_custom_target(testdisc_all ALL DEPENDS disc_testdisc ${SK_TEST_PICTURE})
