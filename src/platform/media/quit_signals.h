#pragma once

#include <signal.h>

#include <array>
#include <memory>
#include <thread>

namespace vantrel {

// While it lives, SIGINT and SIGTERM each post a quit event at once, which wakes a wait for
// events however long it is (SDL alone turns them into a quit only when it next pumps). The
// handlers in place before, SDL's own among them, come back when it goes. One at a time.
class QuitSignals {
 public:
  // Null when the pipe or the thread cannot be had, or another one lives: SDL's handlers
  // then stay, and a signal quits at the next pump as before.
  static std::unique_ptr<QuitSignals> Catch();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  QuitSignals(int readEnd, int writeEnd);
  // Reads what the handler writes: a signal's number posts a quit, 0 ends the thread.
  void Post() const;

  int readEnd_;
  int writeEnd_;
  std::array<struct sigaction, 2> previous_{};
  std::thread poster_;
};

}  // namespace vantrel
