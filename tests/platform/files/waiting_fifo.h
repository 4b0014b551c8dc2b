#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

namespace vantrel::testing {

// A FIFO whose other end nobody opens. Opening it the ordinary way, to read or to write,
// waits for a partner, so code that does so hangs. `Finishes` runs such code on a thread; if it
// is still busy after a bound far above any honest run, both ends are opened to let it go (a
// reader gets an empty file, a writer a pipe that takes its few bytes), and the test fails
// instead of hanging.
class WaitingFifo {
 public:
  explicit WaitingFifo(std::filesystem::path path) : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
  }

  bool made() const { return made_; }
  const std::filesystem::path& path() const { return path_; }

  // True when `use` returned without anyone opening the other end of the FIFO.
  bool Finishes(const std::function<void()>& use) const {
    std::packaged_task<void()> task(use);
    std::future<void> done = task.get_future();
    std::thread runner(std::move(task));
    const bool finished = done.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    int reader = -1;
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
      // Kept open until the end, so that a released writer never writes into a closed pipe.
      if (reader < 0) reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      // Succeeds only while a reader waits in open(); closed at once, it gives that reader
      // an empty file.
      const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (writer >= 0) ::close(writer);
    }
    runner.join();
    if (reader >= 0) ::close(reader);
    return finished;
  }

 private:
  std::filesystem::path path_;
  bool made_ = false;
};

}  // namespace vantrel::testing
