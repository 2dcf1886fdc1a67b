// Writer of the enciphered sheet-texture container ("*.pvr.ccz"): a 28-byte header, then the
// zlib stream of the raw RGBA pixels, zero-padded to whole words and enciphered with XXTEA.
#pragma once
#include <cstdint>
#include <vector>

namespace assetgen {

// The build's sheet key, compiled in from the cache setting.
const uint32_t* sheetKey();

std::vector<uint8_t> encodeTextureContainer(int w, int h, const std::vector<uint8_t>& rgba,
                                            const uint32_t key[4]);

}  // namespace assetgen
