#pragma once

#include <windows.h>

#include <cstddef>
#include <span>

#include "assets/decoded_picture.h"
#include "ui/win32/gdi_handles.h"

namespace zenthoria::ui::win32 {

// A 32-bit top-down DIB section holding the decoded picture's pixels as they are.
BitmapHandle BitmapFromPicture(const assets::DecodedPicture& picture);

// A DIB section of an uncompressed BMP file held in memory (the tile strip). Throws
// AssetError when the data is not such a file.
BitmapHandle BitmapFromBmpFile(std::span<const std::byte> file);

// The picture stretched to exactly this size, ignoring its proportions, with GDI's smoothing
// (HALFTONE) scaler.
BitmapHandle StretchedBitmap(const assets::DecodedPicture& picture, SIZE size);
BitmapHandle StretchedBitmap(HBITMAP source, SIZE size);

// The square tiles of a strip (tileSize pixels each, side by side from the left), each stretched
// on its own to this cell size and put side by side again: tile t starts at x = t * cell.cx. No
// tile takes colour from its neighbour's edge.
BitmapHandle StretchedTiles(HBITMAP strip, int tileSize, SIZE cell);

// The width and height of a bitmap.
SIZE BitmapSize(HBITMAP bitmap);

// Draws the whole bitmap with its top-left corner at (x, y): a plain opaque copy.
void DrawBitmap(HDC target, HBITMAP bitmap, int x, int y);

}  // namespace zenthoria::ui::win32
