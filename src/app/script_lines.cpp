/*
 * Hands out a script one line at a time from a file descriptor. Next looks for a line break in the
 * buffer and, finding none, has Fill make one more read and looks again. The two share the buffer
 * and its offsets, which keep the order start_ <= scanned_ <= buffer size.
 */
#include "app/script_lines.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vantrel {

ScriptLines::OpenResult ScriptLines::Open(const std::filesystem::path& path) {
  if (path == "-") return {std::make_unique<ScriptLines>(STDIN_FILENO), {}};
  // A FIFO is a fine source (a check writing commands as it goes): it opens once a writer
  // has come.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return {nullptr, "cannot open the script " + path.string() + ": " + std::strerror(errno)};
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return {nullptr, "the script " + path.string() + " is a folder, not a file"};
  }
  return {std::make_unique<ScriptLines>(fd), {}};
}

ScriptLines::ScriptLines(int fd) : fd_(fd) {}

ScriptLines::~ScriptLines() {
  // Standard input stays open for the rest of the process; a negative descriptor is skipped as
  // well.
  if (fd_ > STDIN_FILENO) ::close(fd_);
}

bool ScriptLines::Fill(bool wait) {
  if (!wait) {
    pollfd ready{fd_, POLLIN, 0};
    int polled = 0;
    do {
      polled = ::poll(&ready, 1, 0);
    } while (polled < 0 && errno == EINTR);
    // Nothing to read is no failure: Next sees the unchanged byte count and answers NotYet.
    if (polled == 0) return true;
  }
  // What was given already goes before the buffer grows, so it never holds more than a line.
  buffer_.erase(0, start_);
  // The offset moves with the erased bytes: start_ 10 and scanned_ 25 become 0 and 15.
  scanned_ -= start_;
  start_ = 0;
  char chunk[4096];
  ssize_t got = 0;
  do {
    got = ::read(fd_, chunk, sizeof chunk);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    error_ = std::string("cannot read the script: ") + std::strerror(errno);
    return false;
  }
  if (got == 0) {
    ended_ = true;
    return false;
  }
  buffer_.append(chunk, static_cast<std::size_t>(got));
  return true;
}

ScriptLines::Status ScriptLines::Next(bool wait, std::string& line) {
  while (true) {
    if (const std::size_t end = buffer_.find('\n', scanned_); end != std::string::npos) {
      if (end - start_ > kMaxLineBytes) return Status::TooLong;
      line.assign(buffer_, start_, end - start_);
      // For "ab\ncd" the line is "ab" and both offsets become 3, just past the break.
      start_ = scanned_ = end + 1;
      return Status::Line;
    }
    scanned_ = buffer_.size();
    if (scanned_ - start_ > kMaxLineBytes) return Status::TooLong;
    if (!error_.empty()) return Status::Failed;
    if (ended_) {
      if (start_ == buffer_.size()) return Status::End;
      line.assign(buffer_, start_);
      start_ = scanned_ = buffer_.size();
      return Status::Line;
    }
    // Counts the bytes not given yet, since Fill erases the given ones and the buffer's size alone
    // would mislead.
    const std::size_t had = buffer_.size() - start_;
    if (!Fill(wait) && !error_.empty()) return Status::Failed;
    if (!wait && !ended_ && buffer_.size() - start_ == had) return Status::NotYet;
  }
}

}  // namespace vantrel
