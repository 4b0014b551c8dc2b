#pragma once

// The keys of the value store (SafeMemory). Their texts are part of the game's contracts: the
// stock keys also name the stock in device storage, in the cloud copy and in analytics
// events, and "balance" and "adRemove" are the stored names of the credits and the ad
// removal, so the texts never change.
namespace vantrel::value_keys {

// Points of the running game.
inline constexpr const char* kScore = "score";
// Size multiplier of the current scoring step, a float in text form.
inline constexpr const char* kScoreModifier = "scoreModifier";
// Number of the current step of the running cascade.
inline constexpr const char* kCombo = "combo";
// Time left in Time Attack, in tenths of a second.
inline constexpr const char* kTime = "time";
// Turns left in Limited Turns.
inline constexpr const char* kTurns = "turns";
// Credits held by the player.
inline constexpr const char* kBalance = "balance";
// Power-ups in stock (in the Tutorial, its temporary counts).
inline constexpr const char* kBombLeft = "bombLeft";
inline constexpr const char* kOvertimeLeft = "overtimeLeft";
inline constexpr const char* kRegenLeft = "regenLeft";
inline constexpr const char* kWrongMoveLeft = "wrongMoveLeft";
// 1 once advertisements are removed.
inline constexpr const char* kAdRemove = "adRemove";

}  // namespace vantrel::value_keys
