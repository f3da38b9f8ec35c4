/*
 * Encodes a bitmap's palette image as a GIF89a file and writes it to disk. SaveBmpAsGIF checks the
 * bitmap and the target folder, and replaces an empty bitmap with a small notice. EncodeGIF then
 * builds the header, the global colour table and one image descriptor. CompressLZW packs the pixel
 * indices into variable-width codes through TBitWriter. The compressed bytes are stored in
 * length-prefixed sub-blocks.
 */
#include "images/gif.h"

#include <gd.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "platform/numconv.h"

namespace {

bool FolderExists(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The bitmap's palette image: its colour table (0xRRGGBB values) and its
// rows of palette indices, read in place.
struct TIndexedPicture {
    int width = 0, height = 0;
    std::vector<int> palette;
    gdImagePtr im = nullptr;

    // Packs gd's colour table as 0xRRGGBB values. Row reads gd's pixel rows directly, one palette
    // index per byte.
    explicit TIndexedPicture(gdImagePtr image) : width(gdImageSX(image)), height(gdImageSY(image)), im(image) {
        for (int i = 0; i < gdImageColorsTotal(im); ++i)
            palette.push_back((gdImageRed(im, i) << 16) | (gdImageGreen(im, i) << 8) | gdImageBlue(im, i));
    }
    const unsigned char* Row(int y) const { return im->pixels[y]; }
};

// Writes codes of variable width, least significant bit first.
class TBitWriter {
public:
    std::vector<std::uint8_t> bytes;
    // Puts new bits above the pending ones and sends the low 32 as four bytes, low byte first.
    // With codes of at most 12 bits, at most 43 bits are ever pending, which fits the 64-bit
    // accumulator.
    void Put(unsigned code, int bits) {
        acc_ |= std::uint64_t(code) << n_;
        n_ += bits;
        if (n_ >= 32) {
            for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(acc_ >> (8 * i)));
            acc_ >>= 32;
            n_ -= 32;
        }
    }
    void Flush() {
        // Rounds the leftover bits up to whole bytes; for example, 10 pending bits give two bytes.
        for (; n_ > 0; n_ -= 8) {
            bytes.push_back(std::uint8_t(acc_));
            acc_ >>= 8;
        }
        acc_ = 0;
        n_ = 0;
    }

private:
    std::uint64_t acc_ = 0;
    int n_ = 0;
};

// The LZW-compressed pixels of the image data block.
std::vector<std::uint8_t> CompressLZW(const TIndexedPicture& pic, int minCodeSize) {
    const unsigned alphabet = 1u << minCodeSize;
    const unsigned clear = alphabet, eoi = clear + 1;
    // child[prefix*alphabet + k] holds the code for string prefix followed by pixel k. Zero is
    // free to mean no entry because new codes start at eoi+1. With 256 colours the table has
    // 1,048,576 slots.
    std::vector<std::uint16_t> child(4096 * std::size_t(alphabet), 0);  // 0: no entry
    TBitWriter out;
    out.bytes.reserve(16384);
    unsigned next = eoi + 1;
    int codeSize = minCodeSize + 1;
    out.Put(clear, codeSize);
    bool first = true;
    unsigned prefix = 0;
    for (int y = 0; y < pic.height; ++y) {
        const unsigned char* row = pic.Row(y);
        for (int x = 0; x < pic.width; ++x) {
            const unsigned k = row[x];
            // The first pixel only starts the current string.
            if (first) {
                prefix = k;
                first = false;
                continue;
            }
            const unsigned slot = prefix * alphabet + k;
            if (child[slot] != 0) {
                prefix = child[slot];
                continue;
            }
            // Sends the longest known string, then adds it plus k as a new code.
            out.Put(prefix, codeSize);
            if (next < 4096) {
                child[slot] = std::uint16_t(next++);
                // With minCodeSize 2, codes start at 3 bits with next at 6. Adding code 8 makes
                // next 9, which is above 8, so the width becomes 4.
                if (next > (1u << codeSize) && codeSize < 12) ++codeSize;
            } else {
                // When the table is full, a clear code goes out at 12 bits and the dictionary
                // restarts from the bare alphabet.
                out.Put(clear, codeSize);
                std::fill(child.begin(), child.end(), 0);
                next = eoi + 1;
                codeSize = minCodeSize + 1;
            }
            prefix = k;
        }
    }
    // A picture with no pixels sends only the clear and end codes.
    if (!first) out.Put(prefix, codeSize);
    out.Put(eoi, codeSize);
    out.Flush();
    return out.bytes;
}

void PutWord(std::vector<std::uint8_t>& b, int v) {
    b.push_back(std::uint8_t(v & 0xFF));
    b.push_back(std::uint8_t((v >> 8) & 0xFF));
}

// The whole GIF file of a picture, with exactly the colours of its palette.
std::vector<std::uint8_t> EncodeGIF(gdImagePtr im) {
    const TIndexedPicture pic(im);
    // Finds the smallest power of two that holds the palette, at least 1 bit. For example, 5
    // colours give 3 bits and an 8-entry table, padded with black.
    int bits = 1;
    while ((1u << bits) < pic.palette.size()) ++bits;
    std::vector<std::uint8_t> b = {'G', 'I', 'F', '8', '9', 'a'};
    PutWord(b, pic.width);
    PutWord(b, pic.height);
    b.push_back(std::uint8_t(0x80 | ((bits - 1) << 4) | (bits - 1)));
    b.push_back(0);  // background colour index
    b.push_back(0);  // pixel aspect ratio
    for (int i = 0; i < (1 << bits); ++i) {
        const int c = i < int(pic.palette.size()) ? pic.palette[i] : 0;
        b.push_back(std::uint8_t(c >> 16));
        b.push_back(std::uint8_t(c >> 8));
        b.push_back(std::uint8_t(c));
    }
    b.push_back(0x2C);
    PutWord(b, 0);
    PutWord(b, 0);
    PutWord(b, pic.width);
    PutWord(b, pic.height);
    b.push_back(0);
    // LZW's minimum code size is at least 2, so a two-colour picture also uses 2.
    const int minCodeSize = bits < 2 ? 2 : bits;
    b.push_back(std::uint8_t(minCodeSize));
    const std::vector<std::uint8_t> data = CompressLZW(pic, minCodeSize);
    // Each sub-block holds at most 255 bytes and is led by its length; 600 bytes give 255, 255 and
    // 90. A zero block ends the data and 0x3B ends the file.
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - i);
        b.push_back(std::uint8_t(n));
        b.insert(b.end(), data.begin() + long(i), data.begin() + long(i + n));
    }
    b.push_back(0);
    b.push_back(0x3B);
    return b;
}

}  // namespace

