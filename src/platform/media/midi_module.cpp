/*
 * Finds the synthesiser's shared library, loads it and wraps its entry point as an opener. The two
 * public functions only build a loader; the disk is first touched when that loader is called. A
 * failure comes back as an empty opener with the reason in error.
 */
#include "platform/media/midi_module.h"

#include <dlfcn.h>

#include <string>
#include <system_error>
#include <utility>

namespace vantrel {

namespace {

// Left loaded for the rest of the run: the synthesiser's device thread runs its code, and
// the libraries under it (glib among them) are not made to be unloaded.
OpenMidiSynthFunction LoadOpener(const std::filesystem::path& file, std::string& error) {
  // RTLD_NOW makes an unresolved function fail here, with a message, and not in the middle of a
  // later call.
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    error = dlerror();
    return nullptr;
  }
  auto* open = reinterpret_cast<OpenMidiSynthFunction>(dlsym(module, kOpenMidiSynthSymbol));
  if (open == nullptr) error = file.string() + " has no " + kOpenMidiSynthSymbol;
  return open;
}

// Takes ownership of the raw pointer the module returns; a null one stays null, so a failed open
// reaches the caller.
MidiSynthOpener OpenerOf(OpenMidiSynthFunction open) {
  return [open](const MidiSynthSetup& setup, std::string& error) {
    return std::unique_ptr<MidiSynth>(open(setup, error));
  };
}

}  // namespace

MidiSynthLoader MidiModuleAt(std::filesystem::path file) {
  return [file = std::move(file)](std::string& error) -> MidiSynthOpener {
    OpenMidiSynthFunction open = LoadOpener(file, error);
    // A null entry point must not be wrapped: the opener would test as usable and crash when
    // called.
    return open != nullptr ? OpenerOf(open) : MidiSynthOpener();
  };
}

MidiSynthLoader InstalledMidiModule() {
  return [](std::string& error) -> MidiSynthOpener {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
      error = "the program's own folder is unknown (" + ec.message() + ")";
      return {};
    }
    const std::filesystem::path folder = program.parent_path();
    const std::filesystem::path candidates[] = {
        folder / VANTREL_MIDI_SYNTH_FILE,
        (folder / VANTREL_MODULE_DIR_FROM_PROGRAM_DIR / VANTREL_MIDI_SYNTH_FILE).lexically_normal(),
    };
    std::string tried;
    for (const std::filesystem::path& candidate : candidates) {
      if (!std::filesystem::is_regular_file(candidate, ec)) {
        tried += (tried.empty() ? "" : ", ") + candidate.string();
        continue;
      }
      // The first file that exists decides: if it does not load, its error stands and the next
      // candidate is not tried.
      OpenMidiSynthFunction open = LoadOpener(candidate, error);
      return open != nullptr ? OpenerOf(open) : MidiSynthOpener();
    }
    error = "no " + std::string(VANTREL_MIDI_SYNTH_FILE) + " (looked at " + tried + ")";
    return {};
  };
}

}  // namespace vantrel
