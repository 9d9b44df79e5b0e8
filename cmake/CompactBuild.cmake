# LANEDASH_COMPACT (the dev preset): a sanitized debug build that a small machine can hold, and
# whose test programs start quickly. Under AddressSanitizer and UndefinedBehaviorSanitizer every
# instrumented global and check site holds pointers: a position-independent executable carries
# more relocations than code (the game: 55 MB of them beside 17 MB of code), and the loader writes
# every page they point from before main; full debug information is a third of every object.
#   -g1             line tables and function names only: sanitizer and debugger stack traces
#                   still name file:line; locals and types are left out
#   no PIE          executables at a fixed address: no relocations to store or to apply, so a
#                   test's process starts in half the time
#   thin archives   a library lists its objects instead of holding a second copy
option(LANEDASH_COMPACT "Smaller debug information, executables without relocations, thin archives" OFF)
if(NOT LANEDASH_COMPACT)
  return()
endif()
add_compile_options(-g1)
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
include(CheckPIESupported)
check_pie_supported()
foreach(language C CXX)
  set(CMAKE_${language}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${language}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()
