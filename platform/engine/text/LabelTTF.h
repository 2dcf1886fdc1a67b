// A line of text in a system font, drawn as a sprite of the rendered text. Fonts are found by
// family name ("Helvetica", "Georgia-Bold" = family and style) through the backend.
#pragma once

#include <string>

#include "scene/Sprite.h"

namespace eng {

class LabelTTF : public Sprite {
public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    ~LabelTTF() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize);

    // Re-renders; keeps a fixed drawn area if one was set with setTextureRect.
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    const std::string& getFontName() const { return m_fontName; }
    float getFontSize() const { return m_fontSize; }
    // Fixes the drawn area (texture pixels from the text's top-left); the content size becomes the
    // area's size, and parts beyond the rendered text are transparent.
    void setTextureRect(const Rect& rect) override;

private:
    LabelTTF() = default;
    void render();

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 12;
    Texture2D* m_ownTexture = nullptr;
    bool m_fixedArea = false;
    Rect m_fixedRect;
};

}  // namespace eng
