#include "platform/media/quit_signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "base/process_state.h"

namespace vantrel {
namespace {

constexpr std::array<int, 2> kQuitSignals{SIGINT, SIGTERM};

// The pipe's write end while a catcher lives, else -1: all that the handler touches.
std::atomic<int> writeEndForHandler{-1};
static_assert(std::atomic<int>::is_always_lock_free, "touched from a signal handler");
// A new process has no catcher; a catcher still alive then lets go of its pipe as usual.
const ProcessStateReset kResetWriteEnd{{"writeEndForHandler"},
                                       [] { writeEndForHandler.store(-1); }};

void NoteSignal(int signal) {
  const int savedErrno = errno;
  const int fd = writeEndForHandler.load();
  if (fd >= 0) {
    const auto number = static_cast<unsigned char>(signal);
    // The write end never blocks: with the pipe full, quits are waiting already.
    [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
  }
  errno = savedErrno;
}

}  // namespace

std::unique_ptr<QuitSignals> QuitSignals::Catch() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return nullptr;
  int unclaimed = -1;
  if (::fcntl(ends[1], F_SETFL, O_NONBLOCK) != 0 ||
      !writeEndForHandler.compare_exchange_strong(unclaimed, ends[1])) {
    ::close(ends[0]);
    ::close(ends[1]);
    return nullptr;
  }
  std::unique_ptr<QuitSignals> caught(new QuitSignals(ends[0], ends[1]));
  try {
    caught->poster_ = std::thread([raw = caught.get()] { raw->Post(); });
  } catch (const std::system_error&) {
    return nullptr;
  }
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  // Calls that the signal interrupts go on, as they would without a handler.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
    struct sigaction& previous = caught->previous_[i];
    ::sigaction(kQuitSignals[i], nullptr, &previous);
    // A signal the game was started to ignore (a background job's Ctrl+C) stays ignored.
    if (previous.sa_handler != SIG_IGN) ::sigaction(kQuitSignals[i], &action, nullptr);
  }
  return caught;
}

QuitSignals::QuitSignals(int readEnd, int writeEnd) : readEnd_(readEnd), writeEnd_(writeEnd) {}

QuitSignals::~QuitSignals() {
  if (poster_.joinable()) {
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
      ::sigaction(kQuitSignals[i], &previous_[i], nullptr);
    }
    const unsigned char stop = 0;
    // Only a full pipe refuses, and the thread is emptying it.
    while (::write(writeEnd_, &stop, 1) != 1 && (errno == EAGAIN || errno == EINTR)) {
      std::this_thread::yield();
    }
    poster_.join();
  }
  int own = writeEnd_;
  writeEndForHandler.compare_exchange_strong(own, -1);
  ::close(readEnd_);
  ::close(writeEnd_);
}

void QuitSignals::Post() const {
  for (;;) {
    unsigned char number = 0;
    const ssize_t got = ::read(readEnd_, &number, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got != 1 || number == 0) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Thread-safe, and it wakes the main thread's wait.
    SDL_PushEvent(&quit);
  }
}

}  // namespace vantrel
