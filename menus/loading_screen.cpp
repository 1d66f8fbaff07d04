/*
 * Animates the loading text and picks the tips. Start zeroes the clock and draws the first tip;
 * Update then adds each frame's time, picks the dots from the share of loadingTime that has
 * passed, and counts cycles until the third calls SetTip.
 */
#include "menus/loading_screen.h"

#include "platform/scene/registry.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/math/random.h"
#include "platform/scene/text_catalog.h"
#include "platform/ui/text.h"
#include "vocabulary/text_keys.h"

namespace jb {

int LoadingScreen::TipIndexFor(float draw) {
    // std::nearbyint follows the default rounding mode, which sends halves to even.
    int n = static_cast<int>(std::nearbyint(draw));
    // 10.5 rounds to 10 and keeps row 10, 10.6 rounds to 11; the limits hold the row within 0 to
    // 11.
    return n > 10 ? 11 : n < 0 ? 0 : n;
}

void LoadingScreen::Start() {
    time = 0;
    count = 0;
    SetTip();
}

void LoadingScreen::SetTip() {
    // One index serves both texts, so the two languages show the same tip.
    i = TipIndexFor(GameRandom().Range(0.f, 11.f));
    const TextCatalog& texts = GameTexts(engine());
    if (tipText) tipText->text = texts.Show(texts::LoadingTip(i), TextLanguages::English);
    if (espTipText) espTipText->text = texts.Show(texts::LoadingTip(i), TextLanguages::Spanish);
}

void LoadingScreen::Update() {
    const float L = loadingTime;
    time += engine().time().deltaTime();
    if (loadingText) {
        const std::string word = GameTexts(engine()).Show(texts::kLoading, TextLanguages::English);
        if (time <= 0.25f * L)
            loadingText->text = word;
        else if (time <= 0.5f * L)
            loadingText->text = word + ".";
        else if (time <= 0.75f * L)
            loadingText->text = word + "..";
        else if (time <= L)
            loadingText->text = word + "...";
    }
    // Past L none of the branches above matched, so the text keeps what it last showed for this
    // frame. The clock restarts at 0 and the excess is dropped.
    if (time > L) {
        time = 0;
        ++count;
    }
    if (count == 3) {
        count = 0;
        SetTip();
    }
}

void LoadingScreen::Register(ComponentRegistry& r) {
    r.Add<LoadingScreen>("LoadingScreen")
        .Field("tipText", &LoadingScreen::tipText)
        .Field("espTipText", &LoadingScreen::espTipText)
        .Field("loadingText", &LoadingScreen::loadingText)
        .Field("loadingTime", &LoadingScreen::loadingTime)
        .Field("time", &LoadingScreen::time)
        .Field("count", &LoadingScreen::count)
        .Field("i", &LoadingScreen::i);
}

}  // namespace jb
