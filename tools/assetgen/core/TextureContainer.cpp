// Header layout (little-endian): magic "ZLVT", version 1, flags (bit 0 enciphered), width, height,
// zlib length, payload length, CRC-32 of the raw pixels; then the payload.
#include "core/TextureContainer.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

#include "core/Xxtea.h"

#ifndef ZELVANE_SHEET_KEY_PARTS
#error "ZELVANE_SHEET_KEY_PARTS must be defined by the build"
#endif

namespace assetgen {

namespace {
// Packs raw RGBA pixels into a container held in memory. encodeTextureContainer() compresses them,
// pads the stream, enciphers it as 32-bit words and puts the header in front, with putLe() writing
// the numbers lowest byte first.
void putLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
}  // namespace

const uint32_t* sheetKey() {
  // The macro must expand to a comma-separated list that fits four words; being static, the array
  // outlives each call.
  static const uint32_t key[4] = {ZELVANE_SHEET_KEY_PARTS};
  return key;
}

std::vector<uint8_t> encodeTextureContainer(int w, int h, const std::vector<uint8_t>& rgba,
                                            const uint32_t key[4]) {
  if (w <= 0 || h <= 0 || rgba.size() != static_cast<size_t>(w) * h * 4)
    throw std::runtime_error("encodeTextureContainer: bad picture size");
  uLongf zlen = compressBound(static_cast<uLong>(rgba.size()));
  std::vector<uint8_t> z(zlen);
  if (compress2(z.data(), &zlen, rgba.data(), static_cast<uLong>(rgba.size()), 6) != Z_OK)
    throw std::runtime_error("encodeTextureContainer: zlib failed");
  z.resize(zlen);
  // Rounds up to whole words, with two words as the minimum XXTEA works on: 13 bytes become 16.
  size_t payload = std::max<size_t>(8, (zlen + 3) / 4 * 4);
  z.resize(payload, 0);

  std::vector<uint32_t> words(payload / 4);
  // Lowest byte first whatever the host's order: 1, 2, 3, 4 gives 0x04030201.
  for (size_t i = 0; i < words.size(); ++i)
    words[i] = z[i * 4] | (z[i * 4 + 1] << 8) | (z[i * 4 + 2] << 16) |
               (static_cast<uint32_t>(z[i * 4 + 3]) << 24);
  xxteaEncrypt(words, key);

  std::vector<uint8_t> out = {'Z', 'L', 'V', 'T'};
  putLe(out, 1, 2);
  putLe(out, 1, 2);
  putLe(out, static_cast<uint32_t>(w), 4);
  putLe(out, static_cast<uint32_t>(h), 4);
  // The unpadded length lets a reader tell the zlib stream from the padding counted in the payload
  // length.
  putLe(out, static_cast<uint32_t>(zlen), 4);
  putLe(out, static_cast<uint32_t>(payload), 4);
  putLe(out, static_cast<uint32_t>(crc32(0L, rgba.data(), static_cast<uInt>(rgba.size()))), 4);
  for (uint32_t v : words) putLe(out, v, 4);
  return out;
}

}  // namespace assetgen
