# A data folder the game may not write in: the game plays, nothing is saved, and it says so
# ("saved": false, status 1). Root writes anywhere, so root plays as nobody. The checkout may lie
# in a folder nobody cannot enter, so nobody is given a settings copy and the data folder in a
# fresh folder of the system's temporary folder; where nobody cannot run the program at all the
# check is skipped and says why.
# cmake -DVANTREL=<program> -DSETTINGS=<settings file> -DDATA_DIR=<scratch folder>
#       -P read_only_data_folder_check.cmake

set(game --play limited-turns --autoplay --headless --fixed-step --seed 3 --exit-when-over)

execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0")
  set(as_other setpriv --reuid=65534 --regid=65534 --clear-groups)
  execute_process(COMMAND ${as_other} ${VANTREL} --help RESULT_VARIABLE reachable
                  OUTPUT_QUIET ERROR_QUIET)
  if(NOT reachable EQUAL 0)
    message(STATUS "cannot play as another user here: skipped (nobody cannot run ${VANTREL}: "
                   "a folder above it is closed to other users)")
    return()
  endif()
  execute_process(COMMAND mktemp -d RESULT_VARIABLE made OUTPUT_VARIABLE top
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "no folder could be made in the temporary folder")
  endif()
  file(CHMOD ${top} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
else()
  set(as_other)
  set(top ${DATA_DIR})
  file(MAKE_DIRECTORY ${top})
endif()
set(settings ${top}/vantrel.conf)
file(COPY_FILE ${SETTINGS} ${settings})
file(CHMOD ${settings} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(readonly ${top}/readonly)
file(REMOVE_RECURSE ${readonly})
file(MAKE_DIRECTORY ${readonly})
if(uid STREQUAL "0")
  file(CHMOD ${readonly} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
       GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
else()
  file(CHMOD ${readonly} PERMISSIONS OWNER_READ OWNER_EXECUTE)
endif()
execute_process(COMMAND ${as_other} ${VANTREL} ${game} --settings ${settings}
                        --data-dir ${readonly}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(CHMOD ${readonly} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
string(JSON saved ERROR_VARIABLE missing GET "${out}" saved)
if(NOT status EQUAL 1 OR missing OR NOT saved STREQUAL "OFF")
  message(FATAL_ERROR "a game that could not save ended with ${status} and '${out}' (${err})")
endif()
file(GLOB left ${readonly}/*)
if(uid STREQUAL "0")
  file(REMOVE_RECURSE ${top})
endif()
if(left)
  message(FATAL_ERROR "something was written in the read-only folder: ${left}")
endif()
