// The zelvane program: hands the command line to the desktop host.
#include <chrono>
#include <string>
#include <vector>

#include "DesktopHost.h"

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    return host::runDesktopHost(args, started);
}
