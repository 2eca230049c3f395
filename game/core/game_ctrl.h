#pragma once
// The economy formulas (harvest yield, growth time, the rice buyer's reference yield, the estate
// earnings bonuses, offline seconds), the text formats for times and day numbers, and the small
// shared play state that several scene parts read: open dialogs, the selected land, the random-event
// countdown and the scene references the HUD hands over. Reached as App::GameCtrl(); nothing here
// is saved.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "game/util/singleton.h"

namespace engine {
class Camera;
class Canvas;
class Text;
}  // namespace engine

class UIGame;

enum class E_GameMode : int32_t { White = 0, Normal = 1 };

class GameCtrl : public KivUtils::Singleton<GameCtrl> {
 public:
  // The message AddBtnListener sends to the root; its argument is the clicked button's
  // engine::Transform* (see BtnClickReceiver).
  static constexpr const char* kBtnClickMessage = "OnBtnClick";

  GameCtrl() = default;

  // Only Normal shows the user agreement and the login button; nothing switches it from White.
  E_GameMode gameMode() const { return mGameMode; }
  // For tests of the login path and a build that wants it; the game itself never calls it.
  void gameMode(E_GameMode mode) { mGameMode = mode; }

  int32_t landSelectIndex = 0;       // land id the player tapped last: growth times are for this land
  int32_t dialogNums = 0;            // dialogs open now; random events wait while above 0
  float timeRandomEventCur = 10;     // seconds until the next random-event roll
  bool isRandomBirdEvent = false;    // a diving-bird or pest event is running
  int32_t offlineEarnings = 0;       // percent bonus on offline coins (sum of the estate shares)
  int32_t onlineEarnings = 0;        // percent bonus on harvests (sum of the estate shares)
  int32_t landSeedMaxYield = 0;      // what the rice buyer pays

  // Handed over by the HUD when it is created; empty before that and after the farm scene goes.
  engine::Ref<engine::Transform> trsCoinRoot;     // where flying coins end
  engine::Ref<engine::Transform> trsCoinTipRoot;  // where the floating coin-change tip starts
  engine::Ref<engine::Canvas> canvasGame;
  engine::Ref<engine::Camera> worldCamera;
  engine::Ref<UIGame> uigame;

  // Sum of GetSeedYield over the crops growing now; never below 0.
  int32_t totalYield() const { return mTotalYield; }
  void totalYield(int32_t value) { mTotalYield = value < 0 ? 0 : value; }

  // Coins of one harvest of seed id seedLv at its current level, with the online bonus.
  int32_t GetSeedYield(int32_t seedLv) const;
  // Whole seconds a seed id takes to grow on land landSelectIndex.
  int32_t GetSeedTime(int32_t seedLv) const;
  void RefreshMaxGain();
  void RefreshCarEarnings();
  void RefreshClothesEarnings();
  void RefreshHouseEarnings();

  // Pool key (E_EasyPollType) of the crop graphics for a seed id: RiceRoot_0, _1 or _2.
  static const char* GetRiceGrowthTypeBySeedLv(int32_t lv);
  // Whole seconds since the last online-time record (0 when there is none; negative when the
  // clock was set back).
  int64_t CheckOfflineGain() const;

  static std::string SecondsToMMSS(int64_t seconds);  // 125 -> "02:05", 6000 -> "100:00"
  static std::string SecondsToHHMM(int64_t seconds, std::string_view hourSuffix, std::string_view minSuffix);
  // The Chinese numeral of a digit 0 to 9 ("三" for 3); empty (and logged) for anything else.
  static std::string SwitchNumLower2Upper(int32_t num);

  // Green when the coins cover coinNeed, red otherwise, unless the caller gives its own colours.
  void CheckSetTxtColor(engine::Text* txt, int32_t coinNeed, std::optional<engine::Color> cOk = std::nullopt,
                        std::optional<engine::Color> cLess = std::nullopt) const;
  // Every Button below trsRoot (inactive ones too, trsRoot itself included) sends kBtnClickMessage
  // with its own transform to trsRoot's object when clicked. A root without a receiver logs an
  // error at the click.
  static void AddBtnListener(engine::Transform* trsRoot);

 private:
  void RefreshEarninsRateByEstate();

  E_GameMode mGameMode = E_GameMode::White;
  int32_t mTotalYield = 0;
  int32_t offlineEarningsCar = 0;
  int32_t onlineEarningsCar = 0;
  int32_t offlineEarningsHouse = 0;
  int32_t onlineEarningsHosue = 0;
  int32_t offlineEarningsClothes = 0;
  int32_t onlineEarningsClothes = 0;
};
