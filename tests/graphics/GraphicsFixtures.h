// Shared helpers of the graphics tests: small images and files written into a temp folder, and a
// quick way to draw a node into the current backend's frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/Backend.h"
#include "backend/sdl/SdlBackend.h"

namespace eng {
class Node;
}

namespace gfxtest {

// An image filled with one colour.
eng::ImageData solidImage(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
// Fills a rectangle of the image (pixels, origin top-left).
void fillRect(eng::ImageData& img, int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
              std::uint8_t a = 255);
// Encodes the image as a PNG (8-bit RGBA) file.
void writePng(const std::string& path, const eng::ImageData& img);
void writeFile(const std::string& path, const std::string& text);
// A mono 16-bit RIFF WAVE sine tone.
std::vector<std::uint8_t> wavTone(int rate, float seconds);
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
// A frame-list plist naming the texture and the frames {name, x, y, w, h}.
struct FrameSpec {
    std::string name;
    int x, y, w, h;
};
std::string sheetPlist(const std::string& textureFile, const std::vector<FrameSpec>& frames, int texW, int texH);
// An SDL backend drawing into an offscreen surface of that size, without sound (null, with the
// reason in 'error', when SDL fails). With sdlBlitters it draws through SDL's own blitters.
std::unique_ptr<eng::SdlBackend> headlessSdl(int width, int height, std::string& error, bool sdlBlitters = false);
// Draws one frame containing the node (visited from the design origin) with the view's projection.
void drawFrame(eng::Node* node);

}  // namespace gfxtest
