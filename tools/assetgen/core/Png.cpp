// Chunks, CRCs and filter choice of the PNG writer. The filter plans are per row the filter whose
// output has the smallest sum of absolute bytes (the usual heuristic), or one filter for every
// row; which plan wins depends on the picture (flat art, gradients, glow). The pixels are the same
// whichever does.
#include "core/Png.h"

#include <zlib.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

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
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Filters every row of the picture (bpp bytes a pixel): `plan` is the one filter of every row,
// or -1 for the per-row heuristic.
std::vector<uint8_t> filtered(int w, int h, int bpp, const std::vector<uint8_t>& px, int plan) {
  const size_t stride = static_cast<size_t>(w) * bpp;
  std::vector<uint8_t> raw;
  raw.reserve((stride + 1) * h);
  std::vector<uint8_t> cand[5];
  for (auto& c : cand) c.resize(stride);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = &px[y * stride];
    const uint8_t* up = y > 0 ? &px[(y - 1) * stride] : nullptr;
    for (size_t i = 0; i < stride; ++i) {
      const size_t k = static_cast<size_t>(bpp);
      int a = i >= k ? row[i - k] : 0, b = up ? up[i] : 0, c = (up && i >= k) ? up[i - k] : 0;
      cand[0][i] = row[i];
      cand[1][i] = static_cast<uint8_t>(row[i] - a);
      cand[2][i] = static_cast<uint8_t>(row[i] - b);
      cand[3][i] = static_cast<uint8_t>(row[i] - ((a + b) >> 1));
      cand[4][i] = static_cast<uint8_t>(row[i] - paeth(a, b, c));
    }
    int best = plan;
    if (best < 0) {
      long bestCost = -1;
      for (int f = 0; f < 5; ++f) {
        long cost = 0;
        for (uint8_t v : cand[f]) cost += v < 128 ? v : 256 - v;
        if (bestCost < 0 || cost < bestCost) bestCost = cost, best = f;
      }
    }
    raw.push_back(static_cast<uint8_t>(best));
    raw.insert(raw.end(), cand[best].begin(), cand[best].end());
  }
  return raw;
}

std::vector<uint8_t> deflated(const std::vector<uint8_t>& raw, int level) {
  z_stream s{};
  if (deflateInit2(&s, level, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("encodePng: zlib failed");
  std::vector<uint8_t> z(deflateBound(&s, static_cast<uLong>(raw.size())));
  s.next_in = const_cast<Bytef*>(raw.data());
  s.avail_in = static_cast<uInt>(raw.size());
  s.next_out = z.data();
  s.avail_out = static_cast<uInt>(z.size());
  const int rc = deflate(&s, Z_FINISH);
  z.resize(s.total_out);
  deflateEnd(&s);
  if (rc != Z_STREAM_END) throw std::runtime_error("encodePng: zlib failed");
  return z;
}

// The zlib stream of the most promising filter plan: each plan is ranked by a fast compression,
// and only the winner is compressed at the best level (which costs ten times more).
std::vector<uint8_t> smallestStream(int w, int h, int bpp, const std::vector<uint8_t>& px) {
  const int plans[] = {-1, 0, 1, 2, 4};
  std::vector<uint8_t> best;
  size_t bestRank = 0;
  for (int plan : plans) {
    std::vector<uint8_t> raw = filtered(w, h, bpp, px, plan);
    const size_t rank = deflated(raw, Z_BEST_SPEED).size();
    if (best.empty() || rank < bestRank) best.swap(raw), bestRank = rank;
  }
  return deflated(best, Z_BEST_COMPRESSION);
}

std::vector<uint8_t> pngFile(int w, int h, const std::vector<uint8_t>& z) {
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
}  // namespace

std::vector<uint8_t> encodePng(int w, int h, const std::vector<uint8_t>& rgba) {
  if (w <= 0 || h <= 0 || rgba.size() != static_cast<size_t>(w) * h * 4)
    throw std::runtime_error("encodePng: bad picture size");
  return pngFile(w, h, smallestStream(w, h, 4, rgba));
}

}  // namespace assetgen
