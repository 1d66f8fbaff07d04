/*
 * Shows banners, interstitials and rewarded videos one full-screen ad at a time, and tells callers
 * when an ad has ended. The Ads methods keep the shared state, namely the showing flags and the
 * waiting callbacks, and leave the display to hooks such as OpenVideo. An ad that opened has to
 * end in InterstitialClosed or VideoClosed, which lower the flag and post the callback to a queue
 * for later frames. LocalAds draws its ads as UI objects whose AdOverlay component reports back
 * through OverlayClosed, while FakeAds only counts and closes. A callback given with an owner is
 * dropped if that owner is gone by then.
 */
#include "platform/services/ads.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/scene/text_catalog.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog_parts.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "vocabulary/text_keys.h"

namespace jb {

const char* NameOf(AdPosition p) {
    return p == AdPosition::Bottom ? "Bottom" : "Top";
}

const char* NameOf(BannerType t) {
    return t == BannerType::SmartBanner ? "SmartBanner" : "Banner";
}

// ------------------------------------------------------------------ shared

void Ads::Initialize() {
    Trace::Service("ads.init");
    initialized_ = InitSucceeds();
    if (!initialized_) Log::Warning("Ads: not initialised");
}

void Ads::ShowBanner(AdPosition position, BannerType type) {
    Trace::Service(std::string("ads.banner show ") + NameOf(position) + " " + NameOf(type));
    // A banner already up is closed first, even for the same position and type, so there is never
    // more than one.
    if (bannerShown_) CloseBanner();
    OpenBanner(position, type);
    bannerShown_ = true;
}

void Ads::HideBanner() {
    Trace::Service("ads.banner hide");
    if (bannerShown_) CloseBanner();
    bannerShown_ = false;
}

bool Ads::IsInterstitialAvailable() const {
    return !showing() && InterstitialReady();
}

bool Ads::IsRewardedVideoAvailable() const {
    return !showing() && VideoReady();
}

void Ads::ShowInterstitial() {
    Trace::Service("ads.show interstitial");
    if (!IsInterstitialAvailable()) return;
    // Raised before opening because the hook may close the ad before it returns, as FakeAds does,
    // and InterstitialClosed ignores a close while the flag is down.
    showingInterstitial_ = true;
    if (!OpenInterstitial()) showingInterstitial_ = false;
}

void Ads::ShowInterstitialThen(std::function<void()> then, const Lifetime* owner) {
    if (IsInterstitialAvailable()) ShowInterstitial();
    // The flag is down if no ad could play, opening failed or the ad has already closed; then
    // `then` runs right here, before this method returns. Otherwise it waits for
    // InterstitialClosed.
    if (!showingInterstitial_) {
        if (then) then();
        return;
    }
    afterInterstitial_ = std::move(then);
    afterOwner_ = owner ? owner->watch() : std::weak_ptr<char>{};
    // Kept apart from the weak pointer because an empty one also reads as expired: without this
    // flag a callback given no owner would never run.
    afterOwned_ = owner != nullptr;
}

void Ads::ShowRewardedVideo(VideoCallback done, const Lifetime* owner) {
    Trace::Service("ads.show rewarded");
    if (!IsRewardedVideoAvailable()) {
        // Never leave a caller waiting: a video that cannot play is one not watched.
        std::weak_ptr<char> watch = owner ? owner->watch() : std::weak_ptr<char>{};
        // The queued call holds a weak watch instead of the owner pointer, since the owner may be
        // destroyed before the call runs.
        queue_.Post(CompletionFrames(), [done = std::move(done), watch, owned = owner != nullptr] {
            Trace::Service("ads.rewarded.result failed");
            if (done && !(owned && watch.expired())) done(false);
        });
        return;
    }
    // Callback, owner and flag are all in place before OpenVideo, which may finish the video
    // before returning. A failed open takes the same way out, so the caller still gets its false
    // from the queue.
    pendingVideo_ = std::move(done);
    pendingOwner_ = owner ? owner->watch() : std::weak_ptr<char>{};
    pendingOwned_ = owner != nullptr;
    showingVideo_ = true;
    if (!OpenVideo()) VideoClosed(false);
}

void Ads::InterstitialClosed() {
    // A close with no interstitial showing, such as a second report of the same one, has no
    // effect.
    if (!showingInterstitial_) return;
    Trace::Service("ads.interstitial closed");
    showingInterstitial_ = false;
    auto then = std::move(afterInterstitial_);
    // A moved-from std::function has no guaranteed content, so it is emptied explicitly; the
    // callback cannot be run again by a later close.
    afterInterstitial_ = nullptr;
    if (!then) return;
    // On the next frames, not inside the close (which may come from a scene's teardown).
    queue_.Post(CompletionFrames(),
                [then = std::move(then), watch = afterOwner_, owned = afterOwned_] {
                    if (!(owned && watch.expired())) then();
                });
}

void Ads::VideoClosed(bool watched) {
    if (!showingVideo_) return;
    showingVideo_ = false;
    auto done = std::move(pendingVideo_);
    pendingVideo_ = nullptr;
    // The owner's watch and flag are copied into the queued call, so another video started before
    // it runs can overwrite the members without harm.
    queue_.Post(CompletionFrames(), [done = std::move(done), watch = pendingOwner_,
                                     owned = pendingOwned_, watched] {
        Trace::Service(watched ? "ads.rewarded.result watched" : "ads.rewarded.result closed");
        if (done && !(owned && watch.expired())) done(watched);
    });
}

// ------------------------------------------------------------------ local overlays

namespace {

// A quieter line than the card's title.
constexpr Color kMutedText{0.75f, 0.8f, 0.87f, 1};
// The height of the key-prompt strip along the screen's foot.
constexpr float kPromptStrip = 50;

GameObject& Panel(Engine& e, const char* name, Transform* parent, Vector2 anchorMin,
                  Vector2 anchorMax, Vector2 size, Color color) {
    GameObject& g = e.CreateObject(name, parent);
    auto& r = e.AddComponent<UiRect>(g);
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    // The size comes on top of the span between the anchors: {0, 0} with anchors from corner to
    // corner fills the parent, while equal anchors make it the panel's own size.
    r.sizeDelta = size;
    r.raycastTarget = true;  // the game underneath gets no presses
    e.AddComponent<Image>(g).color = color;
    return g;
}

Text& Label(Engine& e, GameObject& g, std::string text, int size) {
    Text& t = dialog::Words(e, g, std::move(text), size);
    t.color = {1, 1, 1, 1};
    return t;
}

// Drives one interstitial or video overlay and reports its end to the service.
class AdOverlay : public Component {
public:
    Ref<Text> text;
    Ref<Text> closeLabel;
    Ref<UiRect> fill;  // the video's progress bar
    bool isVideo = false;
    bool autoClose = false;
    bool autoWatch = true;
    int autoCloseFrames = 3;
    float videoSeconds = 5;

