# A double click on the main menu's Leaderboard through the real program: the screen that
# the first click opens under the pointer stays open, its Back button taking neither click.
# cmake -DVANTREL=<program> -DDATA_DIR=<scratch folder> -P script_double_click_check.cmake

include(${CMAKE_CURRENT_LIST_DIR}/script_check_support.cmake)

run_script(double [=[
wait-until LeaderboardBtn
wait 1
click LeaderboardBtn
click LeaderboardBtn
wait 0.5
dump
key Escape
wait 0.5
click LeaderboardBtn
wait 0.6
click LeaderboardBtn
wait 0.5
dump
]=] --seed 5)
if(NOT double_status EQUAL 0)
  message(FATAL_ERROR "vantrel ended with ${double_status}: ${double_err}")
endif()
list(LENGTH double_out lines)
if(NOT lines EQUAL 2)
  message(FATAL_ERROR "expected two dump lines, got: ${double_out}")
endif()
list(GET double_out 0 open)
list(GET double_out 1 closed)
expect_key("${open}" "buttons;ScreenBackBtn" "Back")
# Two clicks apart are two clicks: the second closes the screen.
string(JSON back ERROR_VARIABLE absent GET "${closed}" buttons ScreenBackBtn)
if(NOT absent)
  message(FATAL_ERROR "a click on Back after the double click's time left the screen open: ${closed}")
endif()
