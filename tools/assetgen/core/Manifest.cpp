// Reading the checklist and comparing the written Resources/ tree with it. Sheets are parsed
// back from disk, so the check sees what the engine will see, not what the generator meant.
#include "core/Manifest.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "core/Plist.h"

namespace assetgen {

namespace fs = std::filesystem;

// Compares a finished resource tree with a tab-separated list and returns the mismatches as lines
// of text. readManifest makes the rows; checkOutput walks them in order, turns each size hint into
// limits and picks the check by the row's kind. A sheet is parsed on first mention and shared by
// the rows that name it. Problems in a sheet or property list are collected rather than thrown, so
// one bad file does not hide the next; an unreadable list throws instead.
std::vector<ManifestRow> readManifest(const std::string& tsvPath) {
  std::ifstream in(tsvPath);
  if (!in) throw std::runtime_error("cannot read asset list " + tsvPath);
  std::vector<ManifestRow> rows;
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (header) {
      header = false;
      continue;
    }
    if (line.empty()) continue;
    std::vector<std::string> cols;
    std::stringstream ss(line);
    std::string c;
    while (std::getline(ss, c, '\t')) cols.push_back(c);
    // Short rows, and rows whose last column is empty, yield fewer fields, so pad to the six read
    // below; extra columns are dropped.
    cols.resize(6);
    rows.push_back({cols[0], cols[1], cols[2], cols[3], cols[4], cols[5]});
  }
  return rows;
}

// Each pattern must match the whole hint, so at most one fits; a hint that fits none leaves both
// sides at -1.
SizeHint parseSizeHint(const std::string& hint, const std::string& kind) {
  SizeHint s;
  std::smatch m;
  bool square = kind == "frame" || kind == "particle";
  if (std::regex_match(hint, m, std::regex(R"((\d+)x(\d+))"))) {
    s.width = std::stoi(m[1]), s.height = std::stoi(m[2]);
  } else if (std::regex_match(hint, m, std::regex(R"(h(\d+)x)"))) {
    s.height = std::stoi(m[1]);
  } else if (std::regex_match(hint, m, std::regex(R"((\d+)x)"))) {
    s.width = std::stoi(m[1]);
  } else if (std::regex_match(hint, m, std::regex(R"((\d+)(px)?)"))) {
    s.width = std::stoi(m[1]);
    // Only a bare number is square: for a frame "96" asks for 96x96, while "96x" leaves the height
    // open.
    if (square) s.height = s.width;
  }
  return s;
}

bool parseRectString(const std::string& s, int& x, int& y, int& w, int& h) {
  return std::sscanf(s.c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h) == 4;
}
bool parseSizeString(const std::string& s, int& w, int& h) {
  return std::sscanf(s.c_str(), "{%d,%d}", &w, &h) == 2;
}

// Tells the format from the first bytes, not the extension, because the web form keeps the same
// file names. A file under 24 bytes fails whatever its format.
bool readPictureSize(const std::string& path, int& w, int& h) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[24] = {};
  if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
  if (b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') {
    // PNG stores its size highest byte first, so 00 00 01 00 is 256; the container below is read
    // lowest byte first, where 256 is 00 01 00 00.
    w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
    h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
    return true;
  }
  if (b[0] == 'Z' && b[1] == 'L' && b[2] == 'V' && b[3] == 'T') {
    w = b[8] | (b[9] << 8) | (b[10] << 16) | (b[11] << 24);
    h = b[12] | (b[13] << 8) | (b[14] << 16) | (b[15] << 24);
    return true;
  }
  if (b[0] == 0xFF && b[1] == 0xD8) {
    // JPEG (the web build's opaque pictures): the size is in the first start-of-frame segment.
    in.clear();
    in.seekg(2);
    unsigned char m[9];
    while (in.read(reinterpret_cast<char*>(m), 4) && m[0] == 0xFF) {
      const int len = (m[2] << 8) | m[3];
      // C4, C8 and CC fall inside the start-of-frame range but mark other segments, which hold no
      // picture size.
      const bool sof = m[1] >= 0xC0 && m[1] <= 0xCF && m[1] != 0xC4 && m[1] != 0xC8 && m[1] != 0xCC;
      if (sof) {
        if (!in.read(reinterpret_cast<char*>(m), 5)) return false;
        // m[0] is the sample precision; height comes before width.
        h = (m[1] << 8) | m[2];
        w = (m[3] << 8) | m[4];
        return true;
      }
      if (len < 2) return false;
      // The length counts its own two bytes, already read: a length of 16 leaves 14 to skip.
      in.seekg(len - 2, std::ios::cur);
    }
  }
  return false;
}

