// Start-up time and peak memory of programs that show one main window, measured from outside
// so that the programs themselves need no switch: each run starts the program in a fresh home
// folder on an X display without a window manager, takes the time from just before the fork
// until the X server maps a top-level window that the child owns (_NET_WM_PID), reads the
// child's peak resident memory (VmHWM) a fixed settling time after that, and ends it. The
// programs' runs are interleaved, in a rotating order, so that drift in the machine's speed
// falls on all of them alike. Linux only.
//
//   measure_startup [--runs N] [--settle MS] [--display :N] [--no-first] [VOYA [BARE]]
//
// VOYA and BARE default to voya and bare_window beside this tool. Without --display, an
// Xvfb of its own is started and ended.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

// What the preferences of a program that has been started and closed once hold: the window
// where it was, no file, the first tab. A home with this file gives the ordinary start.
const char* const UsedPreferences =
    "X=395\nY=304\nLoadLast=True\nFileName=\nMeasurement=0\nTabIndex=0\n";

volatile pid_t runningChild = 0;
volatile pid_t ownServer = 0;

void endOnSignal(int signal)
{
    if (runningChild > 0)
        kill(runningChild, SIGKILL);
    if (ownServer > 0)
        kill(ownServer, SIGTERM);
    std::signal(signal, SIG_DFL);
    raise(signal);
}

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "measure_startup: %s\n", message.c_str());
    if (ownServer > 0)
        kill(ownServer, SIGTERM);
    std::exit(2);
}

std::string folderOfThisTool()
{
    std::vector<char> buffer(4096);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
        return ".";
    std::string path(buffer.data(), size_t(length));
    return path.substr(0, path.rfind('/'));
}

