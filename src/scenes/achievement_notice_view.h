#pragma once

namespace vantrel {

class AchievementNotice;
class MenuOpener;
class SceneObject;

// The card that tells of a new achievement, on the game's canvas, built hidden: above the
// board during play, below the end card once the game has ended.
AchievementNotice* AddAchievementNotice(SceneObject& canvas, const MenuOpener& ending);

}  // namespace vantrel
