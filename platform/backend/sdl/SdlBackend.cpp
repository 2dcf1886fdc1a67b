// The SDL2 backend: textures and geometry through SDL_Renderer (window or offscreen surface),
// images through SDL2_image, system fonts through fontconfig (the web build: fonts shipped with
// it, ZELVANE_SHIPPED_FONTS) and SDL2_ttf, sound through
// SDL2_mixer. Audio stays silent when headless or when no device opens; a sound file that cannot
// be read or played is still reported, once, by its path.
#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/SoftRaster.h"
#include "backend/sdl/WavCheck.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#ifdef ZELVANE_SHIPPED_FONTS
#include "backend/sdl/ShippedFonts.h"
#else
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "audio/EffectVoices.h"
#include "base/Log.h"

namespace eng {

namespace {

constexpr int kMixChannels = 32;
constexpr int kJpegQuality = 90;
// Textures are kept in the software surface's own layout: copies and blends then need no
// per-pixel conversion (accelerated renderers take it natively as well).
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

static_assert(offsetof(Vertex, y) == offsetof(Vertex, x) + sizeof(float), "xy must be packed");
static_assert(offsetof(Vertex, v) == offsetof(Vertex, u) + sizeof(float), "uv must be packed");
static_assert(sizeof(SDL_Color) == 4 && offsetof(Vertex, g) == offsetof(Vertex, r) + 1 &&
                  offsetof(Vertex, b) == offsetof(Vertex, r) + 2 && offsetof(Vertex, a) == offsetof(Vertex, r) + 3,
              "colour bytes must read as SDL_Color");

SDL_BlendMode sdlBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Normal: return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::None: return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}

// Copies a surface into straight-alpha RGBA rows.
bool surfaceToImage(SDL_Surface* surface, ImageData& out, std::string& error) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(std::size_t(rgba->w) * std::size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.rgba[std::size_t(y) * rgba->w * 4], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// Whether the file opens, holds data and starts like a format the mixer reads. Used while audio is
// off, where nothing is decoded, so that a broken file is still found; 'reason' says what is wrong.
bool probeSoundFile(const std::string& path, std::string& reason) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        reason = SDL_GetError();
        return false;
    }
    unsigned char head[20] = {};
    const std::size_t n = SDL_RWread(rw, head, 1, sizeof head);
    SDL_RWclose(rw);
    if (n == 0) {
        reason = "empty or unreadable";
        return false;
    }
    auto starts = [&](std::size_t at, const char* magic) {
        const std::size_t len = std::strlen(magic);
        return n >= at + len && std::memcmp(head + at, magic, len) == 0;
    };
    const bool mpegSync = n >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
    if ((starts(0, "RIFF") && starts(8, "WAVE")) || starts(0, "FORM") || starts(0, "OggS") || starts(0, "fLaC") ||
        starts(0, "ID3") || starts(0, "MThd") || starts(0, "Creative Voice") || mpegSync)
        return true;
    reason = "not a sound format the mixer reads";
    return false;
}

}  // namespace

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless target
    bool headless = false;
    bool videoInit = false;
    bool audioInit = false;
    bool audioOpen = false;
    bool integerScale = false;
    std::string rendererName = "unknown", videoDriver;
    int outputW = 0, outputH = 0;
    int logicalW = 0, logicalH = 0;
    struct TextureEntry {
        SDL_Texture* texture = nullptr;  // with the own rasteriser: made when SDL first needs it
        bool opaque = false;  // every pixel has alpha 255
        int width = 0, height = 0;
        decltype(TexelImage::argb) pixels;  // ARGB words, kept for the own rasteriser
        soft::Coverage coverage;            // of a translucent texture, for the own rasteriser
    };
    // The software renderer draws the normal output with the own rasteriser (SoftRaster.h) into
    // SDL's surface; render targets and integer scaling stay with SDL_Renderer.
    bool ownRaster = false;
    bool sdlPending = false;  // SDL_Renderer holds queued commands not yet run on the surface
    // The frame's clear waits for its first picture: one that replaces the whole picture area
    // leaves only the letterbox bars to clear.
    bool clearPending = false;
    Uint32 clearColour = 0;
    // The frame in progress has drawn on the normal output with the own rasteriser only.
    bool frameOwnOnly = false;
    // The surface that still shows the last presented frame, as it was then (see holdsLastFrame).
    SDL_Surface* heldSurface = nullptr;
    void* heldPixels = nullptr;
    int heldW = 0, heldH = 0;
    soft::Rasteriser raster;
    std::unordered_map<TextureId, TextureEntry> textures;
    TextureId nextTexture = 1;
    TextureId currentTarget = 0;
    SDL_Rect frameClip{0, 0, 0, 0};  // the letterboxed picture on the normal output
    int targetW = 0, targetH = 0;   // size of what is drawn into now
    std::vector<Vertex> clipped;    // scratch for quads cut to the target
    std::vector<int> clippedIndices;
#ifndef ZELVANE_SHIPPED_FONTS
    FcConfig* fonts = nullptr;
