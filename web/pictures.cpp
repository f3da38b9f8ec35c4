#include "web/pictures.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "calc/globals.h"
#include "platform/codepage.h"
#include "platform/digest.h"

std::string FileFolder(Byte kind) {
    switch (kind) {
        case 1: return CGIConfig.P.fulPromoPath;
        case 2: return CGIConfig.P.fulRepPath;
        default: return CGIConfig.P.fulTmpPath;
    }
}

std::string LogFolder(Byte kind) {
    switch (kind) {
        case 1: return CGIConfig.P.logPromoPath;
        case 2: return CGIConfig.P.logRepPath;
        default: return CGIConfig.P.logTmpPath;
    }
}

namespace {

// Appends the byte as two lower-case hex digits.
void AppendHex(std::string& out, unsigned char c) {
    static const char hex[] = "0123456789abcdef";
    out += hex[c >> 4];
    out += hex[c & 15];
}

}  // namespace

std::string SafePicName(std::string_view name) {
    std::string out;
    for (unsigned char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '_' || c == '-';
        if (plain) {
            out += char(c);
        } else if (c == '.') {
            // No leading dot and no two in a row: nothing can name a parent
            // folder or a hidden file.
            out += (out.empty() || out.back() == '.') ? '_' : '.';
        } else if (c >= 0x80) {
            AppendHex(out, c);
        } else {
            out += '_';
        }
    }
    if (out.size() > MaxPicNameLength) {
        std::size_t head = MaxPicNameLength / 2;
        out = out.substr(0, head) + out.substr(out.size() - (MaxPicNameLength - head));
        // The join may have brought two dots together or a dot to the front.
        for (std::size_t i = 1; i < out.size(); ++i)
            if (out[i] == '.' && out[i - 1] == '.') out[i - 1] = '_';
    }
    return out;
}

TPictureName::TPictureName(std::string stem) : stem_(std::move(stem)) { Add("language", Language); }

// Each input is written as its field, the length of its value and the value,
// so that no two different lists of inputs give the same text.
TPictureName& TPictureName::Add(std::string_view field, std::string_view value) {
    inputs_.append(field).append("=").append(std::to_string(value.size())).append(":").append(value).append("\n");
    return *this;
}

// A number by the bits of its double: exact, and the same in every locale.
TPictureName& TPictureName::Add(std::string_view field, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return Add(field, std::string_view(text, 16));
}

TPictureName& TPictureName::Add(const TAstroChart& c) {
    Add("chart", c.name).Add("place", c.place).Add("JD", c.JD).Add("pJD", c.pJD);
    Add("zon", c.zon).Add("dst", c.dst).Add("lat", c.lat).Add("lon", c.lon).Add("gen", c.gen);
    Add("wid", c.wid).Add("fsi", c.fsi).Add("hsys", c.hsys).Add("csys", c.csys).Add("ocen", c.ocen);
    Add("harm", c.harm).Add("ctyp", c.ctyp).Add("style", c.style).Add("pli", c.pli).Add("KOrb", c.KOrb);
    Add("AspAppSep", c.AspAppSep).Add("TrueNode", c.TrueNode).Add("ayan", c.Ayan.typ).Add("ayanName", c.Ayan.name);
    return *this;
}

std::string TPictureName::File(std::string_view ending) const {
    const TSha256 digest = Sha256(inputs_.data(), inputs_.size());
    std::string name = stem_ + "_";
    for (int i = 0; i < 6; ++i) AppendHex(name, digest[i]);
    return SafePicName(name.append(ending));
}

std::string PicFileName(std::string_view name) {
    return (PicsInTmp ? CGIConfig.P.fulTmpPath : CGIConfig.P.fulRepPath) + "pics/" + SafePicName(name);
}

std::string PicImgTag(std::string_view name) {
    return "<img src=\"" + (PicsInTmp ? CGIConfig.P.logTmpPath : CGIConfig.P.logRepPath) + "pics/" +
           SafePicName(name) + "\">";
}

std::string RPicsPrefix() { return CGIConfig.P.PathInfo + "/rpics/"; }

std::string PictureNotStored(std::string_view name) {
    static const char* const texts[2][2] = {{"The picture «", "» could not be stored."},
                                            {"Не удалось сохранить рисунок «", "»."}};
    const auto& t = texts[Language == 1 ? 1 : 0];
    return "<font color=red>" + std::string(t[0]) + HtmlEscape(name) + t[1] + "</font>";
}
