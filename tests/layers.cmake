# layers.cmake: the include rules between the layers of src/, checked on every test run
# (cmake -DSRC=<src folder> -P layers.cmake). Includes point down only:
#   - the engine (host/) includes nothing of the game, the platforms or the program;
#   - the game (state/ battle/ meta/ story/ menus/ content/) includes no platform, no program and
#     no SDL, and reaches the engine through host/game_api.h: host/engine.h stays with the
#     platforms, the harness and the tests. The two files that hand the game to the platforms
#     (the scene catalogue's registration and the whole game's state hash) are the exceptions;
#   - inside content/, only the scene builders (scenes/) include scenes/, the behaviours
#     (presentation/, controls/) include no unit templates (units/), and the builders' kit (kit/)
#     and the tuning loaders (tuning/) include nothing else of content/;
#   - src/app/ holds the shared start-up (startup.*, frame_pacer.*), which includes no platform (the
#     platforms call it), and the desktop program (main.cpp, session.*, command_line.*), which picks
#     the platforms; a platform includes only the shared start-up of src/app/.
# Each broken rule is one line naming the file, the include and the rule; any fails the check.
if(NOT SRC)
  message(FATAL_ERROR "layers.cmake expects -DSRC=<the src folder>")
endif()

set(GAME_DIRS state battle meta story menus content)
set(ENGINE_DOOR_EXCEPTIONS content/scenes/catalogue.cpp content/game_hash.cpp)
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
# Inside content/: the scene builders (scenes/) stand on everything else and nothing else includes
# them; the unit templates (units/) carry the behaviours of presentation/ and controls/, which do
# not reach back up into them; the builders' kit (kit/: widgets, labels, words, backdrops) and the tuning loaders
# (tuning/: tuning files, the screens' layout, the Guardian levels) stand on nothing else of
# content/, so a behaviour or a template can use them without reaching into a scene.
function(content_keeps_to dir why)
  check_files(content/${dir})
  foreach(pair ${includes})
    string(REPLACE "|" ";" parts "${pair}")
    list(GET parts 0 file)
    list(GET parts 1 inc)
    if(inc MATCHES "^content/")
      set(ok FALSE)
      foreach(allowed ${ARGN})
        if(inc MATCHES "^content/${allowed}/")
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        set(broken "${broken}  ${file} includes \"${inc}\": ${why}\n")
      endif()
    endif()
  endforeach()
  set(broken "${broken}" PARENT_SCOPE)
endfunction()
foreach(dir kit units tuning controls presentation)
  forbid(content/${dir} "^content/scenes/" "only the scene builders include a scene's builder")
endforeach()
foreach(dir presentation controls)
  forbid(content/${dir} "^content/units/" "a behaviour stands below the unit templates that carry it")
endforeach()
content_keeps_to(kit "the builders' kit stands on nothing else of content/" kit)
content_keeps_to(tuning "the tuning loaders stand on nothing else of content/" tuning)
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
