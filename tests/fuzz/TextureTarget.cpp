// Fuzz target "texture": the "*.pvr.ccz" container decoder, directly and through the texture
// cache as a sheet loads it. A decoded image must hold exactly its stated pixels.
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
    if (eng::texture_container::decode(bytes, image, error)) {
        if (image.width <= 0 || image.height <= 0 ||
            image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
            invariantBroken("texture", "a decoded image does not hold its stated pixels");
    } else if (error.empty()) {
        invariantBroken("texture", "a refused container gave no reason");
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
