// The "*.pvr.ccz" texture container: a small header, then the zlib stream of the RGBA pixels,
// zero-padded to whole 32-bit words and enciphered with XXTEA under the sheet key.
#include "sprites/TextureContainer.h"

#include <zlib.h>

#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace eng {

namespace texture_container {

namespace {
// Largest texture accepted (pixels), and the most a deflate stream can expand.
constexpr std::uint64_t kMaxPixels = 4096ull * 4096ull;
constexpr std::uint64_t kMaxDeflateRatio = 1032;

constexpr std::uint32_t kDelta = 0x9E3779B9u;
// Tag (4 bytes), version and flags (2 each), then width, height, stream length, payload length and
// CRC (4 each): 4 + 4 + 20 = 28. decodeNow reads these offsets and encode writes the same order.
constexpr std::size_t kHeaderSize = 28;
constexpr std::uint16_t kVersion = 1;
constexpr std::uint16_t kFlagEnciphered = 1;
constexpr std::uint32_t kMaxSide = 16384;

#ifdef ZELVANE_SHEET_KEY_PARTS
std::uint32_t g_key[4] = {ZELVANE_SHEET_KEY_PARTS};
#else
std::uint32_t g_key[4] = {0, 0, 0, 0};
#endif

// Builds the value byte by byte, lowest first, so neither the host's byte order nor the alignment
// of p matters: 01 02 00 00 gives 513.
std::uint32_t readU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
std::uint16_t readU16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
void writeU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void writeU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

// The XXTEA mixing step: y is the following word, z the preceding one, and p and e pick the key
// word. Both directions must call it with identical arguments for a word, or the subtraction does
// not undo the addition.
std::uint32_t mix(std::uint32_t y, std::uint32_t z, std::uint32_t sum, std::uint32_t p, std::uint32_t e,
                  const std::uint32_t key[4]) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

void encipher(std::vector<std::uint32_t>& v, const std::uint32_t key[4]) {
    const std::uint32_t n = std::uint32_t(v.size());
    if (n < 2) return;
    // Short inputs get more rounds: 2 words give 6 + 26 = 32, and 53 words or more give 6.
    std::uint32_t rounds = 6 + 52 / n, sum = 0, z = v[n - 1], y;
    while (rounds-- > 0) {
        sum += kDelta;
        const std::uint32_t e = (sum >> 2) & 3;
        std::uint32_t p = 0;
        for (; p < n - 1; ++p) {
            y = v[p + 1];
            // z becomes the word's new value, so each word depends on the one just enciphered
            // before it.
            z = v[p] += mix(y, z, sum, p, e, key);
        }
        y = v[0];
        // The last word wraps round: its following word is v[0], already changed in this round.
        z = v[n - 1] += mix(y, z, sum, p, e, key);
    }
}

void decipher(std::vector<std::uint32_t>& v, const std::uint32_t key[4]) {
    const std::uint32_t n = std::uint32_t(v.size());
    if (n < 2) return;
    // Starts from the sum encipher ended with and steps down by kDelta; unsigned wrap-around makes
    // the two sequences match.
    std::uint32_t rounds = 6 + 52 / n, sum = rounds * kDelta, y = v[0], z;
    while (rounds-- > 0) {
        const std::uint32_t e = (sum >> 2) & 3;
        std::uint32_t p = n - 1;
        // Goes from the last word to the first, the reverse of encipher. When v[p] is undone, v[p
        // - 1] still holds its enciphered value and the following word is what encipher saw, so
        // mix returns the same number.
        for (; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= mix(y, z, sum, p, e, key);
        }
        z = v[n - 1];
        y = v[0] -= mix(y, z, sum, p, e, key);
        sum -= kDelta;
    }
}

// What containers decoded to while keepDecoded is on, by a hash of their bytes.
struct Decoded {
    // The whole container is kept, since different containers can share a hash and only comparing
    // the bytes tells them apart.
    std::vector<std::uint8_t> bytes;
    ImageData image;
};
bool g_keep = false;
std::unordered_multimap<std::size_t, Decoded>& kept() {
    // Never destroyed: a test program may still load a sheet while statics are torn down.
    static auto* memo = new std::unordered_multimap<std::size_t, Decoded>();
    return *memo;
}
std::size_t hashOf(const std::vector<std::uint8_t>& bytes) {
    return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool decodeNow(const std::vector<std::uint8_t>& bytes, ImageData& out, std::string& error);

}  // namespace

void setKeyPart(int index, std::uint32_t value) {
    if (index < 0 || index >= 4) return;
    // Pixels kept so far were decoded under the old key. Setting a part to the value it already
    // has keeps them.
    if (g_key[index] != value) kept().clear();
    g_key[index] = value;
}

void keepDecoded(bool keep) {
    g_keep = keep;
    if (!keep) kept().clear();
}

bool looksLikeContainer(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "ZLVT", 4) == 0;
}

// The hash only narrows the search; equal bytes decide. Failures are not kept, so a bad container
// is decoded again on each call and reports its reason each time.
bool decode(const std::vector<std::uint8_t>& bytes, ImageData& out, std::string& error) {
    if (!g_keep) return decodeNow(bytes, out, error);
    const std::size_t hash = hashOf(bytes);
    auto [first, last] = kept().equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (it->second.bytes == bytes) {
            out = it->second.image;
            return true;
        }
    }
    if (!decodeNow(bytes, out, error)) return false;
    kept().emplace(hash, Decoded{bytes, out});
    return true;
}

