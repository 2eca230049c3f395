/*
 * Reads three upgrade panels through their live UI objects and turns them into JSON for the state
 * dump. Each panel function finds its panel, records whether it is open, and hands WithRows a
 * callback that describes one item; Row then adds the state, price and button members the three
 * kinds of row share. Most values come from the displayed texts and colours, so the dump reflects
 * what the panel last drew.
 */
#include "app/upgrade_panels_dump.h"

#include "app/state_dump.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "game/panels/e_estate_type.h"
#include "game/panels/price_colors.h"
#include "game/panels/ui_estate.h"
#include "game/panels/ui_estate_item.h"
#include "game/panels/ui_land_up.h"
#include "game/panels/ui_land_up_item.h"
#include "game/panels/ui_seed_up.h"
#include "game/panels/ui_seed_up_item.h"
#include "game/ui/ui_atlas_frame.h"
#include "game/ui/ui_manager.h"

namespace app {
namespace {
using Json = StateDump::Json;

// A panel that is closing counts as not open even while its object is still active. A null panel
// gives false, so callers need no check of their own.
template <class T>
bool IsOpen(const T* panel) {
  return panel && panel->gameObject()->activeSelf() && !panel->mClosing;
}

bool Active(const engine::GameObject* go) { return go && go->activeSelf(); }
std::string Text(const engine::Text* txt) { return txt ? txt->text() : std::string(); }

// "Up" (a price and a button), "Locked" or "Max"; the price and whether it shows as affordable
// (in the affordable colour) only for "Up".
template <class Item>
Json Row(const Item* item, bool locked, Json fields) {
  // Max level wins over the lock: an item with both set reports "Max", with null for price and
  // affordable.
  const bool up = !item->isMaxLv && !locked;
  fields["state"] = item->isMaxLv ? "Max" : locked ? "Locked" : "Up";
  fields["price"] = up ? Json(item->upNeedMoney) : Json(nullptr);
  // Affordability is read from the price text's colour and not worked out from the player's money,
  // so it is as fresh as the row's last refresh. An "Up" row without a price text gives false, not
  // null.
  fields["affordable"] = up ? Json(item->txtCoin && item->txtCoin->color == PriceColors::Ok()) : Json(nullptr);
  // Read from the button itself, independently of the state above, so a mismatch between the two
  // shows in the dump.
  fields["buttonShown"] = Active(item->goBtnUp);
  return fields;
}

// `out` with one row per item under the panel's content, `rowOf(item)` each; no rows when the panel
// or its content is missing.
template <class Item, class Panel, class RowOf>
Json WithRows(const Panel* panel, Json out, RowOf rowOf) {
  // Without a panel or content the "rows" key is left out altogether, while a panel whose content
  // holds no items gets an empty array.
  if (!panel || !panel->trsContent) return out;
  Json rows = Json::array();
  // Rows follow the order of the content's children; a child without the item component is
  // skipped.
  for (engine::Transform* child : panel->trsContent->children())
    if (const Item* item = child->GetComponent<Item>()) rows.push_back(rowOf(item));
  out["rows"] = std::move(rows);
  return out;
}

Json SeedUp() {
  UISeedUp* panel = UIManager::FindMade<UISeedUp>();
  return WithRows<UISeedUpItem>(panel, {{"open", IsOpen(panel)}}, [](const UISeedUpItem* item) {
    return Row(item, item->mIsLock,
               {{"id", item->id},
                {"lv", item->lv()},
                {"name", Text(item->txtName)},
                {"txtLv", Text(item->txtLv)},
                {"txtYieldRate", Text(item->txtYieldRate)},
                {"txtLandLvLimit", Text(item->txtLandLvLimit)},
                {"txtCoin", Text(item->txtCoin)}});
  });
}

Json LandUp() {
  UILandUp* panel = UIManager::FindMade<UILandUp>();
  return WithRows<UILandUpItem>(panel, {{"open", IsOpen(panel)}}, [](const UILandUpItem* item) {
    return Row(item, item->mIsLock,
               {{"id", item->id},
                {"lv", item->lv()},
                {"name", Text(item->txtName)},
                {"txtLv", Text(item->txtLv)},
                {"txtGrowthTimeRate", Text(item->txtGrowthTimeRate)},
                {"txtLandSeedLimit", Text(item->txtLandSeedLimit)},
                {"txtCoin", Text(item->txtCoin)}});
  });
}

const char* TypeName(E_EstateType type) {
  switch (type) {
    case E_EstateType::House:
      return "House";
    case E_EstateType::Car:
      return "Car";
    case E_EstateType::Clothes:
      return "Clothes";
  }
  // Reached only by a value that matches none of the cases above.
  return "?";
}

// The level the row shows: its picture's frame is the item's level.
Json Level(const UIEstateItem* item) {
  // An item with no picture, or a picture without the frame component, gives a null level instead
  // of a made-up number.
  auto* frame = item->imgEstate ? item->imgEstate->GetComponent<UIAtlasFrame>() : nullptr;
  return frame ? Json(frame->index()) : Json(nullptr);
}

Json Estate() {
  UIEstate* panel = UIManager::FindMade<UIEstate>();
  Json out = {{"open", IsOpen(panel)}};
  // Tests the same condition as WithRows, so the header texts and the rows appear or are missing
  // together.
  if (panel && panel->trsContent) {
    out["txtPrestige"] = Text(panel->txtPrestige);
    out["txtEstateTip"] = Text(panel->txtEstateTip);
  }
  return WithRows<UIEstateItem>(panel, std::move(out), [](const UIEstateItem* item) {
    // No lock is passed for estate items, so their state is either "Up" or "Max".
    return Row(item, false,
               {{"type", TypeName(item->type)},
                {"lv", Level(item)},
                {"txtlv", Text(item->txtlv)},
                {"name", Text(item->txtName)},
                {"txtPrestige", Text(item->txtPrestige)},
                {"txtInLineGain", Text(item->txtInLineGain)},
                {"txtOfflineGain", Text(item->txtOfflineGain)},
                {"txtCoin", Text(item->txtCoin)}});
  });
}
}  // namespace

void RegisterUpgradePanelDump(StateDump& dump) {
  // The functions are registered, not called: each dump looks its panel up again, so one created
  // after registration still shows up.
  dump.AddPanel("seedUp", SeedUp);
  dump.AddPanel("landUp", LandUp);
  dump.AddPanel("estate", Estate);
}

}  // namespace app
