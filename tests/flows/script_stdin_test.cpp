// The program itself reading its script from standard input, one line answered at a time.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "temp_data_dir.h"

extern char** environ;

namespace vantrel::testing {
namespace {

// A running `vantrel --script -` with pipes to its standard input and output.
class ScriptedProgram {
 public:
  // Starts the program with the given options after the fixed ones. If a pipe or the start fails,
  // pid_ stays or becomes -1, which started() reports.
  explicit ScriptedProgram(const std::vector<std::string>& options) {
    int input[2];
    int output[2];
    if (::pipe(input) != 0 || ::pipe(output) != 0) return;
    std::vector<std::string> args = {VANTREL_PROGRAM,       "--headless", "--data-dir",
                                     data_.path().string(), "--script",   "-"};
    args.insert(args.end(), options.begin(), options.end());
    // The pointers lead into the strings of args, so args must not change or go away before the
    // spawn; the list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // If the child kept its copy of the writing end, it would never see the end of its own input
    // after CloseInput().
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    in_ = input[1];
    out_ = output[0];
  }
  // A program that Wait() has already collected is left alone, because its process id may belong
  // to another process by then. Otherwise it is killed and collected here, before data_ is
  // destroyed, so it never outlives its data directory.
  ~ScriptedProgram() {
    CloseInput();
    if (out_ >= 0) ::close(out_);
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  bool started() const { return pid_ > 0; }
  bool Send(const std::string& lines) {
    return ::write(in_, lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
  }
  void CloseInput() {
    if (in_ >= 0) ::close(in_);
    // The -1 makes a second call harmless, such as the destructor's after a test has closed the
    // input.
    in_ = -1;
  }
  // The next line of output, or nothing within ten seconds.
  std::optional<std::string> ReadLine() {
    while (true) {
      // One read may bring several lines or part of one. The rest stays in pending_, and a line is
      // looked for there before the pipe is read again.
      if (const auto end = pending_.find('\n'); end != std::string::npos) {
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return line;
      }
      pollfd ready{out_, POLLIN, 0};
      // A result of 0 is the timeout and -1 an error; both count as no line.
      if (::poll(&ready, 1, 10000) != 1) return std::nullopt;
      char chunk[4096];
      const ssize_t got = ::read(out_, chunk, sizeof chunk);
      // Zero means the program has closed its output, so an unfinished last line is not returned.
      if (got <= 0) return std::nullopt;
      pending_.append(chunk, static_cast<std::size_t>(got));
    }
  }
  // The exit status, waiting for the end.
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exited_ = true;
    // A program ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  TempDataDir data_;
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string pending_;
  bool exited_ = false;
};

long FrameOf(const std::string& dump) {
  const std::string key = "{\"frame\":";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. For
  // {"frame":30,... the number is then read up to the comma, giving 30.
  if (dump.rfind(key, 0) != 0) return -1;
  return std::stol(dump.substr(key.size()));
}

TEST(ScriptFromStandardInput, EachLineIsAnsweredBeforeTheNextIsWritten) {
  ScriptedProgram program({"--fixed-step", "--play", "limited-turns"});
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.Send("dump\n"));
  const auto first = program.ReadLine();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(FrameOf(*first), 0) << *first;

  // With the fixed clock no frame runs while the next line is awaited.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(program.Send("dump\n"));
  const auto second = program.ReadLine();
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(FrameOf(*second), 0) << *second;

  ASSERT_TRUE(program.Send("wait 0.5\ndump\n"));
  const auto third = program.ReadLine();
  ASSERT_TRUE(third.has_value());
  // Half a second at 60 frames a second is 30 frames, counted from frame 0 because none had run
  // before.
  EXPECT_EQ(FrameOf(*third), 30) << *third;
  EXPECT_NE(third->find("\"scene\":\"Game\""), std::string::npos) << *third;

  // The end of the input ends the script as quit would, with status 0.
  program.CloseInput();
  EXPECT_EQ(program.Wait(), 0);
}

TEST(ScriptFromStandardInput, OnTheRealClockTheGameRunsOnMeanwhile) {
  ScriptedProgram program({"--play", "limited-turns"});
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.Send("dump\n"));
  const auto first = program.ReadLine();
  ASSERT_TRUE(first.has_value());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(program.Send("dump\nquit\n"));
  const auto second = program.ReadLine();
  ASSERT_TRUE(second.has_value());
  // How many frames fit into the pause depends on the machine, so only the order is checked.
  EXPECT_GT(FrameOf(*second), FrameOf(*first)) << *first << "\n" << *second;
  EXPECT_EQ(program.Wait(), 0);
}

}  // namespace
}  // namespace vantrel::testing
