# The update check end to end: a test build of the Windows program, never
# released, whose release service is a local HTTPS server of the test's own
# (tests/host/update_e2e.py) and whose hand-over to PowerShell is a recorder
# (update_stub_win32.cpp). The release constants come from a generated header
# with the test key; the program's own update files are compiled again with
# it and take the place of the ones in sorvu_core.
set(SK_UPDATE_TEST_PORT 47443 CACHE STRING "Port of the update test's local HTTPS server")
set(SK_UPDATE_TEST_DIR ${CMAKE_BINARY_DIR}/update_test)
add_custom_command(OUTPUT ${SK_UPDATE_TEST_DIR}/update_test_keys.h
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/host/make_update_fixtures.py
          --keys-header ${SK_UPDATE_TEST_DIR}/update_test_keys.h ${SK_UPDATE_TEST_PORT}
  DEPENDS ${CMAKE_SOURCE_DIR}/tests/host/make_update_fixtures.py ${CMAKE_SOURCE_DIR}/tests/host/update_test_key.pem
          ${CMAKE_SOURCE_DIR}/tools/release_sign.py)
add_executable(sorvu_kelm_update_test host/main.cpp host/update.cpp host/update_win32.cpp
               tests/host/update_stub_win32.cpp ${SK_UPDATE_TEST_DIR}/update_test_keys.h)
target_compile_definitions(sorvu_kelm_update_test PRIVATE
  SK_UPDATE_TEST_KEYS="${SK_UPDATE_TEST_DIR}/update_test_keys.h")
target_link_libraries(sorvu_kelm_update_test PRIVATE sorvu_core)
set_target_properties(sorvu_kelm_update_test PROPERTIES OUTPUT_NAME "SorvuKelmUpdateTest"
                      WIN32_EXECUTABLE TRUE)

add_test(NAME windows_update_e2e
         COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tests/host/update_e2e.py
                 --exe $<TARGET_FILE:sorvu_kelm_update_test> --runner ${CMAKE_CROSSCOMPILING_EMULATOR}
                 --disc ${SK_TEST_DISC} --port ${SK_UPDATE_TEST_PORT} --state ${SK_UPDATE_TEST_DIR}
                 --key ${CMAKE_SOURCE_DIR}/tests/host/update_test_key.pem)
set_tests_properties(windows_update_e2e PROPERTIES TIMEOUT 900)