    void Update() override {
        // Unscaled time keeps the video running while game time is slowed or stopped.
        elapsed_ += time().unscaledDeltaTime();
        ++frames_;
        if (isVideo && text) {
            float left = videoSeconds - elapsed_;
            const TextCatalog& words = GameTexts(engine());
            // Rounded up so that the countdown never shows 0: with 4.2 seconds left it reads 5,
            // with 0.3 it reads 1, and at the end the reward text takes over.
            text->text = left > 0 ? words.Show(texts::kRewardedVideo) + " " +
                                        std::to_string(int(std::ceil(left)))
                                  : words.Show(texts::kRewardEarned);
            if (closeLabel)
                closeLabel->text = words.Show(left > 0 ? texts::kAdSkip : texts::kAdClose);
            if (fill) {
                // The filled share of the track: 2 of 5 seconds give 0.4. It stops at 1, and a
                // video without length counts as full, which avoids dividing by zero.
                float done = videoSeconds > 0 ? std::min(1.f, elapsed_ / videoSeconds) : 1.f;
                fill->anchorMax = {done, 1};
            }
        }
        // Automatic closing counts frames, not seconds, so a video's result is autoWatch however
        // much of it has played.
        if (autoClose && frames_ >= autoCloseFrames) Finish(isVideo ? autoWatch : true);
    }
    // The close button: a video closed before its end was not watched.
    void Close() { Finish(!isVideo || elapsed_ >= videoSeconds); }
    // Gone with its scene: the service hears of it as of a close.
    void OnDestroy() override {
        // Finish destroys the object after reporting, so without this test the same end would be
        // reported twice.
        if (done_) return;
        done_ = true;
        // The engine is asked for its current service and the address compared first, so `ads` is
        // used only while it is still the registered one.
        if (auto* a = engine().service<Ads>(); a == ads && ads)
            ads->OverlayClosed(isVideo, isVideo && elapsed_ >= videoSeconds);
    }

