// Fuzz target "texture": the "*.pvr.ccz" container decoder, directly and through the texture
// cache as a sheet loads it. A decoded image must hold exactly its stated pixels, and the texel
// decoder must agree with the RGBA one.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSandbox.h"
#include "FuzzTargets.h"
#include "sprites/Texture2D.h"
#include "sprites/TextureCache.h"
#include "sprites/TextureContainer.h"

namespace fuzzing {

int fuzzTextureContainer(const std::uint8_t* data, std::size_t size) {
    FuzzSandbox& sandbox = FuzzSandbox::instance();
    FuzzSandbox::Input input;
    const std::vector<std::uint8_t> bytes(data, data + size);
    eng::ImageData image;
    std::string error;
    const bool decoded = eng::texture_container::decode(bytes, image, error);
    if (decoded) {
        if (image.width <= 0 || image.height <= 0 ||
            image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
            invariantBroken("texture", "a decoded image does not hold its stated pixels");
    } else if (error.empty()) {
        invariantBroken("texture", "a refused container gave no reason");
    }
    // The texture cache's decoder (straight into texels, in pieces) takes and refuses the same
    // containers, and gives the same pixels.
    eng::TexelImage texels;
    std::string texelError;
    if (eng::texture_container::decodeTexels(bytes, texels, texelError) != decoded)
        invariantBroken("texture", "the RGBA and the texel decoders disagree on a container");
    if (decoded) {
        bool same = texels.width == image.width && texels.height == image.height &&
                    texels.argb.size() * 4 == image.rgba.size();
        bool opaque = true;
        for (std::size_t i = 0; same && i < texels.argb.size(); ++i) {
            const std::uint8_t* p = &image.rgba[i * 4];
            same = texels.argb[i] == (std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
            opaque = opaque && p[3] == 255;
        }
        if (!same || texels.opaque != opaque)
            invariantBroken("texture", "the texel decoder gives other pixels than the RGBA decoder");
    } else if (texelError.empty()) {
        invariantBroken("texture", "the texel decoder refused a container without a reason");
    }
    // Other files go to the backend's image decoder, which the null backend only pretends to be.
    if (!eng::texture_container::looksLikeContainer(bytes)) return 0;
    const std::string path = sandbox.put("input.pvr.ccz", data, size);
    eng::Texture2D* texture = eng::TextureCache::instance().loadImage(path, error);
    if (texture && (texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0))
        invariantBroken("texture", "the cache made a texture without pixels");
    return 0;
}

}  // namespace fuzzing
