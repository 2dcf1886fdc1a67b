// Digit labels from a character map (a row of equal cells, see FORMATS.md).
#pragma once

#include <string>

#include "scene/Node.h"

namespace eng {

class Texture2D;

class LabelAtlas : public Node {
public:
    // nullptr (logged once) when the map or its image is missing.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile);
    ~LabelAtlas() override;
    bool initWithString(const std::string& text, const std::string& charMapFile);

    // Characters outside the map draw nothing but keep their cell.
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    void draw(const AffineTransform& nodeToWorld, std::uint8_t opacity) override;

private:
    LabelAtlas() = default;
    std::string m_text;
    Texture2D* m_texture = nullptr;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    int m_firstChar = 48;
};

}  // namespace eng
