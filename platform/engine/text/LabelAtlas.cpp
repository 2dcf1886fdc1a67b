// LabelAtlas: one quad per character from a character map's cells (a row of equal cells).
#include "text/LabelAtlas.h"

#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Plist.h"
#include "render/Renderer.h"
#include "sprites/Texture2D.h"
#include "sprites/TextureCache.h"

namespace eng {

namespace {
constexpr int kMaxItemSize = 4096;
}  // namespace

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile) {
    auto* label = new LabelAtlas();
    // A failed label is deleted directly, as it has not been handed to the autorelease pool yet.
    if (!label->initWithString(text, charMapFile)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelAtlas::~LabelAtlas() {
    if (m_texture) m_texture->release();
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile) {
    if (!Node::init()) return false;
    ValueMap map;
    if (!loadPlistDictionary(charMapFile, map)) return false;  // logged by the reader
    auto get = [&](const char* key) { auto it = map.find(key); return it == map.end() ? Value() : it->second; };
    const std::string image = get("textureFilename").asString();
    m_itemWidth = get("itemWidth").asInt();
    m_itemHeight = get("itemHeight").asInt();
    // Without an entry the map starts at 48, the character '0' in ASCII.
    m_firstChar = map.count("firstChar") ? get("firstChar").asInt() : 48;
    if (image.empty() || m_itemWidth <= 0 || m_itemHeight <= 0) {
        logOnce("LabelAtlas: '%s' is malformed: needs textureFilename, itemWidth and itemHeight", charMapFile.c_str());
        return false;
    }
    // Characters are bytes and a cell is a part of one texture: anything else is a damaged map.
    if (m_firstChar < 0 || m_firstChar > 255 || m_itemWidth > kMaxItemSize || m_itemHeight > kMaxItemSize) {
        logOnce("LabelAtlas: '%s' is malformed: firstChar must be 0 to 255 and items at most %d pixels",
                charMapFile.c_str(), kMaxItemSize);
        return false;
    }
    std::string error;
    // The image name is relative to the character map's folder.
    const std::string imagePath = FileUtils::directoryOf(charMapFile) + image;
    m_texture = TextureCache::instance().loadImage(imagePath, error);
    if (!m_texture) {
        logOnce("LabelAtlas: '%s' cannot load its image '%s': %s", charMapFile.c_str(), imagePath.c_str(),
                error.c_str());
        return false;
    }
    // The label holds its own reference, released in the destructor, so the texture outlives its
    // removal from the cache.
    m_texture->retain();
    // Must follow the reading of the item size, from which setString computes the content size.
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    m_text = text;
    // Every byte counts, even one without a cell: "120" with 16-pixel items is 48 wide.
    setContentSize(Size(float(m_itemWidth) * float(m_text.size()), float(m_itemHeight)));
}

void LabelAtlas::draw(const AffineTransform& nodeToWorld, std::uint8_t opacity) {
    if (!m_texture || m_text.empty()) return;
    // Only whole cells count; a leftover strip at the right or bottom edge is ignored. The
    // divisors are positive because initWithString sets m_texture only after checking the item
    // size.
    const int columns = m_texture->getPixelsWide() / m_itemWidth;
    const int rows = m_texture->getPixelsHigh() / m_itemHeight;
    if (columns <= 0 || rows <= 0) return;
    const float tw = float(m_texture->getPixelsWide()), th = float(m_texture->getPixelsHigh());
    const float w = float(m_itemWidth), h = float(m_itemHeight);
    const Color4B color(m_color.r, m_color.g, m_color.b, opacity);
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        // The cast keeps bytes above 127 from turning negative. With m_firstChar 48, '5' (53)
        // gives cell 5.
        const int cell = int(static_cast<unsigned char>(m_text[i])) - m_firstChar;
        if (cell < 0 || cell >= columns * rows) continue;  // keeps its place, draws nothing
        const float x = w * float(i);
        // Cells are numbered row by row. With 16-pixel-wide items in a texture 160 wide there are
        // 10 columns, so cell 13 is column 3 of row 1 and u runs from 0.3 to 0.4.
        const float u0 = float(cell % columns) * w / tw, u1 = u0 + w / tw;
        const float v0 = float(cell / columns) * h / th, v1 = v0 + h / th;
        // The corners go row by row, not round the outline, and are transformed here, so addQuad
        // receives world positions.
        const Vec2 corners[4] = {nodeToWorld.apply(Vec2(x, 0)), nodeToWorld.apply(Vec2(x + w, 0)),
                                 nodeToWorld.apply(Vec2(x, h)), nodeToWorld.apply(Vec2(x + w, h))};
        Renderer::instance().addQuad(m_texture, BlendFunc(), corners, u0, v0, u1, v1, color);
    }
}

}  // namespace eng
