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
