// Frame-list plists into named sprite frames. A bad sheet is reported in one log line that names
// the plist (and the texture when that is what failed); what loaded before stays usable.
#include "sprites/SpriteFrameCache.h"

#include <cmath>

#include <vector>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Plist.h"
#include "sprites/SpriteFrame.h"
#include "sprites/Texture2D.h"
#include "sprites/TextureCache.h"

namespace eng {

SpriteFrameCache& SpriteFrameCache::instance() {
    // Never destroyed: at process exit the backend may already be gone, and what the cache
    // holds must neither be released into it nor be reported as lost.
    static auto* cache = new SpriteFrameCache();
    return *cache;
}

namespace {

struct ParsedFrame {
    std::string name;
    Rect rect;
};

// Whether every texel the rectangle touches has alpha 255 (false for one outside the image).
bool rectIsOpaque(const TexelImage& image, const Rect& r) {
    // Checked in float first: a damaged sheet's rectangle may not fit an int.
    if (!(r.getMinX() >= 0 && r.getMinY() >= 0 && r.getMaxX() <= float(image.width) && r.getMaxY() <= float(image.height)))
        return false;
    const int x0 = int(std::floor(r.getMinX())), y0 = int(std::floor(r.getMinY()));
    const int x1 = int(std::ceil(r.getMaxX())), y1 = int(std::ceil(r.getMaxY()));
    if (x0 < 0 || y0 < 0 || x1 > image.width || y1 > image.height || x0 >= x1 || y0 >= y1) return false;
    // Row by row, each row's texels ANDed together: a loop the compiler can run many texels wide.
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* row = image.argb.data() + std::size_t(y) * std::size_t(image.width) + std::size_t(x0);
        std::uint32_t all = 0xFFFFFFFFu;
        for (int x = 0; x < x1 - x0; ++x) all &= row[x];
        if ((all >> 24) != 255) return false;
    }
    return true;
}

// Reads the "frames" dictionary; false with a reason when an entry is malformed.
bool parseFrames(const ValueMap& root, std::vector<ParsedFrame>& out, std::string& error) {
    auto it = root.find("frames");
    if (it == root.end() || it->second.getType() != Value::Type::Dict) {
        error = "no \"frames\" dictionary";
        return false;
    }
    for (const auto& [name, entry] : it->second.asMap()) {
        const ValueMap& fm = entry.asMap();
        auto f = fm.find("frame");
        ParsedFrame pf{name, Rect()};
        // NaN compares false with everything: the rectangle must be proven sane, not merely not bad.
        const Rect& r = pf.rect;
        const bool sane = f != fm.end() && parseRectString(f->second.asString(), pf.rect) &&
                          std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
                          std::isfinite(r.size.height) && r.origin.x >= 0 && r.origin.y >= 0 && r.size.width > 0 &&
                          r.size.height > 0;
        if (!sane) {
            error = "frame '" + name + "' has no valid \"frame\" rectangle";
            return false;
        }
        auto rot = fm.find("rotated");
        if (rot != fm.end() && rot->second.asBool()) {
            error = "frame '" + name + "' is rotated (only upright frames are supported)";
            return false;
        }
        out.push_back(pf);
    }
    if (out.empty()) {
        error = "the \"frames\" dictionary is empty";
        return false;
    }
    return true;
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (m_loadedFiles.count(plist)) return true;
    ValueMap root;
    if (!loadPlistDictionary(plist, root)) return false;  // logged by the reader, naming the file
    auto meta = root.find("metadata");
    std::string textureName;
    if (meta != root.end()) {
        const ValueMap& mm = meta->second.asMap();
        auto t = mm.find("textureFileName");
        if (t != mm.end()) textureName = t->second.asString();
    }
    if (textureName.empty()) {
        logOnce("SpriteFrameCache: '%s' is malformed: no metadata/textureFileName", plist.c_str());
        return false;
    }
    return loadSheet(plist, root, FileUtils::directoryOf(plist) + textureName);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    if (m_loadedFiles.count(plist)) return true;
    ValueMap root;
    if (!loadPlistDictionary(plist, root)) return false;
    return loadSheet(plist, root, textureFile);
}

bool SpriteFrameCache::loadSheet(const std::string& plist, const ValueMap& root, const std::string& textureFile) {
    std::vector<ParsedFrame> frames;
    std::string error;
    if (!parseFrames(root, frames, error)) {
        logOnce("SpriteFrameCache: '%s' is malformed: %s", plist.c_str(), error.c_str());
        return false;
    }
    // Which frames are opaque is read from the pixels while they are at hand: those frames are
    // then drawn without blending, and what they cover is not drawn at all.
    std::vector<bool> opaque(frames.size(), false);
    // Every frame of an opaque texture is opaque: no need to look.
    auto findOpaque = [&](const TexelImage& image) {
        if (image.opaque) return;
        for (std::size_t i = 0; i < frames.size(); ++i) opaque[i] = rectIsOpaque(image, frames[i].rect);
    };
    Texture2D* texture = TextureCache::instance().loadImage(textureFile, error, findOpaque);
    if (!texture) {
        logOnce("SpriteFrameCache: '%s' cannot load its texture '%s': %s", plist.c_str(), textureFile.c_str(),
                error.c_str());
        return false;
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const ParsedFrame& pf = frames[i];
        const Rect& r = pf.rect;
        if (r.getMaxX() > float(texture->getPixelsWide()) || r.getMaxY() > float(texture->getPixelsHigh())) {
            logOnce("SpriteFrameCache: '%s': frame '%s' lies outside its %dx%d texture '%s'", plist.c_str(),
                    pf.name.c_str(), texture->getPixelsWide(), texture->getPixelsHigh(), textureFile.c_str());
            continue;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, r);
        frame->setOpaque(opaque[i] || texture->isOpaque());
        frame->retain();
        auto it = m_frames.find(pf.name);
        if (it != m_frames.end()) {
            it->second->release();
            it->second = frame;
        } else {
            m_frames[pf.name] = frame;
        }
    }
    m_loadedFiles.insert(plist);
    return true;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) {
        logOnce("SpriteFrameCache: unknown frame '%s'", name.c_str());
        return nullptr;
    }
    return it->second;
}

bool SpriteFrameCache::hasFrame(const std::string& name) const { return m_frames.count(name) != 0; }

void SpriteFrameCache::removeAll() {
    for (auto& [name, frame] : m_frames) frame->release();
    m_frames.clear();
    m_loadedFiles.clear();
}

}  // namespace eng
