#include "platform/services/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace jb {

namespace fs = std::filesystem;

namespace {

std::string Errno(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool FsyncDir(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int rc = ::fsync(fd);
    ::close(fd);
    return rc == 0;
}

}  // namespace

bool WriteFileAtomic(const fs::path& target, std::span<const uint8_t> bytes, std::string* why) {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail("create folder: " + ec.message());

    // One fixed temporary name: a stale one left by a crash is simply overwritten next time.
    fs::path tmp = target;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(Errno("open temporary"));
    bool ok = WriteAll(fd, bytes);
    std::string reason = ok ? "" : Errno("write");
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        reason = Errno("fsync");
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = Errno("close");
    }
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
        ok = false;
        reason = Errno("rename");
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return fail(reason);
    }
    // Without this the rename itself may not survive a power cut.
    if (!FsyncDir(dir)) return fail(Errno("fsync folder"));
    return true;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& file, std::string* why) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (why) *why = Errno("open");
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    uint8_t buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (why) *why = Errno("read");
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
        // Save files are tiny; anything huge is not ours and need not be held in memory.
        if (out.size() > (16u << 20)) {
            if (why) *why = "file larger than 16 MiB";
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return out;
}

std::optional<fs::path> MoveAside(const fs::path& file, std::string* why) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path base = file;
    base += ".corrupt-";
    base += stamp;
    fs::path aside = base;
    std::error_code ec;
    for (int i = 1; fs::exists(aside, ec) && i < 1000; ++i) {
        aside = base;
        aside += "-" + std::to_string(i);
    }
    fs::rename(file, aside, ec);
    if (ec) {
        if (why) *why = ec.message();
        return std::nullopt;
    }
    FsyncDir(file.parent_path().empty() ? fs::path(".") : file.parent_path());
    return aside;
}

fs::path DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "jetbolt";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/jetbolt";
    return fs::temp_directory_path() / "jetbolt";
}

}  // namespace jb