    LocalAds* ads = nullptr;

private:
    void Finish(bool watched) {
        if (done_) return;
        // Set before the report and the Destroy, so neither another close nor OnDestroy can report
        // again.
        done_ = true;
        if (auto* a = engine().service<Ads>(); a == ads && ads)
            ads->OverlayClosed(isVideo, watched);
        // The component sits on the overlay's root, so this takes the card and everything on it
        // along.
        engine().Destroy(&gameObject());
    }
    float elapsed_ = 0;
    int frames_ = 0;
    bool done_ = false;
};

}  // namespace

bool LocalAds::OpenOverlay(bool isVideo) {
    Engine& e = engine_;
    const TextCatalog& words = GameTexts(e);
    // The menus' look: a dimmed screen, one card with a title, the body and a button.
    GameObject& root = Panel(e, kOverlayName, nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0, 0, 0.85f});
    GameObject& card = Panel(e, "AdCard", &root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {760, 420},
                             dialog::kCard);
    GameObject& title = e.CreateObject("AdTitle", &card.transform());
    auto& tr = e.AddComponent<UiRect>(title);
    tr.anchoredPosition = {0, -150};
    tr.sizeDelta = {700, 70};
    Label(e, title, words.Show(texts::kAdvertisement), 40);
    GameObject& label = e.CreateObject(kTextName, &card.transform());
    auto& lr = e.AddComponent<UiRect>(label);
    lr.anchoredPosition = {0, -50};
    lr.sizeDelta = {700, 60};
    Text& text = Label(e, label, words.Show(isVideo ? texts::kRewardedVideo : texts::kAdLocal), 30);
    text.color = kMutedText;
    UiRect* fill = nullptr;
    // Only a video gets a progress bar; for an interstitial `fill` stays null, and Update leaves
    // texts and bar alone.
    if (isVideo) {
        GameObject& track = Panel(e, "AdProgress", &card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {600, 24}, {0.1f, 0.11f, 0.17f, 1});
        track.GetComponent<UiRect>()->anchoredPosition = {0, 30};
        GameObject& bar =
            Panel(e, "AdProgressFill", &track.transform(), {0, 0}, {0, 1}, {0, 0}, dialog::kButton);
        fill = bar.GetComponent<UiRect>();
        // With the pivot on the left edge and both anchors at x = 0 the bar starts with no width,
        // then grows to the right as Update moves anchorMax.
        fill->pivot = {0, 0.5f};
    }
    GameObject& close = Panel(e, kCloseName, &card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                              {420, 90}, dialog::kButton);
    close.GetComponent<UiRect>()->anchoredPosition = {0, 130};
    Text& closeText = Label(e, close, words.Show(isVideo ? texts::kAdSkip : texts::kAdClose), 30);
    closeText.color = dialog::kButtonText;
    auto& button = e.AddComponent<Button>(close);
    // Escape and pad B close it as the button does; keys and pad find it at once.
    button.cancel = true;
    button.defaultFocus = true;
    auto& overlay = e.AddComponent<AdOverlay>(root);
    overlay.text = &text;
    // Set for videos only, where the label changes from skip to close once the time is up.
    if (isVideo) overlay.closeLabel = &closeText;
    overlay.fill = fill;
    overlay.isVideo = isVideo;
    overlay.autoClose = options_.autoClose;
    overlay.autoWatch = options_.autoWatch;
    overlay.autoCloseFrames = options_.autoCloseFrames;
    overlay.videoSeconds = options_.videoSeconds;
    overlay.ads = this;
    // The lambda keeps a bare reference to the overlay, so the listener is registered with the
    // overlay's lifetime.
    button.onClick.AddListener(&overlay.lifetime(),
                               [&overlay](const MethodArg&) { overlay.Close(); });
    // Drawn last, over the whole screen it opens on; it goes with that screen's scene, so
    // it never dims the next one (moves on wait for its close: ShowInterstitialThen).
    e.Activate(root);
    return true;
}

