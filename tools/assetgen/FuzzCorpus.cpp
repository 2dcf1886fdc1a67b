// Seed files for the fuzz targets. Each is small (fuzzing mutates it thousands of times a
// second) and valid, so the fuzzer starts from inputs that reach deep into each loader.
#include "FuzzCorpus.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "audio/Wav.h"
#include "core/CharMap.h"
#include "core/Output.h"
#include "core/ParticleFile.h"
#include "core/Plist.h"
#include "core/SpriteSheet.h"
#include "core/TextureContainer.h"

namespace assetgen {

namespace {

// Rebuilds a tree of small seed files, one subfolder per loader. writeFuzzCorpus() deletes the old
// tree, hands each seed function an Output rooted in its own folder, then counts the files on
// disk. Many seeds come from the asset writers, while hand-written XML adds forms those calls do
// not produce. The two texture names here are only referred to by the seeds: a texture that a
// sheet or font map writer leaves beside its file is deleted before the count.
constexpr const char* kPng = "fuzz.png";
constexpr const char* kContainer = "fuzz.pvr.ccz";

Image square(int w, int h, uint32_t rgb) {
  Image img(w, h);
  img.fill(hex(rgb));
  return img;
}

// Writers that draw their texture too write it beside the seed; the target provides its own.
void dropTexture(Output& out, const std::string& rel) { std::filesystem::remove(out.path(rel)); }

void plistSeeds(Output& out) {
  PlistWriter w;
  w.beginDict();
  // Holds a two-byte UTF-8 letter (C3 A9) and characters XML must escape, so one string covers
  // both decoding steps.
  w.entry("text", "caf\xC3\xA9 & <tags>");
  w.entryInt("count", -42);
  w.entryReal("ratio", 0.125);
  w.key("on");
  w.boolean(true);
  w.key("nested");
  w.beginDict();
  w.entry("frame", "{{1,2},{30,40}}");
  w.entry("offset", "{0.5,-1}");
  w.endDict();
  w.endDict();
  out.write("types.plist", w.finish());
  // What the writer above never makes: arrays, comments, entities, data, dates, empty elements.
  out.write("markup.plist",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist>\n<plist version=\"1.0\">\n"
            "<!-- a comment --><dict><key>list</key><array><integer>7</integer><real>1e3</real>"
            "<string>&#x263A;&#65;&lt;&gt;&amp;&quot;&apos;</string><false/><string/></array>"
            "<key>blob</key><data>AAEC</data><key>when</key><date>2024-01-01T00:00:00Z</date>"
            "<key>empty</key><dict/></dict>\n</plist>\n");
}

void textureSeeds(Output& out) {
  for (int side : {1, 2, 8}) {
    std::vector<uint8_t> rgba(size_t(side) * side * 4);
    // The cast keeps the low byte, so the pattern wraps: i = 7 gives 259, stored as 3. As 37 is
    // odd, the 256 bytes of the 8 x 8 picture hold each byte value once.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 37);
    out.write("texture-" + std::to_string(side) + ".pvr.ccz", encodeTextureContainer(side, side, rgba, sheetKey()));
  }
}

// The two seeds set different groups of fields, accelerations in one and radii with rotation in
// the other, and each names a different texture, so both names are covered.
void particleSeeds(Output& out) {
  ParticleConfig gravity;
  gravity.textureFileName = kPng;
  gravity.gravityY = -200;
  gravity.radialAccel = 30;
  gravity.tangentialAccel = 10;
  gravity.sourceVarianceX = 4;
  writeParticleFile(out, "gravity.plist", gravity);
  ParticleConfig radius;
  radius.emitterType = 1;
  radius.maxRadius = 40;
  radius.minRadius = 5;
  radius.rotatePerSecond = 180;
  radius.duration = -1;
  radius.emissionRate = 300;
  radius.textureFileName = kContainer;
  writeParticleFile(out, "radius.plist", radius);
}

void fontMapSeeds(Output& out) {
  std::vector<Image> digits;
  // Gives each digit its own colour; the last, 0x102030 * 10 = 0xA141E0, still fits in 24 bits.
  for (int i = 0; i < 10; ++i) digits.push_back(square(8, 16, 0x102030 * uint32_t(i + 1)));
  writeCharMap(out, "digits.plist", kPng, digits, '0');
  // Has to follow writeCharMap(), which creates the picture; the map keeps only its name.
  dropTexture(out, kPng);
  std::vector<Image> letters;
  for (int i = 0; i < 26; ++i) letters.push_back(square(4, 4, 0xFFFFFF));
  writeCharMap(out, "letters.plist", kContainer, letters, 'A');
  dropTexture(out, kContainer);
}

// One sheet per texture kind: the PNG one has two frames of unequal size, the container one a
// single frame.
void sheetSeeds(Output& out) {
  SpriteSheet png("png-sheet.plist", kPng);
  png.add("ship.png", square(24, 16, 0x40C0FF));
  png.add("bullet.png", square(4, 8, 0xFFE040));
  png.write(out);
  dropTexture(out, kPng);
  SpriteSheet container("container-sheet.plist", kContainer);
  container.add("spark.png", square(8, 8, 0xFF4080));
  container.write(out);
  dropTexture(out, kContainer);
}

void settingsSeeds(Output& out) {
  PlistWriter w;
  w.beginDict();
  w.entry("53f7ed042b4a135d73e88f2cbeae18d9", "12");
  w.entry("f888e838f4468f3c3f28952614a3d2e3", "9876");
  w.entryInt("launches", 3);
  w.entryReal("volume", 0.5);
  w.key("music");
  w.boolean(false);
  w.endDict();
  out.write("settings.plist", w.finish());
  // Values the game never writes but must keep.
  out.write("kept-types.plist",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
            "\t<key>unknown</key>\n\t<dict>\n\t\t<key>a</key>\n\t\t<array><string>x</string><integer>1</integer>"
            "</array>\n\t</dict>\n\t<key>wave</key>\n\t<string>40</string>\n</dict>\n</plist>\n");
}

// Copies the files byte for byte in binary mode. A missing one throws and ends the whole run, with
// the folders before this one already written and the wav folder not yet begun.
void languageSeeds(Output& out, const std::string& sourceResources) {
  // The game's own captions (English and one in a non-Latin script).
  for (const char* lang : {"en", "zh"}) {
    std::ifstream in(sourceResources + "/language/" + lang + ".plist", std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the language file " + std::string(lang) + ".plist");
    std::stringstream text;
    text << in.rdbuf();
    out.write(std::string(lang) + ".plist", text.str());
  }
}

void wavSeeds(Output& out) {
  std::vector<float> tone(64);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = std::sin(float(i) * 0.3f);
  out.write("mono.wav", encodeWav(tone, 1, kSampleRate));
  out.write("stereo.wav", encodeWav(tone, 2, 44100));
  // A chunk before the format chunk, as some editors write.
  std::vector<uint8_t> listed = encodeWav(tone, 1, kSampleRate);
  // A chunk is a four-letter id, a little-endian length and its data. The length 5 covers "INFO!";
  // the final zero is the pad byte that keeps chunks on even offsets and is not counted in it.
  const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 5, 0, 0, 0, 'I', 'N', 'F', 'O', '!', 0};
  // The first 12 bytes are "RIFF", the size and "WAVE", so offset 12 is just ahead of the first
  // chunk.
  listed.insert(listed.begin() + 12, list.begin(), list.end());
  // The RIFF size leaves out its own 8-byte header. The insertion added 14 bytes, so the field at
  // offsets 4 to 7 is written again, low byte first.
  const uint32_t riffSize = uint32_t(listed.size() - 8);
  for (int i = 0; i < 4; ++i) listed[4 + size_t(i)] = uint8_t(riffSize >> (8 * i));
  out.write("list-chunk.wav", listed);
}

}  // namespace

int writeFuzzCorpus(const std::string& dir, const std::string& sourceResources) {
  // Clears seeds of earlier runs, which would otherwise be counted below. Everything under dir is
  // lost, so it must be a folder used for nothing else.
  std::filesystem::remove_all(dir);
  int files = 0;
  auto folder = [&](const char* target, auto&& write) {
    Output out(dir + "/" + target);
    write(out);
  };
  folder("plist", plistSeeds);
  folder("texture", textureSeeds);
  folder("particle", particleSeeds);
  folder("fontmap", fontMapSeeds);
  folder("sheet", sheetSeeds);
  folder("settings", settingsSeeds);
  folder("language", [&](Output& out) { languageSeeds(out, sourceResources); });
  folder("wav", wavSeeds);
  // Counted from disk because a tally of writes would include the textures dropped again.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) ++files;
  return files;
}

}  // namespace assetgen
