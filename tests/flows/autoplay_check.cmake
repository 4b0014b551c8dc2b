# Plays a whole Limited Turns game with the bot, twice, and checks the JSON line it prints
# and the picture of the last frame; then a whole Time Attack game, the tutorial, and a game the bot
# starts from the main menu.
# With a stock of power-ups, the first game plays on past the dead board that ends it without.
# cmake -DVANTREL=<program> -DVANTREL_SAVE=<save inspector> -DSETTINGS=<settings file>
#       -DDATA_DIR=<scratch folder> -P autoplay_check.cmake

function(play folder result)
  if(NOT DEFINED mode_option)
    set(mode_option --play limited-turns)
  endif()
  file(REMOVE_RECURSE ${folder})
  execute_process(
    COMMAND ${VANTREL} ${mode_option} --autoplay --headless --fixed-step --seed ${seed}
            --exit-when-over --data-dir ${folder} ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "vantrel ended with ${status}: ${err}")
  endif()
  string(STRIP "${out}" out)
  if(out MATCHES "\n")
    message(FATAL_ERROR "more than one line on stdout: ${out}")
  endif()
  set(${result} "${out}" PARENT_SCOPE)
endfunction()

set(seed 3)
play(${DATA_DIR}/first line)
message(STATUS "${line}")
foreach(field mode score moves max_combo tiles_cleared credits_paid frames ended_by saved)
  string(JSON ${field} ERROR_VARIABLE missing GET "${line}" ${field})
  if(missing)
    message(FATAL_ERROR "no ${field} in ${line}")
  endif()
endforeach()
if(NOT saved STREQUAL "ON")
  message(FATAL_ERROR "the game was not saved: ${line}")
endif()
if(NOT mode STREQUAL "limited-turns")
  message(FATAL_ERROR "mode is ${mode}")
endif()
if(NOT ended_by MATCHES "^(turns|give-up)$")
  message(FATAL_ERROR "ended_by is ${ended_by}")
endif()
if(ended_by STREQUAL "turns" AND NOT moves EQUAL 20)
  message(FATAL_ERROR "a game ended by its turns after ${moves} moves")
endif()
if(moves LESS 1 OR moves GREATER 20 OR frames LESS 1)
  message(FATAL_ERROR "implausible moves or frames: ${line}")
endif()
if(max_combo LESS 1)
  message(FATAL_ERROR "moves were made but no combo was counted: ${line}")
endif()
math(EXPR credits "${score} / 1000 * 5")
if(NOT credits_paid EQUAL credits)
  message(FATAL_ERROR "paid ${credits_paid} credits for ${score} points")
endif()

# What the run left in its data folder: the events of the game and the paid balance.
file(READ ${DATA_DIR}/first/analytics.jsonl events)
string(REGEX MATCHALL "\"kind\":\"progression\"" progressions "${events}")
list(LENGTH progressions progressionCount)
if(NOT progressionCount EQUAL 2)
  message(FATAL_ERROR "expected a start and an end event, found ${progressionCount}")
endif()
if(NOT EXISTS ${DATA_DIR}/first/preferences.txt)
  message(FATAL_ERROR "the balance was not saved")
endif()

# The same seed plays the same game, also when the last frame is drawn as a picture.
play(${DATA_DIR}/second again --screenshot ${DATA_DIR}/second/end.png)
if(NOT again STREQUAL line)
  message(FATAL_ERROR "two runs with seed 3 differ:\n${line}\n${again}")
