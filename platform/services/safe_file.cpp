/*
 * Reads, replaces and sets aside files through POSIX calls, and guards a folder with a lock file.
 * The writer, reader and lock report failure through their return value plus an optional text
 * reason, which is built from errno right after the failing call. The writer and the cleanup share
 * one temporary-name infix, so leftovers of an interrupted write can be recognised later. The
 * cleanup does not check that the lock is held; that order is up to the caller.
 */
#include "platform/services/safe_file.h"

#include <fcntl.h>
#include <sys/file.h>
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

constexpr const char* kTempInfix = ".tmp-";

// Reads errno as it stands, so call it before close, unlink or anything else that may overwrite
// the value.
std::string Errno(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

// write may take only part of the data: of 10 bytes it may accept 4, and the next round then sends
// the other 6 from offset 4. A signal before any byte is written just repeats the call. An empty
// span succeeds without writing.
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

// A read-only descriptor is enough to fsync a folder, which is what makes a renamed entry in it
// durable.
bool FsyncDir(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int rc = ::fsync(fd);
    ::close(fd);
    return rc == 0;
}

// Whole mebibytes are shortened, so 16777216 gives "16 MiB", while 4096 or 1572864 (1.5 MiB) stay
// exact as bytes.
std::string SizeText(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

bool WriteFileAtomic(const fs::path& target, std::span<const uint8_t> bytes, std::string* why) {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    fs::path dir = target.parent_path();
    // A bare file name has an empty parent path, which could not be created or opened as a folder.
    if (dir.empty()) dir = ".";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail("create folder: " + ec.message());

    // The temporary sits in the target's own folder because rename cannot cross file systems.
    // mkostemp overwrites the six X's in place, so pattern holds the real name afterwards. It
    // creates the file for the owner only, hence the fchmod to 0644.
    std::string pattern = target.string() + kTempInfix + "XXXXXX";
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return fail(Errno("create temporary"));
    const std::string tmp = pattern;
    ::fchmod(fd, 0644);
    bool ok = WriteAll(fd, bytes);
    std::string reason = ok ? "" : Errno("write");
    // The data must be on disk before the rename; otherwise a power cut could leave the new name
    // pointing at missing content.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        reason = Errno("fsync");
    }
    // close runs even after an earlier failure so the descriptor is not leaked, but its own error
    // counts only if nothing failed before, which keeps the first reason.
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

std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& file, std::string* why,
                                                  size_t maxBytes, ReadProblem* problem) {
    auto fail = [&](ReadProblem p, std::string reason) -> std::optional<std::vector<uint8_t>> {
        if (why) *why = std::move(reason);
        if (problem) *problem = p;
        return std::nullopt;
    };
    if (problem) *problem = ReadProblem::None;
    // Non-blocking, so a FIFO cannot hold the open; the type is checked on what was opened.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Callers treat Missing as a normal first use, so only ENOENT maps to it; a permission
        // error must not look like an absent file.
        ReadProblem p = errno == ENOENT ? ReadProblem::Missing : ReadProblem::Unreachable;
        return fail(p, Errno("open"));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        std::string reason = Errno("stat");
        ::close(fd);
        return fail(ReadProblem::Unreachable, reason);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(ReadProblem::NotRegular,
                    S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file");
    }
    // A file of exactly maxBytes is accepted. The check also bounds the reserve below.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail(ReadProblem::TooLarge, "file larger than " + SizeText(maxBytes));
    }
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(st.st_size));
    uint8_t buf[16384];
    // Reads until read returns 0 rather than trusting st_size, since the file may change length
    // meanwhile.
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string reason = Errno("read");
            ::close(fd);
            return fail(ReadProblem::Unreachable, reason);
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
        // The file may grow while it is read.
        if (out.size() > maxBytes) {
            ::close(fd);
            return fail(ReadProblem::TooLarge, "file larger than " + SizeText(maxBytes));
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
    // += appends to the file name itself, where / would have made a subfolder.
    base += ".corrupt-";
    base += stamp;
    fs::path aside = base;
    std::error_code ec;
    // Tries the plain stamp, then "-1", "-2" and so on, for files set aside within the same
    // second.
    for (int i = 1; fs::exists(aside, ec) && i < 1000; ++i) {
        aside = base;
        aside += "-" + std::to_string(i);
    }
    fs::rename(file, aside, ec);
    if (ec) {
        if (why) *why = ec.message();
        return std::nullopt;
    }
    // The result is ignored: the file has already moved, so the new path is returned either way.
    FsyncDir(file.parent_path().empty() ? fs::path(".") : file.parent_path());
    return aside;
}

void RemoveStaleTemporaries(const fs::path& target) {
    fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = target.filename().string() + kTempInfix;
    const std::string legacy = target.filename().string() + ".tmp";
    std::error_code ec;
    // If the folder cannot be opened, ec makes the iterator an end iterator and nothing is
    // removed.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 || name == legacy) {
            std::error_code rmEc;
            if (entry.is_regular_file(rmEc)) fs::remove(entry.path(), rmEc);
        }
    }
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    // Without this test a self-move would release the lock it is meant to keep.
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool FolderLock::Acquire(const fs::path& dir, const char* name, bool wait, std::string* why,
                         bool* busy) {
    // flock belongs to the open file, not the process, so a lock still held here would make a
    // second waiting Acquire on the same file block on itself.
    Release();
    if (busy) *busy = false;
    std::error_code ec;
    fs::create_directories(dir, ec);
    fs::path file = dir / name;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    // A lock file that exists but is not writable for this user can still be locked through a
    // read-only descriptor.
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (why) *why = Errno("open lock file");
        return false;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        if (busy) *busy = errno == EWOULDBLOCK;
        if (why) *why = errno == EWOULDBLOCK ? "in use by another copy of Jetbolt" : Errno("lock");
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

// Can be called repeatedly. The lock file stays on disk: deleting it could let two processes lock
// two different files of the same name.
void FolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the flock
    fd_ = -1;
}

// A relative XDG_DATA_HOME is skipped, as it would depend on the working directory. With no usable
// variable the data goes to the system's temporary folder.
fs::path DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "jetbolt";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/jetbolt";
    return fs::temp_directory_path() / "jetbolt";
}

}  // namespace jb
