// The WAV header check in front of the mixer: headers whose numbers a decoder divides by are
// refused with a reason; good files and files of other formats pass untouched.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "TestEngine.h"
#include "backend/sdl/WavCheck.h"

namespace {

// Builds tiny WAV files with chosen header numbers, and the test below passes them to
// wavHeaderProblem. The files hold no samples, as only the header matters. A LIST chunk can be put
// before the format chunk to show that the check walks the chunks and does not rely on fixed
// offsets.
std::string wavFile(const std::string& dir, const std::string& name, std::uint16_t channels, std::uint32_t rate,
                    std::uint16_t bits, bool junkFirst = false) {
    std::string b = "RIFF";
    // WAV numbers are stored low byte first, whatever the machine's own order: 44100 (0xAC44)
    // becomes 44 AC.
    const auto u16 = [&b](std::uint16_t v) { b += char(v & 0xff), b += char(v >> 8); };
    const auto u32 = [&](std::uint32_t v) { u16(std::uint16_t(v)), u16(std::uint16_t(v >> 16)); };
    u32(36);
    b += "WAVE";
    if (junkFirst) {
        b += "LIST";
        // The stated size leaves out the padding byte, so a reader that skips only 3 bytes would
        // look for the next chunk one byte early.
        u32(3);
        b += "abc";
        b += '\0';  // odd chunks are padded
    }
    b += "fmt ";
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(std::uint16_t(channels * bits / 8));
    u16(bits);
    b += "data";
    u32(0);
    const std::string path = dir + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << b;
    return path;
}

TEST(WavCheck, HeadersADecoderWouldDivideByAreRefused) {
    const std::string dir = testsupport::makeTempDir("zelvane-wav-");
    EXPECT_EQ(eng::wavHeaderProblem(wavFile(dir, "good.wav", 2, 44100, 16)), "");
    EXPECT_EQ(eng::wavHeaderProblem(wavFile(dir, "list.wav", 1, 22050, 8, true)), "");
    EXPECT_NE(eng::wavHeaderProblem(wavFile(dir, "mono0.wav", 0, 44100, 16)).find("0 channels"), std::string::npos);
    EXPECT_NE(eng::wavHeaderProblem(wavFile(dir, "rate0.wav", 2, 0, 16)), "");
    EXPECT_NE(eng::wavHeaderProblem(wavFile(dir, "bits0.wav", 2, 44100, 0)), "");
    std::ofstream(dir + "/song.ogg", std::ios::binary) << "OggS....";
    EXPECT_EQ(eng::wavHeaderProblem(dir + "/song.ogg"), "") << "other formats are the decoders' business";
    // The length 12 is needed because the literal contains zero bytes, at which the string would
    // otherwise end. The file stops before any format chunk.
    std::ofstream(dir + "/cut.wav", std::ios::binary) << std::string("RIFF\x10\0\0\0WAVE", 12);
    EXPECT_NE(eng::wavHeaderProblem(dir + "/cut.wav"), "");
}

}  // namespace
