// Replays the committed regression inputs (tests/fuzz/regressions/<target>/) and the generated
// seed corpus through every fuzz target in the ordinary test run, so a fixed crash cannot come
// back unnoticed; then checks that each finding is refused with a line naming its file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSandbox.h"
#include "FuzzTargets.h"
#include "backend/sdl/WavCheck.h"
#include "sprites/TextureContainer.h"

namespace fs = std::filesystem;
using fuzzing::FuzzSandbox;

namespace {

const fs::path kRegressions = fs::path(ZELVANE_SOURCE_DIR) / "tests/fuzz/regressions";
const fs::path kCorpus = fs::path(ZELVANE_BINARY_DIR) / "fuzz-corpus";

std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

const fuzzing::FuzzTarget& target(const std::string& name) {
    for (const auto& t : fuzzing::fuzzTargets())
        if (name == t.name) return t;
    ADD_FAILURE() << "no fuzz target " << name;
    return fuzzing::fuzzTargets().front();
}

// Runs every file of a folder through the target; the number of files run. Seeds are valid
// files, so they must load without a word in the log (else they start the fuzzer nowhere).
int replayFolder(const fuzzing::FuzzTarget& t, const fs::path& folder, bool seeds) {
    int n = 0;
    if (!fs::is_directory(folder)) return 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // A crash ends the program: this line tells which input it was.
        std::fprintf(stderr, "replaying %s on %s\n", entry.path().c_str(), t.name);
        const auto bytes = readFile(entry.path());
        EXPECT_EQ(t.run(bytes.data(), bytes.size()), 0) << entry.path();
        const auto& log = FuzzSandbox::instance().log();
        if (seeds) {
            EXPECT_TRUE(log.empty()) << entry.path() << ": " << log.front();
        }
        ++n;
    }
    return n;
}

TEST(FuzzRegressions, EverySeedAndRegressionInputRunsCleanThroughItsTarget) {
    for (const auto& t : fuzzing::fuzzTargets()) {
        EXPECT_GT(replayFolder(t, kCorpus / t.name, true), 0) << "no seeds for " << t.name << " in " << kCorpus;
        replayFolder(t, kRegressions / t.name, false);
    }
}

// Each finding: the target, its input, and what the log must then say (the loaders are given
// the name "input.plist" by the targets).
struct Finding {
    const char* target;
    const char* file;
    const char* logged;
};

TEST(FuzzRegressions, EachFindingIsRefusedNamingItsFile) {
    const Finding findings[] = {
        {"particle", "max-particles-1e9.plist", "'input.plist' has an invalid maxParticles (1e+09"},
        {"fontmap", "first-char-int-min.plist", "'input.plist' is malformed: firstChar must be 0 to 255"},
        {"fontmap", "first-char-1e99.plist", "'input.plist' is malformed: firstChar must be 0 to 255"},
        {"sheet", "nan-frame.plist", "'input.plist' is malformed: frame 'nan.png' has no valid"},
        {"sheet", "infinite-frame.plist", "'input.plist' is malformed: frame 'inf.png' has no valid"},
        {"sheet", "negative-frame.plist", "'input.plist' is malformed: frame 'negative.png' has no valid"},
        {"sheet", "negative-size-frame.plist", "'input.plist' is malformed: frame 'negative-size.png' has no valid"},
        {"sheet", "huge-frame.plist", "'input.plist': frame 'huge.png' lies outside its"},
        {"sheet", "no-frames.plist", "'input.plist' is malformed: the \"frames\" dictionary is empty"},
        {"language", "caption-1mb.plist", "language file language/en.plist is larger than 262144 bytes"},
        {"language", "caption-2kb.plist", "the caption of 'title' is longer than 1024 bytes"},
    };
    for (const Finding& f : findings) {
        SCOPED_TRACE(std::string(f.target) + "/" + f.file);
        const auto bytes = readFile(kRegressions / f.target / f.file);
        ASSERT_FALSE(bytes.empty());
        target(f.target).run(bytes.data(), bytes.size());
        EXPECT_TRUE(FuzzSandbox::instance().logContains(f.logged));
    }
}

// These two give their reason to the caller, which names the file in its own line.
TEST(FuzzRegressions, ATinyContainerClaimingAHugeImageIsRefusedBeforeAllocating) {
    const auto bytes = readFile(kRegressions / "texture/claims-16384x16384.pvr.ccz");
    ASSERT_EQ(bytes.size(), 36u);
    eng::ImageData image;
    std::string error;
    EXPECT_FALSE(eng::texture_container::decode(bytes, image, error));
    EXPECT_NE(error.find("image size 16384x16384 does not fit its data"), std::string::npos) << error;
}

TEST(FuzzRegressions, AWavHeaderWithoutChannelsIsRefused) {
    const auto bytes = readFile(kRegressions / "wav/zero-channels.wav");
    const std::string path = FuzzSandbox::instance().put("zero-channels.wav", bytes.data(), bytes.size());
    EXPECT_EQ(eng::wavHeaderProblem(path), "a WAV header with 0 channels");
}

}  // namespace
