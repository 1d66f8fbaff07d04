// Countdowns against the frame rate: at 60 and at 50 frames a second each one
// comes due on its nominal frame or at most one frame later.
#include <cmath>
#include <functional>
#include <vector>

#include "enemies/turret.h"
#include "hazards/hell_floor.h"
#include "hazards/spikes_behaviour.h"
#include "tests/enemies/enemy_fixture.h"

namespace jb::testing {
namespace {

// Feeds a stay contact each physics step, like a hero standing in the hazard.
template <class T>
struct StayFeeder : Component {
    T* hazard = nullptr;
    Collider2D* heroBox = nullptr;
    void FixedUpdate() override { hazard->OnTriggerStay2D(*heroBox); }
};

struct CountdownCase {
    const char* what;
    // Builds the thing and returns a counter of its events so far.
    std::function<std::function<int()>(EnemyTest&)> make;
    // Nominal seconds from the start to the first event, then between events.
    std::vector<float> gaps;
    // Acts in a stay contact: at 60 frames a second some frames run no physics
    // step, so the bite may wait one frame more for the next one.
    bool onContact = false;
};

template <class T, int kDamage>
std::function<int()> StayHazard(EnemyTest& t) {
    GameObject& go = t.Obj("Hazard");
    auto& feeder = t.Add<StayFeeder<T>>(go);
    feeder.hazard = &t.Add<T>(go);
    feeder.heroBox = t.heroBox;
    t.engine->Activate(go);
    return [&t, start = t.Health()] { return (start - t.Health()) / kDamage; };
}

class CountdownTest : public EnemyTest, public ::testing::WithParamInterface<int> {};

TEST_P(CountdownTest, EveryCountdownComesDueWithinAFrameOfItsNominalTime) {
    const int fps = GetParam();
    const double dt = 1.0 / fps;
    const std::vector<CountdownCase> cases = {
        {"turret burst then reload",
         [](EnemyTest& t) -> std::function<int()> {
             t.PlaceHero({5, 0, 0});
             GameObject& go = t.Obj("Turret", {-5, 0, 0});
             auto& turret = t.Add<Turret>(go);
             turret.startTimeBtwShots = 0.2f;
             turret.projectile = EnemyTest::Blank("TBullet");
             t.engine->Activate(go);
             return [&t] { return t.Count("TBullet"); };
         },
         {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 1.5f, 0.2f}},
        {"spikes", StayHazard<SpikesBehaviour, 20>, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, true},
        {"burning floor", StayHazard<HellFloor, HellFloor::kDamage>, {0.f, 1.f, 1.f, 1.f}, true},
    };
    for (const CountdownCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        PlaceHero({0, 0, 0});
        pm->maxHealth = pm->currentHealth = 100000;
        std::function<int()> events = c.make(*this);
        std::vector<int> frames;  // frame of each event, counted from the first
        for (int f = 1; f <= fps * 4 && frames.size() < c.gaps.size(); ++f) {
            engine->Step(dt);
            for (int n = events(); static_cast<int>(frames.size()) < n;) frames.push_back(f);
        }
        ASSERT_EQ(frames.size(), c.gaps.size());
        int last = 0;
        for (size_t i = 0; i < frames.size(); ++i) {
            const int nominal = static_cast<int>(std::lround(c.gaps[i] * fps));
            const int took = frames[i] - last;
            // The first event may come in the first frame at the earliest.
            EXPECT_GE(took, std::max(nominal, i == 0 ? 1 : 0)) << "event " << i;
            const int late = c.onContact && dt < Time::kFixedDeltaTime ? 2 : 1;
            EXPECT_LE(took, std::max(nominal, 1) + late) << "event " << i;
            last = frames[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CountdownTest, ::testing::Values(60, 50),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
}  // namespace jb::testing
