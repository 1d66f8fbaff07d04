#pragma once
// The advertising package: a banner, interstitials and rewarded videos.
// Reached as engine.service<Ads>(). Every call is traced ("ads.show rewarded"
// ...). The rewarded video's completion arrives a few frames after the video
// closes, on the main thread, through PumpServices.
#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/services/completion_queue.h"

namespace jb {

enum class AdPosition { Bottom, Top };
enum class BannerType { SmartBanner, Banner };

const char* NameOf(AdPosition p);
const char* NameOf(BannerType t);

class Ads : public Service {
public:
    // `completed`: the video was watched to the end (false: closed early or failed).
    using VideoCallback = std::function<void(bool completed)>;

    explicit Ads(Engine& engine) : engine_(engine) {}

    void Initialize();
    bool initialized() const { return initialized_; }

    void ShowBanner(AdPosition position, BannerType type);
    void HideBanner();
    bool bannerShown() const { return bannerShown_; }

    bool IsInterstitialAvailable() const;
    // No completion; the game goes on underneath.
    void ShowInterstitial();
    // An interstitial before a move on (a scene change): `then` runs once the ad is
    // closed, or at once when none can be shown, so the ad never follows into the next
    // scene. With an `owner`, `then` is dropped when the owner is gone by then.
    void ShowInterstitialThen(std::function<void()> then, const Lifetime* owner = nullptr);

    bool IsRewardedVideoAvailable() const;
    // Always answers exactly once: a video that cannot be shown answers false. With an
    // `owner`, the answer is dropped when the owner is gone by then (scene changed).
    void ShowRewardedVideo(VideoCallback done, const Lifetime* owner = nullptr);

    // An interstitial or a video is on screen.
    bool showing() const { return showingInterstitial_ || showingVideo_; }
    bool showingVideo() const { return showingVideo_; }

    void Pump() { queue_.Pump(); }
    size_t pendingCompletions() const { return queue_.size(); }

protected:
    virtual bool InterstitialReady() const = 0;
    virtual bool VideoReady() const = 0;
    virtual bool InitSucceeds() { return true; }
    virtual void OpenBanner(AdPosition, BannerType) {}
    virtual void CloseBanner() {}
    // Open the ad; the implementation calls InterstitialClosed / VideoClosed when it goes.
    // Returning false means it could not be shown.
    virtual bool OpenInterstitial() = 0;
    virtual bool OpenVideo() = 0;
    // Frames between the close and the completion.
    virtual int CompletionFrames() const { return 2; }

    void InterstitialClosed();
    void VideoClosed(bool watched);

    Engine& engine_;

private:
    CompletionQueue queue_;
    std::function<void()> afterInterstitial_;
    std::weak_ptr<char> afterOwner_;
    bool afterOwned_ = false;
    VideoCallback pendingVideo_;
    std::weak_ptr<char> pendingOwner_;
    bool pendingOwned_ = false;
    bool initialized_ = false;
    bool bannerShown_ = false;
    bool showingInterstitial_ = false;
    bool showingVideo_ = false;
};

// Ads as in-game overlays: a full-screen panel with a close button ("AdClose").
// A rewarded video counts down `videoSeconds` of real time; closing it before
// the end is closing early. Headless runs close by themselves after
// `autoCloseFrames` with `autoWatch` as the outcome.
class LocalAds : public Ads {
public:
    struct Options {
        bool enabled = true;  // --no-ads turns every ad off
        bool autoClose = false;
        int autoCloseFrames = 3;
        bool autoWatch = true;
        float videoSeconds = 5.f;
    };
    static constexpr const char* kOverlayName = "AdOverlay";
    static constexpr const char* kCloseName = "AdClose";
    static constexpr const char* kTextName = "AdText";
    static constexpr const char* kBannerName = "AdBanner";

    LocalAds(Engine& engine, Options options) : Ads(engine), options_(options) {}
    explicit LocalAds(Engine& engine) : LocalAds(engine, Options{}) {}

    void setEnabled(bool on) { options_.enabled = on; }
    bool enabled() const { return options_.enabled; }
    const Options& options() const { return options_; }

    // Called by the overlay when it goes away.
    void OverlayClosed(bool isVideo, bool watched);

protected:
    bool InterstitialReady() const override { return options_.enabled && !showing(); }
    bool VideoReady() const override { return options_.enabled && !showing(); }
    bool InitSucceeds() override { return options_.enabled; }
    void OpenBanner(AdPosition position, BannerType type) override;
    void CloseBanner() override;
    bool OpenInterstitial() override { return OpenOverlay(false); }
    bool OpenVideo() override { return OpenOverlay(true); }

private:
    bool OpenOverlay(bool isVideo);

    Options options_;
    Ref<GameObject> banner_;
};

// Test double: availability and failures set by the test; a shown video answers
// by itself after `completionFrames` with `watchToEnd`, unless `holdVideos`,
// when the test ends it with FinishVideo.
class FakeAds : public Ads {
public:
    explicit FakeAds(Engine& engine) : Ads(engine) {}

    bool interstitialAvailable = true;
    bool videoAvailable = true;
    bool failInit = false;
    bool failShow = false;  // the package says ready but cannot show
    bool watchToEnd = true;
    bool holdVideos = false;
    int completionFrames = 2;

    int interstitialsShown = 0;
    int videosShown = 0;
    AdPosition lastBannerPosition = AdPosition::Top;
    BannerType lastBannerType = BannerType::Banner;

    void FinishVideo(bool watched);
    void CloseInterstitialNow() { InterstitialClosed(); }

protected:
    bool InterstitialReady() const override { return interstitialAvailable; }
    bool VideoReady() const override { return videoAvailable; }
    bool InitSucceeds() override { return !failInit; }
    void OpenBanner(AdPosition position, BannerType type) override {
        lastBannerPosition = position;
        lastBannerType = type;
    }
    bool OpenInterstitial() override;
    bool OpenVideo() override;
    int CompletionFrames() const override { return completionFrames; }
};

}  // namespace jb
