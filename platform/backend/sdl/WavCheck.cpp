// Reads the RIFF chunks of a WAV file up to its format chunk and checks the numbers a decoder
// divides by. Only the first few kB are read.
#include "backend/sdl/WavCheck.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {

namespace {
// Walks the chunks of a RIFF/WAVE file until it meets the format chunk, then tests four of its
// fields in turn and returns text for the first that fails. A file that cannot be opened, is
// shorter than twelve bytes or has other signatures gives an empty result, just like one that
// passes. Integers are put together byte by byte, so the host's byte order does not matter.
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }
constexpr int kMaxChunksBeforeFormat = 64;
}  // namespace

std::string wavHeaderProblem(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return "";
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return "";
    for (int i = 0; i < kMaxChunksBeforeFormat; ++i) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) return "a WAV file without a format chunk";
        const std::uint32_t size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) != 0) {
            // RIFF pads a chunk of odd size to an even length, so a size of 5 skips 6 bytes;
            // without the extra byte the next chunk header would be read out of step.
            in.seekg(std::streamoff(size) + (size & 1u), std::ios::cur);
            continue;
        }
        unsigned char fmt[16];
        if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) return "a truncated WAV format chunk";
        const std::uint16_t channels = le16(fmt + 2);
        const std::uint32_t rate = le32(fmt + 4);
        const std::uint16_t blockAlign = le16(fmt + 12);
        const std::uint16_t bits = le16(fmt + 14);
        if (channels == 0 || channels > 8) return "a WAV header with " + std::to_string(channels) + " channels";
        if (rate == 0 || rate > 384000) return "a WAV header with a sample rate of " + std::to_string(rate);
        if (bits == 0 || bits > 64) return "a WAV header with " + std::to_string(bits) + "-bit samples";
        if (blockAlign == 0) return "a WAV header with a block size of 0";
        return "";
    }
    return "a WAV file without a format chunk";
}

}  // namespace eng