endif()
file(READ ${DATA_DIR}/second/end.png signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the screenshot is no PNG")
endif()

# A Time Attack game runs until its clock is out (or the board is dead).
set(mode_option --play time-attack)
set(seed 1)
play(${DATA_DIR}/clock timed)
message(STATUS "${timed}")
string(JSON timedMode GET "${timed}" mode)
string(JSON timedEnd GET "${timed}" ended_by)
string(JSON timedScore GET "${timed}" score)
string(JSON timedCredits GET "${timed}" credits_paid)
if(NOT timedMode STREQUAL "time-attack" OR NOT timedEnd MATCHES "^(time|give-up)$")
  message(FATAL_ERROR "unexpected Time Attack ending: ${timed}")
endif()
math(EXPR timedExpected "${timedScore} / 1000 * 5")
if(NOT timedCredits EQUAL timedExpected)
  message(FATAL_ERROR "paid ${timedCredits} credits for ${timedScore} points")
endif()

# Every line tells the power-ups used; the first game had none in stock.
string(JSON regenUsed GET "${line}" powerups_used regenLeft)
string(JSON bombUsed GET "${line}" powerups_used bombLeft)
if(NOT regenUsed EQUAL 0 OR NOT bombUsed EQUAL 0)
  message(FATAL_ERROR "power-ups used without stock: ${line}")
endif()

# The bot follows the tutorial to its end.
set(mode_option --play tutorial)
play(${DATA_DIR}/tutorial tutorialLine)
message(STATUS "${tutorialLine}")
string(JSON tutorialMode GET "${tutorialLine}" mode)
string(JSON tutorialEnd GET "${tutorialLine}" ended_by)
string(JSON sectionsDone GET "${tutorialLine}" sections_done)
if(NOT tutorialMode STREQUAL "tutorial" OR NOT tutorialEnd STREQUAL "tutorial"
   OR NOT sectionsDone EQUAL 8)
  message(FATAL_ERROR "the tutorial did not end as it should: ${tutorialLine}")
endif()
foreach(key regenLeft overtimeLeft wrongMoveLeft bombLeft)
  string(JSON used GET "${tutorialLine}" powerups_used ${key})
  if(NOT used EQUAL 1)
    message(FATAL_ERROR "the tutorial's ${key} was used ${used} times: ${tutorialLine}")
  endif()
endforeach()

# A stocked player plays the first game on past its dead board (Regenerate, then the Bomb),
# and the stock goes down by exactly the uses the line tells.
file(REMOVE_RECURSE ${DATA_DIR}/stocked)
foreach(key regenLeft overtimeLeft wrongMoveLeft bombLeft)
  execute_process(
    COMMAND ${VANTREL_SAVE} --data-dir ${DATA_DIR}/stocked --settings ${SETTINGS} set ${key} 2
    RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "vantrel-save set ${key} failed: ${err}")
  endif()
endforeach()
execute_process(
  COMMAND ${VANTREL} --play limited-turns --autoplay --headless --fixed-step --seed 3
          --exit-when-over --data-dir ${DATA_DIR}/stocked
  RESULT_VARIABLE status OUTPUT_VARIABLE stocked ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vantrel ended with ${status}: ${err}")
endif()
string(STRIP "${stocked}" stocked)
message(STATUS "${stocked}")
string(JSON stockedMoves GET "${stocked}" moves)
string(JSON firstMoves GET "${line}" moves)
if(NOT stockedMoves GREATER firstMoves)
  message(FATAL_ERROR "the stock did not carry the game past move ${firstMoves}: ${stocked}")
endif()
execute_process(
  COMMAND ${VANTREL_SAVE} --data-dir ${DATA_DIR}/stocked --settings ${SETTINGS} show
  RESULT_VARIABLE status OUTPUT_VARIABLE shown ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vantrel-save show failed: ${err}")
endif()
foreach(key regenLeft overtimeLeft wrongMoveLeft bombLeft)
  string(JSON used GET "${stocked}" powerups_used ${key})
  string(JSON left GET "${shown}" ${key})
  math(EXPR expected "2 - ${used}")
  if(NOT left EQUAL expected)
    message(FATAL_ERROR "${key}: ${left} left after ${used} uses of 2: ${shown}")
  endif()
endforeach()
string(JSON regenUsed GET "${stocked}" powerups_used regenLeft)
if(NOT regenUsed EQUAL 1)
  message(FATAL_ERROR "the dead board was met without Regenerate: ${stocked}")
endif()

# Without --play the program opens the main menu; the bot presses Time Attack there.
set(mode_option "")
play(${DATA_DIR}/menu fromMenu)
message(STATUS "${fromMenu}")
string(JSON menuMode GET "${fromMenu}" mode)
string(JSON menuMoves GET "${fromMenu}" moves)
if(NOT menuMode STREQUAL "time-attack" OR menuMoves LESS 1)
  message(FATAL_ERROR "the bot did not play Time Attack from the menu: ${fromMenu}")
endif()
