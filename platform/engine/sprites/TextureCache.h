// Textures by file name (or a caller-chosen key), loaded once and shared. Plain images (PNG) and
// texture containers (*.pvr.ccz) alike; a missing or bad file is logged once, naming it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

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
    // 'inspect' sees the texels of a file decoded now (not those of a texture already cached).
    Texture2D* loadImage(const std::string& file, std::string& error,
                         const std::function<void(const TexelImage&)>& inspect = {});
    // Stores a texture made from pixels under a key (returns the existing one for a known key).
    Texture2D* addImage(const ImageData& image, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Told the name of every image file read and made a texture (benchmarks list what a run loads).
    void setLoadObserver(std::function<void(const std::string& file)> observer) { m_loadObserver = std::move(observer); }

private:
    std::map<std::string, Texture2D*> m_textures;
    std::function<void(const std::string&)> m_loadObserver;
};

}  // namespace eng
