// RenderTexture: an off-screen backend target of design size. Between begin() and end() the
// renderer projects design space onto the target (y up, origin bottom-left, one unit per pixel).
#include "ui/RenderTexture.h"

#include "render/Renderer.h"
#include "sprites/Image.h"

namespace eng {

namespace {
// The renderer's projection while drawing into a target, kept to be restored by end().
AffineTransform g_savedProjection;
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    if (!rt->initWithSize(width, height)) {
        delete rt;
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

RenderTexture::~RenderTexture() {
    if (m_drawing) end();
    if (m_target != 0 && backend()) backend()->destroyTexture(m_target);
}

bool RenderTexture::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0 || !backend() || !Node::init()) return false;
    m_target = backend()->createRenderTarget(width, height);
    if (m_target == 0) return false;
    m_width = width;
    m_height = height;
    setContentSize(Size(float(width), float(height)));
    return true;
}

void RenderTexture::begin() {
    if (m_drawing || !backend()) return;
    Renderer& renderer = Renderer::instance();
    renderer.flush();  // what was queued belongs to the frame, not to the target
    g_savedProjection = renderer.getProjection();
    AffineTransform toTarget;
    toTarget.d = -1.0f;
    toTarget.ty = float(m_height);
    renderer.setProjection(toTarget);
    m_drawing = backend()->setRenderTarget(m_target);
}

void RenderTexture::drawNode(Node* node) {
    if (!m_drawing || !node) return;
    Node* parent = node->getParent();
    node->visit(parent ? parent->nodeToWorldTransform() : AffineTransform::IDENTITY, 255);
    Renderer::instance().flush();
}

void RenderTexture::end() {
    if (!m_drawing) return;
    Renderer& renderer = Renderer::instance();
    renderer.flush();
    backend()->setRenderTarget(0);
    renderer.setProjection(g_savedProjection);
    m_drawing = false;
}

bool RenderTexture::readImage(ImageData& out) const {
    Backend* b = backend();
    if (!b || m_target == 0) return false;
    if (!b->setRenderTarget(m_target)) return false;
    const bool ok = b->readPixels(out);
    if (!m_drawing) b->setRenderTarget(0);
    return ok && out.width == m_width && out.height == m_height;
}

bool RenderTexture::saveToFile(const std::string& path) const {
    ImageData image;
    if (!readImage(image)) return false;
    return image_io::save(image, path);
}

}  // namespace eng
