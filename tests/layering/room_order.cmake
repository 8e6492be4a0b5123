# Checks that the platform's includes run one way: the public face on the
# rooms, each room only on those below it, never a room on the face or on a
# room above it or beside it. Run as cmake -DPLATFORM=<dir> -P room_order.cmake.
#
cmake_minimum_required(VERSION 3.25)

# Below to above; rooms on one line know nothing of each other. The page's
# mirror (web) reads what the accessible objects (access) say.
set(levels "system" "core" "events|paint" "canvas" "access" "web")

function(level_of room out)
  set(i 0)
  foreach(line IN LISTS levels)
    string(REPLACE "|" ";" names "${line}")
    if(room IN_LIST names)
      set(${out} ${i} PARENT_SCOPE)
      return()
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  set(${out} 999 PARENT_SCOPE)  # the public face
endfunction()

set(faults "")
file(GLOB_RECURSE sources RELATIVE ${PLATFORM} ${PLATFORM}/*.h ${PLATFORM}/*.cpp)
foreach(source IN LISTS sources)
  if(NOT source MATCHES "/")
    continue()  # the public face may include any room
  endif()
  string(REGEX REPLACE "/.*" "" room "${source}")
  get_filename_component(dir "${PLATFORM}/${source}" DIRECTORY)
  level_of(${room} from)
  file(STRINGS "${PLATFORM}/${source}" includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    if(header STREQUAL "platform_internal.h")
      continue()
    elseif(EXISTS "${dir}/${header}")
      continue()  # its own room
    elseif(header MATCHES "^([a-z_]+)/" AND EXISTS "${PLATFORM}/${header}")
      set(target "${CMAKE_MATCH_1}")
    elseif(EXISTS "${PLATFORM}/${header}")
      set(target "the public face")
    else()
      continue()  # outside the platform, as the resources are
    endif()
    level_of("${target}" to)
    if(NOT target STREQUAL room AND NOT to LESS from)
      list(APPEND faults "${source} includes ${header} (${target})")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "includes that run the wrong way:\n  ${text}")
endif()
message(STATUS "every room includes only the rooms below it")
