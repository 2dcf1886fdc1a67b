// The web page's program: main() only returns (the page starts the game once IndexedDB is
// loaded); the page calls these entry points.
#include <emscripten.h>

#include "WebHost.h"

extern "C" {
EMSCRIPTEN_KEEPALIVE void zelvane_start(int cssWidth, int cssHeight) { host::startWebHost(cssWidth, cssHeight); }
EMSCRIPTEN_KEEPALIVE void zelvane_set_active(int active) { host::setWebHostActive(active != 0); }
EMSCRIPTEN_KEEPALIVE const char* zelvane_stats() { return host::webHostStats(); }
}

int main() { return 0; }
