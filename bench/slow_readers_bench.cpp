// How long a fresh request waits while many clients have each asked for a list and never read the
// answer: the reference is the same fresh request with nobody else connected, measured in the same
// run, rounds alternating which goes first. Arguments: rounds (5), non-reading clients (1000),
// the lists they ask for, comma-separated, each measured in turn (the notes, pending actions and
// supporters first pages). Prints figures, each list's ratio last; never fails on them.
#include "bench_figures.h"
#include "build_paths.h"
#include "local_service_fixture.h"
#include "test_env.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>
#include <vector>

#ifdef Q_OS_LINUX
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {
#ifdef Q_OS_LINUX
int connectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int window = 4096;  // a small receive window: an unread answer backs up at once
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QByteArray getRequest(const QByteArray& target, const QByteArray& token, bool close)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Brand: mendara\r\nAuthorization: Bearer " + token + "\r\n" +
           (close ? "Connection: close\r\n" : "") + "\r\n";
}

// A fresh client's GET of its own session, answered whole: the milliseconds it took, or -1.
double freshRequestMs(int port, const QByteArray& token)
{
    QElapsedTimer clock;
    clock.start();
    const int fd = connectTo(port);
    if (fd < 0)
        return -1;
    const QByteArray request = getRequest("/auth/me", token, true);
    ::send(fd, request.constData(), size_t(request.size()), 0);
    QByteArray answer;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        answer.append(buffer, int(n));
    }
    ::close(fd);
    return answer.startsWith("HTTP/1.1 200") ? double(clock.nsecsElapsed()) / 1e6 : -1;
}
#endif
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
#ifdef Q_OS_LINUX
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int clients = argc > 2 ? std::max(1, atoi(argv[2])) : 1000;
    const QList<QByteArray> targets = (argc > 3 ? QByteArray(argv[3])
                                                : QByteArray("/notes?limit=20,/pending-actions?limit=20,/supporters?limit=20"))
                                          .split(',');
    // Room for every client here and in the service (which inherits the limit).
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, rlim_t(clients) * 2 + 256);
    ::setrlimit(RLIMIT_NOFILE, &files);
    if (qEnvironmentVariableIsEmpty("LOCAL_SERVICE_BIN"))
        qputenv("LOCAL_SERVICE_BIN", build_paths::localServiceBin);
    TestEnv env;
    LocalServiceFixture service(
        LocalServiceFixture::Options{true, {"--max-connections", QString::number(clients + 100)}, clients * 2 + 256});
    if (!service.isRunning()) {
        std::fprintf(stderr, "local service did not start: %s\n", qPrintable(service.errorString()));
        return 1;
    }
    const QByteArray token = service.issueToken(QStringLiteral("usr-mendara-owner"), QStringLiteral("mendara")).toUtf8();
    for (const QByteArray& target : targets) {
        const QByteArray listRequest = getRequest(target, token, false);
        std::vector<double> alone, behind;
        int refused = 0;
        for (int round = 0; round < rounds; ++round) {
            for (int side = 0; side < 2; ++side) {
                const bool loaded = (side == 0) == (round % 2 == 0);
                if (!loaded) {
                    const double ms = freshRequestMs(service.apiPort(), token);
                    if (ms < 0)
                        ++refused;
                    else
                        alone.push_back(ms);
                    continue;
                }
                std::vector<int> notReading;
                for (int i = 0; i < clients; ++i) {
                    const int fd = connectTo(service.apiPort());
                    if (fd < 0)
                        continue;
                    ::send(fd, listRequest.constData(), size_t(listRequest.size()), 0);
                    notReading.push_back(fd);
                }
                const double ms = freshRequestMs(service.apiPort(), token);
                if (ms < 0)
                    ++refused;
                else
                    behind.push_back(ms);
                for (int fd : notReading)
                    ::close(fd);
                // The service lets the closed clients go before the next round measures anything.
                for (int settle = 0; settle < 100 && freshRequestMs(service.apiPort(), token) > 50; ++settle) {
                }
            }
        }
        const double a = bench::median(alone), b = bench::median(behind);
        std::printf("%s: fresh GET /auth/me alone: median %.1f ms over %zu\n", target.constData(), a, alone.size());
        std::printf("%s: fresh GET /auth/me behind %d clients not reading it: median %.1f ms, worst %.1f ms over %zu\n",
                    target.constData(), clients, b, behind.empty() ? 0.0 : *std::max_element(behind.begin(), behind.end()),
                    behind.size());
        if (refused)
            std::printf("%s: %d fresh requests not answered 200\n", target.constData(), refused);
        std::printf("%s: RATIO behind/alone %.1f\n", target.constData(), a > 0 ? b / a : 0.0);
    }
#else
    std::printf("non-reading clients are driven through POSIX sockets: not measured on this platform\n");
#endif
    return 0;
}
