// The SDL2 backend: SDL_Renderer with SDL_RenderGeometry into a window (accelerated or software)
// or, for the headless host, into an offscreen software surface; SDL2_image for PNG/JPEG,
// SDL2_ttf with fontconfig for system fonts, SDL2_mixer for music and effects.
#pragma once

#include <memory>
#include <string>

#include "backend/Backend.h"

namespace eng {

struct SdlBackendOptions {
    int width = 1280;
    int height = 720;
    bool headless = false;     // offscreen software surface, no window, no audio device needed
    bool fullscreen = false;
    bool software = false;     // software renderer in a window
    // Keeps an accelerated renderer whose GL driver draws in software (llvmpipe and the like);
    // otherwise the software renderer, far cheaper there, is taken instead.
    bool softwareGl = false;
    bool audio = true;
    // Software renderer: SDL's own blitters draw the frame instead of the backend's rasteriser
    // (slower; kept so that tests can hold the two pictures side by side).
    bool sdlBlitters = false;
    std::string title = "Zelvane";
    int windowX = -1, windowY = -1;  // -1 = centred
};

// Whether a GL driver, by the renderer name it gives, draws in software.
bool isSoftwareGlRenderer(const std::string& glRenderer);

class SdlBackend : public Backend {
public:
    // nullptr with a reason when SDL cannot start (no display, ...).
    static std::unique_ptr<SdlBackend> create(const SdlBackendOptions& options, std::string& error);
    ~SdlBackend() override;

    // Window queries and control for the desktop host (no-ops when headless).
    void* sdlWindow() const;
    bool isFullscreen() const;
    void setFullscreen(bool on);
    void windowGeometry(int& x, int& y, int& w, int& h) const;
    // Moves and sizes the window (not in fullscreen): the place from before fullscreen.
    void setWindowGeometry(int x, int y, int w, int h);
    // The first display's usable area (without panels and docks); false without a display.
    static bool displayUsableBounds(int& x, int& y, int& w, int& h);
    // Re-reads the drawable size after a resize; true when it changed. The output size is in real
    // pixels (larger than the window size on high-DPI screens): the host gives it to the View as
    // the frame size and scales mouse positions by output size / window size.
    bool refreshOutputSize();
    // Integer scaling: the design picture is scaled by whole factors and centred. While on, the
    // engine draws at the size the backend was created with (options.width x height), which is
    // then what outputWidth/outputHeight report; the host keeps the View's frame size at it.
    void setIntegerScale(bool on);

    int outputWidth() const override;
    int outputHeight() const override;
    TextureId createTexture(int width, int height, const std::uint8_t* rgba) override;
    TextureId adoptTexture(TexelImage&& texels) override;
    void destroyTexture(TextureId texture) override;
    void beginFrame(std::uint8_t r, std::uint8_t g, std::uint8_t b) override;
    void drawGeometry(TextureId texture, BlendMode mode, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    void endFrame() override;
    bool holdsLastFrame() const override;
    void repeatFrame() override;
    void setFrameClip(int x, int y, int width, int height) override;
    TextureId createRenderTarget(int width, int height) override;
    bool setRenderTarget(TextureId target) override;
    bool readPixels(ImageData& out) override;
    bool decodeImage(const std::vector<std::uint8_t>& bytes, ImageData& out, std::string& error) override;
    bool saveImage(const ImageData& image, const std::string& path, ImageFormat format, std::string& error) override;
    bool renderText(const std::string& utf8, const std::string& fontName, float size, ImageData& out) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;
    int playEffect(const std::string& path) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

    // The renderer chosen and the video driver under it, e.g. "software (x11)", for the run report.
    std::string rendererDescription() const;

    // The SDL renderer (for the benchmark's raw submission), as void* to keep SDL out of callers.
    void* sdlRenderer() const;

private:
    SdlBackend();
    void applyFrameClip();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
