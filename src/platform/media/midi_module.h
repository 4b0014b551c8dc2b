#pragma once

#include <filesystem>

#include "platform/media/midi_synth.h"

namespace vantrel {

// The synthesiser's module in that file.
MidiSynthLoader MidiModuleAt(std::filesystem::path file);

// The module beside the program (as a build has it), else in the library folder of the
// install the program belongs to.
MidiSynthLoader InstalledMidiModule();

}  // namespace vantrel
