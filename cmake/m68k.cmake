# Assembling the project's own 68000 test programs with GNU as for m68k
# (Debian package binutils-m68k-linux-gnu).
#
# sk_m68k_binary(<name> SOURCE <file.s> [BASE <address>] [INCLUDE <dir>]
#                [DEFINES <symbol>=<value>...])
#   assembles <file.s> for the 68000, links it at BASE (default 0) and writes
#   the raw code to ${CMAKE_CURRENT_BINARY_DIR}/m68k/<name>.bin. A custom
#   target m68k_<name> builds it; add it as a dependency of the test that
#   reads the file. .include looks in INCLUDE (default: the calling folder);
#   DEFINES become --defsym symbols (one source assembled several ways).

find_program(SK_M68K_AS m68k-linux-gnu-as REQUIRED)
find_program(SK_M68K_LD m68k-linux-gnu-ld REQUIRED)
find_program(SK_M68K_OBJCOPY m68k-linux-gnu-objcopy REQUIRED)

function(sk_m68k_binary name)
  cmake_parse_arguments(M "" "SOURCE;BASE;INCLUDE" "DEFINES" ${ARGN})
  if(NOT M_BASE)
    set(M_BASE 0)
  endif()
  if(NOT M_INCLUDE)
    set(M_INCLUDE ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(defsyms)
  foreach(d ${M_DEFINES})
    list(APPEND defsyms --defsym ${d})
  endforeach()
  get_filename_component(src ${M_SOURCE} ABSOLUTE)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/m68k)
  add_custom_command(
    OUTPUT ${dir}/${name}.o ${dir}/${name}.bin  # the object first: the depfile names it
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${SK_M68K_AS} -m68000 -I${M_INCLUDE} ${defsyms} --MD ${dir}/${name}.d -o ${dir}/${name}.o ${src}
    COMMAND ${SK_M68K_LD} -Ttext=${M_BASE} -e 0 --no-warn-rwx-segments -o ${dir}/${name}.elf ${dir}/${name}.o
    COMMAND ${SK_M68K_OBJCOPY} -O binary -j .text ${dir}/${name}.elf ${dir}/${name}.bin
    DEPENDS ${src}
    DEPFILE ${dir}/${name}.d  # the files it includes
    COMMENT "m68k: ${name}.bin"
    VERBATIM)
  add_custom_target(m68k_${name} DEPENDS ${dir}/${name}.bin)
endfunction()
