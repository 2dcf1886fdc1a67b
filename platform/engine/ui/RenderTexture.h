// Render-to-texture: draw nodes into an off-screen target of design size, read it back upright,
// save it as an image file. Works while the director is paused.
#pragma once

#include <string>

#include "backend/Backend.h"
#include "scene/Node.h"

namespace eng {

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    bool initWithSize(int width, int height);

    void begin();
    // Draws a node (and its subtree) as it would appear on screen, into the target.
    void drawNode(Node* node);
    void end();
    // The target's pixels, upright; false when reading back failed.
    bool readImage(ImageData& out) const;
    // PNG or JPEG by extension (JPEG stored as RGB).
    bool saveToFile(const std::string& path) const;

private:
    RenderTexture() = default;
    TextureId m_target = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_drawing = false;
};

}  // namespace eng
