# Fails naming each source that includes a header of a folder above its own
# (ARCHITECTURE.md, "Layers"). app/ stands on top; only it, main.cpp and the
# tests include it.
cmake_minimum_required(VERSION 3.20)

set(above_platform squirrel shell game event menu app)
set(above_squirrel shell game event menu app)
set(above_shell game event menu app)
set(above_game app)
set(above_event app)
set(above_menu app)
set(above_tools app)
set(above_bench app)

set(faults "")
foreach(folder platform squirrel shell game event menu tools bench)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.hpp
       ${SOURCE_DIR}/${folder}/*.c ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
      foreach(top ${above_${folder}})
        if(line MATCHES "[<\"](\\.\\./)*${top}/")
          file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
          string(STRIP "${line}" line)
          string(APPEND faults "\n  ${name}: ${line} (${top}/ stands above ${folder}/)")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes across the layers:${faults}")
endif()
