/*
 * Holds the values in one process-wide map as encoded text: setters encode before storing, getters
 * decode what they find. Nothing here locks the map, so calls from several threads must not
 * overlap.
 */
#include "rules/safe_memory.h"

#include <unordered_map>

#include "base/process_state.h"
#include "rules/b64x.h"
#include "rules/float_text.h"

namespace vantrel {
namespace {

// The map is built on first call, so static initialisers in other files can use it whatever their
// order.
std::unordered_map<std::string, std::string>& memory() {
  static std::unordered_map<std::string, std::string> map;
  return map;
}

}  // namespace

void SafeMemory::Set(const std::string& key, const std::string& data) {
  memory().insert_or_assign(key, B64X::Encode(data));
}

std::string SafeMemory::Get(const std::string& key) {
  const auto& map = memory();
  // Looks up with find because operator[] would add an entry for each unknown key read.
  const auto found = map.find(key);
  return found == map.end() ? std::string{} : B64X::Decode(found->second);
}

void SafeMemory::SetInt(const std::string& key, std::int32_t data) {
  memory().insert_or_assign(key, B64X::EncodeInt(data));
}

std::int32_t SafeMemory::GetInt(const std::string& key) {
  const auto& map = memory();
  const auto found = map.find(key);
  return found == map.end() ? 0 : B64X::DecodeInt(found->second);
}

float SafeMemory::GetFloat(const std::string& key) { return ParseFloat(Get(key)).value_or(0.0f); }

void SafeMemory::Clear() { memory().clear(); }

namespace {

const ProcessStateReset kResetMemory{{"memory()::map"}, &SafeMemory::Clear};

}  // namespace

}  // namespace vantrel
