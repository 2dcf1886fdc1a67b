// File writing for the generator: creates folders on demand and fails loudly on any error,
// because a half-written Resources/ tree must never pass for a good one.
#include "core/Output.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/Png.h"
#include "core/TextureContainer.h"
#include "core/WebPicture.h"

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
  write(rel, webForm_ ? encodeWebPicture(img) : encodePng(img.width(), img.height(), img.toRgba8()));
  writePreview(rel, img);
}

void Output::writeTexture(const std::string& rel, const Image& img) {
  const std::string ccz = ".pvr.ccz";
  const bool container = rel.size() >= ccz.size() && rel.compare(rel.size() - ccz.size(), ccz.size(), ccz) == 0;
  if (container && !webForm_) write(rel, encodeTextureContainer(img.width(), img.height(), img.toRgba8(), sheetKey()));
  else writePng(rel, img);
}

void Output::writePreview(const std::string& name, const Image& img) const {
  if (previewRoot_.empty()) return;
  // The picture on the battle's backdrop: dark blue with a faint grid every 32 pixels, so glow
  // and contrast read as they will in play.
  Image bg(img.width(), img.height());
  bg.fill(hex(0x070b1c));
  for (int y = 0; y < bg.height(); ++y)
    for (int x = 0; x < bg.width(); ++x)
      if (x % 32 == 0 || y % 32 == 0) bg.blend(x, y, hex(0x1c3a6a), 0.8f, Blend::Over);
  bg.draw(img, 0, 0);
  // Small sheets are blown up (nearest pixel) so their pixels can be judged.
  int zoom = std::max(1, 384 / std::max(bg.width(), bg.height()));
  if (zoom > 1) {
    Image big(bg.width() * zoom, bg.height() * zoom);
    for (int y = 0; y < big.height(); ++y)
      for (int x = 0; x < big.width(); ++x) big.at(x, y) = bg.at(x / zoom, y / zoom);
    bg = big;
  }
  std::string file = std::filesystem::path(name).replace_extension().string();
  for (char& c : file)
    if (c == '/') c = '_';
  std::filesystem::path p = std::filesystem::path(previewRoot_) / (file + ".png");
  std::filesystem::create_directories(p.parent_path());
  std::vector<uint8_t> bytes = encodePng(bg.width(), bg.height(), bg.toRgba8());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

}  // namespace assetgen
