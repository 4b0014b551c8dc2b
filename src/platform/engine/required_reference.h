#pragma once

#include <iterator>
#include <memory>

namespace vantrel {

// Whether a reference that the scene data gives a script is there: a pointer or a shared
// object that is set, or a list that is not empty and holds only set references.
template <class T>
bool IsSet(const T* reference) {
  return reference != nullptr;
}

template <class T>
bool IsSet(const std::shared_ptr<T>& reference) {
  return reference != nullptr;
}

template <class List>
requires requires(const List& list) { std::begin(list), std::end(list); }
bool IsSet(const List& references) {
  if (std::empty(references)) return false;
  for (const auto& reference : references) {
    if (!IsSet(reference)) return false;
  }
  return true;
}

// One reference a script cannot do without, by the name of its field.
struct RequiredReference {
  template <class T>
  RequiredReference(const char* name, const T& reference) : field(name), set(IsSet(reference)) {}

  const char* field;
  bool set;
};

}  // namespace vantrel
