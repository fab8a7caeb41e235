#pragma once

namespace platform {
class Storyboard;
}

// The share screens' scenes in a tab storyboard: the presented stack that "shareSegue" leads
// to (its top screen the address-book screen), the detail screen and the segue
// "writeConsignmentNameSegue" between them.
namespace ShareScenes {

inline constexpr const char* addressBookScene = "RVNAddressBookViewController";
inline constexpr const char* addressDetailScene = "RVNAddressDetailTableViewController";

void registerShareScenes(platform::Storyboard& storyboard);

}  // namespace ShareScenes
