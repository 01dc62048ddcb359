/*
 * Loads the game's content from four JSON files in one folder and checks it, gathering every
 * problem into one list so that an author can mend them all in one pass. loadContent reads the
 * enemy records first, because the wave lists are checked against the index built from them, then
 * the waves, items and level values. If anything was reported it throws a ContentError holding the
 * whole list, so a caller never receives partly valid data. referencedNames then lists the
 * sprites, sounds and templates which that data mentions.
 */
#include "content/data/ContentData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "content/data/ContentFile.h"

namespace gravelock {

namespace {

using json = nlohmann::json;

// Enemy bullets fly 10 units a second for one second and nothing else stops them, so a gunner
// that opens fire from further than this shoots at nothing.
constexpr float kEnemyBulletReach = 10.0f;
// attackPlayer starts attacking within AttackDistance plus this.
constexpr float kAttackReachSlack = 1.1f;
// Riot waves read BruteEnemies[1..4] by stage and zombie mode reads [0].
constexpr std::size_t kMinBrutes = 5;
// ItemSpawner reads Items[0..3] for items from outside and Items[5..] for drops.
constexpr std::size_t kMinItems = 6;

// The fields a record may have; readEnemy reports others as unknown. A new field has to be added
// here as well as read there, or the files that use it are turned down.
const std::vector<std::string_view> kEnemyFields = {
    "name",         "CashToGive",      "DifficultyWeight", "enemyType",      "enemyAttackType",
    "Damage",       "Health",          "MoveSpeed",        "ShootRate",      "AttackDistance",
    "reloadtime",   "AimSpeed",        "bulletsinclip",    "bulletTemplate", "EnemySprite",
    "BulletSprite", "AllowWeaponDrop", "WeaponToSpawn",    "BulletCasing",   "AttackSound",
    "DroppedItem"};

// The floor-item tags that are weapons. Matching is exact, capitals included, so each must be
// spelled as in floorItemTags.
const std::vector<std::string_view> kWeaponTags = {"Pipe",   "Knife",      "Pistol", "Shotgun",
                                                   "Sniper", "MachineGun", "MiniGun"};

std::string joined(const auto& names) {
  std::string out;
  for (const auto& n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

// "Pickup_Pistol" -> "Pistol"; nothing when the name does not have that shape.
std::optional<std::string_view> pickupTag(std::string_view templateName) {
  constexpr std::string_view prefix = "Pickup_";
  // substr stops at the end of a shorter string, so a name of fewer than seven letters simply
  // fails to match. A bare "Pickup_" yields an empty tag, which checkPickup then finds in neither
  // list. The result points into the caller's text and is valid only as long as that text is.
  if (templateName.substr(0, prefix.size()) != prefix) return std::nullopt;
  return templateName.substr(prefix.size());
}

bool isOneOf(std::string_view name, const std::vector<std::string_view>& set) {
  return std::find(set.begin(), set.end(), name) != set.end();
}

// What the other files need to know about the records: which names exist, and the parsed
// record for those whose fields all read cleanly (kind checks skip the others, which have
// already been reported).
struct RecordIndex {
  // Stays false when enemies.json gave no usable list of records. The wave lists then skip their
  // checks by name, which would otherwise call every entry unknown.
  bool readable = false;
  // The pointers lead into ContentData::enemies, so that vector must not grow or be reordered
  // while the index is in use. std::less<> lets lookups take a string_view without building a
  // string.
  std::map<std::string, const Enemy*, std::less<>> clean;
  // Holds the names of broken records too, so that a wave list using one is not also told that it
  // does not exist.
  std::set<std::string, std::less<>> named;
};

template <class T>
void take(T& target, const std::optional<T>& value, bool& ok) {
  // ok is only ever cleared here, so one bad field marks the whole record while the fields after
  // it are still read and reported.
  if (value) {
    target = *value;
  } else {
    ok = false;
  }
}

// For settings, where a failed read has been reported and the default may stay.
template <class T>
void take(T& target, const std::optional<T>& value) {
  if (value) target = *value;
}

// A pickup template name: "Pickup_" and a floor-item tag, limited to weapons when asked.
void checkPickup(ContentFile& file, std::string_view entry, std::string_view field,
                 const std::string& name, bool weaponsOnly) {
  // "Pickup_Milk" passes as a floor item but not where only weapons will do. The missing tag is
  // tested first, since *tag may not be read when there is none.
  const auto tag = pickupTag(name);
  const auto& tags = weaponsOnly ? kWeaponTags : floorItemTags();
  if (!tag || !isOneOf(*tag, tags)) {
    file.report(std::string(entry),
                fmt::format("'{}' is '{}'; it must be 'Pickup_' followed by one of {}", field, name,
                            joined(tags)));
  }
}

// Rules that tie a record's fields to the routing its name selects.
void checkRouting(ContentFile& file, const Enemy& e) {
  const std::string& entry = e.name;
  auto require = [&](std::string_view field, const std::string& value, std::string_view why) {
    if (value.empty()) file.report(entry, fmt::format("'{}' is empty; {}", field, why));
  };
  // The gun checks run from the most basic to the most detailed, and the first two return at once
  // because the later ones would make no sense without a volley and a muzzle. Those returns also
  // pass over the drop and sprite checks at the end, so problems there show up only after the
  // attack type or name has been put right.
  if (e.enemyAttackType == EnemyAttackType::Gun) {
    const EnemyVolley volley = volleyFor(e.name);
    if (volley == EnemyVolley::None) {
      std::vector<std::string_view> gunNames;
      // Builds the list of names to suggest by trying each routed name on a throwaway gun record.
      // A name is kept when it selects a volley and either has a muzzle or needs none, so the
      // message does not propose a name that would fail the next check.
      for (std::string_view routed : routedRecordNames()) {
        Enemy candidate;
        candidate.name = routed;
        candidate.enemyAttackType = EnemyAttackType::Gun;
        const EnemyVolley v = volleyFor(routed);
        if (v != EnemyVolley::None && (hasMuzzle(candidate) || !firesFromMuzzle(v))) {
          gunNames.push_back(routed);
        }
      }
      file.report(entry, fmt::format("attack type Gun, but the name '{}' selects no volley "
                                     "routine, so it would never fire; make it Melee, or name "
                                     "a gun record one of {}",
                                     e.name, joined(gunNames)));
      return;
    }
    if (firesFromMuzzle(volley) && !hasMuzzle(e)) {
      // Both the kind and the name can leave a record without a muzzle, so the message says which
      // one applies, with the kind taking precedence.
      const std::string why = e.enemyType == EnemyType::Demolition
                                  ? std::string("kind Demolition has none")
                                  : fmt::format("the name '{}' goes without one", e.name);
      file.report(entry, fmt::format("attack type Gun selects {}, which fires from a muzzle, but "
                                     "{}; make it Melee",
                                     enemyVolleyName(volley), why));
      return;
    }
    // readEnemy lets 0 through because melee records may have it; negative values were refused
    // there, which is why the message can say the value is 0.
    if (e.ShootRate <= 0.0f) {
      file.report(entry, "'ShootRate' is 0; a gun record needs seconds between volleys above 0");
    }
    if (e.AimSpeed <= 0.0f) {
      file.report(entry, "'AimSpeed' is 0; a gun record whose weapon never turns cannot aim");
    }
    require("AttackSound", e.AttackSound, "gun attacks play it");
    // Volleys that do not fire from a muzzle are spared these fields, so they may stay empty for
    // them.
    if (firesFromMuzzle(volley)) {
      require("bulletTemplate", e.bulletTemplate, "its volleys spawn it");
      require("BulletSprite", e.BulletSprite, "every bullet it fires is drawn with it");
      require("BulletCasing", e.BulletCasing, "each shot ejects it");
      // A distance of 9 means opening fire from 10.1 units, beyond the bullet's 10, and is
      // reported; 8.5 gives 9.6 and passes.
      if (e.AttackDistance + kAttackReachSlack > kEnemyBulletReach) {
        file.report(entry,
                    fmt::format("'AttackDistance' is {}; it opens fire from {} units, beyond the "
                                "{} units an enemy bullet flies, so it must be {} or less",
                                e.AttackDistance, e.AttackDistance + kAttackReachSlack,
                                kEnemyBulletReach, kEnemyBulletReach - kAttackReachSlack));
      }
    }
  }
  // An empty weapon is a problem only when the drop is switched on, but a name that is filled in
  // has to be valid either way.
  if (e.AllowWeaponDrop) require("WeaponToSpawn", e.WeaponToSpawn, "AllowWeaponDrop is set");
  if (!e.WeaponToSpawn.empty()) checkPickup(file, entry, "WeaponToSpawn", e.WeaponToSpawn, true);
  // Needed by melee and gun records alike. An empty name is reported here and a wrong one by the
  // next check, so a record gets one message for it, not two.
  require("DroppedItem", e.DroppedItem, "the death routine drops it 1 time in 20");
  if (!e.DroppedItem.empty()) checkPickup(file, entry, "DroppedItem", e.DroppedItem, false);
  for (std::size_t i = 0; i < e.EnemySprite.size(); ++i) {
    if (e.EnemySprite[i].empty()) {
      file.report(entry, fmt::format("'EnemySprite[{}]' is empty", i));
    }
  }
}

// Reads all the fields even after one fails, so that a single run reports every bad field. The
// result is empty if a field failed or the routing check found anything, and the caller then
// leaves the record out of the data.
std::optional<Enemy> readEnemy(ContentFile& file, const json& obj, const std::string& name) {
  const std::string& entry = name;
  // This does not clear ok, so a record with an extra field is otherwise treated as normal and
  // still has its routing checked.
  file.rejectUnknownFields(obj, entry, kEnemyFields);
  const Limits none = Limits::atLeast(0);
  Enemy e;
  e.name = name;
  bool ok = true;
  take(e.CashToGive, file.number(obj, entry, "CashToGive", none), ok);
  take(e.DifficultyWeight, file.number(obj, entry, "DifficultyWeight", none), ok);
  // There are two ways to fail: the text cannot be read, or it is not a known kind. Only the
  // second is reported here, but both mark the record as bad.
  if (auto kind = file.text(obj, entry, "enemyType")) {
    if (auto t = enemyTypeFromName(*kind)) {
      e.enemyType = *t;
    } else {
      file.report(entry, fmt::format("'enemyType' is '{}', which is not an EnemyType ({})", *kind,
                                     joined(kEnemyTypeNames)));
      ok = false;
    }
  } else {
    ok = false;
  }
  if (auto attack = file.text(obj, entry, "enemyAttackType")) {
    if (auto t = enemyAttackTypeFromName(*attack)) {
      e.enemyAttackType = *t;
    } else {
      file.report(entry, fmt::format("'enemyAttackType' is '{}', which is not an "
                                     "EnemyAttackType ({})",
                                     *attack, joined(kEnemyAttackTypeNames)));
      ok = false;
    }
  } else {
    ok = false;
  }
  take(e.Damage, file.integer(obj, entry, "Damage", none), ok);
  take(e.Health, file.number(obj, entry, "Health", Limits::greaterThan(0)), ok);
  take(e.MoveSpeed, file.number(obj, entry, "MoveSpeed", none), ok);
  take(e.ShootRate, file.number(obj, entry, "ShootRate", none), ok);
  take(e.AttackDistance, file.number(obj, entry, "AttackDistance", none), ok);
  take(e.reloadtime, file.number(obj, entry, "reloadtime", none), ok);
  take(e.AimSpeed, file.number(obj, entry, "AimSpeed", none), ok);
  // The reload check runs every physics step for every kind: with a clip of 0 a reload would
  // start on each one.
  take(e.bulletsinclip, file.integer(obj, entry, "bulletsinclip", Limits::atLeast(1)), ok);
  take(e.bulletTemplate, file.text(obj, entry, "bulletTemplate"), ok);
  take(e.EnemySprite, file.names(obj, entry, "EnemySprite", false), ok);
  take(e.BulletSprite, file.text(obj, entry, "BulletSprite"), ok);
  take(e.AllowWeaponDrop, file.boolean(obj, entry, "AllowWeaponDrop"), ok);
  take(e.WeaponToSpawn, file.text(obj, entry, "WeaponToSpawn"), ok);
  take(e.BulletCasing, file.text(obj, entry, "BulletCasing"), ok);
  take(e.AttackSound, file.text(obj, entry, "AttackSound"), ok);
  take(e.DroppedItem, file.text(obj, entry, "DroppedItem"), ok);
  // The routing rules compare fields with each other, and on a half-read record they would judge
  // default values and report problems that are not in the file.
  if (!ok) return std::nullopt;
  // checkRouting returns nothing, so comparing the problem count before and after tells whether it
  // objected.
  const int before = file.problemCount();
  checkRouting(file, e);
  if (file.problemCount() != before) return std::nullopt;
  return e;
}

// Fills data.enemies with the records that passed and returns the index that the wave lists are
// checked against. On an early return the index is empty and marked unreadable.
RecordIndex readEnemies(const std::filesystem::path& folder, std::vector<ContentProblem>& problems,
                        ContentData& data) {
  RecordIndex index;
  ContentFile file(folder, "enemies.json", problems);
  if (!file.load()) return index;
  file.rejectUnknownFields(file.root(), "", {"records"});
  const json* records = file.field(file.root(), "", "records");
  if (!records) return index;
  // A list of no records and a value that is not a list both stop the reading, but each has its
  // own message.
  if (!records->is_array() || records->empty()) {
    file.report("records", records->is_array()
                               ? "is an empty list; it needs at least one record"
                               : fmt::format("should be a list of records, but is {}",
                                             ContentFile::describeValue(*records)));
    return index;
  }
  index.readable = true;
  // Remembers which record used a name first, so that a duplicate's message can point to it.
  std::map<std::string, std::size_t, std::less<>> firstUse;
  std::vector<std::optional<Enemy>> parsed;
  for (std::size_t i = 0; i < records->size(); ++i) {
    const json& obj = (*records)[i];
    const std::string at = fmt::format("records[{}]", i);
    if (!obj.is_object()) {
      file.report(at,
                  fmt::format("should be an object, but is {}", ContentFile::describeValue(obj)));
      continue;
    }
    const auto name = file.text(obj, at, "name");
    if (!name) continue;
    if (name->empty()) {
      file.report(at, "'name' is empty");
      continue;
    }
    // emplace leaves an existing entry alone, so the first record keeps the name. If records[2]
    // and records[5] share one, the report is made at records[5] and mentions records[2], and the
    // later record's fields are not read.
    if (auto [it, fresh] = firstUse.emplace(*name, i); !fresh) {
      file.report(at,
                  fmt::format("the name '{}' is already used by records[{}]", *name, it->second));
      continue;
    }
    // Added before the record is read, so the name counts as known even when readEnemy turns the
    // record down.
    index.named.insert(*name);
    if (auto e = readEnemy(file, obj, *name)) data.enemies.push_back(std::move(*e));
  }
  // Runs over the names the attack code expects, not those in the file, which is how a missing or
  // misspelled record comes to light.
  for (std::string_view routed : routedRecordNames()) {
    if (!index.named.contains(routed)) {
      file.report(std::string(routed),
                  "no record has this name; attackPlayer routes its attack by it");
    }
  }
  // Addresses are taken only now that the vector is complete, because each push_back above could
  // have moved its elements.
  for (const Enemy& e : data.enemies)
    index.clean.emplace(e.name, &e);
  return index;
}

// What a wave list demands of the records it names.
struct ListRule {
  std::size_t minEntries = 1;
  // Empty means that a record of any kind will do.
  std::optional<EnemyType> kind;
  bool needsWeight = false;
  // Quoted in the message for a list that is too short, so it should read as a reason in
  // mid-sentence.
  std::string_view why;
};

// Checks one wave list against its rule and stores it in out. When the list cannot be read, out
// keeps what it had. weightReported is shared between calls, so a record used in several riot sets
// is reported once.
void readWaveList(ContentFile& file, const RecordIndex& records, std::string_view key,
                  const ListRule& rule, std::set<std::string>& weightReported,
                  std::vector<std::string>& out) {
  auto list = file.names(file.root(), "", key, false);
  if (!list) return;
  if (list->size() < rule.minEntries) {
    file.report(std::string(key), fmt::format("has {} entries; {}, so it needs at least {}",
                                              list->size(), rule.why, rule.minEntries));
  }
  if (records.readable) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string& name = (*list)[i];
      const std::string at = fmt::format("{}[{}]", key, i);
      if (!records.named.contains(name)) {
        file.report(at, fmt::format("unknown enemy record '{}'", name));
        continue;
      }
      // The name exists but its record was faulty. That has been reported already, and there are
      // no reliable fields to check here.
      const auto clean = records.clean.find(name);
      if (clean == records.clean.end()) continue;
      const Enemy& e = *clean->second;
      if (rule.kind && e.enemyType != *rule.kind) {
        file.report(at, fmt::format("record '{}' is of kind {}; this list needs kind {}", name,
                                    enemyTypeName(e.enemyType), enemyTypeName(*rule.kind)));
      }
      // The weight is truncated before it counts, and a riot wave spawns until the budget is
      // spent: a set of weightless records would never stop. Said once per record, at its
      // first riot-set entry.
      if (rule.needsWeight && std::trunc(e.DifficultyWeight) < 1.0f &&
          weightReported.insert(name).second) {
        // A weight of 0.9 truncates to 0 and is reported, while 1.7 counts as 1 and passes. insert
        // returns true in second only for a name it has not seen, and it is reached only for
        // weights that are too low.
        file.report(at, fmt::format("record '{}' has DifficultyWeight {}, which counts as 0 "
                                    "against the wave budget; riot sets need 1 or more",
                                    name, e.DifficultyWeight));
      }
    }
  }
  // Stored even if some entries were reported, which does no harm since loadContent throws before
  // the data can be used.
  out = std::move(*list);
}

void readWaves(const std::filesystem::path& folder, std::vector<ContentProblem>& problems,
               const RecordIndex& records, ContentData& data) {
  ContentFile file(folder, "waves.json", problems);
  if (!file.load()) return;
  // Owns the key texts. riotSetName returns temporary strings, and the views passed to
  // rejectUnknownFields need something lasting to point into.
  std::vector<std::string> keys;
  for (int n = 1; n <= 10; ++n) {
    keys.push_back(riotSetName(n));
  }
  keys.insert(keys.end(), {"ZombieEnemies", "BruteEnemies", "BossEnemies"});
  file.rejectUnknownFields(file.root(), "",
                           std::vector<std::string_view>(keys.begin(), keys.end()));
  std::set<std::string> weightReported;
  // The file counts its sets from 1 and the array from 0, so set1Enemies goes to riotSets[0]. Only
  // these ten lists ask for a weight.
  for (int n = 1; n <= 10; ++n) {
    readWaveList(file, records, riotSetName(n), ListRule{1, std::nullopt, true, ""}, weightReported,
                 data.riotSets[n - 1]);
  }
  readWaveList(file, records, "ZombieEnemies", ListRule{1, std::nullopt, false, ""}, weightReported,
               data.ZombieEnemies);
  // The one list with a fixed minimum length: its entries are picked by position, so a shorter one
  // would be read past its end.
  readWaveList(file, records, "BruteEnemies",
               ListRule{kMinBrutes, EnemyType::MiniBoss, false,
                        "zombie mode takes entry 0 and riot stages entries 1 to 4"},
               weightReported, data.BruteEnemies);
  readWaveList(file, records, "BossEnemies", ListRule{1, EnemyType::Boss, false, ""},
               weightReported, data.BossEnemies);
}

void readItems(const std::filesystem::path& folder, std::vector<ContentProblem>& problems,
               ContentData& data) {
  ContentFile file(folder, "items.json", problems);
  if (!file.load()) return;
  file.rejectUnknownFields(file.root(), "", {"Items"});
  auto items = file.names(file.root(), "", "Items", false);
  if (!items) return;
  // Entry 4 falls in neither range but still counts towards the six, so the first drop is always
  // the sixth entry.
  if (items->size() < kMinItems) {
    file.report("Items", fmt::format("has {} entries; entries 0 to 3 come from outside and 5 "
                                     "onwards are enemy drops, so it needs at least {}",
                                     items->size(), kMinItems));
  }
  // Each entry is checked, even in a list that is too short, and may name any floor item rather
  // than only a weapon.
  for (std::size_t i = 0; i < items->size(); ++i) {
    checkPickup(file, fmt::format("Items[{}]", i), "the item", (*items)[i], false);
  }
  data.Items = std::move(*items);
}

// Reads the settings section by section. A section or field that cannot be read leaves the default
// in level, which is enough to carry on and find further problems, as loadContent will throw at
// the end. The names given to each section call are the ones it accepts, so they must match the
// reads that follow.
void readLevel(const std::filesystem::path& folder, std::vector<ContentProblem>& problems,
               ContentData& data) {
  ContentFile file(folder, "level.json", problems);
  if (!file.load()) return;
  file.rejectUnknownFields(file.root(), "",
                           {"WaveManager", "PlayerModel", "CharacterStats", "Player",
                            "attackPlayer", "WeaponPurchasesManager"});
  LevelValues& level = data.level;
  if (const json* s = file.section("WaveManager",
                                   {"MaxEnemiesOnScreen", "maxEnemyDifficultyWeight", "PlayerCount",
                                    "SkipCountdown", "SpawnCount", "CurrentWave"})) {
    auto& w = level.waveManager;
    take(w.MaxEnemiesOnScreen,
         file.integer(*s, "WaveManager", "MaxEnemiesOnScreen", Limits::atLeast(1)));
    take(w.maxEnemyDifficultyWeight,
         file.integer(*s, "WaveManager", "maxEnemyDifficultyWeight", Limits::atLeast(1)));
    take(w.PlayerCount, file.integer(*s, "WaveManager", "PlayerCount", Limits::atLeast(1)));
    take(w.SkipCountdown, file.boolean(*s, "WaveManager", "SkipCountdown"));
    take(w.SpawnCount, file.integer(*s, "WaveManager", "SpawnCount", Limits::atLeast(0)));
    take(w.CurrentWave, file.integer(*s, "WaveManager", "CurrentWave", Limits::between(1, 50)));
  }
  if (const json* s = file.section("PlayerModel", {"timeTotal", "bulletTotal", "Lives"})) {
    auto& m = level.playerModel;
    take(m.timeTotal, file.number(*s, "PlayerModel", "timeTotal", Limits::greaterThan(0)));
    take(m.bulletTotal, file.integer(*s, "PlayerModel", "bulletTotal", Limits::atLeast(0)));
    take(m.Lives, file.integer(*s, "PlayerModel", "Lives", Limits::atLeast(1)));
  }
  if (const json* s = file.section("CharacterStats", {"Health", "Stamina", "greyAmount"})) {
    auto& c = level.characterStats;
    take(c.Health, file.number(*s, "CharacterStats", "Health", Limits::greaterThan(0)));
    take(c.Stamina, file.number(*s, "CharacterStats", "Stamina", Limits::between(0, 100)));
    take(c.greyAmount, file.number(*s, "CharacterStats", "greyAmount", Limits::between(0, 1)));
  }
  if (const json* s = file.section("Player", {"Health", "MoveSpeed", "ColliderSize"})) {
    auto& p = level.player;
    take(p.Health, file.number(*s, "Player", "Health", Limits::greaterThan(0)));
    take(p.MoveSpeed, file.number(*s, "Player", "MoveSpeed", Limits::greaterThan(0)));
    take(p.ColliderSize, file.number(*s, "Player", "ColliderSize", Limits::greaterThan(0)));
  }
  if (const json* s = file.section("attackPlayer", {"WeaponChanceMax"})) {
    take(level.attackPlayer.WeaponChanceMax,
         file.integer(*s, "attackPlayer", "WeaponChanceMax", Limits::atLeast(1)));
  }
  // Every item the store sells needs a price: a missing one would sell it for nothing.
  using Prices = LevelValues::WeaponPurchasesManagerValues;
  // Pairs each JSON field with the member it fills. Both the list of accepted names and the reads
  // come from this table, so a new price needs only its member and a row here.
  static constexpr std::pair<const char*, float Prices::*> kPrices[] = {
      {"knifeCost", &Prices::knifeCost},     {"pipeCost", &Prices::pipeCost},
      {"pistolCost", &Prices::pistolCost},   {"machinegunCost", &Prices::machinegunCost},
      {"shotgunCost", &Prices::shotgunCost}, {"sniperCost", &Prices::sniperCost},
      {"minigunCost", &Prices::minigunCost}, {"needleCost", &Prices::needleCost},
      {"pillsCost", &Prices::pillsCost},     {"milkCost", &Prices::milkCost},
      {"powderCost", &Prices::powderCost}};
  std::vector<std::string_view> priceNames;
  for (const auto& price : kPrices)
    priceNames.emplace_back(price.first);
  // A price of 0 is accepted when it is written out; leaving the field out is what gets reported.
  if (const json* s = file.section("WeaponPurchasesManager", priceNames))
    for (const auto& [name, field] : kPrices)
      take(level.weaponPurchasesManager.*field,
           file.number(*s, "WeaponPurchasesManager", name, Limits::atLeast(0)));
}

// Skips empty names, which are valid for fields a record does not use, such as the bullet fields
// of a melee enemy.
void addName(std::vector<std::string>& out, const std::string& name) {
  if (!name.empty()) out.push_back(name);
}

void sortUnique(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end());
  // unique removes only neighbouring repeats, so the sort has to come first.
  names.erase(std::unique(names.begin(), names.end()), names.end());
}

}  // namespace