namespace {

bool decodeNow(const std::vector<std::uint8_t>& bytes, ImageData& out, std::string& error) {
    // The size test comes first so that the fixed-offset header reads below stay inside the
    // buffer.
    if (bytes.size() < kHeaderSize || !looksLikeContainer(bytes)) {
        error = "not a texture container (bad header)";
        return false;
    }
    const std::uint8_t* h = bytes.data();
    const std::uint16_t version = readU16(h + 4);
    const std::uint16_t flags = readU16(h + 6);
    const std::uint32_t width = readU32(h + 8), height = readU32(h + 12);
    const std::uint32_t zlen = readU32(h + 16), payloadLen = readU32(h + 20), crc = readU32(h + 24);
    if (version != kVersion) {
        error = "unsupported container version " + std::to_string(version);
        return false;
    }
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        error = "damaged header (image size)";
        return false;
    }
    // The cipher works on whole words and needs two of them, hence the multiple of 4 and the
    // minimum of 8. zlen may be smaller than payloadLen because of the padding. The subtraction
    // cannot wrap, as the size was checked against kHeaderSize above, and bytes after the payload
    // are ignored.
    if (payloadLen < 8 || payloadLen % 4 != 0 || zlen > payloadLen || bytes.size() - kHeaderSize < payloadLen) {
        error = "damaged data (payload length)";
        return false;
    }
    // Nothing is allocated for a size the data cannot hold: zlib never packs more than about
    // 1032 bytes into one, and no texture of the game is larger than kMaxPixels.
    const std::uint64_t pixels = std::uint64_t(width) * height;
    // Computed in 64 bits so the products cannot overflow. A 1024x1024 image needs 4194304 bytes,
    // so a zlen below 4065 is rejected. The pixel limit also bites within kMaxSide: 16384x1024
    // just fits, 16384x1025 does not.
    if (pixels > kMaxPixels || pixels * 4 > std::uint64_t(zlen) * kMaxDeflateRatio + 64) {
        error = "damaged header (image size " + std::to_string(width) + "x" + std::to_string(height) +
                " does not fit its data)";
        return false;
    }
    std::vector<std::uint32_t> words(payloadLen / 4);
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = readU32(h + kHeaderSize + i * 4);
    // Without the flag the payload is taken as a plain zlib stream.
    if (flags & kFlagEnciphered) decipher(words, g_key);
    std::vector<std::uint8_t> stream(payloadLen);
    for (std::size_t i = 0; i < words.size(); ++i)
        for (int k = 0; k < 4; ++k) stream[i * 4 + k] = std::uint8_t(words[i] >> (8 * k));

    const std::size_t rawSize = std::size_t(width) * height * 4;
    std::vector<std::uint8_t> raw(rawSize);
    uLongf rawLen = uLongf(rawSize);
    // Only zlen bytes are passed, which leaves out the padding. rawLen goes in as the buffer's
    // capacity and comes back as the bytes written; a stream that ends early still returns Z_OK,
    // so the length is compared too.
    const int zr = uncompress(raw.data(), &rawLen, stream.data(), uLong(zlen));
    if (zr != Z_OK || rawLen != rawSize) {
        error = "wrong key or damaged data (zlib error " + std::to_string(zr) + ")";
        return false;
    }
    // The CRC covers the unpacked pixels, not the payload, so it is checked after inflating.
    if (std::uint32_t(crc32(0L, raw.data(), uInt(rawSize))) != crc) {
        error = "wrong key or damaged data (CRC mismatch)";
        return false;
    }
    // The output is written only after the last check, so a failed decode leaves the caller's
    // image as it was.
    out.width = int(width);
    out.height = int(height);
    out.rgba = std::move(raw);
    return true;
}

}  // namespace

// Enciphers under the key passed in, not g_key: decode() reads the result only if the same key was
// set part by part. image.rgba must hold width * height * 4 bytes.
std::vector<std::uint8_t> encode(const ImageData& image, const std::uint32_t key[4]) {
    const std::size_t rawSize = std::size_t(image.width) * std::size_t(image.height) * 4;
    // zlen is the buffer's capacity here and the stream's real length after compress2. The header
    // stores that length beside the padded one.
    uLongf zlen = compressBound(uLong(rawSize));
    std::vector<std::uint8_t> stream(zlen);
    compress2(stream.data(), &zlen, image.rgba.data(), uLong(rawSize), Z_BEST_COMPRESSION);
    stream.resize(zlen);
    // Rounds up to whole words, 13 bytes becoming 16, with at least 8 because encipher leaves a
    // single word unchanged.
    std::size_t padded = (stream.size() + 3) / 4 * 4;
    if (padded < 8) padded = 8;
    stream.resize(padded, 0);
    std::vector<std::uint32_t> words(padded / 4);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = readU32(stream.data() + i * 4);
    encipher(words, key);

    std::vector<std::uint8_t> out;
    out.reserve(kHeaderSize + padded);
    out.insert(out.end(), {'Z', 'L', 'V', 'T'});
    writeU16(out, kVersion);
    writeU16(out, kFlagEnciphered);
    writeU32(out, std::uint32_t(image.width));
    writeU32(out, std::uint32_t(image.height));
    writeU32(out, std::uint32_t(zlen));
    writeU32(out, std::uint32_t(padded));
    writeU32(out, std::uint32_t(crc32(0L, image.rgba.data(), uInt(rawSize))));
    for (std::uint32_t w : words) writeU32(out, w);
    return out;
}

}  // namespace texture_container

}  // namespace eng
