# Runs the program on a script and keeps what it printed. Included by the script checks;
# the caller sets VANTREL and DATA_DIR, and SETTINGS for a settings file of its own.
#   run_script(<name> <script text> [program options...])
# sets <name>_status, <name>_out (the dump lines, as a list) and <name>_err.
function(run_script name text)
  set(folder ${DATA_DIR}/${name})
  file(REMOVE_RECURSE ${folder})
  file(MAKE_DIRECTORY ${folder})
  file(WRITE ${folder}/script.txt "${text}")
  set(settings_option)
  if(DEFINED SETTINGS)
    set(settings_option --settings ${SETTINGS})
  endif()
  execute_process(
    COMMAND ${VANTREL} --headless --fixed-step --data-dir ${folder}/data ${settings_option} ${ARGN}
            --script ${folder}/script.txt
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  string(STRIP "${out}" out)
  string(REPLACE ";" "\\;" out "${out}")
  string(REPLACE "\n" ";" out "${out}")
  set(${name}_status "${status}" PARENT_SCOPE)
  set(${name}_out "${out}" PARENT_SCOPE)
  set(${name}_err "${err}" PARENT_SCOPE)
endfunction()

# Fails unless the dump line has `key` (a list for a nested key: "labels;ScoreTxt") equal to
# `expected` (booleans read as ON and OFF), or null when `expected` is NULL.
function(expect_key line key expected)
  string(JSON type ERROR_VARIABLE missing TYPE "${line}" ${key})
  if(missing)
    message(FATAL_ERROR "no ${key} in ${line}")
  endif()
  if(expected STREQUAL "NULL" OR type STREQUAL "NULL")
    if(NOT type STREQUAL expected)
      message(FATAL_ERROR "${key} is of type ${type}, expected ${expected}, in ${line}")
    endif()
    return()
  endif()
  string(JSON value GET "${line}" ${key})
  if(NOT "${value}" STREQUAL "${expected}")
    message(FATAL_ERROR "${key} is ${value}, expected ${expected}, in ${line}")
  endif()
endfunction()
