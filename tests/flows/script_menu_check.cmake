# The main menu driven by a script through the real program: its buttons in the dump, the
# settings opened and closed with Esc, a game started with Time Attack and left again for
# the menu.
# cmake -DVANTREL=<program> -DDATA_DIR=<scratch folder> -P script_menu_check.cmake

include(${CMAKE_CURRENT_LIST_DIR}/script_check_support.cmake)

run_script(menu [=[
wait-until TimeAttackBtn
wait 0.5
dump
click MainMenuSettingsBtn
wait-until SettingsBackBtn
wait 0.5
dump
key Escape
wait 1.2
dump
click TimeAttackBtn
wait-until EndGameBtn
wait 0.5
dump
key Escape
wait 1
click MainMenuBtn
wait-until LimitedTurnsBtn
wait 0.5
dump
]=] --seed 5)
if(NOT menu_status EQUAL 0)
  message(FATAL_ERROR "vantrel ended with ${menu_status}: ${menu_err}")
endif()
list(LENGTH menu_out lines)
if(NOT lines EQUAL 5)
  message(FATAL_ERROR "expected five dump lines, got: ${menu_out}")
endif()
list(GET menu_out 0 menu)
list(GET menu_out 1 settings)
list(GET menu_out 2 closed)
list(GET menu_out 3 game)
list(GET menu_out 4 back)
expect_key("${menu}" scene Menu)
expect_key("${menu}" mode NULL)
expect_key("${menu}" board NULL)
expect_key("${menu}" "buttons;TimeAttackBtn" "Time Attack")
expect_key("${menu}" "buttons;LimitedTurnsBtn" "Limited Turns")
expect_key("${menu}" "buttons;TutorialBtn" "Tutorial")
expect_key("${menu}" "buttons;MainMenuSettingsBtn" "Settings")
expect_key("${menu}" "labels;BalanceTxt" "0")
expect_key("${settings}" "buttons;SettingsBackBtn" "Back")
expect_key("${settings}" "buttons;FPSBtn" "60")
string(JSON hidden ERROR_VARIABLE absent GET "${settings}" buttons TimeAttackBtn)
if(NOT absent)
  message(FATAL_ERROR "the main panel's buttons stay listed behind the settings: ${settings}")
endif()
expect_key("${closed}" "buttons;TimeAttackBtn" "Time Attack")
string(JSON gone ERROR_VARIABLE absent GET "${closed}" buttons SettingsBackBtn)
if(NOT absent)
  message(FATAL_ERROR "Esc left the settings open: ${closed}")
endif()
expect_key("${game}" scene Game)
expect_key("${game}" mode time-attack)
expect_key("${game}" "buttons;EndGameBtn" "Give Up")
expect_key("${back}" scene Menu)
expect_key("${back}" mode NULL)
