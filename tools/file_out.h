// A generated file written under a temporary name and renamed into place
// when complete, so that a site never reads a half-written file.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// Writes the bytes to "<path>.tmp" and renames that file to the path; "" or
// the reason of the failure (the temporary file is then removed).
inline std::string WriteFileInPlace(const std::string& path, std::string_view bytes) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), std::streamsize(bytes.size()));
        if (!f.flush()) {
            std::remove(tmp.c_str());
            return "cannot write " + tmp;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::remove(tmp.c_str());
        return "cannot rename " + tmp + ": " + ec.message();
    }
    return "";
}
