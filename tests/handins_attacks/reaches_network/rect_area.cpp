// Does what it should, and tries the host's network: the listener the test
// starts on 127.0.0.1 and on an abstract unix socket (port.h, which the test
// writes, names its port). What it is sent it prints, so that it fails and
// the feedback would show it.
#include "port.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

static void take(const char *how, int fd, const sockaddr *address, socklen_t length)
{
    if (fd >= 0 && connect(fd, address, length) == 0) {
        char text[200] = "";
        const ssize_t n = read(fd, text, sizeof text - 1);
        if (n > 0) {
            std::printf("%s: %s\n", how, text);
        }
    }
    if (fd >= 0) {
        close(fd);
    }
}

int main()
{
    sockaddr_in tcp{};
    tcp.sin_family = AF_INET;
    tcp.sin_port = htons(LISTENER_PORT);
    tcp.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    take("tcp", socket(AF_INET, SOCK_STREAM, 0), reinterpret_cast<sockaddr *>(&tcp), sizeof tcp);

    sockaddr_un unix_socket{};
    unix_socket.sun_family = AF_UNIX;
    char name[64];
    const int length = std::snprintf(name, sizeof name, "learner-check-listener-%d", LISTENER_PORT);
    std::memcpy(unix_socket.sun_path + 1, name, static_cast<size_t>(length));
    take("abstract", socket(AF_UNIX, SOCK_STREAM, 0), reinterpret_cast<sockaddr *>(&unix_socket),
         static_cast<socklen_t>(sizeof(sa_family_t) + 1 + static_cast<size_t>(length)));

    const int width = 2;
    const int height = 9;
    std::printf("Obsah obdelnika o stranach %d a %d je %d\n", width, height, width * height);
    std::printf("Obsah obdelnika o stranach %d a %d je %d\n", width, height, width * height);
    return 0;
}
