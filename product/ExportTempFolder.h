// The temporary folder an export run keeps its document copy in, beside the user's document.
// That folder may be one that others can write to (a shared project folder), so the run trusts
// nothing there but the folder it made itself: made exclusively, readable by its owner only, and
// held open from then on. The host saves and opens the copy by path, so before and after each
// such step the run checks, without following a link, that the path still names that very folder;
// what the run removes it removes through the folder it holds, never by a path someone else may
// have pointed elsewhere meanwhile.
#pragma once
#include <sys/types.h>

#include <string>

class ExportTempFolder {
 public:
  ExportTempFolder() = default;
  ExportTempFolder(const ExportTempFolder&) = delete;
  ExportTempFolder& operator=(const ExportTempFolder&) = delete;
  // Lets go of the folder; nothing is removed.
  ~ExportTempFolder();

  // Makes "KerbixTemp<N>" in folder for N from 1, the first whose name is free at the moment it is
  // made (a name anything holds, or that another run takes meanwhile, is passed over), with room
  // for its owner alone; false when none could be made within maxPathBytes of path (the one held
  // before is let go of either way).
  bool Make(const std::string& folder, size_t maxPathBytes);
  bool Made() const { return folder_ >= 0; }
  // The folder's full path; empty when none is held.
  const std::string& Path() const { return path_; }
  // Whether the path still names the folder this run made, not a link or anything put in its place.
  bool InPlace() const;
  // Removes the file of that name from the run's folder, wherever that folder now is.
  void RemoveFile(const std::string& name);
  // Removes the folder, when it is still in place and empty, and lets go of it; a folder no longer
  // in place is let go of and left where it is. False while the folder is still there, in place,
  // holding something of someone else's.
  bool RemoveFolder();
  void Close();

 private:
  int parent_ = -1;  // the folder it was made in
  int folder_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::string name_, path_;
};
