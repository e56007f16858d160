// Saving a reward picture on Windows: the same rules as elsewhere, over the Windows file API.
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/common/picture_file_saver.h"

namespace zenthoria::ui {
namespace {

namespace fs = std::filesystem;

// Messages travel as UTF-8, whatever the system's code page: the player's folder names and the
// system's texts may hold any letter, and the error box shows them through the wide API.
std::string Utf8(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, converted.data(), length, nullptr, nullptr);
    return converted;
}

std::string Utf8(const fs::path& path) {
    return Utf8(std::wstring_view(path.native()));
}

// The system's text for an error, without trailing blanks, line breaks or full stops.
std::string SystemText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = length > 0 && buffer != nullptr ? Utf8(std::wstring_view(buffer, length))
                                                       : "Error " + std::to_string(error);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' ||
                             text.back() == '\t' || text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

[[noreturn]] void Fail(std::string_view what, const fs::path& path, DWORD error) {
    throw PictureSaveError(std::string(what) + " \"" + Utf8(path) + "\". " + SystemText(error));
}

// A name is taken by anything but a folder; a folder stops the search.
enum class NameState { Free, TakenByFile, TakenByFolder };

NameState StateOf(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return NameState::Free;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? NameState::TakenByFolder
                                                        : NameState::TakenByFile;
}

DWORD WriteAll(HANDLE file, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const DWORD chunk =
            bytes.size() > 0x40000000U ? 0x40000000U : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (WriteFile(file, bytes.data(), chunk, &written, nullptr) == 0) {
            return GetLastError();
        }
        bytes = bytes.subspan(written);
    }
    return ERROR_SUCCESS;
}

}  // namespace

fs::path SavePictureUnderFirstFreeName(const fs::path& folder, std::span<const std::byte> bytes) {
    const fs::path absoluteFolder = fs::absolute(folder);
    for (std::uint64_t number = 1;; ++number) {
        const fs::path path = absoluteFolder / ("img" + std::to_string(number) + ".jpg");
        const NameState state = StateOf(path);
        if (state == NameState::TakenByFolder) {
            Fail("Cannot create file", path, ERROR_ACCESS_DENIED);
        }
        if (state == NameState::TakenByFile) {
            continue;
        }
        // CREATE_NEW: an existing file is never written through.
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if ((error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) &&
                StateOf(path) == NameState::TakenByFile) {
                continue;  // taken a moment ago, by another copy of the game
            }
            Fail("Cannot create file", path, error);
        }
        DWORD error = WriteAll(file, bytes);
        if (CloseHandle(file) == 0 && error == ERROR_SUCCESS) {
            error = GetLastError();
        }
        if (error != ERROR_SUCCESS) {
            DeleteFileW(path.c_str());
            Fail("Cannot write file", path, error);
        }
        return path;
    }
}

}  // namespace zenthoria::ui
