// Fuzz target "sheet": a frame-list plist loaded into the sprite-frame cache, with the textures
// the seeds name. Every frame the cache accepts must be a finite rectangle inside its texture.
#include <string>

#include "FuzzSandbox.h"
#include "FuzzTargets.h"
#include "base/Plist.h"
#include "base/Value.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/Texture2D.h"

#include <cmath>

namespace fuzzing {

int fuzzFrameSheet(const std::uint8_t* data, std::size_t size) {
    FuzzSandbox& sandbox = FuzzSandbox::instance();
    FuzzSandbox::Input input;
    sandbox.put("input.plist", data, size);
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    if (!cache.addSpriteFramesWithFile("input.plist")) return 0;
    // The frames' names come from the file itself.
    eng::Value root;
    std::string error;
    if (!eng::parsePlist(std::string(reinterpret_cast<const char*>(data), size), root, error))
        invariantBroken("sheet", "the cache accepted a file the plist reader refuses");
    const auto frames = root.asMap().find("frames");
    if (frames == root.asMap().end()) invariantBroken("sheet", "the cache accepted a sheet without frames");
    for (const auto& [name, entry] : frames->second.asMap()) {
        if (!cache.hasFrame(name)) continue;  // lies outside its texture: skipped and logged
        const eng::SpriteFrame* frame = cache.getSpriteFrameByName(name);
        const eng::Rect& r = frame->getRect();
        const eng::Texture2D* texture = frame->getTexture();
        if (!std::isfinite(r.origin.x) || !std::isfinite(r.origin.y) || !(r.size.width > 0) ||
            !(r.size.height > 0) || r.origin.x < 0 || r.origin.y < 0 ||
            r.getMaxX() > float(texture->getPixelsWide()) || r.getMaxY() > float(texture->getPixelsHigh()))
            invariantBroken("sheet", "the cache accepted a frame that is not a rectangle inside its texture");
    }
    return 0;
}

}  // namespace fuzzing
