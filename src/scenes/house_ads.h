#pragma once

#include <string>
#include <vector>

#include "platform/services/house_ad_screens.h"

namespace vantrel {

class SceneManager;

// The house advertisements of the game: its modes, the tutorial and the store.
std::vector<HouseAd> MakeHouseAds();

// Opens what a pressed house advertisement promotes: a mode or the tutorial starts through
// the scene loader (dropped, like any request, while a load is under way); the store opens
// from the main menu, so its card leads there once the game has one.
void OpenPromoted(const SceneManager& scenes, const std::string& promoted);

}  // namespace vantrel
