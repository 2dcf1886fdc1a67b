// JPEG through libjpeg into memory (4:2:0, optimised Huffman tables, baseline so every decoder
// reads it), and the choice between JPEG and PNG.
#include "core/WebPicture.h"

#include <algorithm>
#include <cstdio>  // before jpeglib.h, which uses FILE
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

#include "core/Png.h"

namespace assetgen {

namespace {
// A JPEG must save at least this share of the PNG to be worth its loss.
constexpr double kJpegWorthIt = 0.8;

// libjpeg requires that error_exit never returns, and its default ends the process. Throwing
// instead reaches the catch in encodeJpeg, which releases the compressor.
[[noreturn]] void jpegFailed(j_common_ptr) { throw std::runtime_error("encodeJpeg: libjpeg failed"); }
}  // namespace

std::vector<uint8_t> encodeJpeg(int w, int h, const std::vector<uint8_t>& rgba, int quality) {
  if (w <= 0 || h <= 0 || rgba.size() != static_cast<size_t>(w) * h * 4)
    throw std::runtime_error("encodeJpeg: bad picture size");
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  // jpeg_std_error fills in every handler, so error_exit is replaced after it; both precede
  // jpeg_create_compress, which may already report an error.
  c.err = jpeg_std_error(&err);
  err.error_exit = jpegFailed;
  // Null and zero make jpeg_mem_dest allocate the buffer itself; freeing it is left to the caller.
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
  std::vector<uint8_t> out;
  try {
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &mem, &memSize);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, and would overwrite quality and optimize_coding if
    // called after them.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    c.optimize_coding = TRUE;
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(w) * 3);
    while (c.next_scanline < c.image_height) {
      const uint8_t* src = &rgba[static_cast<size_t>(c.next_scanline) * w * 4];
      // Drops alpha: pixel 2 copies bytes 8 to 10 of the source row to 6 to 8.
      for (int x = 0; x < w; ++x) std::copy(src + x * 4, src + x * 4 + 3, row.begin() + x * 3);
      JSAMPROW rows[1] = {row.data()};
      jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    out.assign(mem, mem + memSize);
  } catch (...) {
    jpeg_destroy_compress(&c);
    std::free(mem);
    throw;
  }
  jpeg_destroy_compress(&c);
  std::free(mem);
  return out;
}

// Works in place from the top down, so the row above is already adjusted and a colour can carry
// down many rows. Alpha is never changed.
void keepOnlyVisibleColour(int w, int h, std::vector<uint8_t>& rgba) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      const int a = p[3];
      if (a == 255) continue;
      const uint8_t* up = y > 0 ? p - static_cast<size_t>(w) * 4 : nullptr;
      for (int c = 0; c < 3; ++c) {
        if (a == 0) {
          p[c] = up ? up[c] : 0;
          continue;
        }
        // Every value whose premultiplied form rounds as this one's: the interval [lo, hi].
        const int shown = (p[c] * a + 127) / 255;
        // With alpha 100 and value 50, shown is 5127 / 255 = 20, and 50 to 52 all give 20. A 60
        // above therefore yields 52, a 10 yields 50.
        int lo = p[c], hi = p[c];
        while (lo > 0 && ((lo - 1) * a + 127) / 255 == shown) --lo;
        while (hi < 255 && ((hi + 1) * a + 127) / 255 == shown) ++hi;
        const int want = up ? up[c] : p[c];
        p[c] = static_cast<uint8_t>(std::clamp(want, lo, hi));
      }
    }
  }
}

std::vector<uint8_t> encodeWebPicture(const Image& img) {
  std::vector<uint8_t> rgba = img.toRgba8();
  std::vector<uint8_t> png = encodePng(img.width(), img.height(), rgba);
  bool opaque = true;
  for (size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
  if (!opaque) {
    // Overwrites rgba, so the untouched PNG had to be encoded first; on equal sizes that one is
    // kept.
    keepOnlyVisibleColour(img.width(), img.height(), rgba);
    std::vector<uint8_t> lean = encodePng(img.width(), img.height(), rgba);
    return lean.size() < png.size() ? lean : png;
  }
  std::vector<uint8_t> jpeg = encodeJpeg(img.width(), img.height(), rgba, kWebJpegQuality);
  // Against a 1000-byte PNG, a JPEG of 799 bytes is chosen but one of 800 is not.
  return static_cast<double>(jpeg.size()) < static_cast<double>(png.size()) * kJpegWorthIt ? jpeg : png;
}

}  // namespace assetgen
