# The core (src/<area>/*.cpp and *.h, outside ui/) links Qt Core alone, so a
# core file may include neither a window header (src/<area>/ui/) nor a header
# of Qt Gui or Qt Widgets. Included at configure time, and run again at each
# build as a script (cmake -DSRC=... -DQT_GUI_DIRS=... -P CoreLayerCheck.cmake)
# so an include added after the configure is refused too.
#
# Inputs: SRC, the source folder; QT_GUI_DIRS, the include folders of
# QtGui and QtWidgets (where a header's name tells it belongs to them), a list
# or separated by | on a command line.
string(REPLACE "|" ";" QT_GUI_DIRS "${QT_GUI_DIRS}")

file(GLOB _core_files ${SRC}/*/*.cpp ${SRC}/*/*.h)
set(_refused "")
foreach(_file ${_core_files})
  file(STRINGS ${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(_line ${_includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" _name "${_line}")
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
      file(RELATIVE_PATH _rel ${SRC} ${_file})
      list(APPEND _refused "src/${_rel}: ${_name}")
    endif()
  endforeach()
endforeach()
if(_refused)
  list(JOIN _refused "\n  " _text)
  message(FATAL_ERROR "Core files include window, Qt Gui or Qt Widgets headers "
                      "(core code links Qt Core alone; move the code to ui/ or reach it through a port):\n  ${_text}")
endif()
