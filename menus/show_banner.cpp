#include "menus/show_banner.h"

#include "platform/core/engine.h"
#include "platform/scene/registry.h"
#include "platform/services/ads.h"

namespace jb {

ShowBanner::ShowBanner() {
    RegisterMethod("Show", [this] { Show(); });
    RegisterMethod("Hide", [this] { Hide(); });
}

void ShowBanner::OnEnable() {
    if (whileShown) Show();
}

void ShowBanner::OnDisable() {
    if (whileShown) Hide();
}

// A pause menu hides the banner as it closes; the screen's own banner comes back
// once the game runs again.
void ShowBanner::Update() {
    if (!whileShown || time().timeScale() <= 0) return;
    auto* ads = engine().service<Ads>();
    if (ads && !ads->bannerShown()) Show();
}

void ShowBanner::Show() {
    if (auto* ads = engine().service<Ads>())
        ads->ShowBanner(AdPosition::Bottom, BannerType::SmartBanner);
}

void ShowBanner::Hide() {
    if (auto* ads = engine().service<Ads>()) ads->HideBanner();
}

void ShowBanner::Register(ComponentRegistry& r) {
    r.Add<ShowBanner>("ShowBanner").Field("whileShown", &ShowBanner::whileShown);
}

}  // namespace jb
