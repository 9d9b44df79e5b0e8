# lanedash_add_library(<target> SOURCES <files>... [DEPS <targets>...]): a static library of the
# listed sources of the calling directory, with the repository root as include root.
function(lanedash_add_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# lanedash_add_test_program(<program>): one GoogleTest executable that the tests of several folders
# join (lanedash_add_test's PROGRAM), registered with ctest test by test. Under the sanitizers every
# executable carries its own instrumented copy of the libraries it links: folders that link the
# same libraries share one, so the game and the platform are linked once each, not once a folder.
function(lanedash_add_test_program program)
  add_executable(${program})
  target_link_libraries(${program} PRIVATE GTest::gtest_main)
  gtest_discover_tests(${program} DISCOVERY_TIMEOUT 60)
endfunction()

# lanedash_add_test(<target> SOURCES <files>... [LIBS <targets>...] [PROGRAM <program>]): the listed
# sources with the tests' helpers (tests/Support): a GoogleTest executable of their own, or with
# PROGRAM, a part of that program (an object library that keeps its own LIBS and definitions).
function(lanedash_add_test target)
  cmake_parse_arguments(ARG "" "PROGRAM" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "${target}: lanedash_add_test needs SOURCES")
  endif()
  if(ARG_PROGRAM)
    add_library(${target} OBJECT ${ARG_SOURCES})
    target_link_libraries(${ARG_PROGRAM} PRIVATE ${target})
  else()
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
  endif()
  target_link_libraries(${target} PUBLIC ${ARG_LIBS} lanedash_test_support GTest::gmock GTest::gtest)
  # Tests find the repository's content through LANEDASH_SOURCE_DIR; the test preset runs them on
  # SDL's offscreen video and dummy audio drivers.
  target_compile_definitions(${target} PRIVATE LANEDASH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# lanedash_add_e2e_test(<target> SOURCES <files>... [LIBS <targets>...]): a test that drives the
# built lanedash executable, whose path it reads from LANEDASH_EXECUTABLE.
function(lanedash_add_e2e_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  lanedash_add_test(${target} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
  target_compile_definitions(${target} PRIVATE LANEDASH_EXECUTABLE="$<TARGET_FILE:lanedash>")
  add_dependencies(${target} lanedash)
endfunction()

# Gives a program the allocator its hot paths are measured with (cmake/Dependencies.cmake).
function(lanedash_use_program_allocator program)
  if(TARGET PkgConfig::JEMALLOC)
    target_link_libraries(${program} PRIVATE PkgConfig::JEMALLOC)
  endif()
endfunction()
