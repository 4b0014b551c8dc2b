#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

class Preferences;

// The state of one achievement as the preferences hold it.
struct AchievementRecord {
  enum class State {
    Locked,    // no entry, or 0
    Unlocked,  // the date it was unlocked, as YYYYMMDD
    Damaged,   // an entry that is no date (or a text): read as locked, replaced by an unlock
  };
  State state = State::Locked;
  std::int32_t date = 0;
  bool unlocked() const { return state == State::Unlocked; }
};

// The game's achievements in the device preferences, next to the other save data: each a plain
// integer entry "achievement.<id>" holding the local date it was unlocked (20270102), 0 or none
// while locked, and "powerUpsTried", one bit for each power-up ever used. Plain, not enciphered:
// nothing is bought with them.
//
// Static, like Storage, whose saves they share: every change is written through
// Storage::Commit, so that inside a Storage::OneSave it reaches the file in the same write as
// the credits or the stock that went with it. Until Connect every read is locked and every
// change is dropped.
class Achievements {
 public:
  static constexpr std::string_view kKeyPrefix = "achievement.";
  static constexpr const char* kPowerUpsTriedKey = "powerUpsTried";

  // `today` gives the local date as YYYYMMDD; the system clock's when empty.
  static void Connect(Preferences* preferences, std::function<std::int32_t()> today = {});
  static void Reset() { Connect(nullptr); }

  static std::string Key(std::string_view id);
  // The record of `id` in `preferences` (the save inspector reads a file it loaded itself).
  static AchievementRecord Read(const Preferences& preferences, std::string_view id);
  static AchievementRecord Read(std::string_view id);
  // The day `id` was unlocked ("2027-01-02"); none while locked or damaged.
  static std::optional<std::string> UnlockedOn(const Preferences& preferences, std::string_view id);
  static std::optional<std::string> UnlockedOn(std::string_view id);

  // Unlocks `id` today and commits; true when it was not unlocked before. An unlocked one keeps
  // its first date.
  static bool Unlock(std::string_view id);

  // The power-ups tried so far, one bit each (damaged or out of range: none).
  static std::int32_t PowerUpsTried();
  // Adds `bit` to the power-ups tried and commits when it is new; the bits now held.
  static std::int32_t NotePowerUpTried(std::int32_t bit);

  // "2027-01-02" for a date YYYYMMDD; none for anything that is no calendar date.
  static std::optional<std::string> DateText(std::int32_t date);
  static std::int32_t LocalToday();
};

}  // namespace vantrel
