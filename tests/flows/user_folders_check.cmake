# The three folders with the real program: an older install's analytics log and plain
# settings move from the data folder to the state and config folders on the first start; a log
# that cannot move stays in use where it is; --data-dir keeps everything in one folder; a game
# holding any of the three keeps a second one out.
# cmake -DVANTREL=<program> -DDATA_DIR=<scratch folder> -P user_folders_check.cmake
# Needs util-linux's flock(1), which holds a folder the way a running game does.

set(game --play limited-turns --autoplay --headless --fixed-step --seed 3 --exit-when-over)
set(clean_env --unset=VANTREL_DATA_DIR --unset=XDG_DATA_HOME --unset=XDG_CONFIG_HOME
              --unset=XDG_STATE_HOME)

# An older install: everything in the data folder.
function(older_install home)
  file(REMOVE_RECURSE ${home})
  file(MAKE_DIRECTORY ${home}/.local/share/vantrel)
  file(WRITE ${home}/.local/share/vantrel/preferences.txt
       "vantrel-preferences 1\nint \"effectsVolume\" 0\nint \"muted\" 1\nend 2\n")
  file(WRITE ${home}/.local/share/vantrel/analytics.jsonl "{\"event\":\"from before\"}\n")
endfunction()

function(play home)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${clean_env} HOME=${home} ${VANTREL} ${game} ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "a game with HOME=${home} ended with ${status}: ${err}")
  endif()
endfunction()

set(home ${DATA_DIR}/moved)
older_install(${home})
play(${home})
set(state ${home}/.local/state/vantrel)
set(config ${home}/.config/vantrel)
if(EXISTS ${home}/.local/share/vantrel/analytics.jsonl OR NOT EXISTS ${state}/analytics.jsonl)
  message(FATAL_ERROR "the analytics log did not move to ${state}")
endif()
file(READ ${state}/analytics.jsonl events)
string(FIND "${events}" "{\"event\":\"from before\"}\n" before_at)
string(FIND "${events}" "\"Game\"" game_at)
if(NOT before_at EQUAL 0 OR game_at LESS 0)
  message(FATAL_ERROR "the moved log lost its old line or took no new one: ${events}")
endif()
if(NOT EXISTS ${config}/settings.txt)
  message(FATAL_ERROR "the plain settings did not move to ${config}")
endif()
file(READ ${config}/settings.txt settings)
string(FIND "${settings}" "int \"muted\" 1" muted_at)
string(FIND "${settings}" "int \"effectsVolume\" 0" volume_at)
if(muted_at LESS 0 OR volume_at LESS 0)
  message(FATAL_ERROR "the moved settings lost a value: ${settings}")
endif()
# The folders the game made are the player's alone.
foreach(folder ${config} ${state})
  execute_process(COMMAND stat -c %a ${folder} OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT mode STREQUAL "700")
    message(FATAL_ERROR "${folder} was made with mode ${mode}")
  endif()
endforeach()

# A game holding the config folder alone keeps a second one out.
execute_process(COMMAND flock --nonblock ${config} ${CMAKE_COMMAND} -E env ${clean_env} HOME=${home}
                        ${VANTREL} ${game}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err STREQUAL "vantrel: another Vantrel is using ${config}\n")
  message(FATAL_ERROR "a held config folder gave status ${status}, err '${err}'")
endif()

# A log that cannot move (something stands at its new place) stays where it is, in use.
set(home ${DATA_DIR}/stuck)
older_install(${home})
file(MAKE_DIRECTORY ${home}/.local/state/vantrel/analytics.jsonl)
play(${home})
file(READ ${home}/.local/share/vantrel/analytics.jsonl events)
string(FIND "${events}" "{\"event\":\"from before\"}\n" before_at)
string(FIND "${events}" "\"Game\"" game_at)
if(NOT before_at EQUAL 0 OR game_at LESS 0)
  message(FATAL_ERROR "the log that could not move lost its old line or took no new one: ${events}")
endif()

# One named folder holds all three, and nothing is made anywhere else.
set(home ${DATA_DIR}/named-home)
set(named ${DATA_DIR}/named)
file(REMOVE_RECURSE ${home} ${named})
file(MAKE_DIRECTORY ${home})
# A setting kept among the save data by an older game goes to the settings file beside it.
file(WRITE ${named}/preferences.txt "vantrel-preferences 1\nint \"muted\" 1\nend 1\n")
play(${home} --data-dir ${named})
foreach(file preferences.txt settings.txt analytics.jsonl leaderboards.sqlite3)
  if(NOT EXISTS ${named}/${file})
    message(FATAL_ERROR "${file} is not in the named folder ${named}")
  endif()
endforeach()
file(GLOB made ${home}/* ${home}/.*)
if(made)
  message(FATAL_ERROR "a game with --data-dir made ${made}")
endif()

# The window's size is kept with the settings in the config folder: a run with a window opens
# at the size kept there, and one with nothing kept leaves the size it had.
set(home ${DATA_DIR}/window)
file(REMOVE_RECURSE ${home})
file(MAKE_DIRECTORY ${home})
file(WRITE ${DATA_DIR}/quit.txt "wait 0.5\nquit\n")
function(windowed home)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${clean_env} HOME=${home} ${VANTREL} --fixed-step
                          --script ${DATA_DIR}/quit.txt ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "a run with a window ended with ${status}: ${err}")
  endif()
endfunction()
windowed(${home})
file(READ ${home}/.config/vantrel/settings.txt settings)
if(NOT settings MATCHES "int \"windowWidth\" [1-9]" OR NOT settings MATCHES "int \"fullscreen\" 0")
  message(FATAL_ERROR "the window's size was not kept: ${settings}")
endif()
file(WRITE ${home}/.config/vantrel/settings.txt
     "vantrel-preferences 1\nint \"windowHeight\" 480\nint \"windowWidth\" 270\nend 2\n")
windowed(${home} --screenshot ${home}/window.png)
file(READ ${home}/window.png size HEX OFFSET 16 LIMIT 8)
if(NOT size STREQUAL "0000010e000001e0")
  message(FATAL_ERROR "the window did not open at the 270 x 480 kept (PNG size ${size})")
endif()
# A size for one run opens the window so, and the size kept stays for the next.
file(READ ${home}/.config/vantrel/settings.txt kept)
windowed(${home} --window 300x534 --screenshot ${home}/window.png)
file(READ ${home}/window.png size HEX OFFSET 16 LIMIT 8)
if(NOT size STREQUAL "0000012c00000216")
  message(FATAL_ERROR "--window 300x534 did not open at that size (PNG size ${size})")
endif()
file(READ ${home}/.config/vantrel/settings.txt after)
if(NOT after STREQUAL kept)
  message(FATAL_ERROR "--window changed the window kept: ${after}")
endif()
