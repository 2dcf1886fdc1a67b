// Fuzz target "fontmap": a character map (LabelAtlas) loaded and drawn with the digits the game
// shows and with every byte, so cells outside the map are exercised too.
#include <string>

#include "FuzzSandbox.h"
#include "FuzzTargets.h"
#include "math/Geometry.h"
#include "render/Renderer.h"
#include "text/LabelAtlas.h"

namespace fuzzing {

int fuzzFontMap(const std::uint8_t* data, std::size_t size) {
    FuzzSandbox& sandbox = FuzzSandbox::instance();
    FuzzSandbox::Input input;
    sandbox.put("input.plist", data, size);
    eng::LabelAtlas* label = eng::LabelAtlas::create("0123456789", "input.plist");
    if (!label) return 0;
    std::string everyByte;
    for (int c = 1; c < 256; ++c) everyByte += char(c);
    eng::Renderer& renderer = eng::Renderer::instance();
    for (const std::string& text : {std::string("0123456789"), everyByte}) {
        label->setString(text);
        renderer.beginFrame();
        label->draw(eng::AffineTransform::IDENTITY, 255);
        renderer.endFrame();
    }
    return 0;
}

}  // namespace fuzzing
