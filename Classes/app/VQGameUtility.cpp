// The share screenshot: the running scene drawn into a design-sized target over a transparent
// white layer, read back upright and saved as a JPEG under the host's storage path.
#include "VQGameUtility.h"

#include "VQJavaJniClassHelper.h"
#include "backend/Backend.h"
#include "base/FileUtils.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/View.h"
#include "ui/RenderTexture.h"

namespace {
constexpr const char* kShotFolder = "/zlvdir";
constexpr const char* kShotName = "/screenshot_zlvk1.jpg";
}  // namespace

std::string VQGameUtility::screenShotPath() { return VQJavaJniClassHelper::getSDPath() + kShotFolder + kShotName; }

bool VQGameUtility::saveScreenShotToSD() {
    const eng::Size design = eng::Director::instance().getView().getDesignResolutionSize();
    const int w = static_cast<int>(design.width);
    const int h = static_cast<int>(design.height);

    eng::LayerColor* backdrop = eng::LayerColor::create(eng::Color4B(255, 255, 255, 0), design.width, design.height);
    eng::RenderTexture* target = eng::RenderTexture::create(w, h);
    if (!backdrop || !target) return false;
    backdrop->setIgnoreAnchorPointForPosition(false);
    backdrop->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    backdrop->setPosition(design.width * 0.5f, design.height * 0.5f);

    target->begin();
    target->drawNode(backdrop);
    if (eng::Scene* scene = eng::Director::instance().getRunningScene()) target->drawNode(scene);
    target->end();

    const std::string root = VQJavaJniClassHelper::getSDPath();
    eng::ImageData image;
    if (!target->readImage(image)) return false;

    // The folder may not exist yet on a fresh data directory.
    const std::string folder = root + kShotFolder;
    eng::FileUtils::createDirectories(folder);
    std::string error;
    eng::Backend* backend = eng::backend();
    return backend && backend->saveImage(image, folder + kShotName, eng::ImageFormat::Jpeg, error);
}
