// A reference field's type name comes from its class, so errors name what the
// data must point at without the registration spelling it out.
#include <gtest/gtest.h>

#include <string>

#include "app/game_setup.h"
#include "platform/scene/registry.h"

namespace jb {
namespace {

TEST(ReferenceNames, EveryReferenceFieldNamesAPlainClass) {
    auto reg = CreateGameRegistry();
    int refs = 0;
    for (const std::string& type : reg->Names())
        for (const FieldInfo& f : reg->Find(type)->fields) {
            if (f.kind != FieldKind::Component && f.kind != FieldKind::ComponentList) continue;
            ++refs;
            EXPECT_FALSE(f.refType.empty()) << type << "." << f.name;
            EXPECT_EQ(f.refType.find_first_of(":<> "), std::string::npos)
                << type << "." << f.name << ": " << f.refType;
        }
    EXPECT_GT(refs, 0);
}

TEST(ReferenceNames, NamesAreTheClassesOrInterfacesPointedAt) {
    auto reg = CreateGameRegistry();
    struct Case {
        const char* type;
        const char* field;
        const char* refType;
    };
    const Case cases[] = {
        {"HammerMover", "hammer", "Hammer"},
        {"PlayerMovement", "controller", "CharacterController2D"},
        {"GameOverManager", "mainMenu", "CheckpointRestart"},  // an interface the menu implements
        {"manager", "brain", "Brain"},
    };
    for (const Case& c : cases) {
        const ComponentType* t = reg->Find(c.type);
        ASSERT_NE(t, nullptr) << c.type;
        const FieldInfo* f = t->FindField(c.field);
        ASSERT_NE(f, nullptr) << c.type << "." << c.field;
        EXPECT_EQ(f->refType, c.refType) << c.type << "." << c.field;
    }
}

}  // namespace
}  // namespace jb
