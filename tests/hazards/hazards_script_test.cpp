// The shipped hazards script on the hazards test level, through the headless
// runner: each hazard's damage and its pacing, read from the dumps written
// right before and after each hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless.h"
#include "tests/support/temp_dir.h"

namespace jb {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

struct Sample {
    long long frame = 0;
    double time = 0;
    int health = 0;
    double bar = 0;
    double heroX = 0;
    bool flamesOn = false;
    bool biteAlive = false;
    std::vector<std::string> cues, log;
};

struct Hit {
    Sample before, after;
    int change() const { return after.health - before.health; }
};

bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

Sample Read(const json& d) {
    Sample s;
    s.frame = d["frame"];
    s.time = d["time"];
    for (const json& o : d["objects"]) {
        const json& c = o["components"];
        const std::string path = o["path"];
        if (o["name"] == "Player" && c.contains("PlayerMovement")) {
            s.health = c["PlayerMovement"]["currentHealth"];
            s.heroX = o["position"][0];
        } else if (path == "HUD/EnergyBar") {
            s.bar = c["Slider"]["value"];
        } else if (c.contains("Flames")) {
            s.flamesOn = c["Flames"]["isActive"];
        } else if (path == "LurkingSpider/Bite") {
            s.biteAlive = true;
        }
    }
    for (const json& cue : d["cues"]) s.cues.push_back(cue);
    for (const json& l : d["log"]) s.log.push_back(l["text"]);
    return s;
}

// One station of the script: where the hero stands, what each hit does, how many
// hits there are and the gaps between them (seconds, first gap listed apart when
// the rules make it different).
struct Station {
    const char* name;
    double xMin, xMax;
    int change;
    size_t hits;
    double gapMin, gapMax;
    const char* cue = "PlayerHurt";
    const char* log = nullptr;
};

class HazardsScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fs::path dir = jb::testing::UniqueTestDir("jb-hazards");
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::path dump = dir / "hazards.jsonl";
        std::string assets = JB_SOURCE_ASSETS;
        rc_ = RunHeadless({"--headless", "--scene", assets + "/scenes/test/hazards.tmj", "--script",
                           assets + "/scripts/hazards.txt", "--dump", dump.string()});
        std::ifstream in(dump, std::ios::binary);
        for (std::string line; std::getline(in, line);) samples_.push_back(Read(json::parse(line)));
        fs::remove_all(dir);
        for (size_t i = 1; i < samples_.size(); ++i)
            if (samples_[i].health != samples_[i - 1].health)
                hits_.push_back({samples_[i - 1], samples_[i]});
    }
    static std::vector<Hit> At(double xMin, double xMax) {
        std::vector<Hit> out;
        for (const Hit& h : hits_)
            if (h.after.heroX >= xMin && h.after.heroX <= xMax) out.push_back(h);
        return out;
    }
    static int rc_;
    static std::vector<Sample> samples_;
    static std::vector<Hit> hits_;
};
int HazardsScript::rc_ = -1;
std::vector<Sample> HazardsScript::samples_;
std::vector<Hit> HazardsScript::hits_;

TEST_F(HazardsScript, EveryHitIsBracketedByDumpsAndTheBarFollows) {
    ASSERT_EQ(rc_, 0);
    ASSERT_GT(samples_.size(), 80u);
    EXPECT_EQ(samples_.front().health, 1000);
    for (const Sample& s : samples_) EXPECT_EQ(s.bar, s.health) << "frame " << s.frame;
    for (const Hit& h : hits_)
        EXPECT_EQ(h.after.frame, h.before.frame + 1)
            << "hit at frame " << h.after.frame << " has no dump right before it";
    EXPECT_EQ(hits_.size(), 47u);
}

