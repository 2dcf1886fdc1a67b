// Where the generator writes: a root folder (the build tree's Resources/) and a count of files.
// Paths passed in are the names the game asks for, relative to that root.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Image.h"

namespace assetgen {

class Output {
 public:
  explicit Output(std::string root) : root_(std::move(root)) {}
  const std::string& root() const { return root_; }
  std::string path(const std::string& rel) const { return root_ + "/" + rel; }
  void write(const std::string& rel, const std::vector<uint8_t>& bytes);
  void write(const std::string& rel, const std::string& text);
  void writePng(const std::string& rel, const Image& img);
  int filesWritten() const { return count_; }
  // Where sheet previews go (empty: none). Previews are for people looking at the art; the game
  // never reads them, so they live outside Resources/.
  void setPreviewRoot(std::string dir) { previewRoot_ = std::move(dir); }
  const std::string& previewRoot() const { return previewRoot_; }
  // Writes `img` over the arena's dark blue grid as <previewRoot>/<name>.png, if previews are on.
  void writePreview(const std::string& name, const Image& img) const;
  // Every sheet frame written while previews are on, by frame name, for the battle mock-up.
  void keepFrame(const std::string& name, const Image& img) {
    if (!previewRoot_.empty()) frames_[name] = img;
  }
  const std::map<std::string, Image>& keptFrames() const { return frames_; }
  // The web build's form, for the page's download: long WAV sounds as FLAC, and pictures (sheet
  // textures too) in their web form (core/WebPicture.h) under the same names.
  void setWebForm(bool on) { webForm_ = on; }
  bool webForm() const { return webForm_; }
  // A sheet's texture: the enciphered container for a ".pvr.ccz" name, else a PNG (either in
  // the web form when that is on).
  void writeTexture(const std::string& rel, const Image& img);

 private:
  std::string root_, previewRoot_;
  std::map<std::string, Image> frames_;
  int count_ = 0;
  bool webForm_ = false;
};

}  // namespace assetgen
