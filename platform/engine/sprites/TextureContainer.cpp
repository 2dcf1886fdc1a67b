// The "*.pvr.ccz" texture container: a small header, then the zlib stream of the RGBA pixels,
// zero-padded to whole 32-bit words and enciphered with XXTEA under the sheet key.
#include "sprites/TextureContainer.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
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

void decipher(std::uint32_t* v, std::uint32_t n, const std::uint32_t key[4]) {
    if (n < 2) return;
    std::uint32_t rounds = 6 + 52 / n, sum = rounds * kDelta, y = v[0], z;
    while (rounds-- > 0) {
        const std::uint32_t e = (sum >> 2) & 3;
        std::uint32_t p = n - 1;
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
    std::vector<std::uint8_t> bytes;
    TexelImage texels;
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

struct Header {
    std::uint16_t flags = 0;
    std::uint32_t width = 0, height = 0, zlen = 0, payloadLen = 0;
};

bool readHeader(const std::vector<std::uint8_t>& bytes, Header& out, std::string& error) {
    if (bytes.size() < kHeaderSize || !looksLikeContainer(bytes)) {
        error = "not a texture container (bad header)";
        return false;
    }
    const std::uint8_t* h = bytes.data();
    const std::uint16_t version = readU16(h + 4);
    out.flags = readU16(h + 6);
    out.width = readU32(h + 8);
    out.height = readU32(h + 12);
    out.zlen = readU32(h + 16);
    out.payloadLen = readU32(h + 20);
    // The word at 24, a CRC-32 of the pixels, is not checked: zlib's own Adler-32 of the same
    // pixels already rejects damaged data, and the CRC cost a further pass over every pixel.
    if (version != kVersion) {
        error = "unsupported container version " + std::to_string(version);
        return false;
    }
    if (out.width == 0 || out.height == 0 || out.width > kMaxSide || out.height > kMaxSide) {
        error = "damaged header (image size)";
        return false;
    }
    if (out.payloadLen < 8 || out.payloadLen % 4 != 0 || out.zlen > out.payloadLen ||
        bytes.size() - kHeaderSize < out.payloadLen) {
        error = "damaged data (payload length)";
        return false;
    }
    // Nothing is allocated for a size the data cannot hold: zlib never packs more than about
    // 1032 bytes into one, and no texture of the game is larger than kMaxPixels.
    const std::uint64_t pixels = std::uint64_t(out.width) * out.height;
    if (pixels > kMaxPixels || pixels * 4 > std::uint64_t(out.zlen) * kMaxDeflateRatio + 64) {
        error = "damaged header (image size " + std::to_string(out.width) + "x" + std::to_string(out.height) +
                " does not fit its data)";
        return false;
    }
    return true;
}

// The zlib stream, deciphered. On a little-endian machine the words are the stream's bytes as
// they are: 'stream' then points into 'words', with no copy back to bytes.
struct Stream {
    std::vector<std::uint32_t, UnsetAllocator<std::uint32_t>> words;
    std::vector<std::uint8_t> bytes;  // big-endian machines only
    const std::uint8_t* data = nullptr;
};

void decipherPayload(const std::vector<std::uint8_t>& bytes, const Header& h, Stream& out) {
    const std::uint8_t* payload = bytes.data() + kHeaderSize;
    out.words.resize(h.payloadLen / 4);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out.words.data(), payload, h.payloadLen);
    } else {
        for (std::size_t i = 0; i < out.words.size(); ++i) out.words[i] = readU32(payload + i * 4);
    }
    if (h.flags & kFlagEnciphered) decipher(out.words.data(), std::uint32_t(out.words.size()), g_key);
    if constexpr (std::endian::native == std::endian::little) {
        out.data = reinterpret_cast<const std::uint8_t*>(out.words.data());
    } else {
        out.bytes.resize(h.payloadLen);
        for (std::size_t i = 0; i < out.words.size(); ++i)
            for (int k = 0; k < 4; ++k) out.bytes[i * 4 + k] = std::uint8_t(out.words[i] >> (8 * k));
        out.data = out.bytes.data();
    }
}

std::string zlibFailure(int code) {
    return "wrong key or damaged data (zlib error " + std::to_string(code) + ")";
}

