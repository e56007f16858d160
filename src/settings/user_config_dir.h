#pragma once

#include <string>

namespace zenthoria::settings {

// The user's configuration folder by the XDG base directory rules: $XDG_CONFIG_HOME when it is an
// absolute path, else $HOME/.config when HOME is an absolute path; empty when neither is usable.
// Either argument may be null (variable not set).
std::string ResolveUserConfigDir(const char* xdgConfigHome, const char* home);

// The same, from this process's environment.
std::string UserConfigDirFromEnvironment();

}  // namespace zenthoria::settings
