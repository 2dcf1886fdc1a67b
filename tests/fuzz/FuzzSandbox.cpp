// The fuzz targets' engine: see FuzzSandbox.h.
#include "FuzzSandbox.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "backend/null/NullBackend.h"
#include "engine/Engine.h"
#include "sprites/TextureContainer.h"

namespace fuzzing {

namespace {
// The smallest file the null backend takes for a PNG: the signature, then the IHDR chunk.
std::vector<std::uint8_t> pngHeader(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Sizes go out with the high byte first, as PNG stores them: 256 becomes 0, 0, 1, 0.
    for (std::uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b.push_back(std::uint8_t(v >> s));
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

// A folder of our own: in memory when the system has one, since every input is written to disk.
std::string makeRoot() {
    const char* tmp = std::getenv("TMPDIR");
    // Prefers shared memory when writable, then a non-empty TMPDIR, then /tmp.
    std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (tmp && *tmp ? tmp : "/tmp");
    std::string pattern = base + "/zelvane-fuzz.XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) std::abort();
    // put() and remove() append names directly, so the root must end in a slash.
    return std::string(buf.data()) + "/";
}
}  // namespace

FuzzSandbox& FuzzSandbox::instance() {
    static FuzzSandbox sandbox;
    return sandbox;
}

FuzzSandbox::FuzzSandbox() : m_root(makeRoot()) {
    // As a static finished before the sandbox is, the backend is destroyed after it and is still
    // there when the destructor clears the caches.
    static eng::NullBackend backend(576, 324);
    eng::setBackend(&backend);
    // Frame and design size are equal, so one design unit is one pixel.
    eng::View::instance().setFrameSize(576, 324);
    eng::View::instance().setDesignResolutionSize(576, 324, eng::ResolutionPolicy::NoBorder);
    eng::FileUtils::instance().setSearchPaths({m_root});
    eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    const auto png = pngHeader(256, 256);
    put(kPngName, png.data(), png.size());
    eng::ImageData image;
    image.width = 64;
    image.height = 64;
    image.rgba.assign(64 * 64 * 4, 0x7F);
    const std::uint32_t key[4] = {ZELVANE_SHEET_KEY_PARTS};
    const auto container = eng::texture_container::encode(image, key);
    put(kContainerName, container.data(), container.size());
}

FuzzSandbox::~FuzzSandbox() {
    // The order matters: clearing may still log, so the sink goes after it, and the sink must be
    // gone before m_log is destroyed.
    clearCaches();
    eng::setLogSink(nullptr);
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
}

std::string FuzzSandbox::put(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = m_root + name;
    // Names may contain folders, as the language file's does.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (!out) std::abort();
    return path;
}

std::string FuzzSandbox::put(const std::string& name, const std::string& text) {
    return put(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// Removes a file or a whole folder, and a missing one is no error. The name must not be empty,
// since that would mean the root itself.
void FuzzSandbox::remove(const std::string& name) {
    std::error_code ec;
    std::filesystem::remove_all(m_root + name, ec);
}

void FuzzSandbox::clearCaches() {
    // The pool is drained first, so objects waiting in it are released before the caches they may
    // use are emptied.
    eng::AutoreleasePool::instance().drain();
    eng::SpriteFrameCache::instance().removeAll();
    eng::TextureCache::instance().removeAllTextures();
    eng::ParticleSystemQuad::removeCachedFiles();
    eng::SettingsStore::instance().reset();
}

void FuzzSandbox::beginInput() {
    m_log.clear();
    eng::resetLogOnce();
}

void FuzzSandbox::endInput() { clearCaches(); }

bool FuzzSandbox::logContains(const std::string& text) const {
    // Matches any part of a line; an empty log gives false.
    for (const auto& line : m_log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace fuzzing