// An Xvfb on a free display number, which it reports through -displayfd once it listens.
std::string startXvfb()
{
    int fds[2];
    if (pipe(fds) != 0)
        fail("no pipe for Xvfb");
    const pid_t pid = fork();
    if (pid < 0)
        fail("cannot fork Xvfb");
    if (pid == 0) {
        close(fds[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    ownServer = pid;
    close(fds[1]);
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    const double deadline = nowMs() + 15000;
    while (number.find('\n') == std::string::npos) {
        const int left = int(deadline - nowMs());
        if (left <= 0 || poll(&wait, 1, left) <= 0)
            fail("Xvfb did not report its display (is xvfb installed?)");
        char chunk[32];
        const ssize_t got = read(fds[0], chunk, sizeof chunk);
        if (got <= 0)
            fail("Xvfb ended before it reported its display (is xvfb installed?)");
        number.append(chunk, size_t(got));
    }
    close(fds[0]);
    return ":" + number.substr(0, number.find('\n'));
}

int ignoreXError(Display*, XErrorEvent*)
{
    // A window can go away between its map and the look at its owner.
    return 0;
}

long windowPid(Display* display, Window window, Atom pidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1 && data)
        pid = long(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

int removeEntry(const char* path, const struct stat*, int, FTW*)
{
    return remove(path);
}

void removeTree(const std::string& path)
{
    nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

bool makeFolders(const std::string& path)
{
    for (size_t slash = 1; slash != std::string::npos;) {
        slash = path.find('/', slash + 1);
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

std::string baseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A fresh home folder; for an ordinary start it holds the program's preferences file.
std::string prepareHome(const std::string& program, bool firstStart)
{
    char pattern[] = "/tmp/measure-startup-XXXXXX";
    if (!mkdtemp(pattern))
        fail("cannot make a temporary home");
    const std::string home = pattern;
    if (!makeFolders(home + "/runtime"))
        fail("cannot make a runtime folder in " + home);
    if (!firstStart) {
        const std::string folder = home + "/.local/share/Quenbrook/Voya";
        if (!makeFolders(folder))
            fail("cannot make " + folder);
        std::ofstream(folder + "/" + baseName(program) + ".prefs") << UsedPreferences;
    }
    return home;
}

// The caller's environment without what would tie the child to the caller's session or
// folders, with the display and home of this run.
std::vector<std::string> childEnvironment(const std::string& display, const std::string& home)
{
    static const char* const dropped[] = {"HOME=",           "DISPLAY=",        "XDG_",
                                          "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "SESSION_MANAGER",
                                          "XAUTHORITY="};
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const bool drop =
            std::any_of(std::begin(dropped), std::end(dropped),
                        [&](const char* prefix) { return text.rfind(prefix, 0) == 0; });
        if (!drop)
            result.push_back(text);
    }
    result.push_back("HOME=" + home);
    result.push_back("DISPLAY=" + display);
    result.push_back("XDG_RUNTIME_DIR=" + home + "/runtime");
    return result;
}

long statusKb(pid_t pid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return -1;
}

struct Program {
    std::string label;
    std::string path;
    bool firstStart;
};

struct Sample {
    double startMs = 0;
    long peakKb = 0;
    double cpuMs = 0;
};

void drainEvents(Display* display)
{
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

std::optional<Sample> runOnce(Display* display, const std::string& displayName, Atom pidAtom,
                              const Program& program, int settleMs)
{
    const std::string home = prepareHome(program.path, program.firstStart);
    const std::vector<std::string> environment = childEnvironment(displayName, home);
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.path.c_str()), nullptr};

    drainEvents(display);
    const double started = nowMs();
    const pid_t child = fork();
    if (child < 0)
        fail("cannot fork");
    if (child == 0) {
        if (chdir(home.c_str()) != 0)
            _exit(126);
        execve(program.path.c_str(), argv, envp.data());
        _exit(127);
    }
    runningChild = child;

    std::optional<Sample> sample;
    bool ended = false;
    const double deadline = started + 30000;
    pollfd wait{ConnectionNumber(display), POLLIN, 0};
    while (!sample && !ended && nowMs() < deadline) {
        while (XPending(display) && !sample) {
            XEvent event;
            XNextEvent(display, &event);
            // The time of the map, before the round trip that asks whose window it is.
            const double seen = nowMs();
            if (event.type == MapNotify && !event.xmap.override_redirect &&
                windowPid(display, event.xmap.window, pidAtom) == long(child)) {
                sample = Sample{};
                sample->startMs = seen - started;
            }
        }
        if (sample)
            break;
        poll(&wait, 1, 20);
        int status = 0;
        ended = waitpid(child, &status, WNOHANG) == child;
    }

    if (sample) {
        timespec settle{settleMs / 1000, (settleMs % 1000) * 1000000L};
        while (nanosleep(&settle, &settle) != 0 && errno == EINTR) {
        }
        sample->peakKb = statusKb(child, "VmHWM");
    }
    if (!ended) {
        kill(child, SIGTERM);
        int status = 0;
        rusage usage{};
        const double killDeadline = nowMs() + 2000;
        pid_t reaped = 0;
        while ((reaped = wait4(child, &status, WNOHANG, &usage)) == 0 && nowMs() < killDeadline)
            usleep(5000);
        if (reaped != child) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
        }
        if (sample) {
            sample->cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                            (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
        }
    }
    runningChild = 0;
    removeTree(home);
    if (!sample || sample->peakKb < 0) {
        const char* what = ended     ? "ended before it showed a window"
                           : !sample ? "showed no window within 30 s"
                                     : "ended before its memory was read";
        std::fprintf(stderr, "measure_startup: %s %s\n", program.path.c_str(), what);
        return std::nullopt;
    }
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int positiveNumber(const char* text, const char* option)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!end || *end || value <= 0 || value > 100000)
        fail(std::string("bad value for ") + option + ": " + text);
    return int(value);
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 15;
    int settleMs = 500;
    bool firstStarts = true;
    std::string displayName;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--runs" || arg == "--settle" || arg == "--display") && i + 1 < argc) {
            const char* value = argv[++i];
            if (arg == "--runs")
                runs = positiveNumber(value, "--runs");
            else if (arg == "--settle")
                settleMs = positiveNumber(value, "--settle");
            else
                displayName = value;
        } else if (arg == "--no-first") {
            firstStarts = false;
        } else if (arg.rfind("--", 0) == 0) {
            std::fprintf(stderr,
                         "usage: %s [--runs N] [--settle MS] [--display :N] [--no-first] "
                         "[VOYA [BARE]]\n",
                         argv[0]);
            return 2;
        } else {
            paths.push_back(arg);
        }
    }
    const std::string here = folderOfThisTool();
    std::string voya = paths.size() > 0 ? paths[0] : here + "/voya";
    std::string bare = paths.size() > 1 ? paths[1] : here + "/bare_window";
    for (std::string* path : {&voya, &bare}) {
        // Each child starts in its own home folder, so a relative path would not reach it.
        char* absolute = realpath(path->c_str(), nullptr);
        if (!absolute || access(absolute, X_OK) != 0)
            fail(*path + " is not an executable");
        *path = absolute;
        std::free(absolute);
    }

    std::signal(SIGINT, endOnSignal);
    std::signal(SIGTERM, endOnSignal);
    const bool ownDisplay = displayName.empty();
    if (ownDisplay)
        displayName = startXvfb();
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        fail("cannot open display " + displayName);
    XSetErrorHandler(ignoreXError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);

    std::vector<Program> programs = {{baseName(bare), bare, false}, {baseName(voya), voya, false}};
    if (firstStarts)
        programs.push_back({baseName(voya) + ", first start", voya, true});

    std::printf("display %s%s, %d runs each, peak memory %d ms after the window is mapped\n",
                displayName.c_str(), ownDisplay ? " (own Xvfb)" : "", runs, settleMs);
    std::fflush(stdout);
    // One start of each, not counted, so that every counted run finds the files cached.
    for (const Program& program : programs) {
        if (!runOnce(display, displayName, pidAtom, program, settleMs))
            fail("the warm-up start failed");
    }

    std::vector<std::vector<Sample>> samples(programs.size());
    std::printf("%4s  %-18s %14s %14s %9s\n", "run", "program", "start-up ms", "peak RSS KiB",
                "CPU ms");
    bool failed = false;
    for (int run = 0; run < runs; ++run) {
        for (size_t k = 0; k < programs.size(); ++k) {
            const size_t which = (size_t(run) + k) % programs.size();
            const std::optional<Sample> sample =
                runOnce(display, displayName, pidAtom, programs[which], settleMs);
            if (!sample) {
                failed = true;
                continue;
            }
            samples[which].push_back(*sample);
            std::printf("%4d  %-18s %14.1f %14ld %9.0f\n", run + 1, programs[which].label.c_str(),
                        sample->startMs, sample->peakKb, sample->cpuMs);
            std::fflush(stdout);
        }
    }

    std::printf("\nmedians\n");
    std::vector<double> startMedians;
    std::vector<double> peakMedians;
    for (size_t k = 0; k < programs.size(); ++k) {
        std::vector<double> starts;
        std::vector<double> peaks;
        std::vector<double> cpu;
        for (const Sample& sample : samples[k]) {
            starts.push_back(sample.startMs);
            peaks.push_back(double(sample.peakKb));
            cpu.push_back(sample.cpuMs);
        }
        if (starts.empty())
            fail("no run of " + programs[k].label + " succeeded");
        startMedians.push_back(median(starts));
        peakMedians.push_back(median(peaks));
        std::printf("  %-18s start-up %7.1f ms   peak RSS %8.0f KiB (%.1f MiB)   CPU %5.0f ms\n",
                    programs[k].label.c_str(), startMedians[k], peakMedians[k],
                    peakMedians[k] / 1024, median(cpu));
    }
    std::printf("\nratios to %s (goal: start-up 1.15, memory 1.10)\n", programs[0].label.c_str());
    for (size_t k = 1; k < programs.size(); ++k) {
        std::printf("  %-18s start-up %.3f   memory %.3f\n", programs[k].label.c_str(),
                    startMedians[k] / startMedians[0], peakMedians[k] / peakMedians[0]);
    }

    XCloseDisplay(display);
    if (ownDisplay && ownServer > 0) {
        kill(ownServer, SIGTERM);
        waitpid(ownServer, nullptr, 0);
        ownServer = 0;
    }
    return failed ? 1 : 0;
}
