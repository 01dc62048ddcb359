/*
 * Tests the content loader against a small valid folder that is broken in one place at a time. The
 * baseline functions build four JSON documents, ContentFolder writes them to a temporary
 * directory, and edit or write then spoils one before loadContent reads the folder. The loader
 * either returns a ContentData or throws a ContentError that lists its problems, each with a file,
 * an entry and a message. Two tests call loadContent without a folder and check the shipped
 * content instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/data/ContentData.h"

namespace gravelock {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Builds a complete enemy record, so a test can remove or change one field and know that the
// others are in place. Only a record whose attack is exactly "Gun" gets bullet, casing and sound
// names. The sprite is the name with _0 added, as in Dog_0.
json record(const std::string& name, const std::string& kind, const std::string& attack) {
  const bool gun = attack == "Gun";
  return {{"name", name},
          {"CashToGive", 5},
          {"DifficultyWeight", 2},
          {"enemyType", kind},
          {"enemyAttackType", attack},
          {"Damage", 4},
          {"Health", 30},
          {"MoveSpeed", 5},
          {"ShootRate", 1.5},
          {"AttackDistance", 5},
          {"reloadtime", 2},
          {"AimSpeed", 3},
          {"bulletsinclip", 6},
          {"bulletTemplate", gun ? "EnemyBullet" : ""},
          {"EnemySprite", json::array({name + "_0"})},
          {"BulletSprite", gun ? "bullet_enemy" : ""},
          {"AllowWeaponDrop", false},
          {"WeaponToSpawn", ""},
          {"BulletCasing", gun ? "Casing_Pistol" : ""},
          {"AttackSound", gun ? "shoot_pistol" : ""},
          {"DroppedItem", "Pickup_HealthPack"}};
}

// A small, valid content folder whose layout the broken cases below rely on: records[0] is
// "StandardGuard", records[1] "StandardGuardMelee", records[2] "Riot" (in no list),
// records[5] "Swat", records[7] "Sniper", records[8] "Dog", records[10] "StandardGuardBrute",
// records[17] "Spare" (in no list).
json baselineEnemies() {
  // Positions and names both matter: the broken cases reach records by index, and the loader
  // rejects a repeated name. Riot and Spare stay out of the wave lists so that renaming them does
  // not cause a second problem in waves.json.
  json records = json::array({
      record("StandardGuard", "Normal", "Gun"),
      record("StandardGuardMelee", "Normal", "Melee"),
      record("Riot", "Normal", "Melee"),
      record("RiotStun", "StunWand", "Melee"),
      record("Captain", "Normal", "Gun"),
      record("Swat", "Normal", "Gun"),
      record("SwatDemolition", "Demolition", "Gun"),
      record("Sniper", "Normal", "Gun"),
      record("Dog", "Dog", "Melee"),
      record("Zombie", "Zombie", "Melee"),
      record("StandardGuardBrute", "MiniBoss", "Melee"),
      record("RiotBrute", "MiniBoss", "Melee"),
      record("CaptainBrute", "MiniBoss", "Gun"),
      record("SwatBrute", "MiniBoss", "Gun"),
      record("ZombieBrute", "MiniBoss", "Melee"),
      record("Warden", "Boss", "Gun"),
      record("HeadGuard", "Boss", "Melee"),
      record("Spare", "Normal", "Melee"),
  });
  // nlohmann turns a braced list of pairs that start with a string into an object, so this is
  // {"records": [...]}.
  return {{"records", records}};
}

json baselineWaves() {
  json waves;
  for (int n = 1; n <= 10; ++n) {
    // A braced list of plain strings becomes a JSON array. The third name, Dog, is the one the
    // UnknownRecordInWave case replaces in set 3.
    waves[riotSetName(n)] = {"StandardGuard", "StandardGuardMelee", "Dog"};
  }
  waves["ZombieEnemies"] = {"Zombie"};
  // Order counts here: zombie mode takes entry 0 and the riot stages take entries 1 to 4, so
  // ZombieBrute comes first and five names are the minimum.
  waves["BruteEnemies"] = {"ZombieBrute", "StandardGuardBrute", "RiotBrute", "CaptainBrute",
                           "SwatBrute"};
  waves["BossEnemies"] = {"Warden", "HeadGuard"};
  return waves;
}

json baselineItems() {
  // The loader needs entries 0 to 3 to exist, so a case that wants one problem must replace an
  // item there and not remove it.
  return {{"Items",
           {"Pickup_Needle", "Pickup_Pills", "Pickup_Milk", "Pickup_Powder", "Pickup_HealthPack",
            "Pickup_PistolAmmo"}}};
}

json baselineLevel() {
  // Values that tests compare as floats, such as 0.5 and 200, are exact in binary, which is why
  // EXPECT_EQ works on them after loading.
  return json::parse(R"({
    "WaveManager": {"MaxEnemiesOnScreen": 10, "maxEnemyDifficultyWeight": 30, "PlayerCount": 1,
                    "SkipCountdown": false, "SpawnCount": 8, "CurrentWave": 1},
    "PlayerModel": {"timeTotal": 100, "bulletTotal": 250, "Lives": 100},
    "CharacterStats": {"Health": 100, "Stamina": 100, "greyAmount": 1},
    "Player": {"Health": 100, "MoveSpeed": 7, "ColliderSize": 0.5},
    "attackPlayer": {"WeaponChanceMax": 8},
    "WeaponPurchasesManager": {"knifeCost": 40, "pipeCost": 25, "pistolCost": 60,
                               "machinegunCost": 200, "shotgunCost": 150, "sniperCost": 250,
                               "minigunCost": 400, "needleCost": 30, "pillsCost": 30,
                               "milkCost": 25, "powderCost": 35}
  })");
}

// A fresh temporary content folder, removed again at the end of the test.
class ContentFolder {
 public:
  ContentFolder() {
    // mkdtemp replaces the six X characters in place and creates the directory, so it needs a
    // writable buffer. Each folder gets a name of its own, which keeps tests that run at the same
    // time apart.
    std::string pattern = (fs::temp_directory_path() / "gl-content-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    // The destructor does not run when the constructor throws, but at this point there is no
    // directory to remove.
    if (!made) throw std::runtime_error("mkdtemp failed");
    path_ = made;
    write("enemies.json", baselineEnemies().dump(2));
    write("waves.json", baselineWaves().dump(2));
    write("items.json", baselineItems().dump(2));
    write("level.json", baselineLevel().dump(2));
  }
  ~ContentFolder() {
    // The overload with an error code reports a failed removal without throwing; an exception
    // leaving a destructor would end the program.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // A copy would hold the same path, and the first of the two to be destroyed would delete the
  // folder under the other.
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  const fs::path& path() const { return path_; }
  // Replaces the whole file. Being const, it works on the const folders the tests hold, since only
  // the disk changes and not path_. The temporary stream closes at the end of the statement, so
  // the text is on disk before loadContent reads it.
  void write(const std::string& file, const std::string& text) const {
    std::ofstream(path_ / file, std::ios::binary) << text;
  }
  // Throws if the text does not parse. edit starts here, so it can only be used on a file that
  // still holds valid JSON.
  json read(const std::string& file) const {
    std::ifstream in(path_ / file);
    return json::parse(in);
  }
  // Replaces (or adds) the value at a JSON pointer; a null value removes it instead.
  void edit(const std::string& file, const std::string& pointer, const char* value) const {
    json doc = read(file);
    const json::json_pointer at(pointer);
    if (!value) {
      // The patch operation throws when nothing is at the pointer, so a misspelt pointer in a
      // removal case fails the test and does not leave the file unchanged.
      doc.patch_inplace(json::array({{{"op", "remove"}, {"path", pointer}}}));
    } else {
      // The value is JSON text: 30 is a number, while a string needs quotes of its own. Indexing
      // by pointer creates a missing key, which is how the MisspeltField case adds Helth to a
      // record.
      doc[at] = json::parse(value);
    }
    write(file, doc.dump(2));
  }

 private:
  fs::path path_;
};

// Loads the folder again to find out why a load failed. gtest evaluates the streamed text only
// after a failed assertion, so a passing test does not load twice. Exceptions of other types pass
// through.
std::string messageOf(const fs::path& folder) {
  try {
    loadContent(folder);
  } catch (const ContentError& e) {
    return e.what();
  }
  return "(loaded without error)";
}

TEST(ContentData, ShippedContentLoads) {
  ContentData data;
  // data is declared before the macro so that it outlives the statement. The ASSERT stops the test
  // here, since the lookups below would mean nothing on content that did not load.
  ASSERT_NO_THROW(data = loadContent()) << messageOf(defaultContentFolder());
  // These are the names that records must exist for; the RoutedNameMissing case shows the loader's
  // own message for one that is absent.
  for (std::string_view name : routedRecordNames()) {
    EXPECT_NE(data.findEnemy(name), nullptr) << name;
  }
}

// Not something the loader demands, but a record no list names is dead content.
TEST(ContentData, EveryShippedRecordIsInSomeWaveList) {
  const ContentData data = loadContent();
  // Gathers the names from the riot sets and the three special lists, and a set drops the many
  // repeats. The loader checks the other direction, that each listed name has a record.
  std::set<std::string> listed;
  for (const auto& set : data.riotSets)
    listed.insert(set.begin(), set.end());
  for (const auto* list : {&data.ZombieEnemies, &data.BruteEnemies, &data.BossEnemies}) {
    listed.insert(list->begin(), list->end());
  }
  for (const Enemy& e : data.enemies)
    EXPECT_TRUE(listed.contains(e.name)) << e.name;
}

TEST(ContentData, BaselineLoadsAndKeepsFileOrder) {
  const ContentFolder folder;
  ContentData data;
  ASSERT_NO_THROW(data = loadContent(folder.path())) << messageOf(folder.path());
  // Must hold before the fixed indexes below are used.
  ASSERT_EQ(data.enemies.size(), 18u);
  EXPECT_EQ(data.enemies[7].name, "Sniper");
  EXPECT_EQ(data.enemies[8].enemyType, EnemyType::Dog);
  // Sets count from 1 in the file and from 0 here, so index 9 is the tenth set and index 2 its
  // third name.
  EXPECT_EQ(data.riotSets[9][2], "Dog");
  EXPECT_EQ(data.level.player.ColliderSize, 0.5f);
  EXPECT_EQ(data.level.weaponPurchasesManager.machinegunCost, 200.0f);
  EXPECT_EQ(data.level.weaponPurchasesManager.powderCost, 35.0f);
}

TEST(ContentData, ReferencedNamesSkipEmptyFieldsAndRepeats) {
  const ContentFolder folder;
  const ContentNames names = referencedNames(loadContent(folder.path()));
  const std::set<std::string> sprites(names.sprites.begin(), names.sprites.end());
  // Copying into a set drops repeats, so equal sizes mean the list had none.
  EXPECT_EQ(sprites.size(), names.sprites.size());
  EXPECT_TRUE(sprites.contains("Dog_0"));
  EXPECT_TRUE(sprites.contains("bullet_enemy"));
  EXPECT_FALSE(sprites.contains(""));
  // Eight baseline records are guns and share this one sound, so the list must hold it once and
  // nothing else.
  EXPECT_EQ(names.sounds, std::vector<std::string>{"shoot_pistol"});
  const std::set<std::string> templates(names.templates.begin(), names.templates.end());
  // Template names come from several places: Enemy_ put before a record's name, the item list, and
  // the casing field of the gun records.
  EXPECT_TRUE(templates.contains("Enemy_Warden"));
  EXPECT_TRUE(templates.contains("Pickup_Needle"));
  EXPECT_TRUE(templates.contains("Casing_Pistol"));
  EXPECT_FALSE(templates.contains(""));
}

TEST(ContentData, ReportsEveryProblemAcrossFiles) {
  const ContentFolder folder;
  // Faults in two files at once: the loader must carry on after the first and report both,
  // enemies.json before items.json.
  folder.edit("enemies.json", "/records/2/Health", "-1");
  folder.edit("items.json", "/Items/0", R"("Pickup_Rocket")");
  try {
    loadContent(folder.path());
    // FAIL records the failure and returns from the test; by default it throws nothing, so the
    // handler below is not entered.
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    ASSERT_EQ(e.problems().size(), 2u) << e.what();
    EXPECT_EQ(fs::path(e.problems()[0].file).filename(), "enemies.json");
    // A record that has a name is reported by it, while an item in a plain list is reported by its
    // position, as in Items[0] below.
    EXPECT_EQ(e.problems()[0].entry, "Riot");
    EXPECT_EQ(fs::path(e.problems()[1].file).filename(), "items.json");
    EXPECT_EQ(e.problems()[1].entry, "Items[0]");
  }
}

TEST(ContentData, MissingFolderIsOneProblem) {
  // This path is never created. The loader has to stop at the folder itself, because four messages
  // about missing files would hide the real cause.
  const fs::path nowhere = fs::temp_directory_path() / "gl-content-does-not-exist";
  try {
    loadContent(nowhere);
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    ASSERT_EQ(e.problems().size(), 1u) << e.what();
    EXPECT_EQ(e.problems()[0].message(),
              nowhere.generic_string() + ": the content folder is missing");
  }
}

// One broken file: the file, a JSON pointer into it and the value put there (null: removed;
// an empty pointer: the whole file's text, or the file deleted when the value is null too),
// and the one message that must come back.
struct Broken {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores,
  // and must be unique in the table.
  const char* label;
  const char* file;
  const char* pointer;
  // JSON text when a pointer is given, raw file text when it is not.
  const char* value;
  // The start of the message, beginning with the file that is blamed. That need not be the file
  // that was changed: the WeightlessRiotRecord case edits enemies.json, but the problem shows up
  // in waves.json, where a list uses the record.
  const char* expected;
};

// gtest prints parameters through this operator; without it a failing case would be shown as the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Broken& b) {
  return os << b.label;
}

class BrokenContent : public testing::TestWithParam<Broken> {};

// Runs once for each row of the table, each time on a fresh baseline folder, so cases do not
// affect each other and may run in any order.
TEST_P(BrokenContent, IsRejectedWithItsMessage) {
  const Broken& b = GetParam();
  const ContentFolder folder;
  if (std::string(b.pointer).empty()) {
    if (b.value) {
      folder.write(b.file, b.value);
    } else {
      fs::remove(folder.path() / b.file);
    }
  } else {
    folder.edit(b.file, b.pointer, b.value);
  }
  try {
    loadContent(folder.path());
    FAIL() << "loaded without error";
  } catch (const ContentError& e) {
    // Exactly one problem is allowed, so a fault must not be reported a second time by a later
    // check. A change to the baseline that adds any problem breaks every case here at once.
    ASSERT_EQ(e.problems().size(), 1u) << e.what();
    // Messages start with the file's full path, so the expected text is joined to the folder, with
    // forward slashes on every platform.
    const std::string expected = (folder.path() / b.expected).generic_string();
    // Only the beginning is compared, so a row can stop early: UnknownEnemyType ends after the
    // first kinds in the list, and kinds added behind them do not matter. A message shorter than
    // expected is compared whole and fails.
    EXPECT_EQ(e.problems()[0].message().substr(0, expected.size()), expected) << e.what();
  }
}

// clang-format off
const Broken kBroken[] = {
  {"MissingFile", "items.json", "", nullptr, "items.json: the file is missing"},
  {"BadJson", "waves.json", "", "{\n  \"set1Enemies\": [\"StandardGuard\",,]\n}",
   "waves.json: line 2, column 35: syntax error while parsing value - unexpected ','"},
  {"EmptyFile", "enemies.json", "", "",
   "enemies.json: line 1, column 1: syntax error while parsing value - unexpected end of input"},
  {"NotAnObject", "level.json", "", "[1, 2]",
   "level.json: the file should hold an object, but holds an array"},
  {"MissingField", "enemies.json", "/records/0/Health", nullptr,
   "enemies.json: StandardGuard: 'Health' is missing"},
  {"WrongType", "enemies.json", "/records/0/Health", R"("lots")",
   "enemies.json: StandardGuard: 'Health' should be a number, but is a string (\"lots\")"},
  {"FractionalInt", "enemies.json", "/records/0/Damage", "4.5",
   "enemies.json: StandardGuard: 'Damage' should be a whole number, but is a number (4.5)"},
  {"NegativeHealth", "enemies.json", "/records/0/Health", "-5",
   "enemies.json: StandardGuard: 'Health' is -5; it must be above 0"},
  {"NegativeWeight", "enemies.json", "/records/1/DifficultyWeight", "-1",
   "enemies.json: StandardGuardMelee: 'DifficultyWeight' is -1; it must be 0 or more"},
  {"NegativeSpeed", "enemies.json", "/records/8/MoveSpeed", "-2.5",
   "enemies.json: Dog: 'MoveSpeed' is -2.5; it must be 0 or more"},
  {"EmptyClip", "enemies.json", "/records/1/bulletsinclip", "0",
   "enemies.json: StandardGuardMelee: 'bulletsinclip' is 0; it must be 1 or more"},
  {"UnknownEnemyType", "enemies.json", "/records/0/enemyType", R"("Bos")",
   "enemies.json: StandardGuard: 'enemyType' is 'Bos', which is not an EnemyType (Normal, Boss,"},
  {"UnknownAttackType", "enemies.json", "/records/0/enemyAttackType", R"("Rifle")",
   "enemies.json: StandardGuard: 'enemyAttackType' is 'Rifle', which is not an EnemyAttackType"},
  {"MisspeltField", "enemies.json", "/records/1/Helth", "30",
   "enemies.json: StandardGuardMelee: 'Helth' is not a known field here"},
  {"NoSprites", "enemies.json", "/records/8/EnemySprite", "[]",
   "enemies.json: Dog: 'EnemySprite' is an empty list"},
  {"DuplicateName", "enemies.json", "/records/17/name", R"("StandardGuard")",
   "enemies.json: records[17]: the name 'StandardGuard' is already used by records[0]"},
  {"RoutedNameMissing", "enemies.json", "/records/2/name", R"("Riott")",
   "enemies.json: Riot: no record has this name"},
  {"GunWithoutRoutine", "enemies.json", "/records/8/enemyAttackType", R"("Gun")",
   "enemies.json: Dog: attack type Gun, but the name 'Dog' selects no volley routine"},
  {"GunWithoutMuzzle", "enemies.json", "/records/10/enemyAttackType", R"("Gun")",
   "enemies.json: StandardGuardBrute: attack type Gun selects PistolAttack, which fires from a "
   "muzzle, but the name 'StandardGuardBrute' goes without one; make it Melee"},
  {"DemolitionWithoutMuzzle", "enemies.json", "/records/5/enemyType", R"("Demolition")",
   "enemies.json: Swat: attack type Gun selects MachineGunAttack, which fires from a muzzle, but "
   "kind Demolition has none"},
  {"BeyondBulletReach", "enemies.json", "/records/7/AttackDistance", "9.5",
   "enemies.json: Sniper: 'AttackDistance' is 9.5; it opens fire from 10.6 units"},
  {"GunWithoutSound", "enemies.json", "/records/5/AttackSound", R"("")",
   "enemies.json: Swat: 'AttackSound' is empty; gun attacks play it"},
  {"UnknownWeaponDrop", "enemies.json", "/records/0/WeaponToSpawn", R"("Pickup_HealthPack")",
   "enemies.json: StandardGuard: 'WeaponToSpawn' is 'Pickup_HealthPack'; it must be 'Pickup_' "
   "followed by one of Pipe,"},
  {"UnknownRecordInWave", "waves.json", "/set3Enemies/2", R"("RiotCop")",
   "waves.json: set3Enemies[2]: unknown enemy record 'RiotCop'"},
  {"EmptyWave", "waves.json", "/set5Enemies", "[]",
   "waves.json: set5Enemies: is an empty list; it needs at least one name"},
  {"MissingList", "waves.json", "/BossEnemies", nullptr, "waves.json: 'BossEnemies' is missing"},
  {"NameNotString", "waves.json", "/set1Enemies/0", "5",
   "waves.json: set1Enemies[0]: should be a name, but is a number (5)"},
  {"TooFewBrutes", "waves.json", "/BruteEnemies", R"(["ZombieBrute", "RiotBrute"])",
   "waves.json: BruteEnemies: has 2 entries; zombie mode takes entry 0 and riot stages entries 1 "
   "to 4, so it needs at least 5"},
  {"BruteNotMiniBoss", "waves.json", "/BruteEnemies/1", R"("StandardGuard")",
   "waves.json: BruteEnemies[1]: record 'StandardGuard' is of kind Normal; this list needs kind "
   "MiniBoss"},
  {"BossNotBoss", "waves.json", "/BossEnemies/0", R"("Dog")",
   "waves.json: BossEnemies[0]: record 'Dog' is of kind Dog; this list needs kind Boss"},
  {"WeightlessRiotRecord", "enemies.json", "/records/0/DifficultyWeight", "0.5",
   "waves.json: set1Enemies[0]: record 'StandardGuard' has DifficultyWeight 0.5, which counts as "
   "0"},
  {"TooFewItems", "items.json", "/Items", R"(["Pickup_Needle"])",
   "items.json: Items: has 1 entries; entries 0 to 3 come from outside"},
  {"UnknownItem", "items.json", "/Items/3", R"("Pickup_Rocket")",
   "items.json: Items[3]: 'the item' is 'Pickup_Rocket'; it must be 'Pickup_' followed by"},
  {"NoOnScreenCap", "level.json", "/WaveManager/MaxEnemiesOnScreen", "0",
   "level.json: WaveManager: 'MaxEnemiesOnScreen' is 0; it must be 1 or more"},
  {"FlagNotBool", "level.json", "/WaveManager/SkipCountdown", R"("no")",
   "level.json: WaveManager: 'SkipCountdown' should be true or false, but is a string (\"no\")"},
  {"WaveOutOfCampaign", "level.json", "/WaveManager/CurrentWave", "51",
   "level.json: WaveManager: 'CurrentWave' is 51; it must be from 1 to 50"},
  {"MissingSection", "level.json", "/PlayerModel", nullptr, "level.json: 'PlayerModel' is missing"},
  {"NoCollider", "level.json", "/Player/ColliderSize", "0",
   "level.json: Player: 'ColliderSize' is 0; it must be above 0"},
  {"StorePriceMissing", "level.json", "/WeaponPurchasesManager/pistolCost", nullptr,
   "level.json: WeaponPurchasesManager: 'pistolCost' is missing"},
  {"NegativeStorePrice", "level.json", "/WeaponPurchasesManager/milkCost", "-5",
   "level.json: WeaponPurchasesManager: 'milkCost' is -5; it must be 0 or more"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(ContentData, BrokenContent, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<Broken>& param) {
                           // The label replaces the default index, so a single case can be picked
                           // by name, such as
                           // ContentData/BrokenContent.IsRejectedWithItsMessage/BadJson.
                           return std::string(param.param.label);
                         });

}  // namespace
}  // namespace gravelock
