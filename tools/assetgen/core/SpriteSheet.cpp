// Packing and writing of one sheet. Offsets are always {0,0} and sourceSize equals the frame:
// collision sizes and the HUD bar cut rely on full, untrimmed frames.
#include "core/SpriteSheet.h"

#include <filesystem>
#include <stdexcept>

#include "core/Packer.h"
#include "core/Plist.h"

namespace assetgen {

namespace {
constexpr int kPadding = 2;
}  // namespace

// Frame names become keys of the plist's frames dictionary, so a repeated name is refused here by
// a linear search over the frames added so far. Insertion order is kept and decides the order of
// the plist entries.
void SpriteSheet::add(const std::string& frameName, Image img) {
  for (const auto& f : frames_)
    if (f.first == frameName) throw std::runtime_error("frame added twice: " + frameName);
  if (img.empty()) throw std::runtime_error("empty frame: " + frameName);
  frames_.emplace_back(frameName, std::move(img));
}

void SpriteSheet::write(Output& out) const {
  std::vector<PackRect> rects;
  // Position starts at zero and is read back after packShelves. From here on, rects[i] must belong
  // to frames_[i]: both the drawing and the plist entries pair them by index alone.
  for (const auto& f : frames_) rects.push_back({f.second.width(), f.second.height(), 0, 0});
  PackSize size = packShelves(rects, kPadding);
  Image atlas(size.width, size.height);
  for (size_t i = 0; i < frames_.size(); ++i) atlas.draw(frames_[i].second, rects[i].x, rects[i].y);

  PlistWriter w;
  w.beginDict();
  w.key("frames");
  w.beginDict();
  for (size_t i = 0; i < frames_.size(); ++i) {
    const PackRect& r = rects[i];
    w.key(frames_[i].first);
    w.beginDict();
    // Position, then size: a 30x20 frame placed at x 34, y 2 is written as "{{34,2},{30,20}}".
    w.entry("frame", "{{" + std::to_string(r.x) + "," + std::to_string(r.y) + "},{" +
                         std::to_string(r.w) + "," + std::to_string(r.h) + "}}");
    w.entry("offset", "{0,0}");
    w.key("rotated");
    w.boolean(false);
    w.entry("sourceSize", "{" + std::to_string(r.w) + "," + std::to_string(r.h) + "}");
    w.endDict();
  }
  w.endDict();
  w.key("metadata");
  w.beginDict();
  w.entryInt("format", 2);
  // Only the last path component is stored, so "a/b.png" is written as "b.png".
  w.entry("textureFileName", std::filesystem::path(texture_).filename().string());
  w.entry("size", "{" + std::to_string(size.width) + "," + std::to_string(size.height) + "}");
  w.endDict();
  w.endDict();
  out.write(plist_, w.finish());

  out.writePreview(plist_, atlas);
  for (const auto& f : frames_) out.keepFrame(f.first, f.second);
  out.writeTexture(texture_, atlas);
}

}  // namespace assetgen
