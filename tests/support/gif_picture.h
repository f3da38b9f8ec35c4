// A stored GIF file decoded by libgd, for pixel probes of written pictures.
#pragma once

#include <gd.h>

#include <cstdio>
#include <string>

#include "platform/basetypes.h"

struct TGifPicture {
    gdImagePtr im = nullptr;  // null when the file cannot be read as a GIF
    explicit TGifPicture(const std::string& file) {
        if (FILE* f = std::fopen(file.c_str(), "rb")) {
            im = gdImageCreateFromGif(f);
            std::fclose(f);
        }
    }
    ~TGifPicture() {
        if (im) gdImageDestroy(im);
    }
    TGifPicture(const TGifPicture&) = delete;
    TGifPicture& operator=(const TGifPicture&) = delete;

    int Width() const { return gdImageSX(im); }
    int Height() const { return gdImageSY(im); }
    // The colour of a pixel as a TColor (red in the lowest byte).
    TColor Colour(int x, int y) const {
        const int i = gdImageGetPixel(im, x, y);
        return TColor(gdImageRed(im, i) | (gdImageGreen(im, i) << 8) | (gdImageBlue(im, i) << 16));
    }
};
