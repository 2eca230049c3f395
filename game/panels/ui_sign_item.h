#pragma once
// One day of the sign-in calendar: its caption, reward picture and amount, the mask of the day that
// can be taken now, the marker of the next day and the tag of a taken day. The row is its own button
// (object name "UISignItem"); the calendar decides whether a tap takes it.
#include <cstdint>
#include <string>

#include "engine/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class TextGray;
class UIImageGray;

class UISignItem : public engine::ComponentOf<UISignItem> {
 public:
  engine::GameObject* goCurDay = nullptr;
  engine::Image* imgRewardItem = nullptr;
  engine::Image* imgMask = nullptr;
  engine::Text* txtRewardItemNum = nullptr;
  engine::Text* txtDay = nullptr;
  engine::GameObject* goGainedTag = nullptr;
  int32_t day = 0;
  bool isSign = false;
  std::string strRewardItem;
  int32_t rewardItemNum = 0;

  // The row's gray-out components (on the row itself).
  UIImageGray* imageGray = nullptr;
  TextGray* textGray = nullptr;

  void RemapReferences(engine::ReferenceRemapper& r) override;

  void Init();
  void Signed();
  void Gray();

  // The reward text "kind:amount" split at its colon for the row to show; the amount is what
  // RewardText reads (0 for a text it refuses, which check-config reports).
  struct Reward {
    std::string kind;
    std::string amountText;
    int32_t amount = 0;
  };
  static Reward SplitReward(const std::string& reward);

 private:
  engine::Routine CoinFly();
};
