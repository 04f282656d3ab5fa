#pragma once
// The game's fixed vocabulary: preference keys, scene names loaded by name, object
// names looked up at run time and the shared tags. Every component uses these
// strings from here, letter for letter.
namespace hm::vocab {

namespace key {
inline constexpr const char* sensitivity = "SensSlideData";  // 0 or missing: 150
inline constexpr const char* musicStatus = "musicStatus";    // 1: music off
inline constexpr const char* consent = "GDPRoption";         // 1: consent panel answered
inline constexpr const char* bestScoreLevel2 = "BestScoreLevel_2";
}  // namespace key

inline constexpr int kDefaultSensitivity = 150;

namespace scene {
inline constexpr const char* menu = "Menu";
inline constexpr const char* mainMenu = "MainMenu";
inline constexpr const char* scene1 = "Scene1";
inline constexpr const char* scen1 = "Scen1";
inline constexpr const char* scen2 = "Scen2";
inline constexpr const char* warehouse = "Warehouse";
inline constexpr const char* hotel = "Hotel";
inline constexpr const char* farm = "Farm";
inline constexpr const char* forest = "Forest";
}  // namespace scene

namespace object {
inline constexpr const char* player = "Player";
inline constexpr const char* playerSpawn = "PlayerSpawn";
inline constexpr const char* mainCamera = "Main Camera";
inline constexpr const char* lookAt = "LookAt";
inline constexpr const char* endScreenEffectBlood = "EndScreenEffectBlood";
inline constexpr const char* endScreenEffectBrus = "EndScreenEffectBrus";
// The hunter's patrol waypoints "Nav1" ... "Nav7".
inline constexpr const char* navWaypoints[] = {"Nav1", "Nav2", "Nav3", "Nav4", "Nav5", "Nav6", "Nav7"};
}  // namespace object

namespace tag {
inline constexpr const char* player = "Player";
inline constexpr const char* enemy = "Enemy";
inline constexpr const char* monsterHand = "monsterHand";
inline constexpr const char* monsterHandDoor = "monsterHandDoor";
inline constexpr const char* hollowmay = "Hollowmay";
inline constexpr const char* hollowmayLower = "hollowmay";
inline constexpr const char* terrain = "Terrain";
inline constexpr const char* house = "House";
inline constexpr const char* gate = "Gate";
inline constexpr const char* untagged = "Untagged";
}  // namespace tag

}  // namespace hm::vocab
