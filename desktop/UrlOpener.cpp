// fork/execvp of the opener. A double fork leaves the opener to init, so the game neither waits
// for the browser nor collects zombies.
#include "UrlOpener.h"

#include <sys/wait.h>
#include <unistd.h>

namespace host {

bool isAcceptableUrl(const std::string& url) {
    if (url.empty() || url[0] == '-') return false;
    for (char c : url)
        if (c == '\0' || c == '\n' || c == '\r') return false;
    return true;
}

bool openUrl(const std::string& url, const std::string& opener) {
    if (!isAcceptableUrl(url)) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (fork() == 0) {
            char* const argv[] = {const_cast<char*>(opener.c_str()), const_cast<char*>(url.c_str()), nullptr};
            execvp(opener.c_str(), argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace host
