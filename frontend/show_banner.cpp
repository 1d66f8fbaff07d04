/*
 * Passes Show and Hide on to the ads service, or does nothing without one. Both can be called by
 * name, and whileShown ties them to enabling and disabling as well.
 */
#include "frontend/show_banner.h"

#include "platform/core/engine.h"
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

void ShowBanner::Show() {
    if (auto* ads = engine().service<Ads>())
        ads->ShowBanner(AdPosition::Bottom, BannerType::SmartBanner);
}

void ShowBanner::Hide() {
    if (auto* ads = engine().service<Ads>()) ads->HideBanner();
}

}  // namespace jb
