/*
 * Plays the part of a cloud saved-games service with a local folder. Each request does its checks
 * and file work at once, during the call, and only its result is delayed: it is posted to the
 * completion queue and reaches the callback when the services are pumped. Errors take the same
 * path, so a caller gets its answer through the callback in either case. Injected failures are
 * looked at before any other check and skip the work. Open yields the handle that read and commit
 * require.
 */
#include "platform/services/saved_games.h"

#include "platform/services/ads.h"

#include <cctype>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/services/game_services.h"
#include "platform/services/safe_file.h"

namespace jb {

namespace fs = std::filesystem;

const char* NameOf(SavedGameRequestStatus status) {
    switch (status) {
        case SavedGameRequestStatus::Success:
            return "Success";
        case SavedGameRequestStatus::TimeoutError:
            return "TimeoutError";
        case SavedGameRequestStatus::InternalError:
            return "InternalError";
        case SavedGameRequestStatus::AuthenticationError:
            return "AuthenticationError";
        case SavedGameRequestStatus::BadInputError:
            return "BadInputError";
    }
    return "?";
}

const char* NameOf(DataSource source) {
    return source == DataSource::ReadNetworkOnly ? "ReadNetworkOnly" : "ReadCacheOrNetwork";
}

const char* NameOf(ConflictResolutionStrategy strategy) {
    switch (strategy) {
        case ConflictResolutionStrategy::UseLongestPlaytime:
            return "UseLongestPlaytime";
        case ConflictResolutionStrategy::UseOriginal:
            return "UseOriginal";
        case ConflictResolutionStrategy::UseUnmerged:
            return "UseUnmerged";
        case ConflictResolutionStrategy::UseManual:
            return "UseManual";
        case ConflictResolutionStrategy::UseLastKnownGood:
            return "UseLastKnownGood";
        case ConflictResolutionStrategy::UseMostRecentlySaved:
            return "UseMostRecentlySaved";
    }
    return "?";
}

// Run this regularly, or posted completions stay queued. A service that the engine does not have
// is skipped.
void PumpServices(Engine& engine) {
    if (auto* g = engine.service<GameServices>()) g->Pump();
    if (auto* s = engine.service<SavedGames>()) s->Pump();
    if (auto* a = engine.service<Ads>()) a->Pump();
}

namespace {

// A .desc file above this size is not loaded; the game still opens, with an empty description.
constexpr size_t kMaxDescriptionBytes = 4096;

// Any name maps to one safe file name: letters, digits, '-' and '_' stay, the rest is %XX.
std::string FileStem(const std::string& name) {
    // Names stay distinct because '%' is escaped too: "My Game/1" becomes "My%20Game%2F1", and a
    // literal "%20" becomes "%2520". Dots and slashes are escaped as well, so a name cannot lead
    // out of the folder.
    std::string out;
    // unsigned char matters: a negative char is not allowed in isalnum, and would print as more
    // than two hex digits.
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            // Room for '%', two digits and the terminating zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// An empty string counts as blank too.
bool Blank(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isspace(c)) return false;
    return true;
}

}  // namespace

// Touches no files; the first commit creates the folder.
LocalSavedGames::LocalSavedGames(Engine& engine, fs::path cloudDir, int latencyFrames)
    : engine_(engine), dir_(std::move(cloudDir)), latency_(latencyFrames) {}

fs::path LocalSavedGames::DataFile(const std::string& name) const {
    return dir_ / (FileStem(name) + ".save");
}
fs::path LocalSavedGames::DescriptionFile(const std::string& name) const {
    return dir_ / (FileStem(name) + ".desc");
}

bool LocalSavedGames::WriteGame(const fs::path& dir, const std::string& name,
                                std::span<const uint8_t> bytes, const std::string& description,
                                std::string* why) {
    // Must build the same paths as DataFile and DescriptionFile, which this static method cannot
    // call without an object.
    const fs::path data = dir / (FileStem(name) + ".save"), desc = dir / (FileStem(name) + ".desc");
    // Several data folders may share the cloud: one commit at a time, each whole.
    FolderLock lock;
    std::string lockWhy;
    // Waits until another holder lets go, so a commit can stall its caller. If locking fails, the
    // write still goes ahead after the warning, but without the cleanup.
    if (!lock.Acquire(dir, kLockFileName, true, &lockWhy))
        Log::Warning("Saved games: " + dir.string() + ": " + lockWhy);
    if (lock.held()) {
        RemoveStaleTemporaries(data);
        RemoveStaleTemporaries(desc);
    }
    // Data first: a crash between the two leaves the old description, never old data.
    std::string reason;
    if (!WriteFileAtomic(data, bytes, &reason)) {
        if (why) *why = data.string() + ": " + reason;
        return false;
    }
    std::vector<uint8_t> text(description.begin(), description.end());
    // The new bytes are already in place here, so a false from this point does not mean the old
    // save was kept.
    if (!WriteFileAtomic(desc, text, &reason)) {
        if (why) *why = desc.string() + ": " + reason;
        return false;
    }
    return true;
}

void LocalSavedGames::InjectFailure(Step step, SavedGameRequestStatus status) {
    // The Step value is the index into failures_, which has three slots; a new Step needs a larger
    // array.
    failures_[static_cast<int>(step)].push_back(status);
}

// Hands out injected failures in the order they were added. When there is none, *status is left
// alone, so the caller's Success stands.
bool LocalSavedGames::TakeFailure(Step step, SavedGameRequestStatus* status) {
    auto& q = failures_[static_cast<int>(step)];
    if (q.empty()) return false;
    *status = q.front();
    q.pop_front();
    return true;
}

void LocalSavedGames::OpenWithAutomaticConflictResolution(const std::string& name,
                                                          DataSource source,
                                                          ConflictResolutionStrategy strategy,
                                                          OpenCallback done) {
    Trace::Service("savedgames.open " + name + " " + NameOf(source) + " " + NameOf(strategy));
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    SavedGameHandle handle;
    auto* services = engine_.service<GameServices>();
    // The empty branch is deliberate: status is already set and the handle stays null. The order
    // of the checks decides the answer, so a blank name without a sign-in gives
    // AuthenticationError, not BadInputError. Source and strategy are only traced and change
    // nothing.
    if (TakeFailure(Step::Open, &status)) {
    } else if (requireSignIn_ && !(services && services->IsSignedIn())) {
        status = SavedGameRequestStatus::AuthenticationError;
    } else if (Blank(name)) {
        status = SavedGameRequestStatus::BadInputError;
    } else {
        // A name that was never committed opens too, with an empty description; no file is created
        // for it.
        auto meta = std::make_shared<SavedGameMetadata>();
        meta->filename = name;
        meta->isOpen = true;
        std::string why;
        ReadProblem problem = ReadProblem::None;
        // A description is one short line; anything longer is not ours to show.
        if (auto desc = ReadWholeFile(DescriptionFile(name), &why, kMaxDescriptionBytes, &problem))
            meta->description.assign(desc->begin(), desc->end());
        else if (problem != ReadProblem::Missing)
            Log::Warning("Saved games: ignoring " + DescriptionFile(name).string() + ": " + why);
        handle = std::move(meta);
    }
    // The lambda owns copies of all it needs and does not capture this. The callback may be empty.
    queue_.Post(latency_, [status, handle, done = std::move(done)] {
        if (done) done(status, handle);
    });
}

// The bytes are taken now, not when the callback runs, so a commit made in between does not show
// in them. There is no sign-in check here; an open handle is what counts.
void LocalSavedGames::ReadBinaryData(const SavedGameHandle& game, ReadCallback done) {
    Trace::Service("savedgames.read " + (game ? game->filename : std::string("(none)")));
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    std::vector<uint8_t> bytes;
    if (TakeFailure(Step::Read, &status)) {
    } else if (!game || !game->isOpen) {
        status = SavedGameRequestStatus::BadInputError;
    } else {
        fs::path file = DataFile(game->filename);
        std::string why;
        ReadProblem problem = ReadProblem::None;
        if (auto data = ReadWholeFile(file, &why, kMaxSmallFileBytes, &problem)) {
            bytes = std::move(*data);
        } else if (problem != ReadProblem::Missing) {
            // A saved game never committed reads as empty, like a fresh one on the real
            // service; anything else that cannot be read is an error, and left as it is.
            Log::Error("Saved games: cannot read " + file.string() + ": " + why);
            status = SavedGameRequestStatus::InternalError;
        }
    }
    // mutable lets the bytes be moved out of the capture instead of copied, so the completion can
    // deliver them only once.
    queue_.Post(latency_, [status, bytes = std::move(bytes), done = std::move(done)]() mutable {
        if (done) done(status, std::move(bytes));
    });
}

// Replaces both the bytes and the description: an empty update.description erases the old text.
void LocalSavedGames::CommitUpdate(const SavedGameHandle& game,
                                   const SavedGameMetadataUpdate& update,
                                   std::vector<uint8_t> bytes, CommitCallback done) {
    Trace::Service("savedgames.commit " + (game ? game->filename : std::string("(none)")) + " " +
                   std::to_string(bytes.size()) + " bytes \"" + update.description + "\"");
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    SavedGameHandle result;
    if (TakeFailure(Step::Commit, &status)) {
    } else if (!game || !game->isOpen) {
        status = SavedGameRequestStatus::BadInputError;
    } else {
        std::string why;
        if (!WriteGame(dir_, game->filename, bytes, update.description, &why)) {
            Log::Error("Saved games: cannot write " + why);
            status = SavedGameRequestStatus::InternalError;
        } else {
            // The caller's handle points to const metadata and keeps its old description. The
            // result is a copy with the new one, still marked open, so it serves for further reads
            // and commits.
            auto meta = std::make_shared<SavedGameMetadata>(*game);
            meta->description = update.description;
            result = std::move(meta);
        }
    }
    queue_.Post(latency_, [status, result, done = std::move(done)] {
        if (done) done(status, result);
    });
}

}  // namespace jb
