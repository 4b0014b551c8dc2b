# Bad command lines end with one clear line, the usage line under it, and status 2; --help and a
# missing settings file are told apart. cmake -DVANTREL=<program> -P bad_options_check.cmake

function(expect status pattern)
  execute_process(COMMAND ${VANTREL} ${ARGN} RESULT_VARIABLE got OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT got EQUAL status)
    message(FATAL_ERROR "vantrel ${ARGN}: status ${got}, expected ${status} (${err})")
  endif()
  if(NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "vantrel ${ARGN}: '${out}${err}' does not match '${pattern}'")
  endif()
endfunction()

set(usage "usage: vantrel [[]OPTION[]][.][.][.]\n$")
expect(2 "^vantrel: unknown mode for --play: chess[^\n]*\n${usage}" --play chess)
expect(2 "^vantrel: unknown mode for --play: chess[^\n]*\n${usage}" --play=chess)
expect(2 "^vantrel: --play needs a mode[^\n]*\n${usage}" --play)
expect(2 "^vantrel: --seed takes a whole number[^\n]*\n${usage}" --seed -4)
expect(2 "^vantrel: unknown option: --fast[^\n]*\n${usage}" --headless --fast)
expect(2 "^vantrel: --data-dir needs a path\n${usage}" --data-dir --headless)
expect(2 "^vantrel: unexpected argument: --headless[^\n]*\n${usage}" -- --headless)
expect(0 "^usage: vantrel" --help)
expect(1 "^vantrel: [^\n]*no-such-settings.conf" --headless --settings /nonexistent/no-such-settings.conf)
