#include "tests/FaultInjection.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/mman.h>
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

// A write at the size limit fails.
bool writePastLimitFails(qint64 limit)
{
    std::FILE* scratch = std::tmpfile();
    if (!scratch)
        return false;
    const bool failed = ::pwrite(fileno(scratch), "x", 1, off_t(limit)) < 0 && errno == EFBIG;
    std::fclose(scratch);
    return failed;
}

// Address space past the limit cannot be taken. Reserved without access, it would cost no
// memory if it could.
bool allocationPastLimitFails(qint64 headroom)
{
    const size_t size = size_t(headroom) + 64 * 1024 * 1024;
    void* const taken =
        mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (taken == MAP_FAILED)
        return true;
    munmap(taken, size);
    return false;
}

// The read-only folder takes no new file.
bool newFileRefused(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QByteArray probe = QFile::encodeName(folder) + "/.permissions-probe";
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return errno == EACCES;
    ::close(fd);
    ::unlink(probe.constData());
    return false;
}

// Whether every fault set took effect; says on stderr which did not.
bool faultsTookEffect(const ChildFaults& faults)
{
    bool took = true;
    const auto check = [&](bool holds, const QByteArray& what) {
        if (!holds)
            std::fprintf(stderr, "fault injection: %s\n", what.constData());
        took = took && holds;
    };
    if (faults.fileSizeLimit >= 0)
        check(writePastLimitFails(faults.fileSizeLimit),
              "a write past the file size limit of " + QByteArray::number(faults.fileSizeLimit) +
                  " bytes did not fail");
    if (faults.memoryHeadroom >= 0)
        check(allocationPastLimitFails(faults.memoryHeadroom),
              "an allocation past the memory limit did not fail");
    if (faults.permissionsBind)
        check(newFileRefused(faults.readOnlyFolder),
              faults.readOnlyFolder.isEmpty()
                  ? QByteArray("permissions that bind need a read-only folder to be seen in")
                  : "a new file in the read-only folder " +
                        QFile::encodeName(faults.readOnlyFolder) + " was not refused");
    return took;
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
        if (!faultsTookEffect(faults))
            _exit(7);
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
        std::fprintf(stderr, "the child process ended with exit code %d%s\n", WEXITSTATUS(status),
                     WEXITSTATUS(status) == 7 ? " (a fault did not take effect)" : "");
    return std::nullopt;
}
