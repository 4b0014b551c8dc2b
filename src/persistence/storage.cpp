#include "persistence/storage.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/process_state.h"
#include "persistence/aes.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"

namespace vantrel {
namespace {

struct State {
  Preferences* preferences = nullptr;
  std::string password;
  bool saveFailing = false;
  std::string saveError;
  // Key -> the text it had in the file at Init, until a save is about to replace it: only
  // then is it deciphered, to keep the file first if it gives no value.
  std::map<std::string, std::string> loadedTexts;
  // Keys already named in a warning for a stored text that gives no value.
  std::set<std::string> warned;
  // Open OneSave scopes, and whether a Commit was asked inside them.
  int oneSaveDepth = 0;
  bool commitHeld = false;
  // The events that go out with the next successful save, in order.
  std::vector<std::pair<AnalyticsClient*, AnalyticsEvent>> held;
};

State& Current() {
  static State state;
  return state;
}

// Unbinds the preferences too: a store left bound to a test's freed preferences would read them.
const ProcessStateReset kResetState{{"Current()::state"}, [] { Current() = State{}; }};

Preferences* Ready(std::string_view operation) {
  Preferences* preferences = Current().preferences;
  if (!preferences) LogError("Storage." + std::string(operation) + " before Storage.Init");
  return preferences;
}

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A decimal 32-bit integer with white space around it and at most one leading sign.
std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Accumulate towards the negative side, which holds one more value than the positive side.
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> DecipherInt(const std::string& text, const std::string& password) {
  const auto plain = AES::Decrypt(text, password);
  if (!plain) return std::nullopt;
  return ParseDecimal(*plain);
}

// Every value the game stores through the cipher is an integer: a text that is there but gives
// none was written under other cipher settings or damaged. An empty text (a key restored from a
// cloud copy that never had it) is no value at all and reads as the default like a missing key.
bool Undecipherable(const std::string& text, const std::string& password) {
  return !text.empty() && !DecipherInt(text, password);
}

std::string QuotedList(const std::vector<std::string>& keys) {
  std::string list;
  for (const std::string& key : keys) list += (list.empty() ? "\"" : ", \"") + key + "\"";
  return list;
}

// Keeps the file before a save that would replace an undecipherable value; false when the
// copy could not be made, and then nothing may be saved.
bool KeepUndecipherableBeforeReplacing(State& state) {
  std::vector<std::string> replaced;
  for (auto entry = state.loadedTexts.begin(); entry != state.loadedTexts.end();) {
    const auto& [key, text] = *entry;
    if (state.preferences->HasKey(key) && state.preferences->GetString(key) == text) {
      ++entry;
    } else if (Undecipherable(text, state.password)) {
      replaced.push_back(key);
      ++entry;
    } else {
      entry = state.loadedTexts.erase(entry);  // a readable value: nothing to keep
    }
  }
  if (replaced.empty()) return true;
  const Preferences::CopyResult kept = state.preferences->KeepCopy("undecipherable");
  if (kept.noFile) return true;  // nothing on disk holds them: nothing to lose
  if (!kept.path) {
    state.saveError = "the undecipherable values of " + QuotedList(replaced) +
                      " would be lost and the file cannot be kept (" + kept.error + ")";
    LogError("not saving the preferences: " + state.saveError);
    return false;
  }
  LogWarning("replacing the undecipherable values of " + QuotedList(replaced) +
             "; the file that holds them is kept as " + kept.path->string());
  for (const std::string& key : replaced) state.loadedTexts.erase(key);
  return true;
}

}  // namespace

Storage::InitResult Storage::Init(Preferences& preferences, const std::string& password,
                                  const std::string& SaltKey, const std::string& VIKey) {
  InitResult result;
  Current() = State{};  // a failed Init leaves nothing of an earlier one in use
  if (password.empty()) {
    result.error = "the cipher pass phrase is empty";
    return result;
  }
  if (!AES::Configure(SaltKey, VIKey)) {
    result.error = "the cipher salt must not be empty and its IV must be 16 bytes";
    return result;
  }
  Current().preferences = &preferences;
  Current().password = password;
  for (const auto& [key, entry] : preferences.Entries()) {
    const auto* text = std::get_if<std::string>(&entry);
    if (text != nullptr) Current().loadedTexts.emplace(key, *text);
  }
  result.ok = true;
  return result;
}

std::int32_t Storage::GetSafeInt(const std::string& key, std::int32_t defaultValue) {
  Preferences* preferences = Ready("GetSafeInt");
  if (!preferences) return defaultValue;
  const std::string text = preferences->GetString(key);
  const std::optional<std::int32_t> value = DecipherInt(text, Current().password);
  if (!value && !text.empty() && Current().warned.insert(key).second) {
    LogWarning("the stored value of \"" + key +
               "\" does not decipher (other cipher settings or damage); it reads as the default");
  }
  return value.value_or(defaultValue);
}

void Storage::SetSafeInt(const std::string& key, std::int32_t data) {
  SetSafe(key, std::to_string(data));
}

std::string Storage::GetSafe(const std::string& key, const std::string& defaultValue) {
  Preferences* preferences = Ready("GetSafe");
  if (!preferences) return defaultValue;
  return AES::Decrypt(preferences->GetString(key), Current().password).value_or(defaultValue);
}

void Storage::SetSafe(const std::string& key, const std::string& data) {
  Preferences* preferences = Ready("SetSafe");
  if (!preferences) return;
  const auto cipher = AES::Encrypt(data, Current().password);
  if (!cipher) {
    LogError("Storage: cannot encipher the value of " + key + "; the old value stays");
    return;
  }
  preferences->SetString(key, *cipher);
}

std::string Storage::Get(const std::string& key) {
  Preferences* preferences = Ready("Get");
  return preferences ? preferences->GetString(key) : std::string();
}

void Storage::Store(const std::string& key, const std::string& data) {
  Preferences* preferences = Ready("Store");
  if (!preferences) return;
  preferences->SetString(key, data);
  Commit();
}

void Storage::Commit() {
  Preferences* preferences = Ready("Commit");
  if (!preferences) return;
  State& state = Current();
  if (state.oneSaveDepth > 0) {
    state.commitHeld = true;
    return;
  }
  if (!KeepUndecipherableBeforeReplacing(state)) {
    state.saveFailing = true;
    return;
  }
  // Each client's events, in their order: a client may make ready to finish them after a kill.
  std::vector<std::pair<AnalyticsClient*, std::vector<AnalyticsEvent>>> byClient;
  for (const auto& [client, event] : state.held) {
    auto found =
        std::find_if(byClient.begin(), byClient.end(),
                     [client = client](const auto& entry) { return entry.first == client; });
    if (found == byClient.end()) found = byClient.insert(byClient.end(), {client, {}});
    found->second.push_back(event);
  }
  if (!byClient.empty()) {
    const std::string bytes = FormatPreferencesText(preferences->Entries());
    for (const auto& [client, events] : byClient) client->PrepareHeld(events, bytes);
  }
  const PreferencesSaveResult saved = preferences->Save();
  state.saveFailing = !saved.ok;
  state.saveError = saved.error;
  if (!saved.ok) {
    for (const auto& entry : byClient) entry.first->AbandonHeld();
    LogError("cannot save the preferences: " + saved.error);
    return;
  }
  state.held.clear();
  for (const auto& [client, events] : byClient) client->CommitHeld(events);
}

bool Storage::SaveFailing() { return Current().saveFailing; }

const std::string& Storage::SaveError() { return Current().saveError; }

Storage::OneSave::OneSave() { ++Current().oneSaveDepth; }

Storage::OneSave::~OneSave() {
  State& state = Current();
  if (--state.oneSaveDepth > 0 || !state.commitHeld) return;
  state.commitHeld = false;
  Commit();
}

void Storage::SendWhenSaved(AnalyticsClient* client, AnalyticsEvent event) {
  if (client == nullptr || !Current().preferences) return;
  Current().held.emplace_back(client, std::move(event));
}

}  // namespace vantrel
