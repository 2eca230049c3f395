# The browser build: engine/ and game/ compiled to WebAssembly by Debian's emscripten, over the
# browser backend of engine/web/ (no SDL, SQLite or fontconfig), with the page around it in web/.
# The result is build/web/site/, a folder any static server can serve.

# nlohmann-json and {fmt} are header-only: a copy of just their headers, made here from the
# system's, keeps the rest of /usr/include (glibc's headers) out of the WebAssembly compile.
set(PADDY_WEB_THIRD_PARTY ${CMAKE_BINARY_DIR}/third_party/include)
foreach(dir nlohmann fmt)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/deps")
  endif()
  file(COPY /usr/include/${dir} DESTINATION ${PADDY_WEB_THIRD_PARTY})
endforeach()

add_compile_options(-fexceptions)
# Its clang 14 warns that the experimental coroutine names it needs will go (engine/coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

file(GLOB_RECURSE PADDY_ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
# The desktop's backends: SDL (window, pictures, input, sound), SDL_ttf with fontconfig, SQLite, libpng.
list(FILTER PADDY_ENGINE_SOURCES EXCLUDE REGEX
  "/engine/(platform_sdl|input_sdl|sdl_audio_backend|sqlite_pref_store|render/sdl_backend|render/font|render/png_writer)\\.cpp$")
add_library(paddy_engine STATIC ${PADDY_ENGINE_SOURCES})
target_include_directories(paddy_engine PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_include_directories(paddy_engine SYSTEM PUBLIC ${PADDY_WEB_THIRD_PARTY})
target_compile_definitions(paddy_engine PUBLIC FMT_HEADER_ONLY=1)

file(GLOB_RECURSE PADDY_GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
add_library(paddy_game STATIC ${PADDY_GAME_SOURCES})
target_link_libraries(paddy_game PUBLIC paddy_engine)

# The page's program: the script driver's commands and the browser's main loop.
set(PADDY_SITE ${CMAKE_BINARY_DIR}/site)
file(GLOB_RECURSE PADDY_WEB_APP_SOURCES CONFIGURE_DEPENDS app/*.cpp)
# The desktop program's own parts: its main, the window, the headless mode and its SQLite store,
# the balance simulator (it restarts the game as new processes) and check-config.
list(FILTER PADDY_WEB_APP_SOURCES EXCLUDE REGEX
  "/app/(main|window_mode|headless_mode|pref_store_setup|simulate|check_config)\\.cpp$")
# ...and whatever else of the desktop program talks to SDL itself (the window's size, its events).
foreach(source ${PADDY_WEB_APP_SOURCES})
  file(STRINGS ${source} sdl_includes REGEX "#include <SDL")
  if(sdl_includes)
    list(REMOVE_ITEM PADDY_WEB_APP_SOURCES ${source})
  endif()
endforeach()
add_executable(paddy ${PADDY_WEB_APP_SOURCES})
target_link_libraries(paddy PRIVATE paddy_game)
set_target_properties(paddy PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PADDY_SITE} SUFFIX ".js")
target_link_options(paddy PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_paddy_run,_paddy_pointer,_paddy_visibility,_paddy_redraw,_paddy_stats,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8,FS
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/engine/web/paddy_browser.js")
set_property(TARGET paddy APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/engine/web/paddy_browser.js)

# The rest of the site: page, styles, service worker, manifest, icons, the font subset.
find_program(PADDY_PYTHON python3 REQUIRED)
file(GLOB_RECURSE PADDY_WEB_PAGE_FILES CONFIGURE_DEPENDS web/*)
file(GLOB_RECURSE PADDY_TEXT_SOURCES CONFIGURE_DEPENDS game/*.cpp game/*.h assets/CSVRoot/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site.stamp
  COMMAND ${PADDY_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/make_site.py
          --source ${CMAKE_SOURCE_DIR} --site ${PADDY_SITE} --work ${CMAKE_BINARY_DIR}/site_work
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/site.stamp
  DEPENDS paddy ${PADDY_WEB_PAGE_FILES} ${PADDY_TEXT_SOURCES} ${CMAKE_SOURCE_DIR}/tools/web/make_site.py
  COMMENT "Assembling build/web/site (font subset, icons, manifest, service worker)")
add_custom_target(site ALL DEPENDS ${CMAKE_BINARY_DIR}/site.stamp)
