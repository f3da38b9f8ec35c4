// The GIF writer every picture of the program goes through.
#pragma once

#include <string>

#include "platform/canvas.h"

// Stores the bitmap as a GIF file. The file is written to a temporary file
// in the same folder and renamed into place, so a reader never sees half a
// picture. The bitmap's colours (at most 256, see TBitmap) are kept exactly. An
// empty bitmap is turned into a small red notice of its size, which is
// stored instead. Err is always assigned: empty on success, else the one
// message of the failure.
void SaveBmpAsGIF(const std::string& FileName, TBitmap* Bmp, std::string& Err);
