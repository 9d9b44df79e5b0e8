# Every dependency is a Debian package installed by scripts/setup.
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
# The leaderboard service's own: Boost.Beast (header-only, from libboost-dev) is its HTTP front,
# hiredis its Redis client, zlib gzips the web page it serves. The game links none of them.
find_package(Boost 1.74 REQUIRED)
pkg_check_modules(HIREDIS REQUIRED IMPORTED_TARGET hiredis)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
# jemalloc is the native programs' allocator: a run builds and drops hundreds of small objects with
# every level part, which glibc's allocator spends a third of a spawn on. The sanitizers bring
# their own allocator, so those builds keep the system's.
if(NOT LANEDASH_SANITIZE AND NOT EMSCRIPTEN)
  pkg_check_modules(JEMALLOC REQUIRED IMPORTED_TARGET jemalloc)
endif()
if(LANEDASH_TESTS)
  find_package(GTest REQUIRED)
endif()
if(LANEDASH_BENCH)
  find_package(benchmark REQUIRED)
endif()
# help2man writes the manual pages (cmake/Install.cmake); without it there are none.
find_program(LANEDASH_HELP2MAN help2man)
find_program(LANEDASH_GZIP gzip)
