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

// A FIFO that nobody writes to. Opening it for reading waits until a writer comes, so code that
// opens it the ordinary way hangs. `Finishes` runs such code on a thread; if it is still busy
// after a bound far above any honest run, the writing end is opened and closed to let it go,
// and the test fails instead of hanging.
class WaitingFifo {
 public:
  explicit WaitingFifo(std::filesystem::path path) : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
  }

  bool made() const { return made_; }
  const std::filesystem::path& path() const { return path_; }

  // True when `use` returned without anyone writing to the FIFO.
  bool Finishes(const std::function<void()>& use) const {
    std::packaged_task<void()> task(use);
    std::future<void> done = task.get_future();
    std::thread runner(std::move(task));
    const bool finished = done.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
      // Succeeds only while a reader waits in open(); closing it at once gives that reader
      // an empty file.
      const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (writer >= 0) ::close(writer);
    }
    runner.join();
    return finished;
  }

 private:
  std::filesystem::path path_;
  bool made_ = false;
};

}  // namespace vantrel::testing
