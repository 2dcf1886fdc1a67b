// Our compressed, enciphered texture container ("*.pvr.ccz"): header, zlib stream, XXTEA under
// the 128-bit sheet key. The key is set once at launch, part by part, before any sheet loads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/Backend.h"

namespace eng {

namespace texture_container {

void setKeyPart(int index, std::uint32_t value);
// While on, decodeTexels() keeps what each container decoded to and answers the same bytes under the
// same key with a copy of those pixels: the test programs clear the engine before every test and
// load the same sheets again. Off by default (the game loads each sheet once); turning it off or
// changing the key forgets what was kept.
void keepDecoded(bool keep);
// Decodes a container into RGBA bytes. On failure returns false with a reason ("wrong key or
// damaged data", ...).
bool decode(const std::vector<std::uint8_t>& bytes, ImageData& out, std::string& error);
// The pixels as the file holds them (R, G, B, A bytes) into storage left unset until written: all
// that decoding a container takes (the startup benchmark's floor).
using RawPixels = std::vector<std::uint8_t, UnsetAllocator<std::uint8_t>>;
bool decodeRaw(const std::vector<std::uint8_t>& bytes, int& width, int& height, RawPixels& out, std::string& error);
// The same, straight into texels in the layout textures keep (what the texture cache uploads),
// with their opacity. The same checks and reasons.
bool decodeTexels(const std::vector<std::uint8_t>& bytes, TexelImage& out, std::string& error);
// Encodes (used by tests; the asset generator has its own writer of the same format).
std::vector<std::uint8_t> encode(const ImageData& image, const std::uint32_t key[4]);
bool looksLikeContainer(const std::vector<std::uint8_t>& bytes);

}  // namespace texture_container

}  // namespace eng
