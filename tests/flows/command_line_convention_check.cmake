# Every program answers -h, --help and --version the same way, refuses an unknown option with
# the usage line and status 2, and makes nothing while doing so.
#   cmake -DPROGRAM=<program> -DNAME=<its name> -DVERSION=<x.y.z> -DWORK_DIR=<dir> -P ...

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(expect status out_pattern err_pattern)
  execute_process(COMMAND ${PROGRAM} ${ARGN} WORKING_DIRECTORY ${WORK_DIR}
                  RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT got EQUAL status)
    message(FATAL_ERROR "${NAME} ${ARGN}: status ${got}, expected ${status} (${err})")
  endif()
  if(NOT "${out}" MATCHES "${out_pattern}" OR NOT "${err}" MATCHES "${err_pattern}")
    message(FATAL_ERROR "${NAME} ${ARGN}: out '${out}' err '${err}', expected '${out_pattern}' and '${err_pattern}'")
  endif()
endfunction()

string(REPLACE "." "[.]" version ${VERSION})
expect(0 "^${NAME} ${version}\n$" "^$" --version)
foreach(help -h --help)
  expect(0 "^usage: ${NAME}" "^$" ${help})
endforeach()
foreach(unknown -x --no-such-option --version=1)
  expect(2 "^$" "^${NAME}: [^\n]*\nusage: ${NAME}" ${unknown})
endforeach()

file(GLOB made ${WORK_DIR}/*)
if(made)
  message(FATAL_ERROR "${NAME} made ${made} while only answering its command line")
endif()
