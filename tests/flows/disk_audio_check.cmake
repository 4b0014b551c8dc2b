# The sound the program really writes: in a window on SDL's dummy video driver, with the disk
# audio driver writing the mix to a file, a few seconds of a game (or of the main menu) with
# the effects at 0. On the real clock: the driver writes in real time, and a run on the fixed
# step is over before its first buffers are.
# With the music on the file holds sound and the dump names the track; muted, the file is
# exact silence and the dump names none.
# cmake -DVANTREL=<program> -DDATA_DIR=<scratch folder> -P disk_audio_check.cmake

function(play name muted)
  set(folder ${DATA_DIR}/${name})
  file(REMOVE_RECURSE ${folder})
  file(MAKE_DIRECTORY ${folder})
  file(WRITE ${folder}/preferences.txt
       "vantrel-preferences 1\nint \"effectsVolume\" 0\nint \"muted\" ${muted}\nend 2\n")
  file(WRITE ${folder}/script.txt "wait 4\ndump\nquit\n")
  set(ENV{SDL_DISKAUDIOFILE} ${folder}/audio.raw)
  execute_process(
    COMMAND ${VANTREL} ${ARGN} --seed 3 --data-dir ${folder}
            --script ${folder}/script.txt
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: vantrel ended with ${status}: ${err}")
  endif()
  file(SIZE ${folder}/audio.raw size)
  if(size EQUAL 0)
    message(FATAL_ERROR "${name}: no audio was written")
  endif()
  # Bytes other than 00, 01 and ff: sound beyond a dither of one step.
  file(READ ${folder}/audio.raw samples HEX)
  string(REGEX REPLACE "(..)" "\\1;" bytes "${samples}")
  string(REGEX REPLACE ";$" "" bytes "${bytes}")
  list(FILTER bytes INCLUDE REGEX "^(0[2-9a-f]|[1-9a-e][0-9a-f]|f[0-9a-e])$")
  list(LENGTH bytes sound)
  string(REGEX MATCH "[1-9a-f]" any "${samples}")
  string(STRIP "${out}" out)
  string(JSON music_type TYPE "${out}" music)
  set(${name}_sound "${sound}" PARENT_SCOPE)
  set(${name}_any "${any}" PARENT_SCOPE)
  set(${name}_bytes "${size}" PARENT_SCOPE)
  set(${name}_music_type "${music_type}" PARENT_SCOPE)
  if(music_type STREQUAL "STRING")
    string(JSON music GET "${out}" music)
    set(${name}_music "${music}" PARENT_SCOPE)
  endif()
endfunction()

play(music 0 --play time-attack)
if(music_sound LESS 1000 OR NOT music_music MATCHES "^GameBGM[1-6]$")
  message(FATAL_ERROR "with music: ${music_bytes} bytes written, ${music_sound} of them loud, "
                      "dump music: ${music_music_type} ${music_music}")
endif()
play(muted 1 --play time-attack)
if(NOT muted_any STREQUAL "" OR NOT muted_music_type STREQUAL "NULL")
  message(FATAL_ERROR "muted: ${muted_bytes} bytes written and not silent, or the dump names "
                      "a track (${muted_music_type})")
endif()
message(STATUS "music: ${music_sound} of ${music_bytes} bytes loud (${music_music}); "
               "muted: ${muted_bytes} bytes of silence")

# The main menu plays its own music.
play(menu 0)
if(menu_sound LESS 1000 OR NOT menu_music MATCHES "^MenuBGM[1-3]$")
  message(FATAL_ERROR "in the menu: ${menu_bytes} bytes written, ${menu_sound} of them loud, "
                      "dump music: ${menu_music_type} ${menu_music}")
endif()
message(STATUS "menu: ${menu_sound} of ${menu_bytes} bytes loud (${menu_music})")
