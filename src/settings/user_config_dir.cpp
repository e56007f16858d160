/*
 * Picks the configuration folder from two candidate paths; the choice itself never touches the
 * environment, so it can be run on given strings.
 */
#include "settings/user_config_dir.h"

#include <cstdlib>
#include <string_view>

namespace zenthoria::settings {
namespace {

// The XDG rules ignore relative paths in these variables.
bool IsAbsolutePath(const char* path) {
    return path != nullptr && path[0] == '/';
}

}  // namespace

std::string ResolveUserConfigDir(const char* xdgConfigHome, const char* home) {
    if (IsAbsolutePath(xdgConfigHome)) {
        return xdgConfigHome;
    }
    if (IsAbsolutePath(home)) {
        std::string_view homePath(home);
        while (homePath.size() > 1 && homePath.back() == '/') {
            homePath.remove_suffix(1);
        }
        // HOME "/home/ann//" gives "/home/ann/.config". A HOME of "/" keeps its slash through the
        // loop and must lose it here, or the result would be "//.config".
        return std::string(homePath == "/" ? "" : homePath) + "/.config";
    }
    return {};
}

std::string UserConfigDirFromEnvironment() {
    return ResolveUserConfigDir(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace zenthoria::settings
