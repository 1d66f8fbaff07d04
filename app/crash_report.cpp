/*
 * Turns a fatal signal or an uncaught exception into a text report, and lets the next run pick
 * that report up once. InstallCrashReports sets the folder and hooks both handlers; each gathers a
 * reason and a stack and hands them to WriteReport. That writes the report first and then a marker
 * file holding its path, which TakeLastCrashReport reads and removes. The folder is shared through
 * ReportDir(), so it has to be set before a handler can run.
 */
#include "app/crash_report.h"

#define BACKWARD_HAS_DW 1
#include <backward.hpp>

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>

#include "app_version.h"
#include "platform/core/log.h"

namespace jb {
namespace {

// The default action of each of these ends the process, which the raise() closing OnSignal counts
// on.
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr const char* kMarker = "last-crash";

std::filesystem::path& ReportDir() {
    static std::filesystem::path dir;
    return dir;
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV (segmentation fault)";
        case SIGABRT:
            return "SIGABRT (aborted)";
        case SIGBUS:
            return "SIGBUS (bus error)";
        case SIGFPE:
            return "SIGFPE (arithmetic fault)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
    }
    return "a fatal signal";
}

// Not async-signal-safe, as no symbolised report can be: the process is lost anyway, and
// a report that usually arrives beats none.
void WriteReport(const std::string& reason, backward::StackTrace& stack) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::error_code ec;
    // The error code keeps a failure from throwing inside a crash handler; it shows up as a failed
    // fopen instead, and the report goes to stderr.
    std::filesystem::create_directories(ReportDir(), ec);
    // The process id keeps apart two games that crash in the same second, as in
    // crash-20270101-093000-4242.txt.
    std::filesystem::path file =
        ReportDir() / ("crash-" + std::string(stamp) + "-" + std::to_string(getpid()) + ".txt");
    std::FILE* out = std::fopen(file.c_str(), "w");
    std::FILE* to = out ? out : stderr;
    std::fprintf(to, "Jetbolt %s crashed: %s\n\nStack:\n", kVersion, reason.c_str());
    backward::Printer printer;
    printer.address = true;
    printer.object = true;
    printer.color_mode = backward::ColorMode::never;
    printer.print(stack, to);
    std::fprintf(to, "\nLast log lines:\n");
    for (const std::string& line : Log::Recent()) std::fprintf(to, "%s\n", line.c_str());
    if (out) {
        std::fclose(out);
        // Written once the report is closed, so a crash halfway through printing leaves no marker
        // to an unfinished file.
        std::ofstream(ReportDir() / kMarker) << file.string() << '\n';
        std::fprintf(stderr, "jetbolt: crashed (%s); the report is in %s\n", reason.c_str(),
                     file.c_str());
    } else {
        std::fprintf(stderr, "jetbolt: crashed (%s); cannot write a report into %s\n",
                     reason.c_str(), ReportDir().c_str());
    }
}

// The raise() at the end stays pending until this returns, as a signal is blocked while its own
// handler runs.
void OnSignal(int sig, siginfo_t* info, void* context) {
    // A report stuck on a lock the crash left held must not keep a dead game open.
    alarm(10);
    auto* uc = static_cast<ucontext_t*>(context);
    backward::StackTrace stack;
#ifdef REG_RIP
    // Starts the trace at the instruction that faulted, leaving out the handler's own frames; 48
    // caps its depth.
    stack.load_from(reinterpret_cast<void*>(uc->uc_mcontext.gregs[REG_RIP]), 48, uc, info->si_addr);
#else
    stack.load_here(48, uc, info->si_addr);
#endif
    WriteReport(SignalName(sig), stack);
    // The handler was reset on entry: the default action ends the process as it would have.
    raise(sig);
}

void OnTerminate() {
    std::string reason = "uncaught exception";
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            reason += ": " + std::string(ex.what());
        } catch (...) {
        }
    }
    backward::StackTrace stack;
    stack.load_here(48);
    WriteReport(reason, stack);
    std::signal(SIGABRT, SIG_DFL);  // one report, not a second for the abort
    std::abort();
}

}  // namespace

std::filesystem::path DefaultStateDirectory() {
    // A relative XDG_STATE_HOME is passed over like an empty one; with no HOME either, the result
    // is /tmp/.local/state/jetbolt.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "jetbolt";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / ".local/state/jetbolt";
}

void InstallCrashReports(const std::filesystem::path& dir) {
    // Set ahead of the guard, so a later call moves the folder while handlers and stack stay as
    // first installed.
    ReportDir() = dir;
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Its own stack, so a stack overflow still gets its report.
    static std::vector<char> altStack(8 << 20);  // symbolising takes a deep stack
    stack_t ss{};
    ss.ss_sp = altStack.data();
    ss.ss_size = altStack.size();
    sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_sigaction = OnSignal;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    for (int sig : kSignals) sigaction(sig, &sa, nullptr);
    std::set_terminate(OnTerminate);
}

std::filesystem::path TakeLastCrashReport(const std::filesystem::path& dir) {
    std::ifstream in(dir / kMarker);
    std::string path;
    if (!in || !std::getline(in, path)) return {};
    in.close();
    std::error_code ec;
    // Removed before the report is looked for, so a marker whose report has been deleted is
    // dropped too.
    std::filesystem::remove(dir / kMarker, ec);
    return std::filesystem::exists(path, ec) ? std::filesystem::path(path)
                                             : std::filesystem::path();
}

}  // namespace jb
