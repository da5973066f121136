#include "tests/FaultInjection.h"

#include <QFile>

#include <csignal>
#include <cstdio>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void limitFileSize(qint64 bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
    setrlimit(RLIMIT_FSIZE, &limit);
}

void limitMemory(qint64 headroom)
{
    // The address space held now, from the kernel's own count, in pages.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        _exit(4);
    const qint64 pages = statm.readLine().split(' ').value(0).toLongLong();
    const qint64 bytes = pages * sysconf(_SC_PAGESIZE) + headroom;
    const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
    setrlimit(RLIMIT_AS, &limit);
}

// Root keeps its user's permission bits, without the capabilities that override them
// (access() consults the permitted set, so that goes too).
void bindPermissions()
{
    if (geteuid() != 0)
        return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        _exit(5);
    const __u32 overrides =
        (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    for (__user_cap_data_struct& set : data) {
        set.effective &= ~overrides;
        set.permitted &= ~overrides;
        set.inheritable &= ~overrides;
    }
    if (syscall(SYS_capset, &header, data) != 0)
        _exit(5);
}

} // namespace

std::optional<QByteArray> RunInChild(const ChildFaults& faults,
                                     const std::function<QByteArray()>& body)
{
    int channel[2];
    if (pipe(channel) != 0)
        return std::nullopt;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(channel[0]);
        alarm(unsigned(faults.seconds));
        if (faults.permissionsBind)
            bindPermissions();
        if (faults.fileSizeLimit >= 0)
            limitFileSize(faults.fileSizeLimit);
        if (faults.memoryHeadroom >= 0)
            limitMemory(faults.memoryHeadroom);
        QByteArray report;
        try {
            report = body();
        } catch (...) {
            _exit(3);
        }
        for (qsizetype done = 0; done < report.size();) {
            const ssize_t n =
                ::write(channel[1], report.constData() + done, size_t(report.size() - done));
            if (n <= 0)
                _exit(6);
            done += n;
        }
        // No destructors, no exit handlers: the test process owns everything.
        _exit(0);
    }
    ::close(channel[1]);
    QByteArray report;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        report.append(buffer, n);
    }
    ::close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return report;
    if (WIFSIGNALED(status))
        std::fprintf(stderr, "the child process was killed by signal %d%s\n", WTERMSIG(status),
                     WTERMSIG(status) == SIGALRM ? " (it hung)" : "");
    else
        std::fprintf(stderr, "the child process ended with exit code %d\n", WEXITSTATUS(status));
    return std::nullopt;
}
