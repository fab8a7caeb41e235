/*
 * Finds the socket behind an HTTP request by going through the process's open descriptors and
 * comparing port pairs, then shuts that socket down. It relies on /proc, and without that folder
 * reports failure.
 */
#include "core/ConnectionDropper.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <memory>

namespace sandbox {
namespace {

int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    // No real port is -1, so sockets of other families, such as Unix ones, can't match.
    return -1;
}

// True when descriptor `fd` is the TCP connection between the two ports.
bool isConnection(int fd, int localPort, int remotePort) {
    sockaddr_storage local{};
    sockaddr_storage remote{};
    socklen_t localLength = sizeof local;
    socklen_t remoteLength = sizeof remote;
    // Descriptors that aren't sockets fail here, and listening sockets fail at getpeername, as
    // they have no peer.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0) return false;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &remoteLength) != 0) return false;
    // The order of the ports tells the two ends apart when the client runs in this process too:
    // its own socket has them swapped.
    return portOf(local) == localPort && portOf(remote) == remotePort;
}

}  // namespace

bool dropConnection(const httplib::Request& req) {
    // The request does not name its socket; find it among this process's descriptors.
    std::unique_ptr<DIR, int (*)(DIR*)> fds(opendir("/proc/self/fd"), closedir);
    if (!fds) return false;
    while (const dirent* entry = readdir(fds.get())) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Skips "." and "..", which aren't numbers.
        if (end == entry->d_name || *end != '\0') continue;
        if (isConnection(static_cast<int>(fd), req.local_port, req.remote_port)) {
            // Shuts down without closing: the descriptor stays with the server, so its number
            // can't be reused while the server still holds it.
            return shutdown(static_cast<int>(fd), SHUT_RDWR) == 0;
        }
    }
    return false;
}

}  // namespace sandbox