#endif
    std::map<std::string, std::string> fontFiles;       // font name -> file
    std::map<std::pair<std::string, int>, TTF_Font*> openFonts;  // (file, size)
    Mix_Music* music = nullptr;
    std::map<std::string, Mix_Chunk*> effects;
    double channelStarted[kMixChannels] = {};  // seconds, when each channel's effect began
    std::vector<double> soundingSince;          // scratch of playEffect
    std::map<std::string, bool> probedSounds;  // while audio is off: path -> readable
    std::set<std::string> reportedSounds;      // paths already reported as unplayable

    SDL_Texture* texture(TextureId id) {
        auto it = textures.find(id);
        return it == textures.end() ? nullptr : sdlTexture(it->second);
    }
    SDL_Texture* sdlTexture(TextureEntry& e) {
        if (!e.texture && !e.pixels.empty()) {
            e.texture = SDL_CreateTexture(renderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC, e.width, e.height);
            if (e.texture) {
                SDL_UpdateTexture(e.texture, nullptr, e.pixels.data(), e.width * 4);
                SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            }
        }
        return e.texture;
    }
    // The surface the normal output is drawn into, when the own rasteriser can draw there.
    SDL_Surface* ownTarget() {
        if (!ownRaster || currentTarget != 0 || integerScale) return nullptr;
        SDL_Surface* s = window ? SDL_GetWindowSurface(window) : surface;
        if (!s || (s->format->format != SDL_PIXELFORMAT_ARGB8888 && s->format->format != SDL_PIXELFORMAT_RGB888))
            return nullptr;
        return s;
    }
    // Clears the frame not yet cleared, but for 'covered' (pixels about to be replaced).
    void clearFrame(SDL_Surface* s, const SDL_Rect* covered) {
        if (!clearPending) return;
        clearPending = false;
        SDL_SetClipRect(s, nullptr);
        if (!covered) {
            SDL_FillRect(s, nullptr, clearColour);
            return;
        }
        const SDL_Rect bands[4] = {{0, 0, s->w, covered->y},
                                   {0, covered->y + covered->h, s->w, s->h - covered->y - covered->h},
                                   {0, covered->y, covered->x, covered->h},
                                   {covered->x + covered->w, covered->y, s->w - covered->x - covered->w, covered->h}};
        for (const SDL_Rect& r : bands)
            if (r.w > 0 && r.h > 0) SDL_FillRect(s, &r, clearColour);
    }
    void clearFrame() {
        if (!clearPending) return;
        if (SDL_Surface* s = window ? SDL_GetWindowSurface(window) : surface) clearFrame(s, nullptr);
        clearPending = false;
    }
    // Before the own rasteriser writes: what SDL has queued lands first.
    void runSdlQueue() {
        if (!sdlPending) return;
        SDL_RenderFlush(renderer);
        sdlPending = false;
    }
    TextureEntry* entry(TextureId id) {
        auto it = textures.find(id);
        return it == textures.end() ? nullptr : &it->second;
    }
    std::map<std::string, std::vector<std::string>> fallbackFiles;  // font name -> faces found for missing glyphs
    std::map<std::string, std::set<Uint32>> hopelessChars;          // font name -> characters no face has

    std::string fontFileFor(const std::string& name);
    TTF_Font* font(const std::string& name, int size);
    TTF_Font* openFont(const std::string& file, int size);
    // A face for characters the named font lacks: one found before if it has them, else asked of
    // fontconfig for these characters (in the named family and style where it can). Empty if none.
    std::string fallbackFileFor(const std::string& name, const std::vector<Uint32>& missing, int size);
    // Reports a sound file that cannot be played, once per path.
    void reportSound(const std::string& path, const std::string& reason) {
        if (reportedSounds.insert(path).second) log("audio: cannot play '%s': %s", path.c_str(), reason.c_str());
    }
    // While audio is off: checks a file once, reporting it when it is broken.
    bool checkSilently(const std::string& path) {
        auto known = probedSounds.find(path);
        if (known != probedSounds.end()) return known->second;
        std::string reason;
        const bool ok = probeSoundFile(path, reason);
        if (!ok) reportSound(path, reason);
        probedSounds[path] = ok;
        return ok;
    }
};

std::string SdlBackend::Impl::fontFileFor(const std::string& name) {
    auto known = fontFiles.find(name);
    if (known != fontFiles.end()) return known->second;
#ifdef ZELVANE_SHIPPED_FONTS
    const std::string file = shippedFontFile(ZELVANE_SHIPPED_FONTS, name);
#else
    if (!fonts) fonts = FcInitLoadConfigAndFonts();
    std::string file;
    if (fonts) {
        // "Georgia-Bold" is family "Georgia", style "Bold": fontconfig must hear both, or it
        // answers with a regular face.
        std::string family = name.empty() ? std::string("sans-serif") : name, style;
        const auto dash = family.find('-');
        if (dash != std::string::npos) {
            style = family.substr(dash + 1);
            family = family.substr(0, dash);
        }
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        if (!style.empty()) {
            FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
            if (style.find("Bold") != std::string::npos) FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
            if (style.find("Italic") != std::string::npos) FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ITALIC);
        }
        FcConfigSubstitute(fonts, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(fonts, pattern, &result)) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
#endif
    if (file.empty()) logOnce("SdlBackend: no font found for '%s'", name.c_str());
    fontFiles[name] = file;
    return file;
}

TTF_Font* SdlBackend::Impl::font(const std::string& name, int size) {
    const std::string file = fontFileFor(name);
    if (file.empty()) return nullptr;
    return openFont(file, size);
}

TTF_Font* SdlBackend::Impl::openFont(const std::string& file, int size) {
    const auto key = std::make_pair(file, size);
    auto it = openFonts.find(key);
    if (it != openFonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), size);
    if (!f) logOnce("SdlBackend: cannot open font '%s': %s", file.c_str(), TTF_GetError());
    openFonts[key] = f;
    return f;
}

