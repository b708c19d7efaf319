# game.cmake: the libraries every build makes alike from the game's own code, included by
# CMakeLists.txt and by the browser build's src/platform/web/web.cmake after each has defined the
# engine, riftline_host, its own way: riftline_game (the behaviours and the scenes) and riftline_app
# (the start-up every build shares and the interactive loops' frame pacer, src/app/).
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/state/*.cpp ${CMAKE_SOURCE_DIR}/src/battle/*.cpp ${CMAKE_SOURCE_DIR}/src/meta/*.cpp
  ${CMAKE_SOURCE_DIR}/src/story/*.cpp ${CMAKE_SOURCE_DIR}/src/menus/*.cpp ${CMAKE_SOURCE_DIR}/src/content/*.cpp)
add_library(riftline_game STATIC ${GAME_SOURCES})
# Linked whole, here and in every program: each component class registers its reflection entry from
# its own .cpp (host/fields.h), and an object file that holds nothing else is one that no other code
# refers to, which a linker leaves out of a plain static library.
target_link_libraries(riftline_game PUBLIC $<LINK_LIBRARY:WHOLE_ARCHIVE,riftline_host>)
target_compile_definitions(riftline_game PUBLIC RIFTLINE_VERSION="${PROJECT_VERSION}")

add_library(riftline_app STATIC ${CMAKE_SOURCE_DIR}/src/app/startup.cpp ${CMAKE_SOURCE_DIR}/src/app/frame_pacer.cpp
                         ${CMAKE_SOURCE_DIR}/src/app/device_languages.cpp)
target_link_libraries(riftline_app PUBLIC $<LINK_LIBRARY:WHOLE_ARCHIVE,riftline_game>)
