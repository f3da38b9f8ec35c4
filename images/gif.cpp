#include "images/gif.h"

#include <gd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <new>
#include <vector>

#include "platform/numconv.h"

namespace {

bool FolderExists(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The picture as palette indices, handed out one row at a time so that no
// second copy of the picture is made, with its palette (0xRRGGBB values).
class TIndexedPicture {
public:
    int width = 0, height = 0;
    std::vector<int> palette;

    // Takes the colours of a true-colour image exactly when it has at most
    // 256, else libgd's colour reduction of it.
    explicit TIndexedPicture(gdImagePtr src) : width(gdImageSX(src)), height(gdImageSY(src)), src_(src) {
        if (!CollectColours()) {
            reduced_ = gdImageCreatePaletteFromTrueColor(src, 0, 256);
            if (!reduced_) throw std::bad_alloc();
            palette.clear();
            for (int i = 0; i < gdImageColorsTotal(reduced_); ++i)
                palette.push_back((gdImageRed(reduced_, i) << 16) | (gdImageGreen(reduced_, i) << 8) |
                                  gdImageBlue(reduced_, i));
        }
    }
    ~TIndexedPicture() {
        if (reduced_) gdImageDestroy(reduced_);
    }
    TIndexedPicture(const TIndexedPicture&) = delete;
    TIndexedPicture& operator=(const TIndexedPicture&) = delete;

    // The palette indices of row y.
    void Row(int y, std::uint8_t* out) {
        if (reduced_) {
            std::memcpy(out, reduced_->pixels[y], std::size_t(width));
            return;
        }
        const int* row = src_->tpixels[y];
        for (int x = 0; x < width; ++x) {
            const int c = row[x] & 0xFFFFFF;
            if (c != last_) {
                last_ = c;
                lastIndex_ = index_[Slot(c)];
            }
            out[x] = std::uint8_t(lastIndex_);
        }
    }

private:
    static constexpr int slots = 1024;  // open addressing, at most 256 used
    gdImagePtr src_;
    gdImagePtr reduced_ = nullptr;
    std::vector<int> keys_ = std::vector<int>(slots, -1);
    std::vector<int> index_ = std::vector<int>(slots, 0);
    int last_ = -1, lastIndex_ = 0;

    unsigned Slot(int c) const {
        unsigned s = (unsigned(c) * 2654435761u) >> 22;
        while (keys_[s] != -1 && keys_[s] != c) s = (s + 1) & (slots - 1);
        return s;
    }
    // False when the image has more than 256 colours.
    bool CollectColours() {
        int last = -1;
        for (int y = 0; y < height; ++y) {
            const int* row = src_->tpixels[y];
            for (int x = 0; x < width; ++x) {
                const int c = row[x] & 0xFFFFFF;
                if (c == last) continue;
                last = c;
                const unsigned s = Slot(c);
                if (keys_[s] != -1) continue;
                if (palette.size() == 256) return false;
                keys_[s] = c;
                index_[s] = int(palette.size());
                palette.push_back(c);
            }
        }
        return true;
    }
};

// Writes codes of variable width, least significant bit first.
class TBitWriter {
public:
    std::vector<std::uint8_t> bytes;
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
std::vector<std::uint8_t> CompressLZW(TIndexedPicture& pic, int minCodeSize) {
    const unsigned alphabet = 1u << minCodeSize;
    const unsigned clear = alphabet, eoi = clear + 1;
    std::vector<std::uint16_t> child(4096 * std::size_t(alphabet), 0);  // 0: no entry
    TBitWriter out;
    out.bytes.reserve(16384);
    unsigned next = eoi + 1;
    int codeSize = minCodeSize + 1;
    out.Put(clear, codeSize);
    std::vector<std::uint8_t> row(std::size_t(pic.width));
    bool first = true;
    unsigned prefix = 0;
    for (int y = 0; y < pic.height; ++y) {
        pic.Row(y, row.data());
        for (const unsigned k : row) {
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
            out.Put(prefix, codeSize);
            if (next < 4096) {
                child[slot] = std::uint16_t(next++);
                if (next > (1u << codeSize) && codeSize < 12) ++codeSize;
            } else {
                out.Put(clear, codeSize);
                std::fill(child.begin(), child.end(), 0);
                next = eoi + 1;
                codeSize = minCodeSize + 1;
            }
            prefix = k;
        }
    }
    if (!first) out.Put(prefix, codeSize);
    out.Put(eoi, codeSize);
    out.Flush();
    return out.bytes;
}

void PutWord(std::vector<std::uint8_t>& b, int v) {
    b.push_back(std::uint8_t(v & 0xFF));
    b.push_back(std::uint8_t((v >> 8) & 0xFF));
}

// The whole GIF file of a picture.
std::vector<std::uint8_t> EncodeGIF(gdImagePtr im) {
    TIndexedPicture pic(im);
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
    const int minCodeSize = bits < 2 ? 2 : bits;
    b.push_back(std::uint8_t(minCodeSize));
    const std::vector<std::uint8_t> data = CompressLZW(pic, minCodeSize);
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - i);
        b.push_back(std::uint8_t(n));
        b.insert(b.end(), data.begin() + long(i), data.begin() + long(i + n));
    }
    b.push_back(0);
    b.push_back(0x3B);
    return b;
}

// Writes the bytes to a temporary file of the folder and renames it into
// place; returns the reason of a failure, or an empty text.
std::string WriteFileAtomically(const std::string& fileName, const void* data, std::size_t size) {
    std::string tmp = fileName + ".XXXXXX";
    const int fd = mkstemp(tmp.data());
    if (fd < 0) return std::strerror(errno);
    std::string reason;
    const char* p = static_cast<const char*>(data);
    std::size_t left = size;
    while (left > 0 && reason.empty()) {
        const ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno != EINTR) reason = std::strerror(errno);
        } else if (n == 0) {
            reason = std::strerror(ENOSPC);  // no progress: the device takes nothing more
        } else {
            p += n;
            left -= std::size_t(n);
        }
    }
    if (fchmod(fd, 0644) != 0 && reason.empty()) reason = std::strerror(errno);
    if (close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
    if (reason.empty() && rename(tmp.c_str(), fileName.c_str()) != 0) reason = std::strerror(errno);
    if (!reason.empty()) unlink(tmp.c_str());
    return reason;
}

}  // namespace

void SaveBmpAsGIF(const std::string& FileName, TBitmap* Bmp, std::string& Err) {
    if (!Bmp) {
        Err = "SaveBmpAsGIF error. Bmp= nil";
        return;
    }
    const std::size_t slash = FileName.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : FileName.substr(0, slash + 1);
    if (!FolderExists(folder)) {
        Err = "SaveBmpAsGIF error. \n\rPath «" + folder + "» not found";
        return;
    }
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
        const std::string reason = WriteFileAtomically(FileName, data.data(), data.size());
        if (!reason.empty())
            err = "Cannot save " + IntToStr(Bmp->Width()) + "x" + IntToStr(Bmp->Height()) + " GIF to " + FileName +
                  "<br>" + reason;
    } else {
        err = "Path " + folder + " does not exist";
    }
    Err = err;
}
