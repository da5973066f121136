#include "framework/TerminationSignals.h"

#include "framework/Framework.h"

#ifdef Q_OS_UNIX

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler writes to one end, the event loop reads the other.
int wakeUp[2] = {-1, -1};

extern "C" void onTerminationSignal(int)
{
    // Only what is safe inside a signal handler: one write, errno kept.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[0], &byte, 1);
    errno = saved;
}

bool keepsOutOfChildren(int fd)
{
    return ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0 &&
           ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) == 0;
}

} // namespace

void QuitOnTerminationSignals(QObject* parent, std::function<void()> quit)
{
    if (wakeUp[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, wakeUp) != 0)
        return;
    if (!keepsOutOfChildren(wakeUp[0]) || !keepsOutOfChildren(wakeUp[1])) {
        ::close(wakeUp[0]);
        ::close(wakeUp[1]);
        wakeUp[0] = wakeUp[1] = -1;
        return;
    }
    auto* notifier = new QSocketNotifier(wakeUp[1], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent,
                     Guarded([quit = std::move(quit)] {
                         char bytes[64];
                         while (::read(wakeUp[1], bytes, sizeof bytes) > 0) {
                         }
                         quit();
                     }));

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction inherited {};
        if (::sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler != SIG_IGN)
            ::sigaction(signal, &action, nullptr);
    }
}

#else

void QuitOnTerminationSignals(QObject*, std::function<void()>) {}

#endif
