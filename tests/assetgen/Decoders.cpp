// PNG and texture-container decoding for the tests. The XXTEA decipher here is its own
// implementation of the published algorithm, so a fault in the generator's cipher shows up.
#include "Decoders.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace assetgen_test {

namespace {
// Reads big-endian words for PNG, while le32 below serves the texture container. decodePicture
// loads a file and picks decodePng or decodeContainer by its first bytes. Both check their
// framing, then unpack through inflateAll to an exact size and return RGBA rows from the top down.
// Failures leave as exceptions, so a returned Picture is complete.
uint32_t be32(const uint8_t* p) { return (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | static_cast<uint32_t>(p[3]); }
uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// `len` goes in as the room available and comes back as the bytes written. Too much data makes
// zlib fail; too little leaves rc at Z_OK with a short len, which is reported as "zlib error 0".
std::vector<uint8_t> inflateAll(const uint8_t* data, size_t n, size_t expected) {
  std::vector<uint8_t> out(expected);
  uLongf len = static_cast<uLongf>(expected);
  int rc = uncompress(out.data(), &len, data, static_cast<uLong>(n));
  if (rc != Z_OK || len != expected) throw std::runtime_error("zlib error " + std::to_string(rc));
  return out;
}

// Works in place on the whole vector as one block and needs at least two words, which
// decodeContainer ensures. Short blocks get more rounds: 2 words give 6 + 26 = 32, 100 words give
// 6.
void btea_decrypt(std::vector<uint32_t>& v, const uint32_t k[4]) {
  const uint32_t delta = 0x9e3779b9;
  uint32_t n = static_cast<uint32_t>(v.size());
  uint32_t rounds = 6 + 52 / n, sum = rounds * delta, y = v[0], z;
  while (rounds--) {
    uint32_t e = (sum >> 2) & 3;
    // Runs from the last word down: y is the right neighbour already restored, z the left one
    // still to be done. Going upwards would mix in the wrong values.
    for (uint32_t p = n - 1; p > 0; --p) {
      z = v[p - 1];
      v[p] -= (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z)));
      y = v[p];
    }
    // Word 0 has the last word as its left neighbour, and that one is already restored in this
    // round.
    z = v[n - 1];
    v[0] -= (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (k[(0 & 3) ^ e] ^ z)));
    y = v[0];
    sum -= delta;
  }
}
}  // namespace

