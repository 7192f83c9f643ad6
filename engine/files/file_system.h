// Folder services: listing a folder (sorted by name), existence, creating and
// removing folders. Disk only: nothing here looks into zip archives.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/files/path.h"

class cFileSystem {
 public:
  cFileSystem() = default;
  cFileSystem(const cFileSystem&) = delete;
  cFileSystem& operator=(const cFileSystem&) = delete;

  // Starts a listing of the folder: the first entry as folder + entry name,
  // or an empty path when the folder has no entry or cannot be listed.
  // Entries (files and folders, "." and ".." left out) come sorted by name
  // in UTF-16 code-unit order.
  zel::cPath FindFirst(const zel::cPath& folder);
  // The next entry of the listing, or an empty path at its end.
  zel::cPath FindNext();

  // A file or folder exists at the path (links are followed).
  static bool IsExist(const zel::cPath& path);
  // It exists and is a folder.
  static bool IsFolder(const zel::cPath& path);

  // Creates the folder named by the text (the macro expanded, split at "\"):
  // the missing parents first, then the folder itself. True only when the
  // last folder was created now; an existing folder gives false.
  static bool CreateFolder(const zel::cString& text);
  // Removes the folder and everything in it. Symbolic links inside are
  // removed as entries and never followed; a path that is itself a link
  // loses only the link. True when the folder is gone.
  static bool RemoveFolder(const zel::cPath& path);
  // Files and folders keep the default per-user permissions: nothing is
  // granted to other users. Always true.
  static bool GrantEveryone(const zel::cPath& path);

 private:
  zel::cPath folder_;
  std::vector<zel::cString> entries_;
  size_t next_ = 0;
};
