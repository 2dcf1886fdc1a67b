// Entry point of the asset generator:
//   zelvane_assetgen [--preview DIR | --web] <outdir> [assets.tsv] [source Resources].
// Writes every asset, then checks the result against the checklist and fails on any gap.
// --preview also writes each sheet's texture as a PNG on the battle backdrop, to look at.
// --web writes the web build's form: long WAV sounds as FLAC, pictures as JPEG where they are
// opaque and that is much smaller, sheet textures as PNG otherwise (core/WebPicture.h).
//   zelvane_assetgen --fuzz-corpus <outdir> [source Resources]
// writes only the seed corpus of the fuzz targets.
//   zelvane_assetgen --icons <outdir> <app id>
// writes only the application icons (<outdir>/hicolor/<n>x<n>/apps/<app id>.png).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>

#include "AppIcons.h"
#include "FuzzCorpus.h"
#include "Generate.h"
#include "core/Manifest.h"

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--fuzz-corpus") == 0) {
    try {
      const int files = assetgen::writeFuzzCorpus(argv[2], argc > 3 ? argv[3] : ZELVANE_SOURCE_RESOURCES);
      std::printf("assetgen: %d fuzz seeds written to %s\n", files, argv[2]);
      return 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "assetgen: fuzz corpus failed: %s\n", e.what());
      return 1;
    }
  }
  if (argc > 3 && std::strcmp(argv[1], "--icons") == 0) {
    try {
      const int files = assetgen::writeAppIcons(argv[2], argv[3]);
      std::printf("assetgen: %d icons written to %s\n", files, argv[2]);
      return 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "assetgen: icons failed: %s\n", e.what());
      return 1;
    }
  }
  const char* preview = nullptr;
  if (argc > 2 && std::strcmp(argv[1], "--preview") == 0) {
    preview = argv[2];
    argv[2] = argv[0];
    argv += 2;
    argc -= 2;
  }
  bool web = false;
  if (argc > 2 && std::strcmp(argv[1], "--web") == 0) {
    web = true;
    argv[1] = argv[0];
    argv += 1;
    argc -= 1;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s [--preview DIR | --web] <outdir> [assets.tsv] [source Resources dir]\n", argv[0]);
    return 2;
  }
  const char* list = argc > 2 ? argv[2] : ZELVANE_ASSET_LIST;
  const char* sources = argc > 3 ? argv[3] : ZELVANE_SOURCE_RESOURCES;
  auto start = std::chrono::steady_clock::now();
  try {
    assetgen::Output out(argv[1]);
    if (preview) out.setPreviewRoot(preview);
    out.setWebForm(web);
    assetgen::generateAll(out, true);
    if (preview) assetgen::writeBattleMock(out);
    auto problems = assetgen::checkOutput(assetgen::readManifest(list), out.root(), sources);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!problems.empty()) {
      for (const auto& p : problems) std::fprintf(stderr, "assetgen: MISSING OR WRONG: %s\n", p.c_str());
      std::fprintf(stderr, "assetgen: %zu problem(s) against %s\n", problems.size(), list);
      return 1;
    }
    std::printf("assetgen: %d files written to %s in %.1f s; all checklist rows present\n",
                out.filesWritten(), out.root().c_str(), secs);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: failed: %s\n", e.what());
    return 1;
  }
  return 0;
}
