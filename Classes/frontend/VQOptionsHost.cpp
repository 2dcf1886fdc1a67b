// The options host the desktop registers (none on other hosts and in most tests).
#include "VQOptionsHost.h"

namespace {
VQOptionsHost* s_host = nullptr;
}

VQOptionsHost* VQOptionsHost::get() { return s_host; }
void VQOptionsHost::set(VQOptionsHost* host) { s_host = host; }
