// XXTEA (corrected block TEA) over little-endian 32-bit words, used to encipher sheet textures.
// The engine deciphers with the same key; see the texture container writer.
#pragma once
#include <cstdint>
#include <vector>

namespace assetgen {

void xxteaEncrypt(std::vector<uint32_t>& words, const uint32_t key[4]);
void xxteaDecrypt(std::vector<uint32_t>& words, const uint32_t key[4]);

}  // namespace assetgen
