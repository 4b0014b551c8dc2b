# The data folder with the real program: a folder another game holds is refused and left as
# it was, stale temporary files of a killed save go, and a score the leaderboard cannot take
# ends the game with "saved": false and status 1.
# cmake -DVANTREL=<program> -DDATA_DIR=<scratch folder> -P data_folder_check.cmake
# Needs util-linux's flock(1), which holds a folder the way a running game does.

set(game --play limited-turns --autoplay --headless --fixed-step --seed 3 --exit-when-over)

# While another process holds the folder: one line, status 1, nothing written.
set(held ${DATA_DIR}/held)
file(REMOVE_RECURSE ${held})
file(MAKE_DIRECTORY ${held})
execute_process(COMMAND flock --nonblock ${held} ${VANTREL} ${game} --data-dir ${held}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT out STREQUAL "" OR NOT err STREQUAL "vantrel: another Vantrel is using ${held}\n")
  message(FATAL_ERROR "a held folder gave status ${status}, out '${out}', err '${err}'")
endif()
file(GLOB left ${held}/*)
if(left)
  message(FATAL_ERROR "a refused game wrote in the held folder: ${left}")
endif()

# Temporary files of a save that was killed half-way are removed; others stay.
set(stale ${DATA_DIR}/stale)
file(REMOVE_RECURSE ${stale})
file(MAKE_DIRECTORY ${stale})
file(WRITE ${stale}/preferences.txt.tmp-a1B2c3 "half")
file(WRITE ${stale}/notes.txt "mine")
execute_process(COMMAND ${VANTREL} ${game} --data-dir ${stale}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a game on a folder with a stale file ended with ${status}: ${err}")
endif()
string(JSON saved GET "${out}" saved)
if(EXISTS ${stale}/preferences.txt.tmp-a1B2c3 OR NOT EXISTS ${stale}/notes.txt OR NOT saved STREQUAL "ON")
  message(FATAL_ERROR "stale temporary file kept, or another file removed, or not saved: ${out}")
endif()

# A score the leaderboard file cannot take is a failed save too (a folder stands in its way,
# which stops root as well). Seed 1 plays Time Attack until the clock is out, so it reports.
set(noboard ${DATA_DIR}/noboard)
file(REMOVE_RECURSE ${noboard})
file(MAKE_DIRECTORY ${noboard}/leaderboards.sqlite3/in-the-way)
execute_process(COMMAND ${VANTREL} --play time-attack --autoplay --headless --fixed-step --seed 1
                        --exit-when-over --data-dir ${noboard}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(JSON saved ERROR_VARIABLE missing GET "${out}" saved)
string(JSON ended ERROR_VARIABLE missing_end GET "${out}" ended_by)
if(missing_end OR NOT ended STREQUAL "time")
  message(FATAL_ERROR "the Time Attack game did not run out of time: ${out}")
endif()
if(NOT status EQUAL 1 OR missing OR NOT saved STREQUAL "OFF")
  message(FATAL_ERROR "a game whose score was not recorded ended with ${status} and '${out}' (${err})")
endif()