std::string ContentProblem::message() const {
  // Problems that concern a whole file or the folder have no entry, and leaving it out avoids an
  // empty gap between two colons.
  if (entry.empty()) return fmt::format("{}: {}", file, problem);
  return fmt::format("{}: {}: {}", file, entry, problem);
}

namespace {
std::string joinMessages(const std::vector<ContentProblem>& problems) {
  std::string out;
  for (const ContentProblem& p : problems) {
    if (!out.empty()) out += '\n';
    out += p.message();
  }
  return out;
}
}  // namespace

// The base class is initialised before the members, so the messages are joined while problems is
// still full and only then is the list moved into problems_.
ContentError::ContentError(std::vector<ContentProblem> problems)
    : std::runtime_error(joinMessages(problems)), problems_(std::move(problems)) {}

// Compares names exactly, one record after another, and returns null when none matches. The
// pointer leads into enemies, so it should not be kept past a change to that list.
const Enemy* ContentData::findEnemy(std::string_view name) const {
  for (const Enemy& e : enemies) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

std::filesystem::path defaultContentFolder() {
  return GL_CONTENT_DIR;
}

// The field name of a riot set in waves.json, where n runs from 1 to 10: 3 gives "set3Enemies".
std::string riotSetName(int n) {
  return fmt::format("set{}Enemies", n);
}

std::string enemyTemplateName(std::string_view recordName) {
  return fmt::format("Enemy_{}", recordName);
}

const std::vector<std::string_view>& floorItemTags() {
  // Built on the first call and kept for the rest of the program, so callers may hold on to the
  // reference and to the views in it.
  static const std::vector<std::string_view> tags = {
      "Cigs",       "Pipe",    "Knife",      "Pistol",      "Shotgun",    "Sniper",
      "MachineGun", "MiniGun", "PistolAmmo", "ShotgunAmmo", "SniperAmmo", "MachineGunAmmo",
      "HealthPack", "Milk",    "Needle",     "Pills",       "Powder"};
  return tags;
}

ContentData loadContent(const std::filesystem::path& folder) {
  std::vector<ContentProblem> problems;
  std::error_code ec;
  // With an error code passed in, a failed look-up gives false instead of throwing, so a folder
  // that cannot be examined is reported in the same way as one that is not there.
  if (!std::filesystem::is_directory(folder, ec)) {
    problems.push_back({folder.generic_string(), "", "the content folder is missing"});
    // Thrown at once, because going on would only add one more complaint for each of the four
    // files.
    throw ContentError(std::move(problems));
  }
  ContentData data;
  // Has to come before readWaves, and data.enemies must stay untouched between the two, because
  // records points into it.
  const RecordIndex records = readEnemies(folder, problems, data);
  readWaves(folder, problems, records, data);
  readItems(folder, problems, data);
  readLevel(folder, problems, data);
  if (!problems.empty()) throw ContentError(std::move(problems));
  return data;
}

// Collects names from every record and every item, including the "Enemy_" template derived from
// each record's name, which is not written in the files. Many records share sprites and pickups,
// so each list is sorted and stripped of repeats at the end.
ContentNames referencedNames(const ContentData& data) {
  ContentNames names;
  for (const Enemy& e : data.enemies) {
    for (const std::string& sprite : e.EnemySprite)
      addName(names.sprites, sprite);
    addName(names.sprites, e.BulletSprite);
    addName(names.sounds, e.AttackSound);
    addName(names.templates, enemyTemplateName(e.name));
    addName(names.templates, e.bulletTemplate);
    addName(names.templates, e.WeaponToSpawn);
    addName(names.templates, e.BulletCasing);
    addName(names.templates, e.DroppedItem);
  }
  for (const std::string& item : data.Items)
    addName(names.templates, item);
  sortUnique(names.sprites);
  sortUnique(names.sounds);
  sortUnique(names.templates);
  return names;
}

}  // namespace gravelock