// Inflates the pixels into 'raw' (exactly 'rawSize' bytes), the pieces in turn: 'piece' sees
// each part (whole pixels) just written, while it is still in the cache. zlib checks its Adler-32
// of the pixels at the end of the stream.
template <class Piece>
bool inflatePixels(const Stream& stream, const Header& h, std::uint8_t* raw, std::size_t rawSize, std::string& error,
                   Piece&& piece) {
    constexpr std::size_t kPiece = 256 * 1024;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        error = "zlib cannot start";
        return false;
    }
    z.next_in = const_cast<Bytef*>(stream.data);
    z.avail_in = uInt(h.zlen);
    std::size_t done = 0;
    int zr = Z_OK;
    while (done < rawSize) {
        const std::size_t want = std::min(kPiece, rawSize - done);
        z.next_out = raw + done;
        z.avail_out = uInt(want);
        zr = inflate(&z, Z_NO_FLUSH);
        if (zr != Z_OK && zr != Z_STREAM_END) break;
        const std::size_t written = want - z.avail_out;
        piece(raw + done, written / 4);
        done += written;
        // A piece left short is the stream's end, or the end of its data.
        if (zr == Z_STREAM_END || written < want) break;
    }
    // All the pixels are there: the stream must end now (after its check) and hold nothing more.
    if (zr == Z_OK && done == rawSize) {
        std::uint8_t extra = 0;
        z.next_out = &extra;
        z.avail_out = 1;
        zr = inflate(&z, Z_NO_FLUSH);
        if (z.avail_out == 0) zr = Z_BUF_ERROR;
    }
    inflateEnd(&z);
    if (zr != Z_STREAM_END || done != rawSize) {
        error = zlibFailure(zr == Z_OK || zr == Z_STREAM_END ? Z_BUF_ERROR : zr);
        return false;
    }
    return true;
}

bool decodeTexelsNow(const std::vector<std::uint8_t>& bytes, TexelImage& out, std::string& error);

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

namespace {

// The pixels as the file holds them, inflated in one go into 'raw'.
template <class Pixels>
bool decodeBytes(const std::vector<std::uint8_t>& bytes, Header& h, Pixels& raw, std::string& error) {
    if (!readHeader(bytes, h, error)) return false;
    Stream stream;
    decipherPayload(bytes, h, stream);
    const std::size_t rawSize = std::size_t(h.width) * h.height * 4;
    raw.resize(rawSize);
    uLongf rawLen = uLongf(rawSize);
    const int zr = uncompress(raw.data(), &rawLen, stream.data, uLong(h.zlen));
    if (zr != Z_OK || rawLen != rawSize) {
        error = zlibFailure(zr);
        return false;
    }
    return true;
}

}  // namespace

bool decode(const std::vector<std::uint8_t>& bytes, ImageData& out, std::string& error) {
    Header h;
    std::vector<std::uint8_t> raw;
    if (!decodeBytes(bytes, h, raw, error)) return false;
    out.width = int(h.width);
    out.height = int(h.height);
    out.rgba = std::move(raw);
    return true;
}

bool decodeRaw(const std::vector<std::uint8_t>& bytes, int& width, int& height, RawPixels& out, std::string& error) {
    Header h;
    if (!decodeBytes(bytes, h, out, error)) return false;
    width = int(h.width);
    height = int(h.height);
    return true;
}

bool decodeTexels(const std::vector<std::uint8_t>& bytes, TexelImage& out, std::string& error) {
    if (!g_keep) return decodeTexelsNow(bytes, out, error);
    const std::size_t hash = hashOf(bytes);
    auto [first, last] = kept().equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (it->second.bytes == bytes) {
            out = it->second.texels;
            return true;
        }
    }
    if (!decodeTexelsNow(bytes, out, error)) return false;
    kept().emplace(hash, Decoded{bytes, out});
    return true;
}

namespace {

bool decodeTexelsNow(const std::vector<std::uint8_t>& bytes, TexelImage& out, std::string& error) {
    Header h;
    if (!readHeader(bytes, h, error)) return false;
    Stream stream;
    decipherPayload(bytes, h, stream);
    const std::size_t count = std::size_t(h.width) * h.height;
    TexelImage texels;
    texels.width = int(h.width);
    texels.height = int(h.height);
    texels.argb.resize(count);
    // The file holds R, G, B, A bytes; each piece becomes 0xAARRGGBB words in place, and the
    // alpha of every texel is gathered on the way.
    std::uint32_t alpha = 0xFF000000u;
    auto toTexels = [&alpha](std::uint8_t* piece, std::size_t pixels) {
        auto* words = reinterpret_cast<std::uint32_t*>(piece);
        for (std::size_t i = 0; i < pixels; ++i) {
            std::uint32_t w;
            std::memcpy(&w, piece + i * 4, 4);
            if constexpr (std::endian::native == std::endian::little) {
                // Memory R, G, B, A reads as 0xAABBGGRR: swap the outer colour bytes.
                w = (w & 0xFF00FF00u) | ((w & 0xFFu) << 16) | ((w >> 16) & 0xFFu);
            } else {
                // ... and as 0xRRGGBBAA: turn the alpha to the top.
                w = (w >> 8) | (w << 24);
            }
            alpha &= w;
            words[i] = w;
        }
    };
    if (!inflatePixels(stream, h, reinterpret_cast<std::uint8_t*>(texels.argb.data()), count * 4, error, toTexels))
        return false;
    texels.opaque = (alpha & 0xFF000000u) == 0xFF000000u;
    out = std::move(texels);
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
