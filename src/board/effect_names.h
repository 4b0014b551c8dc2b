#pragma once

namespace vantrel {

// The names by which the scenes' controls and animations play the effects of the table.
inline constexpr const char* kScoreSound = "Score";
inline constexpr const char* kExplosionSound = "Explosion";
inline constexpr const char* kComboSound = "Combo";
inline constexpr const char* kRefusedSound = "Refused";
inline constexpr const char* kCountdownSound = "Countdown";
inline constexpr const char* kButtonSound = "Button";

}  // namespace vantrel