void LocalAds::OverlayClosed(bool isVideo, bool watched) {
    // `watched` matters only for a video; an interstitial's close carries no result.
    if (isVideo)
        VideoClosed(watched);
    else
        InterstitialClosed();
}

void LocalAds::OpenBanner(AdPosition position, BannerType type) {
    if (!options_.enabled) return;  // ads off: not even the banner
    Engine& e = engine_;
    // Screen y runs downwards here: 1 is the bottom edge and 0 the top. The same value serves as
    // anchor and pivot, which keeps the banner inside the screen at either edge.
    float y = position == AdPosition::Bottom ? 1.f : 0.f;
    // A smart banner spans the screen's width; a plain one is 320 wide.
    bool smart = type == BannerType::SmartBanner;
    GameObject& g = Panel(e, kBannerName, nullptr, {smart ? 0.f : 0.5f, y}, {smart ? 1.f : 0.5f, y},
                          {smart ? 0.f : 320.f, 50}, dialog::kCard);
    auto& rect = *g.GetComponent<UiRect>();
    rect.pivot = {0.5f, y};
    // At the bottom it sits on the key-prompt strip, never over it.
    if (position == AdPosition::Bottom) rect.anchoredPosition = {0, -kPromptStrip};
    auto& t = Label(e, g, GameTexts(e).Show(texts::kAdBanner), 24);
    t.color = kMutedText;
    // The banner outlives a scene change, unlike the overlay, so it stays until CloseBanner
    // destroys it.
    e.DontDestroyOnLoad(g);
    e.Activate(g);
    banner_ = &g;
}

void LocalAds::CloseBanner() {
    // With ads disabled OpenBanner creates nothing although ShowBanner still marks the banner as
    // shown, so there may be no object to destroy.
    if (banner_) engine_.Destroy(banner_.get());
    banner_.reset();
}

// ------------------------------------------------------------------ test double

bool FakeAds::OpenInterstitial() {
    if (failShow) return false;
    ++interstitialsShown;
    // Despite its name holdVideos holds interstitials too. When it is off the ad closes inside
    // this call, so ShowInterstitialThen finds the flag down and runs its callback directly.
    if (!holdVideos) InterstitialClosed();
    return true;
}

bool FakeAds::OpenVideo() {
    if (failShow) return false;
    ++videosShown;
    // The result still reaches the caller through the queue, not during this call.
    if (!holdVideos) VideoClosed(watchToEnd);
    return true;
}

void FakeAds::FinishVideo(bool watched) {
    // Ends a video kept open by holdVideos; with none showing, VideoClosed ignores it.
    VideoClosed(watched);
}

}  // namespace jb
