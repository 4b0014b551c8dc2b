#pragma once

#include <cstdint>
#include <string>

#include "platform/services/analytics_client.h"

namespace vantrel {

class Preferences;

// Enciphered values in the device preferences: the key is stored as the caller wrote it, the
// value as AES.Encrypt of its text under `password`.
//
// Storage is static. At start the game calls Init once with the preferences it loaded and the
// product's cipher settings (tests call it again for each fresh store); Init also configures
// AES. Before a successful Init (and after a failed one) every read gives its default and every
// write is dropped with an error in the log. The preferences object must outlive every later
// call.
class Storage {
 public:
  struct InitResult {
    bool ok = false;
    std::string error;
  };
  static InitResult Init(Preferences& preferences, const std::string& password,
                         const std::string& SaltKey, const std::string& VIKey);

  // The deciphered decimal integer under `key` (white space around it and one leading sign
  // allowed); `defaultValue` when absent, not deciphered, not a number or out of 32-bit range.
  // A stored text that gives no number is named in a warning, once per key.
  static std::int32_t GetSafeInt(const std::string& key, std::int32_t defaultValue);
  // Stores the enciphered decimal text of `data`. Does not save.
  static void SetSafeInt(const std::string& key, std::int32_t data);
  // The deciphered text under `key`, `defaultValue` when it does not decipher. A key never
  // written reads as the empty text.
  static std::string GetSafe(const std::string& key, const std::string& defaultValue);
  // Stores the enciphered `data`. Does not save.
  static void SetSafe(const std::string& key, const std::string& data);
  // The stored text itself, not deciphered; empty when absent.
  static std::string Get(const std::string& key);
  // Stores `data` itself, not enciphered, and saves at once.
  static void Store(const std::string& key, const std::string& data);
  // Saves the device preferences (inside a OneSave: at its end). A failed save is logged; the
  // values stay in memory and the next save writes them again. Before the first save that would
  // replace a stored value that does not decipher, the whole file is kept as
  // "preferences.txt.undecipherable-<time>" (a save that cannot keep it fails rather than lose the
  // value).
  static void Commit();
  // The last save failed and none has succeeded since; SaveError says why.
  static bool SaveFailing();
  static const std::string& SaveError();

  // Every Commit made while one lives becomes one save when the outermost ends, so that all the
  // values of one change reach the file in one write: a kill leaves them all old or all new.
  // Nothing is saved when nothing inside asked to.
  class OneSave {
   public:
    OneSave();
    ~OneSave();
    OneSave(const OneSave&) = delete;
    OneSave& operator=(const OneSave&) = delete;
  };

  // Sends `event` to `client` with the next save that succeeds (a failed save keeps it for its
  // retry), never without it. Give it inside the OneSave of its change, so that the save that
  // follows holds the change. Dropped when the store is not ready or is set up again, for then
  // the change it tells of was never saved.
  static void SendWhenSaved(AnalyticsClient* client, AnalyticsEvent event);
};

}  // namespace vantrel