std::string SdlBackend::Impl::fallbackFileFor(const std::string& name, const std::vector<Uint32>& missing, int size) {
    std::vector<std::string>& known = fallbackFiles[name];
    std::set<Uint32>& hopeless = hopelessChars[name];
    std::vector<Uint32> wanted;
    for (Uint32 c : missing)
        if (!hopeless.count(c)) wanted.push_back(c);
    // Asked before and found nowhere: not asked again on every render.
    if (wanted.empty()) return known.empty() ? std::string() : known.front();
    auto coversAll = [&](const std::string& file) {
        TTF_Font* f = openFont(file, size);
        return f && std::all_of(wanted.begin(), wanted.end(), [f](Uint32 c) { return TTF_GlyphIsProvided32(f, c); });
    };
    for (const std::string& file : known)
        if (coversAll(file)) return file;
#ifdef ZELVANE_SHIPPED_FONTS
    // The first shipped face with all of them, else the first with any.
    std::string file;
    for (const std::string& candidate : shippedFallbackFiles(ZELVANE_SHIPPED_FONTS)) {
        TTF_Font* f = openFont(candidate, size);
        if (!f) continue;
        if (coversAll(candidate)) {
            file = candidate;
            break;
        }
        if (file.empty() && std::any_of(wanted.begin(), wanted.end(), [f](Uint32 c) { return TTF_GlyphIsProvided32(f, c); }))
            file = candidate;
    }
#else
    if (!fonts) fonts = FcInitLoadConfigAndFonts();
    if (!fonts) return std::string();
    // The character set outranks the family in fontconfig's matching: the answer has the glyphs,
    // in the requested family or style when one such face exists.
    std::string family = name.empty() ? std::string("sans-serif") : name, style;
    const auto dash = family.find('-');
    if (dash != std::string::npos) {
        style = family.substr(dash + 1);
        family = family.substr(0, dash);
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (style.find("Bold") != std::string::npos) FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcCharSet* chars = FcCharSetCreate();
    for (Uint32 c : wanted) FcCharSetAddChar(chars, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    FcCharSetDestroy(chars);
    FcConfigSubstitute(fonts, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    std::string file;
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(fonts, pattern, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
#endif
    // A face that still lacks some of them is used for those it has; the rest stay boxes.
    TTF_Font* found = file.empty() ? nullptr : openFont(file, size);
    if (found && std::find(known.begin(), known.end(), file) == known.end()) known.push_back(file);
    bool allFound = true;
    for (Uint32 c : wanted)
        if (!found || !TTF_GlyphIsProvided32(found, c)) {
            hopeless.insert(c);
            allFound = false;
        }
    if (!allFound) logOnce("SdlBackend: no installed font has every character of a '%s' label", name.c_str());
    return found ? file : std::string();
}

bool isSoftwareGlRenderer(const std::string& glRenderer) {
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
        if (glRenderer.find(software) != std::string::npos) return true;
    return false;
}

namespace {

// The GL driver's renderer name when the renderer draws through desktop GL, else "".
std::string glRendererName(SDL_Renderer* renderer) {
#if defined(__EMSCRIPTEN__)
    (void)renderer;
    return {};
#else
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
#endif
}

}  // namespace

SdlBackend::SdlBackend() : m_impl(std::make_unique<Impl>()) {}

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlBackendOptions& options, std::string& error) {
    std::unique_ptr<SdlBackend> self(new SdlBackend());
    Impl& d = *self->m_impl;
    d.headless = options.headless;
    d.logicalW = options.width;
    d.logicalH = options.height;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A software renderer in a window presents its own surface: no per-frame upload into a GL
    // texture, which on X11 costs more than drawing the frame.
    if (options.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    if (options.headless) {
        d.surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!d.surface) {
            error = std::string("cannot create the offscreen surface: ") + SDL_GetError();
            return nullptr;
        }
        d.renderer = SDL_CreateSoftwareRenderer(d.surface);
        if (!d.renderer) {
            error = std::string("cannot create the software renderer: ") + SDL_GetError();
            return nullptr;
        }
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start SDL video: ") + SDL_GetError();
            return nullptr;
        }
        d.videoInit = true;
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        const int x = options.windowX < 0 ? int(SDL_WINDOWPOS_CENTERED) : options.windowX;
        const int y = options.windowY < 0 ? int(SDL_WINDOWPOS_CENTERED) : options.windowY;
        d.window = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
        if (!d.window) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return nullptr;
        }
        if (!options.software)
            d.renderer = SDL_CreateRenderer(d.window, -1,
                                            SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
        // A GL driver drawing in software (a machine or virtual machine without a graphics
        // driver) takes several cores for what the own rasteriser draws on a fraction of one.
        if (d.renderer && !options.softwareGl) {
            const std::string gl = glRendererName(d.renderer);
            if (isSoftwareGlRenderer(gl)) {
                log("SdlBackend: the GL driver \"%s\" draws in software; the software renderer is used instead "
                    "(--gpu keeps GL)", gl.c_str());
                SDL_DestroyRenderer(d.renderer);
                d.renderer = nullptr;
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            }
        }
        if (!d.renderer) d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
        if (!d.renderer) {
            error = std::string("cannot create a renderer: ") + SDL_GetError();
            return nullptr;
        }
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    if (options.audio && !options.headless) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            d.audioInit = true;
            if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
                d.audioOpen = true;
                Mix_AllocateChannels(kMixChannels);
            }
        }
        if (!d.audioOpen) log("SdlBackend: no audio device (%s); sound is off", SDL_GetError());
    } else {
        // Said once here; after this, silence is the expected outcome and is not logged again.
        log("SdlBackend: sound is off (%s)", options.headless ? "headless" : "audio disabled");
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(d.renderer, &info) == 0 && info.name) d.rendererName = info.name;
    d.ownRaster = (info.flags & SDL_RENDERER_SOFTWARE) != 0 && !options.sdlBlitters;
    const char* driver = SDL_GetCurrentVideoDriver();
    d.videoDriver = options.headless ? "offscreen surface" : driver ? driver : "unknown";
    self->refreshOutputSize();
    return self;
}

