// The texture cache: one texture per file name or key, decoded from PNG/JPEG through the backend
// or from our texture container, and kept until the cache is cleared.
#include "sprites/TextureCache.h"

#include "base/FileUtils.h"
#include "base/Log.h"
#include "sprites/Texture2D.h"
#include "sprites/TextureContainer.h"

namespace eng {

TextureCache& TextureCache::instance() {
    // Never destroyed: at process exit the backend may already be gone, and what the cache
    // holds must neither be released into it nor be reported as lost.
    static auto* cache = new TextureCache();
    return *cache;
}

Texture2D* TextureCache::loadImage(const std::string& file, std::string& error,
                                   const std::function<void(const TexelImage&)>& inspect) {
    if (Texture2D* known = getTextureForKey(file)) return known;
    std::vector<std::uint8_t> bytes;
    if (!FileUtils::instance().getData(file, bytes)) {
        error = "file not found";
        return nullptr;
    }
    // Sheets decode straight into the texels the backend keeps; PNG files through the backend.
    TexelImage texels;
    if (texture_container::looksLikeContainer(bytes)) {
        if (!texture_container::decodeTexels(bytes, texels, error)) return nullptr;
    } else {
        if (!backend()) {
            error = "no backend to decode images";
            return nullptr;
        }
        ImageData image;
        if (!backend()->decodeImage(bytes, image, error)) return nullptr;
        // An image without all its pixels makes no texture (refused below).
        const bool complete = image.width > 0 && image.height > 0 &&
                              image.rgba.size() >= std::size_t(image.width) * std::size_t(image.height) * 4;
        texels = texelsFromRgba(image.width, image.height, complete ? image.rgba.data() : nullptr);
    }
    std::vector<std::uint8_t>().swap(bytes);
    const int width = texels.width, height = texels.height;
    const bool whole = width > 0 && height > 0 && texels.argb.size() >= std::size_t(width) * std::size_t(height);
    // Seen before the texture takes the texels over.
    if (whole && inspect) inspect(texels);
    Texture2D* texture = whole ? Texture2D::createWithTexels(std::move(texels)) : nullptr;
    if (!texture) {
        error = "the backend refused a " + std::to_string(width) + "x" + std::to_string(height) + " texture";
        return nullptr;
    }
    texture->retain();
    m_textures[file] = texture;
    if (m_loadObserver) m_loadObserver(file);
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    std::string error;
    Texture2D* texture = loadImage(file, error);
    if (!texture) logOnce("TextureCache: cannot load image '%s': %s", file.c_str(), error.c_str());
    return texture;
}

Texture2D* TextureCache::addImage(const ImageData& image, const std::string& key) {
    if (Texture2D* known = getTextureForKey(key)) return known;
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) {
        logOnce("TextureCache: cannot make a texture for key '%s'", key.c_str());
        return nullptr;
    }
    texture->retain();
    m_textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = m_textures.find(key);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = m_textures.find(key);
    if (it == m_textures.end()) return;
    it->second->release();
    m_textures.erase(it);
}

void TextureCache::removeAllTextures() {
    for (auto& [key, texture] : m_textures) texture->release();
    m_textures.clear();
}

}  // namespace eng
