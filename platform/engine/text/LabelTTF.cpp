// LabelTTF: renders its text through the backend into a texture of its own and shows it as a
// sprite. A fixed drawn area survives text changes; the texture is padded to cover it.
#include "text/LabelTTF.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Log.h"
#include "sprites/Texture2D.h"

namespace eng {

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelTTF::~LabelTTF() = default;  // the texture is held (and released) by the sprite part

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Sprite::init()) return false;
    m_fixedArea = false;  // the sprite's own init set an empty rectangle through our override
    m_text = text;
    m_fontName = fontName;
    m_fontSize = fontSize;
    render();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    render();
}

void LabelTTF::setTextureRect(const Rect& rect) {
    m_fixedArea = true;
    m_fixedRect = rect;
    render();
}

void LabelTTF::render() {
    ImageData text;
    bool ok = false;
    if (!m_text.empty() && backend()) {
        ok = backend()->renderText(m_text, m_fontName, m_fontSize, text);
        if (!ok) logOnce("LabelTTF: cannot render text in font '%s'", m_fontName.c_str());
    }
    const int textW = ok ? text.width : 0, textH = ok ? text.height : 0;
    int w = textW, h = textH;
    if (m_fixedArea) {
        w = std::max(w, int(std::ceil(m_fixedRect.getMaxX())));
        h = std::max(h, int(std::ceil(m_fixedRect.getMaxY())));
    }
    Texture2D* texture = nullptr;
    if (w > 0 && h > 0) {
        ImageData padded;
        padded.width = w;
        padded.height = h;
        padded.rgba.assign(std::size_t(w) * std::size_t(h) * 4, 0);
        for (int y = 0; y < textH; ++y)
            std::memcpy(&padded.rgba[std::size_t(y) * w * 4], &text.rgba[std::size_t(y) * textW * 4],
                        std::size_t(textW) * 4);
        texture = Texture2D::createWithImage(padded);
    }
    setTexture(texture);
    m_ownTexture = texture;
    Sprite::setTextureRect(m_fixedArea ? m_fixedRect : Rect(0, 0, float(textW), float(textH)));
}

}  // namespace eng
