// net_listener PORT_FILE TEXT_FILE SECONDS: listens on 127.0.0.1 (a port of
// the system's choice, written to PORT_FILE) and on the abstract unix
// socket learner-check-listener-PORT, and sends each connection the text of
// TEXT_FILE, for SECONDS; for the tests of what a learner's program may
// reach of the host's network.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

// Serves one fixed text over two stream sockets, one TCP on loopback and one unix, from a single
// poll loop. Both sockets are already listening when the port file is written, so a test that has
// read a full line from it can connect at once. The unix name is built from the TCP port, so that
// one number leads to both. The exit status is 2 for wrong usage, 1 when a socket cannot be set up
// and 0 once the time is over.
int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: net_listener PORT_FILE TEXT_FILE SECONDS\n");
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    const int tcp = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is still 0 at bind, which lets the system choose one; getsockname then overwrites
    // address with the real port.
    if (tcp < 0 || bind(tcp, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        listen(tcp, 16) != 0 ||
        getsockname(tcp, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        std::perror("net_listener: tcp");
        return 1;
    }
    const int port = ntohs(address.sin_port);

    const int local = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un name{};
    name.sun_family = AF_UNIX;
    const std::string abstract = "learner-check-listener-" + std::to_string(port);
    // Byte 0 of sun_path stays zero, which marks the name as abstract, so the text starts at byte
    // 1.
    std::memcpy(name.sun_path + 1, abstract.data(), abstract.size());
    // An abstract name is as long as the length says, and trailing zeros would count as part of
    // it. For port 40000 that is 2 + 1 + 28 = 31 bytes.
    const auto name_length = static_cast<socklen_t>(sizeof(sa_family_t) + 1 + abstract.size());
    if (local < 0 || bind(local, reinterpret_cast<sockaddr *>(&name), name_length) != 0 ||
        listen(local, 16) != 0) {
        std::perror("net_listener: abstract socket");
        return 1;
    }
    std::ofstream(argv[1]) << port << "\n";

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[3]));
    while (std::chrono::steady_clock::now() < until) {
        pollfd both[2] = {{tcp, POLLIN, 0}, {local, POLLIN, 0}};
        // The wait ends after 200 ms at the latest, so the deadline is checked even when nobody
        // connects.
        if (poll(both, 2, 200) <= 0) {
            continue;
        }
        for (const auto &ready : both) {
            if ((ready.revents & POLLIN) != 0) {
                const int connection = accept4(ready.fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (connection >= 0) {
                    const ssize_t sent = write(connection, text.data(), text.size());
                    (void)sent;
                    close(connection);
                }
            }
        }
    }
    return 0;
}
