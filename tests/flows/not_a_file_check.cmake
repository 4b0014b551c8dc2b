# A FIFO where the game expects its preferences, its player's settings or its settings ends the start with one clear
# line and status 1, instead of waiting forever for a writer; the FIFO is left where it was.
# cmake -DVANTREL=<program> -DDATA_DIR=<scratch folder> -P not_a_file_check.cmake

file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})

function(expect_refused fifo)
  execute_process(COMMAND mkfifo ${fifo} RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "cannot make the FIFO ${fifo}")
  endif()
  # The bound only turns a hang into a failure; an honest start takes a fraction of it.
  execute_process(COMMAND ${VANTREL} --headless --fixed-step --exit-when-over --data-dir ${DATA_DIR} ${ARGN}
                  TIMEOUT 60 RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 1)
    message(FATAL_ERROR "vantrel ${ARGN} with a FIFO at ${fifo}: status '${status}', expected 1 (${err})")
  endif()
  if(NOT "${out}${err}" MATCHES "^vantrel: [^\n]*${fifo}: not a regular file \\(a FIFO\\)\n$")
    message(FATAL_ERROR "vantrel ${ARGN}: '${out}${err}' is not one line that names the FIFO")
  endif()
  execute_process(COMMAND test -p ${fifo} RESULT_VARIABLE still_fifo)
  if(NOT still_fifo EQUAL 0)
    message(FATAL_ERROR "the FIFO ${fifo} was not left alone")
  endif()
  file(REMOVE ${fifo})
endfunction()

expect_refused(${DATA_DIR}/preferences.txt)
expect_refused(${DATA_DIR}/settings.txt)
expect_refused(${DATA_DIR}/settings.conf --settings ${DATA_DIR}/settings.conf)