TEST_F(HazardsScript, EachHazardDealsItsDamageAtItsPace) {
    ASSERT_EQ(rc_, 0);
    const double f = 1.0 / 60;  // one frame
    const Station stations[] = {
        // Cooldowns restart at each hit; a new hit comes on the frame after the cooldown.
        {"spikes", 10, 16, -20, 5, 0.5, 0.5 + 2 * f},
        {"burning floor", 42, 50, -33, 3, 1.0, 1.0 + 3 * f, "PlayerHurt", "herido infierno"},
        {"spider bite", 58, 60, -10, 3, 1.0, 1.0 + 3 * f, "Bite"},
        {"cannon", 110, 112, -20, 2, 2.0, 2.0 + 3 * f},
        {"bomber", 140, 142, -20, 3, 2.5, 2.5 + 5 * f, "PlayerHurt", "Hit by BOMB"},
        {"bomb dispenser", 164, 166, -20, 2, 3.0, 3.0 + 3 * f, "PlayerHurt", "Hit by BOMB"},
        // Back 2 s after the hit, then the fall from the ceiling.
        {"falling spike", 184, 186, -15, 2, 3.0, 3.6},
        // Up 1 s after the hit, the next strike 2 s later, then the way down.
        {"hammer", 204, 206, -25, 2, 3.0, 3.0 + 0.3},
        {"plain bomb", 221, 227, -20, 1, 0, 0, "PlayerHurt", "Hit by BOMB"},
        // A shot every 2 s; the flights differ a little as the shooter bobs.
        {"flying shooter", 275, 277, -25, 2, 2.0 - 0.15, 2.0 + 0.15},
        // Two walks through it, a new touch each.
        {"projectile", 0, 8, -25, 2, 1.0, 2.0, "PlayerHurt", "Upper"},
    };
    for (const Station& st : stations) {
        SCOPED_TRACE(st.name);
        std::vector<Hit> hits = At(st.xMin, st.xMax);
        ASSERT_EQ(hits.size(), st.hits);
        for (size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(hits[i].change(), st.change) << "hit " << i;
            EXPECT_TRUE(Has(hits[i].after.cues, st.cue)) << "hit " << i;
            if (st.log) {
                EXPECT_TRUE(Has(hits[i].after.log, st.log)) << "hit " << i;
            }
            if (i == 0) continue;
            double gap = hits[i].after.time - hits[i - 1].after.time;
            EXPECT_GE(gap, st.gapMin - 1e-3) << "hit " << i;
            EXPECT_LE(gap, st.gapMax + 1e-3) << "hit " << i;
        }
    }
}

TEST_F(HazardsScript, FlamesHurtAfterTheWarmUpOnTheTickAndStayOnTwoSecondsAfter) {
    ASSERT_EQ(rc_, 0);
    std::vector<Hit> hits = At(27, 33);
    ASSERT_EQ(hits.size(), 4u);
    // Off for the first 4 s, then 1 s of harmless warm-up (each phase change takes a frame).
    EXPECT_GE(hits[0].after.time, 5.0);
    EXPECT_LE(hits[0].after.time, 5.0 + 5.0 / 60);
    EXPECT_TRUE(hits[0].before.flamesOn);
    // The 0.5 s tick runs on its own: the second hit comes on its next beat, then every beat.
    EXPECT_LE(hits[1].after.time - hits[0].after.time, 0.5);
    for (size_t i = 2; i < hits.size(); ++i) {
        double gap = hits[i].after.time - hits[i - 1].after.time;
        EXPECT_GE(gap, 0.5 - 1e-3) << i;
        EXPECT_LE(gap, 0.5 + 2.0 / 60 + 1e-3) << i;
    }
    for (const Hit& h : hits) EXPECT_EQ(h.change(), -10);
    // Each hit restarted the burning phase with the off length (2 s).
    auto off = std::find_if(samples_.begin() + 1, samples_.end(), [&](const Sample& s) {
        return s.time > hits.back().after.time && !s.flamesOn;
    });
    ASSERT_NE(off, samples_.end());
    ASSERT_TRUE((off - 1)->flamesOn);
    EXPECT_EQ((off - 1)->frame + 1, off->frame);
    EXPECT_NEAR(off->time - hits.back().after.time, 2.0, 0.03);
}

TEST_F(HazardsScript, KillingTheSpiderHealsAndRemovesItsBite) {
    ASSERT_EQ(rc_, 0);
    std::vector<Hit> at = At(58, 62);
    ASSERT_EQ(at.size(), 4u);
    const Hit& kill = at.back();
    EXPECT_EQ(kill.change(), 15);
    EXPECT_TRUE(Has(kill.after.cues, "PlayerHealth"));
    EXPECT_TRUE(at[0].before.biteAlive);
    EXPECT_FALSE(samples_.back().biteAlive);
}

TEST_F(HazardsScript, TurretFiresTenShotBurstsWithAReload) {
    ASSERT_EQ(rc_, 0);
    std::vector<Hit> hits = At(85, 87);
    ASSERT_EQ(hits.size(), 15u);
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].change(), -5) << i;
        if (i == 0) continue;
        double gap = hits[i].after.time - hits[i - 1].after.time;
        if (i == 10) {
            EXPECT_GE(gap, 1.5) << "reload";
            EXPECT_LE(gap, 1.5 + 0.1) << "reload";
        } else {
            EXPECT_GE(gap, 0.2 - 1e-3) << i;
            EXPECT_LE(gap, 0.2 + 3.0 / 60 + 1e-3) << i;
        }
    }
    // The first shot comes 0.2 s after the hero is seen, then its flight of 5.3 units at 15.
    EXPECT_NEAR(hits[0].after.time - 18.0, 0.2 + 5.3 / 15, 0.06);
}

}  // namespace
}  // namespace jb
