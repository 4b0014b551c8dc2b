# Drags on the hidden board during the ready countdown of a Limited Turns game: none of them
# moves anything, so the game starts with its board as dealt, no score and all 20 turns.
# cmake -DVANTREL=<program> -DDATA_DIR=<scratch folder> -P script_countdown_check.cmake

include(${CMAKE_CURRENT_LIST_DIR}/script_check_support.cmake)

# With seed 3, each of these drags scores when the hidden board takes it.
run_script(countdown
  "wait 0.2\ndump\ndrag 3 3 0 3\ndrag 3 3 0 -2\ndrag 3 3 1 0\ndump\nwait 3\ndump\n"
  --play limited-turns --seed 3)
if(NOT countdown_status EQUAL 0)
  message(FATAL_ERROR "vantrel ended with ${countdown_status}: ${countdown_err}")
endif()
list(LENGTH countdown_out lines)
if(NOT lines EQUAL 3)
  message(FATAL_ERROR "expected three dump lines, got: ${countdown_out}")
endif()
list(GET countdown_out 0 before)
list(GET countdown_out 1 during)
list(GET countdown_out 2 after)
foreach(line before during)
  expect_key("${${line}}" scene Game)
  expect_key("${${line}}" ready OFF)
endforeach()
expect_key("${after}" ready ON)
expect_key("${after}" score 0)
expect_key("${after}" turns 20)
expect_key("${after}" cascade OFF)
string(JSON dealt GET "${before}" board)
string(JSON played GET "${after}" board)
if(NOT played STREQUAL dealt)
  message(FATAL_ERROR "the hidden board moved:\n${dealt}\n${played}")
endif()
