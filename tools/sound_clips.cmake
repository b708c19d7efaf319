# sound_clips.cmake: the names of the sound clips tools/gen_sounds.cpp makes, read from its table of
# clips (kClips, one row a line: {"name", function},), so that the desktop and the browser builds
# list the files it writes from that one place. Sets RIFTLINE_SOUND_CLIPS; a change to the table
# configures the build again.
set(RIFTLINE_GEN_SOUNDS ${CMAKE_CURRENT_LIST_DIR}/gen_sounds.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${RIFTLINE_GEN_SOUNDS})
file(STRINGS ${RIFTLINE_GEN_SOUNDS} RIFTLINE_CLIP_ROWS REGEX "^    {\"[a-z0-9_]+\", [a-z0-9_]+},$")
set(RIFTLINE_SOUND_CLIPS)
foreach(row ${RIFTLINE_CLIP_ROWS})
  string(REGEX REPLACE "^    {\"([a-z0-9_]+)\".*$" "\\1" clip "${row}")
  list(APPEND RIFTLINE_SOUND_CLIPS ${clip})
endforeach()
list(LENGTH RIFTLINE_SOUND_CLIPS RIFTLINE_CLIP_COUNT)
if(RIFTLINE_CLIP_COUNT LESS 10)
  message(FATAL_ERROR "tools/sound_clips.cmake found ${RIFTLINE_CLIP_COUNT} clips in tools/gen_sounds.cpp; "
                      "expected its kClips rows written one a line as {\"name\", function},")
endif()
