# Test disc images and OS-9 modules, made at build time by the project's own
# tools (tools/os9_module.py, tools/cdi_master.py; see tools/README.md). No
# image is kept in the repository: every test that needs a disc builds it.
#
# sk_os9_module(<name> (M68K <m68k name> | CODE <file>)
#               [MODULE_NAME <text>] [ENTRY <n>] [TYPE_LANG <n>] [ATTR_REV <n>]
#               [DATA_SIZE <n>] [STACK_SIZE <n>] [IDATA <file>] [IDATA_OFFSET <n>]
#               [RELOC_MODULE <offset>...] [RELOC_DATA <offset>...])
#   wraps raw 68000 code into an OS-9 program module written to
#   ${CMAKE_CURRENT_BINARY_DIR}/modules/<name>. M68K takes the code of
#   sk_m68k_binary(<m68k name> ...) from the same folder. MODULE_NAME defaults
#   to <name>. Custom target: os9mod_<name>. Sets SK_MODULE_<name> to the
#   module file's path in the caller's scope.
#
# sk_disc_image(<name> DESCRIPTION <file.json|file.py>
#               [FILES <disc path>=<host file>...] [DEPENDS <target or file>...])
#   masters a disc from a description into
#   ${CMAKE_CURRENT_BINARY_DIR}/discs/<name>/<name>.cue plus its .bin track
#   files. FILES puts host files (modules, data) on the disc as form-1 files,
#   replacing description entries of the same path. Custom target:
#   disc_<name>. Sets SK_DISC_<name> to the .cue path in the caller's scope.
#
# Example:
#   sk_m68k_binary(hello SOURCE m68k/hello.s)
#   sk_os9_module(hello M68K hello DATA_SIZE 0x100 STACK_SIZE 0x400)
#   sk_disc_image(game DESCRIPTION discs/game.json
#                 FILES CMDS/cdi_kelm=${SK_MODULE_hello} DEPENDS os9mod_hello)
#   add_dependencies(my_test disc_game)

find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(SK_OS9_MODULE_TOOL ${CMAKE_SOURCE_DIR}/tools/os9_module.py)
set(SK_CDI_MASTER_TOOL ${CMAKE_SOURCE_DIR}/tools/cdi_master.py)

function(sk_os9_module name)
  cmake_parse_arguments(M "" "M68K;CODE;MODULE_NAME;ENTRY;TYPE_LANG;ATTR_REV;DATA_SIZE;STACK_SIZE;IDATA;IDATA_OFFSET"
                        "RELOC_MODULE;RELOC_DATA" ${ARGN})
  set(deps ${SK_OS9_MODULE_TOOL})
  # Values are tested with DEFINED or against "": a plain if() would take a
  # value such as 0 or "off" (an offset, a module name) for false.
  if(DEFINED M_M68K)
    set(code ${CMAKE_CURRENT_BINARY_DIR}/m68k/${M_M68K}.bin)
    list(APPEND deps ${code} m68k_${M_M68K})
  elseif(DEFINED M_CODE)
    get_filename_component(code ${M_CODE} ABSOLUTE)
    list(APPEND deps ${code})
  else()
    message(FATAL_ERROR "sk_os9_module(${name}): M68K or CODE is required")
  endif()
  if(NOT DEFINED M_MODULE_NAME)
    set(M_MODULE_NAME ${name})
  endif()
  set(args --code ${code} --name ${M_MODULE_NAME})
  foreach(opt ENTRY TYPE_LANG ATTR_REV DATA_SIZE STACK_SIZE IDATA_OFFSET)
    if(DEFINED M_${opt})
      string(TOLOWER ${opt} flag)
      string(REPLACE "_" "-" flag ${flag})
      list(APPEND args --${flag} ${M_${opt}})
    endif()
  endforeach()
  if(DEFINED M_IDATA)
    get_filename_component(idata ${M_IDATA} ABSOLUTE)
    list(APPEND args --idata ${idata})
    list(APPEND deps ${idata})
  endif()
  if(NOT "${M_RELOC_MODULE}" STREQUAL "")
    string(REPLACE ";" "," offsets "${M_RELOC_MODULE}")
    list(APPEND args --reloc-module ${offsets})
  endif()
  if(NOT "${M_RELOC_DATA}" STREQUAL "")
    string(REPLACE ";" "," offsets "${M_RELOC_DATA}")
    list(APPEND args --reloc-data ${offsets})
  endif()

  set(out ${CMAKE_CURRENT_BINARY_DIR}/modules/${name})
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/modules
    COMMAND ${Python3_EXECUTABLE} ${SK_OS9_MODULE_TOOL} -o ${out} ${args}
    DEPENDS ${deps}
    COMMENT "OS-9 module: ${name}"
    VERBATIM)
  add_custom_target(os9mod_${name} DEPENDS ${out})
  set(SK_MODULE_${name} ${out} PARENT_SCOPE)
endfunction()

function(sk_disc_image name)
  cmake_parse_arguments(D "" "DESCRIPTION" "FILES;DEPENDS" ${ARGN})
  if(NOT DEFINED D_DESCRIPTION)
    message(FATAL_ERROR "sk_disc_image(${name}): DESCRIPTION is required")
  endif()
  get_filename_component(desc ${D_DESCRIPTION} ABSOLUTE)
  set(deps ${desc} ${SK_CDI_MASTER_TOOL} ${SK_OS9_MODULE_TOOL} ${D_DEPENDS})
  set(args)
  foreach(f ${D_FILES})
    list(APPEND args --file ${f})
    string(REGEX REPLACE "^[^=]*=" "" host ${f})
    list(APPEND deps ${host})
  endforeach()

  set(dir ${CMAKE_CURRENT_BINARY_DIR}/discs/${name})
  add_custom_command(
    OUTPUT ${dir}/${name}.cue
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${dir}
    COMMAND ${Python3_EXECUTABLE} ${SK_CDI_MASTER_TOOL} ${desc} -o ${dir} -n ${name} ${args}
    DEPENDS ${deps}
    COMMENT "CD-i disc image: ${name}"
    VERBATIM)
  add_custom_target(disc_${name} DEPENDS ${dir}/${name}.cue)
  set(SK_DISC_${name} ${dir}/${name}.cue PARENT_SCOPE)
endfunction()
