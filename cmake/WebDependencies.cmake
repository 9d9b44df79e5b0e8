# The browser build's dependencies (scripts/web): SDL2, Bullet, FreeType and SQLite compiled with
# emscripten from their Debian source packages, whose prefixes LANEDASH_WEB_DEPS names; GLM,
# nlohmann-json and stb are the Debian packages' headers. The targets keep the native build's
# names, so the libraries that link them are declared once for both builds. WebGL 2 takes the
# place of epoxy; the board's HTTP client and fontconfig have no part in a page.
if(NOT LANEDASH_WEB_DEPS OR NOT EXISTS "${LANEDASH_WEB_DEPS}")
  message(FATAL_ERROR "LANEDASH_WEB_DEPS must name the file scripts/web writes; build with scripts/web")
endif()
include(${LANEDASH_WEB_DEPS})

# Only the headers' own folders, never all of /usr/include: the host's C library must stay out.
set(LANEDASH_WEB_HEADERS ${PROJECT_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${LANEDASH_WEB_HEADERS})
foreach(folder glm nlohmann)
  file(CREATE_LINK /usr/include/${folder} ${LANEDASH_WEB_HEADERS}/${folder} SYMBOLIC)
endforeach()

function(lanedash_web_target name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(ARG_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
  endif()
  if(ARG_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
  endif()
  if(ARG_OPTIONS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_OPTIONS "${ARG_OPTIONS}")
  endif()
endfunction()

lanedash_web_target(PkgConfig::SQLITE3 INCLUDES ${LANEDASH_WEB_SQLITE3_PREFIX}/include
                    LIBS ${LANEDASH_WEB_SQLITE3_PREFIX}/lib/libsqlite3.a)
lanedash_web_target(PkgConfig::BULLET INCLUDES ${LANEDASH_WEB_BULLET_PREFIX}/include/bullet
                    LIBS "${LANEDASH_WEB_BULLET_PREFIX}/lib/libBulletCollision.a;${LANEDASH_WEB_BULLET_PREFIX}/lib/libLinearMath.a")
lanedash_web_target(PkgConfig::SDL2 INCLUDES ${LANEDASH_WEB_LIBSDL2_PREFIX}/include
                    LIBS ${LANEDASH_WEB_LIBSDL2_PREFIX}/lib/libSDL2.a)
lanedash_web_target(PkgConfig::FREETYPE INCLUDES ${LANEDASH_WEB_FREETYPE_PREFIX}/include/freetype2
                    LIBS ${LANEDASH_WEB_FREETYPE_PREFIX}/lib/libfreetype.a)
# <epoxy/gl.h> is OpenGL ES 3.0 here, which WebGL 2 is.
lanedash_web_target(PkgConfig::EPOXY INCLUDES ${PROJECT_SOURCE_DIR}/Platform/Web/Gles
                    OPTIONS "SHELL:-s MIN_WEBGL_VERSION=2;SHELL:-s MAX_WEBGL_VERSION=2")
lanedash_web_target(PkgConfig::STB INCLUDES /usr/include/stb)
lanedash_web_target(PkgConfig::FONTCONFIG)
lanedash_web_target(PkgConfig::HTTPLIB)
lanedash_web_target(Threads::Threads)
lanedash_web_target(glm::glm INCLUDES ${LANEDASH_WEB_HEADERS})
lanedash_web_target(nlohmann_json::nlohmann_json INCLUDES ${LANEDASH_WEB_HEADERS})

include(cmake/WebPage.cmake)
