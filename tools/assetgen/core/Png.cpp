// Chunks, CRCs and per-row filter choice of the PNG writer. Each row takes the filter whose output
// has the smallest sum of absolute bytes, the usual heuristic that keeps files small.
#include "core/Png.h"

#include <zlib.h>

#include <cstdlib>
#include <stdexcept>

namespace assetgen {

namespace {
// Turns a block of RGBA pixels into a complete PNG in memory. For each row encodePng() computes
// five filtered versions and appends the number and bytes of the cheapest to one buffer, which
// zlib then compresses as a whole. chunk() frames the header, the data and the end marker, in that
// order.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  // Most significant byte first, as PNG requires: 258 becomes 0, 0, 1, 2.
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written, because the CRC covers the type and data but not the
  // length.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  put32(out, static_cast<uint32_t>(crc));
}

uint8_t paeth(int a, int b, int c) {
  // Picks the neighbour closest to a + b - c, with ties going to a, then b, as decoders expect.
  // For a = 10, b = 20, c = 10, p is 20 and b wins.
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  return static_cast<uint8_t>(pb <= pc ? b : c);
}
}  // namespace

std::vector<uint8_t> encodePng(int w, int h, const std::vector<uint8_t>& rgba) {
  if (w <= 0 || h <= 0 || rgba.size() != static_cast<size_t>(w) * h * 4)
    throw std::runtime_error("encodePng: bad picture size");
  const size_t stride = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> raw;
  raw.reserve((stride + 1) * h);
  std::vector<uint8_t> cand[5];
  for (auto& c : cand) c.resize(stride);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = &rgba[y * stride];
    const uint8_t* up = y > 0 ? &rgba[(y - 1) * stride] : nullptr;
    for (size_t i = 0; i < stride; ++i) {
      // The left neighbour is 4 bytes back, the same channel of the previous pixel; neighbours
      // outside the picture count as 0.
      int a = i >= 4 ? row[i - 4] : 0, b = up ? up[i] : 0, c = (up && i >= 4) ? up[i - 4] : 0;
      cand[0][i] = row[i];
      // The cast wraps modulo 256, which the decoder's addition undoes: 5 - 10 is stored as 251.
      cand[1][i] = static_cast<uint8_t>(row[i] - a);
      cand[2][i] = static_cast<uint8_t>(row[i] - b);
      cand[3][i] = static_cast<uint8_t>(row[i] - ((a + b) >> 1));
      cand[4][i] = static_cast<uint8_t>(row[i] - paeth(a, b, c));
    }
    int best = 0;
    long bestCost = -1;
    for (int f = 0; f < 5; ++f) {
      long cost = 0;
      // Bytes count as signed distances from zero, so 251 costs 5.
      for (uint8_t v : cand[f]) cost += v < 128 ? v : 256 - v;
      // The strict comparison keeps the lowest filter number on a tie.
      if (bestCost < 0 || cost < bestCost) bestCost = cost, best = f;
    }
    raw.push_back(static_cast<uint8_t>(best));
    raw.insert(raw.end(), cand[best].begin(), cand[best].end());
  }
  uLongf zlen = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> z(zlen);
  if (compress2(z.data(), &zlen, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
    throw std::runtime_error("encodePng: zlib failed");
  // compress2() has replaced the upper bound in zlen with the real length.
  z.resize(zlen);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> ihdr;
  put32(ihdr, static_cast<uint32_t>(w));
  put32(ihdr, static_cast<uint32_t>(h));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // depth 8, RGBA, deflate, adaptive filters, no interlace
  chunk(out, "IHDR", ihdr);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

}  // namespace assetgen
