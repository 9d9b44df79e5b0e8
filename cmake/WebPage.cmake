# lanedash_web_page(<target> CONTENT <folder>): makes the executable the browser build's page in
# LANEDASH_WEB_PAGE_DIR: index.html (ours), <target>.js, <target>.wasm and <target>.data, which
# holds the content folder (/content) and the fonts (/fonts) scripts/web-fonts makes.
set(LANEDASH_WEB_PAGE_DIR ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Where scripts/web puts the page")

function(lanedash_web_page target)
  cmake_parse_arguments(ARG "" "CONTENT" "" ${ARGN})
  set(page_source ${PROJECT_SOURCE_DIR}/Platform/Web/page)
  set(fonts ${PROJECT_BINARY_DIR}/page-fonts)
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${ARG_CONTENT}/*)
  add_custom_command(
    OUTPUT ${fonts}/DejaVuSans.ttf ${fonts}/NotoSansCJK-subset.otf
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-fonts ${ARG_CONTENT} ${fonts}
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/web-fonts ${ARG_CONTENT}/localization/terms.json ${content_files}
    COMMENT "Cutting the page's fonts down to what the game writes")
  add_custom_target(${target}_fonts DEPENDS ${fonts}/DejaVuSans.ttf ${fonts}/NotoSansCJK-subset.otf)
  add_dependencies(${target} ${target}_fonts)

  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${LANEDASH_WEB_PAGE_DIR}
                        LINK_DEPENDS "${page_source}/lanedash-page.js;${page_source}/lanedash-library.js;${fonts}/NotoSansCJK-subset.otf;${content_files}")
  target_link_options(${target} PRIVATE
    "SHELL:-s ENVIRONMENT=web"
    "SHELL:-s USE_SDL=0"
    "SHELL:-s FETCH=1"
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s INITIAL_MEMORY=134217728"
    "SHELL:-s EXPORTED_FUNCTIONS=_main,_malloc,_free,_lanedash_frames,_lanedash_finished,_lanedash_dump,_lanedash_input,_lanedash_type,_lanedash_erase"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8"
    "SHELL:--js-library ${page_source}/lanedash-library.js"
    "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=lanedash_sdl_audio_helpers"
    -lidbfs.js
    "SHELL:--pre-js ${page_source}/lanedash-page.js"
    "SHELL:--preload-file ${ARG_CONTENT}@/content"
    "SHELL:--preload-file ${fonts}@/fonts")
  add_custom_command(
    OUTPUT ${LANEDASH_WEB_PAGE_DIR}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${page_source}/index.html ${LANEDASH_WEB_PAGE_DIR}/index.html
    DEPENDS ${page_source}/index.html)
  add_custom_target(lanedash_web_page ALL DEPENDS ${target} ${LANEDASH_WEB_PAGE_DIR}/index.html)
endfunction()
