// Independent readers for the generator's binary outputs, written from the format notes:
// PNG (chunks, CRCs, inflate, the five row filters) and the enciphered texture container.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen_test {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA
};

std::vector<uint8_t> readFile(const std::string& path);
// Throws std::runtime_error with the reason on any malformed input.
Picture decodePng(const std::vector<uint8_t>& file);
// Deciphers with `key`; throws on bad magic, zlib failure or CRC mismatch.
Picture decodeContainer(const std::vector<uint8_t>& file, const uint32_t key[4]);
// Either kind, chosen by the magic bytes.
Picture decodePicture(const std::string& path, const uint32_t key[4]);

}  // namespace assetgen_test
