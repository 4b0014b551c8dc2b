# The game's music, rendered at build time: vantrel_render_music(TARGET OUTPUT_DIR PROGRAM)
# makes TARGET, which writes OUTPUT_DIR/<track>.ogg and OUTPUT_DIR/README (their licence) with
# the vantrel-music executable target PROGRAM, FluidSynth and Debian's General MIDI soundfont.

find_program(VANTREL_FLUIDSYNTH fluidsynth)
if(NOT VANTREL_FLUIDSYNTH)
  message(FATAL_ERROR "fluidsynth is missing, which renders the music: install fluidsynth "
                      "(scripts/setup.sh does)")
endif()
# A path of the build machine, also in a cross build (whose searches look elsewhere).
set(VANTREL_MUSIC_SOUNDFONT /usr/share/sounds/sf2/TimGM6mb.sf2 CACHE FILEPATH
    "The General MIDI soundfont the music is rendered with")
if(NOT EXISTS ${VANTREL_MUSIC_SOUNDFONT})
  message(FATAL_ERROR "${VANTREL_MUSIC_SOUNDFONT} is missing, which the music is rendered with: "
                      "install timgm6mb-soundfont (scripts/setup.sh does)")
endif()
# The tracks are rendered at the synthesiser's gain for full volume when the game synthesised
# them while it ran (SDL_mixer's 1.2, FluidSynth's own default being 0.2); their peaks stay
# below full scale. The game plays them at its music volume.
set(VANTREL_MUSIC_GAIN 1.2)

function(vantrel_render_music target out program)
  set(note ${PROJECT_SOURCE_DIR}/data/music/README.in)
  set(script ${PROJECT_SOURCE_DIR}/cmake/render_music.cmake)
  # Built for the browser, the program runs in node (emscripten's own emulator line passes
  # node an option that Debian's node refuses).
  set(run_program $<TARGET_FILE:${program}>)
  if(EMSCRIPTEN)
    find_program(VANTREL_NODE node REQUIRED)
    set(run_program "${VANTREL_NODE}|$<TARGET_FILE:${program}>")
  endif()
  add_custom_command(OUTPUT ${out}/README
    COMMAND ${CMAKE_COMMAND} "-DMUSIC_COMMAND=${run_program}" -DFLUIDSYNTH=${VANTREL_FLUIDSYNTH}
            -DSOUNDFONT=${VANTREL_MUSIC_SOUNDFONT} -DGAIN=${VANTREL_MUSIC_GAIN} -DLICENCE_NOTE=${note}
            -DOUT=${out} -P ${script}
    DEPENDS ${program} ${script} ${note}
    COMMENT "Rendering the music into ${out}" VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${out}/README)
endfunction()
