// Folders and names of the pictures the reports write and link.
//
// Folder kinds: 0 temporary, 1 promotion, 2 report; any other value counts
// as 0. File-system folders end with "/", URL folders with "/".
#pragma once

#include <string>
#include <string_view>

#include "calc/types.h"

std::string FileFolder(Byte kind);
std::string LogFolder(Byte kind);

// A picture name reduced to characters that are safe in a file name and in
// an image tag: ASCII letters, digits, "_", "-" and single dots (never
// leading). Other ASCII characters become "_", each byte of a non-ASCII
// character two lower-case hex digits, so distinct names stay distinct. A
// result longer than MaxPicNameLength keeps its beginning and its end (the
// report prefix, the moment and the extension).
constexpr std::size_t MaxPicNameLength = 120;
std::string SafePicName(std::string_view name);

// The address prefix of the site's static pictures: PathInfo (escaped when
// the site's folders are set, since it comes from the request) + "/rpics/".
std::string RPicsPrefix();

// The name of a drawn picture: the report's stem (its prefix, moments and,
// for some, the native's name) followed by "_" and twelve hex digits of a SHA-256 over everything drawn
// in the picture that can differ between two requests, then the ending
// (".gif", or the relocation report's "_reloc_before.gif" and the like),
// reduced to safe characters. Two requests that draw different pictures
// get different files, so a page's picture never changes under it, while
// identical requests share one file. The request's language is an input of
// every picture; the caller adds the others: the charts drawn (Add of a
// chart) and what else reaches the drawing (size, caption texts).
class TPictureName {
public:
    explicit TPictureName(std::string stem);
    TPictureName& Add(std::string_view field, std::string_view value);
    TPictureName& Add(std::string_view field, double value);
    // The fields of a chart that its drawing shows or is calculated from:
    // name, place, coordinates, zone, moments, sex, size and chart options.
    TPictureName& Add(const TAstroChart& chart);
    std::string File(std::string_view ending = ".gif") const;

private:
    std::string stem_, inputs_;
};

// The file of a picture in the "pics" subfolder of the temporary folder
// (PicsInTmp) or the report folder, and the image tag that links it; both
// use the same safe name.
std::string PicFileName(std::string_view name);
std::string PicImgTag(std::string_view name);

// The short notice a page shows in place of a picture that could not be
// stored: it names the file (not its folder), in the request's language.
std::string PictureNotStored(std::string_view name);
