# Where `cmake --install` puts the game and the leaderboard service, and the two Debian packages
# CPack makes of them (scripts/package builds them). Two components: "game" and "leaderboard".
include(GNUInstallDirs)

set(LANEDASH_APP_ID org.lanedash.Lanedash)
set(LANEDASH_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(LANEDASH_ICON_SIZES 16 22 24 32 48 64 128 256 512)

# Each package's changelog, compressed the way Debian's tools expect (no name or time stored).
set(LANEDASH_CHANGELOG ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
execute_process(COMMAND gzip -9 -n -c ${LANEDASH_PACKAGING_DIR}/changelog OUTPUT_FILE ${LANEDASH_CHANGELOG})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LANEDASH_PACKAGING_DIR}/changelog)

# The game: its executable, its content (found as ../share/lanedash from bin/), the desktop entry,
# icons and AppStream metainfo.
install(TARGETS lanedash RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Assets/Content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lanedash COMPONENT game)
install(FILES ${LANEDASH_PACKAGING_DIR}/${LANEDASH_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
foreach(size ${LANEDASH_ICON_SIZES})
  install(FILES ${LANEDASH_PACKAGING_DIR}/icons/${size}/${LANEDASH_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()
install(FILES ${LANEDASH_PACKAGING_DIR}/icons/scalable/${LANEDASH_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
# Where the software centre finds the pictures scripts/screenshots draws (packaging/screenshots/, also
# installed beside the content for a packager to publish there).
set(LANEDASH_HOMEPAGE_URL "https://lanedash.example" CACHE STRING "The game's home page")
set(LANEDASH_SCREENSHOT_URL "${LANEDASH_HOMEPAGE_URL}/screenshots" CACHE STRING "Where the metainfo's screenshots are")
install(DIRECTORY ${LANEDASH_PACKAGING_DIR}/screenshots/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lanedash/screenshots
        COMPONENT game)
configure_file(${LANEDASH_PACKAGING_DIR}/${LANEDASH_APP_ID}.metainfo.xml
               ${PROJECT_BINARY_DIR}/packaging/${LANEDASH_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${LANEDASH_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lanedash
        RENAME copyright COMPONENT game)
install(FILES ${LANEDASH_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lanedash COMPONENT game)

# lanedash-icons draws the icons above with the game's own canvas; run it after changing the look:
#   SDL_VIDEODRIVER=offscreen build/release/lanedash-icons packaging/icons
add_executable(lanedash-icons ${LANEDASH_PACKAGING_DIR}/MakeIcons.cpp)
target_link_libraries(lanedash-icons PRIVATE lanedash_assets lanedash_windowed)

# The service: its executable and systemd units, one instance or one per port (both disabled until
# the administrator enables them).
install(TARGETS lanedash-leaderboard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT leaderboard)
# Written at install time straight into the installed tree, so that the units name the prefix they
# are installed under (and two installs at once never share a file). Both units share one set of
# sandbox settings, packaging/leaderboard-hardening.conf.
foreach(unit lanedash-leaderboard.service lanedash-leaderboard@.service)
  install(CODE "
    set(LANEDASH_FULL_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(READ \"${LANEDASH_PACKAGING_DIR}/leaderboard-hardening.conf\" LANEDASH_UNIT_HARDENING)
    set(unit \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/system/${unit}\")
    message(STATUS \"Installing: \${unit}\")
    configure_file(\"${LANEDASH_PACKAGING_DIR}/${unit}.in\" \"\${unit}\" @ONLY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${unit}\")"
    COMPONENT leaderboard)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lanedash-leaderboard
        RENAME copyright COMPONENT leaderboard)
install(FILES ${LANEDASH_PACKAGING_DIR}/leaderboard.env.example ${LANEDASH_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lanedash-leaderboard COMPONENT leaderboard)
# The game's web page (scripts/web builds it into build/web), for `lanedash-leaderboard --web
# /usr/share/lanedash/web`; scripts/package names it when emscripten is there to build it.
set(LANEDASH_WEB_DIR "" CACHE PATH "the built web page the service's package ships; empty ships none")
if(LANEDASH_WEB_DIR)
  install(DIRECTORY ${LANEDASH_WEB_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lanedash/web COMPONENT leaderboard)
endif()

# Manual pages written from each program's --help and --version (when help2man is installed, as
# scripts/setup package does), with the sections --help has no room for (files, environment) from
# packaging/<program>.h2m.
function(lanedash_man_page program component summary)
  set(page ${PROJECT_BINARY_DIR}/packaging/${program}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${LANEDASH_HELP2MAN} --no-info --no-discard-stderr --name ${summary}
            --include ${LANEDASH_PACKAGING_DIR}/${program}.h2m --output ${page} $<TARGET_FILE:${program}>
    COMMAND ${LANEDASH_GZIP} -9 -n -f ${page}
    DEPENDS ${program} ${LANEDASH_PACKAGING_DIR}/${program}.h2m VERBATIM)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
  set_property(GLOBAL APPEND PROPERTY LANEDASH_MAN_PAGES ${page}.gz)
endfunction()
if(LANEDASH_HELP2MAN AND LANEDASH_GZIP)
  lanedash_man_page(lanedash game "3D endless runner")
  lanedash_man_page(lanedash-leaderboard leaderboard "high-score service for Lanedash")
  get_property(pages GLOBAL PROPERTY LANEDASH_MAN_PAGES)
  add_custom_target(lanedash-man-pages ALL DEPENDS ${pages})
endif()

set(CPACK_PACKAGE_NAME lanedash)
set(CPACK_PACKAGE_VENDOR "The Lanedash developers")
set(CPACK_PACKAGE_CONTACT "The Lanedash developers <lanedash@lanedash.example>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_COMPONENTS_ALL game leaderboard)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME lanedash)
# Debian's "games" section means /usr/games; the game lives in /usr/bin like any other program.
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION misc)
# Libraries the game opens at run time, which dpkg-shlibdeps cannot see: OpenGL through epoxy and
# the fonts through fontconfig (Noto CJK draws Korean, Japanese and Chinese).
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core, fonts-noto-cjk")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "libgl1-mesa-dri, ca-certificates")
set(CPACK_DEBIAN_GAME_DESCRIPTION "3D endless runner with three lanes, power-ups and speed gears
Lanedash is a 3D endless runner: switch lanes, jump, dive and roll past
obstacles and oncoming traffic, collect rings and gems, and spend them in
the shop.")

set(CPACK_DEBIAN_LEADERBOARD_PACKAGE_NAME lanedash-leaderboard)
set(CPACK_DEBIAN_LEADERBOARD_PACKAGE_SECTION net)
set(CPACK_DEBIAN_LEADERBOARD_DESCRIPTION "high-score service for Lanedash
A small HTTP service that keeps Lanedash's online high-score table in
SQLite. It runs as a systemd service with a user of its own; see
/usr/share/doc/lanedash-leaderboard/leaderboard.env.example for its codes.
With the game's web page (in /usr/share/lanedash/web when the package was
built with it) it serves the game to browsers on the same address.")
set(CPACK_DEBIAN_LEADERBOARD_PACKAGE_CONTROL_EXTRA
    ${LANEDASH_PACKAGING_DIR}/leaderboard-deb/postinst ${LANEDASH_PACKAGING_DIR}/leaderboard-deb/postrm)
set(CPACK_DEBIAN_LEADERBOARD_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
