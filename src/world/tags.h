#pragma once
// The door and drawer state tags and the tap tags of the house. A door's tag is its
// state: the door components write it from the clip that runs, the tap components
// read it to choose what a tap does. Busy doors carry vocab::tag::untagged.
namespace hm::worldtag {

// Two-way doors and drawers: closed / open.
inline constexpr const char* lodaClosed = "lodaclosed";
inline constexpr const char* lodaOpen = "Lodaopen";
inline constexpr const char* hurtsLodaClosed = "hurtslodaclosed";
inline constexpr const char* hurtsLodaOpen = "hurtslodaopen";
inline constexpr const char* hurtsLodaBigClosed = "hurtslodabigclosed";
inline constexpr const char* hurtsLodaBigOpen = "hurtslodabigopen";
inline constexpr const char* deskDoorHClosed = "deskdoorhclosed";
inline constexpr const char* deskDoorHOpen = "deskdoorhopen";
inline constexpr const char* deskDoorVClosed = "deskdoorvclosed";
inline constexpr const char* deskDoorVOpen = "deskdoorvopen";
inline constexpr const char* medicinDoorHClosed = "medicindoorhclosed";
inline constexpr const char* medicinDoorHOpen = "medicindoorhopen";
inline constexpr const char* medicinDoorVClosed = "medicindoorvclosed";
inline constexpr const char* medicinDoorVOpen = "medicindoorvopen";
inline constexpr const char* kitchenDoorClosed = "kitchendoorclosed";
inline constexpr const char* kitchenDoorOpen = "kitchendooropen";
inline constexpr const char* doorClosed = "doorclosed";
inline constexpr const char* doorOpen = "dooropen";
// The room doors on the hunter's routes (only the hunter reads these).
inline constexpr const char* hunterDoorClosed = "doorClosed";
inline constexpr const char* hunterDoorOpen = "doorOpen";

// Doors and locks that the scene tags and the taps change.
inline constexpr const char* doorLocked = "doorlocked";
inline constexpr const char* steelDoorLocked = "steeldoorlocked";
inline constexpr const char* steelDoor = "steeldoor";
inline constexpr const char* benchLock = "benchlock";
inline constexpr const char* garderob = "garderob";

// Things to pick up or tap.
inline constexpr const char* propp = "propp";
inline constexpr const char* doorKey = "doorkey";
inline constexpr const char* medkit = "medkit";
inline constexpr const char* fuseBox = "fusebox";
inline constexpr const char* teddy = "teddy";
inline constexpr const char* teddyPlace = "teddyplace";
inline constexpr const char* schoolPhoto = "schoolphoto";
inline constexpr const char* key = "key";
inline constexpr const char* cabinet = "cabinet";
inline constexpr const char* exitDoor = "exitdoor";

}  // namespace hm::worldtag
