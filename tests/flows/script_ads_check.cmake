# The house advertisements driven by a script through the real program: the banner over the
# menu, a rewarded video watched to its end (paid once) and one skipped (not paid), and the
# interstitial between the menu and a game, closed by its button.
# cmake -DVANTREL=<program> -DDATA_DIR=<scratch folder> -DSETTINGS=<settings> -P script_ads_check.cmake

include(${CMAKE_CURRENT_LIST_DIR}/script_check_support.cmake)

run_script(ads [=[
wait-until TimeAttackBtn
wait 6
dump
click WatchRewardedVideoBtn
wait-until RewardedSkipBtn
dump
wait 16
dump
wait 2
click WatchRewardedVideoBtn
wait-until RewardedSkipBtn
wait 3
click RewardedSkipBtn
wait 1
dump
click TimeAttackBtn
wait-until InterstitialCloseBtn
dump
click InterstitialCloseBtn
wait-until EndGameBtn
dump
]=] --seed 5)
if(NOT ads_status EQUAL 0)
  message(FATAL_ERROR "vantrel ended with ${ads_status}: ${ads_err}")
endif()
list(LENGTH ads_out lines)
if(NOT lines EQUAL 6)
  message(FATAL_ERROR "expected six dump lines, got: ${ads_out}")
endif()
list(GET ads_out 0 menu)
list(GET ads_out 1 watching)
list(GET ads_out 2 watched)
list(GET ads_out 3 skipped)
list(GET ads_out 4 between)
list(GET ads_out 5 game)

expect_key("${menu}" scene Menu)
expect_key("${menu}" banner_shown ON)
expect_key("${menu}" rewarded_shown OFF)
expect_key("${menu}" balance 0)
expect_key("${watching}" rewarded_shown ON)
expect_key("${watched}" rewarded_shown OFF)
expect_key("${watched}" balance 10)
expect_key("${skipped}" rewarded_shown OFF)
expect_key("${skipped}" balance 10)
expect_key("${between}" scene Menu)
expect_key("${between}" interstitial_shown ON)
expect_key("${game}" scene Game)
expect_key("${game}" interstitial_shown OFF)
expect_key("${game}" banner_shown ON)
