#include "platform/files/rename_no_replace.h"

#include <fcntl.h>
#include <stdio.h>  // renameat, renameat2
#include <unistd.h>

#include <cerrno>

namespace vantrel {

int RenameNoReplace(int fromDir, const char* from, int toDir, const char* to) {
#ifdef __EMSCRIPTEN__
  // The browser's file system has no atomic form; one tab at a time uses the folder, so
  // nobody can come between the look and the rename.
  if (::faccessat(toDir, to, F_OK, 0) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::renameat(fromDir, from, toDir, to);
#else
  return ::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE);
#endif
}

}  // namespace vantrel
