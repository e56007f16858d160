#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zenthoria::ui {

// The unsigned number of 1 to 4 bytes at `at`, least significant first, as the Windows picture
// formats (BMP, ICO) store theirs. The caller has checked that the bytes are there.
inline std::uint32_t LittleEndian(std::span<const std::byte> file, std::size_t at,
                                  std::size_t bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = bytes; i-- > 0;) {
        value = value << 8 | std::to_integer<std::uint32_t>(file[at + i]);
    }
    return value;
}

}  // namespace zenthoria::ui