void SaveBmpAsGIF(const std::string& FileName, TBitmap* Bmp, std::string& Err) {
    if (!Bmp) {
        Err = "SaveBmpAsGIF error. Bmp= nil";
        return;
    }
    // The folder runs up to and including the last slash. A name without a slash gives an empty
    // folder, which FolderExists refuses.
    const std::size_t slash = FileName.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : FileName.substr(0, slash + 1);
    if (!FolderExists(folder)) {
        Err = "SaveBmpAsGIF error. \n\rPath «" + folder + "» not found";
        return;
    }
    // The notice is built from the original size before the bitmap is resized to 150x30.
    if (Bmp->Width() * Bmp->Height() == 0) {
        const std::string notice = "SaveBmpAsGIF: " + IntToStr(Bmp->Width()) + "x" + IntToStr(Bmp->Height());
        TCanvas& c = Bmp->Canvas();
        c.Font.Color = clRed;
        Bmp->SetWidth(150);
        Bmp->SetHeight(30);
        c.TextOut(2, 2, notice);
    }
    const std::vector<std::uint8_t> data = EncodeGIF(Bmp->Image());
    std::string err;
    if (FolderExists(folder)) {
        // Any non-empty reason returned by the write becomes the error message.
        const std::string reason = WriteFileInPlace(FileName, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
        if (!reason.empty())
            err = "Cannot save " + IntToStr(Bmp->Width()) + "x" + IntToStr(Bmp->Height()) + " GIF to " + FileName +
                  "<br>" + reason;
    } else {
        err = "Path " + folder + " does not exist";
    }
    Err = err;
}
