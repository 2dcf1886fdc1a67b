// Textures by file name (or a caller-chosen key), loaded once and shared. Plain images (PNG) and
// texture containers (*.pvr.ccz) alike; a missing or bad file is logged once, naming it.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "backend/Backend.h"

namespace eng {

class Texture2D;

class TextureCache {
public:
    static TextureCache& instance();

    // nullptr when the file is missing or cannot be decoded.
    Texture2D* addImage(const std::string& file);
    // As addImage, but logs nothing: the reason of a failure goes to 'error' (callers that name
    // the file in their own, single log line use it).
    // 'inspect' sees the pixels of a file decoded now (not those of a texture already cached).
    Texture2D* loadImage(const std::string& file, std::string& error,
                         const std::function<void(const ImageData&)>& inspect = {});
    // Stores a texture made from pixels under a key (returns the existing one for a known key).
    Texture2D* addImage(const ImageData& image, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();

private:
    std::map<std::string, Texture2D*> m_textures;
};

}  // namespace eng
