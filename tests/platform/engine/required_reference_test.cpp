/*
 * Checks that a RequiredReference built from a raw pointer, a shared pointer or a container of
 * either reports through `set` whether something is really there. One table of named references is
 * compared index by index with a table of expected answers.
 */
#include "platform/engine/required_reference.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace vantrel {
namespace {

TEST(RequiredReferenceTest, TellsSetReferencesFromMissingOnes) {
  int value = 0;
  const int* none = nullptr;
  const auto shared = std::make_shared<int>(1);
  const std::shared_ptr<int> emptyShared;
  // The same address twice still counts as set; only a null entry makes a list incomplete.
  const std::vector<const int*> full{&value, &value};
  const std::vector<const int*> withAHole{&value, nullptr};
  // A list without entries counts as missing although it holds no null.
  const std::vector<const int*> emptyList;
  const std::array<std::shared_ptr<int>, 2> sharedList{shared, shared};
  const std::array<std::shared_ptr<int>, 2> sharedHole{shared, nullptr};

  const std::vector<RequiredReference> references = {
      {"pointer", &value},        {"null", none},
      {"shared", shared},         {"empty shared", emptyShared},
      {"full list", full},        {"list with a hole", withAHole},
      {"empty list", emptyList},  {"shared list", sharedList},
      {"shared hole", sharedHole}};
  const std::vector<bool> expected = {true, false, true, false, true, false, false, true, false};
  // Stops the test on a mismatch, since the loop uses the size of one table to index the other.
  ASSERT_EQ(references.size(), expected.size());
  for (std::size_t i = 0; i < references.size(); ++i) {
    EXPECT_EQ(references[i].set, expected[i]) << references[i].field;
  }
}

}  // namespace
}  // namespace vantrel
