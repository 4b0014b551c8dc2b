# The window resized and switched to and from fullscreen by a script through the real
# program: the dump tells the window's size, and the menu still takes clicks at any size.
# cmake -DVANTREL=<program> -DDATA_DIR=<scratch folder> -P script_window_check.cmake

include(${CMAKE_CURRENT_LIST_DIR}/script_check_support.cmake)

run_script(window [=[
dump
resize 720 1280
dump
fullscreen on
dump
fullscreen on
fullscreen off
dump
resize 1600 1200
wait-until TimeAttackBtn
wait 0.5
click TimeAttackBtn
wait-until EndGameBtn
dump
]=] --seed 5)
if(NOT window_status EQUAL 0)
  message(FATAL_ERROR "vantrel ended with ${window_status}: ${window_err}")
endif()
list(LENGTH window_out lines)
if(NOT lines EQUAL 5)
  message(FATAL_ERROR "expected five dump lines, got: ${window_out}")
endif()
set(sizes "1080 1920" "720 1280" "1920 1080" "720 1280" "1600 1200")
foreach(index RANGE 4)
  list(GET window_out ${index} line)
  list(GET sizes ${index} size)
  string(REPLACE " " ";" size "${size}")
  list(GET size 0 width)
  list(GET size 1 height)
  expect_key("${line}" "window;0" ${width})
  expect_key("${line}" "window;1" ${height})
endforeach()
list(GET window_out 4 game)
expect_key("${game}" scene Game)

# A headless run that draws its last frame for a screenshot has a picture of a fixed size.
run_script(fixed [=[
resize 720 1280
]=] --screenshot ${DATA_DIR}/fixed/shot.png)
if(NOT fixed_status EQUAL 2)
  message(FATAL_ERROR "a resize with --screenshot ended with ${fixed_status}, expected 2")
endif()
if(NOT fixed_err MATCHES "script line 1: resize needs a window, or a headless run without --screenshot")
  message(FATAL_ERROR "unexpected error for a resize with --screenshot: ${fixed_err}")
endif()