namespace {
// Whether a sound file holds the container its extension names (RIFF WAVE for ".wav", an MPEG
// audio frame for ".mp3"), or FLAC: the web build's form of music and long sounds.
bool inNamedContainer(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[12] = {};
  if (!in.read(reinterpret_cast<char*>(b), 12)) return false;
  // FLAC passes under any extension, since writeWav keeps the given path when it picks FLAC.
  if (std::equal(b, b + 4, "fLaC")) return true;
  // An MPEG frame starts with eleven set bits: FF, then the top three of the next byte, so FF FB
  // passes.
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".mp3") == 0) return b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;
  return std::equal(b, b + 4, "RIFF") && std::equal(b + 8, b + 12, "WAVE");
}

// Frames by sheet, parsed once.
struct SheetInfo {
  // Stays false when the sheet or its texture could not be read; frame rows then skip the sheet,
  // as its problem is already listed.
  bool ok = false;
  std::map<std::string, std::pair<int, int>> frames;
};

SheetInfo checkSheet(const std::string& resources, const std::string& plistRel,
                     std::vector<std::string>& problems) {
  SheetInfo info;
  fs::path plist = fs::path(resources) / plistRel;
  PlistValue root;
  try {
    root = readPlistFile(plist.string());
  } catch (const std::exception& e) {
    problems.push_back("sheet " + plistRel + ": " + e.what());
    return info;
  }
  const PlistValue* frames = root.find("frames");
  const PlistValue* meta = root.find("metadata");
  const PlistValue* tex = meta ? meta->find("textureFileName") : nullptr;
  const PlistValue* size = meta ? meta->find("size") : nullptr;
  if (!frames || !tex || !size) {
    problems.push_back("sheet " + plistRel + ": frames or metadata missing");
    return info;
  }
  int tw = 0, th = 0, mw = 0, mh = 0;
  fs::path texPath = plist.parent_path() / tex->text;
  if (!readPictureSize(texPath.string(), tw, th)) {
    problems.push_back("sheet " + plistRel + ": texture " + tex->text + " missing or unreadable");
    return info;
  }
  // Not fatal: the frames below are checked against the real texture size, not the one in the
  // metadata.
  if (!parseSizeString(size->text, mw, mh) || mw != tw || mh != th)
    problems.push_back("sheet " + plistRel + ": metadata size differs from the texture");
  for (const auto& [name, f] : frames->dict) {
    const PlistValue* rect = f.find("frame");
    const PlistValue* rot = f.find("rotated");
    int x, y, w, h;
    // The order matters: x, y, w and h are unset until parseRectString succeeds. A frame may touch
    // the edge: in a 256-wide texture, x 200 with w 56 fits and w 57 does not.
    if (!rect || !parseRectString(rect->text, x, y, w, h) || x < 0 || y < 0 || x + w > tw ||
        y + h > th) {
      problems.push_back("sheet " + plistRel + ": frame " + name + " has a bad rectangle");
      continue;
    }
    // A missing flag is reported like a true one; the frame is still recorded, so its size gets
    // checked.
    if (!rot || rot->flag) problems.push_back("sheet " + plistRel + ": frame " + name + " rotated");
    info.frames[name] = {w, h};
  }
  info.ok = true;
  return info;
}

// A side of -1 accepts any size and prints as "*": the hint "98x" against a 90x40 picture reports
// 98x*.
void checkSize(const std::string& what, const SizeHint& hint, int w, int h,
               std::vector<std::string>& problems) {
  if ((hint.width >= 0 && hint.width != w) || (hint.height >= 0 && hint.height != h))
    problems.push_back(what + " is " + std::to_string(w) + "x" + std::to_string(h) +
                       ", its name asks for " + (hint.width >= 0 ? std::to_string(hint.width) : "*") +
                       "x" + (hint.height >= 0 ? std::to_string(hint.height) : "*"));
}
}  // namespace

