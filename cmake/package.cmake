# The main panel's sound files and the package a panel designer installs.
#
# Sounds (<build>/generated/panel_sounds): the ten effects synthesised by
# soundgen and the seven callouts of the ground proximity warning spoken by
# espeak-ng with a fixed voice, rate, pitch and level, then trimmed and
# peak-normalised by soundgen, so every build makes the same bytes.
#
# Package (Windows build only, next to dist/Gauges): dist/Sound (the
# seventeen files), dist/Panel/panel.cfg (a sample panel definition),
# dist/INSTALL.md; artgen writes the contact sheets into dist/preview.
set(PANEL_SOUND_DIR ${PROJECT_BINARY_DIR}/generated/panel_sounds)
set(PANEL_EFFECTS
    Jetpanel_solenoid.wav Jetpanel_toggle_light.wav Jetpanel_ap_disc.wav Jetpanel_landing.wav
    Jetpanel_alt_alert.wav Jetpanel_ding_dong.wav Jetpanel_ding.wav Jetpanel_horn.wav
    Jetpanel_double_click.wav Jetpanel_rotary_click.wav)
# file stem, then the words spoken
set(PANEL_CALLOUTS
    "jetpanel_too_low_gear|Too low, gear."
    "jetpanel_too_low_terrain|Too low, terrain."
    "jetpanel_pull_up|Pull up! Pull up!"
    "jetpanel_glideslope|Glide slope."
    "jetpanel_windshear|Wind shear! Wind shear! Wind shear!"
    "jetpanel_minimums|Minimums."
    "jetpanel_dont_sink|Don't sink! Don't sink!")
find_program(GAUGE_ESPEAK espeak-ng)
if(NOT GAUGE_ESPEAK)
  message(FATAL_ERROR "espeak-ng is missing: run scripts/install_prereqs.sh as root")
endif()

set(panel_sound_files)
foreach(f ${PANEL_EFFECTS})
  list(APPEND panel_sound_files ${PANEL_SOUND_DIR}/${f})
endforeach()
add_custom_command(
  OUTPUT ${panel_sound_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PANEL_SOUND_DIR}
  COMMAND ${GAUGE_TOOLS_DIR}/soundgen --panel ${PANEL_SOUND_DIR}
  DEPENDS tool_soundgen ${PROJECT_SOURCE_DIR}/assets/tools/soundgen.cpp
  COMMENT "Synthesising the main panel's sound effects")
foreach(entry ${PANEL_CALLOUTS})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 stem)
  list(GET parts 1 words)
  set(out ${PANEL_SOUND_DIR}/${stem}.wav)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PANEL_SOUND_DIR}/spoken
    COMMAND ${GAUGE_ESPEAK} -v en-us -s 150 -p 38 -a 160 -g 4 -w ${PANEL_SOUND_DIR}/spoken/${stem}.wav "${words}"
    COMMAND ${GAUGE_TOOLS_DIR}/soundgen --voice ${PANEL_SOUND_DIR}/spoken/${stem}.wav ${out}
    DEPENDS tool_soundgen ${PROJECT_SOURCE_DIR}/assets/tools/soundgen.cpp ${PROJECT_SOURCE_DIR}/cmake/package.cmake
    COMMENT "Speaking the callout ${stem}"
    VERBATIM)
  list(APPEND panel_sound_files ${out})
endforeach()
add_custom_target(panel_sounds ALL DEPENDS ${panel_sound_files})

if(GAUGE_WINDOWS)
  set(dist ${PROJECT_SOURCE_DIR}/dist)
  set(dist_files)
  foreach(f ${panel_sound_files})
    get_filename_component(name ${f} NAME)
    add_custom_command(OUTPUT ${dist}/Sound/${name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${dist}/Sound/${name}
      DEPENDS ${f} panel_sounds)
    list(APPEND dist_files ${dist}/Sound/${name})
  endforeach()
  foreach(pair "assets/package/panel.cfg|Panel/panel.cfg" "assets/package/INSTALL.md|INSTALL.md")
    string(REPLACE "|" ";" parts "${pair}")
    list(GET parts 0 from)
    list(GET parts 1 to)
    add_custom_command(OUTPUT ${dist}/${to}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/${from} ${dist}/${to}
      DEPENDS ${PROJECT_SOURCE_DIR}/${from})
    list(APPEND dist_files ${dist}/${to})
  endforeach()
  add_custom_target(dist_package ALL DEPENDS ${dist_files} artwork)
endif()
