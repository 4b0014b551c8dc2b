#pragma once

#include <filesystem>
#include <string>

namespace vantrel {

struct FolderMoveResult {
  enum class Outcome {
    Moved,   // the file now lies in the new folder only
    NoFile,  // there was nothing to move
    Kept,    // it was not moved and lies where it was, whole; `error` says why
  };
  Outcome outcome = Outcome::NoFile;
  std::string error;
};

// Moves the regular file `name` from one folder to another under the same name: a rename
// where both lie on one file system, else a copy into a temporary file of the new folder,
// flushed and then renamed into place, and only then the old file removed. Nothing is
// replaced (a file already at the new place keeps the old one where it is), no link is
// followed (a link or anything else that is not a regular file is left alone), and a copy
// that fails takes its temporary file away and leaves the old file as it was.
FolderMoveResult MoveFileBetweenFolders(const std::filesystem::path& from,
                                        const std::filesystem::path& to, const std::string& name);

}  // namespace vantrel
