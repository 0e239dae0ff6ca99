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
  sk_os9_module(testdisc_${p} M68K testdisc_${p} MODULE_NAME ${p} DATA_SIZE 0x200 STACK_SIZE 0x800)
  list(APPEND testdisc_files CMDS/${p}=${SK_MODULE_testdisc_${p}})
  list(APPEND testdisc_deps os9mod_testdisc_${p})
endforeach()
sk_disc_image(testdisc DESCRIPTION ${CMAKE_CURRENT_LIST_DIR}/testdisc.json
              FILES ${testdisc_files} DEPENDS ${testdisc_deps})
set(SK_TEST_DISC ${SK_DISC_testdisc})
add_custom_target(testdisc_all ALL DEPENDS disc_testdisc)
