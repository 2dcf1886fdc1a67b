// A sprite sheet in the making: named frames collected from the art code, packed into one
// texture and written as a frame-list plist plus its texture (PNG or the enciphered container).
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/Image.h"
#include "core/Output.h"

namespace assetgen {

class SpriteSheet {
 public:
  // Both paths relative to the Resources root; the texture's extension picks its format.
  SpriteSheet(std::string plistPath, std::string texturePath)
      : plist_(std::move(plistPath)), texture_(std::move(texturePath)) {}
  void add(const std::string& frameName, Image img);
  void write(Output& out) const;
  const std::string& plistPath() const { return plist_; }
  size_t frameCount() const { return frames_.size(); }

 private:
  std::string plist_, texture_;
  std::vector<std::pair<std::string, Image>> frames_;
};

}  // namespace assetgen
