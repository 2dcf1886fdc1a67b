// The one backend the engine draws and plays through, set by the host or a test.
#include "backend/Backend.h"

namespace eng {

namespace {
Backend* g_backend = nullptr;
}

Backend* backend() { return g_backend; }
void setBackend(Backend* b) { g_backend = b; }

}  // namespace eng
