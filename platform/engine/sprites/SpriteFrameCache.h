// Sprite frames by name, loaded from frame-list plists. Loading a sheet twice is harmless.
#pragma once

#include <map>
#include <set>
#include <string>

#include "base/Value.h"

namespace eng {

class SpriteFrame;

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // The texture named inside the plist (relative to the plist's folder). False (logged once,
    // naming the file) when the plist or its texture is missing or malformed.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // nullptr (logged once) for an unknown name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasFrame(const std::string& name) const;
    void removeAll();

private:
    bool loadSheet(const std::string& plist, const ValueMap& root, const std::string& textureFile);

    std::map<std::string, SpriteFrame*> m_frames;
    std::set<std::string> m_loadedFiles;
};

}  // namespace eng
