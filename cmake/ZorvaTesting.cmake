# zorva_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [DEFINES NAME="value" ...])
# Builds one GoogleTest executable and registers its cases with CTest. Tests find the source tree
# through ZORVA_SOURCE_DIR; DEFINES may use generator expressions (e.g. $<TARGET_FILE:zorva>).
function(zorva_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;DEFINES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ZORVA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ${T_DEFINES})
  # The app's language follows the desktop locale: tests run under an English one, whatever the
  # developer's desktop speaks, and ask for another where they test it.
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy" ENVIRONMENT_MODIFICATION "LC_ALL=set:C.UTF-8"
    DISCOVERY_TIMEOUT 60)
endfunction()

# zorva_add_test_support(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# A static library of helpers that several test executables share (servers, fixtures, pictures),
# compiled once and linked where used.
function(zorva_add_test_support name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${T_SOURCES})
  target_link_libraries(${name} PUBLIC ${T_LIBS} GTest::gtest)
  target_compile_definitions(${name} PRIVATE ZORVA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()
