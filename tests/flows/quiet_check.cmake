# Standard error carries only what needs the player's eye: informational lines appear with
# --verbose or VANTREL_LOG=info, and never by default.
#   cmake -DVANTREL=<program> -DDATA_DIR=<scratch folder> -P quiet_check.cmake

function(play result)
  file(REMOVE_RECURSE ${DATA_DIR})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=VANTREL_LOG ${ENVIRONMENT}
            ${VANTREL} --play limited-turns --autoplay --headless --fixed-step --seed 3
            --exit-when-over --data-dir ${DATA_DIR} ${ARGN}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "vantrel ${ARGN} ended with ${status}: ${err}")
  endif()
  set(${result} "${err}" PARENT_SCOPE)
endfunction()

set(sign_in "vantrel: info: game services: sign-in succeeded\n")
play(quiet)
if(NOT quiet STREQUAL "")
  message(FATAL_ERROR "a plain game wrote to standard error: ${quiet}")
endif()
play(verbose --verbose)
if(NOT verbose MATCHES "${sign_in}")
  message(FATAL_ERROR "--verbose did not show the informational lines: '${verbose}'")
endif()
set(ENVIRONMENT VANTREL_LOG=info)
play(from_environment)
if(NOT from_environment MATCHES "${sign_in}")
  message(FATAL_ERROR "VANTREL_LOG=info did not show the informational lines: '${from_environment}'")
endif()
