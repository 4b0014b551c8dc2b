# Renders the game's tracks: vantrel-music writes them as MIDI, FluidSynth plays each through
# the General MIDI soundfont into an Ogg Vorbis file, and a note beside them gives their licence.
# cmake -DMUSIC_COMMAND=<vantrel-music, its words joined by "|"> -DFLUIDSYNTH=<program>
#       -DSOUNDFONT=<.sf2> -DGAIN=<synth gain> -DLICENCE_NOTE=<template> -DOUT=<folder>
#       -P render_music.cmake

string(REPLACE "|" ";" music_command "${MUSIC_COMMAND}")
set(midi_dir ${OUT}.midi)
file(REMOVE_RECURSE ${midi_dir})
execute_process(COMMAND ${music_command} ${midi_dir} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(GLOB tracks ${midi_dir}/*.mid)
if(NOT tracks)
  message(FATAL_ERROR "${music_command} wrote no tracks into ${midi_dir}")
endif()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
foreach(track IN LISTS tracks)
  get_filename_component(name ${track} NAME_WE)
  # -n -i: no MIDI input, no shell; -F: as fast as it renders, into the file.
  execute_process(
    COMMAND ${FLUIDSYNTH} -q -n -i -r 44100 -g ${GAIN} -T oga -F ${OUT}/${name}.ogg
            ${SOUNDFONT} ${track}
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT status EQUAL 0 OR NOT EXISTS ${OUT}/${name}.ogg)
    message(FATAL_ERROR "FluidSynth did not render ${track} (${status}): ${said}")
  endif()
endforeach()
file(REMOVE_RECURSE ${midi_dir})

get_filename_component(soundfont_name ${SOUNDFONT} NAME)
configure_file(${LICENCE_NOTE} ${OUT}/README @ONLY)
