# web.cmake: the browser build (emcmake cmake -S . -B build-web; see scripts/web). The same engine,
# game and SDL drawing as the desktop, linked for WebAssembly against the libraries scripts/web-libs
# builds into build-web/deps/prefix, with the browser platform of src/platform/web/ as the program.
# The art, text, tuning, sound clips, fonts and the Thai word-break dictionary are packed into
# riftline.data, which the page loads before the game starts.

set(RIFTLINE_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build-web/deps/prefix"
    CACHE PATH "Where scripts/web-libs put the browser build's libraries")
set(RIFTLINE_WEB_FONTS "/usr/share/fonts/truetype/noto" CACHE PATH "The Noto Sans and Noto Sans Thai files")
set(RIFTLINE_WEB_DICT "/usr/share/libthai/thbrk.tri" CACHE FILEPATH "libthai's word-break dictionary")
if(NOT EXISTS "${RIFTLINE_WEB_PREFIX}/.thai.done" OR NOT EXISTS "${RIFTLINE_WEB_PREFIX}/.sqlite3.done")
  message(FATAL_ERROR "The browser build's libraries are not in ${RIFTLINE_WEB_PREFIX}: run scripts/web-libs")
endif()

# The engine reports set-up errors as exceptions and carries on: keep them working.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 13 gaps (libcxx_compat.h); its coroutines are still the experimental ones, and it
# deprecates std::filesystem::u8path, which the desktop's C++ library still wants.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/libcxx_compat.h"
                    -Wno-deprecated-experimental-coroutine -Wno-deprecated-declarations)

# CMake knows no WHOLE_ARCHIVE link for emscripten; its linker, wasm-ld, takes the same words as
# the desktop's. The engine and the game are linked whole (see CMakeLists.txt, riftline_game).
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

set(WEB_INCLUDE ${RIFTLINE_WEB_PREFIX}/include)
set(WEB_LIB ${RIFTLINE_WEB_PREFIX}/lib)

