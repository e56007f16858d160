#pragma once

#include <optional>
#include <string>
#include <utility>

namespace zenthoria::settings {

// The file that a name inside a folder finally stands for, with every symbolic link followed.
// A write must replace this file, not the link: users keep settings files as links into a
// folder of their own (dotfiles in a repository), and a rename over the link would cut it.
class LinkTarget {
  public:
    // Follows `name` inside the open folder `folderFd`; the last name need not exist. nullopt
    // when a folder on the way cannot be opened, a link cannot be read or names no file (ends
    // in "/", "." or ".."), or links go round in a loop.
    static std::optional<LinkTarget> Follow(int folderFd, const std::string& name);

    LinkTarget(LinkTarget&& other) noexcept;
    LinkTarget& operator=(LinkTarget&& other) = delete;
    LinkTarget(const LinkTarget&) = delete;
    LinkTarget& operator=(const LinkTarget&) = delete;
    ~LinkTarget();

    // The folder holding the final file, for the *at() calls; the caller's own folder when no
    // link led elsewhere.
    int FolderDescriptor() const { return ownedFolderFd_ >= 0 ? ownedFolderFd_ : folderFd_; }
    const std::string& Name() const { return name_; }
    bool WentThroughLink() const { return wentThroughLink_; }

  private:
    LinkTarget(int folderFd, std::string name) : folderFd_(folderFd), name_(std::move(name)) {}

    int folderFd_;            // not owned
    int ownedFolderFd_ = -1;  // a folder a link led into
    std::string name_;
    bool wentThroughLink_ = false;
};

}  // namespace zenthoria::settings
