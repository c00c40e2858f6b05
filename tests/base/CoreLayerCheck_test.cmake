# The layer check on a small source tree of its own: a clean tree passes, an
# include that goes up a layer, core or ui, and a folder without a place are
# refused, each with the file named. Run by ctest as CoreLayerOrder:
#   cmake -DCHECK=cmake/CoreLayerCheck.cmake -DWORK=<scratch folder> -P this file
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/src/base/Port.h "#pragma once\n")
file(WRITE ${WORK}/src/library/Library_Class.h "#pragma once\n#include \"model/QRN_program.h\"\n")
file(WRITE ${WORK}/src/model/QRN_program.h "#pragma once\n#include \"base/Port.h\"\n#include <QString>\n")
# A window may include any core header, and the ui folders of its layer and below.
file(WRITE ${WORK}/src/model/ui/Rows.cpp "#include \"library/Library_Class.h\"\n#include \"widgets/ui/Pictures.h\"\n")
file(WRITE ${WORK}/src/widgets/ui/Pictures.h "#pragma once\n")
file(WRITE ${WORK}/src/app/ui/Steps.cpp "#include \"model/ui/Rows.h\"\n#include \"app/ui/Steps.h\"\n")
file(WRITE ${WORK}/src/midi/ui/rtmidi/Module.cpp "#include \"midi/ui/Link.h\"\n")

function(run_check expect_ok expected_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${WORK}/src -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " text "${out}${err}")
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "a clean tree was refused: ${text}")
  elseif(NOT expect_ok AND rc EQUAL 0)
    message(FATAL_ERROR "not refused: ${expected_text}")
  elseif(NOT expect_ok AND NOT text MATCHES "${expected_text}")
    message(FATAL_ERROR "refused without naming \"${expected_text}\": ${text}")
  endif()
endfunction()

run_check(TRUE "")

file(APPEND ${WORK}/src/model/QRN_program.h "#include \"library/Library_Class.h\"\n")
run_check(FALSE "src/model/QRN_program.h: library/Library_Class.h \\(library sits above model\\)")
file(WRITE ${WORK}/src/model/QRN_program.h "#pragma once\n")

file(WRITE ${WORK}/src/newarea/Thing.h "#pragma once\n")
run_check(FALSE "src/newarea has no place in the core's layer order")
file(REMOVE_RECURSE ${WORK}/src/newarea)

file(APPEND ${WORK}/src/widgets/ui/Pictures.h "#include \"model/ui/Rows.h\"\n")
run_check(FALSE "src/widgets/ui/Pictures.h: model/ui/Rows.h \\(model/ui sits above widgets/ui\\)")
file(WRITE ${WORK}/src/widgets/ui/Pictures.h "#pragma once\n")

# A folder inside ui/ is held to its area's place.
file(APPEND ${WORK}/src/midi/ui/rtmidi/Module.cpp "#include \"app/ui/Steps.h\"\n")
run_check(FALSE "src/midi/ui/rtmidi/Module.cpp: app/ui/Steps.h \\(app/ui sits above midi/ui\\)")
file(WRITE ${WORK}/src/midi/ui/rtmidi/Module.cpp "#pragma once\n")

file(WRITE ${WORK}/src/sim/ui/Thing.h "#pragma once\n")
run_check(FALSE "src/sim/ui has no place in the windows' layer order")
file(REMOVE_RECURSE ${WORK}/src/sim)

# A module lives in one folder. A painter declared in a core header, defined
# with the windows of a higher folder and called from a lower one is a call
# that goes up which no include shows; the split is refused, naming the
# module and the files of each folder.
file(WRITE ${WORK}/src/model/Group_Module.h
     "#pragma once\nclass QPainter;\n\nnamespace Group_Module {\ninline int ScaleEdit = 1;\n"
     "struct Area {\n    int width = 0;\n};\nvoid paint_back(QPainter& g);\n}  // namespace Group_Module\n")
file(WRITE ${WORK}/src/model/Group_Module.cpp "#include \"model/Group_Module.h\"\n")
file(WRITE ${WORK}/src/banks/ui/Grid.cpp
     "#include \"model/Group_Module.h\"\n\nvoid paintGrid(QPainter& g) { Group_Module::paint_back(g); }\n")
run_check(TRUE "")
file(WRITE ${WORK}/src/app/ui/Paint.cpp
     "#include \"model/Group_Module.h\"\n\nnamespace Group_Module {\nvoid paint_back(QPainter&) {}\n}  // namespace Group_Module\n")
run_check(FALSE "Group_Module \\(src/app/ui: src/app/ui/Paint.cpp +src/model: src/model/Group_Module.h\\)")
# The same split written as a qualified definition.
file(WRITE ${WORK}/src/app/ui/Paint.cpp "#include \"model/Group_Module.h\"\n\nvoid Group_Module::paint_back(QPainter&) {}\n")
run_check(FALSE "Group_Module \\(src/app/ui: src/app/ui/Paint.cpp +src/model: src/model/Group_Module.h\\)")
# Defined beside its header, the module is whole again.
file(REMOVE ${WORK}/src/app/ui/Paint.cpp)
file(WRITE ${WORK}/src/model/Group_Module.cpp
     "#include \"model/Group_Module.h\"\n\nnamespace Group_Module {\nvoid paint_back(QPainter&) {}\n}  // namespace Group_Module\n")
run_check(TRUE "")

# The project's own tree holds no split module.
get_filename_component(_tree "${CHECK}/../../src" ABSOLUTE)
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${_tree} -P ${CHECK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the project's tree was refused: ${out}${err}")
endif()
