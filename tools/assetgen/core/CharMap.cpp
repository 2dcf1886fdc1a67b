// Lays the cells side by side and writes the two files of a character map.
#include "core/CharMap.h"

#include <filesystem>
#include <stdexcept>

#include "core/Plist.h"

namespace assetgen {

// Joins equal cells into one strip, cell i at x = i * cw, and describes it in a plist. The first
// cell sets the size for all. Empty or uneven input throws before either file is written, so no
// half-finished map results.
void writeCharMap(Output& out, const std::string& plistPath, const std::string& imagePath,
                  const std::vector<Image>& cells, int firstChar) {
  if (cells.empty()) throw std::runtime_error("character map without cells: " + plistPath);
  int cw = cells[0].width(), ch = cells[0].height();
  Image strip(cw * static_cast<int>(cells.size()), ch);
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].width() != cw || cells[i].height() != ch)
      throw std::runtime_error("character map cells differ in size: " + plistPath);
    strip.draw(cells[i], static_cast<int>(i) * cw, 0);
  }
  out.writePng(imagePath, strip);
  PlistWriter w;
  w.beginDict();
  w.entryInt("version", 1);
  // Only the file name is stored, so the plist doesn't carry the image's directory.
  w.entry("textureFilename", std::filesystem::path(imagePath).filename().string());
  w.entryInt("itemWidth", cw);
  w.entryInt("itemHeight", ch);
  w.entryInt("firstChar", firstChar);
  w.endDict();
  out.write(plistPath, w.finish());
}

}  // namespace assetgen
