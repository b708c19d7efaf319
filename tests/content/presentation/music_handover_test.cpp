// Tests of the music handover: the looping source starts the watched clip when its one play has
// run out, on real time, once, and only for that clip.
#include "content/presentation/music_handover.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/engine.h"

namespace {

struct MusicHandoverTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::SoundSource* dialogue = nullptr;
    host::SoundSource* music = nullptr;

    void SetUp() override {
        host::Scene& scene = engine.replace_scene();
        host::GameObject& sound = scene.create("DialogueSound");
        dialogue = &sound.add<host::SoundSource>();
        host::GameObject& battle = scene.create("BattleMusic");
        music = &battle.add<host::SoundSource>();
        music->clip = {"bgm_boss"};
        music->loop = true;
        auto& handover = battle.add<content::MusicHandover>();
        handover.watched = sound;
        handover.clip = {"bgm_boss"};
        handover.seconds = 2;
        dialogue->play_once({"boss_intro"});  // before the handover's activation: not its clip anyway
        engine.step();
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) engine.step();
    }
};

TEST_F(MusicHandoverTest, TheLoopStartsWhenTheOnePlayHasRunOutEvenAtTimeScaleZero) {
    run(1);
    EXPECT_EQ(music->plays, 0);  // the opening sound is not the music
    engine.set_time_scale(0);
    dialogue->stop();
    dialogue->play_once({"bgm_boss"});
    run(1.9);
    EXPECT_EQ(music->plays, 0);
    run(0.2);
    EXPECT_EQ(music->plays, 1);
    EXPECT_TRUE(music->playing);
    // A later play of the same clip does not start the music again.
    dialogue->play_once({"bgm_boss"});
    run(3);
    EXPECT_EQ(music->plays, 1);
}

TEST_F(MusicHandoverTest, OtherClipsStartNothing) {
    dialogue->play_once({"button"});
    dialogue->play_once({"typing"});
    run(5);
    EXPECT_EQ(music->plays, 0);
}

}  // namespace
