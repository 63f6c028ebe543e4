#pragma once
// Every key of the saved progress store, with its type and the default its
// readers supply. The key strings ARE the save format: renaming or retyping a
// key loses the players' progress, so they are kept letter for letter here and
// nowhere else. Game code reads and writes through these:
//
//   countDiamant = SavedKeys::DiamantCount.Read();
//   SavedKeys::DiamantCount.Write(countDiamant);
//   PlayerPrefs::SetInt(SavedKeys::PurchasedSkinsBody(3), 1);
//
// Conventions of the format: booleans are integers 0/1; money is an integer;
// distances, positions and progress fractions are floats; composed keys join a
// fixed word and a decimal index with no separator and no leading zeros.
//
// Sections: typed key handles; the key list; composed keys; the tables.
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

enum class SavedType : uint8_t { Int, Float, String };

/// An integer key and the default its reader supplies.
struct IntKey {
  std::string_view name;
  int32_t def = 0;
  /// The stored value, or `def` when absent (or stored with another type).
  int32_t Read() const;
  /// For the rare reader that supplies another default ("UpgradeTutorial").
  int32_t ReadOr(int32_t otherDefault) const;
  /// The stored value clamped into [lo, hi] (a damaged or hand-edited save);
  /// a value outside is logged.
  int32_t ReadIn(int32_t lo, int32_t hi) const;
  void Write(int32_t v) const;
};

/// A 32-bit float key and the default its reader supplies.
struct FloatKey {
  std::string_view name;
  float def = 0.0f;
  float Read() const;
  /// What a value outside [lo, hi] reads as in ReadIn.
  enum class Outside { Clamp, Default };
  /// The stored value when finite and within [lo, hi]; a non-finite value
  /// reads as the default, one outside the range as the nearest bound (or the
  /// default). Either is logged.
  float ReadIn(float lo, float hi, Outside outside = Outside::Clamp) const;
  void Write(float v) const;
};

/// A string key; its default is always the empty string.
struct StringKey {
  std::string_view name;
  std::string_view def;
  std::string Read() const;
  void Write(const std::string& v) const;
};

// The key list: X(kind, Identifier, "key", default on read). Keys marked
// "no reader" are written but never read; they still belong to the format.
#define GLIDEFALL_SAVED_KEYS(X)                                                                  \
  /* Game flow */                                                                                \
  X(Int, LevelId, "level_id", 0)                                                                 \
  X(Int, LevelIdText, "level_id_text", 0)                                                        \
  X(Int, DiamantCount, "DiamantCount", 0)                                                        \
  X(Float, RecordDistance, "recordDistance", 0.0f)                                               \
  X(Float, RecordPosY, "recordPosY", 10000.0f)                                                   \
  X(Float, RecordPosZ, "recordPosZ", -100.0f)                                                    \
  X(Float, RecordLevel, "RecordLevel", 0.0f) /* no reader */                                     \
  X(Float, LosePlayerValue, "losePlayerValue", 1.0f)                                             \
  X(Float, CurrentValueNewSkin, "currentValueNewSkin", 0.0f)                                     \
  X(Int, CurrentIDCountNewSkin, "currentIDCountNewSkin", 0)                                      \
  /* The flow controller reads 0; the upgrade carts read with kUpgradeTutorialCartsDefault. */   \
  X(Int, UpgradeTutorial, "UpgradeTutorial", 0)                                                  \
  /* Cohorts and settings */                                                                     \
  X(Int, IdCahortTest, "idCahort_test", 0)                                                       \
  X(Int, OnBetaAB, "OnBetaAB", 0)                                                                \
  X(Int, AbTestDev, "abTestDev", 0)                                                              \
  X(Int, SVibro, "s_vibro", 0) /* 0 = vibration on */                                            \
  X(Int, SSound, "s_sound", 0) /* 0 = sound on */                                                \
  X(Int, SGhost, "s_ghost", 0) /* 0 = record ghost on */                                         \
  /* World */                                                                                    \
  X(Int, IDBiomeStart, "IDBiomeStart", 0)                                                        \
  X(Int, IDBiomeStartStatic, "IDBiomeStartStatic", 0)                                            \
  /* Skins */                                                                                    \
  X(Int, BodySID, "BodySID", 0)                                                                  \
  X(Int, WingSID, "WingSID", 0)                                                                  \
  /* Developer tools */                                                                          \
  X(Int, StartedBefore, "StartedBefore", 0)                                                      \
  X(Int, ReplaceCharacterOrigin, "ReplaceCharacter_Origin", 0)                                   \
  X(Int, FpsCounterOrigin, "FpsCounter_Origin", 0)                                               \
  X(Int, ThumbTrackingOrigin, "ThumbTracking_Origin", 0)                                         \
  X(Int, MenuUIOrigin, "MenuUI_Origin", 0)                                                       \
  X(Int, CrosspromoOrigin, "Crosspromo_Origin", 0)                                               \
  X(Float, FogStartOrigin, "FogStart_Origin", 0.0f)                                              \
  X(Float, FogEndOrigin, "FogEnd_Origin", 0.0f)                                                  \
  X(Float, FogColorOriginR, "FogColor_Origin_R", 0.0f)                                           \
  X(Float, FogColorOriginG, "FogColor_Origin_G", 0.0f)                                           \
  X(Float, FogColorOriginB, "FogColor_Origin_B", 0.0f)                                           \
  X(String, FogColorOrigin, "FogColor_Origin", "")                                               \
  X(Int, ReplaceCharacter, "ReplaceCharacter", 0)                                                \
  X(Int, FpsCounter, "FpsCounter", 0)                                                            \
  X(Int, ThumbTracking, "ThumbTracking", 0)                                                      \
  X(Int, MenuUI, "MenuUI", 0)                                                                    \
  X(Int, Crosspromo, "Crosspromo", 0)                                                            \
  X(Int, IsGuiEnabled, "IsGuiEnabled", 0)                                                        \
  X(Float, FogStart, "FogStart", 0.0f)                                                           \
  X(Float, FogEnd, "FogEnd", 0.0f)                                                               \
  X(String, FogColor, "FogColor", "")                                                            \
  /* The developer menu's sky colours (top, middle, horizon); empty: the scene's own. */         \
  X(String, SkyColor1, "SkyColor1", "")                                                          \
  X(String, SkyColor2, "SkyColor2", "")                                                          \
  X(String, SkyColor3, "SkyColor3", "")                                                          \
  /* The developer jump-level counter; unrelated to the carts' "<id>IDUpgrade" floats. */        \
  X(Int, DevJumpLevel, "IDUpgrade", 0)                                                           \
  /* The developer money-level counter. It must not be any cart key: cart 1's level lives     */ \
  /* under "1IDUpgrade" as a float, so this integer gets a name no composed key can take.     */ \
  X(Int, DevMoneyLevel, "DevMoneyLevel", 0)                                                      \
  X(Int, DevMenu, "DEVMENU", 0)                                                                  \
  X(Int, IsDevMenuStarted, "IsDevMenuStarted", 0)                                                \
  X(Int, EnableDevButton, "EnableDevButton", 0) /* 0 = button shown */                           \
  X(Int, AreMaterialsChanged, "AreMaterialsChanged", 0)                                          \
  X(Int, DoMaterialsChanged, "DoMaterialsChanged", 0) /* no reader */                            \
  X(Int, CountScreen, "CountScreen", 0)                                                          \
  X(Int, Level, "Level", 1)                                                                      \
  X(Int, EnvironmentInt, "EnvironmentInt", 0)                                                    \
  X(Int, InfantryType, "InfantryType", 0) /* no reader */                                        \
  X(Int, ArcherType, "ArcherType", 0)     /* no reader */

