#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

// The process-wide store of the running game's counters ("score", "turns", "balance", ...),
// each held only in its encoded form. Never persisted: the encoding key dies with the process.
class SafeMemory {
 public:
  // Stores the encoded form of `data` under `key`, replacing any earlier value.
  static void Set(const std::string& key, const std::string& data);
  // The plain text stored under `key`; empty for a key that was never written.
  static std::string Get(const std::string& key);
  static void SetInt(const std::string& key, std::int32_t data);
  // Get(key) as a 32-bit decimal; 0 for a key never written or text that is no integer.
  static std::int32_t GetInt(const std::string& key);
  // Get(key) as a 32-bit float (see FormatFloat); 0 for a key never written or no number.
  static float GetFloat(const std::string& key);
  // Forgets every value, as at process start.
  static void Clear();
};

}  // namespace vantrel
