#pragma once
// Thumbnails of clipboard pictures, kept as the body of a snapshot's description file.
#include <string>

#include "platform/preview_pane.h"

namespace snapkin {

struct Program;

inline constexpr int kThumbnailQuality = 75;
inline constexpr const char* kThumbnailErrorTitle = "Error encountered!";

// Loads the clipboard's device-independent bitmap (format 8) into Image1 at its natural size.
// One attempt to open the clipboard: false when it is held by another program, offers no such
// bitmap or the bitmap cannot be read; the caller yields to the event loop and tries again.
bool LoadClipboardPicture(Program& p);

// Writes the thumbnail of Image1's picture to `path` (a JPEG at quality 75; the Windows bitmap
// it was made from when the conversion fails), and Image1 then shows it. A failure to write
// the file leaves whatever could be written; the caller's description follows it either way.
void MakeThumbnail(Program& p, const std::string& file);

// The box a thumbnail is shrunk into, in twips: 3645 x 3705, or 15/12 of that on a screen
// of 15 twips per pixel.
TwipsSize thumbnailBox(int twipsPerPixelX);

// Image1's size scaled into the thumbnail box, keeping its proportions and centred in it.
void FitToThumbnailBox(Program& p);

// Converts the Windows bitmap file `source` to a JPEG file `target` at quality 75. Failures
// to read or to make room for the bitmap are shown to the user; any failure leaves `target`
// untouched, so with one path for both the bitmap stays.
void ConvertBmpToJpeg(Program& p, const std::string& source, const std::string& target);

} // namespace snapkin