std::string SdlBackend::rendererDescription() const { return m_impl->rendererName + " (" + m_impl->videoDriver + ")"; }

SdlBackend::~SdlBackend() {
    Impl& d = *m_impl;
    if (d.audioOpen) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (d.music) Mix_FreeMusic(d.music);
        for (auto& [path, chunk] : d.effects)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (d.audioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    for (auto& [key, f] : d.openFonts)
        if (f) TTF_CloseFont(f);
#ifndef ZELVANE_SHIPPED_FONTS
    if (d.fonts) FcConfigDestroy(d.fonts);
#endif
    if (TTF_WasInit()) TTF_Quit();
    for (auto& [id, t] : d.textures)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (d.renderer) SDL_DestroyRenderer(d.renderer);
    if (d.surface) SDL_FreeSurface(d.surface);
    if (d.window) SDL_DestroyWindow(d.window);
    if (d.videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void* SdlBackend::sdlWindow() const { return m_impl->window; }
void* SdlBackend::sdlRenderer() const { return m_impl->renderer; }

bool SdlBackend::isFullscreen() const {
    return m_impl->window && (SDL_GetWindowFlags(m_impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlBackend::setFullscreen(bool on) {
    if (!m_impl->window) return;
    SDL_SetWindowFullscreen(m_impl->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    refreshOutputSize();
}

void SdlBackend::windowGeometry(int& x, int& y, int& w, int& h) const {
    x = y = 0;
    w = m_impl->outputW;
    h = m_impl->outputH;
    if (!m_impl->window) return;
    SDL_GetWindowPosition(m_impl->window, &x, &y);
    SDL_GetWindowSize(m_impl->window, &w, &h);
}

void SdlBackend::setWindowGeometry(int x, int y, int w, int h) {
    if (!m_impl->window || isFullscreen()) return;
    SDL_SetWindowSize(m_impl->window, w, h);
    SDL_SetWindowPosition(m_impl->window, x, y);
    refreshOutputSize();
}

bool SdlBackend::displayUsableBounds(int& x, int& y, int& w, int& h) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_Rect r{};
    const bool ok = SDL_GetDisplayUsableBounds(0, &r) == 0 && r.w > 0 && r.h > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!ok) return false;
    x = r.x;
    y = r.y;
    w = r.w;
    h = r.h;
    return true;
}

bool SdlBackend::refreshOutputSize() {
    Impl& d = *m_impl;
    int w = d.logicalW, h = d.logicalH;
    if (!d.integerScale && SDL_GetRendererOutputSize(d.renderer, &w, &h) != 0) {
        w = d.logicalW;
        h = d.logicalH;
    }
    const bool changed = w != d.outputW || h != d.outputH;
    if (changed) d.heldSurface = nullptr;  // a resized output is drawn anew
    d.outputW = w;
    d.outputH = h;
    if (d.currentTarget == 0) {
        d.targetW = w;
        d.targetH = h;
    }
    return changed;
}

// With integer scaling the engine draws at the design (window option) size and SDL scales the
// picture by whole factors, centred; the output size the engine sees is then the design size.
void SdlBackend::setIntegerScale(bool on) {
    Impl& d = *m_impl;
    d.heldSurface = nullptr;
    d.integerScale = on;
    if (on) {
        SDL_RenderSetLogicalSize(d.renderer, d.logicalW, d.logicalH);
        SDL_RenderSetIntegerScale(d.renderer, SDL_TRUE);
    } else {
        SDL_RenderSetIntegerScale(d.renderer, SDL_FALSE);
        SDL_RenderSetLogicalSize(d.renderer, 0, 0);
    }
    refreshOutputSize();
}

int SdlBackend::outputWidth() const { return m_impl->outputW; }
int SdlBackend::outputHeight() const { return m_impl->outputH; }

TextureId SdlBackend::createTexture(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0) return 0;
    TexelImage texels = texelsFromRgba(width, height, rgba);
    if (!rgba) texels.argb.assign(std::size_t(width) * std::size_t(height), 0u);
    return adoptTexture(std::move(texels));
}

// The texels are already in kTextureFormat: the own rasteriser reads them where they are, and an
// accelerated renderer uploads them unconverted.
TextureId SdlBackend::adoptTexture(TexelImage&& texels) {
    Impl& d = *m_impl;
    const int width = texels.width, height = texels.height;
    if (width <= 0 || height <= 0 || texels.argb.size() < std::size_t(width) * std::size_t(height)) return 0;
    Impl::TextureEntry e{nullptr, texels.opaque, width, height, std::move(texels.argb), {}};
    if (d.ownRaster && !e.opaque) e.coverage = soft::Coverage(width, height);
    if (!d.ownRaster) {
        // Accelerated: the texture lives with the renderer; no copy is kept here.
        if (!d.sdlTexture(e)) return 0;
        decltype(e.pixels)().swap(e.pixels);
    }
    const TextureId id = d.nextTexture++;
    d.textures[id] = std::move(e);
    return id;
}

void SdlBackend::destroyTexture(TextureId texture) {
    Impl& d = *m_impl;
    auto it = d.textures.find(texture);
    if (it == d.textures.end()) return;
    if (d.currentTarget == texture) setRenderTarget(0);
    d.runSdlQueue();  // a queued command may still read it
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    d.textures.erase(it);
}

void SdlBackend::beginFrame(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Impl& d = *m_impl;
    d.heldSurface = nullptr;
    d.frameOwnOnly = d.ownTarget() != nullptr;
    if (SDL_Surface* s = d.ownTarget()) {
        d.runSdlQueue();
        // Cleared with the first picture (clearFrame), whatever clip SDL left on its surface.
        d.clearPending = true;
        d.clearColour = SDL_MapRGBA(s->format, r, g, b, 255);
        return;
    }
    d.sdlPending = true;
    SDL_SetRenderDrawBlendMode(m_impl->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_impl->renderer, r, g, b, 255);
    SDL_RenderClear(m_impl->renderer);
}

namespace {

// Whether the indices are the engine's quads: (b, b+1, b+2, b+2, b+1, b+3) for bl, br, tl, tr.
bool isQuadList(const int* indices, int indexCount, int vertexCount) {
    if (indexCount % 6 != 0 || vertexCount != indexCount / 6 * 4) return false;
    for (int q = 0; q < indexCount; q += 6) {
        const int b = indices[q];
        if (b != q / 6 * 4 || indices[q + 1] != b + 1 || indices[q + 2] != b + 2 || indices[q + 3] != b + 2 ||
            indices[q + 4] != b + 1 || indices[q + 5] != b + 3)
            return false;
    }
    return true;
}

// Cuts the span a..b (texture coordinates ua..ub) to 0..limit. A cut end moves back out to the
// nearest whole texel (never past the original end), so the blit's source rectangle stays whole
// and the visible part samples as it did uncut.
void cutSpan(float& a, float& b, float& ua, float& ub, float limit, float texels) {
    const float a0 = a, b0 = b, ua0 = ua, ub0 = ub, span = b0 - a0;
    auto cutEnd = [&](float p0, float& p, float& u) {
        const float clamped = std::clamp(p0, 0.0f, limit);
        if (clamped == p0) return;
        if (span == 0 || ua0 == ub0) {
            p = clamped;
            return;
        }
        float nu = ua0 + (ub0 - ua0) * (clamped - a0) / span;
        if (texels > 0) {
            const float t = nu * texels;
            nu = u < nu ? std::max(std::floor(t) / texels, u) : std::min(std::ceil(t) / texels, u);
        }
        p = a0 + (nu - ua0) / (ub0 - ua0) * span;
        u = nu;
    };
    cutEnd(a0, a, ua);
    cutEnd(b0, b, ub);
}

bool isAxisAligned(const Vertex* v) {
    return v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[2].x && v[1].x == v[3].x && v[0].u == v[2].u &&
           v[1].u == v[3].u && v[0].v == v[1].v && v[2].v == v[3].v;
}

}  // namespace

void SdlBackend::drawGeometry(TextureId texture, BlendMode mode, const Vertex* vertices, int vertexCount,
                              const int* indices, int indexCount) {
    Impl& d = *m_impl;
    if (vertexCount <= 0) return;
    Impl::TextureEntry* entry = texture ? d.entry(texture) : nullptr;
    if (texture && !entry) return;
    if (SDL_Surface* s = (!entry || !entry->pixels.empty()) ? d.ownTarget() : nullptr) {
        d.runSdlQueue();
        soft::Target target{static_cast<std::uint32_t*>(s->pixels), s->pitch / 4, 0, 0, s->w, s->h};
        if (d.frameClip.w > 0 && d.frameClip.h > 0) {
            target.x0 = std::max(0, d.frameClip.x);
            target.y0 = std::max(0, d.frameClip.y);
            target.x1 = std::min(s->w, d.frameClip.x + d.frameClip.w);
            target.y1 = std::min(s->h, d.frameClip.y + d.frameClip.h);
        }
        const soft::Image image{entry ? entry->pixels.data() : nullptr, entry ? entry->width : 0,
                                entry ? entry->height : 0, entry && !entry->opaque ? &entry->coverage : nullptr};
        if (d.clearPending) {
            // A first picture replacing the whole picture area makes its clear needless.
            const bool replaces = mode == BlendMode::None && texture && isQuadList(indices, indexCount, vertexCount) &&
                                  isAxisAligned(vertices) && std::min(vertices[0].x, vertices[1].x) <= target.x0 &&
                                  std::max(vertices[0].x, vertices[1].x) >= target.x1 &&
                                  std::min(vertices[0].y, vertices[2].y) <= target.y0 &&
                                  std::max(vertices[0].y, vertices[2].y) >= target.y1;
            const SDL_Rect area{target.x0, target.y0, target.x1 - target.x0, target.y1 - target.y0};
            d.clearFrame(s, replaces ? &area : nullptr);
        }
        if (isQuadList(indices, indexCount, vertexCount))
            d.raster.drawQuads(target, entry ? &image : nullptr, mode, vertices, vertexCount / 4);
        else
            d.raster.drawTriangles(target, entry ? &image : nullptr, mode, vertices, indices, indexCount);
        return;
    }
    if (d.currentTarget == 0) d.clearFrame();
    d.sdlPending = true;
    d.frameOwnOnly = false;
    SDL_Texture* t = entry ? d.sdlTexture(*entry) : nullptr;
    if (entry && !t) return;

    // The software renderer turns an axis-aligned quad into a scaled blit of the whole quad, even
    // where it lies outside the target (a 2000-pixel arena picture costs as if all of it showed):
    // such quads are cut to the target first, and quads wholly outside are dropped.
    if (isQuadList(indices, indexCount, vertexCount)) {
        const float W = float(d.targetW), H = float(d.targetH);
        // Only a quad wholly outside, or an axis-aligned one across an edge, needs a copy.
        auto classify = [W, H](const Vertex* v, bool& outside, bool& crossing) {
            float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
            for (int k = 1; k < 4; ++k) {
                minX = std::min(minX, v[k].x);
                maxX = std::max(maxX, v[k].x);
                minY = std::min(minY, v[k].y);
                maxY = std::max(maxY, v[k].y);
            }
            outside = maxX <= 0 || maxY <= 0 || minX >= W || minY >= H;
            crossing = !outside && (minX < 0 || minY < 0 || maxX > W || maxY > H);
        };
        bool needsWork = false;
        for (int q = 0; q < vertexCount && !needsWork; q += 4) {
            bool outside, crossing;
            classify(vertices + q, outside, crossing);
            needsWork = outside || (crossing && isAxisAligned(vertices + q));
        }
        if (needsWork) {
            d.clipped.clear();
            for (int q = 0; q < vertexCount; q += 4) {
                const Vertex* v = vertices + q;
                bool outside, crossing;
                classify(v, outside, crossing);
                if (outside) continue;  // not visible
                const std::size_t at = d.clipped.size();
                d.clipped.insert(d.clipped.end(), v, v + 4);
                if (!crossing || !isAxisAligned(v)) continue;
                // Cut along x (bl/tl share x0, br/tr share x1) and y (bl/br share yb, tl/tr share yt).
                Vertex* c = &d.clipped[at];
                float x0 = c[0].x, x1 = c[1].x, u0 = c[0].u, u1 = c[1].u;
                cutSpan(x0, x1, u0, u1, W, entry ? float(entry->width) : 0.0f);
                float yb = c[0].y, yt = c[2].y, vb = c[0].v, vt = c[2].v;
                cutSpan(yb, yt, vb, vt, H, entry ? float(entry->height) : 0.0f);
                c[0].x = c[2].x = x0;
                c[1].x = c[3].x = x1;
                c[0].u = c[2].u = u0;
                c[1].u = c[3].u = u1;
                c[0].y = c[1].y = yb;
                c[2].y = c[3].y = yt;
                c[0].v = c[1].v = vb;
                c[2].v = c[3].v = vt;
            }
            if (d.clipped.empty()) return;
            const int quads = int(d.clipped.size() / 4);
            d.clippedIndices.resize(std::size_t(quads) * 6);
            for (int q = 0; q < quads; ++q) {
                const int b = q * 4;
                int* idx = &d.clippedIndices[std::size_t(q) * 6];
                idx[0] = b;
                idx[1] = b + 1;
                idx[2] = b + 2;
                idx[3] = b + 2;
                idx[4] = b + 1;
                idx[5] = b + 3;
            }
            vertices = d.clipped.data();
            vertexCount = quads * 4;
            indices = d.clippedIndices.data();
            indexCount = quads * 6;
        }
    }

    // Straight-alpha blending of an opaque texture at full vertex alpha is a plain copy, which the
    // software renderer does several times faster.
    SDL_BlendMode blend = sdlBlend(mode);
    if (entry && entry->opaque && mode == BlendMode::Normal) {
        bool full = true;
        for (int i = 0; i < vertexCount && full; ++i) full = vertices[i].a == 255;
        if (full) blend = SDL_BLENDMODE_NONE;
    }
    if (t)
        SDL_SetTextureBlendMode(t, blend);
    else
        SDL_SetRenderDrawBlendMode(d.renderer, blend);
    constexpr int stride = int(sizeof(Vertex));
    SDL_RenderGeometryRaw(d.renderer, t, &vertices[0].x, stride, reinterpret_cast<const SDL_Color*>(&vertices[0].r),
                          stride, &vertices[0].u, stride, vertexCount, indices, indexCount, int(sizeof(int)));
}

void SdlBackend::endFrame() {
    Impl& d = *m_impl;
    d.clearFrame();
    SDL_RenderPresent(d.renderer);
    SDL_Surface* s = d.frameOwnOnly ? d.ownTarget() : nullptr;
    d.heldSurface = s;
    d.heldPixels = s ? s->pixels : nullptr;
    d.heldW = s ? s->w : 0;
    d.heldH = s ? s->h : 0;
}

bool SdlBackend::holdsLastFrame() const {
    Impl& d = *m_impl;
    if (!d.heldSurface) return false;
    SDL_Surface* s = d.ownTarget();
    return s == d.heldSurface && s->pixels == d.heldPixels && s->w == d.heldW && s->h == d.heldH;
}

void SdlBackend::repeatFrame() { SDL_RenderPresent(m_impl->renderer); }

void SdlBackend::setFrameClip(int x, int y, int width, int height) {
    Impl& d = *m_impl;
    d.frameClip = SDL_Rect{x, y, width, height};
    if (d.currentTarget == 0) applyFrameClip();
}

void SdlBackend::applyFrameClip() {
    Impl& d = *m_impl;
    const bool clip = d.currentTarget == 0 && d.frameClip.w > 0 && d.frameClip.h > 0;
    SDL_RenderSetClipRect(d.renderer, clip ? &d.frameClip : nullptr);
}

TextureId SdlBackend::createRenderTarget(int width, int height) {
    Impl& d = *m_impl;
    d.heldSurface = nullptr;
    if (width <= 0 || height <= 0) return 0;
    SDL_Texture* t = SDL_CreateTexture(d.renderer, kTextureFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) return 0;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_Texture* previous = SDL_GetRenderTarget(d.renderer);
    SDL_SetRenderTarget(d.renderer, t);
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 0);
    SDL_RenderClear(d.renderer);
    SDL_SetRenderTarget(d.renderer, previous);
    const TextureId id = d.nextTexture++;
    d.textures[id] = Impl::TextureEntry{t, false, width, height, {}, {}};
    return id;
}

bool SdlBackend::setRenderTarget(TextureId target) {
    Impl& d = *m_impl;
    d.heldSurface = nullptr;
    d.frameOwnOnly = false;
    SDL_Texture* t = nullptr;
    if (target != 0) {
        t = d.texture(target);
        if (!t) return false;
    }
    if (d.currentTarget == 0) d.clearFrame();
    d.runSdlQueue();
    if (SDL_SetRenderTarget(d.renderer, t) != 0) return false;
    d.currentTarget = target;
    applyFrameClip();
    if (t) {
        SDL_QueryTexture(t, nullptr, nullptr, &d.targetW, &d.targetH);
    } else {
        d.targetW = d.outputW;
        d.targetH = d.outputH;
    }
    return true;
}

bool SdlBackend::readPixels(ImageData& out) {
    Impl& d = *m_impl;
    if (d.currentTarget == 0) d.clearFrame();
    int w = 0, h = 0;
    if (d.currentTarget != 0) {
        if (SDL_QueryTexture(d.texture(d.currentTarget), nullptr, nullptr, &w, &h) != 0) return false;
    } else if (SDL_GetRendererOutputSize(d.renderer, &w, &h) != 0) {
        return false;
    }
    if (w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(std::size_t(w) * std::size_t(h) * 4, 0);
    // Rows come top first: the picture is upright.
    return SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) == 0;
}

bool SdlBackend::decodeImage(const std::vector<std::uint8_t>& bytes, ImageData& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        error = IMG_GetError();
        return false;
    }
    const bool ok = surfaceToImage(surface, out, error);
    SDL_FreeSurface(surface);
    return ok;
}

bool SdlBackend::saveImage(const ImageData& image, const std::string& path, ImageFormat format, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4) {
        error = "empty image";
        return false;
    }
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    int result = -1;
    if (format == ImageFormat::Png) {
        result = IMG_SavePNG(rgba, path.c_str());
    } else if (SDL_Surface* rgb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0)) {
        result = IMG_SaveJPG(rgb, path.c_str(), kJpegQuality);
        SDL_FreeSurface(rgb);
    }
    SDL_FreeSurface(rgba);
    if (result != 0) error = IMG_GetError();
    return result == 0;
}

