# layers.cmake: the include rules between the layers of src/, checked on every test run
# (cmake -DSRC=<src folder> -P layers.cmake). Includes point down only:
#   - the engine (host/) includes nothing of the game, the platforms or the program;
#   - the game (state/ battle/ meta/ story/ menus/ content/) includes no platform, no program and
#     no SDL, and reaches the engine through host/game_api.h: host/engine.h stays with the
#     platforms, the harness and the tests. The two files that hand the game to the platforms
#     (the scene catalogue's registration and the whole game's state hash) are the exceptions;
#   - src/app/ holds the shared start-up (startup.*, frame_pacer.*), which includes no platform (the
#     platforms call it), and the desktop program (main.cpp, session.*, command_line.*), which picks
#     the platforms; a platform includes only the shared start-up of src/app/.
# Each broken rule is one line naming the file, the include and the rule; any fails the check.
if(NOT SRC)
  message(FATAL_ERROR "layers.cmake expects -DSRC=<the src folder>")
endif()

set(GAME_DIRS state battle meta story menus content)
set(ENGINE_DOOR_EXCEPTIONS content/catalogue.cpp content/game_hash.cpp)
set(broken "")

function(check_files dir)
  file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/${dir}/*.h ${SRC}/${dir}/*.cpp)
  set(found "")
  foreach(f ${files})
    file(STRINGS ${SRC}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" inc "${line}")
      list(APPEND found "${f}|${inc}")
    endforeach()
  endforeach()
  set(includes ${found} PARENT_SCOPE)
endfunction()

function(forbid dir pattern why)
  check_files(${dir})
  foreach(pair ${includes})
    string(REPLACE "|" ";" parts "${pair}")
    list(GET parts 0 file)
    list(GET parts 1 inc)
    if(inc MATCHES "${pattern}")
      list(FIND ARGN ${file} allowed)
      if(allowed EQUAL -1)
        set(broken "${broken}  ${file} includes \"${inc}\": ${why}\n")
      endif()
    endif()
  endforeach()
  set(broken "${broken}" PARENT_SCOPE)
endfunction()

forbid(host "^(state|battle|meta|story|menus|content|platform|app)/|^SDL2?/|^emscripten"
       "the engine includes nothing above it")
foreach(dir ${GAME_DIRS})
  forbid(${dir} "^(platform|app)/|^SDL2?/|^emscripten" "the game includes no platform, no program and no SDL")
  forbid(${dir} "^host/engine\\.h$" "the game reaches the engine through host/game_api.h"
         ${ENGINE_DOOR_EXCEPTIONS})
endforeach()
set(DESKTOP_PROGRAM app/main.cpp app/session.h app/session.cpp app/command_line.h app/command_line.cpp)
forbid(app "^platform/|^SDL2?/|^emscripten" "the shared start-up is called by the platforms" ${DESKTOP_PROGRAM})
check_files(platform)
foreach(pair ${includes})
  string(REPLACE "|" ";" parts "${pair}")
  list(GET parts 0 file)
  list(GET parts 1 inc)
  if(inc MATCHES "^app/" AND NOT inc MATCHES "^app/(startup|frame_pacer)\\.h$")
    set(broken "${broken}  ${file} includes \"${inc}\": a platform includes only the shared start-up of app/\n")
  endif()
endforeach()

if(broken)
  message(FATAL_ERROR "Includes that break the layers:\n${broken}")
endif()
message(STATUS "The layers hold")
