// scene_ids.h: the scene catalogue's indices, and the one scene reached by name. The scene data
// must follow these; no code loads a scene by the index 2.
#pragma once

namespace game::scenes {

constexpr int kTitleMenu = 0;
constexpr int kHub = 1;
constexpr int kBattle = 3;
constexpr int kStageMap = 4;
constexpr int kLoading = 5;
constexpr int kGuardian = 6;
constexpr int kGift = 7;
constexpr int kSummon = 8;
constexpr int kStory = 9;
constexpr int kNameEntry = 10;
constexpr const char* kTeamSelected = "Teamselected";
constexpr const char* kEnding = "Ending";  // the closing story, reached by its name only

}  // namespace game::scenes
