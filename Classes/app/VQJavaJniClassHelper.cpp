// Quit and storage-path calls into the host, by name and signature like every host call.
// The path is returned by value: the caller keeps its own copy.
#include "VQJavaJniClassHelper.h"

#include "host/HostMethods.h"

void VQJavaJniClassHelper::quitGame_native() { host::HostMethods::instance().callVoid("quitGame", "()V"); }

std::string VQJavaJniClassHelper::getSDPath() {
    // The caller keeps its own copy; an absent method gives empty text.
    return host::HostMethods::instance().callString("nativeGetSDPath", "()Ljava/lang/String;");
}
