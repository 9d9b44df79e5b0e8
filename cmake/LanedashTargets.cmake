# lanedash_add_library(<target> SOURCES <files>... [DEPS <targets>...]): a static library of the
# listed sources of the calling directory, with the repository root as include root.
function(lanedash_add_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# lanedash_add_test(<target> SOURCES <files>... [LIBS <targets>...]): a GoogleTest executable of
# the listed sources with the tests' helpers (tests/Support), registered with ctest test by test.
function(lanedash_add_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "${target}: lanedash_add_test needs SOURCES")
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} lanedash_test_support GTest::gmock GTest::gtest_main)
  # Tests find the repository's content through LANEDASH_SOURCE_DIR; the test preset runs them on
  # SDL's offscreen video and dummy audio drivers.
  target_compile_definitions(${target} PRIVATE LANEDASH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()

# lanedash_add_e2e_test(<target> SOURCES <files>... [LIBS <targets>...]): a test that drives the
# built lanedash executable, whose path it reads from LANEDASH_EXECUTABLE.
function(lanedash_add_e2e_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  lanedash_add_test(${target} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
  target_compile_definitions(${target} PRIVATE LANEDASH_EXECUTABLE="$<TARGET_FILE:lanedash>")
  add_dependencies(${target} lanedash)
endfunction()