std::vector<std::string> checkOutput(const std::vector<ManifestRow>& rows,
                                     const std::string& resourcesDir,
                                     const std::string& sourceResourcesDir) {
  std::vector<std::string> problems;
  std::map<std::string, SheetInfo> sheets;
  // Failed sheets are kept too, so their problems are listed once however many frames name them.
  // The returned reference stays valid because a map does not move its elements on insertion.
  auto sheet = [&](const std::string& rel) -> const SheetInfo& {
    auto it = sheets.find(rel);
    if (it == sheets.end()) it = sheets.emplace(rel, checkSheet(resourcesDir, rel, problems)).first;
    return it->second;
  };
  for (const ManifestRow& r : rows) {
    fs::path file = fs::path(resourcesDir) / r.name;
    SizeHint hint = parseSizeHint(r.sizeHint, r.kind);
    // Language files are read from the source tree, so this branch must come before the test that
    // the row's file exists in the output.
    if (r.kind == "language") {
      fs::path src = fs::path(sourceResourcesDir) / r.name;
      try {
        PlistValue v = readPlistFile(src.string());
        if (v.type != PlistValue::Type::Dict || v.dict.empty())
          problems.push_back("language file " + r.name + " holds no strings");
      } catch (const std::exception& e) {
        problems.push_back("language file " + r.name + ": " + e.what());
      }
      continue;
    }
    if (r.kind == "frame") {
      const SheetInfo& s = sheet(r.container);
      if (!s.ok) continue;
      auto it = s.frames.find(r.name);
      if (it == s.frames.end()) {
        problems.push_back("frame " + r.name + " missing from " + r.container);
        continue;
      }
      checkSize("frame " + r.name, hint, it->second.first, it->second.second, problems);
      continue;
    }
    // Frame rows must not get this far: their name is a key inside a sheet, not a file.
    if (!fs::exists(file) || fs::file_size(file) == 0) {
      problems.push_back(r.kind + " " + r.name + " was not written");
      continue;
    }
    if (r.kind == "sheet") {
      // Called for the problems it adds; this covers sheets that no frame row names.
      sheet(r.name);
    } else if (r.kind == "sound" || r.kind == "music") {
      if (!inNamedContainer(file.string()))
        problems.push_back(r.kind + " " + r.name + " does not hold the container its name says");
    } else if (r.kind == "charmap") {
      try {
        PlistValue v = readPlistFile(file.string());
        const PlistValue* tex = v.find("textureFilename");
        const PlistValue* iw = v.find("itemWidth");
        const PlistValue* first = v.find("firstChar");
        int w = 0, h = 0;
        // The strip must reach from firstChar to '9': with firstChar 48 and itemWidth 20 that is
        // 57 - 48 + 1 = 10 cells, at least 200 pixels. The null tests must come first, and text
        // that stoi cannot read ends up in the catch below.
        if (!tex || !iw || !first ||
            !readPictureSize((file.parent_path() / tex->text).string(), w, h) ||
            std::stoi(first->text) > '0' || w < std::stoi(iw->text) * ('9' - std::stoi(first->text) + 1))
          problems.push_back("charmap " + r.name + " does not cover the digits 0-9");
      } catch (const std::exception& e) {
        problems.push_back("charmap " + r.name + ": " + e.what());
      }
    } else if (r.kind == "particle" && file.extension() == ".plist") {
      // Checks only that the named texture exists in the plist's folder, not its format or size.
      try {
        PlistValue v = readPlistFile(file.string());
        const PlistValue* tex = v.find("textureFileName");
        if (!tex || !fs::exists(file.parent_path() / tex->text))
          problems.push_back("particle file " + r.name + " names a missing texture");
      } catch (const std::exception& e) {
        problems.push_back("particle file " + r.name + ": " + e.what());
      }
    } else if (file.extension() == ".png") {
      // Takes the remaining pictures, particle textures included; a row with another extension
      // passes once its file exists and is not empty.
      int w = 0, h = 0;
      if (!readPictureSize(file.string(), w, h)) problems.push_back(r.name + " is not a PNG");
      else checkSize(r.kind + " " + r.name, hint, w, h, problems);
    }
  }
  return problems;
}

}  // namespace assetgen
