// The null backend for tests: draws nothing, plays nothing, and records what it was asked.
// Images decode to blank pixels of the size the file states, so frame and sprite sizes hold.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "backend/Backend.h"

namespace eng {

class NullBackend : public Backend {
public:
    NullBackend(int width = 1280, int height = 720);

    void setOutputSize(int width, int height) { m_width = width; m_height = height; }
    int outputWidth() const override { return m_width; }
    int outputHeight() const override { return m_height; }

    TextureId createTexture(int width, int height, const std::uint8_t* rgba) override;
    // Kept as RGBA bytes, like the textures made from them (texturePixels).
    TextureId adoptTexture(TexelImage&& texels) override;
    void destroyTexture(TextureId texture) override;
    void beginFrame(std::uint8_t r, std::uint8_t g, std::uint8_t b) override;
    void drawGeometry(TextureId texture, BlendMode mode, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    void endFrame() override;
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

    // ---- what was asked
    struct DrawCall {
        TextureId texture;
        BlendMode mode;
        int vertexCount;
        int indexCount;
    };
    const std::vector<DrawCall>& drawCallsThisFrame() const { return m_frameDraws; }
    int framesDrawn() const { return m_frames; }
    std::size_t liveTextures() const { return m_liveTextures; }
    // The pixels a live texture was made from (nullptr for unknown ids and render targets): the
    // engine keeps no copy of its own, so tests look here.
    const ImageData* texturePixels(TextureId texture) const;
    const std::string& music() const { return m_music; }
    bool musicLooped() const { return m_musicLoop; }
    bool musicPaused() const { return m_musicPaused; }
    float musicVolume() const { return m_musicVolume; }
    bool effectsPaused() const { return m_effectsPaused; }
    // Every effect path played, in order (full paths as the engine resolved them).
    const std::vector<std::string>& effectsPlayed() const { return m_effects; }
    int stopAllEffectsCount() const { return m_stopAllEffects; }
    void clearRecords();

private:
    int m_width, m_height;
    TextureId m_nextTexture = 1;
    std::size_t m_liveTextures = 0;
    std::vector<DrawCall> m_frameDraws;
    int m_frames = 0;
    std::string m_music;
    bool m_musicLoop = false, m_musicPlaying = false, m_musicPaused = false, m_effectsPaused = false;
    float m_musicVolume = 1.0f;
    std::vector<std::string> m_effects;
    int m_stopAllEffects = 0;
    int m_nextEffect = 1;
    std::map<TextureId, std::pair<int, int>> m_targets;  // render targets and their sizes
    std::map<TextureId, ImageData> m_pixels;             // textures made from pixels
    TextureId m_currentTarget = 0;
};

}  // namespace eng
