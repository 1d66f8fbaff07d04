// A fatal signal sent to a running game leaves a report with a symbolised stack and the
// last log lines in the state folder, and stderr says where it is.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace jb {
namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CrashReport, FatalSignalsLeaveAReportWithTheStack) {
    for (int sig : {SIGSEGV, SIGABRT}) {
        SCOPED_TRACE(strsignal(sig));
        fs::path state = jb::testing::UniqueTestDir("jb-crash") / std::to_string(sig);
        fs::remove_all(state);
        int err[2];
        ASSERT_EQ(pipe(err), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(err[1], 2);
            close(err[0]);
            setenv("XDG_STATE_HOME", state.c_str(), 1);
            execl(JB_JETBOLT_EXE, JB_JETBOLT_EXE, "--headless", "--scene", "0", "--frames",
                  "100000000", "--log-level", "debug", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(err[1]);
        std::FILE* in = fdopen(err[0], "r");
        // The game is running once it has said where reports go.
        std::string seen;
        char buf[4096];
        while (seen.find("crash reports go to") == std::string::npos && fgets(buf, sizeof buf, in))
            seen += buf;
        ASSERT_NE(seen.find("crash reports go to"), std::string::npos) << seen;
        kill(pid, sig);
        while (fgets(buf, sizeof buf, in)) seen += buf;
        std::fclose(in);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "ends as it would have";

        std::vector<fs::path> reports;
        for (const auto& e : fs::directory_iterator(state / "jetbolt"))
            if (e.path().filename().string().rfind("crash-", 0) == 0) reports.push_back(e.path());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(seen.find("the report is in " + reports[0].string()), std::string::npos) << seen;
        std::string report = ReadAll(reports[0]);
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
