#include "menus/loading_screen.h"

#include "platform/scene/registry.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/math/random.h"
#include "platform/ui/text.h"

namespace jb {

const std::array<LoadingTip, 12> kLoadingTips = {{
    {"AS SOON AS YOU PRESS JUMP, THIS BUTTON WILL DISAPPEAR. IT WILL BE BACK WHEN YOU STEP ON THE "
     "FLOOR.",
     "CUANDO PULSES EL BOTON JUMP, ESTE DESAPARECERA Y NO VOLVERA A ESTAR ACTIVO HASTA QUE TOQUES "
     "EL SUELO DE NUEVO."},
    {"YOU WILL EARN SOME COINS IF YOU ACTIVATE THE CHECKPOINTS",
     "OBTENDRAS MONEDAS POR ACTIVAR CHECKPOINTS"},
    {"THE FURTHER YOU GET AT THE ESCAPE MODE, THE MORE POINTS YOU WILL RECEIVE AT THE END OF THE "
     "GAME",
     "CUANTO MAS LEJOS LLEGUES EN EL MODO ESCAPE, MAS PUNTOS DE EXPERIENCIA OBTENDRAS AL FINAL DE "
     "LA PARTIDA"},
    {"UPGRADE YOUR PLAYER TO UNLEASH ITS POWER, THIS CAN BE DONE AT THE PROFILE WINDOW",
     "MEJORA TU JUGADOR PARA DESATAR TODO SU POTENCIAL, ESTO PUEDE HACERSE EN LA VENTANA PROFILE"},
    {"KILLING ENEMIES WILL GIVE YOU SOME ENERGY", "ELIMINAR ENEMIGOS TE DARA ENERGIA"},
    {"IN THE TRAINING ROOM YOU WILL FIND SOME TIPS TO DESTROY THE ENEMIES",
     "EN LA SALA DE ENTRENAMIENTO ENCONTRARAS ALGUNOS TRUCOS PARA ELIMINAR LOS ENEMIGOS"},
    {"IF YOU DIE, YOU CAN RESTART AT THE LAST CHECKPOINT YOU REACHED",
     "SI MUERES PUEDES VOLVER A EMPEZAR DESDE EL ULTIMO CHECKPOINT QUE ALCANZASTE"},
    {"YOU CAN MOVE WHILE CROUCHING", "PUEDES MOVERTE MIENTRAS ESTAS AGACHADO"},
    {"HOLDING FLY (LEVEL 2 REQUIRED) WILL MAKE YOU FLY FOR A MOMENT",
     "MANTENER PULSADO EL BOTON FLY (NIVEL 2 DE JUGADOR REQUERIDO) TE HARA VOLAR UN MOMENTO"},
    {"SO TO ACTIVE PUSH YOU MUST BE MOVING LEFT OR RIGHT",
     "PARA ACTIVAR PUSH DEBES ESTAR MOVIENDOTE A IZQUIERDA O DERECHA"},
    {"YOU CAN SHOOT EXPLOSIVE BARRELS, CANNONS AND RED SWITCHES",
     "PUEDES DISPARAR A LOS BARRILES EXPLOSIVOS, CANONES E INTERRUPTORES"},
    {"SHOOTING RED SWITCHES ENABLES YOU TO TAKE SHORTCUTS",
     "DISPARAR A LOS INTERRUPTORES TE PERMITE TOMAR ATAJOS"},
}};

int LoadingScreen::TipIndexFor(float draw) {
    // std::nearbyint follows the default rounding mode, which sends halves to even.
    int n = static_cast<int>(std::nearbyint(draw));
    return n > 10 ? 11 : n < 0 ? 0 : n;
}

void LoadingScreen::Start() {
    time = 0;
    count = 0;
    SetTip();
}

void LoadingScreen::SetTip() {
    i = TipIndexFor(GameRandom().Range(0.f, 11.f));
    if (tipText) tipText->text = kLoadingTips[i].english;
    if (espTipText) espTipText->text = kLoadingTips[i].spanish;
}

void LoadingScreen::Update() {
    const float L = loadingTime;
    time += engine().time().deltaTime();
    if (loadingText) {
        if (time <= 0.25f * L)
            loadingText->text = "LOADING";
        else if (time <= 0.5f * L)
            loadingText->text = "LOADING.";
        else if (time <= 0.75f * L)
            loadingText->text = "LOADING..";
        else if (time <= L)
            loadingText->text = "LOADING...";
    }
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