# ---- the engine: the save is the desktop's SQLite file, on the page's file system ----
file(GLOB_RECURSE HOST_SOURCES CONFIGURE_DEPENDS src/host/*.cpp)
add_library(riftline_host STATIC ${HOST_SOURCES})
target_include_directories(riftline_host PUBLIC src)
target_include_directories(riftline_host SYSTEM PUBLIC ${WEB_INCLUDE})
target_link_libraries(riftline_host PUBLIC ${WEB_LIB}/libbox2d.a ${WEB_LIB}/libsqlite3.a)
# The asset folders inside the packed file system (host/assets.cpp).
target_compile_definitions(riftline_host PRIVATE RIFTLINE_ASSETS="/assets" RIFTLINE_SOUNDS_DIR="/sounds")

# ---- the game and the start-up every build shares, as the desktop makes them ----
include(${CMAKE_SOURCE_DIR}/src/game.cmake)

# ---- SDL drawing, text and sound, shared with the desktop; the window loop is the browser's own ----
file(GLOB SDL_SOURCES CONFIGURE_DEPENDS src/platform/sdl/*.cpp)
list(FILTER SDL_SOURCES EXCLUDE REGEX "/(window|screenshot)\\.cpp$")
add_library(riftline_sdl STATIC ${SDL_SOURCES})
target_include_directories(riftline_sdl SYSTEM PUBLIC ${WEB_INCLUDE}/SDL2)
target_link_libraries(riftline_sdl PUBLIC $<LINK_LIBRARY:WHOLE_ARCHIVE,riftline_game>
  ${WEB_LIB}/libSDL2_ttf.a ${WEB_LIB}/libharfbuzz.a ${WEB_LIB}/libfreetype.a
  ${WEB_LIB}/libSDL2_image.a ${WEB_LIB}/libSDL2_mixer.a ${WEB_LIB}/libSDL2.a
  ${WEB_LIB}/libthai.a ${WEB_LIB}/libdatrie.a)
target_compile_definitions(riftline_sdl PUBLIC RIFTLINE_HAVE_SDL=1)

# ---- the packed files: sound clips as Ogg Vorbis (a tenth of the WAV size), fonts (in the assets
#      folder's fonts/, where the asset resolver looks first; the page has no system fonts), the
#      dictionary ----
find_program(HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(OGGENC oggenc REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(PACK ${CMAKE_BINARY_DIR}/pack)
# Everything in pack/ goes into riftline.data, so a folder an older build packed elsewhere (the
# fonts were once at pack/fonts) would be shipped twice and silently grow the download.
file(REMOVE_RECURSE ${PACK}/fonts)
include(${CMAKE_SOURCE_DIR}/tools/sound_clips.cmake)
set(OGG_FILES)
foreach(clip ${RIFTLINE_SOUND_CLIPS})
  list(APPEND OGG_FILES ${PACK}/sounds/${clip}.ogg)
endforeach()
add_custom_command(
  OUTPUT ${OGG_FILES}
  COMMAND ${HOST_CXX} -std=c++20 -O2 ${CMAKE_SOURCE_DIR}/tools/gen_sounds.cpp -o ${CMAKE_BINARY_DIR}/gen_sounds
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/wav ${PACK}/sounds
  COMMAND ${CMAKE_BINARY_DIR}/gen_sounds ${CMAKE_BINARY_DIR}/wav
  COMMAND sh ${CMAKE_SOURCE_DIR}/src/platform/web/encode_sounds.sh ${OGGENC} ${CMAKE_BINARY_DIR}/wav ${PACK}/sounds
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen_sounds.cpp ${CMAKE_SOURCE_DIR}/src/platform/web/encode_sounds.sh
  COMMENT "Synthesising the sound clips and encoding them as Ogg Vorbis")
set(FONT_FILES NotoSans-Regular.ttf NotoSans-Bold.ttf NotoSansThai-Regular.ttf NotoSansThai-Bold.ttf)
set(PACKED_FONTS)
foreach(f ${FONT_FILES})
  add_custom_command(OUTPUT ${PACK}/assets/fonts/${f}
                     COMMAND ${CMAKE_COMMAND} -E copy ${RIFTLINE_WEB_FONTS}/${f} ${PACK}/assets/fonts/${f}
                     DEPENDS ${RIFTLINE_WEB_FONTS}/${f})
  list(APPEND PACKED_FONTS ${PACK}/assets/fonts/${f})
endforeach()
add_custom_command(OUTPUT ${PACK}/share/libthai/thbrk.tri
                   COMMAND ${CMAKE_COMMAND} -E copy ${RIFTLINE_WEB_DICT} ${PACK}/share/libthai/thbrk.tri
                   DEPENDS ${RIFTLINE_WEB_DICT})
add_custom_target(riftline_pack DEPENDS ${OGG_FILES} ${PACKED_FONTS} ${PACK}/share/libthai/thbrk.tri)

# ---- the program: index.html, riftline.js, riftline.wasm, riftline.data ----
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_executable(riftline ${WEB_SOURCES})
add_dependencies(riftline riftline_pack)
target_link_libraries(riftline PRIVATE riftline_sdl riftline_app)
set_target_properties(riftline PROPERTIES OUTPUT_NAME riftline SUFFIX ".js")
file(GLOB_RECURSE ASSET_FILES CONFIGURE_DEPENDS assets/*)
set_property(TARGET riftline APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/platform/web/index.html ${ASSET_FILES} ${OGG_FILES} ${PACKED_FONTS})
# SDL's audio resumes the browser's audio context on the first touch or key through this one.
file(WRITE ${CMAKE_BINARY_DIR}/library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(riftline PRIVATE
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=67108864"
  "SHELL:-s MAX_WEBGL_VERSION=2"
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s EXPORTED_FUNCTIONS=['_main','_riftline_web_start','_riftline_scene','_riftline_saved_text','_riftline_frame_ms','_riftline_costliest_frame','_riftline_flush_save','_riftline_type','_riftline_erase','_riftline_locate','_riftline_count_tag','_riftline_key','_riftline_focus','_riftline_wants_text','_riftline_controls','_riftline_reach','_riftline_call','_riftline_sound_seconds','_riftline_compose','_riftline_text_field','_riftline_language']"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString']"
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_funcs.json"
  -lidbfs.js -lGL
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${PACK}@/"
  "SHELL:--exclude-file *.md")
# The page itself next to the program, with what makes it installable: the manifest, the icons
# (the game's own hero, rasterised by rsvg-convert at the sizes phones ask for) and the service
# worker that keeps the files for offline play, stamped with the build's version.
find_program(RSVG_CONVERT rsvg-convert REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(ICON_ART ${CMAKE_SOURCE_DIR}/assets/art/unit_alexis.svg)
# The maskable icon is for launchers that cut every icon to their own shape (a circle, a rounded
# square): the hero fills less of it, inside the middle circle that every such shape keeps, on a
# background that runs to the edges.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/icon.svg ${CMAKE_BINARY_DIR}/icon-192.png ${CMAKE_BINARY_DIR}/icon-512.png
         ${CMAKE_BINARY_DIR}/icon-maskable-512.png
  COMMAND ${CMAKE_COMMAND} -E copy ${ICON_ART} ${CMAKE_BINARY_DIR}/icon.svg
  COMMAND ${RSVG_CONVERT} -w 192 -h 192 -b "#101828" -o ${CMAKE_BINARY_DIR}/icon-192.png ${ICON_ART}
  COMMAND ${RSVG_CONVERT} -w 512 -h 512 -b "#101828" -o ${CMAKE_BINARY_DIR}/icon-512.png ${ICON_ART}
  COMMAND ${RSVG_CONVERT} -w 360 -h 360 --page-width 512 --page-height 512 --left 76 --top 76 -b "#101828"
          -o ${CMAKE_BINARY_DIR}/icon-maskable-512.png ${ICON_ART}
  DEPENDS ${ICON_ART}
  COMMENT "Making the page's icons from the game's art"
  VERBATIM)
add_custom_target(riftline_icons DEPENDS ${CMAKE_BINARY_DIR}/icon.svg ${CMAKE_BINARY_DIR}/icon-192.png
                                         ${CMAKE_BINARY_DIR}/icon-512.png ${CMAKE_BINARY_DIR}/icon-maskable-512.png)
add_dependencies(riftline riftline_icons)
set_property(TARGET riftline APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/platform/web/sw.js ${CMAKE_SOURCE_DIR}/src/platform/web/manifest.webmanifest)
add_custom_command(TARGET riftline POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/platform/web/index.html
                           ${CMAKE_BINARY_DIR}/index.html
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/platform/web/manifest.webmanifest
                           ${CMAKE_BINARY_DIR}/manifest.webmanifest
                   COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src/platform/web/sw.js
                           -DOUT_DIR=${CMAKE_BINARY_DIR} -DVERSION=${PROJECT_VERSION}
                           -P ${CMAKE_SOURCE_DIR}/src/platform/web/stamp_sw.cmake)
