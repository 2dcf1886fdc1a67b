// The seam between the engine and the machine: drawing, textures, images, text, audio.
// The SDL backend talks to a window or an offscreen surface; the null backend draws nothing and
// records what was asked of it, for tests. Only backends include SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace eng {

using TextureId = std::uint32_t;  // 0 = no texture (untextured, solid colour)

// One vertex in output pixel space (origin top-left, y down), straight-alpha colour.
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

enum class BlendMode { Normal, Additive, None };

// RGBA pixels, 8 bits per channel, straight alpha, rows top to bottom.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

enum class ImageFormat { Png, Jpeg };

// An allocator whose new elements are left unset: storage that a decoder fills whole at once
// need not be cleared first.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// Texels in the layout textures are kept and uploaded in: 0xAARRGGBB words, straight alpha,
// rows top to bottom. Decoders write them straight into this storage, and the backend takes it
// over as it is: a sheet goes from its file to its texture with no conversion and no copy.
struct TexelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t, UnsetAllocator<std::uint32_t>> argb;
    bool opaque = false;  // every texel has alpha 255 (worked out by whoever wrote the texels)
};

// RGBA bytes (straight alpha, w*h*4 of them) as texels, with their opacity.
inline TexelImage texelsFromRgba(int width, int height, const std::uint8_t* rgba) {
    TexelImage out;
    out.width = width;
    out.height = height;
    if (width <= 0 || height <= 0 || !rgba) return out;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    out.argb.resize(count);
    std::uint32_t alpha = 0xFF000000u;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = rgba + i * 4;
        const std::uint32_t t = std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        alpha &= t;
        out.argb[i] = t;
    }
    out.opaque = alpha == 0xFF000000u;
    return out;
}

class Backend {
public:
    virtual ~Backend() = default;

    // Size in pixels of what the frame is drawn into (window or offscreen surface).
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;

    virtual TextureId createTexture(int width, int height, const std::uint8_t* rgba) = 0;
    // A texture made of the texels as they are: the backend takes their storage over.
    virtual TextureId adoptTexture(TexelImage&& texels) = 0;
    virtual void destroyTexture(TextureId texture) = 0;

    virtual void beginFrame(std::uint8_t r, std::uint8_t g, std::uint8_t b) = 0;
    // One call is one draw call. Indices address the vertices (triangles).
    virtual void drawGeometry(TextureId texture, BlendMode mode, const Vertex* vertices, int vertexCount,
                              const int* indices, int indexCount) = 0;
    virtual void endFrame() = 0;  // presents the frame
    // Whether the output still shows the last presented frame, untouched since (nothing drawn,
    // no target switched, the same surface): a frame that would draw exactly the same is then
    // presented again by repeatFrame, in place of beginFrame, drawing and endFrame.
    virtual bool holdsLastFrame() const { return false; }
    virtual void repeatFrame() {}
    // Pixels of the normal output outside this rectangle (origin top-left) stay as cleared: the
    // letterbox bars. Render targets are not clipped. A width or height of 0 or less: no clip.
    virtual void setFrameClip(int x, int y, int width, int height) { (void)x, (void)y, (void)width, (void)height; }

    // Off-screen targets (render-to-texture). 0 = the normal output.
    virtual TextureId createRenderTarget(int width, int height) = 0;
    virtual bool setRenderTarget(TextureId target) = 0;
    // Reads the pixels of the current target, upright.
    virtual bool readPixels(ImageData& out) = 0;

    virtual bool decodeImage(const std::vector<std::uint8_t>& bytes, ImageData& out, std::string& error) = 0;
    virtual bool saveImage(const ImageData& image, const std::string& path, ImageFormat format,
                           std::string& error) = 0;

    // Renders a line of text in white on transparent, with the font found for the family name.
    virtual bool renderText(const std::string& utf8, const std::string& fontName, float size, ImageData& out) = 0;

    // Audio: paths are absolute or found by the engine; formats are detected from the content.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual int playEffect(const std::string& path) = 0;  // 0 when it could not be played
    // The level of every effect, playing or to come (0 to 1); backends without sound ignore it.
    virtual void setEffectsVolume(float volume) { (void)volume; }
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

// The backend the engine uses. Set once by the host (or a test) before anything is drawn or played.
Backend* backend();
void setBackend(Backend* b);

}  // namespace eng
