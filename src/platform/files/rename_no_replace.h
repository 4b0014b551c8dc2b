#pragma once

namespace vantrel {

// Renames `from` (relative to the folder `fromDir`, or AT_FDCWD) to `to`, never replacing a
// file that is there: 0, or -1 with errno set (EEXIST when `to` exists).
int RenameNoReplace(int fromDir, const char* from, int toDir, const char* to);

}  // namespace vantrel
