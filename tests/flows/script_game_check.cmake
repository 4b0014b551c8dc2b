# A whole Time Attack game played by a script through the real program: a move, a give-up
# by two clicks, and the final score shown; the end of the script ends the program.
# cmake -DVANTREL=<program> -DDATA_DIR=<scratch folder> -P script_game_check.cmake

include(${CMAKE_CURRENT_LIST_DIR}/script_check_support.cmake)

run_script(game [=[
# The countdown, then the board waits; moving column 3 up by one scores with seed 5.
wait-until ScoreTxt
wait 2.5
dump
drag 3 3 0 1
wait 2
click EndGameBtn
wait 0.3
dump
click EndGameBtn
wait-until ScoreEnd
wait 2
dump
]=] --play time-attack --seed 5)
if(NOT game_status EQUAL 0)
  message(FATAL_ERROR "vantrel ended with ${game_status}: ${game_err}")
endif()
list(LENGTH game_out lines)
if(NOT lines EQUAL 3)
  message(FATAL_ERROR "expected three dump lines, got: ${game_out}")
endif()
list(GET game_out 0 playing)
list(GET game_out 1 armed)
list(GET game_out 2 over)
expect_key("${playing}" mode time-attack)
expect_key("${playing}" ready ON)
expect_key("${playing}" game_over OFF)
string(JSON time GET "${playing}" time)
if(NOT time LESS 1200 OR time LESS 1150)
  message(FATAL_ERROR "the clock should have run about half a second: ${playing}")
endif()
expect_key("${playing}" turns NULL)
string(JSON columns LENGTH "${playing}" board)
string(JSON rows LENGTH "${playing}" board 0)
string(JSON queue LENGTH "${playing}" queue 6)
if(NOT columns EQUAL 7 OR NOT rows EQUAL 7 OR NOT queue EQUAL 5)
  message(FATAL_ERROR "the board is not 7 x 7 with a queue of 5: ${playing}")
endif()
expect_key("${armed}" "labels;EndGameTxt" "Sure?")
string(JSON score GET "${armed}" score)
if(score LESS 1)
  message(FATAL_ERROR "the move did not score: ${armed}")
endif()
expect_key("${over}" game_over ON)
expect_key("${over}" finale_done ON)
expect_key("${over}" score ${score})
string(JSON finalScore GET "${over}" labels ScoreEndTxt)
if(NOT finalScore MATCHES "[^0-9]${score}$")
  message(FATAL_ERROR "the final score shows '${finalScore}', the game scored ${score}")
endif()
