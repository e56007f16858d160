#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <stdexcept>

namespace zenthoria::ui {

// Saving failed; what() is the complete message for the player, in UTF-8, e.g.
// Cannot create file "/home/ann/img1.jpg". Is a directory
class PictureSaveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes the bytes unchanged as "img<k>.jpg" in the folder, k being the first number from 1 whose
// name is free, and returns the full path written.
//
// A name is taken when anything but a folder carries it. The file is created exclusively, so an
// existing file or a link planted under the name is never written through: if another copy of
// the game takes the name at the same moment, the next number is tried. A folder carrying the
// name stops the search and the save fails. A write that fails part-way removes the file again.
std::filesystem::path SavePictureUnderFirstFreeName(const std::filesystem::path& folder,
                                                    std::span<const std::byte> bytes);

}  // namespace zenthoria::ui
