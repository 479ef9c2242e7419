#pragma once
// Folders and files the framework offers the plug-in.

#include <string>

namespace hdi::core {

bool pathExists(const std::string& path);
// True when the path names a folder (following links); a file of that name is not one.
bool isFolder(const std::string& path);
// True when the path names a folder in which a file can be made: checked by making one and removing it
// again, since permission bits do not tell (an administrator, a read-only volume, a locked folder).
bool isWritableFolder(const std::string& path);
// True when the path names a file this process may write: the system's own answer for the process's
// effective user, so a file whose permission bits say read-only, an immutable file or one on a read-only volume
// is not writable (an administrator may still write a file its bits keep from others).
bool isWritableFile(const std::string& path);
// True when a new file can take the place of the file at path: a writable file (a link is followed to one) in
// a folder a file can be made in, so that a link in its place is written through.
bool isReplaceableFile(const std::string& path);
// Creates the folder (and missing parents) with these permission bits; true when it exists afterwards.
bool createFolder(const std::string& path, unsigned permissions = 0777);
// The user's local application data folder, joined with `subfolder` when given, created when asked.
// Empty when no such folder is known.
std::string appDataFolder(const std::string& subfolder = "", bool create = false, unsigned permissions = 0770);
// Joins two path parts with the platform's separator.
std::string joinPath(const std::string& a, const std::string& b);

}  // namespace hdi::core