// x and y must lie inside the picture. For width 2, pixel (1,1) starts at byte (1 * 2 + 1) * 4 =
// 12.
uint32_t Picture::pixel(int x, int y) const {
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return be32(p);
}

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Picture decodePng(const std::vector<uint8_t>& f) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (f.size() < 8 || !std::equal(sig, sig + 8, f.begin())) throw std::runtime_error("no PNG signature");
  Picture pic;
  std::vector<uint8_t> idat;
  bool ended = false;
  // 12 bytes is the smallest chunk: length, type and CRC with no data.
  for (size_t pos = 8; pos + 12 <= f.size() && !ended;) {
    uint32_t len = be32(&f[pos]);
    if (pos + 12 + len > f.size()) throw std::runtime_error("chunk overruns file");
    std::string type(f.begin() + pos + 4, f.begin() + pos + 8);
    const uint8_t* data = &f[pos + 8];
    // The CRC covers the type and the data but not the length field, hence len + 4 from the type
    // on.
    if (crc32(0, &f[pos + 4], len + 4) != be32(&f[pos + 8 + len])) throw std::runtime_error("bad CRC in " + type);
    if (type == "IHDR") {
      pic.width = static_cast<int>(be32(data));
      pic.height = static_cast<int>(be32(data + 4));
      if (data[8] != 8 || data[9] != 6 || data[10] || data[11] || data[12])
        throw std::runtime_error("not 8-bit RGBA non-interlaced");
    } else if (type == "IDAT") {
      // The IDAT chunks together form one zlib stream that may be cut anywhere, so they are joined
      // before inflating.
      idat.insert(idat.end(), data, data + len);
    } else if (type == "IEND") {
      ended = true;
    }
    // Chunks of other types are passed over once their CRC holds.
    pos += 12 + len;
  }
  if (!ended || pic.width <= 0) throw std::runtime_error("missing IHDR or IEND");
  const size_t stride = static_cast<size_t>(pic.width) * 4;
  // Each row has one filter byte in front: a 2x2 picture inflates to (8 + 1) * 2 = 18 bytes.
  std::vector<uint8_t> raw = inflateAll(idat.data(), idat.size(), (stride + 1) * pic.height);
  pic.rgba.resize(stride * pic.height);
  for (int y = 0; y < pic.height; ++y) {
    uint8_t filter = raw[y * (stride + 1)];
    const uint8_t* in = &raw[y * (stride + 1) + 1];
    uint8_t* row = &pic.rgba[y * stride];
    const uint8_t* up = y ? row - stride : nullptr;
    for (size_t i = 0; i < stride; ++i) {
      // a is the same channel one pixel to the left, b the one above, c the one above left;
      // outside the picture they count as 0. They come from restored pixels, so rows and bytes
      // must be done in order.
      int a = i >= 4 ? row[i - 4] : 0, b = up ? up[i] : 0, c = (up && i >= 4) ? up[i - 4] : 0;
      int pred = 0;
      switch (filter) {
        case 0: pred = 0; break;
        case 1: pred = a; break;
        case 2: pred = b; break;
        case 3: pred = (a + b) / 2; break;
        case 4: {
          // Takes the neighbour nearest to a + b - c, ties going to a, then b. With a = 50, b =
          // 60, c = 50 the estimate is 60, so b is used.
          int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
          break;
        }
        default: throw std::runtime_error("unknown filter");
      }
      // The sum wraps at 256, as the format wants: 200 + 100 gives 44.
      row[i] = static_cast<uint8_t>(in[i] + pred);
    }
  }
  return pic;
}

Picture decodeContainer(const std::vector<uint8_t>& f, const uint32_t key[4]) {
  if (f.size() < 28 || std::string(f.begin(), f.begin() + 4) != "ZLVT") throw std::runtime_error("bad magic");
  if ((f[4] | f[5] << 8) != 1) throw std::runtime_error("bad version");
  bool enciphered = (f[6] | f[7] << 8) & 1;
  Picture pic;
  pic.width = static_cast<int>(le32(&f[8]));
  pic.height = static_cast<int>(le32(&f[12]));
  uint32_t zlen = le32(&f[16]), payload = le32(&f[20]), crc = le32(&f[24]);
  // The cipher works on whole words and at least two of them; zlen may be smaller than the payload
  // because of padding.
  if (payload % 4 || payload < 8 || zlen > payload || 28 + payload != f.size())
    throw std::runtime_error("bad payload length");
  std::vector<uint32_t> words(payload / 4);
  for (size_t i = 0; i < words.size(); ++i) words[i] = le32(&f[28 + i * 4]);
  if (enciphered) btea_decrypt(words, key);
  std::vector<uint8_t> z(payload);
  for (size_t i = 0; i < words.size(); ++i)
    for (int b = 0; b < 4; ++b) z[i * 4 + b] = static_cast<uint8_t>(words[i] >> (8 * b));
  // Only the first zlen bytes are the zlib stream; the padding after them is left out.
  pic.rgba = inflateAll(z.data(), zlen, static_cast<size_t>(pic.width) * pic.height * 4);
  // The CRC is over the unpacked pixels, not the stored payload.
  if (crc32(0, pic.rgba.data(), static_cast<uInt>(pic.rgba.size())) != crc) throw std::runtime_error("CRC mismatch");
  return pic;
}

Picture decodePicture(const std::string& path, const uint32_t key[4]) {
  std::vector<uint8_t> f = readFile(path);
  // Two bytes are enough to choose, since a PNG starts with 0x89; decodeContainer checks the full
  // magic. Very short files go to decodePng, which rejects them.
  if (f.size() >= 4 && f[0] == 'Z' && f[1] == 'L') return decodeContainer(f, key);
  return decodePng(f);
}

}  // namespace assetgen_test
