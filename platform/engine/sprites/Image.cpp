// Image files in and out: resources decoded by the backend, screenshots written as PNG or JPEG.
#include "sprites/Image.h"

#include <algorithm>
#include <cctype>

#include "base/FileUtils.h"
#include "base/Log.h"

namespace eng {

namespace image_io {

bool load(const std::string& name, ImageData& out) {
    std::vector<std::uint8_t> bytes;
    if (!FileUtils::instance().getData(name, bytes)) {
        logOnce("Image: cannot find image file '%s'", name.c_str());
        return false;
    }
    // Preset because the test below stops before decodeImage when there is no backend, and the log
    // line would otherwise print an empty reason.
    std::string error = "no backend";
    if (!backend() || !backend()->decodeImage(bytes, out, error)) {
        logOnce("Image: cannot decode '%s': %s", name.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool save(const ImageData& image, const std::string& path) {
    if (!backend() || image.width <= 0 || image.height <= 0) return false;
    // Takes the text from the last dot on: "a.JPG" gives ".JPG", lowered below to ".jpg". Without
    // a dot the start is path.size(), for which substr returns an empty string instead of
    // throwing, so the format falls to PNG.
    std::string ext = path.substr(path.find_last_of('.') == std::string::npos ? path.size() : path.find_last_of('.'));
    // The lambda takes unsigned char because tolower is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const ImageFormat format = (ext == ".jpg" || ext == ".jpeg") ? ImageFormat::Jpeg : ImageFormat::Png;
    std::string error;
    return backend()->saveImage(image, path, format, error);
}

}  // namespace image_io

}  // namespace eng
