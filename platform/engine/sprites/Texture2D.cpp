// Texture2D: uploads decoded pixels to the current backend (or hands it texels it keeps as they
// are) and frees them there on release.
#include "sprites/Texture2D.h"

namespace eng {

Texture2D* Texture2D::createWithImage(const ImageData& image) {
    Backend* b = backend();
    // Multiplying as size_t avoids int overflow; a 2x2 image needs 16 bytes, and a shorter buffer
    // is turned away before the backend reads from it.
    if (!b || image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4)
        return nullptr;
    const TextureId id = b->createTexture(image.width, image.height, image.rgba.data());
    if (id == 0) return nullptr;
    auto* t = new Texture2D();
    t->m_id = id;
    t->m_width = image.width;
    t->m_height = image.height;
    t->m_opaque = true;
    const std::size_t count = std::size_t(image.width) * std::size_t(image.height);
    // Alpha is each pixel's fourth byte, so pixel 2 is tested at byte 11; the first value other
    // than 255 clears the flag and ends the loop.
    for (std::size_t i = 0; i < count && t->m_opaque; ++i) t->m_opaque = image.rgba[i * 4 + 3] == 255;
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createWithTexels(TexelImage&& texels) {
    Backend* b = backend();
    const int width = texels.width, height = texels.height;
    if (!b || width <= 0 || height <= 0 || texels.argb.size() < std::size_t(width) * std::size_t(height)) return nullptr;
    // Read before the move below, after which texels may no longer hold its values.
    const bool opaque = texels.opaque;
    const TextureId id = b->adoptTexture(std::move(texels));
    if (id == 0) return nullptr;
    auto* t = new Texture2D();
    t->m_id = id;
    t->m_width = width;
    t->m_height = height;
    t->m_opaque = opaque;
    t->autorelease();
    return t;
}

Texture2D::~Texture2D() {
    // The backend is looked up afresh, as it may be gone when the last reference is released.
    if (m_id != 0 && backend()) backend()->destroyTexture(m_id);
}

}  // namespace eng
