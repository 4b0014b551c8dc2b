# A script that cannot be played ends the program with status 2 and one line naming the
# script line and the reason, without playing on; the end of a script acts as quit.
# cmake -DVANTREL=<program> -DDATA_DIR=<scratch folder> -P script_errors_check.cmake

include(${CMAKE_CURRENT_LIST_DIR}/script_check_support.cmake)

function(expect_refused name text pattern)
  run_script(${name} "${text}" --play limited-turns --seed 3 ${ARGN})
  if(NOT ${name}_status EQUAL 2)
    message(FATAL_ERROR "${name}: status ${${name}_status}, expected 2 (${${name}_err})")
  endif()
  if(NOT "${${name}_err}" MATCHES "${pattern}")
    message(FATAL_ERROR "${name}: '${${name}_err}' does not match '${pattern}'")
  endif()
  # Nothing after the refused line was played: no dump of it was printed.
  if(NOT "${${name}_out}" STREQUAL "")
    message(FATAL_ERROR "${name}: the script played on: ${${name}_out}")
  endif()
endfunction()

expect_refused(unknown "wait 0.5\n\njump 3\ndump\n"
  "vantrel: script line 3: unknown command 'jump'\n")
expect_refused(number "wait 0.5\nwait soon\ndump\n"
  "vantrel: script line 2: wait takes one number of seconds, from 0 to 86400, not 'soon'\n")
expect_refused(cell "drag 3 9 0 1\ndump\n" "vantrel: script line 1: drag starts on a cell")
expect_refused(key "wait 0.5\nkey Ctrl+Escapee\ndump\n"
  "vantrel: script line 2: unknown key name 'Escapee'\n")
expect_refused(name "wait 1\nclick NoSuchBtn\ndump\n"
  "vantrel: script line 2: no active object is named NoSuchBtn\n")
expect_refused(timeout "# nothing opens the menu\nwait-until RestartBtn\ndump\n"
  "vantrel: script line 2: timed out after 30 s waiting for RestartBtn\n")
# Bounds that keep a script from hanging or crashing the program: a move within the board, a
# wait within a day, a line within 64 KiB.
expect_refused(far_drag "drag 0 0 1e300 0\ndump\n"
  "vantrel: script line 1: drag moves by DX DY cells, numbers from -6 to 6, not '0 0 1e300 0'\n")
expect_refused(long_wait "wait 0.5\nwait 1e308\ndump\n" "vantrel: script line 2: wait takes one")
string(REPEAT "a" 65537 endless)
expect_refused(long_line "wait 0.5\n# ${endless}\ndump\n"
  "vantrel: script line 2: line longer than 65536 bytes\n")
execute_process(COMMAND ${VANTREL} --headless --fixed-step --data-dir ${DATA_DIR}/zero/data
                        --script /dev/zero
                RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 60)
if(NOT status EQUAL 2 OR NOT err STREQUAL "vantrel: script line 1: line longer than 65536 bytes\n")
  message(FATAL_ERROR "an endless line: status ${status}, '${err}'")
endif()

# A NUL byte is refused by name (it would cut a message that quoted it short).
execute_process(COMMAND sh -c "printf 'wait 0.5\\ndump\\0 x\\n' | \"$0\" --headless --fixed-step --data-dir \"$1\" --script -"
                        ${VANTREL} ${DATA_DIR}/nul/data
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT status EQUAL 2 OR NOT err MATCHES "vantrel: script line 2: a NUL byte at column 5; scripts are text\n"
   OR NOT out STREQUAL "")
  message(FATAL_ERROR "a NUL byte: status ${status}, '${out}', '${err}'")
endif()

# The script's file must be there; the bot and a script cannot both play.
execute_process(COMMAND ${VANTREL} --headless --script ${DATA_DIR}/no-such-script.txt
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR
   NOT err MATCHES "^vantrel: cannot open the script [^\n]*no-such-script.txt")
  message(FATAL_ERROR "a missing script: status ${status}, '${err}'")
endif()
execute_process(COMMAND ${VANTREL} --headless --autoplay --script - RESULT_VARIABLE status
                ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR
   NOT err MATCHES "^vantrel: --script and --autoplay cannot be used together")
  message(FATAL_ERROR "--script with --autoplay: status ${status}, '${err}'")
endif()

# The end of the script is quit: status 0, and the last line counts without a line break.
run_script(ending "wait 0.5\ndump" --play limited-turns)
if(NOT ending_status EQUAL 0 OR NOT ending_out MATCHES "^{\"frame\":30,")
  message(FATAL_ERROR "the end of a script: status ${ending_status}, '${ending_out}' ${ending_err}")
endif()
