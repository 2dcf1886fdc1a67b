// The null backend: keeps counts and records instead of drawing and playing. Images decode to
// blank pixels of the size a PNG header states; saved images are real (small) PNG files so that
// tests can look for them on disk.
#include "backend/null/NullBackend.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace eng {

namespace {
// Built by shifts, so the result is the same on a host of either byte order: 00 00 05 00 gives
// 1280. The caller must guarantee four readable bytes.
std::uint32_t readBigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

void appendBigEndian32(std::string& out, std::uint32_t v) {
    out += char((v >> 24) & 0xFF);
    out += char((v >> 16) & 0xFF);
    out += char((v >> 8) & 0xFF);
    out += char(v & 0xFF);
}

// The length field counts the data alone, while the CRC covers type and data but not the length.
// The type must have at least four characters, since exactly four are read.
void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian32(out, std::uint32_t(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    appendBigEndian32(out, std::uint32_t(crc));
}

const std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// An 8-bit RGBA PNG of the image (filter type 0 on every row).
bool encodePng(const ImageData& image, std::string& out, std::string& error) {
    // The product is taken in size_t so that large sizes do not overflow int. A longer buffer is
    // accepted and its surplus ignored; a shorter one would make the row copies below read past
    // the end.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4) {
        error = "image has no pixels";
        return false;
    }
    std::string raw;
    std::size_t stride = std::size_t(image.width) * 4;
    // Each row takes one byte more than its pixels, for the filter type: a 2x2 image has a stride
    // of 8 and needs 18 bytes.
    raw.reserve((stride + 1) * std::size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(image.rgba.data()) + stride * std::size_t(y), stride);
    }
    // packedSize goes into compress2 as the room available, here zlib's worst case, and comes back
    // as the length really written.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  uLong(raw.size()), Z_BEST_SPEED) != Z_OK) {
        error = "zlib could not compress the image";
        return false;
    }
    // Without this cut the data chunk would carry the unused zero bytes after the compressed
    // stream.
    packed.resize(packedSize);
    std::string header;
    appendBigEndian32(header, std::uint32_t(image.width));
    appendBigEndian32(header, std::uint32_t(image.height));
    header += char(8);  // bit depth
    header += char(6);  // RGBA
    // Compression method, filter method and no interlacing, which completes the 13 bytes a PNG
    // header must have (4 + 4 + 1 + 1 + 3).
    header += std::string(3, '\0');
    out.assign(reinterpret_cast<const char*>(kPngSignature), 8);
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", packed);
    appendChunk(out, "IEND", std::string());
    return true;
}

// Code points in UTF-8 text (continuation bytes are not counted).
int countCodePoints(const std::string& s) {
    int n = 0;
    // The bytes must be unsigned for the mask test. The two bytes C3 A9 count as one, since A9 has
    // the form 10xxxxxx. Malformed text is counted the same way, not refused.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

NullBackend::NullBackend(int width, int height) : m_width(width), m_height(height) {}

// Ids start at 1, as 0 means no texture, and are not reused. A null pointer or an empty size still
// yields a live id, but no pixels are stored for it.
TextureId NullBackend::createTexture(int width, int height, const std::uint8_t* rgba) {
    ++m_liveTextures;
    const TextureId id = m_nextTexture++;
    if (rgba && width > 0 && height > 0) {
        ImageData& copy = m_pixels[id];
        copy.width = width;
        copy.height = height;
        copy.rgba.assign(rgba, rgba + std::size_t(width) * std::size_t(height) * 4);
    }
    return id;
}

TextureId NullBackend::adoptTexture(TexelImage&& texels) {
    // Negative sizes become 0 before the conversion; -1 as size_t would be a huge count.
    const std::size_t count = std::size_t(std::max(texels.width, 0)) * std::size_t(std::max(texels.height, 0));
    if (count == 0 || texels.argb.size() < count) return createTexture(texels.width, texels.height, nullptr);
    std::vector<std::uint8_t> rgba(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t t = texels.argb[i];
        // Undoes the packing of texelsFromRgba: the word 0x80FF4020 becomes the bytes FF 40 20 80.
        rgba[i * 4] = std::uint8_t(t >> 16);
        rgba[i * 4 + 1] = std::uint8_t(t >> 8);
        rgba[i * 4 + 2] = std::uint8_t(t);
        rgba[i * 4 + 3] = std::uint8_t(t >> 24);
    }
    return createTexture(texels.width, texels.height, rgba.data());
}

void NullBackend::destroyTexture(TextureId texture) {
    if (texture == 0 || m_liveTextures == 0) return;
    --m_liveTextures;
    m_targets.erase(texture);
    m_pixels.erase(texture);
    // Falls back to the normal output; otherwise readPixels would look up a target that is no
    // longer in the map.
    if (m_currentTarget == texture) m_currentTarget = 0;
}

// The pointer leads into the map and stays valid until this texture is destroyed; adding other
// textures does not move it.
const ImageData* NullBackend::texturePixels(TextureId texture) const {
    auto it = m_pixels.find(texture);
    return it == m_pixels.end() ? nullptr : &it->second;
}

// Clearing here and not in endFrame keeps a finished frame's draw calls readable until the next
// one begins.
void NullBackend::beginFrame(std::uint8_t, std::uint8_t, std::uint8_t) { m_frameDraws.clear(); }

void NullBackend::drawGeometry(TextureId texture, BlendMode mode, const Vertex*, int vertexCount, const int*,
                               int indexCount) {
    m_frameDraws.push_back(DrawCall{texture, mode, vertexCount, indexCount});
}

void NullBackend::endFrame() { ++m_frames; }

// Shares the id sequence and live count of ordinary textures, so destroyTexture releases both
// kinds.
TextureId NullBackend::createRenderTarget(int width, int height) {
    TextureId id = createTexture(width, height, nullptr);
    m_targets[id] = {width, height};
    return id;
}

// A refused id, including that of an ordinary texture, leaves the current target as it was.
bool NullBackend::setRenderTarget(TextureId target) {
    if (target != 0 && !m_targets.count(target)) return false;
    m_currentTarget = target;
    return true;
}

bool NullBackend::readPixels(ImageData& out) {
    int w = m_width, h = m_height;
    if (m_currentTarget != 0) {
        w = m_targets[m_currentTarget].first;
        h = m_targets[m_currentTarget].second;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(std::size_t(w) * std::size_t(h) * 4, 0);
    return true;
}

bool NullBackend::decodeImage(const std::vector<std::uint8_t>& bytes, ImageData& out, std::string& error) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height (big-endian).
    if (bytes.size() < 24 || !std::equal(kPngSignature, kPngSignature + 8, bytes.begin())) {
        error = "not a PNG file";
        return false;
    }
    if (std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR") {
        error = "PNG file without a header chunk";
        return false;
    }
    std::uint32_t w = readBigEndian32(&bytes[16]);
    std::uint32_t h = readBigEndian32(&bytes[20]);
    // Compared while unsigned, so a value above the int range is refused and not turned negative.
    // The limit also bounds the allocation below to 1 GiB.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        error = "PNG file with an unusable size";
        return false;
    }
    out.width = int(w);
    out.height = int(h);
    out.rgba.assign(std::size_t(w) * std::size_t(h) * 4, 0);
    return true;
}

