// File writing for the generator: creates folders on demand and fails loudly on any error,
// because a half-written Resources/ tree must never pass for a good one.
#include "core/Output.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/Png.h"

namespace assetgen {

void Output::write(const std::string& rel, const std::vector<uint8_t>& bytes) {
  std::filesystem::path p = path(rel);
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + p.string());
  ++count_;
}

void Output::write(const std::string& rel, const std::string& text) {
  write(rel, std::vector<uint8_t>(text.begin(), text.end()));
}

void Output::writePng(const std::string& rel, const Image& img) {
  write(rel, encodePng(img.width(), img.height(), img.toRgba8()));
}

}  // namespace assetgen
