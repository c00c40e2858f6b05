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

# A module is a namespace of its name and lives in one folder: the headers
# that declare its functions and the files that define them sit side by side.
# A function declared in one folder and defined in another hides a call
# across layers from the include check above (a caller includes the lower
# header while the code runs from the higher folder), so such a split is
# refused, naming the namespace and the files of each folder.
#
# Read per file: a namespace opened at the start of a line and its block up to
# the next closing brace at the start of a line; in a header, a line of that
# block that starts a declaration of a function (not inline, not a variable,
# type or alias); in a source file, the block itself and any definition
# qualified by a namespace's name (void Module::f(...)).
function(layer_check_module_lines file out)
  file(READ ${file} text)
  # Semicolons and brackets would split or join a CMake list; the lines are
  # read with neutral stand-ins for them.
  string(REPLACE ";" "${_semicolon}" text "${text}")
  string(REPLACE "[" "${_open_bracket}" text "${text}")
  string(REPLACE "]" "${_close_bracket}" text "${text}")
  string(REPLACE "\\" "/" text "${text}")
  string(REGEX MATCHALL "[^\n]+" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

string(ASCII 1 _semicolon)
string(ASCII 2 _open_bracket)
string(ASCII 3 _close_bracket)
file(GLOB_RECURSE _module_files ${SRC}/*.cpp ${SRC}/*.h)
set(_namespaces "")
foreach(_file ${_module_files})
  file(RELATIVE_PATH _rel ${SRC} ${_file})
  get_filename_component(_folder "${_rel}" DIRECTORY)
  layer_check_module_lines(${_file} _lines)
  set(_open "")
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "^namespace ([A-Za-z_][A-Za-z0-9_]*) *{ *$")
      set(_open "${CMAKE_MATCH_1}")
      list(APPEND _namespaces "${_open}")
      if(_rel MATCHES "\\.cpp$")
        list(APPEND _module_of_${_open} "${_folder}|${_rel}")
      endif()
    elseif(_line MATCHES "^}( |$)")
      set(_open "")
    elseif(_rel MATCHES "\\.cpp$")
      if(_line MATCHES "^[A-Za-z_][^(=${_semicolon}{]*[^A-Za-z0-9_:]([A-Za-z_][A-Za-z0-9_]*)::~?[A-Za-z_][A-Za-z0-9_]* *\\(")
        list(APPEND _qualified "${CMAKE_MATCH_1}|${_folder}|${_rel}")
      endif()
    elseif(_open AND _line MATCHES "^(${_open_bracket}${_open_bracket}[a-z_]+${_close_bracket}${_close_bracket} )?[A-Za-z_][^=(){}<]*[^A-Za-z0-9_][A-Za-z_][A-Za-z0-9_]* *\\(")
      if(NOT _line MATCHES "^(inline|constexpr|static|class|struct|enum|using|template|typedef|friend|extern|return|namespace) ")
        list(APPEND _module_of_${_open} "${_folder}|${_rel}")
      endif()
    endif()
  endforeach()
endforeach()
foreach(_entry ${_qualified})
  string(REGEX MATCH "^([^|]+)\\|(.*)$" _entry "${_entry}")
  set(_name "${CMAKE_MATCH_1}")
  list(FIND _namespaces "${_name}" _known)
  if(_known GREATER -1)
    list(APPEND _module_of_${_name} "${CMAKE_MATCH_2}")
  endif()
endforeach()

list(REMOVE_DUPLICATES _namespaces)
list(SORT _namespaces)
set(_split "")
foreach(_name ${_namespaces})
  set(_folders "")
  foreach(_entry ${_module_of_${_name}})
    string(REGEX MATCH "^[^|]*" _folder "${_entry}")
    list(APPEND _folders "${_folder}")
  endforeach()
  list(REMOVE_DUPLICATES _folders)
  list(LENGTH _folders _count)
  if(_count GREATER 1)
    set(_where "")
    list(SORT _folders)
    foreach(_folder ${_folders})
      set(_files "")
      foreach(_entry ${_module_of_${_name}})
        if(_entry MATCHES "^([^|]*)\\|(.*)$" AND CMAKE_MATCH_1 STREQUAL _folder)
          list(APPEND _files "src/${CMAKE_MATCH_2}")
        endif()
      endforeach()
      list(REMOVE_DUPLICATES _files)
      list(SORT _files)
      list(JOIN _files ", " _files)
      list(APPEND _where "src/${_folder}: ${_files}")
    endforeach()
    list(JOIN _where "  " _where)
    list(APPEND _split "${_name} (${_where})")
  endif()
endforeach()
if(_split)
  list(JOIN _split "\n  " _text)
  message(FATAL_ERROR "Modules declared or defined in more than one folder (a module lives in one folder; "
                      "move the functions to its folder, or give the part that belongs elsewhere a "
                      "namespace of its own there):\n  ${_text}")
endif()
