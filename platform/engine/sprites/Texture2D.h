// A texture: pixels uploaded to the backend, with their size. Created by the texture cache.
// No CPU copy of the pixels is kept: the backend holds them, and textures are most of the memory.
#pragma once

#include "backend/Backend.h"
#include "base/Ref.h"
#include "math/Geometry.h"

namespace eng {

class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(const ImageData& image);
    // Takes the texels over (the backend keeps their storage); their opacity is taken as given.
    static Texture2D* createWithTexels(TexelImage&& texels);
    ~Texture2D() override;

    TextureId getId() const { return m_id; }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return Size(float(m_width), float(m_height)); }
    // Every pixel has alpha 255: drawn at full opacity it needs no blending.
    bool isOpaque() const { return m_opaque; }

private:
    Texture2D() = default;
    TextureId m_id = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_opaque = false;
};

}  // namespace eng
