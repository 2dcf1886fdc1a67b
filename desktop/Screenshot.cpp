// Off-screen capture of the running scene over an opaque black backdrop, so the PNG has no
// transparent holes where the scene draws nothing.
#include "Screenshot.h"

#include <cstdio>

#include "engine/Engine.h"

namespace host {

std::string screenshotFileName(const std::string& dir, long long frame) {
    char name[48];
    std::snprintf(name, sizeof name, "/shot_%06lld.png", frame);
    return dir + name;
}

bool saveDesignScreenshot(const std::string& path) {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    const eng::Size design = eng::Director::instance().getView().getDesignResolutionSize();
    eng::RenderTexture* target =
        eng::RenderTexture::create(static_cast<int>(design.width), static_cast<int>(design.height));
    eng::LayerColor* backdrop = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255), design.width, design.height);
    if (!scene || !target || !backdrop) return false;
    target->begin();
    target->drawNode(backdrop);
    target->drawNode(scene);
    target->end();
    const std::string dir = eng::FileUtils::directoryOf(path);
    if (!dir.empty()) eng::FileUtils::createDirectories(dir);
    return target->saveToFile(path);
}

}  // namespace host
