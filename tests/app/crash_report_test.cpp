// A fatal signal sent to a running game leaves a report with a symbolised stack and the
// last log lines in the state folder, and stderr says where it is.
#include <gtest/gtest.h>

#include "tests/support/files.h"

#include "tests/support/temp_dir.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace jb {
namespace {
namespace fs = std::filesystem;

// Runs the game headless, sends it `sig` once it runs, and returns its stderr; `state` is
// its state folder.
std::string CrashOnce(int sig, const fs::path& state, int* status) {
    int err[2];
    if (pipe(err) != 0) return {};
    pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        dup2(err[1], 2);
        close(err[0]);
        setenv("XDG_STATE_HOME", state.c_str(), 1);
        execl(JB_JETBOLT_EXE, JB_JETBOLT_EXE, "--headless", "--scene", "0", "--frames", "100000000",
              "--log-level", "debug", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(err[1]);
    std::FILE* in = fdopen(err[0], "r");
    // The game is running once it has said where reports go.
    std::string seen;
    char buf[4096];
    while (seen.find("crash reports go to") == std::string::npos && fgets(buf, sizeof buf, in))
        seen += buf;
    kill(pid, sig);
    while (fgets(buf, sizeof buf, in)) seen += buf;
    std::fclose(in);
    waitpid(pid, status, 0);
    return seen;
}

std::vector<fs::path> Reports(const fs::path& dir) {
    std::vector<fs::path> reports;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().filename().string().rfind("crash-", 0) == 0) reports.push_back(e.path());
    return reports;
}

TEST(CrashReport, FatalSignalsLeaveAReportWithTheStack) {
    for (int sig : {SIGSEGV, SIGABRT}) {
        SCOPED_TRACE(strsignal(sig));
        fs::path state = jb::testing::UniqueTestDir("jb-crash") / std::to_string(sig);
        // A signal from outside can land inside the allocator, where the report (which
        // allocates) cannot be written; a few tries keep that chance out of the result.
        std::string seen, report;
        std::vector<fs::path> reports;
        for (int attempt = 0; attempt < 5 && report.find("Last log lines:\n") == std::string::npos;
             ++attempt) {
            fs::remove_all(state);
            int status = 0;
            seen = CrashOnce(sig, state, &status);
            ASSERT_NE(seen.find("crash reports go to"), std::string::npos) << seen;
            reports = Reports(state / "jetbolt");
            report = reports.size() == 1 ? jb::testing::ReadText(reports[0]) : std::string();
            if (report.find("Last log lines:\n") != std::string::npos) {
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig)
                    << "ends as it would have";
            }
        }
        ASSERT_EQ(reports.size(), 1u) << seen;
        EXPECT_NE(seen.find("the report is in " + reports[0].string()), std::string::npos) << seen;
        EXPECT_NE(report.find(sig == SIGSEGV ? "SIGSEGV" : "SIGABRT"), std::string::npos);
        // A signal sent from outside may land on any of the game's threads; whichever it is,
        // its frames are named with their source files.
        EXPECT_NE(report.find("Stack trace (most recent call last):"), std::string::npos) << report;
        EXPECT_NE(report.find("Source \""), std::string::npos) << "symbolised:\n" << report;
        EXPECT_NE(report.find("Last log lines:\n"), std::string::npos);
        EXPECT_NE(report.find("debug: crash reports go to"), std::string::npos) << report;
        fs::remove_all(state.parent_path());
    }
}

}  // namespace
}  // namespace jb
