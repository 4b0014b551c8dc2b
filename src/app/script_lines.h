#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace vantrel {

// The lines of a script as they arrive: from a file, or from standard input ("-"), where
// each line is taken as soon as it is complete, so that whoever writes them can read the
// answer to one line before writing the next.
class ScriptLines {
 public:
  // The longest line taken; a longer one ends the reading (a file of one endless line, such as
  // /dev/zero, would otherwise be read without end).
  static constexpr std::size_t kMaxLineBytes = 65536;

  struct OpenResult {
    std::unique_ptr<ScriptLines> lines;  // set when the source could be opened
    std::string error;                   // otherwise: why not
  };
  static OpenResult Open(const std::filesystem::path& path);
  // Reads the already open descriptor (which it then owns, unless it is standard input).
  explicit ScriptLines(int fd);
  ScriptLines(const ScriptLines&) = delete;
  ScriptLines& operator=(const ScriptLines&) = delete;
  ~ScriptLines();

  enum class Status {
    Line,     // `line` holds the next line, without its line break
    NotYet,   // only when not waiting: no whole line has arrived
    End,      // no more lines; a last line without a line break came before
    TooLong,  // the next line holds more than kMaxLineBytes; nothing more is read
    Failed    // reading failed: `error` says why
  };
  // Waits for the next line, or with wait false returns NotYet when none has come.
  Status Next(bool wait, std::string& line);
  const std::string& error() const { return error_; }

 private:
  // Reads what has arrived (blocking only when waiting); false at the end or on failure.
  bool Fill(bool wait);

  int fd_ = -1;
  // What has arrived and is not given yet starts at `start_`; up to `scanned_` it holds no line
  // break, so each byte is looked at once however the line arrives.
  std::string buffer_;
  std::size_t start_ = 0;
  std::size_t scanned_ = 0;
  bool ended_ = false;
  std::string error_;
};

}  // namespace vantrel
