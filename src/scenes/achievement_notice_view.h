#pragma once

namespace vantrel {

class AchievementNotice;
class SceneObject;

// The card that tells of a new achievement, on the game's canvas above the board, built hidden.
AchievementNotice* AddAchievementNotice(SceneObject& canvas);

}  // namespace vantrel
