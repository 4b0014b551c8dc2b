/*
 * Checks that a CallbackQueue runs callbacks only in Pump and in posting order.
 */
#include "platform/services/callback_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel {
namespace {

TEST(CallbackQueueTest, DeliversInOrderAndDefersWhatCallbacksPost) {
  CallbackQueue queue;
  std::vector<int> order;
  queue.Post([&] {
    order.push_back(1);
    // Posted during a Pump, so it waits for the next one.
    queue.Post([&] { order.push_back(3); });
  });
  queue.Post([&] { order.push_back(2); });
  // An empty callback is accepted and never called.
  queue.Post(nullptr);
  EXPECT_TRUE(order.empty());
  queue.Pump();
  EXPECT_EQ(order, (std::vector{1, 2}));
  EXPECT_FALSE(queue.empty());
  queue.Pump();
  EXPECT_EQ(order, (std::vector{1, 2, 3}));
  EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace vantrel
