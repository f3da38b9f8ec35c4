#include "web/pictures.h"

#include "calc/globals.h"
#include "platform/codepage.h"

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

std::string SafePicName(std::string_view name) {
    static const char hex[] = "0123456789abcdef";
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
            out += hex[c >> 4];
            out += hex[c & 15];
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
