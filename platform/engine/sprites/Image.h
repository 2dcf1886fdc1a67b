// Image files: reading (through the backend) and writing PNG or JPEG.
#pragma once

#include <string>

#include "backend/Backend.h"

namespace eng {

namespace image_io {

// Loads a resource image (PNG/JPEG). Logs once, naming the file, on failure.
bool load(const std::string& name, ImageData& out);
// Saves by the path's extension (".jpg"/".jpeg" -> JPEG as RGB, else PNG). False on failure.
bool save(const ImageData& image, const std::string& path);

}  // namespace image_io

}  // namespace eng