/// One fixed key of the format.
struct SavedKeyInfo {
  std::string_view name;
  SavedType type;
  int32_t intDefault;
  float floatDefault;
  std::string_view stringDefault;
};

/// A composed key family: prefix + decimal index + suffix (one of the two
/// words is empty). Integer families default to `intDefaultIndex0` at index 0
/// and `intDefault` elsewhere (skin 0 is owned from the start).
struct SavedKeyFamily {
  std::string_view prefix;
  std::string_view suffix;
  SavedType type;
  int32_t intDefaultIndex0;
  int32_t intDefault;
  float floatDefault;
  /// The key for `index` (0 or more): no separator, no leading zeros.
  std::string Key(int index) const;
  /// True if `name` is this family's key for some index.
  bool Matches(std::string_view name) const;
  int32_t IntDefaultFor(int index) const { return index == 0 ? intDefaultIndex0 : intDefault; }
};

namespace SavedKeys {

#define GLIDEFALL_DECLARE_SAVED_KEY(kind, id, key, def) inline constexpr kind##Key id{key, def};
GLIDEFALL_SAVED_KEYS(GLIDEFALL_DECLARE_SAVED_KEY)
#undef GLIDEFALL_DECLARE_SAVED_KEY

/// Saved counters (levels passed, biome advances, boxes opened) stop here, so
/// a caption can still show the count plus two without overflowing.
inline constexpr int32_t kCounterMax = std::numeric_limits<int32_t>::max() - 2;
/// `count` + 1, stopping at kCounterMax.
inline int32_t CountedOnce(int32_t count) { return count >= kCounterMax ? kCounterMax : count + 1; }

/// The default the upgrade carts supply when reading "UpgradeTutorial"
/// (the flow controller reads it with 0); above 1 means the tutorial is done.
inline constexpr int32_t kUpgradeTutorialCartsDefault = 1;

// Composed keys.
/// "purchasedSkinsBody" + index: 1 = body skin owned (int; skin 0 defaults to owned).
std::string PurchasedSkinsBody(int index);
/// "purchasedSkinsWings" + index: 1 = wings owned (int; wings 0 default to owned).
std::string PurchasedSkinsWings(int index);
/// "packPanels_" + bundle index: 1 = bundle claimed (int, default 0).
std::string PackPanels(int index);
/// Cart id + "IDUpgrade": the cart's level (float, default 0).
std::string UpgradeLevel(int cartId);
/// Cart id + "IDUpgrade_Time": the cart's accumulated timing value (float, default 0).
std::string UpgradeTime(int cartId);
/// The default owned flag of a skin of either kind: 1 for index 0, else 0.
inline int32_t PurchasedSkinDefault(int index) { return index == 0 ? 1 : 0; }

// The tables, in listing order, for tools and tests that walk the format.
std::span<const SavedKeyInfo> All();
std::span<const SavedKeyFamily> Families();
/// The fixed key named `name`, or null.
const SavedKeyInfo* Find(std::string_view name);
/// The family `name` belongs to, or null.
const SavedKeyFamily* FindFamily(std::string_view name);

}  // namespace SavedKeys
