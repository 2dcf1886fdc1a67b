// Checks on the Resources/ tree the build generated: the whole checklist, sheets that decode
// to their stated size with visible, apart frames, orientations, animations that change,
// the HUD and boss-bar rules, the language files and the sound files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "Decoders.h"
#include "audio/Mp3.h"
#include "core/Manifest.h"
#include "core/Plist.h"
#include "core/TextureContainer.h"

namespace fs = std::filesystem;
using assetgen_test::Picture;

namespace {
// Points the checks at two trees: the generated resources in the build folder and the ones kept
// with the sources, where the language files are read. The manifest at kList tells which files
// must exist and of what kind. Picture checks go through sheet(), which joins a plist's frames
// with the decoded texture, and measure with alphaSum and difference. Sound checks go through
// readSound, which turns WAV or MP3 into the same interleaved samples.
const std::string kResources = std::string(ZELVANE_BINARY_DIR) + "/Resources";
const std::string kSourceResources = std::string(ZELVANE_SOURCE_DIR) + "/Resources";
const std::string kList = std::string(ZELVANE_SOURCE_DIR) + "/tools/assetgen/assets.tsv";

// A rectangle in texture pixels, with y counted down from the top row.
struct Frame {
  int x, y, w, h;
};
struct Sheet {
  std::map<std::string, Frame> frames;
  Picture texture;
};

// Sheets are parsed and decoded once for the whole program.
const Sheet& sheet(const std::string& plist) {
  // References into a std::map stay valid when more sheets are added, so a caller may hold one
  // sheet while loading another.
  static std::map<std::string, Sheet> cache;
  auto it = cache.find(plist);
  if (it != cache.end()) return it->second;
  Sheet s;
  assetgen::PlistValue root = assetgen::readPlistFile(kResources + "/" + plist);
  // The plist must have "frames" and "metadata", and each frame its four entries; the results of
  // find are used without a null check.
  for (const auto& [name, f] : root.find("frames")->dict) {
    Frame fr{};
    EXPECT_TRUE(assetgen::parseRectString(f.find("frame")->text, fr.x, fr.y, fr.w, fr.h)) << name;
    // Frames must be stored unturned and untrimmed. The shape checks below depend on this, as they
    // take a frame's width and height for those of the picture itself.
    EXPECT_FALSE(f.find("rotated")->flag) << name;
    EXPECT_EQ(f.find("offset")->text, "{0,0}") << name;
    EXPECT_EQ(f.find("sourceSize")->text, "{" + std::to_string(fr.w) + "," + std::to_string(fr.h) + "}") << name;
    s.frames[name] = fr;
  }
  // The texture name is relative to the plist's own folder.
  std::string tex = (fs::path(kResources) / plist).parent_path() / root.find("metadata")->find("textureFileName")->text;
  s.texture = assetgen_test::decodePicture(tex, assetgen::sheetKey());
  return cache.emplace(plist, std::move(s)).first->second;
}

// Measures visible area in fully opaque pixels: 100 pixels of alpha 51 count as 20.
double alphaSum(const Sheet& s, const Frame& f) {
  double sum = 0;
  for (int y = f.y; y < f.y + f.h; ++y)
    for (int x = f.x; x < f.x + f.w; ++x) sum += s.texture.pixel(x, y) & 0xff;
  return sum / 255.0;
}

// Mean change per channel, from 0 for equal frames to 1. One pixel of a 10x10 frame going from all
// 0 to all 255 gives 0.01. Both frames must have the same size, because the loops use only a's.
double difference(const Sheet& s, const Frame& a, const Frame& b) {
  double d = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      uint32_t p = s.texture.pixel(a.x + x, a.y + y), q = s.texture.pixel(b.x + x, b.y + y);
      for (int k = 0; k < 32; k += 8) d += std::abs(static_cast<int>((p >> k) & 0xff) - static_cast<int>((q >> k) & 0xff));
    }
  return d / (a.w * a.h * 4 * 255.0);
}

class GeneratedAssets : public ::testing::Test {
 protected:
  // The manifest is read once for the suite and shared by its cases, which only read it.
  static void SetUpTestSuite() { rows_ = assetgen::readManifest(kList); }
  static std::vector<assetgen::ManifestRow> rows_;
};
std::vector<assetgen::ManifestRow> GeneratedAssets::rows_;
}  // namespace

