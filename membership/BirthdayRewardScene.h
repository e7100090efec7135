#pragma once

namespace Zorva {

class Scene;
class SceneManager;

inline constexpr const char* BirthdayRewardSceneName = "BirthdayReward";

// "BirthdayReward": the birthday reward mini-app, loaded in place of the home menu.
void RegisterBirthdayRewardScene(SceneManager& scenes);
void BuildBirthdayRewardScene(Scene& scene);

} // namespace Zorva
