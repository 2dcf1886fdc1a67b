// Helpers of the graphics tests: see GraphicsFixtures.h.
#include "GraphicsFixtures.h"

#include <zlib.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"

namespace gfxtest {

// Builds the inputs that graphics tests feed to the engine: RGBA pixel buffers, PNG and WAV bytes
// assembled by hand, sprite sheet plists, and a headless backend with a one-frame draw. Images are
// packed rows of four bytes per pixel, top row first, and both the fill and the PNG encoder index
// them on that basis. The encoders append to a growing byte vector through small integer writers,
// and writeFile puts finished bytes on disk. drawFrame works on the global Renderer and View, so
// the backend and view must be set up before it runs.
eng::ImageData solidImage(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    eng::ImageData img;
    img.width = w;
    img.height = h;
    img.rgba.resize(std::size_t(w) * h * 4);
    fillRect(img, 0, 0, w, h, r, g, b, a);
    return img;
}

// The rectangle must lie inside the image, since nothing is clipped; a zero or negative size
// writes nothing. In an image 16 wide, pixel (8, 1) starts at byte (1 * 16 + 8) * 4 = 96.
void fillRect(eng::ImageData& img, int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
              std::uint8_t a) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            std::uint8_t* p = &img.rgba[(std::size_t(yy) * img.width + xx) * 4];
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = a;
        }
}

namespace {
// Most significant byte first, as PNG stores integers: 300 goes out as 0, 0, 1, 44.
void be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(std::uint8_t(v >> (8 * i)));
}
// The length field counts the data alone while the CRC covers the type too, so both are joined in
// body before the checksum is taken.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    be32(out, std::uint32_t(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    be32(out, std::uint32_t(crc32(0L, body.data(), uInt(body.size()))));
}
}  // namespace

void writePng(const std::string& path, const eng::ImageData& img) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> ihdr;
    be32(ihdr, std::uint32_t(img.width));
    be32(ihdr, std::uint32_t(img.height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    chunk(out, "IHDR", ihdr);
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < img.height; ++y) {
        // Each row carries its own filter byte, so a 30 x 12 image gives 12 * 121 = 1452 raw
        // bytes.
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), img.rgba.begin() + std::ptrdiff_t(y) * img.width * 4,
                   img.rgba.begin() + std::ptrdiff_t(y + 1) * img.width * 4);
    }
    // This is the worst-case size; compress lowers zlen to the bytes really written, and the
    // buffer is cut to that before it becomes a chunk.
    uLongf zlen = compressBound(uLong(raw.size()));
    std::vector<std::uint8_t> z(zlen);
    compress(z.data(), &zlen, raw.data(), uLong(raw.size()));
    z.resize(zlen);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    writeFile(path, out);
}

std::vector<std::uint8_t> wavTone(int rate, float seconds) {
    const int samples = int(float(rate) * seconds);
    std::vector<std::uint8_t> out;
    auto le = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    // Byte by byte: g++ 12 takes a 4-byte range insert into the empty vector for an overflow.
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(t[i]));
    };
    tag("RIFF");
    // Counts what follows these first eight bytes: 11025 samples give 36 + 22050 = 22086.
    le(36 + std::uint32_t(samples) * 2, 4);
    tag("WAVE");
    tag("fmt ");
    le(16, 4);
    le(1, 2);  // PCM
    le(1, 2);  // mono
    le(std::uint32_t(rate), 4);
    le(std::uint32_t(rate) * 2, 4);
    le(2, 2);
    le(16, 2);
    tag("data");
    le(std::uint32_t(samples) * 2, 4);
    // A 440 Hz sine at about a quarter of full scale. Negative samples keep their two's complement
    // low 16 bits, which le writes low byte first.
    for (int i = 0; i < samples; ++i)
        le(std::uint32_t(std::int16_t(8000.0 * std::sin(i * 2.0 * 3.14159265 * 440.0 / rate))) & 0xffffu, 2);
    return out;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Names are written as they are, so they must not hold XML markup such as & or <.
std::string sheetPlist(const std::string& textureFile, const std::vector<FrameSpec>& frames, int texW, int texH) {
    std::ostringstream s;
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (const auto& f : frames) {
        s << "<key>" << f.name << "</key>\n<dict>\n<key>frame</key><string>{{" << f.x << "," << f.y << "},{" << f.w
          << "," << f.h << "}}</string>\n<key>offset</key><string>{0,0}</string>\n<key>rotated</key><false/>\n"
          << "<key>sourceSize</key><string>{" << f.w << "," << f.h << "}</string>\n</dict>\n";
    }
    s << "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n<key>textureFileName</key><string>"
      << textureFile << "</string>\n<key>size</key><string>{" << texW << "," << texH << "}</string>\n</dict>\n</dict>\n</plist>\n";
    return s.str();
}

std::unique_ptr<eng::SdlBackend> headlessSdl(int width, int height, std::string& error, bool sdlBlitters) {
    eng::SdlBackendOptions o;
    o.width = width;
    o.height = height;
    o.headless = true;
    o.audio = false;
    o.sdlBlitters = sdlBlitters;
    return eng::SdlBackend::create(o, error);
}

void drawFrame(eng::Node* node) {
    eng::Renderer& r = eng::Renderer::instance();
    r.setProjection(eng::View::instance().designToFrameTransform());
    r.beginFrame();
    node->visit(eng::AffineTransform::IDENTITY, 255);
    r.endFrame();
}

}  // namespace gfxtest