namespace {

// The code points of UTF-8 text, each with the byte offset where it starts (malformed bytes are
// taken one by one, as U+FFFD).
struct CodePoint {
    Uint32 value;
    std::size_t offset;
};
std::vector<CodePoint> decodeUtf8(const std::string& text) {
    std::vector<CodePoint> out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        Uint32 v = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = len > 0 && i + std::size_t(len) <= n;
        for (int k = 1; ok && k < len; ++k) {
            ok = (p[i + std::size_t(k)] & 0xC0) == 0x80;
            v = (v << 6) | (p[i + std::size_t(k)] & 0x3F);
        }
        if (!ok) {
            len = 1;
            v = 0xFFFD;
        }
        out.push_back(CodePoint{v, i});
        i += std::size_t(len);
    }
    return out;
}

}  // namespace

// Text in the named font; characters it lacks (Chinese and Japanese captions in a Latin face)
// come from a fallback face of the same size, the runs set side by side on one baseline.
bool SdlBackend::renderText(const std::string& utf8, const std::string& fontName, float size, ImageData& out) {
    Impl& d = *m_impl;
    const int pt = std::max(1, int(std::lround(size)));
    TTF_Font* font = d.font(fontName, pt);
    if (!font) return false;
    if (utf8.empty()) {
        out = ImageData{0, TTF_FontHeight(font), {}};
        return true;
    }
    const std::vector<CodePoint> points = decodeUtf8(utf8);
    std::vector<Uint32> missing;
    // Control characters are no one's glyphs: they are not looked for elsewhere.
    for (const CodePoint& c : points)
        if (c.value >= 0x20 && !TTF_GlyphIsProvided32(font, c.value) &&
            std::find(missing.begin(), missing.end(), c.value) == missing.end())
            missing.push_back(c.value);
    TTF_Font* fallback = nullptr;
    if (!missing.empty()) {
        const std::string file = d.fallbackFileFor(fontName, missing, pt);
        if (!file.empty()) fallback = d.openFont(file, pt);
    }

    // Runs of one face each: the named font wherever it has the glyph (or no face has it).
    struct Run {
        TTF_Font* face;
        std::string text;
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Uint32 c = points[i].value;
        TTF_Font* face = font;
        if (fallback && !TTF_GlyphIsProvided32(font, c) && TTF_GlyphIsProvided32(fallback, c)) face = fallback;
        const std::size_t end = i + 1 < points.size() ? points[i + 1].offset : utf8.size();
        const std::string bytes = utf8.substr(points[i].offset, end - points[i].offset);
        if (runs.empty() || runs.back().face != face)
            runs.push_back(Run{face, bytes});
        else
            runs.back().text += bytes;
    }

    const SDL_Color white{255, 255, 255, 255};
    if (runs.size() == 1) {
        SDL_Surface* surface = TTF_RenderUTF8_Blended(runs[0].face, runs[0].text.c_str(), white);
        if (!surface) return false;
        std::string error;
        const bool ok = surfaceToImage(surface, out, error);
        SDL_FreeSurface(surface);
        return ok;
    }
    std::vector<SDL_Surface*> pieces;
    int width = 0, ascent = 0, descent = 0;
    bool ok = true;
    for (const Run& r : runs) {
        SDL_Surface* piece = TTF_RenderUTF8_Blended(r.face, r.text.c_str(), white);
        if (!piece) {
            ok = false;
            break;
        }
        pieces.push_back(piece);
        width += piece->w;
        ascent = std::max(ascent, TTF_FontAscent(r.face));
        descent = std::max(descent, piece->h - TTF_FontAscent(r.face));
    }
    SDL_Surface* line = ok ? SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, ascent + descent), 32,
                                                            SDL_PIXELFORMAT_ARGB8888)
                           : nullptr;
    if (line) {
        SDL_FillRect(line, nullptr, 0);
        int x = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            SDL_SetSurfaceBlendMode(pieces[i], SDL_BLENDMODE_NONE);  // runs do not overlap: copy as is
            SDL_Rect at{x, ascent - TTF_FontAscent(runs[i].face), pieces[i]->w, pieces[i]->h};
            SDL_BlitSurface(pieces[i], nullptr, line, &at);
            x += pieces[i]->w;
        }
        std::string error;
        ok = surfaceToImage(line, out, error);
        SDL_FreeSurface(line);
    } else {
        ok = false;
    }
    for (SDL_Surface* piece : pieces) SDL_FreeSurface(piece);
    return ok;
}

