/*
 * Records which achievements are unlocked, and which power-ups were tried, as plain integers in
 * the connected preferences. Reads go through PlainInt(), which tells a missing entry from one of
 * the wrong type, and dates must pass IsDate() before they count as an unlock. Unlock() and
 * NotePowerUpTried() read first and write only when something changes, then commit through
 * Storage. All of them share the connection held in Current(), so Connect() has to come before any
 * change that should last.
 */
#include "persistence/achievements.h"

#include <cstdio>
#include <ctime>
#include <utility>
#include <variant>

#include "base/process_state.h"
#include "persistence/storage.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "rules/achievement_rules.h"

namespace vantrel {
namespace {

struct Connection {
  Preferences* preferences = nullptr;
  std::function<std::int32_t()> today;
};

Connection& Current() {
  static Connection connection;
  return connection;
}

// Unconnected, as at start: a connection left to a test's freed preferences would read them.
const ProcessStateReset kResetConnection{{"Current()::connection"}, &Achievements::Reset};

// 2024 and 2000 are leap years, 2100 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Takes the number apart by its decimal places: 20270102 gives year 2027, month 1 and day 2.
bool IsDate(std::int32_t date) {
  const int year = date / 10000;
  const int month = date / 100 % 100;
  const int day = date % 100;
  if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month was checked above, so the index stays within the table. 20240229 passes, 20230229
  // does not.
  const int days = month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
  return day <= days;
}

// The plain integer under `key`; none when it is missing, and `damaged` set when a text is
// filed there instead.
std::optional<std::int32_t> PlainInt(const Preferences& preferences, const std::string& key,
                                     bool& damaged) {
  damaged = false;
  const auto found = preferences.Entries().find(key);
  if (found == preferences.Entries().end()) return std::nullopt;
  if (const auto* value = std::get_if<std::int32_t>(&found->second)) return *value;
  damaged = true;
  return std::nullopt;
}

}  // namespace

void Achievements::Connect(Preferences* preferences, std::function<std::int32_t()> today) {
  // An empty function is replaced here, so Unlock() can call the stored one without checking it.
  Current() = {preferences, today ? std::move(today) : std::function<std::int32_t()>(LocalToday)};
}

std::string Achievements::Key(std::string_view id) {
  return std::string(kKeyPrefix) + std::string(id);
}

AchievementRecord Achievements::Read(const Preferences& preferences, std::string_view id) {
  bool damaged = false;
  const std::optional<std::int32_t> value = PlainInt(preferences, Key(id), damaged);
  // Tested first, because PlainInt() returns no value both for a missing entry and for a text.
  if (damaged) return {AchievementRecord::State::Damaged, 0};
  if (!value || *value == 0) return {};
  if (!IsDate(*value)) return {AchievementRecord::State::Damaged, 0};
  return {AchievementRecord::State::Unlocked, *value};
}

AchievementRecord Achievements::Read(std::string_view id) {
  const Preferences* preferences = Current().preferences;
  return preferences != nullptr ? Read(*preferences, id) : AchievementRecord{};
}

std::optional<std::string> Achievements::UnlockedOn(const Preferences& preferences,
                                                    std::string_view id) {
  const AchievementRecord record = Read(preferences, id);
  if (!record.unlocked()) return std::nullopt;
  return DateText(record.date);
}

std::optional<std::string> Achievements::UnlockedOn(std::string_view id) {
  const Preferences* preferences = Current().preferences;
  return preferences != nullptr ? UnlockedOn(*preferences, id) : std::nullopt;
}

bool Achievements::Unlock(std::string_view id) {
  Preferences* preferences = Current().preferences;
  if (preferences == nullptr || FindAchievement(id) == nullptr) return false;
  const AchievementRecord before = Read(*preferences, id);
  if (before.unlocked()) return false;
  if (before.state == AchievementRecord::State::Damaged) {
    LogWarning("The entry " + Key(id) + " held no date; the achievement is unlocked again now");
  }
  std::int32_t today = Current().today();
  // A clock that gives no date still unlocks: the first day that is one stands for it.
  if (!IsDate(today)) today = 19700101;
  // Replaces a damaged entry as well, since only an unlocked one has returned by now.
  preferences->SetInt(Key(id), today);
  Storage::Commit();
  return true;
}

std::int32_t Achievements::PowerUpsTried() {
  const Preferences* preferences = Current().preferences;
  if (preferences == nullptr) return 0;
  bool damaged = false;
  const std::int32_t bits = PlainInt(*preferences, kPowerUpsTriedKey, damaged).value_or(0);
  // A damaged or out-of-range entry counts as no power-ups, so the next one noted overwrites it
  // with a clean set of bits.
  if (damaged || bits < 0 || bits > achievement_rules::kAllPowerUpBits) return 0;
  return bits;
}

std::int32_t Achievements::NotePowerUpTried(std::int32_t bit) {
  Preferences* preferences = Current().preferences;
  const std::int32_t before = PowerUpsTried();
  // Bits outside the known power-ups are masked off, so an unknown one changes nothing and causes
  // no write.
  const std::int32_t after = (before | bit) & achievement_rules::kAllPowerUpBits;
  if (preferences == nullptr || after == before) return before;
  preferences->SetInt(kPowerUpsTriedKey, after);
  Storage::Commit();
  return after;
}

std::optional<std::string> Achievements::DateText(std::int32_t date) {
  if (!IsDate(date)) return std::nullopt;
  // The text takes 10 characters and its terminator; IsDate() has limited the year to four digits.
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
  return std::string(text);
}

std::int32_t Achievements::LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // 0 is no date, so Unlock() then files its fallback day.
  if (localtime_r(&now, &local) == nullptr) return 0;
  // The C library counts years from 1900 and months from 0: 127, 0 and 2 become 20270102.
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

}  // namespace vantrel
