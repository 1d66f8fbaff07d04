#include "progression/save_notice.h"

#include "platform/core/game_object.h"
#include "platform/scene/registry.h"
#include "progression/save_system.h"

namespace jb {

std::string SaveNoticeText() {
    switch (SaveSystem::CurrentProblem()) {
        case SaveSystem::Problem::None:
            return "";
        case SaveSystem::Problem::MovedAside:
            return "YOUR SAVE WAS DAMAGED: IT WAS KEPT ASIDE AND YOU START AFRESH\n"
                   "TU PARTIDA ESTABA DAÑADA: SE HA GUARDADO APARTE Y EMPIEZAS DE NUEVO";
        case SaveSystem::Problem::Unreadable:
            return "YOUR SAVE COULD NOT BE READ: NOTHING WILL BE SAVED OVER IT\n"
                   "NO SE PUDO LEER TU PARTIDA: NO SE GUARDARÁ NADA ENCIMA";
        case SaveSystem::Problem::OtherCopy:
            return "JETBOLT IS ALREADY RUNNING: THIS WINDOW WILL NOT SAVE\n"
                   "JETBOLT YA ESTÁ ABIERTO: ESTA VENTANA NO GUARDARÁ";
    }
    return "";
}

void SaveNotice::Start() {
    std::string text = SaveNoticeText();
    if (Text* t = noticeText.get()) t->text = text;
    if (text.empty()) gameObject().SetActive(false);
}

void SaveNotice::Register(ComponentRegistry& r) {
    r.Add<SaveNotice>("SaveNotice").Field("noticeText", &SaveNotice::noticeText);
}

}  // namespace jb
