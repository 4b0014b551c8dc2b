#pragma once

#include <filesystem>
#include <vector>

#include "shell/audio_manager.h"

namespace vantrel {

// The audio manager's table: the six game tracks at positions 0 to 5, the three menu tracks
// at 6 to 8 (where the manager's default lists look for them), then the effects. Tracks do
// not loop: the manager's check chains them. No sound is made yet: each comes with its
// `make`, for the manager to call when the sound is wanted. The tracks stream from their
// rendered files, <name>.ogg in `musicFolder`.
std::vector<Sound> MakeSoundTable(const std::filesystem::path& musicFolder);

}  // namespace vantrel
