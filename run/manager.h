#pragma once
// The run manager of a play scene: score, the pickup rains above the hero,
// background-music rotation, pause and the end of a run.
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/template.h"

namespace jb {

class ComponentRegistry;
class AudioSource;
class Brain;
class PlayerMovement;
class Text;

class manager : public Component {
public:
    static void Register(ComponentRegistry& r);
    // Outlive the scene on purpose: the game-over scene and the next run read them.
    static int score;
    static bool gameisPaused;
    static void ResetStatics() {
        score = 0;
        gameisPaused = false;
    }

    bool bossLevel = true;
    bool gameHasEnded = false;
    float restartDelay = 2.f;
    float timeBtwDrop = 0;
    float startTimeBtwDrop = 0;
    Ref<Transform> player;
    Template tuerca;
    Template tornillo;
    Template drop;
    float dropx = 0, dropy = 0;
    float randomNum = 0;
    float timeBtwDropHealth = 0;
    float startTimeBtwDropHealth = 0;
    Template health;
    float dropxHealth = 0, dropyHealth = 0;
    Ref<PlayerMovement> playerMovement;
    float randomDropxHealth = 0;
    int prevHealth = 0;
    bool healthTimeIncreased = false;
    Ref<GameObject> car;
    float timeCar = 60.f;
    bool carLaunched = false;
    bool newHS = false;
    int enemyLevel = 1;
    Ref<Text> scoreText;
    Ref<Text> scoreTextPauseMenu;
    Ref<Text> highScoreTextPauseMenu;
    int prevScore = 0;
    Template bulletsObject;
    ClipPtr clip1, clip2, clip3, clip4;
    ClipPtr bonusMode;
    Ref<AudioSource> BGM;
    ClipPtr music;
    int randomNumMusic = 0;
    float volume = 0.75f;
    Ref<Brain> brain;

    manager();
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void IncreaseScore(int point);
    void SetEnemyLevel(int level);
    void EndGame();
    void Restart();
    void Pause();
    void Resume();
    void HideBanner();

private:
    void DropScrew();
    void DropHealth();
    void DropBullets();
    void RotateMusic();
    void ShowScore();
    ClipPtr Clip(int n) const;
};

}  // namespace jb