bool NullBackend::saveImage(const ImageData& image, const std::string& path, ImageFormat format, std::string& error) {
    // JPEG requests get the PNG bytes under the requested name: tests only look for a real,
    // readable image file, and the null backend carries no JPEG encoder.
    (void)format;
    std::string bytes;
    // Encoding comes before opening, so an unusable image does not truncate a file already at the
    // path.
    if (!encodePng(image, bytes, error)) return false;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    f.write(bytes.data(), std::streamsize(bytes.size()));
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool NullBackend::renderText(const std::string& utf8, const std::string& fontName, float size, ImageData& out) {
    (void)fontName;
    int chars = countCodePoints(utf8);
    // Estimated metrics, rounded to the nearest pixel: ten code points at size 20 give 120 by 24,
    // whatever the font.
    int w = int(0.6f * size * float(chars) + 0.5f);
    int h = int(1.2f * size + 0.5f);
    // Empty text would give width 0; at least one pixel each way keeps the image usable by
    // createTexture.
    out.width = w > 0 ? w : 1;
    out.height = h > 0 ? h : 1;
    out.rgba.assign(std::size_t(out.width) * std::size_t(out.height) * 4, 0);
    return true;
}

// The path is recorded without looking for the file. A new track replaces the old one and lifts
// any pause.
bool NullBackend::playMusic(const std::string& path, bool loop) {
    m_music = path;
    m_musicLoop = loop;
    m_musicPlaying = true;
    m_musicPaused = false;
    return true;
}

void NullBackend::stopMusic() {
    m_music.clear();
    m_musicPlaying = false;
    m_musicPaused = false;
}

void NullBackend::pauseMusic() {
    // With nothing playing the call is ignored, so a track started later is not reported as
    // paused.
    if (m_musicPlaying) m_musicPaused = true;
}

void NullBackend::resumeMusic() { m_musicPaused = false; }

void NullBackend::setMusicVolume(float volume) { m_musicVolume = volume; }

bool NullBackend::isMusicPlaying() const { return m_musicPlaying && !m_musicPaused; }

int NullBackend::playEffect(const std::string& path) {
    m_effects.push_back(path);
    // Numbered from 1 because 0 tells the caller that the effect could not be played.
    return m_nextEffect++;
}

void NullBackend::stopAllEffects() { ++m_stopAllEffects; }

void NullBackend::pauseAllEffects() { m_effectsPaused = true; }

void NullBackend::resumeAllEffects() { m_effectsPaused = false; }

// Textures, render targets, the current target and the id counters are kept, so ids already handed
// out stay valid and new ones do not collide with them.
void NullBackend::clearRecords() {
    m_frameDraws.clear();
    m_frames = 0;
    m_music.clear();
    m_musicLoop = false;
    m_musicPlaying = false;
    m_musicPaused = false;
    m_effectsPaused = false;
    m_musicVolume = 1.0f;
    m_effects.clear();
    m_stopAllEffects = 0;
}

}  // namespace eng