TEST_F(GeneratedAssets, EveryChecklistRowIsPresent) {
  // Guards against a short or empty list, with which the loops over the rows would prove little.
  ASSERT_GT(rows_.size(), 300u);
  std::vector<std::string> problems = assetgen::checkOutput(rows_, kResources, kSourceResources);
  // Reports each problem on its own, so one run shows the full list.
  for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST_F(GeneratedAssets, SheetFramesAreVisibleApartAndInsideTheirTexture) {
  std::set<std::string> plists;
  for (const auto& r : rows_)
    if (r.kind == "sheet") plists.insert(r.name);
  for (const std::string& plist : plists) {
    const Sheet& s = sheet(plist);
    std::vector<std::pair<std::string, Frame>> fs(s.frames.begin(), s.frames.end());
    for (size_t i = 0; i < fs.size(); ++i) {
      const Frame& a = fs[i].second;
      EXPECT_LE(a.x + a.w, s.texture.width) << fs[i].first;
      EXPECT_LE(a.y + a.h, s.texture.height) << fs[i].first;
      // The limit grows with the frame: 100x100 needs more than 50 opaque pixels' worth of alpha.
      EXPECT_GT(alphaSum(s, a), 0.005 * a.w * a.h) << fs[i].first << " is (nearly) empty";
      // Starting at i + 1 compares each pair once and no frame with itself.
      for (size_t j = i + 1; j < fs.size(); ++j) {
        const Frame& b = fs[j].second;
        // Frames that share an edge are still apart: one ending at x = 10 and one starting there
        // have no pixel in common.
        bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
        EXPECT_TRUE(apart) << plist << ": " << fs[i].first << " overlaps " << fs[j].first;
      }
    }
  }
}

TEST_F(GeneratedAssets, BeamsLieAndShotsStandUp) {
  const char* lying[][2] = {{"VQSpriteSheet/ebullet.plist", "beam_red_h4x_o012.png"},
                            {"VQSpriteSheet/ebullet.plist", "beam_blue_h6x_o01.png"},
                            {"VQSpriteSheet/ebullet.plist", "bbullet02_o01.png"},
                            {"VQSpriteSheet/ebullet.plist", "light_purple2_1o.png"},
                            {"VQSpriteSheet/ebullet.plist", "bullet_line1_1o1.png"},
                            {"VQSpriteSheet/bship.plist", "laser_wall_o117.png"},
                            {"sceneBG/bguigrid2.plist", "mapEdge03_o1.png"}};
  for (auto& l : lying) {
    // at() throws for an unknown name, so a renamed frame fails the case instead of being skipped.
    Frame f = sheet(l[0]).frames.at(l[1]);
    // Clearly lying, not just wider than high: a frame 20 high must be at least 41 wide.
    EXPECT_GT(f.w, 2 * f.h) << l[1];
  }
  const char* standing[][2] = {{"VQSpriteSheet/pbullet.plist", "pbullet_ro03_08.png"},
                               {"VQSpriteSheet/pmissile.plist", "missile6_o02.png"},
                               {"VQSpriteSheet/pmissile.plist", "missile41_o1.png"},
                               {"VQSpriteSheet/ebullet.plist", "ball_yellow02_h23x_o01.png"},
                               {"VQSpriteSheet/ebullet.plist", "beam_red1.png"}};
  for (auto& s : standing) {
    Frame f = sheet(s[0]).frames.at(s[1]);
    EXPECT_GT(f.h, f.w) << s[1];
  }
  // Narrow enough for the rows of parallel shots.
  EXPECT_LE(sheet("VQSpriteSheet/pbullet.plist").frames.at("pbullet_ro03_08.png").w, 16);
  EXPECT_LE(sheet("VQSpriteSheet/pmissile.plist").frames.at("missile41_o1.png").w, 20);
}

TEST_F(GeneratedAssets, AnimationsChangeFromFrameToFrame) {
  struct Anim {
    const char* plist;
    const char* fmt;
    // Both ends are included. The format must take exactly one int, and its padding must match the
    // frame names: %02d gives 01, %d gives 1.
    int first, last;
  } anims[] = {{"VQSpriteSheet/mainship1_2.plist", "kxplayer3_9o%02d_96.png", 1, 4},
               {"VQSpriteSheet/mainship1_2.plist", "kxplayer5_3o%02d_96.png", 1, 4},
               {"VQSpriteSheet/pshield.plist", "pshieldout01_98x_o%02d.png", 1, 8},
               {"VQSpriteSheet/kxexplode02.plist", "kxexplode02_%02d.png", 1, 32},
               {"VQSpriteSheet/spawanim.plist", "spawnanim05_o%02d.png", 1, 6},
               {"VQSpriteSheet/spawanim.plist", "spawnanim03_o%02d.png", 1, 7},
               {"VQSpriteSheet/specb.plist", "bombback01_expo%02d.png", 1, 6},
               {"VQSpriteSheet/specski.plist", "specskill02_o%02d.png", 1, 6},
               {"VQSpriteSheet/normalship.plist", "plane_no08_o%d.png", 1, 8},
               {"VQSpriteSheet/bship.plist", "boss_e01_part3_o%02d.png", 2, 9},
               {"VQSpriteSheet/bship.plist", "boss_e06_m1_2_o%02d.png", 1, 6}};
  char a[96], b[96];
  for (const Anim& an : anims) {
    const Sheet& s = sheet(an.plist);
    // Stops before the last frame because each step looks at i and i + 1: frames 1 to 4 give three
    // pairs. The step from the last frame back to the first is not compared.
    for (int i = an.first; i < an.last; ++i) {
      std::snprintf(a, sizeof a, an.fmt, i);
      std::snprintf(b, sizeof b, an.fmt, i + 1);
      const Frame &fa = s.frames.at(a), &fb = s.frames.at(b);
      // Stops the case on unequal sizes, since difference would then read outside the smaller
      // frame.
      ASSERT_EQ(fa.w, fb.w) << a;
      ASSERT_EQ(fa.h, fb.h) << a;
      // A low limit that still asks for a visible change: in a 100x100 frame, more than the
      // equivalent of ten pixels changing fully in all channels.
      EXPECT_GT(difference(s, fa, fb), 0.001) << a << " and " << b << " look the same";
    }
  }
}

TEST_F(GeneratedAssets, ExplosionBloomsThenFades) {
  const Sheet& s = sheet("VQSpriteSheet/kxexplode02.plist");
  std::vector<double> light;
  char n[64];
  for (int i = 1; i <= 32; ++i) {
    std::snprintf(n, sizeof n, "kxexplode02_%02d.png", i);
    light.push_back(alphaSum(s, s.frames.at(n)));
  }
  // Index 0 is frame 1, so the brightest frame has to be one of 2 to 24. Of equal values the first
  // is taken.
  size_t peak = std::max_element(light.begin(), light.end()) - light.begin();
  EXPECT_GT(peak, 0u);
  EXPECT_LT(peak, 24u);
  // With a peak of 1000, the first frame must stay under 700 and the last under 150.
  EXPECT_LT(light.front(), light[peak] * 0.7);
  EXPECT_LT(light.back(), light[peak] * 0.15);
}

TEST_F(GeneratedAssets, HudBarAndBossBarRules) {
  const Sheet& ui = sheet("VQSpriteSheet/uictrl.plist");
  // The outline is six pixels larger each way, which leaves three on every side when it is centred
  // on the bar: a 100x10 bar needs 106x16.
  Frame bar = ui.frames.at("hp_baro031.png"), outline = ui.frames.at("hp_baro04.png");
  EXPECT_EQ(outline.w, bar.w + 6);
  EXPECT_EQ(outline.h, bar.h + 6);
  // The bar is cut from its left edge, so its pixels must be opaque right up to it.
  for (int y = 0; y < bar.h; ++y) EXPECT_EQ(ui.texture.pixel(bar.x, bar.y + y) & 0xff, 255u);
  int w1, h1, w2, h2;
  // These two are separate picture files, not frames of a sheet, so their sizes come from the
  // files.
  ASSERT_TRUE(assetgen::readPictureSize(kResources + "/VQSpriteSheet/hp_boss1o.png", w1, h1));
  ASSERT_TRUE(assetgen::readPictureSize(kResources + "/VQSpriteSheet/hp_boss2o.png", w2, h2));
  EXPECT_EQ(w1, w2);
  EXPECT_EQ(h1, h2);
  Frame left = sheet("VQSpriteSheet/bship.plist").frames.at("wingfli_l01.png");
  Frame right = sheet("VQSpriteSheet/bship.plist").frames.at("wingfli_r01.png");
  EXPECT_EQ(left.w, right.w);
  EXPECT_EQ(left.h, right.h);
}

TEST_F(GeneratedAssets, StartPicturesHaveTheirShapes) {
  struct Shape {
    const char* name;
    bool portrait;
  } shapes[] = {{"defaultpage/Default-Landscape.png", false},
                {"defaultpage/Default@2x.png", true},
                {"defaultpage/Default-568h@2x.png", true}};
  for (const Shape& s : shapes) {
    int w, h;
    ASSERT_TRUE(assetgen::readPictureSize(kResources + "/" + s.name, w, h)) << s.name;
    // Only a height above the width counts as portrait; a square picture would pass as landscape.
    EXPECT_EQ(h > w, s.portrait) << s.name;
  }
  Picture p = assetgen_test::decodePng(assetgen_test::readFile(kResources + "/VQSpriteSheet/instruct01_672_o2.png"));
  EXPECT_EQ(p.width, 672);
}

TEST_F(GeneratedAssets, LanguageFilesCarryEveryCaption) {
  // Compared character for character with en.plist, including double spaces and the trailing space
  // of pass_wave.
  const std::map<std::string, std::string> english = {
      {"resume", "Resume"}, {"new_start", "New Start"}, {"start", "Start"}, {"return", "Return"},
      {"quit", "Quit"}, {"quit_game", "Quit Game ?"}, {"no", "NO"}, {"yes", "YES"},
      {"at_least_play_wave", "-  at least play 1 waves"}, {"pass_wave", "- need last play pass wave "}};
  for (const char* lang : {"en", "zh", "fr", "es", "ru", "ja"}) {
    assetgen::PlistValue v = assetgen::readPlistFile(kSourceResources + "/language/" + lang + ".plist");
    for (const auto& [key, text] : english) {
      const assetgen::PlistValue* s = v.find(key);
      ASSERT_NE(s, nullptr) << lang << " lacks " << key;
      EXPECT_FALSE(s->text.empty()) << lang << " " << key;
      if (std::string(lang) == "en") {
        // The no and yes captions are exempt from the translation check, because such short words
        // can be the same in two languages, as "no" is in Spanish.
        EXPECT_EQ(s->text, text) << key;
      } else if (key != "no" && key != "yes") {
        EXPECT_NE(s->text, text) << lang << " " << key << " left untranslated";
      }
    }
  }
}

// A sound file read back as samples: WAV by its header, MP3 through the decoder. 'container'
// says what the content is ("wav", "mp3" or "" when neither).
struct Sound {
  std::string container;
  std::vector<float> samples;
  int channels = 0, rate = 0;
};
// Judges by content, not by name. When neither format fits, the container stays empty, which the
// extension check in the caller then reports.
Sound readSound(const std::vector<uint8_t>& f) {
  Sound s;
  // WAV fields are stored lowest byte first.
  auto u32 = [&](size_t o) { return static_cast<uint32_t>(f[o] | f[o + 1] << 8 | f[o + 2] << 16 | f[o + 3] << 24); };
  if (f.size() >= 44 && std::equal(f.begin(), f.begin() + 4, "RIFF") && std::equal(f.begin() + 8, f.begin() + 12, "WAVE")) {
    s.container = "wav";
    s.channels = f[22] | f[23] << 8;
    s.rate = static_cast<int>(u32(24));
    // Takes the data as 16-bit samples right after a 44-byte header. Dividing by 32768 maps -32768
    // to -1, and a single byte left at the end is ignored.
    for (size_t i = 44; i + 1 < f.size(); i += 2) s.samples.push_back(static_cast<int16_t>(f[i] | f[i + 1] << 8) / 32768.f);
  } else if (f.size() >= 2 && f[0] == 0xFF && (f[1] & 0xE0) == 0xE0 &&
             assetgen::decodeMp3(f, s.samples, s.channels, s.rate)) {
    s.container = "mp3";
  }
  return s;
}

// A name without a dot comes back whole, because npos + 1 is 0.
std::string extensionOf(const std::string& name) { return name.substr(name.rfind('.') + 1); }

TEST_F(GeneratedAssets, SoundsAreDistinctInTheirNamedContainerAndMusicHasItsLength) {
  // Kept as strings: g++ 12 misreads the bound of std::vector's three-way comparison as an overread.
  std::set<std::string> seen;
  for (const auto& r : rows_) {
    if (r.kind != "sound" && r.kind != "music") continue;
    std::vector<uint8_t> f = assetgen_test::readFile(kResources + "/" + r.name);
    // The whole content is the key, so only byte-identical files count as duplicates.
    EXPECT_TRUE(seen.insert(std::string(f.begin(), f.end())).second) << r.name << " duplicates another sound";
    const Sound s = readSound(f);
    EXPECT_EQ(s.container, extensionOf(r.name)) << r.name << " holds another container than its name says";
    // Must come before the division below, since an unreadable file leaves channels at 0.
    ASSERT_TRUE(s.channels == 1 || s.channels == 2) << r.name;
    EXPECT_TRUE(s.rate == 22050 || s.rate == 44100) << r.name;
    // Samples are interleaved, so both channels share the count: 44100 samples in stereo at 22050
    // Hz last 1 second.
    double seconds = static_cast<double>(s.samples.size()) / s.channels / s.rate;
    if (r.kind == "sound") {
      EXPECT_LT(seconds, 3.0) << r.name;
    } else if (r.name == "Music/gover02.mp3") {
      EXPECT_NEAR(seconds, 7.5, 1.0);
    } else {
      EXPECT_TRUE(seconds >= 30 && seconds <= 45) << r.name << " lasts " << seconds << " s";
    }
  }
  // Counts effects and music together, so adding or removing a sound row in the manifest means
  // changing this number.
  EXPECT_EQ(seen.size(), 24u);
}

// Levels of every sound and song as decoded: no DC offset, peaks at -6 dBFS or lower, and the
// music's peaks under the loudest effect's, so effects stay audible over it.
TEST_F(GeneratedAssets, SoundsHaveHeadroomAndNoOffset) {
  // -6 dB as a factor of full scale: 10^(-6/20) = 0.5012.
  const double kMinus6Dbfs = 0.5012;
  double loudestEffect = 0, loudestMusic = 0;
  for (const auto& r : rows_) {
    if (r.kind != "sound" && r.kind != "music") continue;
    const Sound s = readSound(assetgen_test::readFile(kResources + "/" + r.name));
    ASSERT_TRUE(s.channels == 1 || s.channels == 2) << r.name;
    ASSERT_GT(s.samples.size(), 0u) << r.name;
    double peak = 0, sum[2] = {0, 0};
    for (size_t i = 0; i < s.samples.size(); ++i) {
      peak = std::max(peak, std::abs(static_cast<double>(s.samples[i])));
      // In stereo, even positions are channel 0 and odd ones channel 1, so opposite offsets cannot
      // cancel each other out.
      sum[i % s.channels] += s.samples[i];
    }
    EXPECT_LE(peak, kMinus6Dbfs) << r.name;
    EXPECT_GT(peak, 0.05) << r.name << " is (nearly) silent";
    // The mean is per channel, so the sum is divided by frames and not by the total number of
    // samples.
    const double frames = static_cast<double>(s.samples.size() / s.channels);
    for (int c = 0; c < s.channels; ++c)
      EXPECT_LT(std::abs(sum[c] / frames), 0.001) << r.name << " channel " << c << " has a DC offset";
    // A reference, so the next line raises the maximum of the matching kind.
    double& loudest = r.kind == "sound" ? loudestEffect : loudestMusic;
    loudest = std::max(loudest, peak);
  }
  // Can only be judged after all rows are read, since the two maxima come from different files.
  EXPECT_LT(loudestMusic, loudestEffect);
}
