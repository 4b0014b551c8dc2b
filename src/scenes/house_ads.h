#pragma once

#include <string>
#include <vector>

#include "platform/services/house_ad_screens.h"

namespace vantrel {

class SceneManager;

// The house advertisements of the game: its modes, the tutorial and the store.
std::vector<HouseAd> MakeHouseAds();

// Opens what a pressed house advertisement promotes: a mode or the tutorial starts through
// the scene loader (dropped, like any request, while a load is under way) with no
// interstitial; the store opens in the main menu, which a game's store advertisement goes
// back to. In a game that still runs, its menu opens instead and offers to go there.
void OpenPromoted(const SceneManager& scenes, const std::string& promoted);

}  // namespace vantrel