bool SdlBackend::playMusic(const std::string& path, bool loop) {
    Impl& d = *m_impl;
    if (!d.audioOpen) {
        d.checkSilently(path);
        return false;
    }
    Mix_HaltMusic();
    if (d.music) {
        Mix_FreeMusic(d.music);
        d.music = nullptr;
    }
    if (const std::string problem = wavHeaderProblem(path); !problem.empty()) {
        d.reportSound(path, problem.c_str());
        return false;
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        d.reportSound(path, SDL_GetError());
        return false;
    }
    d.music = Mix_LoadMUS_RW(rw, 1);  // the format from the content, not the name
    if (!d.music) {
        d.reportSound(path, Mix_GetError());
        return false;
    }
    return Mix_PlayMusic(d.music, loop ? -1 : 1) == 0;
}

void SdlBackend::stopMusic() {
    if (m_impl->audioOpen) Mix_HaltMusic();
}
void SdlBackend::pauseMusic() {
    if (m_impl->audioOpen) Mix_PauseMusic();
}
void SdlBackend::resumeMusic() {
    if (m_impl->audioOpen) Mix_ResumeMusic();
}
void SdlBackend::setMusicVolume(float volume) {
    if (m_impl->audioOpen) Mix_VolumeMusic(int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}
bool SdlBackend::isMusicPlaying() const {
    return m_impl->audioOpen && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

int SdlBackend::playEffect(const std::string& path) {
    Impl& d = *m_impl;
    if (!d.audioOpen) {
        d.checkSilently(path);
        return 0;
    }
    auto it = d.effects.find(path);
    if (it == d.effects.end()) {
        const std::string problem = wavHeaderProblem(path);
        it = d.effects.emplace(path, problem.empty() ? Mix_LoadWAV(path.c_str()) : nullptr).first;
        if (!it->second) d.reportSound(path, problem.empty() ? Mix_GetError() : problem.c_str());
    }
    if (!it->second) return 0;
    // Copies of this effect still sounding: a crowd of them clips the mix and is heard as a few.
    const double now = double(SDL_GetTicks64()) / 1000.0;
    d.soundingSince.clear();
    for (int ch = 0; ch < kMixChannels; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) d.soundingSince.push_back(d.channelStarted[ch]);
    if (!EffectVoices::mayStart(d.soundingSince, now)) return 0;
    const int channel = Mix_PlayChannel(-1, it->second, 0);
    if (channel < 0) return 0;
    if (channel < kMixChannels) d.channelStarted[channel] = now;
    return channel + 1;
}

void SdlBackend::stopAllEffects() {
    if (m_impl->audioOpen) Mix_HaltChannel(-1);
}
void SdlBackend::pauseAllEffects() {
    if (m_impl->audioOpen) Mix_Pause(-1);
}
void SdlBackend::resumeAllEffects() {
    if (m_impl->audioOpen) Mix_Resume(-1);
}
void SdlBackend::setEffectsVolume(float volume) {
    // Every channel: the ones playing now and the ones later effects get.
    if (m_impl->audioOpen) Mix_Volume(-1, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace eng
