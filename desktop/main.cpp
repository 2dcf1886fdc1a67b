// The zelvane program: notes when it started (for the startup time) and hands the command line
// to the desktop host, whose status is the program's.
#include <chrono>
#include <string>
#include <vector>

#include "DesktopHost.h"

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    return host::runDesktopHost(args, started);
}
