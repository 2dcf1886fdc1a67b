// The asset checklist (assets.tsv) and the self-check run at the end of every generation:
// every file the game names must exist, every frame must be in its sheet at its named size.
#pragma once
#include <string>
#include <vector>

namespace assetgen {

struct ManifestRow {
  std::string kind, name, container, parts, sizeHint, notes;
};

std::vector<ManifestRow> readManifest(const std::string& tsvPath);

// Pixel size a row's size hint fixes; -1 where it fixes nothing.
// "120x160" is width x height, "h4x" a height, "98x" a width, "96" or "10px" a width (and a
// height too for frames and particle textures, which are square at that size).
struct SizeHint {
  int width = -1, height = -1;
};
SizeHint parseSizeHint(const std::string& hint, const std::string& kind);

// Reads "{{x,y},{w,h}}" or "{w,h}" strings of the frame lists; returns false when malformed.
bool parseRectString(const std::string& s, int& x, int& y, int& w, int& h);
bool parseSizeString(const std::string& s, int& w, int& h);

// Width and height of a PNG file or a texture container; false when unreadable.
bool readPictureSize(const std::string& path, int& w, int& h);

// Every problem found, one line each; empty when the output is complete.
std::vector<std::string> checkOutput(const std::vector<ManifestRow>& rows,
                                     const std::string& resourcesDir,
                                     const std::string& sourceResourcesDir);

}  // namespace assetgen
