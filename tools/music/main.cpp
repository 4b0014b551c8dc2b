// vantrel-music DIR: writes the game's tracks as MIDI files and its effects as WAV files into
// DIR, to listen to them outside the game (any MIDI player with a General MIDI soundfont).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cli/command_line.h"
#include "platform/media/audio_clip.h"
#include "platform/media/midi_file.h"
#include "scenes/sound_effects.h"
#include "scenes/soundtrack.h"

namespace {

// Binary mode keeps the platform from translating bytes that look like line ends, and trunc drops
// older content, so a shorter track leaves no tail of the one it replaces.
bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

constexpr const char* kUsage =
    "usage: vantrel-music DIR\n"
    "\n"
    "Writes the game's tracks as MIDI files (.mid) and its effects as WAV files (.wav) into\n"
    "DIR, made if missing, and prints one line per file with its length.\n"
    "\n"
    "  -h, --help  this text\n"
    "  --version   the program's name and version\n";

}  // namespace

int main(int argc, char** argv) {
  // The braces list no option of this tool's own; the common ones are answered in the next step.
  const vantrel::CommandLine line =
      vantrel::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), {});
  // An answer holds the exit status. It is returned before the operand check, so --help works
  // without a DIR.
  if (const auto answered =
          vantrel::AnswerCommonOptions(line, "vantrel-music", kUsage, stdout, stderr))
    return *answered;
  // The size is tested first, since front() on an empty list is undefined. An empty DIR is refused
  // too: joined to a name it would mean the current folder.
  if (line.operands.size() != 1 || line.operands.front().empty()) {
    return vantrel::RefuseCommandLine("vantrel-music", "needs exactly one DIR", kUsage, stderr);
  }
  const std::filesystem::path dir = line.operands.front();
  std::error_code error;
  // With an error_code the call does not throw, and a folder that already exists is no error, so a
  // second run can use the same DIR.
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "vantrel-music: %s: %s\n", dir.c_str(), error.message().c_str());
    return 1;
  }
  // A false result makes main stop with status 1; files written before it stay in DIR.
  const auto write = [&dir](const std::string& name, const std::vector<std::uint8_t>& bytes,
                            double seconds) {
    const std::filesystem::path path = dir / name;
    if (!Write(path, bytes)) {
      std::fprintf(stderr, "vantrel-music: %s could not be written\n", path.c_str());
      return false;
    }
    std::printf("%s %.1f s\n", path.c_str(), seconds);
    return true;
  };
  // The list holds addresses, so neither set of plans is copied to be looped over.
  for (const auto* plans : {&vantrel::GameTrackPlans(), &vantrel::MenuTrackPlans()}) {
    for (const vantrel::TrackPlan& plan : *plans) {
      const vantrel::MidiSheet sheet = vantrel::ComposeTrack(plan);
      if (!write(std::string(plan.name) + ".mid", vantrel::WriteMidiFile(sheet), sheet.Seconds()))
        return 1;
    }
  }
  for (const vantrel::SoundEffect& effect : vantrel::SoundEffects()) {
    const vantrel::AudioClip clip = vantrel::SynthesiseTones(effect.tones);
    if (!write(std::string(effect.name) + ".wav", vantrel::EncodeWav(clip), clip.LengthSeconds()))
      return 1;
  }
  return 0;
}
