#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace zenthoria::settings {

// Puts `content` into the file `name` inside the open folder `folderFd` so that a crash at any
// instant leaves either the old file or the new one: the content goes to a temporary file in the
// same folder, is flushed to disk, gets `mode`, is renamed over `name`, and the folder is flushed
// so that the rename itself survives a power cut. The caller must hold the folder's lock, since
// two writers would otherwise race on the rename. Returns false, leaving the old file, on failure.
bool ReplaceFileAtomically(int folderFd, const std::string& name, std::string_view content,
                           mode_t mode);

// Removes temporary files that a process killed in the middle of ReplaceFileAtomically left
// behind for `name`. Only safe while holding the folder's lock.
void RemoveStaleTemporaryFiles(int folderFd, const std::string& name);

}  // namespace zenthoria::settings
