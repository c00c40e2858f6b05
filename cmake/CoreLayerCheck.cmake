# The core (src/<area>/*.cpp and *.h, outside ui/) links Qt Core alone, so a
# core file may include neither a window header (src/<area>/ui/) nor a header
# of Qt Gui or Qt Widgets. Included at configure time, and run again at each
# build as a script (cmake -DSRC=... -DQT_GUI_DIRS=... -P CoreLayerCheck.cmake)
# so an include added after the configure is refused too.
#
# The core folders are layers, lowest first: a core file includes its own
# folder and the folders below it, never one above, so no two folders depend
# on each other. A lower folder that must reach a higher one calls a port it
# declares itself (src/base/Port.h).
#
# The window folders (src/<area>/ui/ and the folders inside it) sit above all
# of the core and may include any core header. Among themselves they are
# layers too, in an order of their own: a window file includes the ui folders
# of its own layer and those below it, never one above.
#
# Inputs: SRC, the source folder; QT_GUI_DIRS, the include folders of
# QtGui and QtWidgets (where a header's name tells it belongs to them), a list
# or separated by | on a command line.
string(REPLACE "|" ";" QT_GUI_DIRS "${QT_GUI_DIRS}")

set(CORE_LAYERS base model sequencer midi perform files banks library globals generators editor widgets splash app sim)
# widgets/ui is the windows' base: shared controls, pictures, fonts, small dialogs.
# app/ui is the top, where the program is put together.
set(UI_LAYERS widgets model midi perform sequencer files globals library banks generators splash editor app)

# The quoted or bracketed names a file includes, in _names of the caller.
function(layer_check_includes file out)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(names "")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" name "${line}")
    list(APPEND names "${name}")
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

function(layer_check_no_place order area what)
  message(FATAL_ERROR "src/${area}${what} has no place in the ${order}; add it to "
                      "cmake/CoreLayerCheck.cmake and to the layers in docs/ARCHITECTURE.md")
endfunction()

file(GLOB _core_files ${SRC}/*/*.cpp ${SRC}/*/*.h)
set(_refused "")
set(_upward "")
foreach(_file ${_core_files})
  file(RELATIVE_PATH _rel ${SRC} ${_file})
  string(REGEX REPLACE "/.*" "" _area "${_rel}")
  list(FIND CORE_LAYERS ${_area} _rank)
  if(_rank LESS 0)
    layer_check_no_place("core's layer order (CORE_LAYERS)" ${_area} "")
  endif()
  layer_check_includes(${_file} _names)
  foreach(_name ${_names})
    if(_name MATCHES "^([a-z]+)/")
      set(_target "${CMAKE_MATCH_1}")
      list(FIND CORE_LAYERS ${_target} _target_rank)
      if(IS_DIRECTORY "${SRC}/${_target}" AND _target_rank GREATER _rank)
        list(APPEND _upward "src/${_rel}: ${_name} (${_target} sits above ${_area})")
      endif()
    endif()
    set(_bad FALSE)
    if(_name MATCHES "^[a-z]+/ui/" OR _name MATCHES "^Qt(Gui|Widgets)/")
      set(_bad TRUE)
    else()
      foreach(_dir ${QT_GUI_DIRS})
        if(EXISTS "${_dir}/${_name}" AND NOT IS_DIRECTORY "${_dir}/${_name}")
          set(_bad TRUE)
        endif()
      endforeach()
    endif()
    if(_bad)
      list(APPEND _refused "src/${_rel}: ${_name}")
    endif()
  endforeach()
endforeach()

file(GLOB _ui_files ${SRC}/*/ui/*.cpp ${SRC}/*/ui/*.h ${SRC}/*/ui/*/*.cpp ${SRC}/*/ui/*/*.h)
set(_ui_upward "")
foreach(_file ${_ui_files})
  file(RELATIVE_PATH _rel ${SRC} ${_file})
  string(REGEX REPLACE "/.*" "" _area "${_rel}")
  list(FIND UI_LAYERS ${_area} _rank)
  if(_rank LESS 0)
    layer_check_no_place("windows' layer order (UI_LAYERS)" ${_area} "/ui")
  endif()
  layer_check_includes(${_file} _names)
  foreach(_name ${_names})
    if(_name MATCHES "^([a-z]+)/ui/")
      set(_target "${CMAKE_MATCH_1}")
      list(FIND UI_LAYERS ${_target} _target_rank)
      if(_target_rank GREATER _rank)
        list(APPEND _ui_upward "src/${_rel}: ${_name} (${_target}/ui sits above ${_area}/ui)")
      endif()
    endif()
  endforeach()
endforeach()

if(_refused)
  list(JOIN _refused "\n  " _text)
  message(FATAL_ERROR "Core files include window, Qt Gui or Qt Widgets headers "
                      "(core code links Qt Core alone; move the code to ui/ or reach it through a port):\n  ${_text}")
endif()
if(_upward)
  list(JOIN CORE_LAYERS " < " _order)
  list(JOIN _upward "\n  " _text)
  message(FATAL_ERROR "Core files include a folder above their own (the layers, lowest first: ${_order}; "
                      "move the shared thing down, or reach up through a port, src/base/Port.h):\n  ${_text}")
endif()
if(_ui_upward)
  list(JOIN UI_LAYERS " < " _order)
  list(JOIN _ui_upward "\n  " _text)
  message(FATAL_ERROR "Window files include a ui folder above their own (the windows' layers, lowest first: "
                      "${_order}; move the shared thing down to widgets/ui, or reach up through a port "
                      "declared in the caller's folder, src/base/Port.h):\n  ${_text}")
endif()
